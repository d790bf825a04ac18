# Reading the player-name list: a list file of 1 MiB in the worst order for sorted insertion.
add_executable(namen_bench ${CMAKE_CURRENT_LIST_DIR}/namen_bench.cpp)
target_link_libraries(namen_bench PRIVATE game benchmark::benchmark)
vk_warnings(namen_bench)
