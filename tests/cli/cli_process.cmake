# Runs quillkit-cli as a separate program and checks exit codes and exact stdout bytes.
# With EMULATOR (Wine, for the Windows build) the program sees this system's root as
# drive Z:, as Wine maps it.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# IN and OUT are the fixture and work folders as the program names them.
set(IN "${FIXTURES}")
set(OUT "${WORK}")
if(EMULATOR)
    set(IN "Z:${FIXTURES}")
    set(OUT "Z:${WORK}")
endif()

# EXPECTED_CODE ANY takes every exit code.
function(expect_run expected_code expected_stdout_file)
    execute_process(COMMAND ${EMULATOR} "${CLI}" ${ARGN}
                    OUTPUT_FILE "${WORK}/stdout" ERROR_VARIABLE err RESULT_VARIABLE code)
    if(NOT expected_code STREQUAL "ANY" AND NOT code EQUAL expected_code)
        message(FATAL_ERROR "quillkit-cli ${ARGN}: exit ${code}, expected ${expected_code}\n${err}")
    endif()
    if(expected_stdout_file)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/stdout"
                                "${expected_stdout_file}" RESULT_VARIABLE differ)
        if(differ)
            message(FATAL_ERROR "quillkit-cli ${ARGN}: stdout differs from ${expected_stdout_file}")
        endif()
    else()
        file(SIZE "${WORK}/stdout" size)
        if(NOT size EQUAL 0)
            message(FATAL_ERROR "quillkit-cli ${ARGN}: expected empty stdout")
        endif()
    endif()
endfunction()

expect_run(0 "${FIXTURES}/strings.expected.txt" format "${IN}/strings.txt")
# Values beyond the ranges of their knobs are written as the editor's Save writes them.
expect_run(0 "${FIXTURES}/clamped.expected.txt" format --install-dir "${OUT}" "${IN}/clamped.txt")
expect_run(1 "${FIXTURES}/broken.expected.txt" format --install-dir "${OUT}" "${IN}/broken.txt")
expect_run(2 "" format "${IN}/missing.txt")
expect_run(2 "" format)
expect_run(0 "" samples "${IN}/strings.txt")
expect_run(2 "" samples "${IN}/missing.sf2")

# Asked for, help and the version go to stdout with exit 0; a wrong command line gets the
# usage on stderr and exit 2. Each case: exit code, the stream that holds the text, the
# pattern it must match, the arguments. The other stream stays empty.
function(expect_text expected_code stream pattern)
    execute_process(COMMAND ${EMULATOR} "${CLI}" ${ARGN}
                    OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE code)
    set(text "${${stream}}")
    if(stream MATCHES "out$")
        set(other "${stderr}")
    else()
        set(other "${stdout}")
    endif()
    if(NOT code EQUAL expected_code OR NOT text MATCHES "${pattern}" OR NOT other STREQUAL "")
        message(FATAL_ERROR "quillkit-cli ${ARGN}: exit ${code}, expected ${expected_code} and "
                            "${stream} to match '${pattern}'\nstdout: ${stdout}\nstderr: ${stderr}")
    endif()
endfunction()

set(usage "^usage: quillkit-cli format [^\n]*\n( +quillkit-cli [^\n]*\n)+$")
expect_text(0 stdout "${usage}" --help)
expect_text(0 stdout "^quillkit-cli ${VERSION}\n$" --version)
foreach(command format check samples detect host)
    expect_text(0 stdout "^usage: quillkit-cli ${command}[^\n]*\n[A-Z]" ${command} --help)
endforeach()
expect_text(2 stderr "${usage}" --bogus)
expect_text(2 stderr "${usage}" --help format)
expect_text(2 stderr "${usage}" check --bogus "${IN}/strings.txt")

# A waveset that is not in the host's Samples folder fails the check and is named.
file(WRITE "${WORK}/no-bank.txt" "waveset = none.sf2\r\nosc = 0\r\ninstrument = Piano\r\n"
     "osc = 1\r\ninstrument = Piano\r\nosc = 2\r\ninstrument = Piano\r\n"
     "osc = 3\r\ninstrument = Piano\r\n")
expect_text(1 stderr "^Waveset \"none.sf2\": No waveset file was found at \"[^\n]*none.sf2\"[^\n]*\\.\n$"
            check --install-dir "${OUT}" "${OUT}/no-bank.txt")

# Detection as Open judges files: a Sarvik file, and a text that is none.
file(WRITE "${WORK}/one.expected" "1\n")
file(WRITE "${WORK}/none.expected" "-1\n")
file(WRITE "${WORK}/plain.txt" "just words\n")
expect_run(0 "${WORK}/one.expected" detect "${IN}/strings.txt")
expect_run(0 "${WORK}/none.expected" detect "${OUT}/plain.txt")
expect_run(2 "" detect "${IN}/missing.txt")

# Formatting reaches a fixed point at once: the format of a format is that format,
# for every Sarvik text of the fixtures and of the fuzzing seeds.
# A fuzzing corpus holds hundreds of inputs once a campaign has merged into it; an
# even sample of each, the same every run, keeps this test short.
function(even_sample out directory most)
    file(GLOB all "${directory}/*")
    list(SORT all)
    list(LENGTH all count)
    set(chosen)
    if(count GREATER 0)
        math(EXPR stride "(${count} + ${most} - 1) / ${most}")
        foreach(index RANGE 0 ${count} ${stride})
            if(index LESS count)
                list(GET all ${index} item)
                list(APPEND chosen "${item}")
            endif()
        endforeach()
    endif()
    set(${out} "${chosen}" PARENT_SCOPE)
endfunction()

file(GLOB texts "${FIXTURES}/*.txt")
list(FILTER texts EXCLUDE REGEX "\\.expected\\.txt$")
foreach(corpus IN ITEMS sarvik_text sarvik_fixed_point)
    even_sample(seeds "${SEEDS}/${corpus}" 40)
    list(APPEND texts ${seeds})
endforeach()
foreach(text IN LISTS texts)
    get_filename_component(name "${text}" NAME)
    set(source "${text}")
    if(EMULATOR)
        set(source "Z:${text}")
    endif()
    execute_process(COMMAND ${EMULATOR} "${CLI}" format --install-dir "${OUT}" "${source}"
                    OUTPUT_FILE "${WORK}/first.txt" ERROR_VARIABLE first_err
                    RESULT_VARIABLE first_code)
    if(NOT first_code MATCHES "^[01]$")
        message(FATAL_ERROR "quillkit-cli format ${text}: exit ${first_code}\n${first_err}")
    endif()
    execute_process(COMMAND ${EMULATOR} "${CLI}" format --install-dir "${OUT}" "${OUT}/first.txt"
                    OUTPUT_FILE "${WORK}/second.txt" ERROR_VARIABLE second_err)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/first.txt"
                            "${WORK}/second.txt" RESULT_VARIABLE differ)
    if(differ)
        # Both kept for a look: the first and second format of the same text.
        file(COPY_FILE "${WORK}/first.txt" "${WORK}/${name}.first")
        file(COPY_FILE "${WORK}/second.txt" "${WORK}/${name}.second")
        message(FATAL_ERROR "format of ${text} is not its own format (${WORK}/${name}.first, "
                            ".second)\n${first_err}${second_err}")
    endif()
endforeach()
