list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ColumnDescriptorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabellViewTest.cpp)
