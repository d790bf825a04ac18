# The rules without any window: game state, settings in the store, the password hash, letter
# classes, the puzzle draw and the money count.
vk_add_test(rules_state_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gamestate_test.cpp ${CMAKE_CURRENT_LIST_DIR}/settingsstore_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/passwordhash_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/letterclasses_test.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzledraw_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/moneycount_test.cpp ${CMAKE_CURRENT_LIST_DIR}/filltext_test.cpp
  LIBS rules)
# The game object in virtual time through the recording display: its life, the turn flow, the
# time limit, wheel, letter call, round end, ranking, bonus round and computer players.
vk_add_test(rules_game_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gameflow_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/displaytee_test.cpp ${CMAKE_CURRENT_LIST_DIR}/timelimit_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/wheelspin_test.cpp ${CMAKE_CURRENT_LIST_DIR}/lettersearch_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bonusround_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/rounds_test.cpp ${CMAKE_CURRENT_LIST_DIR}/computerplayer_test.cpp
  LIBS rules)
# The game's settings in the store: every setting read, written and read back.
vk_add_test(rules_settings_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gamesettings_test.cpp
  LIBS rules)
