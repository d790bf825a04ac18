# The memory an install takes, measured on the real installer program run as a child.
if(TARGET installer)
  add_executable(install_bench ${CMAKE_CURRENT_LIST_DIR}/install_bench.cpp)
  target_link_libraries(install_bench PRIVATE components benchmark::benchmark)
  target_compile_definitions(install_bench PRIVATE VK_INSTALLER="$<TARGET_FILE:installer>")
  add_dependencies(install_bench installer)
  vk_warnings(install_bench)
endif()
