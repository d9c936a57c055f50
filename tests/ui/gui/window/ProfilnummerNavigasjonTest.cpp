#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/ui/window/TestSyncHub.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace ProfilnummerNavigasjon;

struct Opptak : Klient {
    std::vector<double> valgt;
    void ProfilnummerValgt(double x) override { valgt.push_back(x); }
};

TEST(Navigator, NearestEntry) {
    struct Tilfelle {
        std::vector<double> liste;
        double x;
        int indeks;
    };
    const std::vector<double> tre{0, 10, 20};
    for (const Tilfelle& t : std::vector<Tilfelle>{
             {tre, 15, 1},     // between two: the first of the equally near
             {tre, 12, 1},
             {tre, 8, 1},
             {tre, 5, 0},
             {tre, -5, 0},
             {tre, 100, 2},
             {tre, 20, 2},
             {{}, 7, 0},       // empty list: 0
             {{10, 10, 20}, 10, 0},
         })
        EXPECT_EQ(NaermesteIndeks(t.liste, t.x), t.indeks) << t.x;
}

TEST(Navigator, ReadsStationsAsTyped) {
    EXPECT_EQ(LesProfilnummer("15"), std::optional<double>(15));
    EXPECT_EQ(LesProfilnummer(" 12,5 "), std::optional<double>(12.5));
    EXPECT_EQ(LesProfilnummer("12.345"), std::optional<double>(12.35));  // two decimals
    for (const char* ikke : {"", "  ", "x", "12x", "nan", "1e999", "0x10", "1,2,3"})
        EXPECT_FALSE(LesProfilnummer(ikke).has_value()) << ikke;
}

// Page Up and Page Down from a station (the box) and the slider's entry, as a
// table of cases.
TEST(Navigator, StepRules) {
    struct Tilfelle {
        double boks;
        int retning;
        std::optional<double> maal;
    };
    for (const Tilfelle& t : std::vector<Tilfelle>{
             {12, +1, 20}, {12, -1, 0},   // past the nearest entry 10: on to the neighbours
             {8, +1, 10},  {8, -1, 10},   // before it: both keys go to it
             {10, +1, 20}, {10, -1, 0},   // on an entry: the neighbours
             {20, +1, std::nullopt},      // Page Down at the last entry does nothing
             {0, -1, std::nullopt},       // Page Up at the first likewise
             {-3, -1, 0},                 // before the first: to the first
         }) {
        Opptak klient;
        Navigator nav(klient);
        nav.FyllListe({0, 10, 20});
        nav.SettProfilnummer(t.boks, false);
        ASSERT_TRUE(klient.valgt.empty());
        nav.Steg(t.retning);
        if (t.maal) {
            ASSERT_EQ(klient.valgt.size(), 1u) << t.boks << " " << t.retning;
            EXPECT_EQ(klient.valgt[0], *t.maal) << t.boks << " " << t.retning;
        } else {
            EXPECT_TRUE(klient.valgt.empty()) << t.boks << " " << t.retning;
        }
    }
}

TEST(Navigator, ListSliderAndEmptyTable) {
    Opptak klient;
    Navigator nav(klient);
    nav.FyllListe({});
    EXPECT_FALSE(nav.Glider()->isEnabled());
    nav.Steg(1);
    EXPECT_TRUE(klient.valgt.empty());
    try {
        nav.GiProfilnummer(0);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ProfilnummerNavigasjon::Navigator::GiProfilnummer: Ingen profiler!");
    }

    nav.FyllListe({5});
    EXPECT_FALSE(nav.Glider()->isEnabled());  // one station: nothing to slide over
    nav.FyllListe({0, 10, 20});
    EXPECT_TRUE(nav.Glider()->isEnabled());
    EXPECT_EQ(nav.Glider()->maximum(), 2);
    EXPECT_EQ(nav.Boks()->itemText(1), QStringLiteral("10.00"));
    EXPECT_EQ(nav.GiProfilnummer(2), 20.0);
    EXPECT_TRUE(klient.valgt.empty());  // filling never tells

    nav.SettProfilnummer(15, false);
    EXPECT_EQ(nav.Boks()->currentText(), QStringLiteral("15.00"));
    EXPECT_EQ(nav.Glider()->value(), 1);
    nav.Glider()->setValue(2);  // as a drag does
    ASSERT_EQ(klient.valgt.size(), 1u);
    EXPECT_EQ(klient.valgt[0], 20.0);
    // An entry picked from the list; the entry already shown is no new pick.
    emit nav.Boks()->activated(0);
    ASSERT_EQ(klient.valgt.size(), 2u);
    EXPECT_EQ(klient.valgt[1], 0.0);
    nav.SettProfilnummer(10, false);
    emit nav.Boks()->activated(1);
    EXPECT_EQ(klient.valgt.size(), 2u);
    nav.SettProfilnummer(15, false);
    // Refilling keeps the box's station and the slider on its nearest entry.
    nav.FyllListe({0, 10, 20, 30});
    EXPECT_EQ(nav.Boks()->currentText(), QStringLiteral("15.00"));
    EXPECT_EQ(nav.Glider()->value(), 1);
    EXPECT_EQ(klient.valgt.size(), 2u);
}

// A pick made while the client handles one is dropped.
TEST(Navigator, PickWhileHandlingIsDropped) {
    struct Ivrig : Klient {
        Navigator* nav = nullptr;
        std::vector<double> valgt;
        void ProfilnummerValgt(double x) override {
            valgt.push_back(x);
            nav->SettProfilnummer(x + 1, true);
            nav->Steg(1);
        }
    } klient;
    Navigator nav(klient);
    klient.nav = &nav;
    nav.FyllListe({0, 10, 20});
    nav.SettProfilnummer(10, true);
    EXPECT_EQ(klient.valgt, std::vector<double>{10});
    nav.SettProfilnummer(0, true);
    EXPECT_EQ(klient.valgt, (std::vector<double>{10, 0}));
}

// A shown navigator over the stations 0, 10 and 20, standing at 10.
Navigator* NavigatorVed10(Klient& klient, QWidget& vindu) {
    auto* nav = new Navigator(klient, &vindu);
    nav->resize(300, 30);
    vindu.show();
    nav->FyllListe({0, 10, 20});
    nav->SettProfilnummer(10, false);
    return nav;
}

// Typing in the station box: Enter tells the typed station; text that is no
// number is refused with a message and tells nothing; Escape restores the text.
TEST(Navigator, TypedStation) {
    platform::ScriptedMessageBoxes bokser;
    Opptak klient;
    QWidget vindu;
    Navigator* nav = NavigatorVed10(klient, vindu);
    QLineEdit* edit = nav->Boks()->lineEdit();
    edit->setFocus();

    edit->selectAll();
    QTest::keyClicks(edit, "15");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(klient.valgt, std::vector<double>{15});

    edit->selectAll();
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(klient.valgt, std::vector<double>{15});
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "\xABP.nr\xBB m\xE5 v\xE6re et tall.");
    EXPECT_EQ(nav->Boks()->currentText(), QStringLiteral("15"));

    edit->selectAll();
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(nav->Boks()->currentText(), QStringLiteral("15"));
    EXPECT_EQ(klient.valgt.size(), 1u);
    EXPECT_EQ(nav->Boks()->count(), 3);  // typing never adds to the list
}

// The keys as the keyboard gives them: to the box, which holds the focus for its
// line edit and hands the keys on past the navigator's filter. What is no station in
// words, or a station no road project holds, is refused as every station field
// refuses it, the box shows the station again and nothing is told.
TEST(Navigator, TheBoxRefusesWhatIsNoStationAsTheKeyboardTypesIt) {
    struct Tilfelle {
        const char* tekst;
        std::string melding;  // empty: taken
        std::vector<double> valgt;
    };
    const Tilfelle tilfeller[] = {
        {"abc", "\xABP.nr\xBB m\xE5 v\xE6re et tall.", {}},
        {"2000000", "Profilnummeret 2000000 er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).",
         {}},
        {"15", "", {15}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.tekst);
        platform::ScriptedMessageBoxes bokser;
        Opptak klient;
        QWidget vindu;
        Navigator* nav = NavigatorVed10(klient, vindu);
        QComboBox* boks = nav->Boks();
        const QString vist = boks->currentText();
        boks->lineEdit()->setFocus();
        boks->lineEdit()->selectAll();
        QTest::keyClicks(boks, t.tekst);
        ASSERT_EQ(boks->currentText(), QString::fromLatin1(t.tekst));
        QTest::keyClick(boks, Qt::Key_Return);
        EXPECT_EQ(klient.valgt, t.valgt);
        if (t.melding.empty()) {
            EXPECT_TRUE(bokser.Shown().empty());
            EXPECT_EQ(boks->currentText(), QString::fromLatin1(t.tekst));
        } else {
            ASSERT_EQ(bokser.Shown().size(), 1u);
            EXPECT_EQ(bokser.Shown()[0].text, t.melding);
            EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
            EXPECT_EQ(boks->currentText(), vist);
        }
    }
}

// A viewer over a list of stations whose shown window is a plain synchronised
// widget that remembers the station it stands for.
class TestVisning : public QWidget, public SyncWindow {
public:
    explicit TestVisning(double x) : x(x) { setFocusPolicy(Qt::StrongFocus); }
    double x;

protected:
    void FrysEndret() override { VarsleFrysEndret(this, ErFrosset()); }
};

class TestFremviser : public Fremviser, public platform::View {
public:
    std::vector<double> liste{0, 10, 20};
    std::vector<double> hjelp;
    TestVisning* Vist() const { return static_cast<TestVisning*>(GiVindu()); }

    double GiVistProfilnummer() const override { return Vist()->x; }
    QWidget* LagVindu(double x) override {
        if (liste.empty()) return nullptr;
        return new TestVisning(liste[NaermesteIndeks(liste, x)]);
    }
    std::vector<double> GiProfilnumre() const override { return liste; }
    void VisHjelp() override { hjelp.push_back(GiVistProfilnummer()); }
    void ProfilnummerValgt(double x) override {
        SendProfilnummer(x);
        if (Vist()) Vist()->x = liste[NaermesteIndeks(liste, x)];
        GiNavigator().SettProfilnummer(GiVistProfilnummer(), false);
    }
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        BehandleVisningsmelding(event, item, svar);
        return svar;
    }
};

struct Lytter : platform::View, SyncWindow {
    std::vector<double> mottatt;
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        BehandleVisningsmelding(event, item, svar);
        return svar;
    }
    void Motta(const SyncInfo& info) override {
        if (auto* s = dynamic_cast<const SyncProfilnummer*>(&info)) mottatt.push_back(s->profilnummer);
    }
};

TEST(Fremviser, ShowsNearestAndStepsWithKeys) {
    TestSyncHub hub;
    TestFremviser viser;
    Lytter andre;
    hub.prosjekt.AttachView(viser);
    hub.prosjekt.AttachView(andre);
    viser.resize(400, 300);
    viser.show();
    QApplication::setActiveWindow(&viser);
    ASSERT_TRUE(viser.ErAktiv());
    EXPECT_EQ(viser.Vist()->x, 0.0);
    EXPECT_EQ(tkl::owl::GetControlId(viser.GiVindu()), Fremviser::kVindu);
    EXPECT_EQ(viser.GiVindu()->geometry().top(), viser.GiNavigator().height());
    EXPECT_EQ(viser.GiVindu()->geometry().bottom(), viser.height() - 1);

    viser.GiVindu()->setFocus();
    QTest::keyClick(viser.GiVindu(), Qt::Key_PageDown);
    EXPECT_EQ(viser.Vist()->x, 10.0);
    EXPECT_EQ(andre.mottatt, std::vector<double>{10});
    EXPECT_TRUE(viser.GiVindu()->hasFocus());
    QTest::keyClick(viser.GiVindu(), Qt::Key_PageDown);
    QTest::keyClick(viser.GiVindu(), Qt::Key_PageDown);  // at the end: nothing
    EXPECT_EQ(viser.Vist()->x, 20.0);
    EXPECT_EQ(andre.mottatt, (std::vector<double>{10, 20}));
    QTest::keyClick(viser.GiVindu(), Qt::Key_PageUp);
    EXPECT_EQ(viser.Vist()->x, 10.0);

    // F3 to the station box, Tab back to the shown window and on to the box.
    QTest::keyClick(viser.GiVindu(), Qt::Key_F3);
    EXPECT_TRUE(viser.GiNavigator().Boks()->lineEdit()->hasFocus() || viser.GiNavigator().Boks()->hasFocus());
    EXPECT_EQ(andre.mottatt.size(), 3u) << "F3";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(viser.GiVindu()->hasFocus());
    EXPECT_EQ(andre.mottatt.size(), 3u) << "Tab";
    QTest::keyClick(viser.GiVindu(), Qt::Key_Tab);
    EXPECT_FALSE(viser.GiVindu()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(viser.hjelp, std::vector<double>{10});

    // A station from another window moves the viewer, without an echo.
    SyncProfilnummer s(19);
    andre.SendSync(s);
    EXPECT_EQ(viser.Vist()->x, 20.0);
    EXPECT_EQ(viser.GiNavigator().Boks()->currentText(), QStringLiteral("20.00"));
    EXPECT_EQ(andre.mottatt, (std::vector<double>{10, 20, 10}));
    // A point is a station too.
    SyncTverrprofilPunkt p(1, 3, 4);
    andre.SendSync(p);
    EXPECT_EQ(viser.Vist()->x, 0.0);

    // Asked, it answers its station, for a station query only.
    SyncProfilnummer spoersmaal;
    ASSERT_TRUE(andre.SpoerSync(spoersmaal));
    EXPECT_EQ(spoersmaal.profilnummer, 0.0);
    SyncTverrprofilPunkt punkt;
    EXPECT_FALSE(andre.SpoerSync(punkt));
    hub.prosjekt.DetachView(viser);
    hub.prosjekt.DetachView(andre);
}

TEST(Fremviser, WithoutWindowIgnoresAndDoesNotAnswer) {
    TestSyncHub hub;
    TestFremviser viser;
    viser.liste.clear();
    Lytter andre;
    hub.prosjekt.AttachView(viser);
    hub.prosjekt.AttachView(andre);
    viser.show();
    EXPECT_FALSE(viser.ErAktiv());
    SyncProfilnummer s(5);
    andre.SendSync(s);
    EXPECT_FALSE(viser.ErAktiv());
    SyncProfilnummer spoersmaal;
    EXPECT_FALSE(andre.SpoerSync(spoersmaal));
    QTest::keyClick(&viser, Qt::Key_PageDown);
    EXPECT_FALSE(viser.ErAktiv());
    hub.prosjekt.DetachView(viser);
    hub.prosjekt.DetachView(andre);
}

// Freezing the shown window freezes the viewer, and the reverse; a frozen viewer
// neither follows nor answers.
TEST(Fremviser, FreezePassesBothWays) {
    TestSyncHub hub;
    TestFremviser viser;
    Lytter andre;
    hub.prosjekt.AttachView(viser);
    hub.prosjekt.AttachView(andre);
    viser.show();
    ASSERT_TRUE(viser.ErAktiv());

    viser.Vist()->SettFrosset(true);
    EXPECT_TRUE(viser.ErFrosset());
    SyncProfilnummer s(20);
    andre.SendSync(s);
    EXPECT_EQ(viser.Vist()->x, 0.0);
    SyncProfilnummer spoersmaal;
    EXPECT_FALSE(andre.SpoerSync(spoersmaal));

    viser.SettFrosset(false);
    EXPECT_FALSE(viser.Vist()->ErFrosset());
    viser.SettFrosset(true);
    EXPECT_TRUE(viser.Vist()->ErFrosset());
    viser.Vist()->SettFrosset(false);
    EXPECT_FALSE(viser.ErFrosset());
    andre.SendSync(s);
    EXPECT_EQ(viser.Vist()->x, 20.0);
    hub.prosjekt.DetachView(viser);
    hub.prosjekt.DetachView(andre);
}

}  // namespace
