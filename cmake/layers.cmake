# Folders are libraries, stacked in layers; a library sees only the headers of the
# libraries it links. Each library exports an include root of its own under the build
# tree, holding one link named after its folder (or, for a library that is a part of a
# folder, links to just its headers), so every header keeps its spelling
# "folder/header.h" and a header of a layer above is simply not found.
#
#   kx_include_root(target)                     the whole folder of the target's CMakeLists
#   kx_include_root(target HEADERS a.h b.h)     only these headers of that folder
#   kx_include_root(target PUBLIC_HEADERS a.h)  the library itself sees its whole folder,
#                                               the layers above only these headers; the
#                                               library's own tests link <target>_private
#                                               to see the rest
function(kx_include_root target)
  cmake_parse_arguments(R "" "" "HEADERS;PUBLIC_HEADERS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(R_HEADERS OR R_PUBLIC_HEADERS)
    kx_link_headers(${root}/${folder} ${R_HEADERS} ${R_PUBLIC_HEADERS})
  else()
    kx_link_folder(${root}/${folder})
  endif()
  get_target_property(type ${target} TYPE)
  if(R_PUBLIC_HEADERS)
    set(private_root ${CMAKE_BINARY_DIR}/include/${target}_private)
    kx_link_folder(${private_root}/${folder})
    target_include_directories(${target} PRIVATE ${private_root} INTERFACE ${root})
    add_library(${target}_private INTERFACE)
    target_include_directories(${target}_private INTERFACE ${private_root})
    target_link_libraries(${target}_private INTERFACE ${target})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# link: one link to the current source folder. A folder of header links left by an
# earlier configure goes first, so that no header outlives its place in a list.
function(kx_link_folder link)
  if(EXISTS ${link} AND NOT IS_SYMLINK ${link})
    file(REMOVE_RECURSE ${link})
  endif()
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
  endif()
endfunction()

# dir: a folder holding a link to each of the headers of the current source folder named,
# and nothing else. A link to the whole folder left by an earlier configure goes first:
# the headers would otherwise be linked into the source folder itself.
function(kx_link_headers dir)
  if(IS_SYMLINK ${dir})
    file(REMOVE ${dir})
    if(IS_SYMLINK ${dir})
      message(FATAL_ERROR "${dir}: the link to the source folder cannot be removed")
    endif()
  endif()
  file(MAKE_DIRECTORY ${dir})
  file(GLOB present RELATIVE ${dir} ${dir}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST ARGN)
      file(REMOVE ${dir}/${entry})
    endif()
  endforeach()
  foreach(header IN LISTS ARGN)
    if(NOT IS_SYMLINK ${dir}/${header})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${dir}/${header} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The tests' and benchmarks' shared headers ("tests/support/...", "tests/harness/...").
set(KX_TESTS_ROOT ${CMAKE_BINARY_DIR}/include/tests)
file(MAKE_DIRECTORY ${KX_TESTS_ROOT})
if(NOT IS_SYMLINK ${KX_TESTS_ROOT}/tests)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${KX_TESTS_ROOT}/tests SYMBOLIC)
endif()
