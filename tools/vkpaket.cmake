# vkpaket: the package builder of the installer, and the demo package that installs the game.
# The build puts the installer and the demo package "vksp" side by side in setup-demo/.
add_executable(vkpaket ${CMAKE_CURRENT_LIST_DIR}/vkpaket.cpp)
target_link_libraries(vkpaket PRIVATE components platform Qt6::Gui)
set_target_properties(vkpaket PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
vk_warnings(vkpaket)

# The game and the installer are defined before this folder (see the root CMakeLists.txt).
if(TARGET wirbelrund AND TARGET installer)
  set(VK_DEMO_SCRIPT ${CMAKE_SOURCE_DIR}/data/installer/wirbelrund.vks)
  set(VK_DEMO_PACKAGE ${CMAKE_BINARY_DIR}/setup-demo/vksp)
  # Everything the game needs beside it: pictures, sounds, puzzles and the help pages.
  set(_vk_payload ${VK_RUNTIME_DIR}/wirbelrund ${VK_ASSET_FILES} ${VK_SOUND_FILES} ${VK_PUZZLE_FILE}
                  ${VK_HELP_PAGES})
  set(_vk_args)
  set(_vk_n 0)
  foreach(_vk_file ${_vk_payload})
    math(EXPR _vk_n "${_vk_n} + 1")
    file(RELATIVE_PATH _vk_name ${VK_RUNTIME_DIR} ${_vk_file})
    list(APPEND _vk_args --text "xml.dateien.datei[${_vk_n}].name" ${_vk_name}
                         --datei "xml.dateien.datei[${_vk_n}].bin" ${_vk_file})
  endforeach()
  # The pages' side bar shows the wheel alone, laid on the bar's own blue.
  set(_vk_side_bar_wheel ${CMAKE_BINARY_DIR}/tools/side-bar-wheel.png)
  add_custom_command(OUTPUT ${_vk_side_bar_wheel}
    COMMAND make_assets --side-bar-wheel ${_vk_side_bar_wheel}
    DEPENDS make_assets
    COMMENT "Painting the wheel of the install pages' side bar"
    VERBATIM)
  add_custom_command(OUTPUT ${VK_DEMO_PACKAGE}
    COMMAND vkpaket ${VK_DEMO_PACKAGE} ${VK_DEMO_SCRIPT}
            --bild rad ${_vk_side_bar_wheel} 140x140 "#243e78" ${_vk_args}
    DEPENDS vkpaket wirbelrund ${VK_DEMO_SCRIPT} ${_vk_side_bar_wheel} ${_vk_payload}
    COMMENT "Packing the demo install package setup-demo/vksp"
    VERBATIM)
  add_custom_target(demo_package ALL DEPENDS ${VK_DEMO_PACKAGE})
endif()
