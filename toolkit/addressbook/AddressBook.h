#pragma once
// The user's address book: a folder of vCard files, one contact a file (the layout
// that vdir tools such as vdirsyncer and khard keep). Contacts are listed, one is
// picked in a dialog, and the chosen card comes back as the seven texts the contact
// page of the project information fills in.
//
// The folder is the one the settings file names (section "Adressebok", key
// "Mappe"), else "Adressebok" in the per-user application-data folder. A book that
// cannot be opened fails in its constructor, so that the contact page can disable
// its address-book button.
//
// Cards of vCard 2.1 hold Windows-1252 bytes unless a CHARSET parameter says
// UTF-8; cards of version 3.0 and 4.0 are UTF-8. Characters that Windows-1252 lacks
// become '?'.
//
// GUI-free: the dialog is a ContactPicker that the GUI installs
// (toolkit/addressbook/gui); without one every pick is cancelled, so that no
// program without a window waits for a person.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QObject;

namespace tkl {

namespace vcard {
class Card;
}

class AddressBook {
public:
    struct Contact {
        std::string name;
        std::string company;
        std::string address;    // street, "\r\n", postal code, place, ", " country
        std::string telephone;  // work telephone
        std::string fax;        // work fax
        std::string email;
        std::string homePage;
    };

    // Every failure; the text is always "tkl::AddressBook::Error::Error".
    class Error : public std::runtime_error {
    public:
        enum Code : int {
            kNoBook = 1,          // the folder does not exist or is no folder
            kNoContact = 4,       // the chosen card cannot be opened, or is a group
            kUnreadable = 6,      // the chosen card cannot be read (read error, too big)
            kBadCard = 7,         // the chosen card is no valid vCard
            kCancelled = 10,      // the user closed the dialog without a choice
            kCannotOpen = 11,     // the folder cannot be listed
        };
        explicit Error(int code);
        int Code() const { return code_; }

    private:
        int code_;
    };

    // One card of the folder as the dialog lists it.
    struct Entry {
        std::filesystem::path file;
        std::string displayName;  // FN, else the names of N, else the file name
    };

    // The folder the settings file names, or the default one.
    AddressBook();
    // A given folder. Throws Error 1 when it is not there, 11 when it cannot be read.
    explicit AddressBook(std::filesystem::path folder);
    virtual ~AddressBook();

    const std::filesystem::path& Folder() const { return folder_; }

    // The cards of the folder (files ending in ".vcf"), sorted by display name. A
    // card that cannot be read is listed under its file name; picking it fails.
    std::vector<Entry> Entries() const;

    // Shows the dialog (modal to `parent`) and returns the chosen contact. Throws
    // Error 10 when the user cancels, 4, 6 or 7 when the chosen card fails.
    Contact PickContact(QObject* parent, const std::string& caption, const std::string& newEntryTitle) const;

    // The contact of one card file (the second half of PickContact).
    static Contact ReadContact(const std::filesystem::path& file);
    // The contact of a card already read (values still in the card's character set).
    static Contact ContactOf(const vcard::Card& card);

    // The default folder and the settings that name another one.
    static std::filesystem::path DefaultFolder();
    static std::filesystem::path ConfiguredFolder();

private:
    std::filesystem::path folder_;
};

// The pick-one dialog. Texts are Windows-1252.
class ContactPicker {
public:
    virtual ~ContactPicker() = default;
    // The index of the chosen entry, or nothing when the user cancels.
    virtual std::optional<std::size_t> Pick(QObject* parent, const std::vector<AddressBook::Entry>& entries,
                                            const std::string& caption, const std::string& newEntryTitle) = 0;
};

// The picker in use; returns the one it replaces (null: every pick is cancelled).
ContactPicker* SetContactPicker(ContactPicker* picker);
ContactPicker* GetContactPicker();

// The address text of the parts of an address: the street followed by "\r\n" when
// it is not empty; the postal code; the place, after a blank when there is a postal
// code; the country, after ", " when there is a postal code or a place.
std::string FormatAddress(const std::string& street, const std::string& postalCode, const std::string& place,
                          const std::string& country);

}  // namespace tkl
