# The application's icon for Windows, drawn from its SVG here, where there is a renderer:
# PNG pictures at the sizes Windows asks for (small and large icons at 100 to 200 %
# scale, and Explorer's largest), and the .ico the program file carries.
set(QUILLKIT_WINDOWS_ICON_SIZES 16 20 24 32 40 48 64 256)

function(quillkit_windows_icons svg folder pictures_var ico_var)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(ICOTOOL icotool REQUIRED)
    set(pictures)
    foreach(size IN LISTS QUILLKIT_WINDOWS_ICON_SIZES)
        set(picture ${folder}/quillkit-${size}.png)
        add_custom_command(OUTPUT ${picture}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${picture} ${svg}
            DEPENDS ${svg}
            COMMENT "Drawing the ${size}-pixel icon")
        list(APPEND pictures ${picture})
    endforeach()
    set(ico ${folder}/quillkit.ico)
    # The largest is kept as PNG inside the .ico, as Windows reads it, at a tenth of
    # the size of a bitmap.
    set(smaller ${pictures})
    list(POP_BACK smaller largest)
    add_custom_command(OUTPUT ${ico}
        COMMAND ${ICOTOOL} --create --output ${ico} ${smaller} --raw=${largest}
        DEPENDS ${pictures}
        COMMENT "Making the program's icon")
    set(${pictures_var} ${pictures} PARENT_SCOPE)
    set(${ico_var} ${ico} PARENT_SCOPE)
endfunction()
