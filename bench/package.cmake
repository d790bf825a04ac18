# Install packages: walking a package's entries by index, and the memory that reading one takes.
add_executable(package_bench ${CMAKE_CURRENT_LIST_DIR}/package_bench.cpp)
target_link_libraries(package_bench PRIVATE components benchmark::benchmark)
vk_warnings(package_bench)
