# Puzzle store: loading and saving a full puzzle file (65,535 records).
add_executable(puzzles_bench ${CMAKE_CURRENT_LIST_DIR}/puzzles_bench.cpp)
target_link_libraries(puzzles_bench PRIVATE puzzles benchmark::benchmark)
vk_warnings(puzzles_bench)
