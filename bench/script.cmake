# Speed of the install scripts' interpreter: integer loops, calls, variable lookup.
add_executable(bench_script ${CMAKE_CURRENT_LIST_DIR}/script_bench.cpp)
target_link_libraries(bench_script PRIVATE setup_script benchmark::benchmark)
vk_warnings(bench_script)
