/*
 * Checks how tkl::AddressBook opens a folder of vCard files, lists them, reads one into a Contact
 * and reports failures as numeric codes. errorCode turns a thrown Error into its number, so a
 * failing call is compared like a value. Tests read a shared fixtures folder or build folders of
 * their own under the test home, and ScriptedPicker answers in place of the user. Names and
 * addresses are expected as single-byte Windows-1252 text, while paths on disk are UTF-8.
 */
#include "toolkit/addressbook/AddressBook.h"

#include "platform/Paths.h"
#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/vcard/VCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tkl::AddressBook;

fs::path fixtures() { return tavo::test::dataDir() / "toolkit" / "addressbook"; }

// The error code a call fails with, or 0.
template <typename F>
int errorCode(F&& call) {
    // Only AddressBook::Error is turned into a code; an exception of another type leaves this
    // function and fails the calling test.
    try {
        call();
    } catch (const AddressBook::Error& e) {
        // The text is the same whatever the failure, so callers can tell failures apart only by
        // Code(). A mismatch here is recorded, but the code is still returned.
        EXPECT_STREQ(e.what(), "tkl::AddressBook::Error::Error");
        return e.Code();
    }
    return 0;
}

// Deletes the folder before creating it again, so files from an earlier run cannot influence a
// test. A second call with the same name also deletes what the first caller wrote there.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = tavo::test::homeDir() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Chooses the entry with the given display name, or cancels; remembers what it saw.
class ScriptedPicker : public tkl::ContactPicker {
public:
    // Registers itself and keeps the picker it replaces, which the destructor puts back. Nested
    // pickers must therefore be destroyed in reverse order of construction, as block scopes do.
    explicit ScriptedPicker(std::string wanted) : wanted_(std::move(wanted)) { previous_ = tkl::SetContactPicker(this); }
    ~ScriptedPicker() override { tkl::SetContactPicker(previous_); }

    std::optional<std::size_t> Pick(QObject*, const std::vector<AddressBook::Entry>& entries, const std::string& caption,
                                    const std::string& newEntryTitle) override {
        // The texts are stored before the search, so a test can inspect them even when the pick
        // ends as a cancel.
        caption_ = caption;
        title_ = newEntryTitle;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The result is an index into the entries passed in, and the first of several equal
            // names wins.
            if (entries[i].displayName == wanted_) return i;
        }
        return std::nullopt;
    }

    std::string caption_;
    std::string title_;

private:
    std::string wanted_;
    tkl::ContactPicker* previous_;
};

// Compares field by field instead of as a whole, so a failure names the field that differs.
void expectContact(const AddressBook::Contact& actual, const AddressBook::Contact& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.company, expected.company);
    EXPECT_EQ(actual.address, expected.address);
    EXPECT_EQ(actual.telephone, expected.telephone);
    EXPECT_EQ(actual.fax, expected.fax);
    EXPECT_EQ(actual.email, expected.email);
    EXPECT_EQ(actual.homePage, expected.homePage);
}

TEST(AddressBook, OpensOnlyAnExistingFolder) {
    EXPECT_EQ(errorCode([] { AddressBook book(tavo::test::homeDir() / "no such folder"); }), 1);
    const fs::path file = tavo::test::homeDir() / "a-file.vcf";
    tavo::test::writeFile(file, "BEGIN:VCARD\n");
    EXPECT_EQ(errorCode([&] { AddressBook book(file); }), 1);
    // The braces matter: with parentheses, book(fs::path()) would declare a function and no
    // constructor would run.
    EXPECT_EQ(errorCode([] { AddressBook book{fs::path()}; }), 1);
    EXPECT_EQ(errorCode([] { AddressBook book(fixtures()); }), 0);
}

TEST(AddressBook, FolderThatCannotBeListedIsCode11) {
    // Root is not held back by permission bits, so the listing would succeed and code 11 would not
    // appear.
    if (geteuid() == 0) GTEST_SKIP() << "running as root: every folder can be read";
    const fs::path folder = freshFolder("locked-book");
    fs::permissions(folder, fs::perms::none);
    EXPECT_EQ(errorCode([&] { AddressBook book(folder); }), 11);
    // Restores access so that later clean-up can open the folder again.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST(AddressBook, FolderFromSettingsElseDefault) {
    // The settings file and the default folder outlive a single test. Both are removed first, so
    // that the first lookup finds neither, and again at the end, so that later tests do not
    // inherit them.
    const fs::path settings = platform::settingsFile();
    fs::remove(settings);
    fs::remove_all(AddressBook::DefaultFolder());
    // Neither a setting nor the default folder: no address book at all.
    EXPECT_EQ(errorCode([] { AddressBook book; }), 1);

    fs::create_directories(AddressBook::DefaultFolder());
    EXPECT_EQ(AddressBook().Folder(), AddressBook::DefaultFolder());

    const fs::path own = freshFolder("Mine kontakter \xC3\xA6");  // a UTF-8 path with æ
    // The setting stores the letter as the single byte E6, while the folder on disk has the UTF-8
    // bytes C3 A6. The folders compare equal only if the setting is converted before it is used as
    // a path.
    ASSERT_TRUE(platform::Profile("Adressebok", settings).WriteString("Mappe", (tavo::test::homeDir() / "Mine kontakter \xE6").string()));
    EXPECT_EQ(AddressBook().Folder(), own);
    fs::remove(settings);
    fs::remove_all(AddressBook::DefaultFolder());
}

TEST(AddressBook, ListsCardFilesByName) {
    const auto entries = AddressBook(fixtures()).Entries();
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.displayName);
    // Sorted by name; the broken card under its file name; no hidden or other files.
    const std::vector<std::string> expected = {"?ukasz \xC5s", "\xC5se \xC6rlig", "Bare Navn", "broken",
                                               "Bj\xF8rn \xD8" "deg\xE5rd", "Dr. Per Hansen", "Kari Nordmann",
                                               "Prosjektgruppa"};
    // The count and the eight distinct lookups together rule out both missing and extra names. The
    // order of the expected list is not compared; the is_sorted check covers the order.
    EXPECT_EQ(names.size(), 8u);
    for (const auto& name : expected) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        std::string x = a.displayName, y = b.displayName;
        // Folds only ASCII letters to capitals and then compares bytes. "broken" becomes "BROKEN"
        // and sorts after "BJ\xF8RN", because R follows J, and a name starting with \xC5 sorts
        // after those starting with A to Z.
        for (auto* s : {&x, &y})
            for (char& c : *s)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return x < y;
    }));
    // A folder without cards is a valid, empty book, not an error.
    EXPECT_TRUE(AddressBook(freshFolder("empty-book")).Entries().empty());
}

// The expected values are given in the order name, company, address, telephone, fax, e-mail, home
// page. An empty string means that the card yields nothing for that field.
struct CardCase {
    const char* file;
    AddressBook::Contact expected;
};

TEST(AddressBook, ReadsContactsOfEveryVersion) {
    const CardCase cases[] = {
        // The card the contact page exports: vCard 2.1 in Windows-1252, the address
        // quoted-printable in the street part.
        {"aase.vcf",
         {"\xC5se \xC6rlig", "Statens vegvesen", "Storgata 1\r\n0150 Oslo\r\n", "22 33 44 55", "22 33 44 56",
          "ase@example.no", "https://www.vegvesen.no/"}},
        // vCard 3.0 in UTF-8: folded lines, TYPE lists, escapes, home entries passed
        // over for the work ones, the preferred e-mail, a photo in Base64 ignored.
        {"kari.vcf",
         {"Kari Nordmann", "Vann og avl\xF8p AS", "Storgata 1, bakg\xE5rden\r\n0150 Oslo", "22 22 22 22", "33 33 33 33",
          "kari@firma.no", "https://firma.no/"}},
        // vCard 4.0: characters outside Windows-1252 shown as '?', tel: numbers,
        // only place and country.
        {"lukasz.vcf", {"?ukasz \xC5s", "", "Gda?sk, Polen", "+47-22-00-00-00", "", "", ""}},
        // vCard 2.1 as phones export it: UTF-8 declared by CHARSET, quoted-printable.
        {"bjorn.vcf",
         {"Bj\xF8rn \xD8" "deg\xE5rd", "", "Kirkegata 5\r\n9008 Troms\xF8, Norge", "+4722000000", "", "bjorn@firma.no", ""}},
        {"bare.vcf", {"Bare Navn", "", "", "", "", "", ""}},
        // No FN: the name from N; an untyped number is the work number.
        {"per.vcf", {"Dr. Per Hansen", "", "", "44 44 44 44", "", "", ""}},
    };
    for (const auto& c : cases) {
        // Names the card in failure messages, since the same comparison runs for each one.
        SCOPED_TRACE(c.file);
        expectContact(AddressBook::ReadContact(fixtures() / c.file), c.expected);
    }
}

// Code 4 covers both a group card and a file that does not exist, 7 a card that cannot be parsed,
// and 6 a file over the size limit.
TEST(AddressBook, FailingCardsGiveTheirCodes) {
    EXPECT_EQ(errorCode([] { AddressBook::ReadContact(fixtures() / "gruppe.vcf"); }), 4);
    EXPECT_EQ(errorCode([] { AddressBook::ReadContact(fixtures() / "gone.vcf"); }), 4);
    EXPECT_EQ(errorCode([] { AddressBook::ReadContact(fixtures() / "broken.vcf"); }), 7);
    // A file far too big for a card is not read into memory.
    const fs::path huge = freshFolder("huge-book") / "huge.vcf";
    tavo::test::writeFile(huge, "BEGIN:VCARD\n");
    // Extends the file to 64 MiB (67,108,864 bytes) without writing the content; the added part
    // reads as zeros. It still begins like a card, so code 6 instead of 7 shows that the size
    // decided.
    fs::resize_file(huge, 64u * 1024u * 1024u);
    EXPECT_EQ(errorCode([&] { AddressBook::ReadContact(huge); }), 6);
    // A truncated card.
    const fs::path cut = freshFolder("cut-book") / "cut.vcf";
    // The END:VCARD line is left out, which makes the card incomplete although each line present
    // is well formed.
    tavo::test::writeFile(cut, "BEGIN:VCARD\nVERSION:2.1\nFN:Halv\n");
    EXPECT_EQ(errorCode([&] { AddressBook::ReadContact(cut); }), 7);
}

// PickContact asks the registered picker for an index and returns the contact of that entry. Each
// block holds its own picker, so the previous one is back before the next block starts, and one
// book serves all the picks.
TEST(AddressBook, PickReturnsTheChosenContact) {
    const AddressBook book(fixtures());
    {
        ScriptedPicker picker("Kari Nordmann");
        const auto contact = book.PickContact(nullptr, "Velg kontakt", "Ny kontakt");
        EXPECT_EQ(contact.name, "Kari Nordmann");
        EXPECT_EQ(contact.telephone, "22 22 22 22");
        EXPECT_EQ(picker.caption_, "Velg kontakt");
        EXPECT_EQ(picker.title_, "Ny kontakt");
    }
    {
        ScriptedPicker picker("nobody");  // the user cancels
        // No entry has this name, so the picker returns nullopt, which the book reports as code
        // 10.
        EXPECT_EQ(errorCode([&] { book.PickContact(nullptr, "", ""); }), 10);
    }
    {
        // A distribution list: code 4, and the book goes on working.
        ScriptedPicker picker("Prosjektgruppa");
        EXPECT_EQ(errorCode([&] { book.PickContact(nullptr, "", ""); }), 4);
    }
    {
        ScriptedPicker picker("broken");
        // The broken card is listed and can be chosen; its error comes only when the choice is
        // read.
        EXPECT_EQ(errorCode([&] { book.PickContact(nullptr, "", ""); }), 7);
    }
    // Without a dialog nobody can choose.
    ASSERT_EQ(tkl::GetContactPicker(), nullptr);
    // With no picker registered the code is 10, the same as for a cancel, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(errorCode([&] { book.PickContact(nullptr, "", ""); }), 10);
}

TEST(AddressBook, ReadsTheCardsTheContactPageWrites) {
    tkl::vcard::Card card;
    card.Add(tkl::vcard::Property("", "FN", "\xC5se \xC6rlig"));
    card.Add(tkl::vcard::Property("", "ORG", "Statens vegvesen"));
    card.Add(tkl::vcard::Property("", "TEL", "WORK;VOICE", "22 33 44 55"));
    card.Add(tkl::vcard::Property("", "TEL", "WORK;FAX", "22 33 44 56"));
    // The two leading semicolons leave the first two address components empty, so the whole
    // address lands in the street component. Quoted-printable carries the line break inside the
    // value.
    card.Add(tkl::vcard::Property("", "ADR", "WORK;ENCODING=QUOTED-PRINTABLE", ";;Storgata 1\r\n0150 Oslo"));
    card.Add(tkl::vcard::Property("", "URL", "WORK", "https://www.vegvesen.no/"));
    card.Add(tkl::vcard::Property("", "EMAIL", "PREF;INTERNET", "ase@example.no"));
    std::ostringstream out;
    tkl::vcard::Write(out, card);
    const fs::path file = freshFolder("written-book") / "aase.vcf";
    tavo::test::writeFile(file, out.str());
    // The expected contact is read from the fixture instead of being spelled out, so a change to
    // aase.vcf must be matched by the properties added above.
    expectContact(AddressBook::ReadContact(file), AddressBook::ReadContact(fixtures() / "aase.vcf"));
}

TEST(AddressBook, AddressText) {
    struct Case {
        const char *street, *postalCode, *place, *country, *expected;
    };
    // Postal code and place are joined by a space, and the country follows after a comma or stands
    // alone. A street is followed by a line break even when nothing comes after it, which is why
    // "Storgata 1" alone gives "Storgata 1\r\n"; with all parts empty the text is empty.
    const Case cases[] = {
        {"Storgata 1", "0150", "Oslo", "", "Storgata 1\r\n0150 Oslo"},
        {"", "", "Oslo", "Norge", "Oslo, Norge"},
        {"", "0150", "", "Norge", "0150, Norge"},
        {"Storgata 1", "", "", "Norge", "Storgata 1\r\nNorge"},
        {"Storgata 1", "", "", "", "Storgata 1\r\n"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tkl::FormatAddress(c.street, c.postalCode, c.place, c.country), c.expected)
            << c.street << "|" << c.postalCode << "|" << c.place << "|" << c.country;
    }
}

}  // namespace
