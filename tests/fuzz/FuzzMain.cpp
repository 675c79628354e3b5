// libFuzzer's entry points for one target; MIREFELL_FUZZ_ENTRY names its function in FuzzTargets.hpp.

#include "FuzzTargets.hpp"

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Warnings about broken input are expected by the million; formatting them would be most of the work.
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A BrokenPromise escapes and aborts, which libFuzzer records as a crash with its input.
    MIREFELL_FUZZ_ENTRY(fuzz::Input(data, size));
    return 0;
}
