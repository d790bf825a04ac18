# Sound: loading the default sound set, starting a play, start latency and the mixer's cost.
add_executable(sound_bench ${CMAKE_CURRENT_LIST_DIR}/sound_bench.cpp)
target_link_libraries(sound_bench PRIVATE app components platform benchmark::benchmark)
target_compile_definitions(sound_bench PRIVATE VK_RUNTIME_DIR="${VK_RUNTIME_DIR}")
add_dependencies(sound_bench default_sounds)
vk_warnings(sound_bench)
