# The command history as the user sees it: list entries, drop-down entries and the
# replay of a command-history file.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KommandoListe.cpp)
