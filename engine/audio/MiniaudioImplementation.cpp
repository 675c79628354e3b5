// The one translation unit that compiles miniaudio (the package ships it as a single header). Only
// engine/audio includes it (through Miniaudio.hpp), so its names stay out of the rest of the code.
#define MINIAUDIO_IMPLEMENTATION
#include "audio/Miniaudio.hpp"
