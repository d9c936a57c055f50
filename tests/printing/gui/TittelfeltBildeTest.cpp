// The title block drawn with the real fonts on an image at 300 dpi: a project name
// of 296 characters and long texts in the other fields stay inside their fields,
// the name's lines between the client's line and the title's. The picture is kept
// in the test artefacts to be looked at.
#include "platform/gui/QtDC.h"
#include "printing/draw/TittelfeltTegner.h"
#include "printing/info/UtskriftInfo.h"
#include "printing/job/Utskrift.h"
#include "tests/printing/support/PrintingTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::Point;

// The box of every text drawn, in the block's units (0.1 mm from its lower-left
// corner), as the DC measures it with the font it draws in.
struct Tekstboks {
    std::string tekst;
    Point ref;
    int venstre, hoeyre, topp, bunn;
    bool etikett;  // a field's label (top-left aligned)
};

class MaalendeDC : public platform::QtDC {
public:
    MaalendeDC(QImage& bilde, Point origo) : QtDC(bilde), origo_(origo) {}
    bool TextOut(Point p, std::string_view tekst) override {
        const platform::Size s = GetTextExtent(tekst);
        const platform::TextMetrics m = GetTextMetrics();
        const unsigned a = GetTextAlign();
        Tekstboks b{std::string(tekst), {p.x - origo_.x, p.y - origo_.y}, 0, 0, 0, 0, false};
        b.venstre = (a & platform::TA_CENTER) == platform::TA_CENTER ? b.ref.x - s.cx / 2 : b.ref.x;
        b.hoeyre = b.venstre + s.cx;
        if ((a & platform::TA_BASELINE) == platform::TA_BASELINE) {
            b.topp = b.ref.y + m.ascent;
            b.bunn = b.ref.y - m.descent;
        } else {
            b.etikett = true;
            b.topp = b.ref.y;
            b.bunn = b.ref.y - m.height;
        }
        bokser.push_back(b);
        return QtDC::TextOut(p, tekst);
    }
    std::vector<Tekstboks> bokser;

private:
    Point origo_;
};

}  // namespace

TEST(TittelfeltBilde, ALongProjectNameAndLongFieldTextsStayInsideTheirFields) {
    auto parsell = std::make_unique<Parsell>();
    AdmInfo a = printtest::Admin();
    a.ProsjektNavn.clear();
    while (a.ProsjektNavn.size() < 296)
        a.ProsjektNavn += "Reguleringsplan for gang- og sykkelveg langs fylkesveg 704 fra Tanemsbrua til Kv\xE5l ";
    a.ProsjektNavn.resize(296);
    a.Saksbehandler = "Kari Nordmann-Saksbehandlersen";
    a.Oppdragsgiver.Navn = "Trøndelag fylkeskommune, seksjon for samferdsel og veg";
    parsell->SettAdmInfo(a);
    Utskrift jobb("Lengdeprofil", parsell.get());
    UtskriftInfo& info = jobb.GiInfo();
    info.SettTittel("Lengdeprofil P 0 - P 1271");
    info.SettTegningsnummer("C-101");
    info.SettRevisjon("B");
    info.SettTegnetAv("Ola Nordmann");
    info.SettDato("16.12.2026");
    info.SettMaalestokktekster("1: 1000", "1: 100");
    TittelfeltTegner tf;
    tf.SettInfo(&info);

    // 300 dpi: 1250 x 400 tenths of a millimetre are 1476 x 472 pixels.
    QImage bilde(1500, 500, QImage::Format_ARGB32);
    bilde.setDotsPerMeterX(11811);
    bilde.setDotsPerMeterY(11811);
    bilde.fill(Qt::white);
    const Point origo{10, -415};
    std::vector<Tekstboks> bokser;
    {
        MaalendeDC dc(bilde, origo);
        dc.SetMapMode(platform::MM_LOMETRIC);
        tf.Tegn(dc, origo);
        bokser = dc.bokser;
    }
    const std::filesystem::path dir = tavo::test::artifactDir() / "printing";
    std::filesystem::create_directories(dir);
    bilde.save(QString::fromStdString((dir / "tittelfelt-langt-prosjektnavn.png").string()));

    // The fields by where a text stands: the left field, and the columns of fields.
    const auto felt = [](const Tekstboks& b) -> std::pair<int, int> {
        if (b.ref.x < 850) return {0, 850};
        if (b.etikett) return {b.ref.x - 10, b.ref.x < 1050 ? 1050 : 1250};
        switch (b.ref.x) {
            case 950: return {850, 1050};
            case 1000: return {850, 1150};
            case 1200: return {1150, 1250};
            default: return {1050, 1250};
        }
    };
    const Tekstboks* klient = nullptr;
    const Tekstboks* tittel = nullptr;
    std::vector<const Tekstboks*> navn;
    for (const Tekstboks& b : bokser) {
        SCOPED_TRACE(b.tekst);
        const auto [fra, til] = felt(b);
        EXPECT_GE(b.venstre, fra);
        EXPECT_LE(b.hoeyre, til);
        EXPECT_GE(b.bunn, -5);
        EXPECT_LE(b.topp, 405);
        if (b.ref.x == 20 && b.ref.y == 330) klient = &b;
        if (b.ref.x == 20 && b.ref.y == 220) tittel = &b;
        if (b.ref.x == 20 && b.ref.y > 230 && b.ref.y < 320) navn.push_back(&b);
    }
    ASSERT_TRUE(klient && tittel);
    ASSERT_EQ(navn.size(), 2u) << "the name in two lines";
    EXPECT_EQ(a.ProsjektNavn.rfind(navn[0]->tekst, 0), 0u);
    for (const Tekstboks* n : navn) {
        SCOPED_TRACE(n->tekst);
        EXPECT_LE(n->topp, klient->bunn + 2);
        EXPECT_GE(n->bunn, tittel->topp - 2);
    }
    EXPECT_LE(navn[1]->topp, navn[0]->bunn + 2);
}
