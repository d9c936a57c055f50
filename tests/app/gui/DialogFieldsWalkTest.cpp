// Every dialog that the main menu and the views' shortcut menus and keys open on the
// sample project, found from the menus and the windows' action tables rather than
// from a list, with the dialogs their "..." buttons open in turn: every number field
// in them has a kind, and takes what a user may type only as the kind allows. Each
// of the far values, the non-numbers and the edge cases below is typed into each
// field; what the kind refuses is refused through the dialog's OK on its field, in
// the kind's words, with the project, its changed flag and its history as they were;
// what it takes is read as the number typed. A field that is grey when its dialog
// opens is made active by the check box or radio button that enables it, and the
// tables' rows are picked so that the commands of a row ("Endre ...") open theirs.
// Every number field is given a value one decimal finer than it keeps, which is
// refused in words, never rounded, and every text field, grey ones made active as
// the number fields are, a text one longer than it holds.
// Then every field that holds a number is given the next one of its last decimal
// and the dialog's OK: a real value is never refused for its range, and the dialog
// opened again shows what was typed (a dialog that only feeds a command shows what
// the command left). The program never ends.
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
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/Shell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/dialog/ElementDlg.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/gui/window/GrafiskVindu.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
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
            // A window glides to a new scale only where it paints fast, so that with
            // the glide on, a dialog opened again would show a view half-way on a fast
            // machine and the end of it on a slow one. The walk reads what was kept.
            t.SettAnimasjon(false);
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

    // The routed items of the window's shortcut menu opened at the point that are
    // enabled there; the menu is closed again.
    static std::vector<Kontekstfanger::Punkt> Menyvalg(const QPointer<QWidget>& vindu, QPoint punkt) {
        std::vector<Kontekstfanger::Punkt> valg;
        auto* v = dynamic_cast<GrafiskVindu::Vindu*>(vindu.data());
        if (!v) return valg;
        QPointer<QMenu> meny = v->VisKontekstmeny(punkt);
        if (!meny) return valg;
        std::function<void(QMenu*)> les = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu()) les(a->menu());
                else if (const int id = platform::RoutedCommandId(a))
                    if (platform::CommandRouter::Instance().IsEnabled(id, platform::RoutedCommandOrigin(a)))
                        valg.push_back({id, platform::RoutedCommandOrigin(a), platform::fromQt(a->text())});
            }
        };
        les(meny);
        meny->close();
        QCoreApplication::processEvents();
        return valg;
    }

    // Picks the item `id` of the window's shortcut menu opened at the point, as a
    // user does (the cross-sections computed first, as while a user reads the
    // menu): the menu closes and the item's command runs at once, for the point.
    bool Velg(const QPointer<QWidget>& vindu, QPoint punkt, int id) {
        app_->StartIdle();
        for (int runde = 0; runde < 100000 && app_->IdleAktiv(); ++runde) QCoreApplication::processEvents();
        auto* v = dynamic_cast<GrafiskVindu::Vindu*>(vindu.data());
        if (!v) return false;
        QPointer<QMenu> meny = v->VisKontekstmeny(punkt);
        if (!meny) return false;
        QAction* valgt = nullptr;
        std::function<void(QMenu*)> finn = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu()) finn(a->menu());
                else if (!valgt && platform::RoutedCommandId(a) == id &&
                         platform::CommandRouter::Instance().IsEnabled(id, platform::RoutedCommandOrigin(a)))
                    valgt = a;
            }
        };
        finn(meny);
        meny->hide();
        if (!valgt) {
            QCoreApplication::processEvents();
            return false;
        }
        valgt->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // Runs every command of the main menu, and of every view of the "Vis" menu what
    // its shortcut menus and keys run, at points of its graphic windows and on rows of
    // its grids, as a user runs them; what a command changed is undone after it.
    // `venter` says whether a dialog that took its OK waits to be opened again (the
    // command then runs once more); `glem`, asked when a command has run and before
    // what it changed is undone, forgets those still waiting, which are named in
    // `ikkeLest`. A command of a grid's rows runs once a view, or with
    // `hverRad` once on each row (an arc's row opens what a straight's does not).
    void KjoerAlleKommandoer(const std::function<bool()>& venter,
                             const std::function<std::vector<std::string>(const std::string& hva)>& glem,
                             std::vector<std::string>& ikkeLest, bool hverRad = false) {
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
        // A command run as a user runs it. A dialog that took its OK is opened again by
        // the same command and read; then the project goes back to the sample by undo,
        // so that each command meets the sample.
        // `velg`, where given, runs the command as a user picks it (from a shortcut menu
        // opened at a point), each time.
        const auto kjoer = [&](int id, QWidget* opphav, const std::string& hva,
                               const std::function<bool()>& velg = {}) {
            feil_.clear();
            const std::size_t steg = Action::GlobalHistory::Instance()->Position();
            const bool kjoert = velg ? velg() : Kjoer(id, opphav);
            if (venter() && opphav) {
                // A zoom the dialog started ends first, as its timer brings it to its end.
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* v = dynamic_cast<GrafiskVindu::Vindu*>(w))
                        for (int i = 0; i < 8 && v->AnimasjonPaagaar(); ++i) v->AnimasjonsSteg();
                if (velg) velg();
                else Kjoer(id, opphav);
            }
            for (const std::string& v : glem(hva)) ikkeLest.push_back(hva + ": " + v);
            while (Action::GlobalHistory::Instance()->Position() > steg) Action::GlobalHistory::Instance()->Undo();
            QCoreApplication::processEvents();
            for (const std::string& f : feil_) ADD_FAILURE() << "error: " << hva << ": " << f;
            return kjoert;
        };
        for (const auto& [id, sti] : hoved) {
            SCOPED_TRACE(sti);
            kjoer(id, Frame(), sti);
            ASSERT_NE(app_->GiParsell(), nullptr);
        }
        ASSERT_FALSE(vis.empty());
        // Every view of the "Vis" menu, with what its shortcut menus and keys open, and
        // what the shortcut menu of each table row opens with that row picked.
        for (const auto& [visId, sti] : vis) {
            SCOPED_TRACE(sti);
            Frame()->Klient()->closeAllSubWindows();
            QCoreApplication::processEvents();
            ASSERT_TRUE(Kjoer(visId, Frame()));
            QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
            ASSERT_TRUE(barn && barn->widget());
            std::set<int> sett;
            // Whether an item was passed over because the widget whose menu showed it is
            // gone: a command and its undo made it anew (a pipe put back by an undo gets
            // a table of its own), and its menus are read again.
            // The rows a command ran on, with `hverRad` (by tab, grid and row).
            std::set<std::string> settPaaRad;
            int fane = -1;
            const auto kjoerMeny = [&](const std::vector<Kontekstfanger::Punkt>& punkter, const std::string& rad = {}) {
                bool tapt = false;
                for (const Kontekstfanger::Punkt& k : punkter) {
                    const std::string noekkel = rad + "|" + std::to_string(k.id);
                    const bool paaRad = hverRad && !rad.empty();
                    if (paaRad ? settPaaRad.count(noekkel) > 0 : sett.count(k.id) > 0) continue;
                    if (!k.opphav) {
                        tapt = true;
                        continue;
                    }
                    if (kjoer(k.id, k.opphav, sti + " " + std::to_string(k.id) + rad)) {
                        if (paaRad) settPaaRad.insert(noekkel);
                        else sett.insert(k.id);
                    }
                    if (!app_->GiParsell()) return false;
                }
                return tapt;
            };
            for (int runde = 0; runde < 8 && kjoerMeny(KontekstmenyerOgTaster(barn->widget())); ++runde) {
            }
            ASSERT_NE(app_->GiParsell(), nullptr);
            // The grids have no meta-object of their own: found among the widgets, the
            // view itself among them (a table view is its grid).
            QList<QWidget*> alle = barn->widget()->findChildren<QWidget*>();
            alle.prepend(barn->widget());
            // A graphic window's commands that act on what lies under the pointer (a
            // vertical alignment's point, radius, grade or curve point) are enabled only
            // where its shortcut menu opens near one: the menu is opened over a grid of
            // the window's points, and each item of it that has not run yet and is
            // enabled there is picked, as a user picks it: the menu closes and the
            // command runs for the point the menu was opened at. By their C++ type: the
            // windows have no meta-object of their own.
            std::vector<QPointer<QWidget>> grafiske, grids;
            for (QWidget* w : alle) {
                if (dynamic_cast<GrafiskVindu::Vindu*>(w)) grafiske.emplace_back(w);
                if (dynamic_cast<tkl::owl::TTableBox*>(w)) grids.emplace_back(w);
            }
            for (const QPointer<QWidget>& vakt : grafiske) {
                auto* vindu = dynamic_cast<GrafiskVindu::Vindu*>(vakt.data());
                if (!vindu || !vindu->isVisible()) continue;
                const int bredde = vindu->viewport()->width(), hoeyde = vindu->viewport()->height();
                constexpr int kSteg = 32;
                for (int y = kSteg / 2; y < hoeyde; y += kSteg)
                    for (int x = kSteg / 2; x < bredde; x += kSteg) {
                        const QPoint punkt(x, y);
                        for (const Kontekstfanger::Punkt& k : Menyvalg(vakt, punkt)) {
                            if (sett.count(k.id)) continue;
                            const auto velg = [&, id = k.id] { return Velg(vakt, punkt, id); };
                            if (kjoer(k.id, k.opphav, sti + " " + std::to_string(k.id) + " at a point", velg))
                                sett.insert(k.id);
                            ASSERT_NE(app_->GiParsell(), nullptr);
                        }
                    }
            }
            // The grids' rows, each picked. A grid made anew while its rows were walked
            // (by a command and its undo) is found again and its rows walked on.
            const auto rader = [&] {
                for (int runde = 0; runde < 8; ++runde) {
                    bool tapt = false;
                    for (std::size_t g = 0; g < grids.size(); ++g)
                        for (int rad = 0;; ++rad) {
                            const QPointer<QWidget>& vakt = grids[g];
                            auto* grid = dynamic_cast<tkl::owl::TTableBox*>(vakt.data());
                            if (!vakt) tapt = true;
                            if (!grid || !grid->isVisible() || !grid->GetList() ||
                                rad >= std::min(grid->GetList()->Count(), 12))
                                break;
                            grid->SetCurrentCell(rad, std::max(grid->GetCurrentColumn(), 0));
                            QCoreApplication::processEvents();
                            Kontekstfanger fanger;
                            grid->ShowContextMenu({});
                            QCoreApplication::processEvents();
                            const std::string hvor = " row " + std::to_string(fane) + "/" + std::to_string(g) + "/" +
                                                     std::to_string(rad);
                            if (kjoerMeny(fanger.punkter, hvor)) tapt = true;
                            if (!app_->GiParsell()) return;
                        }
                    if (!tapt) break;
                    QList<QWidget*> naa = barn->widget()->findChildren<QWidget*>();
                    naa.prepend(barn->widget());
                    grids.clear();
                    for (QWidget* w : naa)
                        if (dynamic_cast<tkl::owl::TTableBox*>(w)) grids.emplace_back(w);
                }
            };
            rader();
            ASSERT_NE(app_->GiParsell(), nullptr);
            // A view whose tabs each show a table of their own (one pipe a tab) has the
            // rows of each tab walked: what a row of an empty table cannot open, a row
            // of another may.
            std::vector<QPointer<QTabBar>> faner;
            for (QTabBar* f : barn->widget()->findChildren<QTabBar*>()) faner.emplace_back(f);
            for (const QPointer<QTabBar>& f : faner)
                for (int i = 0; f && f->isVisible() && i < std::min(f->count(), 6); ++i) {
                    fane = i;
                    f->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    grids.clear();
                    QList<QWidget*> naa = barn->widget()->findChildren<QWidget*>();
                    naa.prepend(barn->widget());
                    for (QWidget* w : naa)
                        if (dynamic_cast<tkl::owl::TTableBox*>(w)) grids.emplace_back(w);
                    rader();
                    ASSERT_NE(app_->GiParsell(), nullptr);
                }
        }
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

    // What the OK pass typed into one field of a dialog that took it.
    struct Sendt {
        int plass;  // the page, and the field's place among the page's number fields
        std::string felt;
        double verdi;
        int desimaler;
        std::optional<double> foer;  // what it held
        std::size_t steg;            // the history's position at the OK
    };

    std::vector<Funnet> funnet;
    std::size_t tekstfelter = 0;
    // Number fields that refused a value finer than they keep, and those that round.
    std::size_t finere = 0;
    std::size_t runder = 0;
    std::set<std::string> dialoger;
    // The dialogs that took their OK and are to be read when they open next.
    std::map<std::string, std::vector<Sendt>> ventet;
    // Fields no check box or radio button made active.
    std::set<std::string> grae;
    // Fields a command read as its input.
    std::set<std::string> inndata;
    // The OKs a dialog refused for reasons of its own (not the range).
    std::vector<std::string> egneNei;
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
        if (!ny) {
            // Opened again after its OK: it shows what was typed.
            if (const auto it = ventet.find(noekkel); it != ventet.end()) {
                SCOPED_TRACE("dialog " + tittel + ", opened again");
                Les(d, it->second);
                ventet.erase(it);
            }
        } else if (dybde_ < 4) {
            ++dybde_;
            SCOPED_TRACE("dialog " + tittel);
            const std::string foer = kropp_();
            const bool varEndret = endret_();
            const std::size_t steg = Action::GlobalHistory::Instance()->Position();
            HverSide(d, [&](QWidget* rot) { Felter(d, rot, tittel); });
            HverSide(d, [&](QWidget* rot) { Tekstfelter(d, rot, tittel); });
            if (d) {
                EXPECT_EQ(kropp_(), foer) << "the project text changed";
                EXPECT_EQ(endret_(), varEndret) << "the changed flag";
                EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg) << "the history";
            }
            HverSide(d, [&](QWidget* rot) { Knapper(d, rot); });
            if (d && d->isVisible()) Send(d, noekkel, tittel);
            --dybde_;
        }
        // A dialog that took its OK has closed: a cancel now would undo its answer.
        if (!d || !d->isVisible()) return;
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
    // picked). A dialog that took its OK is opened again by the same button.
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
                const std::size_t sendtFoer = ventet.size();
                b->click();
                QCoreApplication::processEvents();
                if (ventet.size() > sendtFoer && d && b && b->isEnabled()) {
                    b->click();
                    QCoreApplication::processEvents();
                }
            }
    }

    // The number fields of the page a user can type into once they are active.
    static std::vector<QPointer<tkl::owl::TFloatEdit>> Nummerfelter(QPointer<QDialog> d, QWidget* rot) {
        std::vector<QPointer<tkl::owl::TFloatEdit>> felter;
        for (tkl::owl::TFloatEdit* f : AlleFelter(rot))
            if (f->isVisibleTo(d) && !f->isReadOnly()) felter.emplace_back(f);
        return felter;
    }

    // Whether the field (a number or a text field) is active, once made so when it was
    // grey. Fields that boxes of one group enable in turn (a count or a width of
    // columns) are active one at a time: each is made active when its turn comes.
    template <class Felt>
    bool Aktiv(QPointer<QDialog> d, QWidget* rot, const QPointer<Felt>& f) {
        if (!d || !f) return false;
        QPointer<QWidget> w(f.data());
        if (!w->isEnabledTo(d)) Aktiver(d, rot, w);
        if (!d || !w) return false;
        if (w->isEnabledTo(d)) return true;
        grae.insert(platform::toUtf8(platform::fromQt(d->windowTitle()) + " | " + tkl::owl::FieldName(w)));
        return false;
    }

    // Makes a grey field active as a user does: the first check box or radio button
    // of the page that enables it is clicked and stays so; the others are clicked
    // back (a radio button by the one of its group that was checked). Where none
    // does, the entries of the page's lists are picked in turn (a pen's own dashes
    // are typed once its style is "Egendefinert"), and the first that enables it
    // stays picked.
    static void Aktiver(QPointer<QDialog> d, QWidget* rot, QPointer<QWidget> f) {
        std::vector<QPointer<QAbstractButton>> knapper;
        for (QAbstractButton* b : rot->findChildren<QAbstractButton*>())
            if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && b->isVisibleTo(d) &&
                b->isEnabledTo(d))
                knapper.emplace_back(b);
        for (const QPointer<QAbstractButton>& b : knapper) {
            if (!d || !f || !b) return;
            std::vector<bool> foer;
            for (const QPointer<QAbstractButton>& k : knapper) foer.push_back(k && k->isChecked());
            b->click();
            QCoreApplication::processEvents();
            if (!d || !f || f->isEnabledTo(d)) return;
            for (std::size_t i = 0; i < knapper.size(); ++i)
                if (knapper[i] && qobject_cast<QCheckBox*>(knapper[i].data()) && knapper[i]->isChecked() != foer[i])
                    knapper[i]->click();
            for (std::size_t i = 0; i < knapper.size(); ++i)
                if (knapper[i] && qobject_cast<QRadioButton*>(knapper[i].data()) && foer[i] && !knapper[i]->isChecked())
                    knapper[i]->click();
            QCoreApplication::processEvents();
        }
        std::vector<QPointer<QComboBox>> lister;
        for (QComboBox* c : rot->findChildren<QComboBox*>())
            if (!c->isEditable() && c->isVisibleTo(d) && c->isEnabledTo(d)) lister.emplace_back(c);
        for (const QPointer<QComboBox>& c : lister) {
            if (!d || !f || !c) return;
            const int foer = c->currentIndex();
            for (int i = 0; i < c->count() && d && f && c; ++i) {
                c->setCurrentIndex(i);
                QCoreApplication::processEvents();
                if (d && f && f->isEnabledTo(d)) return;
            }
            if (c) c->setCurrentIndex(foer);
            QCoreApplication::processEvents();
        }
    }

    // The number fields of the page in the order the dialog made them.
    static std::vector<tkl::owl::TFloatEdit*> AlleFelter(QWidget* rot) {
        std::vector<tkl::owl::TFloatEdit*> felter;
        for (QWidget* w : rot->findChildren<QWidget*>())
            if (auto* f = dynamic_cast<tkl::owl::TFloatEdit*>(w)) felter.push_back(f);
        return felter;
    }
    static int Plass(QWidget* rot, int side, const tkl::owl::TFloatEdit* f) {
        const std::vector<tkl::owl::TFloatEdit*> alle = AlleFelter(rot);
        return side * 1000 + static_cast<int>(std::find(alle.begin(), alle.end(), f) - alle.begin());
    }

    // Every field that holds a number given one step more of its last decimal (the
    // number itself where its kind takes no other), and the dialog's OK: a number of
    // the field's own is never refused for its kind. What the dialog took is read
    // when it opens next. A blank field stays blank: several dialogs read it as "no
    // value" (a line's radius).
    void Send(QPointer<QDialog> d, const std::string& noekkel, const std::string& tittel) {
        SCOPED_TRACE("OK of " + tittel);
        std::vector<Sendt> alle;
        std::vector<QPointer<tkl::owl::TFloatEdit>> skrevet;
        int side = 0;
        HverSide(d, [&](QWidget* rot) {
            for (const QPointer<tkl::owl::TFloatEdit>& f : Nummerfelter(d, rot)) {
                if (!Aktiv(d, rot, f) || !f->HasKind()) continue;
                std::string tekst = platform::fromQt(f->text());
                const std::optional<double> tall = tkl::ParseTypedDecimal(tekst);
                if (!tall) continue;
                const std::optional<double> foer = f->TypedValue();
                // The program's own number is one of its kind.
                if (const std::optional<std::string> nei = f->ValueRefusal())
                    ADD_FAILURE() << "the number the field " << platform::toUtf8(tkl::owl::FieldName(f))
                                  << " holds is refused by its kind: " << platform::toUtf8(*nei);
                // One step of the last decimal more (or less), so that what the dialog
                // shows next is what was typed, not what it held; the number it held
                // where the kind takes neither.
                const double steg = f->GetKind().whole ? 1.0 : std::pow(10.0, -f->Decimals());
                const QString holdt = f->text();
                for (const double ny : {*tall + steg, *tall - steg}) {
                    const std::string nyTekst = tkl::FormatNumber(ny, f->GetKind().whole ? 0 : f->Decimals());
                    f->setText(platform::toQt(nyTekst));
                    if (!f->ValueRefusal()) {
                        tekst = nyTekst;
                        break;
                    }
                }
                f->setText(holdt);
                f->setFocus();
                f->selectAll();
                QTest::keyClicks(f, platform::toQt(tekst));
                f->ConfirmUnusualValue();
                if (const std::optional<double> v = f->TypedValue()) {
                    alle.push_back({Plass(rot, side, f), tkl::owl::FieldName(f), *v, f->Decimals(), foer,
                                    Action::GlobalHistory::Instance()->Position()});
                    skrevet.push_back(f);
                }
            }
            ++side;
        });
        // What the OK reads: the fields still active (of a group's, the last one's).
        std::vector<Sendt> sendt;
        for (std::size_t i = 0; i < alle.size(); ++i)
            if (d && skrevet[i] && skrevet[i]->isEnabledTo(d)) sendt.push_back(alle[i]);
        if (!d || !d->isVisible() || sendt.empty()) return;
        const std::string foer = kropp_();
        const std::size_t steg = Action::GlobalHistory::Instance()->Position();
        bokser.Clear();
        Ok(d);
        if (!d || !d->isVisible()) {
            // The options of a file dialog go with the file it was to pick: the walk
            // picks none.
            if (!qobject_cast<QFileDialog*>(d ? d->parentWidget() : nullptr)) ventet[noekkel] = std::move(sendt);
            return;
        }
        // An add dialog stays open for the next element once it has added one.
        if (Action::GlobalHistory::Instance()->Position() != steg) return;
        // Refused: never for the range of a number the field held, nor as no number.
        HverSide(d, [&](QWidget* rot) {
            if (tkl::owl::TFloatEdit* f = tkl::owl::FindRefusedField(rot))
                ADD_FAILURE() << "the number the field " << platform::toUtf8(tkl::owl::FieldName(f))
                              << " held is refused: \"" << platform::toUtf8(platform::fromQt(f->text())) << "\"";
        });
        for (const auto& b : bokser.Shown()) {
            if (b.text.find("utenfor det en parsell") != std::string::npos)
                ADD_FAILURE() << "a number the field held is refused: " << tittel << ": " << platform::toUtf8(b.text);
            else
                egneNei.push_back(tittel + ": " + platform::toUtf8(b.text));
        }
        if (bokser.Shown().empty()) egneNei.push_back(tittel + ": (no word)");
    }

    // The dialog opened again shows in each field what was typed and taken.
    void Les(QPointer<QDialog> d, const std::vector<Sendt>& sendt) {
        int side = 0;
        HverSide(d, [&](QWidget* rot) {
            const std::vector<tkl::owl::TFloatEdit*> alle = AlleFelter(rot);
            for (const Sendt& s : sendt) {
                if (s.plass / 1000 != side) continue;
                const std::size_t i = static_cast<std::size_t>(s.plass % 1000);
                if (i >= alle.size()) {
                    ADD_FAILURE() << "the field " << s.felt << " is gone";
                    continue;
                }
                const std::optional<double> lest = alle[i]->TypedValue();
                const auto likt = [&](std::optional<double> t) {
                    return lest && t && std::fabs(*lest - *t) <= 0.5 * std::pow(10.0, -s.desimaler);
                };
                // A command's input (the point a calculation starts from) is no value
                // of the project: the dialog opens on what the command left, or on what
                // was there when the command refused it in words.
                const bool sagt = !bokser.Shown().empty();
                if (!likt(s.verdi) && likt(s.foer) && (sagt || Action::GlobalHistory::Instance()->Position() != s.steg)) {
                    inndata.insert(platform::toUtf8(platform::fromQt(d->windowTitle()) + " | " + s.felt +
                                                    (sagt ? ": " + bokser.Shown()[0].text : std::string())));
                    continue;
                }
                EXPECT_TRUE(likt(s.verdi)) << "the field " << platform::toUtf8(s.felt) << " took " << s.verdi << " and shows \""
                                   << platform::toUtf8(platform::fromQt(alle[i]->text())) << "\""
                                   << (sagt ? " after \"" + platform::toUtf8(bokser.Shown()[0].text) + "\"" : "");
            }
            ++side;
        });
    }

    void Felter(QPointer<QDialog> d, QWidget* rot, const std::string& tittel) {
        for (const QPointer<tkl::owl::TFloatEdit>& f : Nummerfelter(d, rot)) {
            if (!d || !d->isVisible() || !f) return;
            if (!Aktiv(d, rot, f)) continue;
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
            if (!d || !d->isVisible() || !f) return;
            f->setText(opprinnelig);
            Finere(d, f);
            if (f) f->setText(opprinnelig);
        }
    }

    // A value one decimal finer than the field keeps (the number it holds, or one of
    // its range, with one more digit) is refused through the dialog's OK on the
    // field, in words that say so, with the project as it was; never rounded to what
    // the field keeps. A field marked as rounding takes it at its decimals.
    void Finere(QPointer<QDialog> d, tkl::owl::TFloatEdit* f) {
        const int desimaler = f->GetKind().whole ? 0 : f->Decimals();
        const double fin = std::pow(10.0, -(desimaler + 1));
        std::vector<double> grunnlag;
        if (const std::optional<double> v = tkl::ParseTypedDecimal(platform::fromQt(f->text()))) grunnlag.push_back(*v);
        if (f->HasFieldRange()) grunnlag.push_back(f->FieldMinimum());
        grunnlag.push_back(f->GetKind().smallest);
        grunnlag.push_back(1.0);
        // The first such value that only its decimals keep from the field: inside the
        // kind's and the field's ranges.
        std::string tekst;
        for (const double g : grunnlag)
            for (const double ny : {g + fin, g - fin}) {
                if (!tekst.empty()) break;
                const std::string t = tkl::FormatNumber(ny, desimaler + 1);
                // Of a whole-number kind, the whole number next to it is in range.
                const double hel = f->GetKind().whole ? std::round(ny) : ny;
                if (f->GetKind().refusal && f->GetKind().refusal(hel, tkl::FormatNumber(hel, desimaler + 1))) continue;
                if (f->HasFieldRange() && !(ny >= f->FieldMinimum() && ny <= f->FieldMaximum())) continue;
                tekst = t;
            }
        SCOPED_TRACE("typed " + tekst + ", finer than the field keeps");
        ASSERT_FALSE(tekst.empty()) << "no value of the field's range";
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromLatin1(tekst.c_str()));
        ASSERT_EQ(platform::fromQt(f->text()), tekst);
        if (f->Rounds()) {
            ++runder;
            EXPECT_EQ(tkl::owl::FindRefusedField(d), nullptr);
            return;
        }
        const std::string foer = kropp_();
        bokser.Clear();
        Ok(d);
        if (!d || !d->isVisible()) {
            ADD_FAILURE() << "the dialog took " << tekst << ", finer than its field keeps";
            return;
        }
        ASSERT_FALSE(bokser.Shown().empty()) << "refused without a word";
        const std::optional<std::string> ord = f->ValueRefusal();
        ASSERT_TRUE(ord.has_value());
        EXPECT_EQ(platform::toUtf8(bokser.Shown()[0].text), platform::toUtf8(*ord));
        // Said as finer, where the kind takes fractions at all.
        if (!f->GetKind().whole) {
            EXPECT_EQ(platform::toUtf8(*ord), platform::toUtf8(tkl::owl::FinerText(f->GetKind().name, tekst,
                                                                                   tkl::owl::FieldName(f), desimaler,
                                                                                   f->GetKind().unit)));
        }
        EXPECT_EQ(d->focusWidget(), f) << "not refused on its field";
        EXPECT_EQ(kropp_(), foer);
        ++finere;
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

    // Every text field a user can type into: it has a kind; a text it must hold (past
    // Qt's own cut of a line edit, every byte a path takes, or the longest a drawing
    // shows whole) is kept whole and taken; a text one past what it holds, and (outside a path) an emoji and a
    // right-to-left mark, are refused through the dialog's OK on the field in words naming it, with the text
    // kept as typed and the project as it was.
    void Tekstfelter(QPointer<QDialog> d, QWidget* rot, const std::string& tittel) {
        std::vector<QPointer<QWidget>> felter;
        for (QWidget* w : rot->findChildren<QWidget*>())
            if (tkl::owl::IsTextField(w) && w->isVisibleTo(d)) felter.emplace_back(w);
        for (const QPointer<QWidget>& f : felter) {
            if (!d || !d->isVisible() || !f) return;
            // A grey field is made active as a user does, as a number field is.
            if (!Aktiv(d, rot, f)) continue;
            const std::string navn = platform::toUtf8(tkl::owl::FieldName(f));
            SCOPED_TRACE("text field " + navn);
            ++tekstfelter;
            if (!tkl::owl::HasTextKind(f)) {
                ADD_FAILURE() << "a text field without a kind: " << tittel << ", " << navn;
                continue;
            }
            const tkl::owl::TextKind art = tkl::owl::GetTextKind(f);
            EXPECT_GT(art.most, 0u) << "a text field that holds any length";
            const QString opprinnelig = tkl::owl::FieldText(f);
            // What it must hold: past Qt's cut, up to a path's every byte; of a text a
            // drawing shows, the longest it shows whole.
            std::uint64_t lengst = std::min<std::uint64_t>(art.most, 40000);
            if (art.shown) {
                std::uint64_t vises = 0;
                for (std::uint64_t over = lengst + 1; over - vises > 1;) {
                    const std::uint64_t midt = vises + (over - vises) / 2;
                    (art.shown(std::string(midt, 'a')) >= midt ? vises : over) = midt;
                }
                EXPECT_GT(vises, 0u) << "a field whose drawing shows no text";
                lengst = vises;
            }
            const QString holdes(static_cast<qsizetype>(lengst), QLatin1Char('a'));
            SettTekst(f, holdes);
            EXPECT_EQ(tkl::owl::FieldText(f), holdes) << "cut";
            EXPECT_FALSE(tkl::owl::TextRefusal(f).has_value());
            // A path is the file system's bytes and may name a file by any character;
            // every other text is kept in the project's character set.
            std::vector<QString> nei;
            if (!art.path) nei = {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\u200Fa")};
            // One past what it holds, where that is a text a test types quickly (a
            // project's line holds 16 MiB: the title block's test types past it).
            if (art.most <= 100000 || art.shown) nei.push_back(QString(static_cast<qsizetype>(lengst + 1), QLatin1Char('a')));
            for (const QString& tekst : nei) {
                if (!d || !d->isVisible() || !f) return;
                SettTekst(f, tekst);
                const std::string foer = kropp_();
                bokser.Clear();
                Ok(d);
                if (!d || !d->isVisible()) {
                    ADD_FAILURE() << "the dialog took a text its field cannot hold: " << tittel << ", " << navn;
                    return;
                }
                EXPECT_EQ(tkl::owl::FieldText(f), tekst) << "cut";
                const std::optional<std::string> ord = tkl::owl::TextRefusal(f);
                ASSERT_TRUE(ord.has_value());
                ASSERT_EQ(bokser.Shown().size(), 1u) << "refused without a word";
                EXPECT_EQ(bokser.Shown()[0].text, *ord);
                EXPECT_NE(ord->find(tkl::owl::FieldName(f)), std::string::npos) << platform::toUtf8(*ord);
                EXPECT_EQ(kropp_(), foer);
            }
            if (f) SettTekst(f, opprinnelig);
        }
    }

    static void SettTekst(QWidget* f, const QString& tekst) {
        f->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(f)) {
            e->selectAll();
            e->insert(tekst);
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(f)) {
            e->setPlainText(tekst);
        } else if (auto* e = qobject_cast<QTextEdit*>(f)) {
            e->setPlainText(tekst);
        } else if (auto* e = qobject_cast<QComboBox*>(f)) {
            e->setEditText(tekst);
        }
        QCoreApplication::processEvents();
    }

public:
    // The dialog's OK button clicked, as a user clicks it.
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

private:
    std::function<std::string()> kropp_;
    std::function<bool()> endret_;
    int dybde_ = 0;
};

// Closes every dialog that shows with its OK, no field touched, once the dialogs its
// "..." buttons open have been closed so in turn. The project's text right after the
// OK, and its changed flag and its history when the command that opened the dialog
// is done (a dialog's caller acts once the dialog has closed), are compared with what
// they were before the OK, and what changed is kept against the dialog. (The text is
// not compared at the command's end: a print or a preview the command goes on to
// make draws, and drawing keeps what it drew in the project.) An add dialog's OK is
// its Tilføy, a command by its nature: it is cancelled.
class UroertVandrer : public QObject {
public:
    UroertVandrer(std::function<std::string()> kropp, std::function<bool()> endret)
        : QObject(qApp), kropp_(std::move(kropp)), endret_(std::move(endret)) {
        qApp->installEventFilter(this);
    }
    ~UroertVandrer() override { qApp->removeEventFilter(this); }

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

    // The dialogs by their class and title, with what their OK changed ("" for
    // nothing) or said.
    std::map<std::string, std::string> endret;
    std::map<std::string, std::string> sagt;
    std::set<std::string> dialoger;
    platform::ScriptedMessageBoxes bokser;

    // The command that opened the dialogs is done (before it is undone): what each
    // OK led to is kept.
    void KommandoFerdig(const std::string& kommando) {
        for (const Tilstand& t : ved_) {
            std::string hva;
            if (endret_() != t.endret) hva += " the changed flag;";
            if (Action::GlobalHistory::Instance()->Position() != t.steg) hva += " the history;";
            // Said once, with the first command that opened it.
            if (!hva.empty() && endret[t.dialog].find(" (opened by ") == std::string::npos)
                endret[t.dialog] += hva + " (opened by " + kommando + ")";
        }
        ved_.clear();
    }

private:
    struct Tilstand {
        std::string dialog;
        bool endret;
        std::size_t steg;
    };
    std::vector<Tilstand> ved_;

    static std::string Navn(QWidget* w) { return w ? typeid(*w).name() : "-"; }

    // The first line that differs, before and after, after the three lines before it.
    static std::string Forskjell(const std::string& foer, const std::string& etter) {
        std::istringstream a(foer), b(etter);
        std::string x, y;
        std::vector<std::string> forrige;
        for (int linje = 1;; ++linje) {
            const bool harA = static_cast<bool>(std::getline(a, x)), harB = static_cast<bool>(std::getline(b, y));
            if (!harA && !harB) return "?";
            if (x != y || harA != harB) {
                std::string sted;
                for (const std::string& f : forrige) sted += "\"" + platform::toUtf8(f) + "\" ";
                return "line " + std::to_string(linje) + ", after " + sted + ": \"" + platform::toUtf8(x) +
                       "\" became \"" + platform::toUtf8(y) + "\"";
            }
            forrige.push_back(x);
            if (forrige.size() > 3) forrige.erase(forrige.begin());
        }
    }

    void Vandre(QPointer<QDialog> d) {
        const std::string noekkel = Navn(d) + " | " + platform::toUtf8(platform::fromQt(d->windowTitle()));
        dialoger.insert(noekkel);
        if (dybde_ < 4 && !dynamic_cast<ElementTilfoeyDlg*>(d.data())) {
            ++dybde_;
            Knapper(d);
            const std::string kropp = kropp_();
            Tilstand foer{noekkel, endret_(), Action::GlobalHistory::Instance()->Position()};
            bokser.Clear();
            if (d && d->isVisible()) Dialogvandrer::Ok(d);
            for (const auto& b : bokser.Shown()) sagt[noekkel] += platform::toUtf8(b.text) + "; ";
            if (const std::string etter = kropp_(); etter != kropp)
                endret[noekkel] += " the project's text (" + Forskjell(kropp, etter) + ");";
            // Closed by its OK: what it led to is read once its command is done.
            if (!d || !d->isVisible()) ved_.push_back(std::move(foer));
            --dybde_;
        }
        if (!d || !d->isVisible()) return;
        d->reject();
        QCoreApplication::processEvents();
        if (d && d->isVisible()) d->hide();
    }

    // The dialogs that the "..." buttons of the dialog (of each page of a sheet) open,
    // each once.
    void Knapper(QPointer<QDialog> d) {
        auto* ark = dynamic_cast<StandardPropertySheet*>(d.data());
        const int sider = ark ? ark->PageCount() : 1;
        for (int i = 0; i < sider && d; ++i) {
            QWidget* rot = d;
            if (ark) {
                ark->SelectPage(i);
                QCoreApplication::processEvents();
                rot = ark->Page(i);
            }
            std::vector<QPointer<QPushButton>> knapper;
            for (QPushButton* b : rot->findChildren<QPushButton*>())
                if (b->text().endsWith(QStringLiteral("...")) && b->isVisibleTo(d)) knapper.emplace_back(b);
            // A print dialog's buttons are grey until a drawing is picked: they open for
            // each drawing of its list in turn. No other list is touched (a scale
            // dialog's list fills its fields).
            const bool graa = std::any_of(knapper.begin(), knapper.end(), [](const auto& b) { return !b->isEnabled(); });
            const QPointer<QListWidget> liste = graa ? rot->findChild<QListWidget*>() : nullptr;
            const bool medListe = !liste.isNull();
            const int rader = medListe ? std::min(liste->count(), 6) : 1;
            for (int r = 0; r < rader && d; ++r) {
                if (medListe) {
                    if (!liste) break;
                    liste->setCurrentRow(r);
                }
                for (const QPointer<QPushButton>& b : knapper)
                    if (d && b && b->isEnabled()) {
                        b->click();
                        QCoreApplication::processEvents();
                    }
            }
        }
    }

    std::function<std::string()> kropp_;
    std::function<bool()> endret_;
    int dybde_ = 0;
};

TEST_F(DialogFieldsWalkTest, EveryNumberFieldOfEveryDialogKeepsItsKind) {
    StubAapner aapner;
    Dialogvandrer vandrer([this] { return Kropp(); }, [this] { return app_->GiParsell()->IsDirty(); });
    std::vector<std::string> ikkeLest;
    KjoerAlleKommandoer([&] { return !vandrer.ventet.empty(); },
                        [&](const std::string&) {
                            std::vector<std::string> noekler;
                            for (const auto& v : vandrer.ventet) noekler.push_back(v.first);
                            vandrer.ventet.clear();
                            return noekler;
                        },
                        ikkeLest);
    if (HasFatalFailure()) return;
    EXPECT_EQ(modaltest::GlemVentende(), 0u);
    // The walk reaches the dialogs that open only for a pipe picked (its properties,
    // Ctrl+L or the pipe tables' shortcut menu) and for a point of the longitudinal
    // profile (its shortcut menu opened near a point, a grade or a curve point).
    const auto naadd = [&](const std::string& dialog, const std::string& eier) {
        return std::any_of(vandrer.dialoger.begin(), vandrer.dialoger.end(), [&](const std::string& n) {
            std::vector<std::string> deler;
            std::stringstream kilde(n);
            for (std::string del; std::getline(kilde, del, '|');) deler.push_back(del);
            const auto slutter = [](const std::string& t, const std::string& s) {
                return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
            };
            return deler.size() >= 3 && slutter(deler[0], dialog) && slutter(deler[2], eier);
        });
    };
    EXPECT_TRUE(naadd("LedningEndreDlg", "LedningerView")) << "a pipe's properties";
    EXPECT_TRUE(naadd("KnekkEndreDlg", "LedningView")) << "a pipe's point";
    for (const char* d : {"VertikalVinkelpunktDlg", "RadiusDlg", "TangentDlg", "KurvepunktDlg", "HoeydeforskyvningDlg"})
        EXPECT_TRUE(naadd(d, "LengdeprofilView")) << "the longitudinal profile's " << d;
    // The walk reaches the dialogs that hold the kinds that had no range before.
    std::set<std::string> arter;
    for (const Funnet& f : vandrer.funnet) arter.insert(f.art);
    for (const char* art : {"profilnummeret", "koordinaten", "h\xF8yden", "m\xE5lestokken", "lengden p\xE5 papiret",
                            "dimensjonen", "avviket", "radien", "retningen", "promilleverdien", "lengden"})
        EXPECT_TRUE(arter.count(platform::toUtf8(art))) << "no field of kind " << platform::toUtf8(art);
    if (std::getenv("TAVO_TRACE")) {
        for (const Funnet& f : vandrer.funnet)
            std::fprintf(stderr, "%s | %s | %s\n", f.dialog.c_str(), f.felt.c_str(), f.art.c_str());
        for (const std::string& d : vandrer.dialoger) std::fprintf(stderr, "dialog %s\n", d.c_str());
    }
    // Every number field was typed into: none stayed grey.
    for (const std::string& g : vandrer.grae) ADD_FAILURE() << "a field no box made active: " << g;
    for (const std::string& n : vandrer.egneNei) std::fprintf(stderr, "refused by the dialog: %s\n", n.c_str());
    for (const std::string& n : vandrer.inndata) std::fprintf(stderr, "input of a command: %s\n", n.c_str());
    for (const std::string& n : ikkeLest) std::fprintf(stderr, "not opened again: %s\n", n.c_str());
    EXPECT_GT(vandrer.tekstfelter, 0u) << "no text field was walked";
    EXPECT_GT(vandrer.finere, 0u) << "no field was given a value finer than it keeps";
    std::fprintf(stderr, "%zu dialogs, %zu fields (%zu refused a finer value, %zu round it), %zu text fields\n",
                 vandrer.dialoger.size(), vandrer.funnet.size(), vandrer.finere, vandrer.runder, vandrer.tekstfelter);
}

// Every dialog the walk opens, closed with OK and no field touched, leaves the project's
// text, its changed flag and its history as they were: a field gives back what the
// project holds, never the rounded number it shows (Endre element on the sample's arc
// once saved its end station 871.238898038469 as 871.239), and a change to nothing is
// no command. Only the dialogs whose OK runs a command of its own (a tool, a
// calculation) change the project.
TEST_F(DialogFieldsWalkTest, EveryDialogClosedWithOkUntouchedLeavesTheProjectAsItWas) {
    StubAapner aapner;
    UroertVandrer vandrer([this] { return Kropp(); }, [this] { return app_->GiParsell()->IsDirty(); });
    std::vector<std::string> ikkeLest;
    KjoerAlleKommandoer([] { return false; },
                        [&](const std::string& hva) {
                            vandrer.KommandoFerdig(hva);
                            return std::vector<std::string>();
                        },
                        ikkeLest, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(modaltest::GlemVentende(), 0u);
    // Dialogs whose OK is a command by its nature: the command history's (its OK undoes
    // or redoes up to the command picked), the tools and the calculations (they make
    // cross-sections, tidy the typical section, copy a pipe, compute the horizontal
    // alignment's stations, coordinates or an arc from what the dialog holds).
    const std::set<std::string> kommandoer = {"TCommandHistoryDialog | ",   "| Opprett tverrprofiler",
                                              "| Opprydding av normalprofil", "| Kopier ledning",
                                              "| Beregning av sirkelbue",   "| Beregning av koordinater",
                                              "| Beregning av profilnummer"};
    for (const auto& [dialog, hva] : vandrer.endret) {
        bool kommando = false;
        for (const std::string& k : kommandoer) kommando = kommando || dialog.find(k) != std::string::npos;
        if (!kommando) ADD_FAILURE() << dialog << ": OK untouched changed" << hva;
    }
    // What a dialog said to an OK untouched (a tool's dialog asking for what it needs).
    for (const auto& [dialog, ord] : vandrer.sagt)
        std::fprintf(stderr, "said at OK untouched: %s: %s\n", dialog.c_str(), ord.c_str());
    if (std::getenv("TAVO_TRACE"))
        for (const std::string& d : vandrer.dialoger) std::fprintf(stderr, "dialog %s\n", d.c_str());
    // The walk reaches the dialogs that change one element of a table, the arc's among them.
    for (const char* d : {"HKElementEndreDlg", "VinkelpunktEndreDlg", "KnekkEndreDlg", "StikkrenneEndreDlg",
                          "TverrprofilEndreDlg", "RadiusDlg", "TangentDlg", "KurvepunktDlg"})
        EXPECT_TRUE(std::any_of(vandrer.dialoger.begin(), vandrer.dialoger.end(),
                                [d](const std::string& n) { return n.find(d) != std::string::npos; }))
            << "not reached: " << d;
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
