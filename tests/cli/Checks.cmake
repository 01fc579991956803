# Checks shared by the command-line tests: a failure reports the last command's status and
# output; a written file must start with its format's signature.

function(fail what)
    message(FATAL_ERROR "${what}\nstatus: ${status}\nstdout: ${out}\nstderr: ${err}")
endfunction()

function(expect_signature path expected kind)
    if(NOT EXISTS "${path}")
        fail("no file at ${path}")
    endif()
    string(LENGTH "${expected}" digits)
    math(EXPR length "${digits} / 2")
    file(READ "${path}" signature LIMIT ${length} HEX)
    if(NOT signature STREQUAL "${expected}")
        fail("${path} is not a ${kind} file (starts with ${signature})")
    endif()
endfunction()

function(expect_png path)
    expect_signature("${path}" "89504e470d0a1a0a" PNG)
endfunction()
