# The GISLINE application file: read and rewritten.
tavo_fuzzer(gisline SOURCES ${CMAKE_CURRENT_LIST_DIR}/gisline.cpp DEPS project)
