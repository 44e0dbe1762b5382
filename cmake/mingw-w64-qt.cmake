# The toolchain Qt for Windows is cross-built with (scripts/windows-qt.sh): Debian's
# mingw-w64 with the posix thread model, which Qt's threads need. Qt's DLLs share the
# mingw runtime DLLs, deployed beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_quillkit_mingw x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${_quillkit_mingw}-g++-posix REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${_quillkit_mingw}-gcc-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_quillkit_mingw}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${_quillkit_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
