# The main window and its concerns: game state, settings, board, wheel picture, puzzle draw, and
# the program start with its splash window and single-instance guard.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/spielstand.cpp ${CMAKE_CURRENT_LIST_DIR}/spielstand.h
  ${CMAKE_CURRENT_LIST_DIR}/wbeinstellungen.cpp ${CMAKE_CURRENT_LIST_DIR}/wbeinstellungen.h
  ${CMAKE_CURRENT_LIST_DIR}/starthinweise.cpp ${CMAKE_CURRENT_LIST_DIR}/starthinweise.h
  ${CMAKE_CURRENT_LIST_DIR}/bildfeld.cpp ${CMAKE_CURRENT_LIST_DIR}/bildfeld.h
  ${CMAKE_CURRENT_LIST_DIR}/tafel.cpp ${CMAKE_CURRENT_LIST_DIR}/tafel.h
  ${CMAKE_CURRENT_LIST_DIR}/rad.cpp ${CMAKE_CURRENT_LIST_DIR}/rad.h
  ${CMAKE_CURRENT_LIST_DIR}/raetselwahl.cpp ${CMAKE_CURRENT_LIST_DIR}/raetselwahl.h
  ${CMAKE_CURRENT_LIST_DIR}/wbmain.cpp ${CMAKE_CURRENT_LIST_DIR}/wbmain.h
  ${CMAKE_CURRENT_LIST_DIR}/wblayout.cpp)
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/start.cpp ${CMAKE_CURRENT_LIST_DIR}/start.h)
list(APPEND VK_LIBS Qt6::Network)

# The program, in the runtime folder beside the files it needs.
if(NOT VK_TESTS_ONLY)
  add_executable(wirbelrund ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(wirbelrund PRIVATE game)
  vk_warnings(wirbelrund)
  # The pictures, sounds and puzzles are made by the tools, configured after this folder.
  function(vk_wirbelrund_beilagen)
    foreach(beilage game_pictures default_sounds begriffe)
      if(TARGET ${beilage})
        add_dependencies(wirbelrund ${beilage})
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vk_wirbelrund_beilagen)
endif()
