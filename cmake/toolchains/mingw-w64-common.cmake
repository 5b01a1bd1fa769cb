# What both mingw-w64 toolchain files share (they set CMAKE_SYSTEM_PROCESSOR
# and KGR_MINGW_TRIPLE first): Debian's posix-thread compilers, and the real
# Windows headers and import libraries under /usr/TRIPLE only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KGR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KGR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KGR_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KGR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
