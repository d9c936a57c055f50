# The project calculation over a 10 km road: every road profile recomputed after a
# typical-section change, quantities summed and construction curves built, and the
# cost per cross-section at 100 to 10,000 cross-sections (see road_profile_bench.cpp).
tavo_benchmark(road_profile_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/road_profile_bench.cpp
    DEPS cross_section_model)
