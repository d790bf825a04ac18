vk_add_test(sound_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unitsounds_test.cpp ${CMAKE_CURRENT_LIST_DIR}/soundausgabe_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/openwavedialog_test.cpp
  LIBS gameview Qt6::Test)
