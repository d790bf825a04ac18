vk_add_test(game_basics_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp ${CMAKE_CURRENT_LIST_DIR}/letterclasses_test.cpp
  LIBS app)
