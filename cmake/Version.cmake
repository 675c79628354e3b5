# buildVersion() for --version. The commit lives in one generated source, compiled into a library of its
# own: a new commit recompiles that one file, and the compiler cache still serves every other object.
set(MIREFELL_VERSION_SOURCE ${PROJECT_BINARY_DIR}/generated/BuildVersion.cpp)
add_custom_target(mirefell_version_source
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${MIREFELL_VERSION_SOURCE} -DVERSION=${PROJECT_VERSION}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
    BYPRODUCTS ${MIREFELL_VERSION_SOURCE}
    VERBATIM)
add_library(mirefell_version STATIC ${MIREFELL_VERSION_SOURCE})
add_dependencies(mirefell_version mirefell_version_source)
target_include_directories(mirefell_version PUBLIC ${PROJECT_SOURCE_DIR}/game)
target_link_libraries(mirefell PRIVATE mirefell_version)
