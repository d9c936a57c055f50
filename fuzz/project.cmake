# Fuzz target of the project file (".psl", plain and gzip) and the stored window
# arrangement. The target is project_fuzz, since the project library has the name
# project.
tavo_fuzzer(project_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/project.cpp DEPS project)
