# Runs the real executable: a good render writes a PNG, bad arguments exit with 2, one line on
# stderr and no file. Called by CTest with -DPITCHNOTE=<executable> -DOUT=<folder>.

include(${CMAKE_CURRENT_LIST_DIR}/Checks.cmake)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# Without any display or chosen platform: pictures need no screen.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${PITCHNOTE}" render --field football1 --size full --layout vertical --scale 0.5
            --number 7 -o "${OUT}/good.png"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    fail("a good render failed")
endif()
expect_png("${OUT}/good.png")

execute_process(
    COMMAND "${PITCHNOTE}" render --field futsal --size half-top --layout left -o "${OUT}/turned.png"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    fail("a turned half render failed")
endif()
expect_png("${OUT}/turned.png")

# Size and layout may be left out; a name ending in .jpg, in any case, asks for a JPEG.
execute_process(
    COMMAND "${PITCHNOTE}" render --field football1 -o "${OUT}/defaults.JPG"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "800x1150")
    fail("a render with the default size and layout failed or has the wrong size")
endif()
expect_signature("${OUT}/defaults.JPG" "ffd8ff" JPEG)

# One run per entry; "|" separates the arguments of a run.
set(bad_runs
    "--field|rugby|--size|full|--layout|vertical"
    "--field|futsal|--size|huge|--layout|vertical"
    "--field|futsal|--size|full|--layout|sideways"
    "--field|futsal|--size|full|--layout|vertical|--scale|0")
foreach(run IN LISTS bad_runs)
    string(REPLACE "|" " " shown "${run}")
    string(REPLACE "|" ";" arguments "${run}")
    execute_process(
        COMMAND "${PITCHNOTE}" render ${arguments} -o "${OUT}/bad.png"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 2)
        fail("render ${shown}: expected exit status 2")
    endif()
    if(NOT err MATCHES "^pitchnote render: [^\n]+\n$")
        fail("render ${shown}: expected one line on stderr")
    endif()
    if(EXISTS "${OUT}/bad.png")
        fail("render ${shown}: a file was written")
    endif()
endforeach()

execute_process(
    COMMAND "${PITCHNOTE}" render --field football2 --size full --layout vertical
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "-o")
    fail("render without -o: expected exit status 2 and a word about -o")
endif()

execute_process(
    COMMAND "${PITCHNOTE}" render --field football2 --size full --layout vertical
            -o "${OUT}/missing/folder/x.png"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "^pitchnote render: [^\n]+\n$")
    fail("render into a missing folder: expected exit status 2 and one line")
endif()

file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
list(SORT written)
if(NOT written STREQUAL "defaults.JPG;good.png;turned.png")
    fail("unexpected files left behind: ${written}")
endif()

# The window needs a display; without one the app says so instead of aborting.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${PITCHNOTE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$" OR NOT err MATCHES "render")
    fail("without a display the app should exit with a message that points to render")
endif()

execute_process(
    COMMAND "${PITCHNOTE}" --help
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "render --field NAME")
    fail("--help should print the usage")
endif()
