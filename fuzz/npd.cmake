# Fuzz target of the ".npd" typical-section import and of the typical section's
# stored forms in a project file.
tavo_fuzzer(typical_section SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/typical_section.cpp DEPS typical_section)
