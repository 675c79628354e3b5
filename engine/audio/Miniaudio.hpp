#pragma once

// The one way our sources include miniaudio, so the implementation and its users see the same
// switches: only WAV is decoded and nothing is encoded, so the other codecs stay out.
#define MA_NO_ENCODING
#define MA_NO_FLAC
#define MA_NO_MP3
#include <miniaudio.h>
