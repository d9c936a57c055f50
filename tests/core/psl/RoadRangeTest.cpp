#include "core/errors/ReadError.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>
#include <string>

namespace {

using PSL::RoadQuantity;

TEST(RoadRange, EveryNumberFormatKindHasARange) {
    for (unsigned kind = 0; kind <= Tykkelse; ++kind) {
        const auto quantity = PSL::RoadQuantityOfFormat(kind);
        ASSERT_TRUE(quantity.has_value()) << kind;
        EXPECT_TRUE(PSL::InRoadRange(*quantity, PSL::RoadRangeOf(*quantity).largest)) << kind;
        EXPECT_FALSE(PSL::InRoadRange(*quantity, 1e15)) << kind;
        EXPECT_FALSE(PSL::InRoadRange(*quantity, -1e15)) << kind;
        EXPECT_FALSE(PSL::InRoadRange(*quantity, std::nan(""))) << kind;
        EXPECT_FALSE(PSL::InRoadRange(*quantity, std::numeric_limits<double>::infinity())) << kind;
        EXPECT_TRUE(PSL::TypedRoadValueRefusal(*quantity, 1e15).has_value()) << kind;
    }
}

TEST(RoadRange, EndsAreTakenAndTheNextValuesRefused) {
    struct Case {
        RoadQuantity quantity;
        double inside;
        double outside;
    };
    const Case cases[] = {
        {RoadQuantity::Station, 1e6, 1000000.01},       {RoadQuantity::Height, -1e5, -100000.01},
        {RoadQuantity::Crossfall, -100.0, -100.1},      {RoadQuantity::Scale, 5e-7, 4e-7},
        {RoadQuantity::Scale, 2.0, 2.01},               {RoadQuantity::PipeDimension, 0.0, -1.0},
        {RoadQuantity::PipeDimension, 10000.0, 10001.0}, {RoadQuantity::PipeDimension, 600.0, 600.5},
        {RoadQuantity::Count, 3.0, 2147483648.0},       {RoadQuantity::Radius, -1e6, -1e15},
        {RoadQuantity::WindowScale, 1e-11, 9.9e-12},    {RoadQuantity::WindowScale, 2.0, 2.01},
        {RoadQuantity::WindowScale, 4e-7, 1e-300},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(PSL::InRoadRange(c.quantity, c.inside)) << c.inside;
        EXPECT_FALSE(PSL::InRoadRange(c.quantity, c.outside)) << c.outside;
    }
}

// What a road can have, and what it seldom has: a lane folded back (-3.5 m) or a
// culvert 999 999 mm wide or -14 m long is refused; a lane of 500 m, a crossfall of
// 50 % or a fall of 500 per mille is asked about; the values of real roads pass.
TEST(RoadRange, ValuesARoadSeldomHasAreInRangeButUnusual) {
    enum Svar { kUte, kUvanlig, kVanlig };
    struct Case {
        RoadQuantity quantity;
        double value;
        Svar svar;
    };
    const Case cases[] = {
        {RoadQuantity::Width, -3.5, kUte},          {RoadQuantity::Width, 500.0, kUvanlig},
        {RoadQuantity::Width, 3.5, kVanlig},        {RoadQuantity::Width, 0.0, kVanlig},
        {RoadQuantity::Width, -14.0, kUte},         {RoadQuantity::Width, 10000.0, kUvanlig},
        {RoadQuantity::PipeDimension, 999999.0, kUte}, {RoadQuantity::PipeDimension, 800.0, kVanlig},
        {RoadQuantity::PipeDimension, 6000.0, kUvanlig}, {RoadQuantity::Crossfall, 50.0, kUvanlig},
        {RoadQuantity::Crossfall, -25.0, kVanlig},  {RoadQuantity::Crossfall, 3.0, kVanlig},
        {RoadQuantity::PerMille, 500.0, kUvanlig},  {RoadQuantity::PerMille, -60.0, kVanlig},
        {RoadQuantity::Slope, 0.667, kVanlig},      {RoadQuantity::Slope, 500.0, kUvanlig},
        {RoadQuantity::Offset, -3.5, kVanlig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.quantity)) + " " + std::to_string(c.value));
        EXPECT_EQ(PSL::InRoadRange(c.quantity, c.value), c.svar != kUte);
        EXPECT_EQ(PSL::InUsualRoadRange(c.quantity, c.value), c.svar == kVanlig);
    }
    EXPECT_EQ(PSL::UnusualRoadValueQuestion(RoadQuantity::Width, 500),
              "Bredden 500 er uvanlig for en veg (vanligvis fra 0 til 100). Vil du bruke den?");
    EXPECT_EQ(PSL::TypedOutOfRoadRangeText(RoadQuantity::Width, -3.5),
              "Bredden -3.5 er utenfor det en parsell kan holde (bredder fra 0 til 10000).");
}

TEST(RoadRange, WordsNameTheValueAndTheRange) {
    EXPECT_EQ(PSL::TypedOutOfRoadRangeText(RoadQuantity::Station, 1e15),
              "Profilnummeret 1e+15 er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).");
    EXPECT_EQ(PSL::TypedOutOfRoadRangeText(RoadQuantity::Scale, 1e-9),
              "M\xE5lestokken 1:1000000000 er utenfor det en parsell kan holde (m\xE5lestokker fra 1:2000000 til 2:1).");
    EXPECT_EQ(PSL::TypedOutOfRoadRangeText(RoadQuantity::WindowScale, 1e-300),
              "M\xE5lestokken 1:1e+300 er utenfor det en parsell kan holde (m\xE5lestokker fra 1:100000000000 til "
              "2:1).");
    EXPECT_EQ(PSL::OutOfRoadRangeText(RoadQuantity::PipeDimension, -5),
              "Filen har dimensjonen -5, som er utenfor det en parsell kan holde (dimensjoner fra 0 til 10000 mm).");
    EXPECT_THROW(PSL::CheckRoadValue(RoadQuantity::Width, 1e15), PSL::XNotImportable);
    EXPECT_NO_THROW(PSL::CheckRoadValue(RoadQuantity::Width, 3.5));
}

// A refusal of a typed value quotes it as typed, not as the program writes it; the
// cells' and the fields' words are one sentence.
TEST(RoadRange, ATypedValueIsQuotedAsTyped) {
    const struct {
        RoadQuantity quantity;
        double value;
        const char* typed;
        const char* words;
    } cases[] = {
        {RoadQuantity::PaperLength, -1e308, "-1e308",
         "Lengden p\xE5 papiret -1e308 er utenfor det en parsell kan holde (lengder p\xE5 papiret fra 0 til 2378 mm)."},
        {RoadQuantity::Height, 2147483648.0, "2147483648",
         "H\xF8yden 2147483648 er utenfor det en parsell kan holde (h\xF8yder fra -100000 til 100000)."},
        {RoadQuantity::PerMille, 2000.0, "2000,0",
         "Promilleverdien 2000,0 er utenfor det en parsell kan holde (promilleverdier fra -1000 til 1000 \x89)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PSL::TypedRoadValueRefusal(c.quantity, c.value, c.typed), c.words);
        EXPECT_EQ(PSL::TypedOutOfRoadRangeText(c.quantity, c.typed), c.words);
        // Without the text: the value as the program writes it, in the same sentence.
        EXPECT_EQ(PSL::TypedRoadValueRefusal(c.quantity, c.value), PSL::TypedOutOfRoadRangeText(c.quantity, c.value));
        EXPECT_FALSE(PSL::TypedRoadValueRefusal(c.quantity, 0.0, "0"));
    }
}

// A reader's checks are told to whoever watches them, in the unit of the kind: the
// one lookup that compares how a value is read with how it is typed.
TEST(RoadRangeReading, AWatcherHearsEveryCheckInTheKindsUnit) {
    std::istringstream text("12.5\n0.004\n15\n800\n");
    PSL::TIStream_PSL in(text);
    std::vector<std::pair<RoadQuantity, double>> heard;
    {
        PSL::RoadValueReadWatch watch([&](RoadQuantity q, double v) { heard.emplace_back(q, v); });
        PSL::ReadRoadValue(in, RoadQuantity::Station, PSL::RoadValueRole::Alone);
        PSL::ReadRoadValueIn(in, RoadQuantity::PerMille, 1000.0, PSL::RoadValueRole::Alone);
        PSL::ReadRoadWhole(in, RoadQuantity::PaperLength, PSL::RoadValueRole::Alone, 0.1);
    }
    PSL::ReadRoadWhole(in, RoadQuantity::PipeDimension, PSL::RoadValueRole::Alone);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(RoadQuantity::Station, 12.5));
    EXPECT_EQ(heard[1].first, RoadQuantity::PerMille);
    EXPECT_DOUBLE_EQ(heard[1].second, 4.0);
    EXPECT_EQ(heard[2].first, RoadQuantity::PaperLength);
    EXPECT_DOUBLE_EQ(heard[2].second, 1.5);
}

TEST(RoadRange, WholeNumbersAreReadWideAndNeverWrap) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {"600", 600},
        {" -12 ", -12},
        {"+7", 7},
        {"2147483648", 2147483648LL},
        {"-2147483649", -2147483649LL},
        {"1e15", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"9999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PSL::ParseWholeNumber(c.text), c.value) << c.text;
}

// A reader's check: a value outside its kind is damage on its own line, whichever
// place on the line it has; a whole number is read wide and
// refused for its kind, never wrapped into its field; the mark of a value not given
// is no number of a kind.
TEST(RoadRangeReading, AValueOutsideItsKindIsRefusedOnItsLine) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(Persistent::TIStream&)> read;
        std::string words;  // empty: read whole
    };
    const auto station = [](Persistent::TIStream& in) { PSL::ReadRoadValue(in, RoadQuantity::Station, PSL::RoadValueRole::Alone); };
    const auto two = [](Persistent::TIStream& in) {
        PSL::ReadRoadValue(in, RoadQuantity::Station, PSL::RoadValueRole::Alone);
        PSL::ReadRoadValue(in, RoadQuantity::Height, PSL::RoadValueRole::Alone);
    };
    const auto dimension = [](Persistent::TIStream& in) { PSL::ReadRoadWhole(in, RoadQuantity::PipeDimension, PSL::RoadValueRole::Alone); };
    // A fall kept as a ratio and typed in per mille; a margin kept in tenths of a
    // millimetre and typed in millimetres.
    const auto fall = [](Persistent::TIStream& in) { PSL::ReadRoadValueIn(in, RoadQuantity::PerMille, 1000.0, PSL::RoadValueRole::Alone); };
    const auto margin = [](Persistent::TIStream& in) { PSL::ReadRoadWhole(in, RoadQuantity::PaperLength, PSL::RoadValueRole::Alone, 0.1); };
    const Case cases[] = {
        {"a station in range", "12\n300.5\n", two, ""},
        {"a station alone on its line", "12\n1e15\n", [station](Persistent::TIStream& in) {
             double first = 0;
             in >> first;
             station(in);
         },
         "Linje 2 har profilnummeret 1e+15 (skrevet \xAB" "1e15\xBB), som er utenfor det en parsell kan holde (profilnummer "
         "fra -1000000 til 1000000)."},
        {"the first of two on a line", "1e15 12\n", two, "Linje 1 har profilnummeret 1e+15"},
        {"the second of two on a line", "0\n12 -1e15\n",
         [two](Persistent::TIStream& in) {
             double first = 0;
             in >> first;
             two(in);
         },
         "Linje 2 har h\xF8yden -1e+15"},
        {"a whole number in range", "800\n", dimension, ""},
        {"a whole number beyond its field", "4294967296\n", dimension, "Linje 1 har dimensjonen 4294967296"},
        {"a whole number below its field", "-2147483649\n", dimension, "Linje 1 har dimensjonen -2147483649"},
        // A field that is no number the program keeps is named as it stands, with its
        // kind, as a value beyond the field is.
        {"a whole number of twenty digits", "12345678901234567890\n", dimension,
         "Linje 1 har dimensjonen 12345678901234567890, som er utenfor"},
        {"a number beyond a double", "1e400\n", station, "Linje 1 har profilnummeret 1e400, som er utenfor"},
        {"a number below a double", "0\n-1e400\n", [two](Persistent::TIStream& in) {
             double first = 0;
             in >> first;
             two(in);
         },
         "Linje 2 har profilnummeret -1e400, som er utenfor"},
        {"infinity", "inf\n", station, "Linje 1 har profilnummeret inf, som er utenfor"},
        {"no number", "nan\n", fall, "Linje 1 har promilleverdien nan, som er utenfor"},
        {"a whole number beyond its kind", "20000\n", dimension, "Linje 1 har dimensjonen 20000"},
        {"a fall at the end of its kind", "-1\n", fall, ""},
        {"a fall of 2 is 2000 per mille", "2\n", fall,
         "Linje 1 har promilleverdien 2000 (skrevet \xAB" "2\xBB), som er utenfor det en parsell kan holde (promilleverdier "
         "fra -1000 til 1000 \x89)."},
        {"a fall of 100", "0\n100\n", [fall](Persistent::TIStream& in) {
             double first = 0;
             in >> first;
             fall(in);
         },
         "Linje 2 har promilleverdien 100000"},
        {"a margin at the end of a sheet", "23780\n", margin, ""},
        {"a margin below 0", "-10000\n", margin, "Linje 1 har lengden p\xE5 papiret -1000 (skrevet \xAB-10000\xBB),"},
        {"a margin past a sheet", "23781\n", margin, "Linje 1 har lengden p\xE5 papiret 2378.1 (skrevet \xAB" "23781\xBB),"},
    };
    const std::filesystem::path folder = tavo::test::freshDir("road-range-reading");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder / "values.txt";
        tavo::test::writeFile(file, c.text);
        std::istringstream text(c.text);
        PSL::TIStream_PSL in(text);
        if (c.words.empty()) {
            EXPECT_NO_THROW(c.read(in));
            continue;
        }
        try {
            c.read(in);
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            const std::string said = readerror::InFile(file, e);
            EXPECT_NE(said.find(c.words), std::string::npos) << said;
            // Without its file: the kind's words alone.
            EXPECT_EQ(readerror::Reason(e).rfind("Filen har ", 0), 0u) << readerror::Reason(e);
        }
    }
    EXPECT_TRUE(PSL::IsUnboundedMark(3.4028234663852886e38));
    EXPECT_TRUE(PSL::IsUnboundedMark(-3.40282346638529e38));
    EXPECT_FALSE(PSL::IsUnboundedMark(1e38));
    EXPECT_FALSE(PSL::IsUnboundedMark(1e39));
}

// A field that is a number in form but none the program keeps, read where the
// reader knows no kind, is named as it stands on its line.
TEST(RoadRangeReading, ANumberNoFileKeepsIsNamedWhereNoKindIsKnown) {
    const std::string texts[] = {"1e400", "-1e400", "nan", "inf", "12345678901234567890"};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        std::istringstream text("0\n" + t + "\n");
        PSL::TIStream_PSL in(text);
        try {
            double first = 0;
            in >> first;
            if (t.size() == 20) {
                long long value = 0;
                in >> value;
            } else {
                double value = 0;
                in >> value;
            }
            ADD_FAILURE() << "read";
        } catch (const PSL::XUnreadableNumber& e) {
            EXPECT_EQ(e.Text(), t);
            EXPECT_EQ(readerror::InText("0\n" + t + "\n", e),
                      "Linje 2 har verdien " + t + ", som ikke er et tall en parsell kan holde.");
        }
    }
}

// An opening that takes what an older version saved: a number outside its kind's
// range that such a version could write is set to the nearest end of the range and
// listed with its place; a value no version could write (beyond what the file format
// holds or far beyond any range, not whole where the kind counts, wider than its
// field) is refused as before, and a stream not told so refuses them all.
TEST(RoadRangeReading, AnOpeningThatTakesOldValuesSetsThemToTheNearestEnd) {
    struct Case {
        const char* text;
        RoadQuantity quantity;
        bool whole;
        std::optional<double> kept;  // nothing: refused
        const char* listed;
    };
    const Case cases[] = {
        {"-0.5\n", RoadQuantity::Width, false, 0.0, "bredden -0.5 blir 0 (bredder fra 0 til 10000)"},
        {"150\n", RoadQuantity::Crossfall, false, 100.0, "tverrfallet 150 blir 100 (tverrfall fra -100 til 100 %)"},
        {"-2500\n", RoadQuantity::Slope, false, -1000.0, "hellingen -2500 blir -1000"},
        {"-3\n", RoadQuantity::Length, false, 0.0, "lengden -3 blir 0"},
        {"2000000\n", RoadQuantity::Count, true, 1e6, "antallet 2000000 blir 1000000"},
        {"3.5\n", RoadQuantity::Width, false, 3.5, ""},
        {"1e40\n", RoadQuantity::Width, false, std::nullopt, ""},
        // Far beyond what any older version held: damage, not a value to move.
        {"1e20\n", RoadQuantity::Width, false, std::nullopt, ""},
        {"-1.5e15\n", RoadQuantity::Amount, false, std::nullopt, ""},
        {"1e15\n", RoadQuantity::Amount, false, 1e12, "mengden 1e+15 blir 1000000000000"},
        {"4294967296\n", RoadQuantity::Count, true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool takes : {true, false}) {
            std::istringstream text(c.text);
            PSL::TIStream_PSL in(text);
            PSL::RoadValueRepairs repairs;
            if (takes) in.SetRoadValueRepairs(&repairs);
            const auto read = [&] {
                return c.whole ? static_cast<double>(PSL::ReadRoadWhole(in, c.quantity, PSL::RoadValueRole::Alone))
                               : PSL::ReadRoadValue(in, c.quantity, PSL::RoadValueRole::Alone);
            };
            const bool inRange = std::string(c.listed).empty() && c.kept;
            if (c.kept && (takes || inRange)) {
                EXPECT_EQ(read(), *c.kept);
            } else {
                EXPECT_THROW(read(), PSL::XRead);
            }
            if (takes && !inRange && c.kept) {
                ASSERT_EQ(repairs.List().size(), 1u);
                // On the value's own line.
                EXPECT_LE(std::streamoff(repairs.List()[0].place), std::streamoff(std::string(c.text).size() - 1));
                EXPECT_EQ(PSL::RoadValueRepairText(repairs.List()[0]).rfind(c.listed, 0), 0u)
                    << PSL::RoadValueRepairText(repairs.List()[0]);
            } else {
                EXPECT_TRUE(repairs.List().empty());
            }
        }
    }
    // A number that is no number is no value any version wrote.
    EXPECT_FALSE(PSL::RoadValueRepairs::Repairable(RoadQuantity::Width, std::nan("")));
    EXPECT_FALSE(PSL::RoadValueRepairs::Repairable(RoadQuantity::Count, 1.5));
}

// Only a value that stands alone is set to the nearest end by an opening that takes
// old values: a key of a row, a part of the geometry or an end of an extent, and a
// value no older version held, is refused on its line saying why, and nothing is listed. A stream that takes
// no old values refuses them all in the words it always had.
TEST(RoadRangeReading, AnOpeningSetsOnlyAValueThatStandsAloneToTheNearestEnd) {
    using Role = PSL::RoadValueRole;
    const std::string key =
        " Profilnummeret er n\xF8kkelen til en rad i en tabell og kan ikke flyttes: satt til n\xE6rmeste grense "
        "ville raden bytte plass eller sl\xE5s sammen med en annen rad.";
    const std::string geometry =
        " Koordinaten er en del av geometrien og kan ikke flyttes: satt til n\xE6rmeste grense ville ogs\xE5 andre "
        "data flytte seg.";
    const std::string extent =
        " Profilnummeret er en ende av strekningen der andre data gjelder, og kan ikke flyttes: satt til n\xE6rmeste "
        "grense ville de gjelde p\xE5 en annen strekning, eller ingen steder.";
    const std::string damage = " Ingen eldre versjon av programmet kunne lagre en slik verdi, s\xE5 filen er skadet.";
    struct Case {
        const char* what;
        const char* text;
        std::function<double(Persistent::TIStream&)> read;
        std::optional<double> kept;  // nothing: refused
        std::string words;           // of the refusal, on line 2; "listed": set to an end
    };
    const auto station = [](Role role) {
        return [role](Persistent::TIStream& in) { return PSL::ReadRoadValue(in, RoadQuantity::Station, role); };
    };
    const auto openStation = [](Persistent::TIStream& in) {
        return PSL::ReadRoadValueOrUnbounded(in, RoadQuantity::Station, Role::RowKey);
    };
    const auto coordinateAt = [](Persistent::TIStream& in) {
        double value = 0;
        in >> value;
        const Persistent::ReadField place = PSL::FieldOfReadValue(in);
        double more = 0;
        in >> more;
        PSL::CheckReadRoadValueAt(in, place, RoadQuantity::Coordinate, value, Role::Geometry);
        return value;
    };
    const std::string range =
        ", som er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).";
    const Case cases[] = {
        {"a station alone", "0\n2000000\n", station(Role::Alone), 1e6, "listed"},
        {"a station keying a row", "0\n2000000\n", station(Role::RowKey), std::nullopt,
         "Linje 2 har profilnummeret 2000000" + range + key},
        {"a station keying a row, below", "0\n-1000000.5\n", station(Role::RowKey), std::nullopt,
         "Linje 2 har profilnummeret -1000000.5" + range + key},
        {"a key in range", "0\n999999\n", station(Role::RowKey), 999999.0, ""},
        {"an end of an extent", "0\n2000000\n", station(Role::Extent), std::nullopt,
         "Linje 2 har profilnummeret 2000000" + range + extent},
        {"a key or the open end", "0\n2000000\n", openStation, std::nullopt,
         "Linje 2 har profilnummeret 2000000" + range + key},
        {"the open end is no value", "0\n3.40282346638529e+38\n", openStation, 3.40282346638529e+38, ""},
        {"a coordinate of the geometry, checked later", "0\n200000000 5\n", coordinateAt, std::nullopt,
         "Linje 2 har koordinaten 200000000, som er utenfor det en parsell kan holde (koordinater fra -100000000 "
         "til 100000000)." + geometry},
        {"a station alone, beyond any older version", "0\n1e20\n", station(Role::Alone), std::nullopt,
         "Linje 2 har profilnummeret 1e+20 (skrevet \xAB" "1e20\xBB)" + range + damage},
        {"a key beyond any older version", "0\n1e20\n", station(Role::RowKey), std::nullopt,
         "Linje 2 har profilnummeret 1e+20 (skrevet \xAB" "1e20\xBB)" + range + damage},
    };
    const std::filesystem::path folder = tavo::test::freshDir("road-range-roles");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder / "values.txt";
        tavo::test::writeFile(file, c.text);
        const auto read = [&](PSL::RoadValueRepairs* repairs) {
            std::istringstream text(c.text);
            PSL::TIStream_PSL in(text);
            in.SetRoadValueRepairs(repairs);
            double first = 0;
            in >> first;
            return c.read(in);
        };
        PSL::RoadValueRepairs repairs;
        if (c.kept) {
            EXPECT_EQ(read(&repairs), *c.kept);
            EXPECT_EQ(repairs.List().size(), c.words == "listed" ? 1u : 0u);
            continue;
        }
        try {
            read(&repairs);
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            const std::string said = readerror::InFile(file, e);
            EXPECT_TRUE(said.ends_with(": " + c.words)) << said;
            EXPECT_EQ(std::string(e.what()), "Filen" + c.words.substr(c.words.find(" har ")));
        }
        EXPECT_TRUE(repairs.List().empty());
        // Without the question: the words it always had, no reason.
        try {
            read(nullptr);
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            const std::string said = readerror::InFile(file, e);
            EXPECT_TRUE(said.ends_with(": " + c.words.substr(0, c.words.find(").") + 2))) << said;
        }
    }
}

// A save the opening would refuse names the value, where the project holds it and
// its kind's range.
TEST(RoadRange, AnUnsavableValueIsSaidWithItsPlaceAndRange) {
    EXPECT_EQ(PSL::UnsavableRoadValueText(RoadQuantity::Station, 1000400, "i \xABvertikalkurvatur\xBB, rad 3,"),
              "Profilnummeret 1000400 i \xABvertikalkurvatur\xBB, rad 3, kan ikke lagres: en parsell kan bare holde "
              "profilnummer fra -1000000 til 1000000, og en fil med denne verdien kunne ikke \xE5pnes igjen.");
    EXPECT_EQ(PSL::UnsavableRoadValueText(RoadQuantity::Scale, 10, ""),
              "M\xE5lestokken 10:1 kan ikke lagres: en parsell kan bare holde m\xE5lestokker fra 1:2000000 til 2:1, og "
              "en fil med denne verdien kunne ikke \xE5pnes igjen.");
}

// A value kept in another unit than its kind's is listed as its line holds it: a
// length on a sheet in tenths of a millimetre, a culvert's fall as a fraction, with the
// range in that unit; what the field shows it as is checked all the same.
TEST(RoadRange, ARepairOfAValueKeptInAnotherUnitIsListedAsItsLineHoldsIt) {
    const struct {
        const char* text;
        std::function<double(PSL::TIStream_PSL&)> read;
        double kept;  // as the reader gives it back, in the file's unit
        const char* listed;
    } cases[] = {
        {"300000\n",
         [](PSL::TIStream_PSL& in) {
             return double(PSL::ReadRoadWhole(in, PSL::RoadQuantity::PaperLength, PSL::RoadValueRole::Alone, 0.1));
         },
         23780.0, "lengden p\xE5 papiret 300000 blir 23780 (lengder p\xE5 papiret fra 0 til 23780 tideler mm)"},
        {"-3\n",
         [](PSL::TIStream_PSL& in) {
             return PSL::ReadRoadValueIn(in, PSL::RoadQuantity::PerMille, 1000.0, PSL::RoadValueRole::Alone);
         },
         -1.0, "fallet -3 blir -1 (fall som br\xF8k fra -1 til 1)"},
        // In the kind's own unit, as ever.
        {"-0.5\n",
         [](PSL::TIStream_PSL& in) { return PSL::ReadRoadValue(in, PSL::RoadQuantity::Width, PSL::RoadValueRole::Alone); },
         0.0, "bredden -0.5 blir 0 (bredder fra 0 til 10000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream text(c.text);
        PSL::TIStream_PSL in(text);
        PSL::RoadValueRepairs repairs;
        in.SetRoadValueRepairs(&repairs);
        EXPECT_NEAR(c.read(in), c.kept, 1e-9);
        ASSERT_EQ(repairs.List().size(), 1u);
        EXPECT_EQ(PSL::RoadValueRepairText(repairs.List()[0]), c.listed);
    }
}

}  // namespace
