# The fuzz build (-DZMO_FUZZ=ON, with clang): every library instrumented for
# libFuzzer with the address and undefined-behaviour sanitizers; the targets
# of tests/fuzz link libFuzzer's main. Without it those targets run over their
# seed folders with a small main of their own, as tests.

option(ZMO_FUZZ "Build the fuzz targets with libFuzzer and the sanitizers (clang)" OFF)

if(ZMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZMO_FUZZ needs clang")
  endif()
  # clang takes no execution character set but UTF-8: this build keeps its
  # literals UTF-8, and its fuzz runs start from seeds its own writers make.
  set(ZMO_CHARSET ${ZMO_EDGE_CHARSET})
  # The warnings are g++'s business; clang's own would only stop this build.
  set(ZMO_WARNINGS -w)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
