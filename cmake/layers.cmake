# Folders are libraries, stacked in layers; a library sees only the headers of the
# libraries it links. Each library exports an include root of its own under the build
# tree, holding one link named after its folder (or, for a library that is a part of a
# folder, links to just its headers), so every header keeps its spelling
# "folder/header.h" and a header of a layer above is simply not found.
#
#   kx_include_root(target)                     the whole folder of the target's CMakeLists
#   kx_include_root(target HEADERS a.h b.h)     only these headers of that folder
function(kx_include_root target)
  cmake_parse_arguments(R "" "" "HEADERS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(R_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS R_HEADERS)
      if(NOT IS_SYMLINK ${root}/${folder}/${header})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
      endif()
    endforeach()
  else()
    file(MAKE_DIRECTORY ${root})
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The tests' and benchmarks' shared headers ("tests/support/...", "tests/harness/...").
set(KX_TESTS_ROOT ${CMAKE_BINARY_DIR}/include/tests)
file(MAKE_DIRECTORY ${KX_TESTS_ROOT})
if(NOT IS_SYMLINK ${KX_TESTS_ROOT}/tests)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${KX_TESTS_ROOT}/tests SYMBOLIC)
endif()
