list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RutenettTest.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/GridRenderTest.cpp)
list(APPEND TAVO_GUI_DEPS platform_gui)
