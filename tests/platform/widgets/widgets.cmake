vk_add_test(platform_widgets_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fonts_test.cpp ${CMAKE_CURRENT_LIST_DIR}/drawncontrol_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dialogkeys_test.cpp ${CMAKE_CURRENT_LIST_DIR}/germantexts_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/applicationtitle_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ansifield_test.cpp ${CMAKE_CURRENT_LIST_DIR}/messagedialog_test.cpp
  LIBS platform platform_widgets Qt6::Test)
