# The rules of a round in virtual time, through the recording display.
vk_add_test(spielablauf_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spielablauf_test.cpp
  LIBS game vk_assets)
