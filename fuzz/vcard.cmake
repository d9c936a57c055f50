# The vCard reader and the address book's card files.
tavo_fuzzer(vcard SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcard.cpp DEPS toolkit)
tavo_fuzzer(addressbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/addressbook.cpp DEPS toolkit)
