vk_add_test(platform_base_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp ${CMAKE_CURRENT_LIST_DIR}/msgbox_test.cpp
  LIBS platform)
