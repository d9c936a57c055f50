// Every dialog that the main menu and the views' shortcut menus and keys open on the
// sample project, found from the menus and the windows' action tables rather than
// from a list, with the dialogs their "..." buttons open in turn: every number field
// in them has a kind, and takes what a user may type only as the kind allows. Each
// of the far values, the non-numbers and the edge cases below is typed into each
// field; what the kind refuses is refused through the dialog's OK on its field, in
// the kind's words, with the project, its changed flag and its history as they were;
// what it takes is read as the number typed. The program never ends.
#include "app/gui/TavoRapport.h"
#include "app/gui/Visninger.h"
#include "core/action/History.h"
#include "core/psl/TOStream_PSL.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "plan_view/gui/PlanDialoger.h"
#include "platform/Paths.h"
#include "platform/RecordingPrinter.h"
#include "platform/gui/RoutedActions.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/Kontekstmenyer.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/Shell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/gui/window/GrafiskVindu.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <typeinfo>

namespace dialogfelter {

namespace fs = std::filesystem;

// What is typed into every field. A far value or a text that is no number must be
// refused; the others are refused or taken as the kind says; the blank is left to
// the dialog (several read it as "no value").
struct Verdi {
    const char* tekst;
    bool maaAvvises;
};
const Verdi kVerdier[] = {
    {"1e308", true},        {"-1e308", true},       {"1e15", true},  {"-1e15", true},
    {"nan", true},          {"inf", true},          {"2147483648", false}, {"-2147483649", false},
    {"1e-320", false},      {"12abc", true},        {"", false},     {"1", false},
};

class StubAapner : public tkl::ShellOpener {
public:
    StubAapner() { tkl::SetShellOpener(this); }
    ~StubAapner() override { tkl::SetShellOpener(nullptr); }
    bool Execute(std::string_view, const fs::path&, std::string_view, const fs::path&) override { return true; }
};

// One field the walk found.
struct Funnet {
    std::string dialog;
    std::string felt;
    std::string art;
};

class DialogFieldsWalkTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        RegistrerProgrammetsVisninger();
        HverKommandoEtSteg();
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        LeggTemakoderVedProgrammet();
        prosjekt_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), prosjekt_);
        // No file dialog picks a file: an import or an export stops there, after its
        // options dialog (the file dialog's "Alternativer" button) is walked.
        TCustomOpenSaveDialog::SetRunner([](TCustomOpenSaveDialog& d) {
            if (auto* i = dynamic_cast<ImportBaseDlg*>(&d)) i->VisAlternativer();
            if (auto* e = dynamic_cast<EksportBaseDlg*>(&d)) e->VisAlternativer();
            d.Dialog()->reject();
        });
        utskriftsvinduer_.emplace();
        Start("\"" + prosjekt_.string() + "\"", [this](Tavo& t) {
            RapportTjenester tjenester;
            tjenester.aapne = [](const fs::path&, const std::string&) { return true; };
            t.SettRapporttjenester(tjenester);
            RegistrerProgrammetsVisninger();
            t.SettKrasjbehandler([this](const std::exception* e) { feil_.push_back(e ? e->what() : "?"); });
        });
        platform::CommandRouter::Instance().SetErrorHandler([this](const std::exception& e) { feil_.push_back(e.what()); });
        ASSERT_NE(app_->GiParsell(), nullptr);
        Frame()->resize(1600, 1100);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }

    std::string Kropp() const {
        std::ostringstream tekst;
        PSL::TOStream_PSL out(tekst);
        app_->GiParsell()->Skriv(out);
        return tekst.str();
    }

    // Runs a command as its menu item does, the cross-sections computed first as
    // they are while a user reads the menu.
    bool Kjoer(int id, QWidget* opphav) {
        app_->StartIdle();
        for (int runde = 0; runde < 100000 && app_->IdleAktiv(); ++runde) QCoreApplication::processEvents();
        if (!platform::CommandRouter::Instance().IsEnabled(id, opphav)) return false;
        const bool kjoert = platform::CommandRouter::Instance().Route(id, opphav);
        QCoreApplication::processEvents();
        return kjoert;
    }

    // The routed items of one view's shortcut menus, and the commands of its
    // graphic windows that only a key reaches.
    std::vector<Kontekstfanger::Punkt> KontekstmenyerOgTaster(QWidget* visning) {
        std::vector<Kontekstfanger::Punkt> punkter = Kontekstmenyer(visning);
        QList<QWidget*> alle = visning->findChildren<QWidget*>();
        alle.prepend(visning);
        // A graphic window's commands that only a key reaches (the centre dialog).
        // By their C++ type: the windows have no meta-object of their own.
        for (QWidget* w : alle)
            if (auto* v = dynamic_cast<GrafiskVindu::Vindu*>(w))
                for (const platform::ActionEntry& a : v->Handlinger().Entries())
                    if (!a.keys.empty()) punkter.push_back({a.id, v, {}});
        return punkter;
    }

    fs::path prosjekt_;
    std::vector<std::string> feil_;
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

// Walks every dialog window that shows while it lives: its number fields, then the
// dialogs its "..." buttons open, then cancels it.
class Dialogvandrer : public QObject {
public:
    Dialogvandrer(std::function<std::string()> kropp, std::function<bool()> endret)
        : QObject(qApp), kropp_(std::move(kropp)), endret_(std::move(endret)) {
        qApp->installEventFilter(this);
    }
    ~Dialogvandrer() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* d = qobject_cast<QDialog*>(o);
        if (!d || !d->isWindow() || qobject_cast<QFileDialog*>(d) || qobject_cast<QMessageBox*>(d)) return false;
        QPointer<QDialog> p(d);
        QTimer::singleShot(0, this, [this, p] {
            if (p && p->isVisible()) Vandre(p);
        });
        return false;
    }

    std::vector<Funnet> funnet;
    std::set<std::string> dialoger;
    platform::ScriptedMessageBoxes bokser;

private:
    static std::string Navn(QWidget* w) { return w ? typeid(*w).name() : "-"; }

    void Vandre(QPointer<QDialog> d) {
        const std::string tittel = platform::toUtf8(platform::fromQt(d->windowTitle()));
        // The same dialog of the same window is walked once; a property sheet is
        // known by its pages too (one print dialog opens the sheet of each drawing).
        std::string noekkel = Navn(d) + "|" + tittel + "|" + Navn(d->parentWidget());
        if (auto* ark = dynamic_cast<StandardPropertySheet*>(d.data()))
            for (int i = 0; i < ark->PageCount(); ++i) noekkel += "|" + Navn(ark->Page(i));
        const bool ny = dialoger.insert(noekkel).second;
        if (ny && dybde_ < 4) {
            ++dybde_;
            SCOPED_TRACE("dialog " + tittel);
            const std::string foer = kropp_();
            const bool varEndret = endret_();
            const std::size_t steg = Action::GlobalHistory::Instance()->Position();
            HverSide(d, [&](QWidget* rot) { Felter(d, rot, tittel); });
            if (d) {
                EXPECT_EQ(kropp_(), foer) << "the project text changed";
                EXPECT_EQ(endret_(), varEndret) << "the changed flag";
                EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg) << "the history";
            }
            HverSide(d, [&](QWidget* rot) { Knapper(d, rot); });
            --dybde_;
        }
        if (!d) return;
        d->reject();
        QCoreApplication::processEvents();
        if (d && d->isVisible()) d->hide();
    }

    // Each page of a property sheet, shown in turn, or the dialog itself, while the
    // dialog lives.
    static void HverSide(const QPointer<QDialog>& d, const std::function<void(QWidget*)>& gjoer) {
        auto* ark = dynamic_cast<StandardPropertySheet*>(d.data());
        const int sider = ark ? ark->PageCount() : 1;
        for (int i = 0; i < sider && d; ++i) {
            QWidget* rot = d;
            if (ark) {
                ark->SelectPage(i);
                QCoreApplication::processEvents();
                rot = ark->Page(i);
            }
            gjoer(rot);
        }
    }

    // The dialogs that the "..." buttons of the page open: for each row of its list
    // where it has one (a print dialog's drawings, whose button is grey until a row is
    // picked).
    void Knapper(QPointer<QDialog> d, QWidget* rot) {
        std::vector<QPointer<QPushButton>> knapper;
        for (QPushButton* b : rot->findChildren<QPushButton*>())
            if (b->text().endsWith(QStringLiteral("...")) && b->isVisibleTo(d)) knapper.emplace_back(b);
        QListWidget* liste = rot->findChild<QListWidget*>();
        const int rader = liste ? std::min(liste->count(), 6) : 0;
        for (const QPointer<QPushButton>& b : knapper)
            for (int r = 0; r < std::max(rader, 1) && d && b; ++r) {
                if (liste && r < rader) liste->setCurrentRow(r);
                if (!b->isEnabled()) continue;
                b->click();
                QCoreApplication::processEvents();
            }
    }

    void Felter(QPointer<QDialog> d, QWidget* rot, const std::string& tittel) {
        std::vector<QPointer<tkl::owl::TFloatEdit>> felter;
        for (QWidget* w : rot->findChildren<QWidget*>())
            if (auto* f = dynamic_cast<tkl::owl::TFloatEdit*>(w); f && f->isVisibleTo(d) && f->isEnabledTo(d) && !f->isReadOnly())
                felter.emplace_back(f);
        for (const QPointer<tkl::owl::TFloatEdit>& f : felter) {
            if (!d || !d->isVisible() || !f) return;
            const std::string navn = platform::toUtf8(tkl::owl::FieldName(f));
            const std::string art = f->HasKind() ? platform::toUtf8(f->GetKind().name) : "";
            funnet.push_back({tittel, navn + " (" + std::to_string(tkl::owl::GetControlId(f)) + ")", art});
            SCOPED_TRACE("field " + navn);
            if (!f->HasKind() || f->GetKind().name.empty()) {
                ADD_FAILURE() << "a number field without a kind: " << tittel << ", " << navn;
                continue;
            }
            const QString opprinnelig = f->text();
            for (const Verdi& v : kVerdier) {
                if (!d || !d->isVisible() || !f) return;
                Skriv(d, rot, f, v);
            }
            if (f) f->setText(opprinnelig);
        }
    }

    void Skriv(QPointer<QDialog> d, QWidget* rot, tkl::owl::TFloatEdit* f, const Verdi& v) {
        SCOPED_TRACE(std::string("typed ") + v.tekst);
        f->setFocus();
        f->selectAll();
        if (*v.tekst) QTest::keyClicks(f, QString::fromLatin1(v.tekst));
        else f->clear();
        const std::string tekst = platform::fromQt(f->text());
        // A text longer than the field holds is cut where the user's typing stops.
        const bool hel = tekst == v.tekst;
        const std::optional<double> tall = tkl::ParseTypedDecimal(tekst);
        const bool blank = tekst.find_first_not_of(" \t") == std::string::npos;
        const bool avvistAvSjekken = tkl::owl::FindRefusedField(rot) == f;
        if (blank) {
            EXPECT_FALSE(avvistAvSjekken) << "a blank field is the dialog's to read";
            return;
        }
        const bool maa = !tall || !std::isfinite(*tall) || std::fabs(*tall) >= 1e15 || (hel && v.maaAvvises);
        if (!avvistAvSjekken && !maa) {
            // Taken: what the dialog reads is the number typed, at the field's decimals.
            EXPECT_FALSE(f->ValueRefusal().has_value());
            const std::optional<double> lest = f->TypedValue();
            ASSERT_TRUE(lest.has_value());
            EXPECT_NEAR(*lest, *tall, 0.5 * std::pow(10.0, -f->Decimals())) << "a number other than the one typed";
            return;
        }
        const std::string foer = kropp_();
        bokser.Clear();
        Ok(d);
        if (!d || !d->isVisible()) {
            ADD_FAILURE() << "the dialog took " << tekst;
            return;
        }
        ASSERT_FALSE(bokser.Shown().empty()) << "refused without a word";
        const std::string& ord = bokser.Shown()[0].text;
        if (avvistAvSjekken) {
            // Refused by the dialogs' one check, on the field, in its kind's words.
            std::string ventet;
            if (const std::optional<std::string> nei = f->ValueRefusal()) {
                ventet = *nei;
                EXPECT_NE(ventet.find(f->GetKind().name.substr(1)), std::string::npos) << ventet;
            } else {
                ventet = tkl::LoadStringA(tkl::owl::kTekstIkkeTall);
                ventet.replace(ventet.find("%s"), 2, tkl::owl::FieldName(f));
                EXPECT_FALSE(tkl::owl::FieldName(f).empty());
            }
            EXPECT_EQ(platform::toUtf8(ord), platform::toUtf8(ventet));
            EXPECT_EQ(bokser.Shown()[0].caption, tkl::LoadStringA(tkl::owl::kTekstVerdikontroll));
            EXPECT_EQ(d->focusWidget(), f) << "not refused on its field";
        } else {
            // Refused by the dialog itself, in its kind's words (the scale dialog keeps
            // its window's range).
            EXPECT_NE(ord.find(f->GetKind().name.substr(1)), std::string::npos) << platform::toUtf8(ord);
        }
        EXPECT_EQ(kropp_(), foer);
    }

    static void Ok(QPointer<QDialog> d) {
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (tkl::owl::GetControlId(b) == StandardDialog::IDOK && b->isVisibleTo(d)) {
                b->click();
                QCoreApplication::processEvents();
                return;
            }
        d->accept();
        QCoreApplication::processEvents();
    }

    std::function<std::string()> kropp_;
    std::function<bool()> endret_;
    int dybde_ = 0;
};

TEST_F(DialogFieldsWalkTest, EveryNumberFieldOfEveryDialogKeepsItsKind) {
    StubAapner aapner;
    Dialogvandrer vandrer([this] { return Kropp(); }, [this] { return app_->GiParsell()->IsDirty(); });
    // Commands that end the walk or replace the project, and the help pages.
    const std::set<int> hoppOver = {24310, 24331, 24332, 24365, 421, 500, 501, 502};
    // The items first: running them rebuilds menus (the window list).
    std::vector<std::pair<int, std::string>> hoved;
    std::vector<std::pair<int, std::string>> vis;
    std::function<void(QMenu*, const std::string&)> samle = [&](QMenu* meny, const std::string& sti) {
        for (QAction* a : meny->actions()) {
            if (a->isSeparator()) continue;
            const std::string tekst = platform::toUtf8(platform::fromQt(a->text()));
            if (a->menu()) {
                samle(a->menu(), sti + tekst + "/");
                continue;
            }
            const int id = platform::RoutedCommandId(a);
            if (!id || hoppOver.count(id)) continue;
            hoved.emplace_back(id, sti + tekst);
            if (sti.rfind("&Vis/", 0) == 0) vis.emplace_back(id, sti + tekst);
        }
    };
    for (QAction* a : Frame()->menuBar()->actions())
        if (a->menu()) samle(a->menu(), platform::toUtf8(platform::fromQt(a->text())) + "/");
    for (const auto& [id, sti] : hoved) {
        SCOPED_TRACE(sti);
        feil_.clear();
        Kjoer(id, Frame());
        for (const std::string& f : feil_) ADD_FAILURE() << "error: " << f;
        ASSERT_NE(app_->GiParsell(), nullptr);
    }
    ASSERT_FALSE(vis.empty());
    // Every view of the "Vis" menu, with what its shortcut menus and keys open.
    for (const auto& [visId, sti] : vis) {
        SCOPED_TRACE(sti);
        Frame()->Klient()->closeAllSubWindows();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Kjoer(visId, Frame()));
        QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
        ASSERT_TRUE(barn && barn->widget());
        std::set<int> sett;
        for (const Kontekstfanger::Punkt& k : KontekstmenyerOgTaster(barn->widget())) {
            if (!k.opphav || !sett.insert(k.id).second) continue;
            feil_.clear();
            Kjoer(k.id, k.opphav);
            for (const std::string& f : feil_) ADD_FAILURE() << "error: " << k.id << ": " << f;
            ASSERT_NE(app_->GiParsell(), nullptr);
        }
    }
    EXPECT_EQ(modaltest::GlemVentende(), 0u);
    // The walk reaches the dialogs that hold the kinds that had no range before.
    std::set<std::string> arter;
    for (const Funnet& f : vandrer.funnet) arter.insert(f.art);
    for (const char* art : {"profilnummeret", "koordinaten", "h\xF8yden", "m\xE5lestokken", "lengden p\xE5 papiret",
                            "dimensjonen", "avviket", "radien", "retningen", "promilleverdien", "lengden"})
        EXPECT_TRUE(arter.count(platform::toUtf8(art))) << "no field of kind " << platform::toUtf8(art);
    if (std::getenv("TAVO_TRACE"))
        for (const Funnet& f : vandrer.funnet)
            std::fprintf(stderr, "%s | %s | %s\n", f.dialog.c_str(), f.felt.c_str(), f.art.c_str());
    std::fprintf(stderr, "%zu dialogs, %zu fields\n", vandrer.dialoger.size(), vandrer.funnet.size());
}

// Right-click on the plan window, Egenskaper..., 1e308 typed into Senter X and
// Return: the value is refused on the field in the words of coordinates, and the
// window, its preset and the program go on as they were.
TEST_F(DialogFieldsWalkTest, ThePlanPropertiesRefuseAFarCentreOnItsField) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_TRUE(Kjoer(Tavo::CM_HORISONTALPLAN, Frame()));
    QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
    ASSERT_TRUE(barn && barn->widget());
    auto* vindu = dynamic_cast<HorisontalplanVindu*>(barn->widget());
    ASSERT_NE(vindu, nullptr);
    const auto senter = vindu->GiSenter();
    bool aapen = false;
    std::string fokus;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<HorisontalplanVinduEgenskaperDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        tkl::owl::TFloatEdit* x = dlg->SenterX();
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("1e308"));
        QTest::keyClick(x, Qt::Key_Return);
        QCoreApplication::processEvents();
        aapen = dlg->isVisible();
        fokus = dlg->focusWidget() == x ? "X" : "other";
        dlg->reject();
    });
    // The item of the window's shortcut menu.
    Kontekstfanger fanger;
    QContextMenuEvent e(QContextMenuEvent::Mouse, vindu->viewport()->rect().center(),
                        vindu->viewport()->mapToGlobal(vindu->viewport()->rect().center()));
    QApplication::sendEvent(vindu->viewport(), &e);
    QCoreApplication::processEvents();
    QPointer<QWidget> opphav;
    for (const Kontekstfanger::Punkt& k : fanger.punkter)
        if (k.id == GrafiskVindu::CM_EGENSKAPER) opphav = k.opphav;
    ASSERT_TRUE(opphav) << "Egenskaper... is not in the shortcut menu";
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(GrafiskVindu::CM_EGENSKAPER, opphav));
    QCoreApplication::processEvents();
    EXPECT_EQ(modaltest::GlemVentende(), 0u);
    EXPECT_TRUE(aapen) << "the dialog took 1e308";
    EXPECT_EQ(fokus, "X");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Koordinaten 1e308 er utenfor det en parsell kan holde "
                                      "(koordinater fra -100000000 til 100000000).");
    EXPECT_TRUE(feil_.empty()) << (feil_.empty() ? "" : feil_[0]);
    EXPECT_EQ(vindu->GiSenter().x, senter.x);
    EXPECT_EQ(vindu->GiSenter().y, senter.y);
}

}  // namespace dialogfelter
