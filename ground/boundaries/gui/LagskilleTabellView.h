#pragma once
// The table views of the measured boundaries' points: one row per point, values
// edited in place, a modeless add dialog for point after point and a modal change
// dialog; every edit is an undoable point command on the global history, so a view
// only follows its table.
//
// The views take part in the synchronisation on the current cross-section point:
// moving to another cell announces the station, offset and height of the row's
// point, and a point announced elsewhere selects the row nearest its offset. A new
// view asks the others where they are once the event loop runs (5400).
//
// LagskilleTabellViewT is the pattern of the sorted kinds (map, drill depth,
// levelling); UsortertLagskilleTabellViewT adds what the two-part tables of the
// chained kinds (slope measurement, water-level rod) need: the centre row with the
// centre-line height and its own dialog, and a delete that spares the centre row.
// The concrete views are in LagskilleTabellViews.h.

#include "core/gui/TabellView.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/boundaries/LesTall.h"
#include "platform/MessageBox.h"
#include "platform/gui/ActionTable.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/window/Synkronisering.h"

#include <QSize>

#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// What a kind's view is called and which commands, keys and messages it has.
struct LagskilleViewOppsett {
    const char* navn;   // the view's name, its class name
    int tilfoey;        // the add, delete and change commands
    int slett;
    int endre;
    const char* tilfoeyTekst;  // their menu texts
    const char* slettTekst;
    const char* endreTekst;
    int feilTekst;   // the message of a refused edit, and its caption
    int feilTittel;
    QSize stoerrelse;  // the initial size
};

// The help topic of every point view.
inline constexpr int kLagskilleViewHjelp = 172;

// The kind's commands with their keys (Ctrl+T add, Delete delete, Ctrl+E and
// Ctrl+Enter change) and the grid's cut, copy, paste and shortcut-menu keys.
platform::ActionTable LagskilleViewHandlinger(const LagskilleViewOppsett& oppsett);
// The shortcut menu: add, delete, change.
platform::MenuDescription LagskilleViewMeny(const LagskilleViewOppsett& oppsett);
// The kind's message box of a refused edit.
void VisLagskilleFeil(const LagskilleViewOppsett& oppsett, QWidget* parent);

// The row of a sorted table nearest an offset x, the offsets ascending: the first
// row beyond x, or the one before it when x lies before the mid-point of the two
// (x at the mid-point takes the later row); the last row when none lies beyond x;
// -1 for an empty table.
int NaermesteSorterteRad(const std::vector<double>& avstander, double x);

// The point of one side of a two-part table nearest a distance d > 0 from the
// centre line; `steg` are the horizontal steps of the side's points from the centre
// line outward. -1 stands for the centre row. On a tie the point nearer the centre
// line wins, and the centre row wins over a point at the same distance.
int FinnNaermestePunkt(double d, const std::vector<double>& steg);

// A typed number for a cell or a field: the text read at `desimaler`; a text that
// is no number, or none, throws std::runtime_error.
double LesInntastetTall(const std::string& tekst, int desimaler);

// A point view that can be moved to another boundary of its own kind, as a viewer
// stepping from cross-section to cross-section does: the view, its frozen state and
// its place stay.
class LagskilleTabellVisning {
public:
    virtual ~LagskilleTabellVisning() = default;
    // Shows the boundary's point table when it is of the view's kind; false, and
    // nothing changed, otherwise.
    virtual bool VisLagskille(KorrigertLagskille& lagskille) = 0;
};

template <class X, class TilfoeyDlg, class EndreDlg, class T, class M = TabellHandling::DynamicMemento<X>>
class LagskilleTabellViewT : public TabellViewT<X, M>, public SyncWindow, public LagskilleTabellVisning {
public:
    using Punkt = X;
    using Tabell = T;

    LagskilleTabellViewT(T& tabell, const LagskilleViewOppsett& oppsett, QWidget* parent = nullptr)
        : TabellViewT<X, M>(tabell, LagskilleViewMeny(oppsett), LagskilleViewHandlinger(oppsett).Accelerators(),
                            parent, false, kLagskilleViewHjelp),
          SyncWindow(false),
          tabell_(&tabell),
          oppsett_(oppsett) {
        this->setObjectName(QString::fromLatin1(oppsett.navn));
        platform::ActionTable handlinger = LagskilleViewHandlinger(oppsett);
        handlinger.Add(handlinger.Get(oppsett.tilfoey)
                           .With([this] { this->CmTilfoeyElement(); },
                                 [this](platform::CommandEnabler& ce) { this->CeTilfoeyElement(ce); }));
        handlinger.Add(handlinger.Get(oppsett.slett)
                           .With([this] { this->CmSlettElement(); },
                                 [this](platform::CommandEnabler& ce) { CeSlettElement(ce); }));
        handlinger.Add(handlinger.Get(oppsett.endre)
                           .With([this] { this->CmEndreElement(); },
                                 [this](platform::CommandEnabler& ce) { this->CeValgtElement(ce); }));
        handlinger.Bind(*this, oppsett.tilfoey);
        handlinger.Bind(*this, oppsett.slett);
        handlinger.Bind(*this, oppsett.endre);
        BindSyncCommands(*this, *this);
        this->SetShadeReadOnly(true);
        this->resize(oppsett.stoerrelse);
    }

    T& GiLagskilleTabell() const { return *tabell_; }

    // Another boundary's table of the same kind: an edit in progress and the add
    // dialog of the old table end (see BytDokument), the rows are made again (the
    // columns and their widths stay), and the view asks the others where they are,
    // as a new view does.
    bool VisLagskille(KorrigertLagskille& lagskille) override {
        auto* tabell = dynamic_cast<T*>(lagskille.GiDokument());
        if (!tabell) return false;
        if (tabell != tabell_) {
            this->SettTabell(*tabell);
            tabell_ = tabell;
        }
        this->Fyll();
        PostSynkroniser(this);
        return true;
    }
    KorrigertLagskille* GiLagskille() const { return tabell_->GiLagskille(); }
    const LagskilleViewOppsett& GiOppsett() const { return oppsett_; }
    // The view's name (the class name).
    const char* GiVisningsnavn() const { return oppsett_.navn; }

    // The kind's columns.
    virtual void LagKolonner() = 0;
    // The value of a point that column c shows; nothing for another column.
    virtual std::optional<double> GiVerdi(const X& punkt, int kolonne) const = 0;
    // Puts a value into the point; false for a column that shows none.
    virtual bool SettVerdi(X& punkt, int kolonne, double verdi) const = 0;
    // The height announced for the point of a row; nothing when it has none.
    virtual std::optional<double> GiHoeyde(unsigned rad) const = 0;
    // The offset of the point of a row.
    virtual double GiAvstand(unsigned rad) const { return tabell_->GiAvstand(rad); }

    void CreateColumns() override { LagKolonner(); }

    std::string GetCellText(int row, int column) const override {
        if (row < 0 || static_cast<unsigned>(row) >= tabell_->GiAntall()) return {};
        const auto* c = dynamic_cast<const NumericColumn*>(this->GetColumn(column));
        const std::optional<double> v = GiVerdi(tabell_->Element(static_cast<unsigned>(row)), column);
        return c && v ? c->Format(*v) : std::string();
    }

    // One value typed into a cell: a text that is no number, or a point the table
    // refuses, shows the kind's message and changes nothing.
    void SetCellText(int row, int column, const std::string& text) override {
        if (row < 0 || static_cast<unsigned>(row) >= tabell_->GiAntall()) return;
        const auto* c = dynamic_cast<const NumericColumn*>(this->GetColumn(column));
        if (!c) return;
        X kopi = tabell_->Element(static_cast<unsigned>(row));
        try {
            const double verdi = LesInntastetTall(text, c->GetDecimals());
            // An offset or height no road has is refused in the column's words, one
            // a road seldom has is asked about.
            if (!TakeCellValue(this, c, verdi, {}, text)) {
                this->GetList()->InvalidateItem(row);
                return;
            }
            if (!SettVerdi(kopi, column, verdi)) return;
            TabellKommandoer<X, M>::EndreElement(*tabell_, kopi, static_cast<unsigned>(row));
        } catch (const std::runtime_error&) {
            VisFeil();
        }
    }

    QWidget* LagTilfoeyDlg() override {
        KorrigertLagskille* l = GiLagskille();
        // Shown (modeless) by the table view, which remembers it until it closes.
        return new TilfoeyDlg(tabell_, this, TekstId(), l ? l->GiProfilnummer() : 0.0);
    }

    void EndreRad(int row) override {
        if (row < 0 || static_cast<unsigned>(row) >= tabell_->GiAntall()) return;
        EndreDlg dlg(tabell_, static_cast<unsigned>(row), this, TekstId());
        dlg.Execute();
    }

    // A refused delete is silent.
    bool SlettRad(int row) override {
        if (row < 0) return false;
        try {
            TabellKommandoer<X, M>::SlettElement(*tabell_, static_cast<unsigned>(row));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    virtual void CeSlettElement(platform::CommandEnabler& ce) const { this->CeValgtElement(ce); }

    void SetupWindow() override {
        TabellViewT<X, M>::SetupWindow();
        // The header's second line shows the units.
        if (!this->ShowsUnits()) this->ToggleUnits();
        PostSynkroniser(this);
    }

    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        if (BehandleVisningsmelding(event, item, svar)) return svar;
        return TabellViewT<X, M>::Notify(event, item);
    }

    void CurrentCellChanged() override { ValgtRadEndret(); }

    // Synchronisation.
    void ValgtRadEndret() {
        SyncTverrprofilPunkt info;
        if (SvarSynk(info)) SendSync(info);
    }
    // Fills a cross-section point (exactly that kind of message) with the selected
    // row's point.
    virtual bool SvarSynk(SyncInfo& info) {
        if (typeid(info) != typeid(SyncTverrprofilPunkt)) return false;
        auto& punkt = static_cast<SyncTverrprofilPunkt&>(info);
        const int r = this->GetCurrentRow();
        if (r < 0 || static_cast<unsigned>(r) >= tabell_->GiAntall()) return false;
        const std::optional<double> h = GiHoeyde(static_cast<unsigned>(r));
        if (!h) return false;
        KorrigertLagskille* l = GiLagskille();
        punkt.profilnummer = l ? l->GiProfilnummer() : 0.0;
        punkt.avstand = GiAvstand(static_cast<unsigned>(r));
        punkt.hoeyde = *h;
        return true;
    }
    // Selects the row nearest the offset of a cross-section point.
    virtual void FoelgSynk(const SyncInfo& info) {
        if (typeid(info) != typeid(SyncTverrprofilPunkt) || tabell_->GiAntall() == 0) return;
        const int rad = NaermesteRad(static_cast<const SyncTverrprofilPunkt&>(info).avstand);
        VelgRad(rad);
    }
    void Resynk() {
        SyncTverrprofilPunkt info;
        if (SpoerSync(info)) {
            this->SetCurrentColumn(0);
            FoelgSynk(info);
        }
    }
    bool Svar(SyncInfo& info) override { return SvarSynk(info); }
    void Motta(const SyncInfo& info) override { FoelgSynk(info); }
    void Synkroniser() override { Resynk(); }

    // The row nearest an offset.
    virtual int NaermesteRad(double x) const {
        std::vector<double> avstander;
        for (unsigned i = 0; i < tabell_->GiAntall(); ++i) avstander.push_back(GiAvstand(i));
        return NaermesteSorterteRad(avstander, x);
    }

    // The kind's message of a refused edit.
    void VisFeil() { VisLagskilleFeil(oppsett_, this); }

protected:
    // The surface's name: 5810 + the boundary's surface.
    int TekstId() const {
        KorrigertLagskille* l = GiLagskille();
        return 5810 + (l ? l->GiFlate() : 0);
    }
    void VelgRad(int rad) {
        if (rad < 0 || rad == this->GetCurrentRow()) return;
        this->SetCurrentCell(rad, this->GetCurrentColumn() < 0 ? 0 : this->GetCurrentColumn());
    }

private:
    T* tabell_;
    LagskilleViewOppsett oppsett_;
};

// The views of the two-part tables. SenterDlg is the kind's centre dialog, made on
// a copy of the centre element and executed; its OK leaves the new height in the
// copy.
template <class X, class TilfoeyDlg, class EndreDlg, class SenterDlg, class T,
          class M = TabellHandling::DynamicMemento<X>>
class UsortertLagskilleTabellViewT : public LagskilleTabellViewT<X, TilfoeyDlg, EndreDlg, T, M> {
public:
    using Base = LagskilleTabellViewT<X, TilfoeyDlg, EndreDlg, T, M>;
    // The centre-line height's text after the number: string 1353 or 1453 ("moh").
    UsortertLagskilleTabellViewT(T& tabell, const LagskilleViewOppsett& oppsett, int mohId, QWidget* parent = nullptr)
        : Base(tabell, oppsett, parent), mohId_(mohId) {}

    int Senter() const { return this->GiLagskilleTabell().GiSenterindeks(); }

    // The centre row: "CL=" and the centre-line height with the height decimals
    // and "moh", or nothing when the height is not given.
    std::string GetCellText(int row, int column) const override {
        if (row != Senter()) return Base::GetCellText(row, column);
        if (column == 0) return "CL=";
        if (column != 1) return {};
        const double h = this->GiLagskilleTabell().GiSenterhoeyde();
        if (h == kNotGiven) return {};
        return tkl::FormatNumber(h, HentTallFormat(Hoeyde)->Desimaler, true, 0) + " " + tkl::LoadStringA(mohId_);
    }

    bool IsCellEditable(int row, int column) const override {
        if (row == Senter() && column == 0) return false;
        return Base::IsCellEditable(row, column);
    }

    // The centre row's second cell is the centre-line height.
    std::optional<PSL::RoadQuantity> CellQuantityAt(int row, int column) const override {
        if (row != Senter()) return Base::CellQuantityAt(row, column);
        if (column == 1) return KjedetForsteVerdiArt(true);
        return std::nullopt;
    }

    // The centre row's second column takes the centre-line height (any number);
    // other rows as the kind's cells. A text that is no number, or a refused
    // change, shows the kind's message.
    void SetCellText(int row, int column, const std::string& text) override {
        T& tabell = this->GiLagskilleTabell();
        if (row < 0 || static_cast<unsigned>(row) >= tabell.GiAntall()) return;
        if (row != Senter()) {
            Base::SetCellText(row, column, text);
            return;
        }
        if (column != 1) return;
        X kopi = tabell.Element(static_cast<unsigned>(row));
        try {
            const double hoeyde = LesInntastetTall(text, HentTallFormat(Hoeyde)->Desimaler);
            if (!TakeTypedValue(this, KjedetForsteVerdiArt(true), hoeyde)) {
                this->GetList()->InvalidateItem(row);
                return;
            }
            kopi.SetFirstValue(hoeyde);
            TabellKommandoer<X, M>::EndreElement(tabell, kopi, static_cast<unsigned>(row));
        } catch (const std::runtime_error&) {
            this->VisFeil();
        }
    }

    // A point row opens the change dialog; the centre row the centre dialog, whose
    // OK changes the centre-line height. A refused change shows the kind's message.
    void EndreRad(int row) override {
        T& tabell = this->GiLagskilleTabell();
        if (row < 0 || static_cast<unsigned>(row) >= tabell.GiAntall()) return;
        if (row != Senter()) {
            Base::EndreRad(row);
            return;
        }
        X kopi = tabell.Element(static_cast<unsigned>(row));
        SenterDlg dlg(this, kopi);
        if (dlg.Execute() != StandardDialog::IDOK) return;
        try {
            TabellKommandoer<X, M>::EndreElement(tabell, kopi, static_cast<unsigned>(row));
        } catch (const std::runtime_error&) {
            this->VisFeil();
        }
    }

    // Every row but the centre row may be deleted.
    void CeSlettElement(platform::CommandEnabler& ce) const override {
        const int r = this->GetCurrentRow();
        ce.Enable(r >= 0 && r != Senter());
    }

    double GiAvstand(unsigned rad) const override { return this->GiLagskilleTabell().GiAvstand(rad); }

    // The centre-line height plus the rises out to the row; the height not given
    // when the centre-line height is not.
    std::optional<double> GiHoeyde(unsigned rad) const override {
        const auto p = this->GiLagskilleTabell().Position(rad);
        return p ? p->y : kNotGiven;
    }

    // The centre row for offset 0, else the nearest point on the offset's side.
    int NaermesteRad(double x) const override {
        const T& tabell = this->GiLagskilleTabell();
        const int s = Senter();
        if (x == 0.0) return s;
        std::vector<double> steg;
        if (x < 0) {
            for (unsigned i = 0; const X* p = tabell.GiVenstre(i); ++i) steg.push_back(p->HorizontalStep());
            return s - (FinnNaermestePunkt(-x, steg) + 1);
        }
        for (unsigned i = 0; const X* p = tabell.GiHoeyre(i); ++i) steg.push_back(p->HorizontalStep());
        return s + FinnNaermestePunkt(x, steg) + 1;
    }

private:
    int mohId_;
};
