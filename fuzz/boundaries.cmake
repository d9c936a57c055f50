# The stored forms of the measured layer boundaries (five kinds, older bodies too),
# then the queries on whatever was read.
tavo_fuzzer(boundaries SOURCES ${CMAKE_CURRENT_LIST_DIR}/boundaries.cpp DEPS ground)
