# Saving a project of 10,000 cross-sections in the running program (offscreen, with
# its progress in the status bar) against the save of the project document alone
# (see save_bench.cpp).
tavo_benchmark(save_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/save_bench.cpp DEPS app_gui)
