# Cross-building the Windows DLLs with Debian's mingw-w64 (g++-mingw-w64-x86-64,
# libz-mingw-w64-dev): the real Windows headers and import libraries.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KGR_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
