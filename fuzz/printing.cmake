# Fuzz target of the stored drawings: the print batch ("UTSB") with its jobs
# ("UTSK", the cross-section drawing "TPUS" with its page drawer "TPUT"), their title-block texts ("TITF"), page drawers ("UTTG") and title
# blocks ("TFTG"), read into a project's three jobs and then every page drawn on
# a recording DC. The target is printing_fuzz, since the library has the name
# printing.
tavo_fuzzer(printing_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/printing.cpp DEPS printing)
