/*
 * Tests the dialogs that add and edit the points of a table, using key presses and mouse clicks on
 * a live view. LagKontroller builds the shared fields and buttons, LesPunkt turns the fields into
 * a point, and the base templates use its answer and the table's to report an error or carry on.
 * The add dialog stays open beside the test, which works on it directly. The edit dialog blocks in
 * Execute, so its steps are put in editDuring before the command is sent.
 */
#include "ui/gui/dialog/ElementDlg.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "tests/core/gui/PunktView.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/controls/FloatEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace viewtest;

constexpr int kPunktDlg = 4300;

// The station and height fields with the dialog's buttons, as the point dialogs of
// the program lay them out.
template <class D>
void LagKontroller(D* dlg, tkl::owl::TFloatEdit*& stasjon, tkl::owl::TFloatEdit*& hoeyde, QWidget* ekstra = nullptr,
                   QWidget* gruppe = nullptr) {
    // The layout order is the optional text on top, then the two fields, the optional group and
    // last the buttons.
    auto* outer = new QVBoxLayout(dlg);
    if (ekstra) outer->addWidget(ekstra);
    auto* form = new QFormLayout;
    // The dialogs leave their field pointers unset until this call, which fills them through the
    // references. The fields are children of dlg and are deleted with it.
    stasjon = new tkl::owl::TFloatEdit(dlg, 201, 9, 2);
    hoeyde = new tkl::owl::TFloatEdit(dlg, 202, 8, 2);
    form->addRow(platform::toQt("&Profilnr.:"), stasjon);
    form->addRow(platform::toQt("&Høyde:"), hoeyde);
    outer->addLayout(form);
    if (gruppe) outer->addWidget(gruppe);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), dlg);
    auto* cancel = new QPushButton(QStringLiteral("Avbryt"), dlg);
    // The tests look the buttons up by these ids, 1 and 2. The captions are only a start: the add
    // dialog shows "Tilføy" on the first and changes the second to "Lukk" after an addition.
    tkl::owl::SetControlId(ok, StandardDialog::IDOK);
    tkl::owl::SetControlId(cancel, StandardDialog::IDCANCEL);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}

// Returns false when either field is blank. Both are checked before p is touched, so a refused
// point is never half filled.
bool LesPunkt(tkl::owl::TFloatEdit* stasjon, tkl::owl::TFloatEdit* hoeyde, Punkt& p) {
    if (stasjon->text().trimmed().isEmpty() || hoeyde->text().trimmed().isEmpty()) return false;
    p.stasjon = stasjon->GetValue();
    p.hoeyde = hoeyde->GetValue();
    return true;
}

// Add dialog for a PunktView, working on the view's own table. It counts successful additions so
// that a test can tell them from refusals.
class PunktTilfoeyDlg : public ElementTilfoeyDlgT<Punkt> {
public:
    PunktTilfoeyDlg(PunktView* view)
        : ElementTilfoeyDlgT<Punkt>(&view->GiTabell(), view, kPunktDlg, std::string("Tilføy punkt")) {
        LagKontroller(this, stasjon, hoeyde);
    }
    bool LesFraDialog(Punkt& p) override { return LesPunkt(stasjon, hoeyde, p); }
    void VisFeil() override { MessageBox("Punktet kan ikke tilføyes.", "Tilføy punkt", platform::MB_ICONEXCLAMATION); }
    // Runs after a successful addition. The station is focused and selected, so the next number
    // typed replaces the old one and points can be entered in a row.
    void Tilfoeyd() override {
        ++tilfoeyd;
        stasjon->setFocus();
        stasjon->selectAll();
    }
    tkl::owl::TFloatEdit* stasjon;
    tkl::owl::TFloatEdit* hoeyde;
    int tilfoeyd = 0;
};

// Edit dialog for one row, given by its index when the dialog is made. A refusal is counted in
// feil, whether it comes from a blank field or from the table.
class PunktEndreDlg : public ElementEndreDlgT<Punkt> {
public:
    PunktEndreDlg(PunktView* view, unsigned indeks)
        : ElementEndreDlgT<Punkt>(&view->GiTabell(), indeks, view, kPunktDlg, std::string("Endre punkt")) {
        LagKontroller(this, stasjon, hoeyde);
    }
    // Fills the fields from the table row; with two decimals, station 20 appears as "20.00".
    void VisElement() override {
        const Punkt& p = tabell->Element(indeks);
        stasjon->SetValue(p.stasjon);
        hoeyde->SetValue(p.hoeyde);
    }
    bool LesFraDialog(Punkt& p) override { return LesPunkt(stasjon, hoeyde, p); }
    void VisFeil() override {
        ++feil;
        MessageBox("Punktet kan ikke endres.", "Endre punkt", platform::MB_ICONEXCLAMATION);
    }
    tkl::owl::TFloatEdit* stasjon;
    tkl::owl::TFloatEdit* hoeyde;
    int feil = 0;
};

class ElementDlgTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        doc = std::make_unique<PunktDoc>();
        // Stations 0 to 180 in steps of 20, each point 0.75 higher than the one before: row 1 is
        // station 20 at height 100.75.
        for (int i = 0; i < 10; ++i) doc->Legg(i * 20.0, 100.0 + i * 0.75);
        Registrer(*doc, "PNKT punkter");
        view = std::make_unique<PunktView>(*doc);
        view->setWindowTitle(QStringLiteral("Punkter"));
        // Allocated with new because the add dialog lives on after this call, unlike the edit
        // dialog below, which sits on the stack while it runs.
        view->makeAddDialog = [](PunktView* v) { return new PunktTilfoeyDlg(v); };
        view->editRow = [this](PunktView* v, int row) {
            PunktEndreDlg dialog(v, static_cast<unsigned>(row));
            // Without editDuring the dialog runs with nothing to close it, so a test sets the
            // steps before it sends the edit command.
            editResult = editDuring ? Execute(dialog, editDuring) : dialog.Execute();
        };
        view->resize(300, 260);
        view->show();
        view->activateWindow();
        // Keyboard focus needs an active window, so this wait has to come before setFocus().
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
    }
    void TearDown() override {
        // The view was built on *doc, so it goes before the document, and both go before the base
        // fixture is torn down.
        view.reset();
        doc.reset();
        ViewFixture::TearDown();
    }

    // Runs the dialog modally with `during` once it shows; closes it with 99 when
    // `during` left it open.
    template <class D>
    static int Execute(D& dialog, std::function<void(D&)> during) {
        // A zero timer fires first when an event loop runs, which here is the one inside
        // dialog.Execute(). With the dialog as context object, a timer still pending is dropped if
        // the dialog is destroyed. The code 99 ends a dialog left open and differs from both IDOK
        // and IDCANCEL, so the result shows what happened.
        QTimer::singleShot(0, &dialog, [&dialog, during] {
            during(dialog);
            QTimer::singleShot(0, &dialog, [&dialog] {
                if (dialog.isVisible()) dialog.done(99);
            });
        });
        return dialog.Execute();
    }
    static void Skriv(QLineEdit* edit, const QString& text) {
        // With the old text selected, the typed keys replace it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static QString Knappetekst(QWidget* dialog, int id) {
        return qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dialog, id))->text();
    }

    std::unique_ptr<PunktDoc> doc;
    std::unique_ptr<PunktView> view;
    std::function<void(PunktEndreDlg&)> editDuring;
    int editResult = 0;
};

TEST_F(ElementDlgTest, TheAddDialogAddsElementAfterElementAndStaysOpen) {
    platform::ScriptedMessageBoxes boxes;
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(CM_ADD, view->GetList()));
    // The view keeps track of its open add dialog, which is how the test gets hold of it.
    auto* dlg = dynamic_cast<PunktTilfoeyDlg*>(view->GiTilfoeyDlg());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Knappetekst(dlg, 1), platform::toQt("Tilføy"));
    EXPECT_EQ(Knappetekst(dlg, 2), QStringLiteral("Avbryt"));

    Skriv(dlg->stasjon, QStringLiteral("30"));
    Skriv(dlg->hoeyde, QStringLiteral("99,5"));
    // Return in a field works as a press on the add button.
    QTest::keyClick(dlg->hoeyde, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->tilfoeyd, 1);
    EXPECT_EQ(Knappetekst(dlg, 2), QStringLiteral("Lukk"));
    ASSERT_EQ(doc->GiAntall(), 11u);
    // Station 30 goes between 20 and 40, so it takes index 2, and "99,5" with a decimal comma is
    // read as 99.5.
    EXPECT_EQ(doc->Element(2).stasjon, 30.0);
    EXPECT_EQ(doc->Element(2).hoeyde, 99.5);
    EXPECT_EQ(view->GetCurrentRow(), 2);  // the row at its sorted place, selected
    EXPECT_EQ(dlg->focusWidget(), dlg->stasjon);

    // The same station again: refused, the message shown, the table unchanged.
    QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(doc->GiAntall(), 11u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Punktet kan ikke tilføyes.");
    // Empty fields are refused the same way.
    dlg->hoeyde->clear();
    QTest::keyClick(dlg->stasjon, Qt::Key_Return);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    // Neither refusal reached Tilfoeyd, so the count still stands at the one real addition.
    EXPECT_EQ(dlg->tilfoeyd, 1);

    // "Lukk" closes; the view forgets the dialog; what was added stays.
    QPointer<QWidget> guard = dlg;
    QTest::mouseClick(qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 2)), Qt::LeftButton);
    EXPECT_EQ(view->GiTilfoeyDlg(), nullptr);
    EXPECT_TRUE(platform::CommandRouter::Instance().IsEnabled(CM_ADD, view->GetList()));
    // The closed dialog is deleted later through a posted event. Sending those events by hand
    // makes the deletion happen now, so that guard can be checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(doc->GiAntall(), 11u);

    // Undo from the history takes the addition back.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(doc->GiAntall(), 10u);
    EXPECT_EQ(Stasjoner(*doc)[2], 40.0);
}

// Covers a blank field, a change that moves the row, a clash with an existing station, and undo.
TEST_F(ElementDlgTest, TheEditDialogClosesWhenItsChangeSucceeded) {
    platform::ScriptedMessageBoxes boxes;
    view->SetCurrentCell(1, 0);
    // Rejected values keep it open; a good change closes it and moves the row.
    editDuring = [](PunktEndreDlg& d) {
        EXPECT_EQ(d.stasjon->text(), QStringLiteral("20.00"));
        EXPECT_EQ(d.hoeyde->text(), QStringLiteral("100.75"));
        d.hoeyde->clear();
        QTest::keyClick(d.stasjon, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.feil, 1);
        // Row 1 moves from 20 to 85: with 20 gone the order is 0, 40, 60, 80, 85, so the point
        // ends at index 4 and the selection follows it.
        Skriv(d.stasjon, QStringLiteral("85"));
        Skriv(d.hoeyde, QStringLiteral("7"));
        QTest::keyClick(d.hoeyde, Qt::Key_Return);
    };
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(CM_EDIT, view->GetList()));
    EXPECT_EQ(editResult, StandardDialog::IDOK);
    // The one message comes from the blank height; the accepted change shows none.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Stasjoner(*doc), (std::vector<double>{0, 40, 60, 80, 85, 100, 120, 140, 160, 180}));
    EXPECT_EQ(view->GetCurrentRow(), 4);

    // A change onto an existing station is refused by the table: the dialog stays.
    view->SetCurrentCell(0, 0);
    editDuring = [](PunktEndreDlg& d) {
        Skriv(d.stasjon, QStringLiteral("40"));
        QTest::keyClick(d.stasjon, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // This is a new dialog object, so feil counts from 0 again.
        EXPECT_EQ(d.feil, 1);
        QTest::keyClick(d.stasjon, Qt::Key_Escape);
    };
    view->CmEndreElement();
    EXPECT_EQ(editResult, StandardDialog::IDCANCEL);
    EXPECT_EQ(doc->Element(0).stasjon, 0.0);

    // The refused change left nothing in the history, so this one Undo takes back the move from 20
    // to 85, along with the height.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(Stasjoner(*doc)[1], 20.0);
    EXPECT_EQ(doc->Element(1).hoeyde, 100.75);
}

// ---------------------------------------------------------------------------
// Layer-boundary point dialogs

class UPunktTilfoeyDlg : public TDUTilfoeyDlgT<Punkt> {
public:
    UPunktTilfoeyDlg(PunktView* view, double stasjonTverrprofil)
        : TDUTilfoeyDlgT<Punkt>(&view->GiTabell(), view, kPunktDlg, 5801, stasjonTverrprofil) {
        // Tekst() and Gruppe() come from the base dialog, which makes the cross-section text and
        // the group of position buttons; here they are only given their place in the layout.
        LagKontroller(this, stasjon, hoeyde, Tekst(), Gruppe());
    }
    bool LesFraDialog(Punkt& p) override { return LesPunkt(stasjon, hoeyde, p); }
    tkl::owl::TFloatEdit* stasjon;
    tkl::owl::TFloatEdit* hoeyde;
};

TEST_F(ViewFixture, TheInsertPositionGroupPlacesNewPoints) {
    // Station numbers get width 9 and three decimals, which is why 1250 reads "1250.000" in the
    // title.
    formats->SettTallFormat(Profilnummer, TallFormat{9, 3});
    UsortertDoc doc;
    // Four points with stations 0 to 3; the insert position, not the station, decides where a new
    // one goes.
    for (int i = 0; i < 4; ++i) doc.Legg(i, 10 + i);
    Registrer(doc, "PNKT usortert");
    PunktView view(doc);
    view.resize(300, 200);
    view.show();
    UPunktTilfoeyDlg dlg(&view, 1250);
    EXPECT_EQ(dlg.windowTitle(), platform::toQt("Tilføy punkt (Tverrprofil 1250.000)"));
    dlg.Create();
    EXPECT_EQ(dlg.Tekst()->text(), QStringLiteral("Tverrprofil"));
    auto button = [&](int id) { return qobject_cast<QRadioButton*>(tkl::owl::GetDlgItem(&dlg, id)); };
    EXPECT_TRUE(button(Innsettingsgruppe::kOeverst)->isChecked());  // set when shown

    struct Case {
        int selected;
        int button;
        unsigned position;
    };
    // With row 2 selected, before gives 2 and after gives 3, while top is 0 and bottom is the row
    // count, 4. With no selection (-1) the answers are those for row 0: 0 before and 1 after.
    const Case cases[] = {
        {2, Innsettingsgruppe::kOeverst, 0},     {2, Innsettingsgruppe::kFoerMerket, 2},
        {2, Innsettingsgruppe::kEtterMerket, 3}, {2, Innsettingsgruppe::kNederst, 4},
        {-1, Innsettingsgruppe::kFoerMerket, 0}, {-1, Innsettingsgruppe::kEtterMerket, 1},
    };
    for (const Case& c : cases) {
        view.GetList()->SetSelIndex(c.selected);
        button(c.button)->setChecked(true);
        EXPECT_EQ(dlg.GiInnsettingsposisjon(Punkt{}), c.position) << c.selected << " " << c.button;
    }
    // A disabled button does not count: the selected row decides.
    view.GetList()->SetSelIndex(3);
    button(Innsettingsgruppe::kNederst)->setChecked(true);
    button(Innsettingsgruppe::kNederst)->setEnabled(false);
    // The bottom button is still checked and would give 4, but as it is disabled the selected row
    // 3 is returned.
    EXPECT_EQ(dlg.GiInnsettingsposisjon(Punkt{}), 3u);
    button(Innsettingsgruppe::kNederst)->setEnabled(true);

    // After row 2 with "&Etter merket": the new point lands at index 3.
    view.GetList()->SetSelIndex(2);
    button(Innsettingsgruppe::kEtterMerket)->setChecked(true);
    dlg.stasjon->setText(QStringLiteral("7"));
    dlg.hoeyde->setText(QStringLiteral("70"));
    dlg.EvCommand(StandardDialog::IDOK);
    ASSERT_EQ(doc.GiAntall(), 5u);
    // Station 7 is larger than all the others, yet it lands ahead of the last point, so the chosen
    // position is kept and nothing is sorted.
    EXPECT_EQ(doc.Element(3).stasjon, 7.0);
    EXPECT_EQ(view.GetCurrentRow(), 3);
}

// ---------------------------------------------------------------------------
// Pictures to look at: a table view with ten rows and a modal element dialog.

TEST_F(ElementDlgTest, Screenshots) {
    view->resize(330, 260);
    view->SetCurrentCell(3, 1);
    QApplication::processEvents();
    const QImage table = view->grab().toImage();
    EXPECT_FALSE(table.isNull());
    table.save(QString::fromStdString((tavo::test::artifactDir() / "table-view.png").string()));
    // F2 opens the cell editor in the table, so the second picture shows a cell being edited.
    QTest::keyClick(view->GetList(), Qt::Key_F2);
    ASSERT_TRUE(view->IsEditing());
    QApplication::processEvents();
    view->grab().save(QString::fromStdString((tavo::test::artifactDir() / "table-view-editing.png").string()));
    QTest::keyClick(view->GetEditor(), Qt::Key_Escape);

    QImage dialogImage;
    editDuring = [&dialogImage](PunktEndreDlg& d) {
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        dialogImage = d.grab().toImage();
        // Closing with IDCANCEL leaves the point as it was, and the follow-up timer in Execute
        // finds the dialog already hidden.
        d.done(StandardDialog::IDCANCEL);
    };
    view->CmEndreElement();
    // The image is filled only inside editDuring, so a null image means the dialog never got that
    // far.
    ASSERT_FALSE(dialogImage.isNull());
    dialogImage.save(QString::fromStdString((tavo::test::artifactDir() / "element-dialog.png").string()));

    UsortertDoc udoc;
    udoc.Legg(-3.5, 101.2);
    PunktView uview(udoc);
    UPunktTilfoeyDlg add(&uview, 1250);
    add.Create();
    QApplication::processEvents();
    add.grab().save(QString::fromStdString((tavo::test::artifactDir() / "element-add-dialog.png").string()));
}

}  // namespace
