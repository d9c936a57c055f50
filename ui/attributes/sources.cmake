# The value tables and text rules of the pen, fill and font editors.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Attributter.cpp)
