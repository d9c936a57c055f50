# The NYLP and VIPS readers of the vertical alignment.
tavo_fuzzer(vertical SOURCES ${CMAKE_CURRENT_LIST_DIR}/vertical.cpp DEPS alignment_vertical)
