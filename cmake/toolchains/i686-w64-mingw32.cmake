# Cross-building the Windows DLLs with Debian's mingw-w64 (g++-mingw-w64-i686,
# libz-mingw-w64-dev): the real Windows headers and import libraries.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KGR_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
