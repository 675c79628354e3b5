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
    # those libraries.
    set(MIREFELL_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
