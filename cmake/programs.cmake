# How the programs are linked, chosen by measuring their start (bench/README.md, "Program
# starts"): libstdc++, libgcc and ncursesw linked in, unused sections dropped, binding
# left lazy and the programs position-independent, which measured no slower. glibc stays
# shared: a user without HOME is looked up through NSS. The sanitizer and fuzz builds
# keep the shared runtimes their own runtimes expect.
if(KX_SANITIZE OR KX_FUZZ)
  set(kx_static_default OFF)
else()
  set(kx_static_default ON)
endif()
option(KX_STATIC_RUNTIME "Link the C++ runtime and ncursesw into the programs" ${kx_static_default})

if(KX_STATIC_RUNTIME)
  add_compile_options(-ffunction-sections -fdata-sections)
  find_library(KX_NCURSESW_ARCHIVE NAMES libncursesw.a REQUIRED)
  find_library(KX_TINFO_ARCHIVE NAMES libtinfo.a REQUIRED)
endif()

# Applied to every program of the folders given, after they are defined.
function(kx_programs)
  if(NOT KX_STATIC_RUNTIME)
    return()
  endif()
  foreach(folder ${ARGN})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
      endif()
    endforeach()
  endforeach()
endfunction()
