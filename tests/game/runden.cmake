# Round end, bonus round and computer players in virtual time, through the recording display.
vk_add_test(runden_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runden_test.cpp
  LIBS game vk_assets)
