# The settings file by section string id, and the one reading of its numbers.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InnstillingsProfil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingValue.cpp)
