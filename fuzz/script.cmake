# Fuzz targets of the install scripts' engine: scanner and parser alone, and whole runs with a
# step budget (the runner's, so that endless loops end). They compile the engine's sources
# themselves, instrumented, and leave the ordinary library of this build as it is.
get_target_property(VK_SCRIPT_ENGINE_SOURCES setup_script SOURCES)
get_target_property(VK_SCRIPT_RUNNER_SOURCES vk_script_runner SOURCES)
set(VK_SCRIPT_RUNNER_DIR ${CMAKE_SOURCE_DIR}/tests/setup/script)

foreach(target script_parse script_run)
  add_executable(fuzz_${target} ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp
                 ${VK_SCRIPT_ENGINE_SOURCES} ${VK_SCRIPT_RUNNER_SOURCES})
  target_include_directories(fuzz_${target} PRIVATE ${CMAKE_SOURCE_DIR} ${VK_SCRIPT_RUNNER_DIR})
  target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  vk_warnings(fuzz_${target})
endforeach()
