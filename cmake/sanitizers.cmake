# Both builds stop at the first fault a sanitizer finds: a check that only prints lets a
# test or a fuzz run pass over it.
if(KX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  # GCC's shared UBSan runtime, loaded beside ASan's, writes its reports to standard error
  # whatever log_path says, and a program that holds the screen has that captured; linked
  # in, both runtimes honour log_path, where the pseudo-terminal tests look for reports.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-static-libasan -static-libubsan)
  endif()
endif()

if(KX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
