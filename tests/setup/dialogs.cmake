# The script dialogs, the built-ins, the folder chooser and the demo install, offscreen in virtual
# time; tests write installer-dialogs.png and folder-chooser.png to the build folder.
vk_add_test(setup_dialogs_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scriptdialogs_test.cpp ${CMAKE_CURRENT_LIST_DIR}/builtins_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/folderchooser_test.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_install_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/installer_fixture.h ${CMAKE_CURRENT_LIST_DIR}/package_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/screenshot.h
  LIBS setup Qt6::Test)
# The demo install runs on the package the build makes; without it those tests fail.
target_compile_definitions(setup_dialogs_tests PRIVATE VK_DEMO_PACKAGE="${CMAKE_BINARY_DIR}/setup-demo/vksp")
if(TARGET demo_package)
  add_dependencies(setup_dialogs_tests demo_package)
endif()
