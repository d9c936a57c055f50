// A pipe band whose pipe has a long name, drawn with the real fonts on an image at
// 300 dpi: its title stays in the band's title column, never reaching the data
// cells. The picture is kept in the test artefacts to be looked at.

#include "platform/gui/QtDC.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "project/document/Parsell.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::Point;

// Where each text drawn reaches from left to right, in the band's units, as the DC
// measures it with the font it draws in.
class MaalendeDC : public platform::QtDC {
public:
    explicit MaalendeDC(QImage& bilde) : QtDC(bilde) {}
    bool TextOut(Point p, std::string_view tekst) override {
        const int bredde = GetTextExtent(tekst).cx;
        const unsigned a = GetTextAlign();
        const int venstre = (a & platform::TA_CENTER) == platform::TA_CENTER ? p.x - bredde / 2
                            : (a & platform::TA_RIGHT) == platform::TA_RIGHT ? p.x - bredde
                                                                               : p.x;
        tekster.push_back({std::string(tekst), venstre, venstre + bredde});
        return QtDC::TextOut(p, tekst);
    }
    struct Tekst {
        std::string tekst;
        int venstre, hoeyre;
    };
    std::vector<Tekst> tekster;
};

}  // namespace

TEST(RubrikktittelBilde, ALongPipeNameStaysInTheTitleColumn) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    Ledninger& ledninger = *p.GiLedninger();
    while (ledninger.GiAntall() > 0) ledninger.Slett(0);
    p.GiHorisontalkurvatur()->LeggTil(std::make_unique<hkurv::Rettlinje>(
        tkl::linear_algebra::Point(0, 0), tkl::linear_algebra::Point(0, 400), 0.0, 400.0));
    const std::string navn = "Spillvann SP250 \x96 \xC5svegen";
    pipetest::NyLedning(ledninger, navn, "Vannledning", {pipetest::Roer(20, 100), pipetest::Roer(120, 99)});
    pipetest::NyLedning(ledninger, "OV", "Vannledning", {pipetest::Roer(20, 101), pipetest::Roer(120, 100)});
    LedningerRubrikk rubrikk(4, &p);
    ASSERT_TRUE(rubrikk.HarInnhold());

    // 300 dpi: 1100 x 200 tenths of a millimetre, a title column of 25 mm.
    constexpr int kTittelbredde = 250;
    QImage bilde(1330, 260, QImage::Format_ARGB32);
    bilde.setDotsPerMeterX(11811);
    bilde.setDotsPerMeterY(11811);
    bilde.fill(Qt::white);
    const platform::Rect band{10, -10, 1110, -10 - rubrikk.GiHoeyde(200, 5000)};
    std::vector<MaalendeDC::Tekst> tekster;
    {
        MaalendeDC dc(bilde);
        dc.SetMapMode(platform::MM_LOMETRIC);
        rubrikk.Tegn(dc, band, 0.0, XYMaalestokk(0.001, 0.005), kTittelbredde);
        rubrikk.TegnRamme(dc, band, kTittelbredde, Penn(), true);
        tekster = dc.tekster;
    }
    const std::filesystem::path dir = tavo::test::artifactDir() / "printing";
    std::filesystem::create_directories(dir);
    bilde.save(QString::fromStdString((dir / "ledningsrubrikk-langt-navn.png").string()));

    bool funnet = false;
    for (const auto& t : tekster) {
        if (t.venstre >= band.left + kTittelbredde) continue;  // a data cell's text
        SCOPED_TRACE(t.tekst);
        EXPECT_GE(t.venstre, band.left);
        EXPECT_LE(t.hoeyre, band.left + kTittelbredde);
        if (navn.rfind(t.tekst.substr(0, 8), 0) == 0) funnet = true;
    }
    EXPECT_TRUE(funnet) << "the long name's title is drawn";
}
