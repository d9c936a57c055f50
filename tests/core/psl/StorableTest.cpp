// The one rule of what a project file can hold: the writer refuses exactly the numbers
// the reader refuses, naming the object, and a text larger than its target may take.

#include "core/persistent/Persistent.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Whether the writer writes the value, and whether the reader takes what it wrote.
struct Utfall {
    bool skrevet = false;
    bool lest = false;
};

Utfall SkrivOgLes(double v, bool somFloat) {
    Utfall u;
    std::ostringstream tekst;
    {
        PSL::TOStream_PSL ut(tekst);
        try {
            if (somFloat) ut << static_cast<float>(v);
            else ut << v;
            u.skrevet = true;
        } catch (const PSL::XUnstorable&) {
            return u;
        }
    }
    std::istringstream inn(tekst.str());
    PSL::TIStream_PSL les(inn);
    try {
        if (somFloat) {
            float f = 0;
            les >> f;
        } else {
            double d = 0;
            les >> d;
        }
        u.lest = true;
    } catch (const std::exception&) {
    }
    return u;
}

// A class of its own with a double, written in its own object.
class Verdi : public Persistent::Class {
public:
    explicit Verdi(double v = 0) : v_(v) {}
    const std::string& Tag() const override {
        static const std::string tag = "TVRD";
        return tag;
    }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header h{Tag(), 1};
        out.BeginObject(h);
        out << 1.5 << v_;
        out.EndObject(h);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header h{Tag(), 1};
        in.ReadHeader(h);
        double a = 0;
        in >> a >> v_;
        in.EndObject(h);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Verdi>(*this); }

private:
    double v_;
};

// A class of its own with a text and a number.
class Navngitt : public Persistent::Class {
public:
    Navngitt(std::string navn = {}, double v = 0) : navn_(std::move(navn)), v_(v) {}
    const std::string& Tag() const override {
        static const std::string tag = "TNVN";
        return tag;
    }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header h{Tag(), 1};
        out.BeginObject(h);
        out << navn_ << v_;
        out.EndObject(h);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header h{Tag(), 1};
        in.ReadHeader(h);
        in >> navn_ >> v_;
        in.EndObject(h);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Navngitt>(*this); }
    const std::string& Navn() const { return navn_; }

private:
    std::string navn_;
    double v_;
};

}  // namespace

TEST(Storable, TheWriterWritesExactlyWhatTheReaderTakesBack) {
    const double verdier[] = {0.0,
                              -0.0,
                              1e-300,
                              std::numeric_limits<double>::denorm_min(),
                              123456.789,
                              1e38,
                              FLT_MAX,
                              -3.5e38,
                              PSL::kLargestStoredValue,
                              -PSL::kLargestStoredValue,
                              std::nextafter(PSL::kLargestStoredValue, kInf),
                              1.5e39,
                              -1e40,
                              1e308,
                              -1e308,
                              DBL_MAX,
                              kInf,
                              -kInf,
                              kNan};
    for (double v : verdier) {
        for (bool somFloat : {false, true}) {
            // A float is a double narrowed first; those beyond the float range are inf.
            const double verdi = somFloat ? static_cast<double>(static_cast<float>(v)) : v;
            const Utfall u = SkrivOgLes(v, somFloat);
            EXPECT_EQ(u.skrevet, PSL::IsStorable(verdi)) << v << (somFloat ? " as float" : "");
            EXPECT_EQ(u.lest, u.skrevet) << v << (somFloat ? " as float" : "");
        }
    }
}

TEST(Storable, TheRefusalNamesTheObjectAndWritesNothingOfTheValue) {
    std::ostringstream tekst;
    PSL::TOStream_PSL ut(tekst);
    try {
        Verdi(1e308).Write(ut);
        FAIL() << "written";
    } catch (const PSL::XUnstorable& e) {
        EXPECT_EQ(e.Tag(), "TVRD");
        EXPECT_EQ(e.Value(), 1e308);
        EXPECT_EQ(std::string(e.what()),
                  "Verdien 1e+308 i objekt TVRD kan ikke lagres: en parsellfil kan bare holde tall fra -1e+39 til "
                  "1e+39, og en fil med denne verdien kunne ikke \xE5pnes igjen.");
    }
    EXPECT_EQ(tekst.str(), "TVRD 1\n1.5\n");
    EXPECT_EQ(std::string(PSL::XUnstorable(kInf, "KART", "kart").what()).rfind("Verdien inf i \xABkart\xBB (objekt KART) kan ikke lagres", 0), 0u);
}

TEST(Storable, TheChecksOfAnImport) {
    EXPECT_NO_THROW(PSL::CheckStorable(Verdi(1e39)));
    EXPECT_THROW(PSL::CheckStorable(Verdi(-1e308)), PSL::XUnstorable);
    EXPECT_THROW(PSL::CheckStorable(Verdi(kNan)), PSL::XUnstorable);
    Verdi tilbake;
    EXPECT_NO_THROW(PSL::CheckReadsBack(Verdi(2.5), tilbake));
    EXPECT_THROW(PSL::CheckReadsBack(Verdi(kInf), tilbake), PSL::XUnstorable);
    // Values the file cannot tell apart are one value already.
    EXPECT_EQ(PSL::AsStored(1.0000000000000002), 1.0);
    EXPECT_EQ(PSL::AsStored(123.25), 123.25);
    EXPECT_EQ(PSL::OutOfRangeText(1e308),
              "Filen har verdien 1e+308, som er utenfor det en parsell kan holde (tall fra -1e+39 til 1e+39).");
}

// The gate every import passes: every number and every text of what it brings, by
// the writer's own rule, with the import's words; and with an object on the side, the
// read back as well. A text counts as the writer writes it: an escape is two bytes.
TEST(Storable, TheGateOfEveryImportChecksNumbersAndTexts) {
    const std::uint64_t lengste = PSL::kLongestProjectText;
    struct Tilfelle {
        const char* hva;
        Navngitt objekt;
        std::string grunn;  // empty: let in
    };
    const Tilfelle tilfeller[] = {
        {"a short name", Navngitt("Veg 1", 2.5), ""},
        {"a name of the longest length", Navngitt(std::string(lengste, 'A'), 2.5), ""},
        {"a name a byte longer", Navngitt(std::string(lengste + 1, 'A'), 2.5),
         PSL::TooLongText(lengste + 1, lengste)},
        {"a name of line breaks, half as long", Navngitt(std::string(lengste / 2, '\n') + "x", 2.5),
         PSL::TooLongText(lengste + 1, lengste)},
        {"the largest number", Navngitt("a", PSL::kLargestStoredValue), ""},
        {"1e308", Navngitt("a", 1e308), PSL::OutOfRangeText(1e308)},
        {"nan", Navngitt("a", kNan), PSL::OutOfRangeText(kNan)},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        for (const bool medTilbakelesing : {false, true}) {
            Navngitt tilbake;
            try {
                if (medTilbakelesing)
                    PSL::CheckImport(t.objekt, tilbake);
                else
                    PSL::CheckImport(t.objekt);
                EXPECT_EQ(t.grunn, "");
                if (medTilbakelesing) {
                    EXPECT_EQ(tilbake.Navn(), t.objekt.Navn());
                }
            } catch (const PSL::XNotImportable& e) {
                EXPECT_EQ(e.what(), t.grunn);
            }
        }
    }
    // Values an import holds outside an object of its own pass the same gate.
    const auto verdier = [](double v, std::string tekst) {
        return [v, tekst](Persistent::TOStream& out) { out << 1.5 << v << tekst; };
    };
    EXPECT_NO_THROW(PSL::CheckImport(verdier(2.5, "a")));
    try {
        PSL::CheckImport(verdier(-1e308, "a"));
        ADD_FAILURE() << "let in";
    } catch (const PSL::XNotImportable& e) {
        EXPECT_EQ(e.what(), PSL::OutOfRangeText(-1e308));
    }
    try {
        PSL::CheckImport(verdier(2.5, std::string(lengste + 1, 'B')));
        ADD_FAILURE() << "let in";
    } catch (const PSL::XNotImportable& e) {
        EXPECT_EQ(e.what(), PSL::TooLongText(lengste + 1, lengste));
    }
    EXPECT_EQ(PSL::TooLongText(17, 16), "Filen har en tekst p\xE5 17 tegn, som er lengre enn en parsell kan holde "
                                        "(h\xF8yst 16 tegn).");
}

TEST(Storable, ATextLargerThanTheTargetTakesIsRefusedBeforeItsBytesGo) {
    std::ostringstream tekst;
    PSL::TOStream_PSL ut(tekst);
    ut.SetLargestText(10, PSL::FileForm::Compressed);
    ut << 1234.5 << 12.0;  // "1234.5\n12\n": 10 bytes
    EXPECT_EQ(ut.Written(), 10u);
    EXPECT_THROW(ut << 1, PSL::XTooLarge);
    EXPECT_EQ(tekst.str(), "1234.5\n12\n");
    EXPECT_NE(std::string(PSL::XTooLarge(std::uint64_t{512} << 20, PSL::FileForm::Compressed).what())
                  .find("h\xF8yst 512 MB tekst"),
              std::string::npos);
}

// The refusal names the limit of its form: the text of a compressed file (and what a
// plain file may hold, the way out), or the size of a plain file.
TEST(Storable, ATooLargeProjectIsRefusedNamingItsLimit) {
    struct Tilfelle {
        std::uint64_t stoerst;
        PSL::FileForm form;
        std::string melding;
    };
    const Tilfelle tilfeller[] = {
        {PSL::kMaxUnpackedSize, PSL::FileForm::Compressed,
         "Parsellen er for stor til \xE5 lagres komprimert: en komprimert parsellfil kan holde h\xF8yst 512 MB tekst, "
         "og en st\xF8rre kunne ikke \xE5pnes igjen. Uten komprimering kan den lagres om den ikke er over 1024 MB."},
        {PSL::kLargestProjectFile, PSL::FileForm::Plain,
         "Parsellen er for stor til \xE5 lagres: en parsellfil kan v\xE6re p\xE5 h\xF8yst 1024 MB, og en st\xF8rre kunne "
         "ikke \xE5pnes igjen."},
        {4000, PSL::FileForm::Plain,
         "Parsellen er for stor til \xE5 lagres: en parsellfil kan v\xE6re p\xE5 h\xF8yst 4000 byte, og en st\xF8rre kunne "
         "ikke \xE5pnes igjen."},
    };
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(PSL::XTooLarge(t.stoerst, t.form).what(), t.melding);
    // The writer refuses with the limit and the form it was given.
    std::ostringstream tekst;
    PSL::TOStream_PSL ut(tekst);
    ut.SetLargestText(4000, PSL::FileForm::Plain);
    ut << std::string(3999, 'x');  // its line feed makes it the limit: taken
    try {
        ut << 1;
        ADD_FAILURE() << "a text past the limit was taken";
    } catch (const PSL::XTooLarge& e) {
        EXPECT_EQ(e.what(), tilfeller[2].melding);
        EXPECT_EQ(e.Largest(), 4000u);
        EXPECT_EQ(e.Form(), PSL::FileForm::Plain);
    }
    EXPECT_EQ(tekst.str().size(), 4000u);
    // The plain limit is the one every open of a project checks.
    EXPECT_EQ(PSL::kLargestProjectFile, platform::maxsize::kProject);
}

// A text the writer writes under a limit on its line is one the reader takes under the
// same limit, and one the writer refuses is one the reader refuses: at the limit and
// one byte past it, with escapes (two bytes each) and with the carriage return of a
// line end written in text mode (not counted).
TEST(Storable, TheWriterWritesExactlyTheTextsTheReaderTakes) {
    constexpr std::uint64_t kLengste = 1000;
    const std::string a(kLengste, 'a');
    const std::string skraastreker(kLengste / 2, '\\');
    struct Tilfelle {
        std::string tekst;
        bool skrives;
    };
    const Tilfelle tilfeller[] = {{"", true},
                                  {a, true},
                                  {a + "b", false},
                                  {skraastreker, true},
                                  {skraastreker + "b", false},
                                  {std::string(kLengste / 2, '\n'), true},
                                  {std::string(kLengste / 2 - 1, '\0') + "ab", true},
                                  {std::string(kLengste / 2 - 1, '\0') + "abc", false},
                                  {std::string(kLengste / 2 + 1, '\t'), false}};
    for (const auto& [t, skrives] : tilfeller) {
        SCOPED_TRACE(t.size());
        std::ostringstream begrenset;
        bool skrevet = true;
        {
            PSL::TOStream_PSL ut(begrenset);
            ut.SetLongestText(kLengste);
            ut.BeginObject({"TTKS", 1});
            try {
                ut << t;
            } catch (const PSL::XTextTooLong& e) {
                skrevet = false;
                EXPECT_EQ(e.Longest(), kLengste);
                EXPECT_GT(e.Length(), kLengste);
                EXPECT_EQ(e.Tag(), "TTKS");
            }
        }
        EXPECT_EQ(skrevet, skrives);
        std::ostringstream fri;
        {
            PSL::TOStream_PSL ut(fri);
            ut << t;
        }
        // Nothing of a refused text was written.
        EXPECT_EQ(begrenset.str(), "TTKS 1\n" + (skrevet ? fri.str() : std::string()));
        for (const bool tekstmodus : {false, true}) {
            std::string linje = fri.str();
            if (tekstmodus) linje.insert(linje.size() - 1, "\r");
            std::istringstream kilde(linje + "7\n");
            PSL::TIStream_PSL inn(kilde);
            inn.SetLongestText(kLengste);
            std::string lest;
            int neste = 0;
            bool tatt = true;
            try {
                inn >> lest >> neste;
            } catch (const PSL::XRead&) {
                tatt = false;
            }
            EXPECT_EQ(tatt, skrevet) << (tekstmodus ? "CR LF" : "LF");
            if (tatt) {
                EXPECT_EQ(lest, t);
                EXPECT_EQ(neste, 7);
            }
        }
    }
    EXPECT_EQ(std::string(PSL::XTextTooLong(20000000, PSL::kLongestProjectText, "ADMI", "adm.info.").what()),
              "En tekst p\xE5 20000000 tegn i \xAB" "adm.info.\xBB (objekt ADMI) kan ikke lagres: en parsellfil kan "
              "holde tekster p\xE5 h\xF8yst 16777216 tegn, og en fil med denne teksten kunne ikke \xE5pnes igjen.");
}
