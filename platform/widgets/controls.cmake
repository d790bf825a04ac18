# The pieces that drawn controls build on: the control base (painting at once or later, mouse
# order), the dialog keys of a form, font substitution and showing painted.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/drawncontrol.cpp ${CMAKE_CURRENT_LIST_DIR}/drawncontrol.h
  ${CMAKE_CURRENT_LIST_DIR}/dialogkeys.cpp ${CMAKE_CURRENT_LIST_DIR}/dialogkeys.h
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp ${CMAKE_CURRENT_LIST_DIR}/fonts.h
  ${CMAKE_CURRENT_LIST_DIR}/showpaint.cpp ${CMAKE_CURRENT_LIST_DIR}/showpaint.h)
