# Install actions: the path gate, the uninstall list, files, links, settings-store strings, the
# folder queries and the value built-ins.
vk_add_test(setup_actions_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/installactions_test.cpp ${CMAKE_CURRENT_LIST_DIR}/package_fixture.h
  LIBS setup)
