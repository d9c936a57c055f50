/*
 * Writes and reads vCard 2.1 files and checks both directions against each other, against a stored
 * file and against a separate reader. A Card holds a version and an ordered list of properties,
 * each with group, name, parameters and value; the ENCODING parameter decides whether a value
 * passes through quoted-printable, base64 or neither. Small helpers turn strings into cards and
 * back, so most tests compare plain text. Bad input is reported by exceptions, and the error texts
 * and a position are part of what is checked.
 */
#include "toolkit/vcard/Encodings.h"
#include "toolkit/vcard/VCard.h"

#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace tkl::vcard;

Card read(const std::string& text) {
    std::istringstream in(text);
    Card card;
    Read(in, card);
    return card;
}

std::string write(const Card& card) {
    std::ostringstream out;
    Write(out, card);
    return out.str();
}

// Gives the message of the reading error, or "none" when the text is accepted, so a case that
// should fail cannot pass unnoticed. XError is caught here as a std::runtime_error.
std::string readError(const std::string& text) {
    try {
        read(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "none";
}

// The card the project information's contact page writes.
Card contactCard() {
    Card card;
    card.Add(Property("", "FN", "\xC5se \xC6rlig"));
    card.Add(Property("", "ORG", "Statens vegvesen"));
    card.Add(Property("", "TEL", "WORK;VOICE", "22 33 44 55"));
    card.Add(Property("", "TEL", "WORK;FAX", "22 33 44 56"));
    // The street holds a line break, which a plain value could not carry; quoted-printable writes
    // it as =0D=0A.
    card.Add(Property("", "ADR", "WORK;ENCODING=QUOTED-PRINTABLE", ";;Storgata 1\r\n0150 Oslo"));
    card.Add(Property("", "URL", "WORK", "https://www.vegvesen.no/"));
    card.Add(Property("", "EMAIL", "PREF;INTERNET", "ase@example.no"));
    return card;
}

Card fullCard() {
    Card card = contactCard();
    card.Add(Property("ITEM1", "X-TAVO", "a=b;c", "gruppe"));
    // The value needs each kind of treatment: a byte above ASCII, a line break, a literal '=' and
    // a run of 80 letters that forces a soft line break.
    card.Add(Property("", "NOTE", "ENCODING=QUOTED-PRINTABLE", "Linje \xE9n\r\nLinje to = " + std::string(80, 'a')));
    std::string photo;
    // The bytes 0 to 59 include NUL, carriage return and line feed, and 60 bytes are more than the
    // 54 that fit on one base64 line, so the block is folded.
    for (int i = 0; i < 60; ++i) photo += static_cast<char>(i);
    card.Add(Property("", "PHOTO", "ENCODING=BASE64;TYPE=GIF", photo));
    return card;
}

TEST(VCard, GoldenOutputAndRoundTrip) {
    const std::string golden = tavo::test::readFile(tavo::test::dataDir() / "toolkit" / "vcard" / "contact.vcf");
    const Card card = fullCard();
    const std::string written = write(card);
    EXPECT_EQ(written, golden);

    const Card back = read(written);
    EXPECT_FLOAT_EQ(back.version, 2.1f);
    // VERSION is kept in Card::version and not in the list, so the counts agree.
    ASSERT_EQ(back.properties.size(), card.properties.size());
    for (std::size_t i = 0; i < card.properties.size(); ++i) {
        SCOPED_TRACE(card.properties[i].name);
        EXPECT_EQ(back.properties[i].group, card.properties[i].group);
        EXPECT_EQ(back.properties[i].name, card.properties[i].name);
        EXPECT_EQ(back.properties[i].parameters, card.properties[i].parameters);
        EXPECT_EQ(back.properties[i].value, card.properties[i].value);
    }
    // Writing the card read back must give the same bytes, which also covers line folding and the
    // order of properties.
    EXPECT_EQ(write(back), written);

    // Every line ends with a carriage return and a line feed.
    for (std::size_t i = written.find('\n'); i != std::string::npos; i = written.find('\n', i + 1))
        EXPECT_TRUE(i > 0 && written[i - 1] == '\r') << "a bare line feed at " << i;

    // The same file with bare line feeds reads the same.
    std::string lf;
    for (const char c : golden)
        if (c != '\r') lf += c;
    const Card fromLf = read(lf);
    ASSERT_EQ(fromLf.properties.size(), card.properties.size());
    for (std::size_t i = 0; i < card.properties.size(); ++i) {
        EXPECT_EQ(fromLf.properties[i].value, card.properties[i].value) << card.properties[i].name;
    }
}

TEST(VCard, PropertiesAndParameters) {
    // Group and parameters are raised to upper case and blanks around '=' are dropped, while
    // values keep their case. A line that starts with a blank or tab continues the one before it.
    const Card card = read(
        "begin:VCARD\nVERSION:2.1\nTEL;WORK;VOICE:22 33 44 55\nitem1.EMAIL;PREF;INTERNET:a@b.no\n"
        "NOTE;QUOTED-PRINTABLE:a=3Db\nX-A;TYPE = work ; charset=iso-8859-1 :v\nNOTE:a\n b\n\tc\nEND:VCARD\n");
    ASSERT_EQ(card.properties.size(), 5u);
    const Property& tel = card.properties[0];
    EXPECT_EQ(tel.name, "TEL");
    EXPECT_EQ(tel.parameters, (std::vector<Property::Parameter>{{"", "WORK"}, {"", "VOICE"}}));
    EXPECT_EQ(tel.value, "22 33 44 55");
    EXPECT_TRUE(tel.HasParameter("WORK"));
    EXPECT_TRUE(tel.HasParameter("VOICE"));
    EXPECT_FALSE(tel.HasParameter("FAX"));
    EXPECT_EQ(card.properties[1].group, "ITEM1");
    EXPECT_EQ(card.properties[1].name, "EMAIL");
    // A bare QUOTED-PRINTABLE does not select the encoding.
    EXPECT_EQ(card.properties[2].value, "a=3Db");
    EXPECT_EQ(card.properties[3].parameters,
              (std::vector<Property::Parameter>{{"TYPE", "WORK"}, {"CHARSET", "ISO-8859-1"}}));
    // Folded lines keep their folding blank or tab.
    EXPECT_EQ(card.properties[4].value, "a b\tc");

    // The constructor splits and raises its parameter text as the reader does: a word alone gets
    // an empty name, and an empty parameter throws.
    const Property made("", "ADR", "work;encoding=quoted-printable", "x");
    EXPECT_EQ(made.parameters, (std::vector<Property::Parameter>{{"", "WORK"}, {"ENCODING", "QUOTED-PRINTABLE"}}));
    EXPECT_EQ(made.Encoding(), "QUOTED-PRINTABLE");
    EXPECT_THROW(Property("", "ADR", ";", "x"), XError);

    // A card without VERSION has version 0 and keeps its first property.
    const Card old = read("BEGIN:VCARD\nFN:x\nEND:VCARD\n");
    EXPECT_EQ(old.version, 0.0f);
    ASSERT_EQ(old.properties.size(), 1u);
    EXPECT_EQ(read("BEGIN:VCARD\nEND:VCARD\n").properties.size(), 0u);
    EXPECT_FLOAT_EQ(read("BEGIN:VCARD\nVERSION:3.0\nEND:VCARD").version, 3.0f);
}

TEST(VCard, QuotedPrintable) {
    // "=\r\n" and "=\n" are both soft breaks and vanish, hex digits may be lower case, and the
    // first line feed without '=' ends the value, so "neste" is not read.
    std::istringstream in(";;Gate 1=0D=0A0150 Oslo=\r\n videre=\nslutt=e6\nneste");
    EXPECT_EQ(tkl::ReadQuotedPrintable(in), ";;Gate 1\r\n0150 Oslo videreslutt\xE6");
    // An encoded value ends at the end of the input, also right after '='.
    std::istringstream cut("ab=4");
    // "=4" lacks its second digit, so the unfinished escape is dropped and what came before is
    // kept.
    EXPECT_EQ(tkl::ReadQuotedPrintable(cut), "ab");

    // After a 35-character prefix: 34 characters, then lines of 69.
    const std::string encoded = tkl::EncodeQuotedPrintable(std::string(200, 'x'), 35);
    EXPECT_EQ(encoded, std::string(34, 'x') + "=\r\n" + std::string(69, 'x') + "=\r\n" + std::string(69, 'x') +
                           "=\r\n" + std::string(28, 'x'));
    EXPECT_EQ(tkl::EncodeQuotedPrintable("a=\xE6\n", 0), "a=3D=E6=0A");
    // No line grows past 72 characters, soft break included.
    const std::string escapes = tkl::EncodeQuotedPrintable(std::string(100, '\xFF'), 0);
    std::istringstream lines(escapes);
    std::string text;
    while (std::getline(lines, text)) {
        ASSERT_FALSE(text.empty());
        // getline takes away only the line feed, so the carriage return of a soft break is still
        // there.
        if (text.back() == '\r') text.pop_back();
        EXPECT_LE(text.size(), 72u);
    }
}

TEST(VCard, Base64) {
    // The encoded text begins with the blank that marks a continuation line, so it can be put
    // straight after a line end in the file.
    EXPECT_EQ(EncodeBase64("abc"), " YWJj");
    EXPECT_EQ(EncodeBase64("a"), " YQ==");
    EXPECT_EQ(EncodeBase64("ab"), " YWI=");
    const std::string fiftyFive(55, 'z');
    const std::string encoded = EncodeBase64(fiftyFive);
    // The blank, then 54 bytes as 72 characters, then a line end with the next blank, then the
    // 55th byte as four characters: 80 in all.
    ASSERT_EQ(encoded.size(), 1u + 72 + 3 + 4);
    EXPECT_EQ(encoded.substr(73, 3), "\r\n ");
    EXPECT_EQ(encoded.substr(encoded.size() - 2), "==");
    EXPECT_EQ(DecodeBase64(encoded), fiftyFive);

    // Characters outside the alphabet are skipped. Padding after data ends the decoding, so "YWJj"
    // after "YQ==" is not read, but a '=' before any data is passed over.
    EXPECT_EQ(DecodeBase64("YW*Jj\n"), "abc");
    EXPECT_EQ(DecodeBase64("YQ==YWJj"), "a");
    EXPECT_EQ(DecodeBase64("=YWJj"), "abc");
    // Missing padding is accepted when the characters left over hold whole bytes: three give two
    // bytes. A single one holds only 6 bits, less than a byte, and throws.
    EXPECT_EQ(DecodeBase64("YWI"), "ab");
    EXPECT_THROW(DecodeBase64("YWJjY"), std::runtime_error);

    // A block at the end of the input without a final line feed is decoded whole.
    const Card card = read("BEGIN:VCARD\nPHOTO;ENCODING=BASE64:\n YWJj\r\n ZGVm");
    ASSERT_EQ(card.properties.size(), 1u);
    EXPECT_EQ(card.properties[0].value, "abcdef");
}

TEST(VCard, BadInput) {
    // BEGIN may be in lower case, but its value must be VCARD in capitals. An empty parameter, or
    // a name of digits, counts as a missing parameter; a second '=' or a second dot is met where a
    // colon is due.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"BEGIN:vcard\nEND:VCARD\n", "Ukjent eller skadet filformat."},
        {"FN:x\nEND:VCARD\n", "Ukjent eller skadet filformat."},
        {"", "Filen slutter for tidlig"},
        {"BEGIN", "Filen slutter for tidlig"},
        {"BEGIN:VCARD\nVERSION:2.1\nFN:x\n", "Filen slutter for tidlig"},
        {"BEGIN:VCARD\nVERSION:2.1\nFN:x\n  \n", "Filen slutter for tidlig"},
        {"BEGIN:VCARD\nTEL;;WORK:1\nEND:VCARD\n", "Parameter mangler"},
        {"BEGIN:VCARD\nTEL;1:1\nEND:VCARD\n", "Parameter mangler"},
        {"BEGIN:VCARD\nTEL;A=B=C:1\nEND:VCARD\n", "Venter ':'"},
        {"BEGIN:VCARD\nA.B.C:1\nEND:VCARD\n", "Venter ':'"},
        {"BEGIN:VCARD\nTEL;ENCODING=UUENCODE:1\nEND:VCARD\n", "Ukjent koding"},
        {"BEGIN:VCARD\nPHOTO;ENCODING=BASE64:\n YWJjZ\n\nEND:VCARD\n", "base64: Ufullstendige data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readError(c.text), c.error);
    }
    // A last property that ends the input without a line end ends the card.
    EXPECT_EQ(read("BEGIN:VCARD\nVERSION:2.1\nFN:x").properties.size(), 1u);

    // The position of a reading error.
    std::istringstream in("BEGIN:VCARD\nTEL;1:1\n");
    Card card;
    try {
        Read(in, card);
        FAIL();
    } catch (const XError& e) {
        // Counted from 0: "BEGIN:VCARD" and its line feed take 0 to 11, "TEL;" takes 12 to 15, so
        // the refused '1' is at 16.
        EXPECT_EQ(e.Position(), 16);
    }

    // Writing refuses what cannot be read back.
    for (const Property& bad : {Property("", "", "x"), Property("G", "", "x")}) {
        Card c;
        c.Add(bad);
        EXPECT_THROW(write(c), XError);
    }
    Card emptyParameter;
    emptyParameter.Add(Property("", "TEL", "x"));
    // Put directly into the list, past the constructor's own parsing, so that Write has to find
    // the empty value.
    emptyParameter.properties[0].parameters.push_back({"TYPE", ""});
    EXPECT_THROW(write(emptyParameter), XError);
    Card unknown;
    // The constructor accepts an encoding it does not know; Write is what refuses it.
    unknown.Add(Property("", "TEL", "ENCODING=UU", "x"));
    EXPECT_THROW(write(unknown), XError);
}

// python3-vobject reads what we write with the same fields.
TEST(VCard, ThirdPartyReaderAgrees) {
    // Only tries the import, with its output thrown away, so a machine without the module skips
    // the test and does not fail it.
    if (std::system("/usr/bin/python3 -c 'import vobject' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3-vobject is not installed (apt install python3-vobject)";
    }
    const auto dir = tavo::test::artifactDir();
    const auto card = dir / "vobject-contact.vcf";
    const auto result = dir / "vobject-contact.txt";
    {
        // The block closes the file, so the whole card is on disk before the script opens it.
        std::ofstream out(card, std::ios::binary);
        Write(out, contactCard());
    }
    const auto script = dir / "vobject-contact.py";
    // The script decodes the card as cp1252, the encoding our text is in, and writes one line for
    // each property in UTF-8. repr shows line breaks as visible escapes, so a value stays on its
    // line.
    tavo::test::writeFile(script,
                          "import sys, vobject\n"
                          "c = vobject.readOne(open(sys.argv[1], encoding='cp1252').read())\n"
                          "out = open(sys.argv[2], 'w', encoding='utf-8', newline='')\n"
                          "for ch in c.getChildren():\n"
                          "    v = ch.value\n"
                          "    if ch.name == 'ADR': v = v.street\n"
                          "    if ch.name == 'ORG': v = ';'.join(v)\n"
                          "    out.write(ch.name + '|' + ','.join(ch.singletonparams) + '|' + repr(v) + '\\n')\n");
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + card.string() + "' '" + result.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The names come back as UTF-8, so the byte C5 of the card is now C3 85. ADR lists only WORK,
    // because singletonparams holds the parameters without a name and ENCODING has one.
    EXPECT_EQ(tavo::test::readFile(result),
              "VERSION||'2.1'\n"
              "FN||'\xC3\x85se \xC3\x86rlig'\n"
              "ORG||'Statens vegvesen'\n"
              "TEL|WORK,VOICE|'22 33 44 55'\n"
              "TEL|WORK,FAX|'22 33 44 56'\n"
              "ADR|WORK|'Storgata 1\\r\\n0150 Oslo'\n"
              "URL|WORK|'https://www.vegvesen.no/'\n"
              "EMAIL|PREF,INTERNET|'ase@example.no'\n");
}

}  // namespace
