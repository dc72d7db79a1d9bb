# The layers from the bottom up. A layer's sources see the headers of their own layer and of the
# layers below it, never those above.
set(offroad_layers engine kits game app)

# Makes the layer's static library from every source under src/LAYER (less those matching the
# EXCLUDE regular expression) and links it to the layer below. Its include path is its own view
# of src/: a folder in the build tree with links to src/LAYER and the source folders of the layers
# below, so "game/..." is not found from an engine source. The links are to folders, so headers
# and sources added later fall under the same rule.
function(offroad_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  if(NOT layer IN_LIST offroad_layers)
    message(FATAL_ERROR "offroad_layer: ${layer} is not one of the layers (${offroad_layers})")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  add_library(${layer} STATIC ${sources})

  set(view ${CMAKE_BINARY_DIR}/include/${layer})
  file(MAKE_DIRECTORY ${view})
  set(below)
  foreach(each IN LISTS offroad_layers)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${each} ${view}/${each} SYMBOLIC)
    if(each STREQUAL layer)
      break()
    endif()
    set(below ${each})
  endforeach()
  # Whoever links the layer (its tests, the layers above) compiles against the same view.
  target_include_directories(${layer} PUBLIC ${view})
  # The layer's headers include those of the layer below.
  if(below)
    target_link_libraries(${layer} PUBLIC ${below})
  endif()
endfunction()
