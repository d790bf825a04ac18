# The computer players' decisions as tables with given random draws, and whole games that watch
# the rules they keep; also the wheel's and the search's bubbles and the bonus uncovering order.
vk_add_test(computerplayer_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/computerplayer_test.cpp
  LIBS app vk_assets Qt6::Test)
