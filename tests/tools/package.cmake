# vkpaket, the package builder.
vk_add_test(vkpaket_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vkpaket_test.cpp
  LIBS components)
target_compile_definitions(vkpaket_tests PRIVATE VK_VKPAKET="$<TARGET_FILE:vkpaket>")
add_dependencies(vkpaket_tests vkpaket)
