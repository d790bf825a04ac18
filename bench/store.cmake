# Tree store and picture container: loading, saving and lookups at the sizes the programs meet.
add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(store_bench PRIVATE components benchmark::benchmark)
vk_warnings(store_bench)
