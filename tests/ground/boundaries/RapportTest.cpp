// The report sections of the five measured boundaries, through the recording report
// document: the header row, the number formats of the data columns, one row per
// measurement, and the centre row of the chained kinds.

#include "core/numformat/TallFormat.h"
#include "core/report/RecordingDoc.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "tests/ground/boundaries/BoundaryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace boundarytest;
using Lines = std::vector<std::string>;

// Adds a copy of the point at row `rad`. ASSERT_TRUE leaves only this helper, so after a refused
// point the calling test goes on and also reports the rows that differ.
template <class P, class T>
void Add(T& tabell, P punkt, unsigned rad = 0) {
    auto p = std::make_unique<P>(punkt);
    ASSERT_TRUE(tabell.Tilfoey(p, rad));
}

class RapportTest : public ChannelTest {
protected:
    // Distinct decimals per kind, so that each column shows which format it got.
    RapportTest() {
        const int decimals[][2] = {{Avstand, 2}, {Dybde, 3}, {Helling, 4}, {Hoeyde, 2}};
        for (const auto& d : decimals) {
            // HentTallFormat gives a pointer to a format that the report code reads too, so the
            // change reaches the section under test. The old value is copied before the change.
            TallFormat* f = HentTallFormat(static_cast<unsigned>(d[0]));
            saved_.emplace_back(f, *f);
            f->Desimaler = d[1];
        }
    }
    ~RapportTest() override {
        // Writes the old formats back, so that the changed decimals do not reach other tests in
        // the same program.
        for (auto& [f, old] : saved_) *f = old;
    }

    // The lines the section writes into a six-column table of one decimal.
    Lines Section(const KorrigertLagskille& lagskille) {
        Report::RecordingDoc doc;
        {
            // The table lives in its own block because its end belongs to the log: the line
            // SlettTabell, which the cut below looks for, must be there before the log is read.
            Report::TTable tabell(doc.LagTabell());
            tabell.Nullstill();
            // One decimal is the format the columns start with. A cell with two or more decimals
            // therefore shows that the section has set the column's format itself.
            for (int i = 0; i < 6; ++i) tabell.LeggTilKolonne(TallFormat{8, 1}, 0, "", Report::kHoeyre);
            tabell.StartInnhold();
            lagskille.SkrivRapport("Terreng", tabell);
        }
        EXPECT_TRUE(doc.FeilVedAvslutning().empty());
        const Lines& logg = doc.Logg();
        auto start = std::find(logg.begin(), logg.end(), "StartInnhold");
        auto end = std::find(logg.begin(), logg.end(), "SlettTabell");
        // Keeps what lies between the two marks, without the marks. Setting up the columns comes
        // before StartInnhold and is cut away.
        return Lines(start + 1, end);
    }

    // The first three heading cells are empty; only the data columns, the fourth to the sixth,
    // have headings that depend on the kind.
    static Lines Header(const std::string& a, const std::string& b, const std::string& c) {
        return {"NyRad tabellseksjonhode", "Tekst ", "Tekst ", "Tekst ", "Tekst " + a, "Tekst " + b,
                "Tekst " + c, "AvsluttRad"};
    }
    // The row starts with the station, 100 in all these tests, in the table's own one-decimal
    // format. Then come the name given to SkrivRapport, the method and the three data cells.
    static Lines Row(const std::string& method, Lines cells) {
        Lines row{"NyRad", "Tall 100.0", "Tekst Terreng", "Tekst " + method};
        row.insert(row.end(), cells.begin(), cells.end());
        row.push_back("AvsluttRad");
        return row;
    }
    static Lines Join(std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // A member of the fixture, so it outlives the boundaries, which are local to the test bodies
    // and hold its address.
    platform::Document dokument;

private:
    // Each shared format with the value it had before the test.
    std::vector<std::pair<TallFormat*, TallFormat>> saved_;
};

TEST_F(RapportTest, MapSection) {
    KartLagskille kart(0, 100, &dokument);
    Add(*kart.GiTabell(), KartLagskillePunkt(-5, 101.25));
    Add(*kart.GiTabell(), KartLagskillePunkt(0, 100));
    // Columns count from 0, so 3 and 4 are the first two data columns. The sixth cell is empty
    // text here and its column gets no format.
    EXPECT_EQ(Section(kart), Join({Header("Avstand (m)", "Høyde (m)", ""),
                                   {"SettKolonneformat 3 2 0", "SettKolonneformat 4 2 0"},
                                   Row("Kart", {"Tall -5.00", "Tall 101.25", "Tekst "}),
                                   Row("Kart", {"Tall 0.00", "Tall 100.00", "Tekst "})}));
}

TEST_F(RapportTest, DrillDepthSection) {
    ProeveLagskille terreng({{0, 100}});
    // `terreng` is declared first and so outlives the boundary that refers to it. The report shows
    // the depth as measured, 1.250, and not the height it leads to.
    BordybdeLagskille bordybde(2, 100, &terreng, &dokument);
    Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(2.5, 1.25));
    EXPECT_EQ(Section(bordybde), Join({Header("Avstand (m)", "Dybde (m)", ""),
                                       {"SettKolonneformat 3 2 0", "SettKolonneformat 4 3 0"},
                                       Row("Bordybde", {"Tall 2.50", "Tall 1.250", "Tekst "})}));
}

TEST_F(RapportTest, LevellingSection) {
    NivellementLagskille niv(0, 100, &dokument);
    // The point takes instrument height, distance and reading in the order of the columns. All
    // three are numbers, so this kind sets a third column format as well.
    Add(*niv.GiTabell(), NivellementLagskillePunkt(101.5, -3, 1.2));
    EXPECT_EQ(Section(niv), Join({Header("Instr.h. (m)", "Avstand  (m)", "Avlesn. (m)"),
                                  {"SettKolonneformat 3 2 0", "SettKolonneformat 4 2 0", "SettKolonneformat 5 2 0"},
                                  Row("Nivellement", {"Tall 101.50", "Tall -3.00", "Tall 1.20"})}));
}

TEST_F(RapportTest, SlopeMeasurementSectionWithItsCentreRow) {
    SkraamaalLagskille skraa(0, 100, &dokument);
    Add(*skraa.GiTabell(), SkraamaalLagskillePunkt(5, -0.125), 0);
    // The centre takes a row of its own between the two sides. With one measurement before it, it
    // is row 1, which is why the next point goes in at row 2.
    ASSERT_TRUE(skraa.SettVerdiISenter(12.3));
    Add(*skraa.GiTabell(), SkraamaalLagskillePunkt(2, 0.5), 2);
    EXPECT_EQ(Section(skraa), Join({Header("Skråmål (m)", "Stign. (m/m)", ""),
                                    {"SettKolonneformat 3 2 0", "SettKolonneformat 4 4 0"},
                                    Row("Skråmål", {"Tall 5.00", "Tall -0.1250", "Tekst "}),
                                    Row("Skråmål", {"Tekst CL=", "Tekst 12.30 moh", "Tekst "}),
                                    Row("Skråmål", {"Tall 2.00", "Tall 0.5000", "Tekst "})}));
}

TEST_F(RapportTest, WaterLevelRodSectionWithoutACentreHeight) {
    WaterstangLagskille stang(0, 100, &dokument);
    // Goes in at row 1, since the centre row is there from the start as row 0. Without a centre
    // height that row shows a dash in place of a number.
    Add(*stang.GiTabell(), WaterstangLagskillePunkt(3, -0.5), 1);
    EXPECT_EQ(Section(stang), Join({Header("Avstand (m)", "Høyde (m)", ""),
                                    {"SettKolonneformat 3 2 0", "SettKolonneformat 4 2 0"},
                                    Row("Waterstang", {"Tekst CL=", "Tekst -", "Tekst "}),
                                    Row("Waterstang", {"Tall 3.00", "Tall -0.50", "Tekst "})}));
}

TEST_F(RapportTest, AnEmptyTableWritesOnlyTheHeader) {
    KartLagskille kart(0, 100, &dokument);
    // The column formats are set even without measurements; only the data rows are missing.
    EXPECT_EQ(Section(kart), Join({Header("Avstand (m)", "Høyde (m)", ""),
                                   {"SettKolonneformat 3 2 0", "SettKolonneformat 4 2 0"}}));
}

}  // namespace
