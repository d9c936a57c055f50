# Fuzz target of the drawing settings read from preset files and project files:
# window properties, grid settings, pens, fills, fonts and scales, the drawers of
# cross-sections (lines, layers, areas), of the vertical alignment, of the map,
# the culverts, the longitudinal profile and the plan, the page drawer and title block of
# printed sheets.
tavo_fuzzer(drawing_presets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_presets.cpp DEPS plan_view project ui cross_section_ui ground pipes alignment_vertical alignment_horizontal printing)
