// The game links Debian's tinyobjloader; the fuzz build compiles the same header's implementation so
// that the fuzzer's coverage and the sanitizers reach into the parser too.
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
