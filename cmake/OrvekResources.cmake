# orvek_add_resource_library(<name> BASE_DIR <folder> ENTRIES "<id>:<type>:<file>"...)
#
# Makes the static library <name>: each file (relative to BASE_DIR) embedded at build time as
# the resource <id> of type <type>, compiled together with the code that finds and loads
# them (platform/resources), so that the table is linked wherever the lookup is. With
# hidden visibility every module that links the library keeps its own table and cache.
find_package(Threads REQUIRED)

set(ORVEK_RESOURCE_LOADER_SOURCES
  ${PROJECT_SOURCE_DIR}/platform/resources/BitmapCache.cpp
  ${PROJECT_SOURCE_DIR}/platform/resources/FindResource.cpp
  ${PROJECT_SOURCE_DIR}/platform/resources/LoadImageResource.cpp
  ${PROJECT_SOURCE_DIR}/platform/resources/ModuleHandle.cpp)

function(orvek_add_resource_library name)
  cmake_parse_arguments(R "" "BASE_DIR" "ENTRIES" ${ARGN})
  set(files "")
  foreach(entry ${R_ENTRIES})
    if(NOT entry MATCHES "^[0-9]+:[A-Za-z0-9_]+:[^:|]+$")
      message(FATAL_ERROR "${name}: bad resource entry \"${entry}\"")
    endif()
    string(REGEX REPLACE "^[^:]*:[^:]*:" "" file "${entry}")
    list(APPEND files ${R_BASE_DIR}/${file})
  endforeach()
  # The list travels to the script as one argument, entries separated by "|".
  string(REPLACE ";" "|" entries_arg "${R_ENTRIES}")
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name}_table.cpp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${entries_arg}" -DSOURCE_DIR=${R_BASE_DIR} -DOUTPUT=${generated}
            -P ${script}
    DEPENDS ${script} ${files}
    COMMENT "Embedding the resources of ${name}"
    VERBATIM
  )
  add_library(${name} STATIC ${generated} ${ORVEK_RESOURCE_LOADER_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orvek_lice Threads::Threads ${CMAKE_DL_LIBS})
endfunction()
