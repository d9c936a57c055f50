# Repainting a graphic window that shows a million line segments, the whole
# drawing and zoomed in (see graphic_window_bench.cpp).
tavo_benchmark(graphic_window_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphic_window_bench.cpp DEPS ui_gui)
