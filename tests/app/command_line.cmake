cmake_minimum_required(VERSION 3.25) # NEW policies: a quoted word is no variable
# Runs the editor as a shell would, without any display: --help, --version and a wrong
# command line must be answered before the toolkit looks for one. Each case: the exit
# code, the stream that holds the text, a pattern it must match, the arguments. The
# other stream stays empty.
function(expect_answer expected_code stream pattern)
    execute_process(COMMAND "${EDITOR}" ${ARGN} TIMEOUT 60
                    OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE code)
    set(text "${${stream}}")
    if(stream STREQUAL "stdout")
        set(other "${stderr}")
    else()
        set(other "${stdout}")
    endif()
    if(NOT code EQUAL expected_code OR NOT text MATCHES "${pattern}" OR NOT other STREQUAL "")
        message(FATAL_ERROR "quillkit ${ARGN}: exit ${code}, expected ${expected_code} and "
                            "${stream} to match '${pattern}'\nstdout: ${stdout}\nstderr: ${stderr}")
    endif()
endfunction()

foreach(variable DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM)
    if(DEFINED ENV{${variable}})
        message(FATAL_ERROR "${variable} is set: this test must run without a display")
    endif()
endforeach()

set(usage "Usage: quillkit \\[options\\] \\[FILE\\.\\.\\.\\]\n.*  -v, --version  ")
expect_answer(0 stdout "^${usage}" --help)
expect_answer(0 stdout "^${usage}" -h)
expect_answer(0 stdout "^Norvex Quillkit ${VERSION}\n$" --version)
expect_answer(0 stdout "^Norvex Quillkit ${VERSION}\n$" -platform offscreen -v)
expect_answer(2 stderr "^quillkit: Unknown option 'bogus'\\.\n\n${usage}" --bogus file.txt)
expect_answer(2 stderr "^quillkit: Missing value after '-platform'\\.\n\n${usage}" -platform)
