# Repainting the longitudinal-profile window over a 20 km project (see
# profile_window_bench.cpp).
tavo_benchmark(profile_window_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_window_bench.cpp
    DEPS project_gui)
