# The settings file by section string id.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InnstillingsProfil.cpp)
