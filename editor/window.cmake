# The editor window: the board and its keys, the puzzle fields, navigation, the file commands
# with the recent-file list, and the state the editor's tools share.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/editorstate.cpp ${CMAKE_CURRENT_LIST_DIR}/editorstate.h
  ${CMAKE_CURRENT_LIST_DIR}/boardedit.cpp ${CMAKE_CURRENT_LIST_DIR}/boardedit.h
  ${CMAKE_CURRENT_LIST_DIR}/boardgrid.cpp ${CMAKE_CURRENT_LIST_DIR}/boardgrid.h
  ${CMAKE_CURRENT_LIST_DIR}/recentfiles.cpp ${CMAKE_CURRENT_LIST_DIR}/recentfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/formedit.cpp ${CMAKE_CURRENT_LIST_DIR}/formedit.h
  ${CMAKE_CURRENT_LIST_DIR}/editlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editpuzzle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editorfiles.cpp ${CMAKE_CURRENT_LIST_DIR}/editorfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/edittools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openeditor.cpp ${CMAKE_CURRENT_LIST_DIR}/openeditor.h)
