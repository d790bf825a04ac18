# The game's own pictures: painted by make_assets at build time and written beside the game as
# the letter-tile container animationen.str and the picture files below bilder/.
file(GLOB VK_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/*.cpp ${CMAKE_CURRENT_LIST_DIR}/assets/*.h)
list(REMOVE_ITEM VK_ASSET_SOURCES ${CMAKE_CURRENT_LIST_DIR}/assets/make_assets.cpp)
add_library(vk_assets STATIC ${VK_ASSET_SOURCES})
target_include_directories(vk_assets PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vk_assets PUBLIC platform platform_widgets Qt6::Gui)
vk_warnings(vk_assets)

add_executable(make_assets ${CMAKE_CURRENT_LIST_DIR}/assets/make_assets.cpp)
target_link_libraries(make_assets PRIVATE vk_assets)
set_target_properties(make_assets PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
vk_warnings(make_assets)

# The picture files are listed once, in components/pictures.h; the build reads the list from there.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/components/pictures.h)
file(STRINGS ${CMAKE_SOURCE_DIR}/components/pictures.h _vk_picture_lines REGEX "\"bilder/[^\"]+\"")
set(VK_ASSET_FILES ${VK_RUNTIME_DIR}/animationen.str)
foreach(_vk_line ${_vk_picture_lines})
  string(REGEX MATCH "\"(bilder/[^\"]+)\"" _vk_match "${_vk_line}")
  list(APPEND VK_ASSET_FILES ${VK_RUNTIME_DIR}/${CMAKE_MATCH_1})
endforeach()
add_custom_command(OUTPUT ${VK_ASSET_FILES}
  COMMAND make_assets ${VK_RUNTIME_DIR}
  DEPENDS make_assets
  COMMENT "Painting the game's pictures and letter tiles"
  VERBATIM)
add_custom_target(game_pictures ALL DEPENDS ${VK_ASSET_FILES})
