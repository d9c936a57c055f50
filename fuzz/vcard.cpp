// libFuzzer target: the vCard reader, card after card, with what the address book
// takes from each card; every card read is written again and read back.
#include "toolkit/addressbook/AddressBook.h"
#include "toolkit/vcard/Encodings.h"
#include "toolkit/vcard/VCard.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Each card read consumes input, so the loop ends; the bound is a second guard.
    for (int cards = 0; cards < 64 && in.good(); ++cards) {
        tkl::vcard::Card card;
        try {
            tkl::vcard::Read(in, card);
        } catch (const std::runtime_error&) {
            break;
        }
        (void)tkl::AddressBook::ContactOf(card);
        std::ostringstream out;
        try {
            tkl::vcard::Write(out, card);
        } catch (const tkl::vcard::XError&) {
            continue;  // a card read may hold what cannot be written (an empty parameter value)
        }
        std::istringstream again(out.str());
        tkl::vcard::Card copy;
        try {
            tkl::vcard::Read(again, copy);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
