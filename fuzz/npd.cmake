# Fuzz target of the ".npd" typical-section import and of the typical section's
# stored forms in a project file.
tavo_fuzzer(npd SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/npd.cpp DEPS typical_section)
