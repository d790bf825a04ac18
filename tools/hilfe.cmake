# The help pages beside the game: made by make_help from the readable sources in data/hilfe
# (inhalt.txt lists the pages in order) and written to hilfe/ in the runtime folder, where the
# game's help commands open them.
add_library(vk_hilfe STATIC ${CMAKE_CURRENT_LIST_DIR}/hilfe/hilfeseiten.cpp ${CMAKE_CURRENT_LIST_DIR}/hilfe/hilfeseiten.h)
target_include_directories(vk_hilfe PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vk_hilfe PUBLIC Qt6::Core)
vk_warnings(vk_hilfe)

add_executable(make_help ${CMAKE_CURRENT_LIST_DIR}/hilfe/make_help.cpp)
target_link_libraries(make_help PRIVATE vk_hilfe platform)
set_target_properties(make_help PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
vk_warnings(make_help)

set(VK_HILFE_QUELLE ${CMAKE_SOURCE_DIR}/data/hilfe)
set(VK_HILFE_ZIEL ${VK_RUNTIME_DIR}/hilfe)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VK_HILFE_QUELLE}/inhalt.txt)
file(STRINGS ${VK_HILFE_QUELLE}/inhalt.txt _vk_hilfe_zeilen REGEX "^[a-z0-9_-]+ *\\|")
set(VK_HILFE_SEITEN ${VK_HILFE_ZIEL}/hilfe.css)
set(VK_HILFE_QUELLEN ${VK_HILFE_QUELLE}/inhalt.txt ${VK_HILFE_QUELLE}/hilfe.css)
foreach(_vk_zeile ${_vk_hilfe_zeilen})
  string(REGEX MATCH "^[a-z0-9_-]+" _vk_seite "${_vk_zeile}")
  list(APPEND VK_HILFE_SEITEN ${VK_HILFE_ZIEL}/${_vk_seite}.html)
  list(APPEND VK_HILFE_QUELLEN ${VK_HILFE_QUELLE}/${_vk_seite}.txt)
endforeach()
add_custom_command(OUTPUT ${VK_HILFE_SEITEN}
  COMMAND make_help ${VK_HILFE_QUELLE} ${VK_HILFE_ZIEL}
  DEPENDS make_help ${VK_HILFE_QUELLEN}
  COMMENT "Writing the help pages"
  VERBATIM)
add_custom_target(hilfe_seiten ALL DEPENDS ${VK_HILFE_SEITEN})
if(TARGET wirbelrund)
  add_dependencies(wirbelrund hilfe_seiten)
endif()

