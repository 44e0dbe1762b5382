# Cross-builds Quillkit for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64). The editor needs Qt for Windows: give the prefix that
# scripts/windows-qt.sh prints as QUILLKIT_WINDOWS_QT, or -DQUILLKIT_UI=OFF.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_quillkit_mingw x86_64-w64-mingw32)
# The posix thread model gives the whole standard library, std::thread included.
find_program(CMAKE_CXX_COMPILER NAMES ${_quillkit_mingw}-g++-posix ${_quillkit_mingw}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${_quillkit_mingw}-gcc-posix ${_quillkit_mingw}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_quillkit_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_quillkit_mingw} ${QUILLKIT_WINDOWS_QT})
# Qt's tools (moc, rcc) are those of the machine that builds.
if(QUILLKIT_WINDOWS_QT)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the test programs through Wine when it is there.
find_program(QUILLKIT_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(QUILLKIT_WINE NAMES wine64 wine)
if(QUILLKIT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLKIT_WINE})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLKIT_WINDOWS_QT)
