# The options dialog offscreen in virtual time; one test writes options.png (the six pages side by side).
vk_add_test(options_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_test.cpp
  LIBS gameview vk_assets Qt6::Test)
