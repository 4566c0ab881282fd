# Layered libraries. Each library sees only its own folder and the folders of the
# libraries it depends on (directly or through them): its include root is a folder
# of links to just those, so an include that goes against the layers fails to
# compile with "No such file or directory". docs/architecture.md draws the layers.

# quendar_layer(NAME DIRS dir... [DEPENDS lib...] [LIBS outside-lib...] [EXCLUDE file...])
#   DIRS     folders (or single files) of the source tree this library owns;
#            its sources are the .cpp files in them.
#   DEPENDS  the layered libraries below it that it may use.
#   LIBS     outside libraries it links privately (only platform/ pieces do).
function(quendar_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPENDS;LIBS;EXCLUDE" ${ARGN})
  set(visible ${L_DIRS})
  foreach(dep ${L_DEPENDS})
    get_property(dep_visible GLOBAL PROPERTY QUENDAR_VISIBLE_${dep})
    if(NOT dep_visible)
      message(FATAL_ERROR "layer ${name} depends on ${dep}, which is not defined before it")
    endif()
    list(APPEND visible ${dep_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY QUENDAR_VISIBLE_${name} ${visible})

  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(path ${visible})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()

  set(sources)
  foreach(path ${L_DIRS})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${path})
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.cpp)
    else()
      string(REGEX REPLACE "\\.h$" ".cpp" found ${CMAKE_SOURCE_DIR}/${path})
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(skip ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${skip})
  endforeach()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} PRIVATE ${L_LIBS})
endfunction()
