# Editor tools: duplicate search and the overview at the largest file size (65,535 puzzles).
add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE editor benchmark::benchmark)
vk_warnings(editor_bench)
