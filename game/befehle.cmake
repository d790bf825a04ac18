# The main window's commands: new-game dialog, puzzle editor, options, about box, help, screen cover.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/wbmain_befehle.cpp)
list(APPEND VK_LIBS editor)
