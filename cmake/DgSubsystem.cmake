# One static library per subsystem folder, named dg_<layer>_<folder> and joined to the layer's umbrella
# target (`engine` or `game`), which links the whole layer. A folder declares itself in its CMakeLists.txt:
#
#   dg_subsystem(engine sky
#     SOURCES SkyController.cpp SkyModel.cpp
#     DEPS core math render)
#
# DEPS names sibling subsystems of the same layer (`render`), folders of a layer below (`engine/render`) or a
# top-level library (`scenarios`); each must be allowed by src/layers.txt and declared before. LIBS are
# third-party libraries its headers expose, PRIVATE_LIBS the ones only its sources use.

set(DG_LAYER_TABLE "${PROJECT_SOURCE_DIR}/src/layers.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${DG_LAYER_TABLE}")

# Reads the row of `folder` ("engine/ui") from the layer table into `out` (a list; empty when the row is empty;
# "NOTFOUND" when there is no row).
function(dg_layer_row folder out)
  file(STRINGS "${DG_LAYER_TABLE}" lines REGEX "^${folder}:")
  if(NOT lines)
    set(${out} NOTFOUND PARENT_SCOPE)
    return()
  endif()
  list(GET lines 0 line)
  string(REGEX REPLACE "^[^:]*:[ ]*" "" line "${line}")
  string(REGEX REPLACE "[ ]+" ";" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# Keeps what each subsystem links, for the layer test to compare with what its files include.
function(dg_record_links folder)
  string(REPLACE ";" " " links "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY DG_SUBSYSTEM_LINKS "${folder}: ${links}")
endfunction()

# Writes the links of every subsystem to subsystem-links.txt in the build folder, one row per folder.
function(dg_write_links)
  get_property(rows GLOBAL PROPERTY DG_SUBSYSTEM_LINKS)
  string(REPLACE ";" "\n" text "${rows}")
  file(WRITE "${CMAKE_BINARY_DIR}/subsystem-links.txt" "${text}\n")
endfunction()

function(dg_subsystem layer folder)
  cmake_parse_arguments(S "" "" "SOURCES;DEPS;LIBS;PRIVATE_LIBS" ${ARGN})
  set(target dg_${layer}_${folder})
  dg_layer_row("${layer}/${folder}" allowed)
  if(allowed STREQUAL "NOTFOUND")
    message(FATAL_ERROR "${layer}/${folder} has no row in src/layers.txt: add one before declaring its target")
  endif()
  set(links "")
  set(dep_folders "")
  foreach(dep ${S_DEPS})
    dg_layer_row("${dep}" top_level)
    if(dep MATCHES "/" OR NOT top_level STREQUAL "NOTFOUND")
      set(dep_folder "${dep}")  # another layer's folder, or a top-level library such as scenarios
    else()
      set(dep_folder "${layer}/${dep}")
    endif()
    string(REGEX REPLACE "/.*" "/*" dep_layer_all "${dep_folder}")
    if(NOT dep_folder IN_LIST allowed AND NOT dep_layer_all IN_LIST allowed)
      message(FATAL_ERROR "dg_subsystem(${layer} ${folder}): ${layer}/${folder} may not use ${dep_folder} "
                          "(src/layers.txt allows: ${allowed})")
    endif()
    string(REPLACE "/" "_" dep_target "dg_${dep_folder}")
    if(NOT TARGET ${dep_target})
      message(FATAL_ERROR "dg_subsystem(${layer} ${folder}): ${dep_target} is not declared yet; its folder comes "
                          "first in the foreach of src/${layer}/CMakeLists.txt")
    endif()
    list(APPEND links ${dep_target})
    list(APPEND dep_folders ${dep_folder})
  endforeach()
  dg_record_links("${layer}/${folder}" ${dep_folders})
  add_library(${target} STATIC ${S_SOURCES})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${links} ${S_LIBS} PRIVATE dg_warnings ${S_PRIVATE_LIBS})
  target_link_libraries(${layer} PUBLIC ${target})
endfunction()

# Called at the end of a layer's CMakeLists.txt: a folder that still adds its sources to the umbrella target
# (`target_sources(game PRIVATE ...)`) builds, but gets no target of its own and no layer check of its links.
function(dg_check_umbrella layer)
  get_target_property(sources ${layer} SOURCES)
  list(FILTER sources EXCLUDE REGEX "Register[A-Za-z]*Types\\.cpp$")
  if(sources)
    message(WARNING "These sources join the `${layer}` umbrella instead of a subsystem target: ${sources}\n"
                    "Give their folder a dg_subsystem(${layer} <folder> SOURCES ... DEPS ...) in its CMakeLists.txt.")
  endif()
endfunction()
