# The picture of the bonus solution grid (writes bonus-grid.png).
vk_add_test(bonusgrid_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bonusgrid_test.cpp
  LIBS gameview)
