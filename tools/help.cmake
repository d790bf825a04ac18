# The help pages beside the game: made by make_help from the readable sources in data/hilfe
# (inhalt.txt lists the pages in order) and written to hilfe/ in the runtime folder, where the
# game's help commands open them.
add_library(vk_helpsource STATIC ${CMAKE_CURRENT_LIST_DIR}/help/helpsource.cpp ${CMAKE_CURRENT_LIST_DIR}/help/helpsource.h)
target_include_directories(vk_helpsource PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vk_helpsource PUBLIC Qt6::Core)
vk_warnings(vk_helpsource)

add_executable(make_help ${CMAKE_CURRENT_LIST_DIR}/help/make_help.cpp)
target_link_libraries(make_help PRIVATE vk_helpsource platform)
set_target_properties(make_help PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
vk_warnings(make_help)

set(VK_HELP_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/hilfe)
set(VK_HELP_TARGET_DIR ${VK_RUNTIME_DIR}/hilfe)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VK_HELP_SOURCE_DIR}/inhalt.txt)
file(STRINGS ${VK_HELP_SOURCE_DIR}/inhalt.txt _vk_help_lines REGEX "^[a-z0-9_-]+ *\\|")
set(VK_HELP_PAGES ${VK_HELP_TARGET_DIR}/hilfe.css)
set(VK_HELP_SOURCES ${VK_HELP_SOURCE_DIR}/inhalt.txt ${VK_HELP_SOURCE_DIR}/hilfe.css)
foreach(_vk_line ${_vk_help_lines})
  string(REGEX MATCH "^[a-z0-9_-]+" _vk_page "${_vk_line}")
  list(APPEND VK_HELP_PAGES ${VK_HELP_TARGET_DIR}/${_vk_page}.html)
  list(APPEND VK_HELP_SOURCES ${VK_HELP_SOURCE_DIR}/${_vk_page}.txt)
endforeach()
add_custom_command(OUTPUT ${VK_HELP_PAGES}
  COMMAND make_help ${VK_HELP_SOURCE_DIR} ${VK_HELP_TARGET_DIR}
  DEPENDS make_help ${VK_HELP_SOURCES}
  COMMENT "Writing the help pages"
  VERBATIM)
add_custom_target(help_pages ALL DEPENDS ${VK_HELP_PAGES})
if(TARGET wirbelrund)
  add_dependencies(wirbelrund help_pages)
endif()

