# Fuzz target of the drawing settings read from preset files and project files:
# window properties (the horizontal-alignment window's too), grid settings, pens, fills, fonts and scales.
tavo_fuzzer(drawing_presets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_presets.cpp DEPS alignment_horizontal ui)
