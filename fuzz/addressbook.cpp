// libFuzzer target: one card file of the address book (vCard 2.1, 3.0 or 4.0) read
// into a contact.
#include "toolkit/addressbook/AddressBook.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tavo-fuzz-card-" + std::to_string(getpid()) + ".vcf");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const auto contact = tkl::AddressBook::ReadContact(file);
        (void)contact;
    } catch (const tkl::AddressBook::Error&) {
    }
    return 0;
}
