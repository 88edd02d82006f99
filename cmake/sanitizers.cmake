# Two instrumented builds beside the ordinary one, each in its own build folder:
#   NUBELO_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer,
#                    stopping at the first error ("make sanitize", build-asan/);
#   NUBELO_FUZZ      the libraries with clang's coverage for libFuzzer plus both
#                    sanitizers, and the fuzz targets of tests/fuzz ("make fuzz",
#                    build-fuzz/).
option(NUBELO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NUBELO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(nubelo_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

if(NUBELO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NUBELO_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${nubelo_sanitizers})
  add_link_options(${nubelo_sanitizers})
elseif(NUBELO_SANITIZE)
  add_compile_options(${nubelo_sanitizers})
  add_link_options(${nubelo_sanitizers})
endif()
