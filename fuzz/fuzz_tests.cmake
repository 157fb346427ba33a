# The fuzz harnesses in the test build. Where clang and its libFuzzer runtime are
# installed, the test build makes a clang build of the harnesses in BUILD/fuzz, and
# CTest runs each harness once over its seeds and the crash reproducers (tools/fuzz.sh
# --replay). Without them the game and its tests build as ever, without these tests.
include(${CMAKE_CURRENT_LIST_DIR}/harnesses.cmake)

find_program(MIRTE_CLANG clang)
find_program(MIRTE_CLANGXX clang++)
set(fuzz_probe_failed 1)
if(MIRTE_CLANG AND MIRTE_CLANGXX)
  set(probe ${CMAKE_BINARY_DIR}/fuzz_probe.cpp)
  file(WRITE ${probe} "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(
    COMMAND ${MIRTE_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe} -o ${CMAKE_BINARY_DIR}/fuzz_probe
    RESULT_VARIABLE fuzz_probe_failed OUTPUT_QUIET ERROR_QUIET)
endif()
if(fuzz_probe_failed)
  message(STATUS "No clang with libFuzzer: the fuzz harnesses are not built")
  return()
endif()

if(CMAKE_GENERATOR MATCHES "Make")
  set(fuzz_build_command $(MAKE) fuzz_harnesses)  # shares the build's jobs
else()
  # Its own count of jobs: CMAKE_BUILD_PARALLEL_LEVEL (tools/build.sh builds it in a step
  # of its own). Its progress lines are marked "[fuzz N/TOTAL]".
  set(fuzz_build_command ${CMAKE_COMMAND} -E env NINJA_STATUS=[fuzz_%f/%t]
      ${CMAKE_COMMAND} --build <BINARY_DIR> --target fuzz_harnesses)
endif()
include(ExternalProject)
ExternalProject_Add(fuzz_build
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS
    -DCMAKE_C_COMPILER=${MIRTE_CLANG} -DCMAKE_CXX_COMPILER=${MIRTE_CLANGXX}
    -DCMAKE_BUILD_TYPE=Debug -DMIRTE_FUZZ=ON -DMIRTE_SANITIZE=ON -DMIRTE_TESTS=OFF -DMIRTE_BENCH=OFF
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_COMMAND ${fuzz_build_command}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

foreach(name ${MIRTE_FUZZ_HARNESSES})
  add_test(NAME fuzz_corpus.${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz.sh --replay ${name} ${CMAKE_BINARY_DIR}/fuzz ${MIRTE_GAME_DIR})
  set_tests_properties(fuzz_corpus.${name} PROPERTIES TIMEOUT 300)
endforeach()

# The clang build's Shift-JIS texts are byte for byte this build's.
mirte_compiled_sources(sample ${CMAKE_SOURCE_DIR}/tools/sjis_literals/literal_sample.cpp)
add_executable(sjis_literal_sample ${sample})
# Its character literal of two Shift-JIS bytes is a multi-character constant on purpose.
target_compile_options(sjis_literal_sample PRIVATE -Wno-multichar)
add_test(NAME shift_jis_literals_under_clang
         COMMAND bash -c "diff <(\"$0\") <(\"$1\")" $<TARGET_FILE:sjis_literal_sample>
                 ${CMAKE_BINARY_DIR}/fuzz/fuzz/sjis_literal_sample)
