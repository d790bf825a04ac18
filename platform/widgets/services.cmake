# Message boxes as dialogs, modal dialogs in real and virtual time, display facts and the
# system opener of web pages, text fields that take only what Windows-1252 holds, and the German
# locale of what Qt formats by itself.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/messagedialog.cpp ${CMAKE_CURRENT_LIST_DIR}/messagedialog.h
  ${CMAKE_CURRENT_LIST_DIR}/modal.cpp ${CMAKE_CURRENT_LIST_DIR}/modal.h
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp ${CMAKE_CURRENT_LIST_DIR}/display.h
  ${CMAKE_CURRENT_LIST_DIR}/opener.cpp ${CMAKE_CURRENT_LIST_DIR}/opener.h
  ${CMAKE_CURRENT_LIST_DIR}/ansifield.cpp ${CMAKE_CURRENT_LIST_DIR}/ansifield.h
  ${CMAKE_CURRENT_LIST_DIR}/germanlocale.cpp ${CMAKE_CURRENT_LIST_DIR}/germanlocale.h)
