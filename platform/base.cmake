# Text, errors, the message-box service (its dialogs are in widgets/), Qt's own texts in German and
# the program's title.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp ${CMAKE_CURRENT_LIST_DIR}/text.h
  ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp ${CMAKE_CURRENT_LIST_DIR}/msgbox.h
  ${CMAKE_CURRENT_LIST_DIR}/errors.h
  ${CMAKE_CURRENT_LIST_DIR}/germanqttexts.cpp ${CMAKE_CURRENT_LIST_DIR}/germanqttexts.h
  ${CMAKE_CURRENT_LIST_DIR}/applicationtitle.cpp ${CMAKE_CURRENT_LIST_DIR}/applicationtitle.h)
