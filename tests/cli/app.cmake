# Runs the real executable's window options: the usage names both input models, and a mistake
# exits with 2 and one line on stderr before any window opens. Called by CTest with
# -DPITCHNOTE=<executable>.

include(${CMAKE_CURRENT_LIST_DIR}/Checks.cmake)

execute_process(
    COMMAND "${PITCHNOTE}" --help
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Usage: pitchnote \\[--touch \\| --pointer\\]"
   OR NOT out MATCHES "\n  --touch " OR NOT out MATCHES "\n  --pointer "
   OR NOT out MATCHES "last one given wins")
    fail("--help should name --touch and --pointer and say which of them wins")
endif()

foreach(mistake "--mouse" "--lang" "draw")
    execute_process(
        COMMAND "${PITCHNOTE}" --touch --pointer ${mistake}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # Qt may warn first about the platform (a runtime folder); the app's own line ends it.
    string(REGEX MATCHALL "pitchnote:" lines "${err}")
    list(LENGTH lines count)
    if(NOT status EQUAL 2 OR NOT count EQUAL 1 OR NOT err MATCHES "(^|\n)pitchnote: [^\n]+\n$")
        fail("${mistake} should exit with 2 and one line")
    endif()
endforeach()
