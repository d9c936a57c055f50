list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PunktViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PunktDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaysInTest.cpp)
