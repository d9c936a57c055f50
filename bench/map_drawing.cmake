# Drawing a million-vertex background map with the map drawer on a 1920 x 1080
# picture, at full view and zoomed in (see map_drawing_bench.cpp).
tavo_benchmark(map_drawing_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_drawing_bench.cpp DEPS ground platform_gui)
