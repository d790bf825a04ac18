# Install actions: files from the package, desktop entries, settings-store strings, program
# starts, the uninstall list, and the one gate every written path passes.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/installactions.cpp ${CMAKE_CURRENT_LIST_DIR}/installactions.h
  ${CMAKE_CURRENT_LIST_DIR}/installpath.cpp ${CMAKE_CURRENT_LIST_DIR}/installpath.h
  ${CMAKE_CURRENT_LIST_DIR}/installfolder.cpp ${CMAKE_CURRENT_LIST_DIR}/installfolder.h
  ${CMAKE_CURRENT_LIST_DIR}/uninstalllist.cpp ${CMAKE_CURRENT_LIST_DIR}/uninstalllist.h
  ${CMAKE_CURRENT_LIST_DIR}/safewrite.cpp ${CMAKE_CURRENT_LIST_DIR}/safewrite.h
  ${CMAKE_CURRENT_LIST_DIR}/desktopentry.cpp ${CMAKE_CURRENT_LIST_DIR}/desktopentry.h
  ${CMAKE_CURRENT_LIST_DIR}/shellexecute.cpp ${CMAKE_CURRENT_LIST_DIR}/shellexecute.h)
