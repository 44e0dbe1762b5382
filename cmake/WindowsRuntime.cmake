# What the programs with Qt need beside them on Windows: Qt's DLLs and plugins and
# mingw's runtime DLLs, copied into the folder of the programs so that they run where
# they were built (under Wine too). scripts/package-windows.sh takes the zip's share
# from there. The offscreen platform and Qt Test are for the tests alone.
function(quillkit_windows_runtime)
    set(dlls)
    foreach(module Core Gui Widgets Network)
        list(APPEND dlls $<TARGET_FILE:Qt6::${module}>)
    endforeach()
    if(TARGET Qt6::Test)
        list(APPEND dlls $<TARGET_FILE:Qt6::Test>)
    endif()
    foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${runtime}")
        endif()
        list(APPEND dlls ${found})
    endforeach()
    set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    add_custom_target(windows_runtime ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${bin}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
                $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> ${bin}/platforms
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${bin}/styles
        COMMENT "Copying Qt's and mingw's DLLs beside the programs"
        VERBATIM)
endfunction()
