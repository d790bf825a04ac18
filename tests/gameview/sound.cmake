vk_add_test(sound_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gamesounds_test.cpp ${CMAKE_CURRENT_LIST_DIR}/waveplayer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/openwavedialog_test.cpp
  LIBS gameview Qt6::Test)
