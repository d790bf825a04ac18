# The game's dialogs offscreen (the form tests write standings.png, highscore.png, new-game.png and
# about.png to the build folder).
vk_add_test(dialogs_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/newgamedialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/standingsform_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/commentbox_aboutbox_test.cpp ${CMAKE_CURRENT_LIST_DIR}/highscoreform_test.cpp
  LIBS gameview Qt6::Test)
# The forms show the pictures the build writes beside the game.
if(TARGET game_pictures)
  add_dependencies(dialogs_tests game_pictures)
endif()
