# Importing and exporting centre lines of many elements, and a SOSI centre line
# through the running program's import command (see horizontal_exchange_bench.cpp).
tavo_benchmark(horizontal_exchange_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/horizontal_exchange_bench.cpp
    DEPS alignment_horizontal app_gui)
target_compile_definitions(horizontal_exchange_bench PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi"
    TAVO_SAMPLE_PROJECT="${PROJECT_SOURCE_DIR}/examples/eksempelveg.psl")
# The program finds its feature-code registers beside itself, in "Temakoder".
add_custom_command(TARGET horizontal_exchange_bench POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/sosi $<TARGET_FILE_DIR:horizontal_exchange_bench>/Temakoder
    VERBATIM)
