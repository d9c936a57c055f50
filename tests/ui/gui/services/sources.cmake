list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationServicesTest.cpp)
