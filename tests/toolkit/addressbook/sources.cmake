list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AddressBookTest.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ContactPickerDialogTest.cpp)
