# Run after a GoogleTest executable is built (a POST_BUILD step in tests/CMakeLists.txt): writes CTEST_FILE
# with one CTest test per GoogleTest suite of EXECUTABLE, named PREFIX.SUITE, which runs that suite's
# cases in one process. The properties of every such test come from the variables PREFIX_properties
# and PREFIX_environment, which the including file sets.
#
#   cmake -D EXECUTABLE=... -D CTEST_FILE=... -D PREFIX=... -D WORKING_DIR=... -P SuiteTests.cmake
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status
    TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

# The listing names each suite at the start of a line ("Suite." or "Prefix/Suite.  # TypeParam = ..."),
# its cases indented below it.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND script
            "add_test([==[${PREFIX}.${suite}]==] \"${EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${PREFIX}.${suite}]==] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" "
            "ENVIRONMENT \"\${${PREFIX}_environment}\" \${${PREFIX}_properties})\n")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} lists no test suite")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
