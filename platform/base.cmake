# Text, errors, the message-box service (its dialogs are in widgets/), and the program's language
# and title.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp ${CMAKE_CURRENT_LIST_DIR}/text.h
  ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp ${CMAKE_CURRENT_LIST_DIR}/msgbox.h
  ${CMAKE_CURRENT_LIST_DIR}/errors.h
  ${CMAKE_CURRENT_LIST_DIR}/language.cpp ${CMAKE_CURRENT_LIST_DIR}/language.h)
