# MIREFELL_SANITIZE=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer
# (./dev test --sanitize configures it in build-sanitize/). Undefined behaviour stops the process, so
# no test can pass over it. In a Debug build -O1 keeps the GPU suites fast enough.
option(MIREFELL_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Runtime options for processes started by CTest from a sanitized build.
set(MIREFELL_SANITIZER_ENVIRONMENT "")
if(MIREFELL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
        $<$<CONFIG:Debug>:-O1>)
    # Bounds checks in the standard containers as well (operator[], front() on an empty vector).
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
    # Leaks inside the system's Vulkan driver, loader and layers are theirs to fix; the file names only
    # those libraries. The loader keeps the driver and layers mapped until the process ends: once it
    # unloads them, what their globals still point to looks leaked, and their frames cannot be named.
    # SDL's audio subsystem (which the game initialises but does not play through) would enumerate ALSA
    # devices, and libasound keeps part of that enumeration for good; its dummy driver loads no library.
    set(MIREFELL_SANITIZER_ENVIRONMENT
        "VK_LOADER_DISABLE_DYNAMIC_LIBRARY_UNLOADING=1"
        "SDL_AUDIO_DRIVER=dummy"
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
