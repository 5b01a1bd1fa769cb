# What `cmake --install` puts under the prefix, and the run-time paths that let
# it work from there wherever the prefix is moved:
#   bin/kgr                      runpath $ORIGIN/../lib
#   lib/libkgrplatform.so, lib/libKroUty12.so
#   lib/kgr/KroGr12.so           the module, runpath $ORIGIN/..; kgr looks here
#                                when it is not beside it
#   include/kgrwin/, include/KroGr12/KroGr12.h, include/KroUty12/
#   lib/pkgconfig/kgrplatform.pc, lib/pkgconfig/KroGr12.pc
#   lib/cmake/KroGr12/           find_package(KroGr12)
# (lib is GNUInstallDirs' libdir.)
include(CMakePackageConfigHelpers)

set(KGR_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/kgr" CACHE STRING "Where the module KroGr12.so is installed")
set(KGR_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/KroGr12")
set(KGR_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# kgr_relative(VAR FROM TO): the path from folder FROM to folder TO, "." when
# they are the same; for $ORIGIN runpaths and for kgr's module search.
function(kgr_relative var from to)
  cmake_path(ABSOLUTE_PATH from BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  cmake_path(ABSOLUTE_PATH to BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  cmake_path(RELATIVE_PATH to BASE_DIRECTORY "${from}" OUTPUT_VARIABLE relative)
  string(REGEX REPLACE "/$" "" relative "${relative}")
  if(relative STREQUAL "")
    set(relative ".")
  endif()
  set(${var} "${relative}" PARENT_SCOPE)
endfunction()
kgr_relative(KGR_BIN_TO_LIB "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_LIBDIR}")
kgr_relative(KGR_BIN_TO_MODULE "${CMAKE_INSTALL_BINDIR}" "${KGR_INSTALL_MODULEDIR}")
kgr_relative(KGR_MODULE_TO_LIB "${KGR_INSTALL_MODULEDIR}" "${CMAKE_INSTALL_LIBDIR}")

set_target_properties(kgrplatform KroUty12 PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(KroGr12 PROPERTIES INSTALL_RPATH "$ORIGIN/${KGR_MODULE_TO_LIB}")

set(KGR_INSTALL_TARGETS kgrplatform KroUty12 kgr_module_api)
if(KGR_BUILD_HOST)
  set_target_properties(kgr PROPERTIES INSTALL_RPATH "$ORIGIN/${KGR_BIN_TO_LIB}")
  target_compile_definitions(kgrhost PRIVATE KGR_MODULE_DIR_FROM_BIN="${KGR_BIN_TO_MODULE}")
  list(APPEND KGR_INSTALL_TARGETS kgr)
endif()
install(TARGETS ${KGR_INSTALL_TARGETS} EXPORT KroGr12Targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The module is loaded by path, never linked against: a folder of its own.
install(TARGETS KroGr12 EXPORT KroGr12Targets LIBRARY DESTINATION ${KGR_INSTALL_MODULEDIR})
if(KGR_BUILD_HOST)
  # kgr's window back end, loaded from beside the module for --window.
  set_target_properties(kgrwindow PROPERTIES INSTALL_RPATH "$ORIGIN/${KGR_MODULE_TO_LIB}")
  install(TARGETS kgrwindow LIBRARY DESTINATION ${KGR_INSTALL_MODULEDIR})
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/include/kgrwin DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/plugin/include/KroGr12 DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/utility/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/KroUty12)

# ---- CMake package: find_package(KroGr12) ----------------------------------
install(EXPORT KroGr12Targets NAMESPACE KroGr12:: DESTINATION ${KGR_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/KroGr12Config.cmake.in
  ${CMAKE_BINARY_DIR}/package/KroGr12Config.cmake
  INSTALL_DESTINATION ${KGR_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR KGR_INSTALL_MODULEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/KroGr12ConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/KroGr12Config.cmake ${CMAKE_BINARY_DIR}/package/KroGr12ConfigVersion.cmake
  DESTINATION ${KGR_INSTALL_CMAKEDIR})

# ---- pkg-config: kgrplatform.pc, KroGr12.pc --------------------------------
# The prefix is found from the file's own place, so a moved install still works.
kgr_relative(KGR_PC_TO_PREFIX "${KGR_INSTALL_PKGCONFIGDIR}" ".")
foreach(pc kgrplatform KroGr12)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/package/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${pc}.pc DESTINATION ${KGR_INSTALL_PKGCONFIGDIR})
endforeach()
