# The printer and its print data, with the recording printer for tests; QPrinter's
# form in gui/.
list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Printer.cpp)
list(APPEND TAVO_GUI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui/QtPrinter.cpp)
