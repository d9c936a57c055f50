# The printer and its print data, with the recording printer for tests; QPrinter's
# form and the Norwegian texts of its dialogs in gui/.
list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Printer.cpp)
list(APPEND TAVO_GUI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui/QtPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/gui/QtPrintTexts.cpp)
