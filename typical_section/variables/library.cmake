# The station-dependent variables form a library of their own below the rest of the
# typical section, because the horizontal alignment keeps one (its old
# station-to-radius table) and the typical section in turn asks the alignment side
# for nothing but interfaces. Included by typical_section/CMakeLists.txt.
set(TAVO_VARIABLE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VariabelDoc.cpp)
