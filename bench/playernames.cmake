# Reading the player-name list: a list file of 1 MiB in the worst order for sorted insertion.
add_executable(playernames_bench ${CMAKE_CURRENT_LIST_DIR}/playernames_bench.cpp)
target_link_libraries(playernames_bench PRIVATE app benchmark::benchmark)
vk_warnings(playernames_bench)
