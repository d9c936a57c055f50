list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/QtMessageBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/CommandRouter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/ActionTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/InputState.cpp)
