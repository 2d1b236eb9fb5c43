# Build rules shared by every folder.

# -Wrestrict of g++ 12 gives false alarms on inlined string concatenation at -O3.
# -Wsubobject-linkage speaks of classes of a header that use a file's own types,
# which in a unity batch every class of the second file and on seems to be.
# g++ 12 gives false alarms inside std::string's inlined copies, the more so
# where a unity batch inlines more.
set(ZMO_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-multichar -Wno-restrict -Wno-subobject-linkage
  -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
# Narrow literals are cp932 in the binary, as the program's text is.
set(ZMO_CHARSET -finput-charset=UTF-8 -fexec-charset=CP932)

# The platform layer is the UTF-8 side of the edge (Qt, file names, terminal):
# its own literals stay UTF-8, and it converts every text it passes on. It is
# also the only code that may include <chrono>, whose C++20 unit suffix "µs"
# has no cp932 form.
set(ZMO_EDGE_CHARSET -finput-charset=UTF-8 -fexec-charset=UTF-8)

# Test code: no optimisation and line tables only, under half the compile time
# of -O2 -g; the code under test keeps its own options.
set(ZMO_TEST_CODE_OPTIONS -O0 -g1)

# Debug information stays beside each object (.dwo) instead of being copied
# into every program that links it, and without the name index that would be.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-gsplit-dwarf -gno-pubnames)
endif()
# Debug information and __FILE__ (which the unity batches' absolute includes
# would otherwise carry into every test) name the checkout's files relative to
# it, the same from every clone, so a second clone's compiles come from the cache.
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=. -fmacro-prefix-map=${CMAKE_SOURCE_DIR}=.)

include(${CMAKE_CURRENT_LIST_DIR}/ZmoFuzz.cmake)

function(zmo_target_options target)
  cmake_parse_arguments(ARG "UTF8_LITERALS" "" "" ${ARGN})
  if(ARG_UTF8_LITERALS)
    target_compile_options(${target} PRIVATE ${ZMO_WARNINGS} ${ZMO_EDGE_CHARSET})
  else()
    target_compile_options(${target} PRIVATE ${ZMO_WARNINGS} ${ZMO_CHARSET})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ZmoGraph.cmake)

# zmo_library(<name> FLOOR <n> [UTF8_LITERALS] [RECURSE] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp of the calling folder (and of its subfolders with RECURSE)
# into a static library on the given floor of the library graph; a program's
# main (a file ending in Main.cpp) stays out of it.
function(zmo_library name)
  cmake_parse_arguments(ARG "UTF8_LITERALS;RECURSE" "FLOOR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  list(FILTER sources EXCLUDE REGEX "Main\\.cpp$")
  add_library(${name} STATIC ${sources})
  zmo_declare_floor(${name} "${ARG_FLOOR}")
  if(ARG_UTF8_LITERALS)
    zmo_target_options(${name} UTF8_LITERALS)
  else()
    zmo_target_options(${name})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zmo_library_precompiled_headers(${name} "${ARG_FLOOR}")
endfunction()

# The standard headers most sources of the tree include, read once a library
# instead of once a file. The layer's own headers stay out: a change to one of
# them rebuilds only its includers.
set(ZMO_STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional> <iterator>
  <map> <memory> <optional> <string> <utility> <vector>)

# The libraries above the layer share the precompiled headers of zmo_core, the
# first of them, and the layer has its own; the small libraries of floor 0
# beside it (position-independent, for shared stand-ins) are not worth one.
function(zmo_library_precompiled_headers name floor)
  if(name STREQUAL "zmo_core" OR name STREQUAL "zmo_win")
    target_precompile_headers(${name} PRIVATE ${ZMO_STANDARD_HEADERS})
  elseif(floor GREATER 0)
    target_precompile_headers(${name} REUSE_FROM zmo_core)
  endif()
endfunction()

# zmo_test(<name> [RECURSE] [LABELS <labels>...] LIBS <targets>...)
# One test program from every .cpp of the calling folder (and of its
# subfolders with RECURSE), its cases registered with ctest under the labels
# given; the target <label>_tests builds every program of a label.
function(zmo_test name)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS;LABELS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  zmo_target_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zmo_test_main GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM zmo_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${ARG_LABELS}")
  foreach(label IN LISTS ARG_LABELS)
    if(NOT TARGET ${label}_tests)
      add_custom_target(${label}_tests)
    endif()
    add_dependencies(${label}_tests ${name})
  endforeach()
endfunction()

# zmo_benchmark(<name> SOURCES <files>... LIBS <targets>...)
function(zmo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zmo_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()

# zmo_program(<name> SOURCES <files>... LIBS <targets>... [NEVER_LINKS <targets>...])
# A program; the graph check fails when it reaches a library of NEVER_LINKS.
function(zmo_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;NEVER_LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zmo_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_NEVER_LINKS)
    zmo_forbid_links(${name} ${ARG_NEVER_LINKS})
  endif()
endfunction()
