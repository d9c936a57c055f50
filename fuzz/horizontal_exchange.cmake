# The horizontal alignment's centre-line importers: 10-tabell, DXF and SOSI.
tavo_fuzzer(horizontal_exchange SOURCES ${CMAKE_CURRENT_LIST_DIR}/horizontal_exchange.cpp DEPS alignment_horizontal)
target_compile_definitions(horizontal_exchange PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
