#pragma once

// The one way our sources include miniaudio, so the implementation and its users see the same
// switches: only WAV is decoded and nothing is encoded, so the other codecs stay out. Sounds are
// decoded by our own code (SoundFile.cpp) and played from memory, so the resource manager stays out
// too, and with it its job thread and its file loading, whose failure path reads a freed record.
#define MA_NO_RESOURCE_MANAGER
#define MA_NO_ENCODING
#define MA_NO_FLAC
#define MA_NO_MP3
#include <miniaudio.h>
