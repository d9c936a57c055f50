# The lines of another copy's lock file beside an open project.
tavo_fuzzer(open_file_mark SOURCES ${CMAKE_CURRENT_LIST_DIR}/open_file_mark.cpp DEPS platform)
