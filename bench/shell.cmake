# The running program (offscreen) on 1,000 cross-sections: the event loop's pauses
# during the idle calculation, and the recovery journal after one command with a
# full history (see shell_bench.cpp).
tavo_benchmark(shell_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_bench.cpp DEPS app_gui)
