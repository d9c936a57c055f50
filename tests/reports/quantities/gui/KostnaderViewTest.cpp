// The cost view on the computed sample project: its categories and units, unit
// prices typed with real keys into the one table that every cost view of every
// project shares and that the settings file keeps for the next run, the total row,
// and what may not be edited.
#include "reports/quantities/gui/KostnaderView.h"

#include "core/calc/Meldingskanal.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "tests/project/support/Eksempel.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/util/NumberText.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sample project's road data, without the drawings of the printing subsystem.
fs::path Eksempelfil() { return projecttest::EksempelUtenTegninger(); }

std::string Tall(double v, int desimaler) { return tkl::FormatNumber(v, desimaler, true, 0); }

class KostnaderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings file of the test's own: a first run, no prices yet.
        mappe = tavo::test::freshDir("kostnader");
        ini = mappe / "tavowin.ini";
        SettInnstillingsFil(ini);
        ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
        view = std::make_unique<KostnaderView>(p);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        view.reset();
        SettInnstillingsFil({});
        MeldingskanalImp::Instans().ResetForTests();
    }
    QWidget* Mål(KostnaderView& v) const {
        return v.GetEditor() ? static_cast<QWidget*>(v.GetEditor()) : static_cast<QWidget*>(v.GetList());
    }
    // Types a text into a cell with real keys and ends with Enter.
    void Skriv(KostnaderView& v, int rad, int kolonne, const char* tekst) {
        v.SetCurrentCell(rad, kolonne);
        const QString t = platform::toQt(tekst);
        QTest::keyClicks(Mål(v), t.left(1));
        QTest::keyClicks(Mål(v), t.mid(1));
        if (v.GetEditor()) QTest::keyClick(Mål(v), Qt::Key_Return);
    }

    fs::path mappe;
    fs::path ini;
    Parsell p;
    std::unique_ptr<KostnaderView> view;
};

}  // namespace

TEST_F(KostnaderViewTest, CategoriesUnitsAndZeroPricesAtStart) {
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Kostnader"));
    EXPECT_EQ(view->size(), QSize(500, 220));
    ASSERT_EQ(view->GetList()->Count(), 21);
    ASSERT_EQ(view->GetColumnCount(), 5);
    std::vector<std::string> overskrifter;
    for (int c = 0; c < 5; ++c)
        overskrifter.push_back(view->GetColumn(c)->GetHeading() + "|" + view->GetColumn(c)->GetUnitText());
    EXPECT_EQ(overskrifter, (std::vector<std::string>{"Kategori|", "Mengde|", "Enhet|", "Enhetspris|(kr)", "Pris|(kr)"}));

    const Massebalanse::Mengder q = p.GiMengder();
    const struct {
        int rad;
        const char* kategori;
        int indeks;
        const char* enhet;
    } rader[] = {
        {0, "Jordskjæring", 2, "kubikk"},
        {1, "Fjellskjæring", 3, "kubikk"},
        {2, "Flåsprengning", 6, "kvadrat"},
        {3, "Masseutskiftning", 1, "kubikk"},
        {4, "Fylling", 0, "kubikk"},
        {5, "Veg, dekke", 7, "kubikk"},
        {9, "Veg, forsterkningslag 2", 15, "kubikk"},
        {10, "Fortau, venstre, dekke", 17, "kubikk"},
        {14, "Fortau, venstre, forsterkningslag 2", 25, "kubikk"},
        {16, "Fortau, høyre, bærelag 1", 29, "kubikk"},
        {19, "Fortau, høyre, forsterkningslag 2", 35, "kubikk"},
    };
    for (const auto& r : rader) {
        EXPECT_EQ(view->GetCellText(r.rad, 0), r.kategori) << r.rad;
        EXPECT_EQ(view->GetCellText(r.rad, 1), Tall(q[r.indeks], 1)) << r.rad;
        EXPECT_EQ(view->GetCellText(r.rad, 2), r.enhet) << r.rad;
        EXPECT_EQ(view->GetCellText(r.rad, 3), "0.00") << r.rad;
        EXPECT_EQ(view->GetCellText(r.rad, 4), "0.00") << r.rad;
    }
    // The total row is a price: under "Pris", nothing under "Mengde" or "Enhet".
    EXPECT_EQ(view->GetCellText(20, 0), "Total");
    EXPECT_EQ(view->GetCellText(20, 1), "");
    EXPECT_EQ(view->GetCellText(20, 2), "");
    EXPECT_EQ(view->GetCellText(20, 3), "");
    EXPECT_EQ(view->GetCellText(20, 4), "0.00");
    EXPECT_EQ(view->GetCellText(0, 5), "");
    // The theoretical quantities: no correction factors.
    p.SettKorreksjonsfaktorer({2.0, 2.0, 2.0});
    EXPECT_EQ(view->GetCellText(4, 1), Tall(q[0], 1));
}

TEST_F(KostnaderViewTest, TypedUnitPricesAreSharedByEveryCostView) {
    const Massebalanse::Mengder q = p.GiMengder();
    Skriv(*view, 0, 3, "100");
    Skriv(*view, 4, 3, "50,5");
    EXPECT_EQ(KostnaderView::Enhetspriser()[0], 100.0);
    EXPECT_EQ(KostnaderView::Enhetspriser()[4], 50.5);
    EXPECT_EQ(view->GetCellText(0, 3), "100.00");
    EXPECT_EQ(view->GetCellText(0, 4), Tall(100.0 * q[2], 2));
    EXPECT_EQ(view->GetCellText(4, 4), Tall(50.5 * q[0], 2));
    const double sum = 100.0 * q[2] + 50.5 * q[0];
    EXPECT_EQ(view->GetCellText(20, 4), Tall(sum, 2));
    EXPECT_EQ(view->GetCellText(20, 1), "");

    // Only the categories' unit prices can be edited: typing elsewhere, or in the
    // total row, opens no editor.
    const std::pair<int, int> laast[] = {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {20, 1}, {20, 3}, {20, 4}};
    for (const auto& [r, c] : laast) {
        view->SetCurrentCell(r, c);
        QTest::keyClicks(view->GetList(), QStringLiteral("7"));
        EXPECT_EQ(view->GetEditor(), nullptr) << r << "," << c;
    }
    EXPECT_EQ(view->GetCellText(20, 4), Tall(sum, 2));
    view->SetCellText(1, 1, "7");
    view->SetCellText(21, 3, "7");
    EXPECT_EQ(view->GetCellText(1, 1), Tall(q[3], 1));

    // Another cost view, of another project, shows the same prices.
    Parsell annen;
    ASSERT_TRUE(annen.Open());
    KostnaderView andre(annen);
    andre.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(andre.GetCellText(0, 3), "100.00");
    EXPECT_EQ(andre.GetCellText(0, 4), "0.00");  // that project has no quantities
    // ... and a price typed there shows here.
    Skriv(andre, 1, 3, "300");
    EXPECT_EQ(view->GetCellText(1, 3), "300.00");
    EXPECT_EQ(view->GetCellText(20, 4), Tall(sum + 300.0 * q[3], 2));

    view->SetCurrentCell(20, 0);
    const fs::path bilde = modaltest::Bilde(view.get(), "kostnader");
    EXPECT_TRUE(fs::exists(bilde));
}

// The typed prices are in the settings file, and the next run (a start on the file
// this run left) shows them; a price the file cannot take is reported and holds for
// the run; entries that are not numbers count as 0.
TEST_F(KostnaderViewTest, TypedUnitPricesLastToTheNextRun) {
    Skriv(*view, 0, 3, "100");
    const std::string tekst = tavo::test::readFile(ini);
    EXPECT_NE(tekst.find("[Kostnader]"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Jordskj\xE6ring=100"), std::string::npos) << tekst;
    view.reset();

    const fs::path neste = mappe / "neste.ini";
    // A factor on the total row that older runs wrote is read and left alone.
    tavo::test::writeFile(neste, tekst + "Fylling=mye\r\nFjellskj\xE6ring=nan\r\nTotal=1.25\r\n");
    SettInnstillingsFil(neste);
    KostnaderView ny(p);
    ny.show();
    ny.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ny));
    EXPECT_EQ(ny.GetCellText(0, 3), "100.00");
    EXPECT_EQ(ny.GetCellText(20, 3), "");
    EXPECT_EQ(ny.GetCellText(20, 4), Tall(100.0 * p.GiMengder()[2], 2));
    EXPECT_EQ(ny.GetCellText(1, 3), "0.00");
    EXPECT_EQ(ny.GetCellText(4, 3), "0.00");

    platform::ScriptedMessageBoxes bokser;
    fs::permissions(neste, fs::perms::owner_read);
    Skriv(ny, 3, 3, "300");
    fs::permissions(neste, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    EXPECT_EQ(ny.GetCellText(3, 3), "300.00");
    EXPECT_EQ(tavo::test::readFile(neste).find("Masseutskiftning"), std::string::npos);
}

// The units' line under the headings stays through clicks on the header.
TEST_F(KostnaderViewTest, TheUnitsLineStaysThroughClicksOnTheHeader) {
    tkl::owl::TableHeader* header = view->GetHeader();
    ASSERT_TRUE(view->ShowsUnits());
    const int hoeyde = header->height();
    for (int klikk = 0; klikk < 3; ++klikk) {
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 10, header->height() / 2));
        EXPECT_TRUE(view->ShowsUnits()) << klikk;
        EXPECT_EQ(header->height(), hoeyde) << klikk;
    }
}

TEST_F(KostnaderViewTest, AClosedProjectShowsNothingAndTakesNothing) {
    ASSERT_TRUE(p.Close());
    EXPECT_EQ(view->GetCellText(0, 0), "");
    EXPECT_EQ(view->GetCellText(20, 1), "");
    view->SetCellText(0, 3, "5");
    EXPECT_EQ(KostnaderView::Enhetspriser()[0], 0.0);
    EXPECT_TRUE(view->Notify(Parsell::kDataEndret, 0));
}
