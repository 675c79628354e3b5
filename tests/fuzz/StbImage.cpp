// The game links Debian's stb; the fuzz build compiles the same header's decoder so that the fuzzer's
// coverage and the sanitizers reach into it too.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
