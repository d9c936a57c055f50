# Repainting the graphic cross-section window on a section with 10,000 terrain
# points, three boundaries, a road profile and a pipe (see
# cross_section_window_bench.cpp).
tavo_benchmark(cross_section_window_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cross_section_window_bench.cpp
    DEPS cross_section_ui_gui)
