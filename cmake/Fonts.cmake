# The two board faces come from Debian packages and are copied into the build, never committed.
set(PITCHNOTE_GOTHIC_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
    CACHE FILEPATH "Gothic face embedded as sazanami-gothic (fonts-ipafont-gothic)")
set(PITCHNOTE_HAND_FONT "/usr/share/fonts/truetype/kiloji/kiloji.ttf"
    CACHE FILEPATH "Handwritten face embedded as kiloji (fonts-kiloji)")

function(pitchnote_add_fonts target)
    foreach(font IN ITEMS ${PITCHNOTE_GOTHIC_FONT} ${PITCHNOTE_HAND_FONT})
        if(NOT EXISTS ${font})
            message(FATAL_ERROR "Font ${font} is missing: run scripts/setup.sh")
        endif()
    endforeach()
    set(dir ${CMAKE_BINARY_DIR}/fonts)
    configure_file(${PITCHNOTE_GOTHIC_FONT} ${dir}/gothic.ttf COPYONLY)
    configure_file(${PITCHNOTE_HAND_FONT} ${dir}/hand.ttf COPYONLY)
    # Uncompressed, the faces are registered straight from the program's memory, never copied.
    qt_add_resources(${target} "pitchnote_fonts"
        PREFIX "/fonts"
        BASE ${dir}
        FILES ${dir}/gothic.ttf ${dir}/hand.ttf
        OPTIONS --no-compress)
endfunction()
