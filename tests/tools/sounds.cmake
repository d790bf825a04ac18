vk_add_test(default_sounds_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/default_sounds_test.cpp
  LIBS vk_soundsynth components platform)
target_compile_definitions(default_sounds_tests PRIVATE VK_MAKE_SOUNDS="$<TARGET_FILE:make_sounds>")
add_dependencies(default_sounds_tests make_sounds)
