# Whole games through the real main window, played as a person would: the person's part in the
# forms and the log of what the player sees (vk_autoplay), vkautoplay, the program that prints one
# computer game event by event, and the tests that run it.
add_library(vk_autoplay STATIC ${CMAKE_CURRENT_LIST_DIR}/autoplay.cpp ${CMAKE_CURRENT_LIST_DIR}/autoplay.h)
target_link_libraries(vk_autoplay PUBLIC app Qt6::Test)
target_include_directories(vk_autoplay PUBLIC ${CMAKE_CURRENT_LIST_DIR})
vk_warnings(vk_autoplay)

add_executable(vkautoplay ${CMAKE_CURRENT_LIST_DIR}/autoplay_main.cpp)
target_link_libraries(vkautoplay PRIVATE vk_autoplay)
set_target_properties(vkautoplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_compile_definitions(vkautoplay PRIVATE VK_GAME_FOLDER="${VK_RUNTIME_DIR}")
vk_warnings(vkautoplay)
vk_needs(vkautoplay game_pictures default_sounds default_puzzles)

# vkautoplay run as a program in fresh homes.
vk_add_test(autoplay_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/autoplay_test.cpp
  LIBS vk_autoplay)
target_compile_definitions(autoplay_tests PRIVATE VK_VKAUTOPLAY="$<TARGET_FILE:vkautoplay>")
add_dependencies(autoplay_tests vkautoplay)
if(VK_SANITIZE)
  target_compile_definitions(autoplay_tests PRIVATE VK_SANITIZED=1)
endif()
