# The AVX2 row kernels are the only code built for AVX2; the module picks them
# at run time when the processor has it. Other hosts build that file empty.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/display/pixel_kernels_avx2.cpp
    TARGET_DIRECTORY kgr_part_display_base
    PROPERTIES COMPILE_OPTIONS "-mavx2")
endif()
