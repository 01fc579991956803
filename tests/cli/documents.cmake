# Runs the real executable on board documents: render writes a PNG or JPEG of the right size,
# normalize and info read what the board holds, and a bad document or output place exits with 2,
# one line on stderr and no file. Called by CTest with -DPITCHNOTE=<executable> -DOUT=<folder>.

include(${CMAKE_CURRENT_LIST_DIR}/Checks.cmake)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/in" "${OUT}/written" "${OUT}/written/folder.png")

# Two players and a stored line on futsal, which is 600 x 1100 at scale 1.
configure_file("${CMAKE_CURRENT_LIST_DIR}/documents/board.xml" "${OUT}/in/board.xml" COPYONLY)
file(WRITE "${OUT}/in/notxml.xml" "<data field=\"futsal\">\n  <object>\n</data>\n")
file(WRITE "${OUT}/in/notboard.xml" "<html><body/></html>\n")

# Without any display or chosen platform: documents need no screen.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${PITCHNOTE}" render "${OUT}/in/board.xml" --number 5 -o "${OUT}/written/board.png"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# 600 on the longer side: 600 * 600 / 1100 = 327.3 wide.
if(NOT status EQUAL 0 OR NOT out MATCHES "327x600")
    fail("a document render failed or has the wrong size")
endif()
expect_signature("${OUT}/written/board.png" "89504e470d0a1a0a" PNG)

# 100 wide would leave the height 183: the upright board's width takes the smallest size, 200.
execute_process(
    COMMAND "${PITCHNOTE}" render "${OUT}/in/board.xml" --width 100 -o "${OUT}/written/board.jpeg"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "200x366")
    fail("a document render by width failed or has the wrong size")
endif()
expect_signature("${OUT}/written/board.jpeg" "ffd8ff" JPEG)

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${PITCHNOTE}" normalize "${OUT}/in/board.xml"
    RESULT_VARIABLE status OUTPUT_VARIABLE printed ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT printed MATCHES "^<data layout=\"vertical\" size=\"full\" field=\"futsal\">\n")
    set(out "${printed}")
    fail("normalize to the standard output failed")
endif()
# Documents are read and written without a board: a window system that cannot start is no
# obstacle to normalize and info.
foreach(command normalize info)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=no-such-platform
                "${PITCHNOTE}" ${command} "${OUT}/in/board.xml"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR out STREQUAL "")
        fail("${command} needed a window system")
    endif()
endforeach()
execute_process(
    COMMAND "${PITCHNOTE}" normalize "${OUT}/in/board.xml" -o "${OUT}/written/board.xml"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${OUT}/written/board.xml" saved)
if(NOT status EQUAL 0 OR NOT saved STREQUAL printed)
    fail("normalize -o wrote something else than the standard output shows")
endif()
# What the board writes, it reads back to the same text.
execute_process(
    COMMAND "${PITCHNOTE}" normalize "${OUT}/written/board.xml"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL saved)
    fail("normalize of a normalized document changed it")
endif()
execute_process(
    COMMAND "${PITCHNOTE}" normalize "${OUT}/in/board.xml" --team away
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^<data>\n" OR NOT out MATCHES "Bob" OR out MATCHES "Ann")
    fail("normalize --team away should write Bob's team only")
endif()

execute_process(
    COMMAND "${PITCHNOTE}" info "${OUT}/in/board.xml"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^field: futsal\nsize: full\nlayout: vertical\n"
   OR NOT out MATCHES "\nmarker: 2\nline: 1\n" OR NOT out MATCHES "\nhome players: 1\naway players: 1\nsteps: 1\nduration: 1\n$")
    fail("info printed the wrong counts")
endif()

# A match board from the command line, counted by info; no window system needed for either.
file(MAKE_DIRECTORY "${OUT}/new")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=no-such-platform
            "${PITCHNOTE}" new --field football1 --home 4-3-3 --away 4-4-2 -o "${OUT}/new/match.xml"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    fail("new failed")
endif()
execute_process(
    COMMAND "${PITCHNOTE}" info "${OUT}/new/match.xml"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^field: football1\n"
   OR NOT out MATCHES "\nhome players: 11\naway players: 11\n")
    fail("info of a new board printed the wrong counts")
endif()

# One run per entry: the command, then its arguments; "|" separates them.
set(bad_runs
    "render|${OUT}/in/notxml.xml|-o|${OUT}/written/bad.png"
    "render|${OUT}/in/notboard.xml|-o|${OUT}/written/bad.png"
    "render|${OUT}/in/missing.xml|-o|${OUT}/written/bad.png"
    "render|${OUT}/in|-o|${OUT}/written/bad.png"
    "render|${OUT}/in/board.xml|-o|${OUT}/written/folder.png"
    "render|${OUT}/in/board.xml|--width|300|--scale|2|-o|${OUT}/written/bad.png"
    "normalize|${OUT}/in/notxml.xml|-o|${OUT}/written/bad.xml"
    "normalize|${OUT}/in/notboard.xml|-o|${OUT}/written/bad.xml"
    "normalize|${OUT}/in/missing.xml|-o|${OUT}/written/bad.xml"
    "normalize|${OUT}/in/board.xml|-o|${OUT}/written/folder.png"
    "info|${OUT}/in/notxml.xml"
    "info|${OUT}/in/missing.xml"
    "new|--field|futsal|--home|4-4-2|-o|${OUT}/written/bad.xml"
    "new|--field|futsal|-o|${OUT}/written/folder.png")
foreach(run IN LISTS bad_runs)
    string(REPLACE "|" " " shown "${run}")
    string(REPLACE "|" ";" arguments "${run}")
    list(GET arguments 0 command)
    execute_process(
        COMMAND "${PITCHNOTE}" ${arguments}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 2)
        fail("${shown}: expected exit status 2")
    endif()
    if(NOT err MATCHES "^pitchnote ${command}: [^\n]+\n$")
        fail("${shown}: expected one line on stderr")
    endif()
    if(NOT out STREQUAL "")
        fail("${shown}: expected nothing on stdout")
    endif()
endforeach()

file(GLOB written RELATIVE "${OUT}/written" "${OUT}/written/*")
list(SORT written)
if(NOT written STREQUAL "board.jpeg;board.png;board.xml;folder.png")
    fail("unexpected files left behind: ${written}")
endif()

execute_process(
    COMMAND "${PITCHNOTE}" --help
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "pitchnote render BOARD.xml"
   OR NOT out MATCHES "pitchnote normalize BOARD.xml" OR NOT out MATCHES "pitchnote info BOARD.xml"
   OR NOT out MATCHES "pitchnote new --field F")
    fail("--help should print the usage of every command")
endif()
