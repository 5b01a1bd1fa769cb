# The module is built from parts, one object library each, layered: a part may
# include the headers of the parts it names in DEPENDS (and theirs), never those
# of a part above it. Each part's includes are checked at every build, so a new
# back-edge fails the build where it is written.
#
# kgr_module_part(NAME [DEPENDS part...] FILES file...)
#   FILES are the part's sources and headers, relative to the source tree.

set(KGR_MODULE_FOLDERS plugin display imagestore sprites animation transitions video)
set_property(GLOBAL PROPERTY KGR_MODULE_PARTS "")

function(kgr_module_part name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;FILES" ${ARGN})
  set(sources)
  foreach(f ${ARG_FILES})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${f})
      message(FATAL_ERROR "module part ${name}: ${f} does not exist")
    endif()
    if(f MATCHES "\\.cpp$")
      list(APPEND sources ${CMAKE_SOURCE_DIR}/${f})
    endif()
  endforeach()

  # Everything the part may include: its own files and those of every part
  # below it.
  set(allowed ${ARG_FILES})
  set(below)
  foreach(dep ${ARG_DEPENDS})
    get_property(dep_allowed GLOBAL PROPERTY KGR_PART_ALLOWED_${dep})
    get_property(dep_below GLOBAL PROPERTY KGR_PART_BELOW_${dep})
    if(NOT dep_allowed)
      message(FATAL_ERROR "module part ${name}: depends on ${dep}, which is not defined before it")
    endif()
    list(APPEND allowed ${dep_allowed})
    list(APPEND below ${dep} ${dep_below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY KGR_PART_ALLOWED_${name} ${allowed})
  set_property(GLOBAL PROPERTY KGR_PART_BELOW_${name} ${below})
  set_property(GLOBAL APPEND PROPERTY KGR_MODULE_PARTS ${name})

  set(target kgr_part_${name})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PUBLIC kgr_module_api kgrplatform KroUty12)
  foreach(dep ${ARG_DEPENDS})
    target_link_libraries(${target} PUBLIC kgr_part_${dep})
  endforeach()

  # The include check, rerun whenever one of the part's files changes.
  set(list_file ${CMAKE_BINARY_DIR}/module_parts/${name}.allowed)
  set(own_list ${CMAKE_BINARY_DIR}/module_parts/${name}.own)
  string(REPLACE ";" "\n" allowed_lines "${allowed}")
  string(REPLACE ";" "\n" own_lines "${ARG_FILES}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${allowed_lines}\n")
  file(CONFIGURE OUTPUT ${own_list} CONTENT "${own_lines}\n")
  string(REPLACE ";" "," below_text "${below}")
  string(REPLACE ";" "," folders_text "${KGR_MODULE_FOLDERS}")
  set(own_files)
  foreach(f ${ARG_FILES})
    list(APPEND own_files ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/module_parts/${name}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPART=${name} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DALLOWED=${list_file} -DOWN=${own_list}
            "-DBELOW=${below_text}" -DFOLDERS=${folders_text} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${own_files} ${list_file} ${own_list} ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of module part ${name}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# Every file of the module folders must belong to exactly one part.
function(kgr_check_module_files_owned)
  get_property(parts GLOBAL PROPERTY KGR_MODULE_PARTS)
  set(owned)
  foreach(part ${parts})
    get_property(files GLOBAL PROPERTY KGR_PART_ALLOWED_${part})
    get_property(below GLOBAL PROPERTY KGR_PART_BELOW_${part})
    set(own ${files})
    foreach(b ${below})
      get_property(bf GLOBAL PROPERTY KGR_PART_ALLOWED_${b})
      list(REMOVE_ITEM own ${bf})
    endforeach()
    foreach(f ${own})
      if(f IN_LIST owned)
        message(FATAL_ERROR "${f} belongs to two module parts")
      endif()
    endforeach()
    list(APPEND owned ${own})
  endforeach()
  foreach(folder ${KGR_MODULE_FOLDERS})
    file(GLOB present RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.inc)
    foreach(f ${present})
      if(NOT f IN_LIST owned)
        message(FATAL_ERROR "${f} belongs to no module part: add it to one in CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
endfunction()
