# Fuzz target of the drawing settings read from preset files and project files:
# window properties, grid settings, pens, fills, fonts and scales, and the drawers
# of cross-sections (lines, layers, areas).
tavo_fuzzer(drawing_presets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_presets.cpp DEPS ui cross_section_ui)
