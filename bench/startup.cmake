# Program start: the time from starting `tavo` with the sample project to its main
# window shown and ready, against a bare Qt6 program that shows one main window
# (and, beside it, one whose main window has a menu bar and a status line)
# (see startup/startup_bench.cpp).
add_executable(startup_bare_window ${CMAKE_CURRENT_LIST_DIR}/startup/bare_window.cpp)
target_link_libraries(startup_bare_window PRIVATE Qt6::Widgets)
add_executable(startup_menu_window ${CMAKE_CURRENT_LIST_DIR}/startup/menu_window.cpp)
target_link_libraries(startup_menu_window PRIVATE Qt6::Widgets)
add_library(startup_shown_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/startup/shown_probe.cpp)
target_link_libraries(startup_shown_probe PRIVATE Qt6::Widgets)
tavo_benchmark(startup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup/startup_bench.cpp)
add_dependencies(startup_bench tavo startup_bare_window startup_menu_window startup_shown_probe)
target_compile_definitions(startup_bench PRIVATE
    TAVO_PROGRAM="$<TARGET_FILE:tavo>"
    TAVO_BARE_WINDOW="$<TARGET_FILE:startup_bare_window>"
    TAVO_MENU_WINDOW="$<TARGET_FILE:startup_menu_window>"
    TAVO_SHOWN_PROBE="$<TARGET_FILE:startup_shown_probe>"
    TAVO_SAMPLE="${PROJECT_SOURCE_DIR}/examples/eksempelveg.psl")
