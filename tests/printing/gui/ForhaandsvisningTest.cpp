// The print preview with real mouse and keys on the offscreen platform: the layout
// of the page window, choosing drawings and pages, the clamped page, the page
// window's zoom (centre, corner, drag, release, keys, right clicks) with its
// animation on a fake clock, a page that fails, a preview that cannot build its
// page, copying the page, and printing from the preview.
#include "printing/gui/ForhaandsvisningSide.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/gui/Sidebilde.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/toolkit/help/RecordingOpener.h"
#include "toolkit/help/HelpApp.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform;
using namespace printtest;

namespace {

struct PreviewFixture : ::testing::Test {
    Skriverfabrikk fabrikk;
    std::unique_ptr<Parsell> parsell = NyParsell();
    UtskriftBatch& batch = Batch(*parsell);
    int gjeldende = 0;
    std::unique_ptr<ForhaandsvisningVindu> vindu;

    void SetUp() override { GjoerSidedelt(*parsell); }
    ForhaandsvisningVindu& Aapne() {
        vindu = std::make_unique<ForhaandsvisningVindu>(nullptr, gjeldende, batch, "Veg (Forh\xE5ndsvisning)");
        vindu->resize(1000, 760);
        vindu->show();
        QApplication::setActiveWindow(vindu.get());
        QCoreApplication::processEvents();
        return *vindu;
    }
    QWidget* Fra() const {
        return vindu->GiSidevindu() ? static_cast<QWidget*>(vindu->GiSidevindu()) : static_cast<QWidget*>(vindu.get());
    }
    bool Aktiv(int id) const { return CommandRouter::Instance().IsEnabled(id, Fra()); }
    bool Kjoer(int id) const { return CommandRouter::Instance().Route(id, Fra()); }
    Skriver& Skriver0() const { return *batch.GiJobb(0)->GiSkriver(); }
    std::vector<std::string> Sideliste() const {
        std::vector<std::string> s;
        for (int i = 0; i < vindu->GiSideliste()->count(); ++i) s.push_back(vindu->GiSideliste()->itemText(i).toStdString());
        return s;
    }
};

// A drawer whose pages cannot be drawn.
class FeilendeTegner : public UtskriftTegner {
public:
    FeilendeTegner() { SettAlternativ(1, true); }
    void TegnSide(platform::DC&, double, double) override { throw std::runtime_error("tegneren sviktet"); }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<FeilendeTegner>(*this); }
};

// A drawer whose paging fails with a model's error, named by its function as the
// model's texts are.
class FeilendePaginering : public FeilendeTegner {
public:
    double NesteSide(double) const override {
        throw std::runtime_error("Lengdeprofil::NesteSide: Ingen vertikalkurvatur.");
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<FeilendePaginering>(*this); }
};

// The label in the client area that says why no page is shown.
QLabel* Feilvisning(ForhaandsvisningVindu& v) {
    auto* klient = v.findChild<QWidget*>("Klient");
    return klient ? klient->findChild<QLabel*>() : nullptr;
}

QRect Rekt(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

}  // namespace

TEST_F(PreviewFixture, OpensOnTheKeptDrawingAtItsFirstPageWithItsLists) {
    Skriver0().Data().fromPage = Skriver0().Data().toPage = 4;
    gjeldende = 0;
    ForhaandsvisningVindu& v = Aapne();
    ASSERT_NE(v.GiSidevindu(), nullptr) << v.GiFeil();
    EXPECT_EQ(v.GiTegningsliste()->count(), 3);
    EXPECT_EQ(v.GiTegningsliste()->itemText(2).toStdString(), "Horisontalplan");
    EXPECT_EQ(v.GiTegningsliste()->currentIndex(), 0);
    EXPECT_EQ(Sideliste(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(v.GiSidevindu()->GiSide(), 1);
    EXPECT_EQ(v.windowTitle().toStdString(), platform::toQt("Veg (Forh\xE5ndsvisning)").toStdString());
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_FORRIGE));
    EXPECT_TRUE(Aktiv(ForhaandsvisningVindu::CM_NESTE));
    EXPECT_TRUE(Aktiv(ForhaandsvisningVindu::CM_SKRIV_UT));
    EXPECT_TRUE(Aktiv(ForhaandsvisningVindu::CM_TITTELFELT));

    // The tool bar's buttons carry their tool tips.
    QToolBar* linje = v.GiVerktoeylinje();
    std::vector<std::string> tips;
    for (QAction* a : linje->actions())
        if (!a->toolTip().isEmpty() && linje->widgetForAction(a) && qobject_cast<QToolButton*>(linje->widgetForAction(a)))
            tips.push_back(platform::fromQt(a->toolTip()));
    EXPECT_EQ(tips, (std::vector<std::string>{"Lukk forh\xE5ndsvisning, og returner til hovedvindu",
                                              "Klikk for \xE5 angi alternativer for denne tegningen", "Forrige side",
                                              "Neste side", "Kopier gjeldende side til utklippstavlen", "Skriv ut"}));
    Bilde(&v, "preview");
}

TEST_F(PreviewFixture, PagesByKeysListAndButtonsAndTheDrawingList) {
    ForhaandsvisningVindu& v = Aapne();
    auto* side = v.GiSidevindu();
    side->setFocus();
    QTest::keyClick(side, Qt::Key_PageDown);
    EXPECT_EQ(side->GiSide(), 2);
    EXPECT_EQ(v.GiSideliste()->currentIndex(), 1);
    QTest::keyClick(side, Qt::Key_PageUp);
    EXPECT_EQ(side->GiSide(), 1);
    v.GiSideliste()->setCurrentIndex(2);
    EXPECT_EQ(side->GiSide(), 3);
    EXPECT_EQ(Skriver0().Data().fromPage, 3);
    EXPECT_TRUE(Aktiv(ForhaandsvisningVindu::CM_FORRIGE));
    for (int i = 0; i < 5; ++i) Kjoer(ForhaandsvisningVindu::CM_NESTE);
    EXPECT_EQ(side->GiSide(), 5);
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_NESTE));

    // A drawing with one page: neither previous nor next, the list holds "1".
    v.GiTegningsliste()->setCurrentIndex(1);
    EXPECT_EQ(gjeldende, 1);
    ASSERT_NE(v.GiSidevindu(), nullptr);
    EXPECT_EQ(Sideliste(), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_FORRIGE));
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_NESTE));

    // Alt+T and Alt+S reach the lists, Esc the page.
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(v.GiSidevindu()->hasFocus());
    QTest::keyClick(v.GiSidevindu(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(v.GiTegningsliste()->hasFocus());
    QTest::keyClick(v.GiTegningsliste(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(v.GiSideliste()->hasFocus());
    QTest::keyClick(v.GiSideliste(), Qt::Key_Escape);
    EXPECT_TRUE(v.GiSidevindu()->hasFocus());
    EXPECT_TRUE(v.isVisible());
}

TEST_F(PreviewFixture, AFromPageAboveTheCountShowsTheLastPageAndZeroTheFirst) {
    ForhaandsvisningVindu& v = Aapne();
    Skriver0().Data().fromPage = Skriver0().Data().toPage = 9;
    v.ByggSide();
    EXPECT_EQ(v.GiSidevindu()->GiSide(), 5);
    EXPECT_EQ(Skriver0().Data().toPage, 5);
    Skriver0().Data().fromPage = Skriver0().Data().toPage = 0;
    v.ByggSide();
    EXPECT_EQ(v.GiSidevindu()->GiSide(), 1);
    Skriver0().Data().fromPage = Skriver0().Data().toPage = 70000;
    EXPECT_TRUE(Aktiv(ForhaandsvisningVindu::CM_NESTE));
    EXPECT_EQ(Skriver0().Data().fromPage, 1);
}

TEST(PreviewLayout, APortraitPageFitsTheHeightCentredInTheClient) {
    // 4800 x 6800 printer pixels in a 1000 x 720 client: 494 x 700 at (253, 10).
    Skriverfabrikk fabrikk({2032, 2879}, 600);
    auto parsell = NyParsell();
    int gjeldende = 0;
    ForhaandsvisningVindu v(nullptr, gjeldende, Batch(*parsell), "x");
    ASSERT_EQ(v.GiSidestoerrelse(), QSize(4800, 6800));
    v.GiKlient()->resize(1000, 720);
    v.PlasserSide();
    EXPECT_EQ(v.GiSidevindu()->geometry(), QRect(253, 10, 494, 700));
    // A wide client: the page takes the height; a narrow one: the width.
    v.GiKlient()->resize(400, 720);
    v.PlasserSide();
    EXPECT_EQ(v.GiSidevindu()->geometry(), QRect(10, 10, 380, 538));
}

TEST_F(PreviewFixture, ThePageZoomsAroundTheCursorFollowsItAndGoesHome) {
    QWidget scene;
    scene.resize(1000, 800);
    std::vector<int> postet;
    auto* side = new forhaandsvisning::Side(&scene, *batch.GiJobb(0), 1, [&](int id) { postet.push_back(id); });
    side->setGeometry(100, 10, 400, 600);
    scene.show();
    QCoreApplication::processEvents();
    const QRect hjem = side->geometry();
    // Every paint takes 60 ms on this clock: the page jumps to its targets.
    std::uint32_t naa = 0;
    side->SettKlokke([&naa] { return naa += 60; });
    side->repaint();
    ASSERT_EQ(side->SisteMaletid(), 60u);
    // The centre: twice as large around the centre.
    QTest::mousePress(side, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_TRUE(side->IsZooming());
    EXPECT_EQ(side->geometry(), Rekt(-100, -290, 700, 910));
    EXPECT_EQ(side->GiHjem(), hjem);
    // Dragging: the page follows the cursor. The cursor, at the page's centre in the
    // enlarged window (400, 600), moves by (50, 30).
    QTest::mouseMove(side, QPoint(450, 630));
    EXPECT_EQ(side->geometry(), Rekt(-50, -260, 750, 940));
    QTest::mouseRelease(side, Qt::LeftButton, {}, QPoint(450, 630));
    EXPECT_FALSE(side->IsZooming());
    EXPECT_EQ(side->geometry(), hjem);

    // Near a corner the page point under the cursor stays there.
    QTest::mousePress(side, Qt::LeftButton, {}, QPoint(10, 20));
    const QPoint iForelder = QPoint(100 + 10, 10 + 20);
    EXPECT_EQ(side->geometry().topLeft() + QPoint(20, 40), iForelder);
    EXPECT_EQ(side->geometry().size(), QSize(800, 1200));
    // I twice: four, then eight times; O halves once.
    QTest::keyClick(side, Qt::Key_I);
    EXPECT_EQ(side->geometry().size(), QSize(1600, 2400));
    QTest::keyClick(side, Qt::Key_I);
    EXPECT_EQ(side->geometry().size(), QSize(3200, 4800));
    QTest::keyClick(side, Qt::Key_O);
    EXPECT_EQ(side->geometry().size(), QSize(1600, 2400));
    QTest::keyClick(side, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(side->geometry().size(), QSize(3200, 4800));
    QTest::keyClick(side, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(side, Qt::Key_U);
    EXPECT_EQ(side->geometry().size(), QSize(800, 1200));
    // A right click while zooming zooms in and posts nothing.
    QTest::mouseClick(side, Qt::RightButton, {}, QPoint(10, 20));
    EXPECT_EQ(side->geometry().size(), QSize(1600, 2400));
    EXPECT_TRUE(postet.empty());
    QTest::mouseRelease(side, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(side->geometry(), hjem);
    // Keys do nothing special while the button is not held.
    QTest::keyClick(side, Qt::Key_I);
    EXPECT_EQ(side->geometry(), hjem);
}

TEST_F(PreviewFixture, FastPagesAnimateInThirdsSlowOnesAndTheFirstZoomJump) {
    QWidget scene;
    scene.resize(1000, 800);
    auto* side = new forhaandsvisning::Side(&scene, *batch.GiJobb(0), 1, [](int) {});
    side->setGeometry(100, 10, 400, 600);
    scene.show();
    QCoreApplication::processEvents();
    // Before the first paint the last paint time is 1000 ms: no animation.
    auto ny = std::make_unique<forhaandsvisning::Side>(&scene, *batch.GiJobb(0), 1, [](int) {});
    EXPECT_EQ(ny->SisteMaletid(), 1000u);
    ny.reset();

    // A paint of 10 ms on the fake clock.
    std::uint32_t naa = 0;
    side->SettKlokke([&naa] { return naa += 5; });
    side->repaint();
    ASSERT_EQ(side->SisteMaletid(), 5u);
    QTest::mousePress(side, Qt::LeftButton, {}, QPoint(200, 300));
    // The first third at once, the others on the timer.
    EXPECT_TRUE(side->Animerer());
    // From (100, 10, 500, 610) to (-100, -290, 700, 910): a third, two thirds.
    EXPECT_EQ(side->geometry(), Rekt(100 - 66, 10 - 100, 500 + 66, 610 + 100));
    side->AnimasjonsSteg();
    EXPECT_EQ(side->geometry(), Rekt(100 - 133, 10 - 200, 500 + 133, 610 + 200));
    side->AnimasjonsSteg();
    EXPECT_EQ(side->geometry(), Rekt(-100, -290, 700, 910));
    EXPECT_FALSE(side->Animerer());
    // A press during an animation is ignored.
    QTest::mouseRelease(side, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_TRUE(side->Animerer());
    QTest::mousePress(side, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_FALSE(side->IsZooming());
    // The timer ends the animation by itself.
    QTRY_VERIFY(!side->Animerer());
    EXPECT_EQ(side->geometry(), QRect(100, 10, 400, 600));

    // A slow page jumps.
    side->SettKlokke([&naa] { return naa += 60; });
    side->repaint();
    QTest::mousePress(side, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_FALSE(side->Animerer());
    EXPECT_EQ(side->geometry(), Rekt(-100, -290, 700, 910));
    QTest::mouseRelease(side, Qt::LeftButton, {}, QPoint(200, 300));
}

TEST_F(PreviewFixture, ARightClickOnTheTitleBlockAsksForItsTextsElsewhereForTheOptions) {
    ForhaandsvisningVindu& v = Aapne();
    std::vector<int> postet;
    forhaandsvisning::Side side(v.GiKlient(), *batch.GiJobb(0), 1, [&](int id) { postet.push_back(id); });
    // A4 at 2100 x 2970 tenths in 210 x 297 pixels: one pixel a millimetre. The title
    // block (1250 x 400) lies right of 2000 - 1250 and above 100.
    side.setGeometry(0, 0, 210, 297);
    QTest::mouseClick(&side, Qt::RightButton, {}, QPoint(150, 297 - 15));
    QTest::mouseClick(&side, Qt::RightButton, {}, QPoint(70, 297 - 15));
    QTest::mouseClick(&side, Qt::RightButton, {}, QPoint(150, 150));
    QTest::mouseClick(&side, Qt::RightButton, {}, QPoint(150, 297 - 5));
    EXPECT_EQ(postet, (std::vector<int>{2923, 2905, 2905, 2905}));
    // Without title block: always the options.
    batch.GiJobb(0)->GiTegner().SettAlternativ(1, false);
    QTest::mouseClick(&side, Qt::RightButton, {}, QPoint(150, 297 - 15));
    EXPECT_EQ(postet.back(), 2905);

    // The page window posts to the preview: 2905 opens the options (none: the
    // base job has no sheet) and rebuilds the page.
    // The new page window may take the old one's address: wait for the old to go.
    QPointer<QWidget> gammel = v.GiSidevindu();
    QTest::mouseClick(gammel, Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(gammel.isNull() && v.GiSidevindu() != nullptr);
}

TEST_F(PreviewFixture, APageThatFailsShowsWhyAndAPageThatCannotBeBuiltToo) {
    batch.GiJobb(2)->SettTegner(FeilendeTegner());
    gjeldende = 2;
    ForhaandsvisningVindu& v = Aapne();
    auto* side = v.GiSidevindu();
    ASSERT_NE(side, nullptr);
    side->repaint();
    EXPECT_EQ(side->GiFeil(), "tegneren sviktet");
    const QImage bilde = TegnSidebilde(*batch.GiJobb(2), 1, QSize(210, 297));
    // Not half a page: nothing of the frame, and the message in dark red.
    EXPECT_EQ(bilde.pixelColor(10, 10), QColor(Qt::white));
    bool roedt = false;
    for (int y = 0; y < bilde.height() && !roedt; ++y)
        for (int x = 0; x < bilde.width() && !roedt; ++x) roedt = bilde.pixelColor(x, y).red() > bilde.pixelColor(x, y).green() + 40;
    EXPECT_TRUE(roedt);
    Bilde(side, "failed-page");

    // A printer error: no page window, the reason shown, the page commands off.
    batch.GiJobb(2)->GiSkriver()->Data().error = 5;
    v.ByggSide();
    EXPECT_EQ(v.GiSidevindu(), nullptr);
    EXPECT_EQ(v.GiFeil(), "Ukjent feil under forh\xE5ndsvisning");
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_SKRIV_UT));
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_KOPIER));
    EXPECT_FALSE(Aktiv(ForhaandsvisningVindu::CM_NESTE));
    EXPECT_FALSE(v.GiSideliste()->isEnabled());
    ASSERT_NE(Feilvisning(v), nullptr);
    EXPECT_TRUE(Feilvisning(v)->isVisible());
    EXPECT_EQ(platform::fromQt(Feilvisning(v)->text()), "Ukjent feil under forh\xE5ndsvisning");
    Bilde(&v, "preview-without-page");
    // Another drawing builds again.
    v.GiTegningsliste()->setCurrentIndex(0);
    EXPECT_NE(v.GiSidevindu(), nullptr);
}

// A drawing whose pages cannot be counted shows why in the model's words, without
// the function's name.
TEST_F(PreviewFixture, ADrawingThatCannotBeBuiltShowsTheWordsWithoutTheFunctionsName) {
    batch.GiJobb(2)->SettTegner(FeilendePaginering());
    gjeldende = 2;
    ForhaandsvisningVindu& v = Aapne();
    EXPECT_EQ(v.GiSidevindu(), nullptr);
    QLabel* feil = Feilvisning(v);
    ASSERT_NE(feil, nullptr);
    EXPECT_TRUE(feil->isVisible());
    EXPECT_EQ(platform::fromQt(feil->text()),
              "Ukjent feil under forh\xE5ndsvisning\n\nIngen vertikalkurvatur.");
}

TEST_F(PreviewFixture, APreviewOfABatchThatIsNotReadyIsRefused) {
    // A printer whose print data records an error: the batch is not ready.
    Skriver0().Data().error = 1;
    EXPECT_THROW(ForhaandsvisningVindu v(nullptr, gjeldende, batch, "x"), std::runtime_error);
}

TEST_F(PreviewFixture, CopyPutsThePageAsPictureAndSvgOfItsPaperSizeOnTheClipboard) {
    Aapne();
    Kjoer(ForhaandsvisningVindu::CM_NESTE);
    ASSERT_TRUE(Kjoer(ForhaandsvisningVindu::CM_KOPIER));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    const QImage bilde = qvariant_cast<QImage>(data->imageData());
    // The printable area of the A4 recording printer (2480 x 3507 pixels at 300 dpi:
    // 2100 x 2969 tenths of a millimetre), at 150 dpi.
    EXPECT_EQ(bilde.size(), QSize(2100 * 150 / 254, 2969 * 150 / 254));
    EXPECT_EQ(bilde.dotsPerMeterX(), 5906);
    const QByteArray svg = data->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("width=\"210mm\" height=\"296.9mm\"")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 2100 2969\""));
    // The frame: a rectangle of the frame pen inside the sheet margins.
    EXPECT_TRUE(svg.contains("<path") || svg.contains("<rect") || svg.contains("<polyline"));
    EXPECT_FALSE(std::filesystem::exists("tavotest.wmf"));
}

TEST_F(PreviewFixture, PrintingFromThePreviewPrintsTheShownPageAndKeepsIt) {
    std::optional<UtskriftBatch::Valg> svar = UtskriftBatch::Valg{false, {true, true, true}};
    tavo::test::FakePrintServices tjenester;
    tjenester.printDialog = [&](QObject*, UtskriftBatch&, int i) {
        EXPECT_EQ(i, 0);
        return svar;
    };
    ForhaandsvisningVindu& v = Aapne();
    v.GiSideliste()->setCurrentIndex(3);
    auto* printer = static_cast<RecordingPrinter*>(&Skriver0().GiPrinter());
    ASSERT_TRUE(Kjoer(ForhaandsvisningVindu::CM_SKRIV_UT));
    ASSERT_EQ(printer->Documents().size(), 1u);
    ASSERT_EQ(printer->Documents()[0].pages.size(), 1u);
    bool funnet = false;
    for (const auto& c : Tekster(printer->Documents()[0].pages[0].calls)) funnet |= c.text == "T-4";
    EXPECT_TRUE(funnet);
    EXPECT_EQ(v.GiSidevindu()->GiSide(), 4);
    EXPECT_FALSE(v.GiSidevindu()->MalingSperret());
}

// The user sets the drawing up for A3 landscape; opening the preview and then the
// print dialog from it (Ctrl+P, OK) prints on A3 landscape, on the same printer.
TEST_F(PreviewFixture, PrinterPaperAndOrientationSetUpStayThroughPreviewAndPrintDialog) {
    // The program's print dialogs, with the user's choices in the printer set-up.
    struct OppsettA3 : PrintDialogs {
        int PrinterSetup(QObject*, Skriver& s) override {
            s.Data().paper = "A3";
            s.Data().orientation = DMORIENT_LANDSCAPE;
            s.Data().orientationSet = true;
            return 1;
        }
    } dialoger;
    ScopedPrintServices tjenester(dialoger);
    ASSERT_EQ(Skriver0().Oppsett(nullptr), 1);
    Skriver* oppsatt = &Skriver0();
    ForhaandsvisningVindu& v = Aapne();
    EXPECT_EQ(&Skriver0(), oppsatt);
    modaltest::VedNesteModal([](QWidget* w) {
        auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->GjeldendeSide()->isChecked());
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(v.GiSidevindu(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(&Skriver0(), oppsatt);
    auto* printer = static_cast<RecordingPrinter*>(&Skriver0().GiPrinter());
    ASSERT_EQ(printer->Documents().size(), 1u);
    const DeviceInfo side = printer->Documents()[0].device;
    EXPECT_EQ(side.widthPixels, 4200 * 300 / 254);
    EXPECT_EQ(side.heightPixels, 2970 * 300 / 254);
}

// The printers are made anew only when the system's list changed, and then only
// where the job's printer is gone; the new one keeps what the user chose.
TEST_F(PreviewFixture, OpeningTakesInChangedPrintersKeepingWhatTheUserChose) {
    std::vector<std::string> liste{"Opptaksskriver"};
    auto forrigeListe = InstallPrinterList([&liste] { return liste; });
    UtskriftBatch& b = batch;
    struct Tilfelle {
        std::vector<std::string> liste;
        bool nySkriver;
    };
    const Tilfelle tilfeller[] = {
        {{"Opptaksskriver"}, false},          // nothing changed
        {{"Opptaksskriver", "Plotter"}, false},  // one more, the chosen one is still there
        {{"Plotter"}, true},                   // the chosen one is gone
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.liste.size());
        Skriver* foer = b.GiJobb(1)->GiSkriver();
        foer->Data().copies = 3;
        foer->Data().paper = "A3";
        foer->Data().orientation = DMORIENT_LANDSCAPE;
        foer->Data().orientationSet = true;
        liste = c.liste;
        {
            ForhaandsvisningVindu v(nullptr, gjeldende, b, "Veg");
        }
        Skriver* etter = b.GiJobb(1)->GiSkriver();
        EXPECT_EQ(etter != foer, c.nySkriver);
        EXPECT_EQ(etter->Data().copies, 3);
        EXPECT_EQ(etter->Data().paper, "A3");
        EXPECT_EQ(etter->Data().orientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(etter->Data().error, 0);
    }
    InstallPrinterList(std::move(forrigeListe));
}

TEST_F(PreviewFixture, F1OpensTheHelpTopicOfThePreview) {
    const auto mappe = tavo::test::freshDir("hjelp");
    std::filesystem::create_directories(mappe / "Tavo.help");
    tavo::test::writeFile(mappe / "Tavo.help" / "82.html", "<html/>");
    tkl::HelpApp hjelp((mappe / "Tavo.chm").string());
    tavo::test::RecordingOpener aapner;
    ForhaandsvisningVindu& v = Aapne();
    QTest::keyClick(v.GiSidevindu(), Qt::Key_F1);
    ASSERT_EQ(aapner.calls.size(), 1u);
    EXPECT_EQ(aapner.calls[0].file, mappe / "Tavo.help" / "82.html");
}
