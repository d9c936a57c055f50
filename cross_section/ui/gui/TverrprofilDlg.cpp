/*
 * Builds, fills and checks the controls shared by the dialogs that add cross-sections and move one
 * to another station. LagKontroller must run first, then Sett, then VisMetoder, since Sett resets
 * the lists. LesKontroller copies the controls into the public value members; ErUnik and
 * FyllElement work from those members, not from the controls. A failed check leaves its reason in
 * melding, ikkeTall, tomtFelt or avslaatt, from which VisFeil picks the message. Adding uses the
 * station, methods and series, while changing writes just the station.
 */
#include "cross_section/ui/gui/TverrprofilDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/calc/Meldingskanal.h"
#include "core/gui/TabellKommandoer.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/commands/ProfilinndelingHandling.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <stdexcept>

using tkl::owl::TFloatEdit;

namespace {

// An id of 0 means the label gets no control id and cannot be found through GetDlgItem; the labels
// that CmSerie switches need one.
QLabel* Tekst(QWidget* dlg, const char* tekst, int id = 0) {
    auto* l = new QLabel(platform::toQt(tekst), dlg);
    if (id) tkl::owl::SetControlId(l, id);
    return l;
}

void Rad(QGridLayout* grid, int rad, QLabel* ledetekst, QWidget* felt, QLabel* enhet = nullptr) {
    // The buddy makes the letter after & in the label move focus to the field.
    ledetekst->setBuddy(felt);
    grid->addWidget(ledetekst, rad, 0);
    grid->addWidget(felt, rad, 1);
    if (enhet) grid->addWidget(enhet, rad, 2);
}

}  // namespace

// --------------------------------------------------------------- TverrprofilDlg

TFloatEdit* TverrprofilDlg::Felt(int id) const {
    switch (id) {
    case kProfilnummer: return profilnummer_;
    case kSisteProfilnummer: return siste_;
    case kAvstand: return avstand_;
    default: return nullptr;
    }
}

void TverrprofilDlg::LagKontroller(StandardDialog* dlg) {
    profilnummer_ = new TFloatEdit(dlg, kProfilnummer, 9, 2);
    siste_ = new TFloatEdit(dlg, kSisteProfilnummer, 9, 2);
    avstand_ = new TFloatEdit(dlg, kAvstand, 9, 2);
    profilnummer_->SetKind(RoadFieldKind(Profilnummer));
    siste_->SetKind(RoadFieldKind(Profilnummer));
    avstand_->SetKind(RoadFieldKind(Avstand));
    for (int n = 0; n < 3; ++n) {
        lister_[n] = new QComboBox(dlg);
        // Relies on kTerreng, kMasseutskiftning and kFjell being consecutive (108, 109, 110) in
        // surface order.
        tkl::owl::SetControlId(lister_[n], kTerreng + n);
    }
    serieBoks_ = new QCheckBox(platform::toQt("S&erie"), dlg);
    tkl::owl::SetControlId(serieBoks_, kSerie);

    auto* stasjon = new QGridLayout;
    Rad(stasjon, 0, Tekst(dlg, "&Profilnummer:"), profilnummer_, Tekst(dlg, "m"));

    auto* metoder = new QGroupBox(platform::toQt("Registreringsmetoder"), dlg);
    tkl::owl::SetControlId(metoder, kMetodeGruppe);
    auto* mg = new QGridLayout(metoder);
    Rad(mg, 0, Tekst(dlg, "&Terreng:"), lister_[0]);
    Rad(mg, 1, Tekst(dlg, "&Masseutskiftning:"), lister_[1]);
    Rad(mg, 2, Tekst(dlg, "&Fjell:"), lister_[2]);

    serieGruppe_ = new QGroupBox(dlg);
    auto* sg = new QGridLayout(serieGruppe_);
    sg->addWidget(serieBoks_, 0, 0, 1, 3);
    Rad(sg, 1, Tekst(dlg, "&Siste profilnummer:", kSisteTekst), siste_, Tekst(dlg, "m", kSisteEnhet));
    Rad(sg, 2, Tekst(dlg, "Profil&avstand:", kAvstandTekst), avstand_, Tekst(dlg, "m", kAvstandEnhet));

    auto* venstre = new QVBoxLayout;
    venstre->addLayout(stasjon);
    venstre->addWidget(metoder);
    venstre->addWidget(serieGruppe_);
    venstre->addStretch(1);

    // Hjelp starts hidden: the dialog's help comes with F1.
    QVBoxLayout* knapper = KnappeKolonne(dlg, {.hjelpSkjult = true});

    auto* hoved = new QHBoxLayout(dlg);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(knapper);
    // Ties the dialog to its size hint, so it shrinks by itself when the change dialog hides the
    // series group.
    hoved->setSizeConstraint(QLayout::SetFixedSize);

    // TverrprofilDlg is no QObject, so dlg serves as context and the connection ends with it.
    QObject::connect(serieBoks_, &QCheckBox::toggled, dlg, [this, dlg] { CmSerie(dlg); });
}

// Leaves the first entry chosen in each list; the series box itself is not touched, CmSerie just
// follows it.
void TverrprofilDlg::Sett(QWidget* dlg) {
    for (int n = 0; n < 3; ++n) {
        lister_[n]->clear();
        for (const std::string& m : TverrprofilDataView::Metoder(n)) lister_[n]->addItem(platform::toQt(m));
        lister_[n]->setCurrentIndex(0);
    }
    avstand_->SetValue(10);
    CmSerie(dlg);
}

void TverrprofilDlg::VisMetoder(const EnkeltTverrprofil* t) {
    for (int n = 0; n < 3; ++n) {
        // Without a cross-section the defaults are kKart for the terrain and kIngen for the
        // others, which is entry 0 in all three lists.
        const int m = t ? EnkeltTverrprofil::LagskilleType(t->GiLagskille(n)) : (n == 0 ? kKart : kIngen);
        lister_[n]->setCurrentIndex(TverrprofilDataView::ValgFraMetode(n, m));
    }
}

void TverrprofilDlg::CmSerie(QWidget* dlg) {
    const bool paa = serieBoks_->isChecked();
    for (int id : {kSisteTekst, kSisteEnhet, kSisteProfilnummer, kAvstandTekst, kAvstandEnhet, kAvstand})
        if (QWidget* w = tkl::owl::GetDlgItem(dlg, id)) w->setEnabled(paa);
}

bool TverrprofilDlg::LesKontroller(QWidget* dlg) {
    // The results of the previous check are cleared first, because the add dialog stays open and
    // VisFeil would otherwise show an old reason.
    melding = 0;
    ikkeTall.clear();
    tomtFelt.clear();
    avslaatt = false;
    serie = serieBoks_->isChecked();
    // Entry numbers differ between the terrain and the other surfaces, so the translation has to
    // go by surface.
    for (int n = 0; n < 3; ++n) metode[n] = TverrprofilDataView::MetodeFraValg(n, lister_[n]->currentIndex());
    if (metode[0] < 0) metode[0] = 0;
    // A field that holds no number is refused, never read as 0.
    const auto les = [this](TFloatEdit* felt, double& verdi) {
        // What the field gives back: the cross-section's own station where it was
        // not typed.
        const auto v = felt->Value();
        // Text such as "abc" is kept in ikkeTall and quoted in the message, while an empty or
        // blank field is reported by name through tomtFelt.
        if (!v) {
            ikkeTall = platform::fromQt(felt->text());
            if (ikkeTall.find_first_not_of(" \t") != std::string::npos) return false;
            // Blank: not "no number" in quotes around nothing, but the field named.
            ikkeTall.clear();
            tomtFelt = tkl::owl::FieldName(felt);
            return false;
        }
        verdi = *v;
        return true;
    };
    if (!les(profilnummer_, profilnummer)) return false;
    // Without a series the last station and the spacing are not read, so a bad value in those
    // disabled fields cannot block the dialog; their members keep earlier values.
    if (!serie) return true;
    if (!les(siste_, sisteProfilnummer) || !les(avstand_, avstand)) return false;
    if (profilnummer > sisteProfilnummer) {
        melding = kSisteForLiten;
        return false;
    }
    // A spacing of 0 would keep CmTilfoey on the same station forever. Written as a negation, the
    // test also turns down NaN.
    if (!(avstand > 0)) {
        melding = kAvstandForLiten;
        return false;
    }
    // Counts both ends: 0 to 480 at spacing 10 gives 49 and passes at once, 0 to 490 gives 50 and
    // asks first.
    const double antall = (sisteProfilnummer - profilnummer) / avstand + 1;
    if (antall < 50) return true;
    char tekst[200];
    std::snprintf(tekst, sizeof tekst, tkl::LoadStringA(kTilfoeyAntall).c_str(), static_cast<unsigned>(antall));
    if (platform::MessageBox(tekst, tkl::LoadStringA(kBekreft), platform::MB_YESNO | platform::MB_ICONQUESTION,
                             dlg) == platform::IDYES)
        return true;
    // Marks the refusal as the user's own choice, so that VisFeil stays silent.
    avslaatt = true;
    return false;
}

void TverrprofilDlg::VisFeil(QWidget* dlg) const {
    if (avslaatt) return;
    if (!tomtFelt.empty()) {
        tkl::owl::ShowNotANumber(dlg, tomtFelt);
        return;
    }
    // Reached with neither a text nor a message id set, this falls back to the general
    // kUspesifisert message.
    const std::string tekst = !ikkeTall.empty() ? "\"" + ikkeTall + "\" er ikke et tall"
                                                : tkl::LoadStringA(melding ? melding : kUspesifisert);
    platform::MessageBox(tekst, tkl::LoadStringA(kVerdikontroll), platform::MB_OK | platform::MB_ICONERROR, dlg);
}

// A hit is compared by address with unntatt, so a cross-section may keep its own station; with
// null, a hit of any kind counts as taken. Failure sets melding for VisFeil.
bool TverrprofilDlg::ErUnik(const Profilinndeling& tabell, const Tverrprofil* unntatt) {
    const Tverrprofil* funnet = tabell.FinnTverrprofil(profilnummer);
    if (!funnet || funnet == unntatt) return true;
    melding = kIkkeUnik;
    return false;
}

void TverrprofilDlg::FyllElement(EnkeltTverrprofil& t) const {
    t.SettProfilnummer(profilnummer);
    PauseGuard pause(Meldingskanal::Instance());
    for (int n = 0; n < 3; ++n) {
        // A surface that already has the chosen method keeps its boundary and the points in it;
        // replacing it would empty it.
        if (metode[n] == EnkeltTverrprofil::LagskilleType(t.GiLagskille(n))) continue;
        std::unique_ptr<KorrigertLagskille> b = t.OpprettLagskille(n, metode[n]);
        t.SettLagskille(n, b.get());
        b.release();  // the cross-section holds it now
    }
}

// -------------------------------------------------------- TverrprofilTilfoeyDlg

TverrprofilTilfoeyDlg::TverrprofilTilfoeyDlg(int rad, Profilinndeling& tabell, QWidget* parent)
    : ElementTilfoeyDlgT(&tabell, parent, kDialog, kTittel), tabell_(tabell), rad_(rad) {
    setObjectName("TverrprofilTilfoeyDlg");
    LagKontroller(this);
}

void TverrprofilTilfoeyDlg::SetupWindow() {
    ElementTilfoeyDlgT::SetupWindow();
    Sett(this);
    // The sign is tested before the cast, as -1 (no row selected) would turn into a huge unsigned
    // number. The selected row lends its methods as a starting point, but not its station.
    const bool iTabellen = rad_ >= 0 && static_cast<unsigned>(rad_) < tabell_.GiAntall();
    VisMetoder(iTabellen ? dynamic_cast<const EnkeltTverrprofil*>(&tabell_.Element(rad_)) : nullptr);
}

bool TverrprofilTilfoeyDlg::LesFraDialog(Tverrprofil& element) {
    // An element of another type is left as it is, and the result is still true.
    if (auto* t = dynamic_cast<EnkeltTverrprofil*>(&element)) FyllElement(*t);
    return true;
}

// Adds one cross-section per round until the last station is reached. A failure throws out of the
// loop, so stations added in earlier rounds stay: with 20 already taken, a series from 0 to 30 at
// spacing 10 leaves 0 and 10. Whether it succeeds or fails, the dialog ends with the station field
// selected, ready for the next number.
void TverrprofilTilfoeyDlg::CmTilfoey() {
    const auto ferdig = [this] {
        MerkTilfoeyd();
        Felt(kProfilnummer)->setFocus();
        Felt(kProfilnummer)->selectAll();
    };
    try {
        if (!LesKontroller(this)) throw std::runtime_error("Tilfoey sviktet");
        // With equal ends the loop stops after one round, so a single cross-section needs no path
        // of its own.
        if (!serie || profilnummer > sisteProfilnummer) sisteProfilnummer = profilnummer;
        PauseGuard pause(Meldingskanal::Instance());
        for (;;) {
            std::unique_ptr<Tverrprofil> element = tabell_.GiSkaper()->Ny();
            auto* t = dynamic_cast<EnkeltTverrprofil*>(element.get());
            // Tested in each round, since profilnummer moves on and a later station may be taken
            // even if the first was free.
            if (!t || !ErUnik(tabell_, nullptr)) throw std::runtime_error("Tilfoey sviktet");
            FyllElement(*t);
            TabellKommandoer<Tverrprofil>::TilfoeyElement(tabell_, *element, 0);
            if (profilnummer == sisteProfilnummer) break;
            // Capping at the last station makes the equality test above reliable for doubles and
            // puts the final cross-section exactly there: 0 to 25 at spacing 10 gives 0, 10, 20
            // and 25.
            profilnummer = std::min(profilnummer + avstand, sisteProfilnummer);
        }
    } catch (const std::runtime_error&) {
        // The pause guard has already been released by the unwinding when the message is shown.
        VisFeil();
    }
    ferdig();
}

// ---------------------------------------------------------- TverrprofilEndreDlg

TverrprofilEndreDlg::TverrprofilEndreDlg(unsigned indeks, Profilinndeling& tabell, QWidget* parent)
    : ElementEndreDlgT(&tabell, indeks, parent, kDialog, kTittel), tabell_(tabell) {
    setObjectName("TverrprofilEndreDlg");
    LagKontroller(this);
}

void TverrprofilEndreDlg::SetupWindow() {
    ElementEndreDlgT::SetupWindow();
}

void TverrprofilEndreDlg::VisElement() {
    // Must precede VisMetoder, as it refills the lists and sets them to their first entries. If
    // the row no longer exists, the dialog keeps these defaults.
    Sett(this);
    if (indeks >= tabell_.GiAntall()) return;
    const Tverrprofil& t = tabell_.Element(indeks);
    Felt(kProfilnummer)->SetValue(t.GiProfilnummer());
    VisMetoder(dynamic_cast<const EnkeltTverrprofil*>(&t));
    // The series box is left unchecked and cannot be ticked here, so LesKontroller stops after the
    // station.
    for (int id : {kSerie, kTerreng, kMasseutskiftning, kFjell}) tkl::owl::GetDlgItem(this, id)->setEnabled(false);
    // Only the station can be changed: the series part is cut off.
    SerieGruppe()->hide();
}

// Fills profilnummer, which KanEndre and LesFraDialog use, so it has to run before them.
bool TverrprofilEndreDlg::Valider() { return LesKontroller(this); }

bool TverrprofilEndreDlg::KanEndre() {
    // The index is tested before Element is called, as the row may be gone. The row itself is
    // passed as the exception, so an unchanged station is not reported as taken.
    return indeks < tabell_.GiAntall() && ErUnik(tabell_, &tabell_.Element(indeks));
}

bool TverrprofilEndreDlg::Endrer(const Tverrprofil& element) const {
    // A missing row counts as a change here; KanEndre is what turns it down.
    return indeks >= tabell_.GiAntall() || element.GiProfilnummer() != tabell_.Element(indeks).GiProfilnummer();
}

bool TverrprofilEndreDlg::LesFraDialog(Tverrprofil& element) {
    // The change moves the cross-section: the station is all the command copies.
    element.SettProfilnummer(profilnummer);
    return true;
}
