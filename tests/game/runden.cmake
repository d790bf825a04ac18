# Round end, bonus round and computer players in virtual time, through the recording display.
vk_add_test(runden_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runden_test.cpp
  LIBS game vk_assets Qt6::Test)

# The picture of the bonus solution grid (writes bonus-grid.png).
vk_add_test(bonusraster_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bonusraster_test.cpp
  LIBS game)
