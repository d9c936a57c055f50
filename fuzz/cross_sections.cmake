# The stored forms of the cross-sections (LTPR, the station table PRIN, the old side
# shift SIDF) and command-history files replayed on a small project (see
# cross_sections.cpp).
tavo_fuzzer(cross_sections SOURCES ${CMAKE_CURRENT_LIST_DIR}/cross_sections.cpp DEPS cross_section_model)
