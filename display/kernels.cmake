# The row kernels are built at -O3 (worth 10-30 % on 16 and 24 bits over -O2).
# The AVX2 row kernels are the only code built for AVX2; the module picks them
# at run time when the processor has it. Other hosts build that file empty.
set_source_files_properties(${CMAKE_SOURCE_DIR}/display/pixel_kernels.cpp
  ${CMAKE_SOURCE_DIR}/display/pixel_kernels_reference.cpp ${CMAKE_SOURCE_DIR}/display/pixel_kernels_sse2.cpp
  TARGET_DIRECTORY kgr_part_display_base
  PROPERTIES COMPILE_OPTIONS "-O3")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/display/pixel_kernels_avx2.cpp
    TARGET_DIRECTORY kgr_part_display_base
    PROPERTIES COMPILE_OPTIONS "-O3;-mavx2")
else()
  set_source_files_properties(${CMAKE_SOURCE_DIR}/display/pixel_kernels_avx2.cpp
    TARGET_DIRECTORY kgr_part_display_base
    PROPERTIES COMPILE_OPTIONS "-O3")
endif()
