# The installer program run as a whole: packages beside it, a fresh home folder, the box log.
if(TARGET installer)
  vk_add_test(installer_run_tests QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/installer_run_test.cpp ${CMAKE_CURRENT_LIST_DIR}/package_fixture.h
    LIBS setup)
  target_compile_definitions(installer_run_tests PRIVATE VK_INSTALLER="$<TARGET_FILE:installer>")
  add_dependencies(installer_run_tests installer)
endif()
