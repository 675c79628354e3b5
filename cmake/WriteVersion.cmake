# Writes the source that defines buildVersion(): cmake -DOUTPUT=FILE -DVERSION=X.Y.Z -DSOURCE_DIR=DIR -P.
# It runs on every build; file(CONFIGURE) leaves the file (and its object) alone when nothing changed.
set(MIREFELL_BUILD_VERSION "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
    # The checkout may belong to another user than the build (a build root, a container): git refuses
    # such a folder unless it is named safe.
    execute_process(
        COMMAND "${GIT_EXECUTABLE}" -c safe.directory=* -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
        OUTPUT_VARIABLE commit
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status
        ERROR_QUIET)
    if(status EQUAL 0 AND commit)
        string(APPEND MIREFELL_BUILD_VERSION " (commit ${commit})")
    endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
// Written by cmake/WriteVersion.cmake on every build; do not edit.
#include "BuildVersion.hpp"

namespace mirefell {

std::string_view buildVersion() {
    return "@MIREFELL_BUILD_VERSION@";
}

} // namespace mirefell
]] @ONLY)
