# The blits' row loops: built at -O3, and the AVX2 rows are the only platform
# code built for AVX2 (picked at run time when the processor has it). Other
# hosts build that file empty. kgr_blit_row_options(TARGET...) sets this up
# for each target that compiles the rows.
set(KGR_BLIT_ROW_SOURCES
  ${CMAKE_SOURCE_DIR}/platform/src/blit_rows.cpp
  ${CMAKE_SOURCE_DIR}/platform/src/blit_rows_sse2.cpp
  ${CMAKE_SOURCE_DIR}/platform/src/blit_rows_avx2.cpp)
function(kgr_blit_row_options)
  foreach(target ${ARGN})
    set_source_files_properties(${KGR_BLIT_ROW_SOURCES} ${CMAKE_SOURCE_DIR}/platform/src/ddraw_blit.cpp
      TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-O3")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
      set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/src/blit_rows_avx2.cpp
        TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-O3;-mavx2")
    endif()
  endforeach()
endfunction()
kgr_blit_row_options(kgrplatform)
