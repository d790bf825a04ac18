vk_add_test(editor_tools_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/overview_test.cpp ${CMAKE_CURRENT_LIST_DIR}/duplicates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statistics_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tool_fixtures.cpp
  LIBS editor Qt6::Test)
if(TARGET game_pictures)
  add_dependencies(editor_tools_test game_pictures)
endif()
