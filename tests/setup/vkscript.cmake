# vkscript: an install script tried by hand, with the installer's constants and every built-in
# that needs no window; and its tests.
add_executable(vkscript ${CMAKE_CURRENT_LIST_DIR}/vkscript_main.cpp)
target_link_libraries(vkscript PRIVATE vk_script_runner setup)
set_target_properties(vkscript PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vk_warnings(vkscript)

vk_add_test(vkscript_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vkscript_test.cpp ${CMAKE_CURRENT_LIST_DIR}/package_fixture.h
  LIBS setup)
target_compile_definitions(vkscript_tests PRIVATE VK_VKSCRIPT="$<TARGET_FILE:vkscript>" VK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(vkscript_tests vkscript)
