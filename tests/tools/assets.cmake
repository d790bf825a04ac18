vk_add_test(assets_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/assets_test.cpp
  LIBS vk_assets components rules platform)
target_compile_definitions(assets_tests PRIVATE VK_MAKE_ASSETS="$<TARGET_FILE:make_assets>")
add_dependencies(assets_tests make_assets)
add_dependencies(assets_tests game_pictures)
