list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TegnerDialogerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaysInTest.cpp)
