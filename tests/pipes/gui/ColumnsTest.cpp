// The columns of the pipe point table, the culvert table and the pipe list as the
// user sees them: each heading is the one its column descriptor names, with its
// unit, and a typed key opens an editor in exactly the columns the descriptors let
// the user edit, while a paste into any other changes nothing. Edits in the pipe
// list reach the pipe as one command that undoes.

#include "core/action/History.h"
#include "pipes/gui/LedningListeView.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "toolkit/util/LoadString.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <iterator>
#include <vector>

using namespace pipetest;

namespace {

// Drives three table views with simulated key presses and clipboard pastes, and compares what they
// show and accept with expected values written out in the tests. The fixture supplies a document
// with one added pipe of three points and one culvert, so each view has a first row to work on. A
// shared helper walks that row column by column and must leave no command behind. The last test
// makes edits that do go through, reading each result from the pipe itself. The command history is
// global to the tests, so it is emptied before and after each one.
class PipeColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        ref.ledninger = &d;
        ref.stikkrenner = &s;
        // The curve is handed over as a raw pointer, so the fixture remains its owner.
        d.SettHorisontalkurvatur(h.get());
        // The first point is a manhole because the column walk uses row 0, which then has values
        // in the manhole columns too.
        NyLedning(d, "A", "Vannledning", {Kum(Roer(0, 100.0), "K1", 1000, 102, 99), Roer(20, 99.0), Slutt(Roer(40, 98.0))});
        auto k = std::make_unique<Stikkrenne>(100, 50.0, 12.0, 600, 0.02);
        unsigned at = 0;
        // The walk needs a culvert row. If adding it fails here, googletest skips the test body.
        ASSERT_TRUE(s.Tilfoey(k, at));
    }
    // Runs before the members are destroyed, so commands still in the history go while the
    // documents they were made on exist.
    void TearDown() override { Action::GlobalHistory::Instance()->Clear(); }

    // Declared before the pipes, and therefore destroyed after them, which keeps the pointer given
    // to them valid for their whole life.
    std::unique_ptr<Horisontalkurvatur> h = RettOgBue();
    Ledninger d;
    Stikkrenner s;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
};

// What one column must show and allow. The unit includes its parentheses, and an empty text means
// the column has no unit.
struct Kolonne {
    const char* tittel;
    const char* enhet;
    bool redigerbar;
};

// Walks the columns of a view's first row with real keys and a paste.
void SjekkKolonner(TabellViewBase& view, const std::vector<Kolonne>& forventet) {
    // Qt gives a widget the keyboard focus only while its window is active, so activation is
    // awaited before the list takes focus.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.GetList()->setFocus();
    const std::vector<ColumnDescriptor>& beskrivelser = view.GetColumnDescriptors();
    // Both sizes must match before the loop indexes by column. A failed assertion leaves only this
    // helper; the calling test carries on, already marked as failed.
    ASSERT_EQ(view.GetColumnCount(), static_cast<int>(forventet.size()));
    ASSERT_EQ(beskrivelser.size(), forventet.size());
    for (int c = 0; c < view.GetColumnCount(); ++c) {
        const Kolonne& k = forventet[static_cast<std::size_t>(c)];
        SCOPED_TRACE(k.tittel);
        EXPECT_EQ(view.GetColumn(c)->GetHeading(), k.tittel);
        // The descriptor holds a string resource, so the heading is checked twice: as the column
        // shows it and as the resource loads.
        EXPECT_EQ(tkl::LoadStringA(beskrivelser[static_cast<std::size_t>(c)].heading), k.tittel);
        EXPECT_EQ(view.GetColumn(c)->GetUnitText(), k.enhet);
        EXPECT_EQ(view.IsCellEditable(0, c), k.redigerbar);

        view.SetCurrentCell(0, c);
        // Only the opening of an editor matters here, so the same digit serves for text columns as
        // well.
        QTest::keyClicks(view.GetList(), QStringLiteral("5"));
        EXPECT_EQ(view.GetEditor() != nullptr, k.redigerbar);
        // Escape drops the typed digit. Had it been stored, the history check at the end would
        // fail.
        if (view.GetEditor()) QTest::keyClick(view.GetEditor(), Qt::Key_Escape);
        if (!k.redigerbar) {
            // The old text is kept for comparison. In the pipe table the locked "Høyde" shows 3.00
            // for the manhole from 99 to 102, so a 7 getting through would be seen.
            const std::string foer = view.GetCellText(0, c);
            QApplication::clipboard()->setText(QStringLiteral("7"));
            view.CmPaste();
            EXPECT_EQ(view.GetCellText(0, c), foer);
        }
    }
    // Covers the whole walk at once: neither the abandoned editors nor the refused pastes may have
    // recorded a command.
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 0u);
}

}  // namespace

TEST_F(PipeColumnsTest, HeadingsUnitsAndEditableColumnsFollowTheDescriptors) {
    ::LedningerView ledninger(d);
    ledninger.resize(980, 400);
    ledninger.show();
    // The table is null when the document has no pipes, and it is dereferenced on the next line.
    ASSERT_NE(ledninger.Tabell(), nullptr);
    SjekkKolonner(*ledninger.Tabell(), {{"Profilnr.", "(m)", true},
                                        {"Avstand", "(m)", true},
                                        {"Kum", "", true},
                                        {"Diameter", "(mm)", true},
                                        {"Topp", "(m)", true},
                                        {"Bunn", "(m)", true},
                                        {"Høyde", "(m)", false},
                                        {"Rørh.f.", "(m)", true},
                                        {"Rørh.p.", "(m)", true},
                                        {"Dim.", "(mm)", true},
                                        {"Materiell", "", true},
                                        {"Fall", "(‰)", false},
                                        {"Lengde", "(m)", false},
                                        {"Vinkel", "(°)", false},
                                        {"Retn.e.", "(°)", false}});
    ledninger.hide();

    StikkrenneView stikkrenner(s);
    stikkrenner.show();
    // "Lengde" and "Fall" are typed in for a culvert, while the pipe table above locks its columns
    // of the same names.
    SjekkKolonner(stikkrenner, {{"Profilnr.", "(m)", true},
                                {"Høyde/inn", "(m)", true},
                                {"Lengde", "(m)", true},
                                {"Dim.", "(mm)", true},
                                {"Fall", "(‰)", true},
                                {"Høyde/ut", "(m)", false}});
    EXPECT_TRUE(bokser.Shown().empty());
}

TEST_F(PipeColumnsTest, ThePipeListShowsFourColumnsAndLocksTheLast) {
    LedningListeView liste(d);
    liste.show();
    SjekkKolonner(liste, {{"Ledning", "", true},
                          {"Kategori", "", true},
                          {"Trykkledning", "", true},
                          {"Registrert", "", false}});
    // Names and categories left aligned, the answers centred.
    struct Utseende {
        int bredde;
        int justering;
    };
    const Utseende utseende[] = {{120, LedningListeView::kLeft},
                                 {120, LedningListeView::kLeft},
                                 {80, LedningListeView::kCentre},
                                 {80, LedningListeView::kCentre}};
    // Repeated although the helper compares the count, because a failure there does not stop this
    // test and the loop would then index past the array.
    ASSERT_EQ(liste.GetColumnCount(), static_cast<int>(std::size(utseende)));
    for (int c = 0; c < liste.GetColumnCount(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(liste.GetColumn(c)->GetWidth(), utseende[c].bredde);
        EXPECT_EQ(liste.GetColumn(c)->GetAlignment(), utseende[c].justering);
        EXPECT_TRUE(dynamic_cast<const LedningListeView::StringColumn*>(liste.GetColumn(c)));
    }
    EXPECT_TRUE(bokser.Shown().empty());
}

TEST_F(PipeColumnsTest, EditsInThePipeListReachThePipeAndUndo) {
    LedningListeView liste(d);
    liste.show();
    liste.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&liste));
    liste.GetList()->setFocus();
    // The pipe "A" made in SetUp, after the standard pipes of a new document.
    const unsigned rad = d.GiAntall() - 1;
    ASSERT_EQ(d.Element(rad).GiNavn(), "A");
    // The pressure cases below take "fall" as their starting value.
    ASSERT_FALSE(d.Element(rad).ErTrykkledning());

    auto navn = [](const Ledning& l) { return l.GiNavn(); };
    auto kategori = [](const Ledning& l) { return l.GiKategori(); };
    auto trykk = [](const Ledning& l) { return std::string(l.ErTrykkledning() ? "trykk" : "fall"); };
    // One edit and its expected result. The reader function picks the field to compare, which lets
    // one loop serve all three columns.
    struct Tilfelle {
        const char* hva;
        int kolonne;
        bool lim;  // pasted rather than typed
        const char* tekst;
        std::function<std::string(const Ledning&)> verdi;
        const char* etter;  // the pipe's value after the edit; before it when it changes nothing
    };
    const Tilfelle tilfeller[] = {
        {"a typed name", 0, false, "Hovedledning", navn, "Hovedledning"},
        {"a pasted name", 0, true, "Ny", navn, "Ny"},
        {"a typed category", 1, false, "Overvannsledning", kategori, "Overvannsledning"},
        {"a typed first letter turns the pressure on", 2, false, "j", trykk, "trykk"},
        {"a pasted answer", 2, true, "Ja", trykk, "trykk"},
        {"an answer that is none changes nothing", 2, false, "x", trykk, "fall"},
    };
    Action::History* historie = Action::GlobalHistory::Instance();
    // Every case starts from the same pipe, since a change is undone and the history emptied
    // before the next. For "j" the value goes from "fall" to "trykk", the position becomes 1, and
    // undo gives "fall" again; for "x" both value and position stay put.
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const std::string foer = t.verdi(d.Element(rad));
        liste.SetCurrentCell(static_cast<int>(rad), t.kolonne);
        if (t.lim) {
            QApplication::clipboard()->setText(platform::toQt(t.tekst));
            liste.CmPaste();
        } else {
            for (QChar ch : platform::toQt(t.tekst)) {
                // The target is chosen anew for each key: the "H" of "Hovedledning" goes to the
                // list and opens the editor, which then receives the rest.
                QWidget* maal = liste.GetEditor() ? static_cast<QWidget*>(liste.GetEditor())
                                                  : static_cast<QWidget*>(liste.GetList());
                QTest::keyClicks(maal, QString(ch));
            }
            ASSERT_NE(liste.GetEditor(), nullptr);
            // Typed text is committed with Return, whereas a paste takes effect without an editor.
            QTest::keyClick(liste.GetEditor(), Qt::Key_Return);
        }
        EXPECT_EQ(t.verdi(d.Element(rad)), t.etter);
        const bool endret = foer != t.etter;
        EXPECT_EQ(historie->Position(), endret ? 1u : 0u);
        if (endret) {
            historie->Undo();
            EXPECT_EQ(t.verdi(d.Element(rad)), foer);
        }
        historie->Clear();
    }
    EXPECT_TRUE(bokser.Shown().empty());
}
