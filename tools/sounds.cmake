# Our default sound set: synthesised by make_sounds at build time and written beside the game
# as Standard-Klangset.ks, with the same sounds as loose wave files in Klaenge/.
add_library(vk_soundsynth STATIC
  ${CMAKE_CURRENT_LIST_DIR}/soundsynth.cpp ${CMAKE_CURRENT_LIST_DIR}/soundsynth.h)
target_include_directories(vk_soundsynth PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vk_soundsynth PUBLIC platform)
vk_warnings(vk_soundsynth)

add_executable(make_sounds ${CMAKE_CURRENT_LIST_DIR}/make_sounds.cpp)
target_link_libraries(make_sounds PRIVATE vk_soundsynth components platform Qt6::Core)
set_target_properties(make_sounds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
vk_warnings(make_sounds)

set(VK_SOUND_FILES ${VK_RUNTIME_DIR}/Standard-Klangset.ks)
# The loose files are named once, in rules/soundids.h; the build reads the names from there.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/rules/soundids.h)
file(STRINGS ${CMAKE_SOURCE_DIR}/rules/soundids.h _vk_sound_lines REGEX "\"[A-Za-z]+\\.wav\"")
foreach(line ${_vk_sound_lines})
  string(REGEX MATCH "\"([A-Za-z]+\\.wav)\"" _ ${line})
  list(APPEND VK_SOUND_FILES ${VK_RUNTIME_DIR}/Klaenge/${CMAKE_MATCH_1})
endforeach()
add_custom_command(OUTPUT ${VK_SOUND_FILES}
  COMMAND make_sounds ${VK_RUNTIME_DIR}
  DEPENDS make_sounds
  COMMENT "Synthesising the default sound set"
  VERBATIM)
add_custom_target(default_sounds ALL DEPENDS ${VK_SOUND_FILES})
