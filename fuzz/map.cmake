# The background map: DXF (text and binary) and SOSI maps, the stored map and filter
# texts, then the terrain taken from what was read.
tavo_fuzzer(map SOURCES ${CMAKE_CURRENT_LIST_DIR}/map.cpp DEPS ground)
target_compile_definitions(map PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
