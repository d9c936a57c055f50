list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageBoxTest.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/QtMessageBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/CommandRouterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/InputStateTest.cpp)
list(APPEND TAVO_GUI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui/ActionTableTest.cpp)
