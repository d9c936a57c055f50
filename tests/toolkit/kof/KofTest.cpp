/*
 * Checks the fixed-column text of KOF records: writing single records, writing a whole file
 * against a stored one, and the header check when reading. A record writes a blank, a two-digit
 * code, a separator and then its fields, without a newline; Read throws an Error with a Norwegian
 * message when the header does not fit the record's type.
 */
#include "toolkit/kof/Kof.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace tkl::kof;

std::string line(const Record& record) {
    std::ostringstream out;
    record.Write(out);
    // Text fields are padded with the stream's fill character, so a record that left another one
    // behind would spoil the padding of the next.
    EXPECT_EQ(out.fill(), ' ');
    return out.str();
}

TEST(Kof, RecordsInTheirColumns) {
    // The records for program, coordinate and comment are filled up to 68 characters, 4 of header
    // and 64 of content, trailing blanks included. Longer text is cut: "Sirkelbue" keeps 7
    // characters and the comment of 70 keeps 64.
    EXPECT_EQ(line(Program(91, "", "Start")), " 09 91            Start" + std::string(45, ' '));
    EXPECT_EQ(line(Coordinate("1234.567", "1221", 123.4, 56.78, std::nullopt, std::nullopt, "Sirkelbue")),
              " 05 1234.567   1221          123.400      56.780             Sirkelb");
    EXPECT_EQ(line(Coordinate("1", "", 1, 2, std::nullopt, std::nullopt, "")).size(), 68u);
    EXPECT_EQ(line(Radius(-250)), " 08 141 -250.000 ");
    EXPECT_EQ(line(ClothoidParameter(0.0005)), " 08 142 0.001 ");
    EXPECT_EQ(line(Comment(std::string(70, 'x'))), " 00 " + std::string(64, 'x'));
    EXPECT_EQ(line(Comment("kort")), " 00 kort" + std::string(60, ' '));
}

TEST(Kof, GoldenCentreLine) {
    std::vector<std::unique_ptr<Record>> records;
    // The escapes are single bytes, one column each. In UTF-8 these letters would take more bytes
    // and move the cut at 64.
    records.push_back(std::make_unique<Comment>(
        "Senterlinje Fv. 123 \x96 N\xE6r\xF8y, eksportert av Tavo; teksten er lengre enn 64 tegn"));
    records.push_back(std::make_unique<Program>(91, "", "Start"));
    records.push_back(std::make_unique<Coordinate>("1234.567", "1221", 123.4, 56.78, std::nullopt, std::nullopt,
                                                   "Sirkelbue"));
    records.push_back(std::make_unique<Radius>(-250));
    records.push_back(std::make_unique<Coordinate>("P2", "1221", 6600200.0, 500100.0, 12.345, 7, "Klotoide"));
    records.push_back(std::make_unique<ClothoidParameter>(120.5));
    records.push_back(std::make_unique<Coordinate>("ABCDEFGHIJKL", "123456789", 123456789.0, -1234567.5, -0.0004,
                                                   123, "x"));
    records.push_back(std::make_unique<Program>(3, "Tavo", "Slutt"));

    std::ostringstream out;
    for (const auto& record : records) record->Write(out) << '\n';
    const auto golden = tavo::test::dataDir() / "toolkit" / "kof" / "centreline.kof";
    EXPECT_EQ(out.str(), tavo::test::readFile(golden));

    // Every line of the file has the header of its record type.
    std::istringstream in(out.str());
    std::string text;
    std::size_t i = 0;
    while (std::getline(in, text)) {
        // Stops before indexing past the records if the text has more lines than there are
        // records; the count after the loop catches too few.
        ASSERT_LT(i, records.size());
        std::istringstream one(text);
        // Line i is read by the record that wrote it, so a wrong code throws. The values read are
        // not compared.
        EXPECT_NO_THROW(records[i]->Read(one)) << text;
        ++i;
    }
    EXPECT_EQ(i, records.size());
}

TEST(Kof, HeaderCheck) {
    // The header is checked from left to right: the blank, two digits, the expected code, the
    // separator. Input that ends inside the code gives "Feltet kan ikke leses", while " 05", which
    // ends right after it, gives the separator message.
    const struct {
        const char* text;
        int code;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {" 05_", 5, nullptr},
        {" 05 ", 5, nullptr},
        {" 09 91", 9, nullptr},
        {" 5 ", 5, "Venter en postkode på to sifre"},
        {" 09 ", 5, "Feil postkode"},
        {"05 ", 5, "Venter ' ' i starten av posten"},
        {"", 5, "Venter ' ' i starten av posten"},
        {" 0", 5, "Feltet kan ikke leses"},
        {" ", 5, "Feltet kan ikke leses"},
        {" 05", 5, "Venter skilletegn (' ' eller '_')"},
        {" 05-", 5, "Venter skilletegn (' ' eller '_')"},
        {" 0x ", 0, "Venter en postkode på to sifre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Record> record;
        if (c.code == 5) record = std::make_unique<Coordinate>();
        else if (c.code == 9) record = std::make_unique<Program>();
        else record = std::make_unique<Comment>();
        std::istringstream in(c.text);
        if (!c.error) {
            EXPECT_NO_THROW(record->Read(in));
            continue;
        }
        try {
            record->Read(in);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(Kof, NumberAndTextFields) {
    std::ostringstream out;
    WriteNumber(out, 1.5, 6, 2);
    // The width is a minimum: 1.5 is padded to "  1.50", but 1234.57 takes 7 characters in a field
    // of 6 and is not cut. Zero decimals does not round to a whole number here. Text, in contrast,
    // is cut to its width.
    WriteNumber(out, 1234.5678, 6, 0);
    WriteText(out, "abcdef", 3);
    out.fill('*');
    WriteText(out, "ab", 4);
    EXPECT_EQ(out.str(), "  1.501234.57abcab**");
}

}  // namespace
