vk_add_test(hypertext_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lighthtml_test.cpp
  LIBS components)
