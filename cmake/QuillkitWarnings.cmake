# Warnings are errors in our own code; third-party headers come in as system headers.
function(quillkit_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /WX)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                               -Wnon-virtual-dtor -Wconversion -Wsign-conversion -Werror)
    endif()
endfunction()

# On Windows a program without Qt carries the C++ runtime in it, so that it runs (under
# Wine too) with no mingw DLL beside it. A program with Qt shares the runtime DLLs Qt
# was built with: two C++ runtimes in one process would not share their state.
function(quillkit_static_runtime target)
    if(MINGW)
        target_link_options(${target} PRIVATE -static)
    endif()
endfunction()
