# Warnings for every target of ours. Each flag here is one the code is clean of, so a
# new warning is a new mistake. NUBELO_WERROR (the CI's build) turns them into errors;
# an ordinary "make build" only shows them.
option(NUBELO_WERROR "Treat compiler warnings as errors" OFF)

set(nubelo_warnings -Wall -Wextra -Wshadow -Wformat=2 -Wundef -Wpedantic)
set(nubelo_cxx_warnings
  -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wextra-semi
  -Wcast-qual -Wmissing-declarations -Wredundant-decls -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND nubelo_cxx_warnings -Wduplicated-cond -Wlogical-op)
endif()

add_compile_options(${nubelo_warnings}
  "$<$<COMPILE_LANGUAGE:CXX>:${nubelo_cxx_warnings}>")
if(NUBELO_WERROR)
  add_compile_options(-Werror)
endif()
