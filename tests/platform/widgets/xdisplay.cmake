# After widgets.cmake (the files are read in name order): it adds to platform_widgets_tests.
# vkrealclick: a refusal hint on a real X display, clicked through the X server (XTest); the
# widgets tests run it under their own Xvfb.
find_package(X11 REQUIRED)
add_executable(vkrealclick ${CMAKE_CURRENT_LIST_DIR}/realclick_main.cpp)
target_link_libraries(vkrealclick PRIVATE platform_widgets Qt6::Widgets Qt6::Test X11::X11 ${CMAKE_DL_LIBS})
set_target_properties(vkrealclick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vk_warnings(vkrealclick)
add_dependencies(platform_widgets_tests vkrealclick)
target_compile_definitions(platform_widgets_tests PRIVATE VK_REALCLICK_PROGRAM="$<TARGET_FILE:vkrealclick>")
