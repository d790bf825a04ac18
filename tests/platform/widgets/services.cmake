# The window side of the platform's services: display facts, the opener and modal runs.
vk_add_test(platform_widgets_services_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_test.cpp ${CMAKE_CURRENT_LIST_DIR}/opener_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/modal_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/virtual_time.h
  LIBS platform platform_widgets)
