# Repainting the plan window over a big map and a 20 km alignment (see
# plan_window_bench.cpp).
tavo_benchmark(plan_window_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/plan_window_bench.cpp
    DEPS plan_view_gui)
