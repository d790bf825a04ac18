# Round end, bonus round and computer players in virtual time, through the recording display.
vk_add_test(rounds_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rounds_test.cpp
  LIBS app vk_assets Qt6::Test)

# The picture of the bonus solution grid (writes bonus-grid.png).
vk_add_test(bonusgrid_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bonusgrid_test.cpp
  LIBS app)
