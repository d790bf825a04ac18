# The default puzzle file "begriffe.wbr", compiled from the readable sources in data/begriffe
# by the game's own puzzle store whenever a source changes.
add_library(puzzlesource STATIC ${CMAKE_CURRENT_LIST_DIR}/puzzlesource.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlesource.h)
target_link_libraries(puzzlesource PUBLIC puzzles)
vk_warnings(puzzlesource)

add_executable(makepuzzles ${CMAKE_CURRENT_LIST_DIR}/makepuzzles.cpp)
target_link_libraries(makepuzzles PRIVATE puzzlesource)
vk_warnings(makepuzzles)

file(GLOB VK_PUZZLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/begriffe/*.txt)
list(SORT VK_PUZZLE_SOURCES)
set(VK_PUZZLE_FILE ${VK_RUNTIME_DIR}/begriffe.wbr)
add_custom_command(OUTPUT ${VK_PUZZLE_FILE}
  COMMAND makepuzzles ${VK_PUZZLE_FILE} ${VK_PUZZLE_SOURCES}
  DEPENDS makepuzzles ${VK_PUZZLE_SOURCES}
  COMMENT "Compiling the puzzle file begriffe.wbr"
  VERBATIM)
add_custom_target(default_puzzles ALL DEPENDS ${VK_PUZZLE_FILE})
