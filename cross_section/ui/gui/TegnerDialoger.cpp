/*
 * Builds two option dialogs for the cross-section drawers and moves settings between drawer
 * objects and controls. The constructors create the controls and enter pens, fills and check boxes
 * in maps keyed by control id; SkrivTilDialog fills them from a settings object, and LesFraDialog
 * writes them back. OppdaterTilstand derives from the check boxes which controls are enabled,
 * after a load and after a click on a box that governs others. The cross-section dialog keeps its
 * own road-profile drawer, which the road-profile dialog edits and which LesFraDialog hands over
 * with the rest. A settings object of the wrong kind ends in Oppsett::Feil before any control or
 * setting is changed.
 */
#include "cross_section/ui/gui/TegnerDialoger.h"

#include "cross_section/model/layers/Lag.h"
#include "pipes/gui/LedningTegnerDlg.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/presets/Oppsett.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// "Det oppstod en feil ved åpning av dette oppsettet.\nOppsettet kan ikke benyttes."
constexpr int kOppsettFeil = 6110;

// The id is set on the widget as well as used as map key: Aktiver finds controls through the
// widget id, while loading and saving go through the map. The map does not own the box; its Qt
// parent does. Ids must be unique within a dialog, since a second box with the same id would
// replace the first in the map.
QCheckBox* Boks(QWidget* parent, int id, const char* tekst, std::map<int, QCheckBox*>& bokser) {
    auto* b = new QCheckBox(platform::toQt(tekst), parent);
    tkl::owl::SetControlId(b, id);
    bokser[id] = b;
    return b;
}

// The button starts with a default Penn and shows a real one only after SkrivTilDialog. It is both
// returned, for placing in a layout, and entered in the map, for loading and saving.
PennControl* PennKnapp(QWidget* parent, int id, std::map<int, PennControl*>& penner) {
    auto* p = new PennControl(parent, id, Penn());
    p->setMinimumSize(60, 22);
    penner[id] = p;
    return p;
}

// The fill counterpart of PennKnapp, with the same double registration and a default Fyll until
// the first load.
FyllControl* FyllKnapp(QWidget* parent, int id, std::map<int, FyllControl*>& fyll) {
    auto* f = new FyllControl(parent, id, Fyll());
    f->setMinimumSize(60, 22);
    fyll[id] = f;
    return f;
}

// An id without a control is skipped silently, so a mistyped id in one of the lists shows up only
// as a control that never changes state.
void Aktiver(QWidget* dlg, std::initializer_list<int> ider, bool paa) {
    for (int id : ider)
        if (QWidget* w = tkl::owl::GetDlgItem(dlg, id)) w->setEnabled(paa);
}

// The road-profile drawer of a settings object, or the preset error.
VegprofilTegner& Vegtegner(EnkeltTverrprofilTegner& t) {
    // The pointer cast gives null both for a drawer of another kind and for no drawer at all, so
    // both cases end in the preset error.
    auto* v = dynamic_cast<VegprofilTegner*>(t.GiKonstruksjonsprofilTegner());
    if (!v) throw Oppsett::Feil(tkl::LoadStringA(kOppsettFeil));
    return *v;
}

}  // namespace

// ---------------------------------------------------------------- VegprofilTegnerDlg

VegprofilTegnerDlg::VegprofilTegnerDlg(QWidget* parent, VegprofilTegner& tegner)
    : TegnerDialog(parent, kRessurs), tegner_(tegner) {
    // Only builds the controls and their connections; the values of the drawer come in with
    // SkrivTilDialog. The ids given here are the ones that OppdaterTilstand, the id tables and the
    // load and save methods refer to, so an id has to be changed in all of them together.
    setWindowTitle(platform::toQt("Tegnealternativer for vegprofil"));
    auto* overbygning = new QGroupBox(platform::toQt("Overbygning"), this);
    auto* g = new QGridLayout(overbygning);
    g->addWidget(Boks(this, 103, "Tegn lag&skiller.", bokser_), 0, 0, 1, 2);
    g->addWidget(Boks(this, 102, "Tegn l&ag.", bokser_), 0, 2, 1, 2);
    const struct {
        int etikett, penn;
        const char* tekst;
        int fyllEtikett, fyll;
        const char* fylltekst;
    } rader[] = {{1001, 104, "Topp, dekke:", 1004, 110, "Dekke:"},
                 {1002, 106, "Topp, bærelag 1:", 1005, 114, "Bærelag 1:"},
                 {1011, 118, "Topp, bærelag 2:", 1012, 119, "Bærelag 2:"},
                 {1003, 108, "Topp, forst.lag 1:", 1006, 112, "Forst.lag 1:"},
                 {1009, 113, "Topp, forst.lag 2:", 1010, 115, "Forst.lag 2:"}};
    // Row 0 holds the two check boxes, so the five layers take rows 1 to 5, each with label and
    // pen to the left and label and fill to the right.
    int r = 1;
    for (const auto& rad : rader) {
        g->addWidget(LagEtikett(this, rad.etikett, rad.tekst), r, 0);
        g->addWidget(PennKnapp(this, rad.penn, penner_), r, 1);
        g->addWidget(LagEtikett(this, rad.fyllEtikett, rad.fylltekst), r, 2);
        g->addWidget(FyllKnapp(this, rad.fyll, fyll_), r, 3);
        ++r;
    }
    auto* kantstein = new QGroupBox(platform::toQt("Kantstein"), this);
    auto* k = new QGridLayout(kantstein);
    k->addWidget(Boks(this, 107, "Tegn &kantstein.", bokser_), 0, 0, 1, 2);
    // Labels with a mnemonic lead to their control.
    QLabel* omriss = LagEtikett(this, 1008, "&Omriss, kantstein:");
    // PennKnapp enters the pen in the map here, and the layout fetches it from there two lines on.
    // The order matters: looking up 109 in the map before it is created would insert a null
    // pointer.
    omriss->setBuddy(PennKnapp(this, 109, penner_));
    k->addWidget(omriss, 1, 0);
    k->addWidget(penner_[109], 1, 1);
    QLabel* fyllKant = LagEtikett(this, 1007, "&Fyll, kantstein:");
    fyllKant->setBuddy(FyllKnapp(this, 111, fyll_));
    k->addWidget(fyllKant, 2, 0);
    k->addWidget(fyll_[111], 2, 1);
    auto* planum = new QGroupBox(platform::toQt("Planum og sprengningsnivå"), this);
    auto* p = new QGridLayout(planum);
    // Id 0 because no enable rule addresses this label; the formation level pen 116 is likewise in
    // no list and stays enabled.
    QLabel* planumEtikett = LagEtikett(this, 0, "&Planum:");
    planumEtikett->setBuddy(PennKnapp(this, 116, penner_));
    p->addWidget(planumEtikett, 0, 0);
    p->addWidget(penner_[116], 0, 1);
    p->addWidget(Boks(this, 121, "Sprengnings&nivå:", bokser_), 1, 0);
    p->addWidget(PennKnapp(this, 120, penner_), 1, 1);
    auto* ledninger = new QGroupBox(platform::toQt("Ledninger og kummer"), this);
    auto* l = new QHBoxLayout(ledninger);
    l->addWidget(Boks(this, 105, "Tegn &ledninger og kummer.", bokser_));
    // The pipe drawing options, edited on the dialog's own copy until OK.
    QPushButton* ledningsvalg = LagKnapp(this, 117, "...");
    l->addWidget(ledningsvalg);
    QObject::connect(ledningsvalg, &QPushButton::clicked, this, [this] {
        const int svar = LedningerTegnerDlg::Opprett(ledninger_, this)->Execute();
        PostKommando(svar);
    });

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(overbygning);
    auto* under = new QHBoxLayout;
    under->addWidget(kantstein);
    under->addWidget(planum);
    venstre->addLayout(under);
    venstre->addWidget(ledninger);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .autoDefault = false}));
    // These are the five boxes OppdaterTilstand reads. The signal clicked comes from the user's
    // clicks and not from setChecked, so code that sets the boxes has to call OppdaterTilstand
    // itself.
    for (int id : {103, 102, 107, 105, 121})
        QObject::connect(bokser_[id], &QCheckBox::clicked, this, [this] { OppdaterTilstand(); });
}

std::unique_ptr<VegprofilTegnerDlg> VegprofilTegnerDlg::Opprett(VegprofilTegner* tegner, QWidget* parent) {
    // The pointer is dereferenced at once and must not be null. The dialog keeps a reference to
    // the drawer, which therefore has to outlive it.
    return std::make_unique<VegprofilTegnerDlg>(parent, *tegner);
}

// Each box governs its own group, except that the kerb fill needs both the kerb and the layer box.
// With 107 checked and 102 unchecked, the kerb outline 109 can be edited but the kerb fill 111
// cannot.
void VegprofilTegnerDlg::OppdaterTilstand() {
    const bool skiller = bokser_[103]->isChecked();
    const bool lag = bokser_[102]->isChecked();
    const bool kant = bokser_[107]->isChecked();
    Aktiver(this, {1001, 104, 1002, 106, 1011, 118, 1003, 108, 1009, 113}, skiller);
    Aktiver(this, {1004, 110, 1005, 114, 1012, 119, 1006, 112, 1010, 115}, lag);
    Aktiver(this, {1008, 109}, kant);
    Aktiver(this, {1007, 111}, kant && lag);
    Aktiver(this, {117}, bokser_[105]->isChecked());
    Aktiver(this, {120}, bokser_[121]->isChecked());
}

namespace {
// Both tables are indexed by the layer number given to Lagtegner, in the same order as the rows of
// the dialog: index 2 is the second base layer, with pen 118 and fill 119. The ids do not rise
// with the index, so they cannot be computed, and the two tables must be kept in step.
constexpr int kToppPenner[5] = {104, 106, 118, 108, 113};
constexpr int kLagFyll[5] = {110, 114, 119, 112, 115};
}  // namespace

// The type is checked before the first control is touched, so a refused object leaves the dialog
// as it was.
void VegprofilTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto* v = dynamic_cast<VegprofilTegner*>(&objekt);
    if (!v) throw Oppsett::Feil(tkl::LoadStringA(kOppsettFeil));
    // Each box shows one bit of alternativer, and LesFraDialog must use the same bit numbers. The
    // value 22, binary 10110, has bits 1, 2 and 4 set: boxes 102, 103 and 107 are checked, while
    // 105 (bit 3) and 121 (bit 0) are not.
    bokser_[103]->setChecked((v->alternativer >> 2) & 1u);
    bokser_[102]->setChecked((v->alternativer >> 1) & 1u);
    bokser_[107]->setChecked((v->alternativer >> 4) & 1u);
    bokser_[105]->setChecked((v->alternativer >> 3) & 1u);
    bokser_[121]->setChecked((v->alternativer >> 0) & 1u);
    for (int i = 0; i < 5; ++i) {
        penner_[kToppPenner[i]]->SettPenn(v->Lagtegner(i).Oevretegner().penn);
        fyll_[kLagFyll[i]]->SettFyll(v->Lagtegner(i).fyll);
    }
    penner_[109]->SettPenn(v->Kantsteinpenn);
    fyll_[111]->SettFyll(v->Kantsteinfyll);
    penner_[116]->SettPenn(v->Planumtegner().penn);
    penner_[120]->SettPenn(v->Konstruksjonslinjetegner().penn);
    // Held in a member of the dialog, so the pipe options dialog can change it while the drawer
    // keeps its own until LesFraDialog.
    ledninger_ = v->Ledningstegner();
    // Needed because setChecked above does not emit clicked; without it the enabled controls would
    // still match the previous boxes.
    OppdaterTilstand();
}

// The reverse of SkrivTilDialog. Disabled controls are written too, so the pens and fills of a
// layer survive while its drawing is switched off.
void VegprofilTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto* v = dynamic_cast<VegprofilTegner*>(&objekt);
    if (!v) throw Oppsett::Feil(tkl::LoadStringA(kOppsettFeil));
    v->SettAlternativ(2, bokser_[103]->isChecked());
    v->SettAlternativ(1, bokser_[102]->isChecked());
    v->SettAlternativ(4, bokser_[107]->isChecked());
    v->SettAlternativ(3, bokser_[105]->isChecked());
    v->SettAlternativ(0, bokser_[121]->isChecked());
    for (int i = 0; i < 5; ++i) {
        v->Lagtegner(i).fyll = fyll_[kLagFyll[i]]->fyll;
        v->Lagtegner(i).Oevretegner().penn = penner_[kToppPenner[i]]->penn;
    }
    v->Kantsteinpenn = penner_[109]->penn;
    v->Kantsteinfyll = fyll_[111]->fyll;
    v->Planumtegner().penn = penner_[116]->penn;
    v->Konstruksjonslinjetegner().penn = penner_[120]->penn;
    v->SettLedningerTegner(ledninger_);
}

// ---------------------------------------------------------------- LTverrprofilTegnerDlg

LTverrprofilTegnerDlg::LTverrprofilTegnerDlg(QWidget* parent, EnkeltTverrprofilTegner& tegner)
    : TegnerDialog(parent, kRessurs), tegner_(tegner) {
    // In the terrain grid, columns 1 to 4 stand for normal, fill, cut and deep blasting. The last
    // digit of a fill id is a running number within its row and not the column: soil has no fill
    // variant, so 332 sits in column 3, under cut, and so does 342 for rock.
    setWindowTitle(platform::toQt("Tegnealternativer for tverrprofil"));
    auto* terreng = new QGroupBox(platform::toQt("Terreng og grunnforhold"), this);
    auto* g = new QGridLayout(terreng);
    g->addWidget(Boks(this, 200, "Tegn lag&skiller.", bokser_), 0, 0, 1, 2);
    g->addWidget(Boks(this, 201, "&Marker registrerte punkt.", bokser_), 1, 0, 1, 2);
    g->addWidget(LagEtikett(this, 202, "Topp terreng:"), 2, 0);
    g->addWidget(PennKnapp(this, 203, penner_), 2, 1);
    g->addWidget(LagEtikett(this, 204, "Bunn masseutskiftn.:"), 3, 0);
    g->addWidget(PennKnapp(this, 205, penner_), 3, 1);
    g->addWidget(LagEtikett(this, 206, "Topp fjell:"), 4, 0);
    g->addWidget(PennKnapp(this, 207, penner_), 4, 1);
    g->addWidget(Boks(this, 300, "Tegn &lag.", bokser_), 5, 0, 1, 2);
    g->addWidget(LagEtikett(this, 301, "Normal"), 6, 1);
    g->addWidget(LagEtikett(this, 302, "Fylling"), 6, 2);
    g->addWidget(LagEtikett(this, 303, "Skjæring"), 6, 3);
    g->addWidget(LagEtikett(this, 304, "Dypspr."), 6, 4);
    g->addWidget(LagEtikett(this, 310, "Luft:"), 7, 0);
    g->addWidget(FyllKnapp(this, 311, fyll_), 7, 1);
    g->addWidget(FyllKnapp(this, 312, fyll_), 7, 2);
    g->addWidget(LagEtikett(this, 320, "Masseutskiftning:"), 8, 0);
    g->addWidget(FyllKnapp(this, 321, fyll_), 8, 1);
    g->addWidget(FyllKnapp(this, 322, fyll_), 8, 2);
    g->addWidget(FyllKnapp(this, 323, fyll_), 8, 3);
    g->addWidget(LagEtikett(this, 330, "Jord:"), 9, 0);
    g->addWidget(FyllKnapp(this, 331, fyll_), 9, 1);
    g->addWidget(FyllKnapp(this, 332, fyll_), 9, 3);
    g->addWidget(LagEtikett(this, 340, "Fjell:"), 10, 0);
    g->addWidget(FyllKnapp(this, 341, fyll_), 10, 1);
    g->addWidget(FyllKnapp(this, 342, fyll_), 10, 3);
    g->addWidget(FyllKnapp(this, 343, fyll_), 10, 4);
    g->addWidget(Boks(this, 400, "Tegn &flåsprengning.", bokser_), 11, 0, 1, 3);
    g->addWidget(LagEtikett(this, 410, "Fjell:"), 12, 0);
    g->addWidget(FyllKnapp(this, 411, fyll_), 12, 1);
    g->addWidget(FyllKnapp(this, 412, fyll_), 12, 2);

    auto* konstruksjon = new QGroupBox(platform::toQt("Konstruksjon"), this);
    auto* k = new QHBoxLayout(konstruksjon);
    k->addWidget(Boks(this, 101, "Tegn &konstruksjon (planum, overbygn., ledninger).", bokser_), 1);
    QPushButton* vegvalg = LagKnapp(this, 102, "...");
    k->addWidget(vegvalg);
    QObject::connect(vegvalg, &QPushButton::clicked, this, [this] { Vegprofilvalg(); });

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(konstruksjon);
    venstre->addWidget(terreng);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .autoDefault = false}));
    // Box 201, marking of registered points, is left out because no other control depends on it.
    for (int id : {101, 200, 300, 400})
        QObject::connect(bokser_[id], &QCheckBox::clicked, this, [this] { OppdaterTilstand(); });
}

std::unique_ptr<LTverrprofilTegnerDlg> LTverrprofilTegnerDlg::Opprett(EnkeltTverrprofilTegner* tegner,
                                                                      QWidget* parent) {
    // As for the road-profile dialog, the pointer must not be null and the drawer must outlive the
    // dialog.
    return std::make_unique<LTverrprofilTegnerDlg>(parent, *tegner);
}

// The normal fills need only the layer box, while the variants for fill, cut and deep blasting
// also need the construction. With 300 checked and 101 unchecked, 311 is enabled and 312 is not.
void LTverrprofilTegnerDlg::OppdaterTilstand() {
    const bool konstruksjon = bokser_[101]->isChecked();
    const bool skiller = bokser_[200]->isChecked();
    const bool lag = bokser_[300]->isChecked();
    const bool flaa = bokser_[400]->isChecked();
    Aktiver(this, {102}, konstruksjon);
    Aktiver(this, {201, 202, 203, 204, 205, 206, 207}, skiller);
    Aktiver(this, {301, 310, 311, 320, 321, 330, 331, 340, 341}, lag);
    Aktiver(this, {302, 312, 322, 303, 323, 332, 342, 304, 343}, lag && konstruksjon);
    Aktiver(this, {400}, konstruksjon && lag);
    // All three conditions are tested because box 400 keeps its check mark while disabled; testing
    // flaa alone would leave its fills enabled under a disabled box.
    Aktiver(this, {410, 411, 412}, konstruksjon && lag && flaa);
}

namespace {

// A missing layer drawer and one of another type both give null from the cast and end in the
// preset error, so callers can use the reference without a test.
KonstruertLagTegner& Lagtegner(EnkeltTverrprofilTegner& t, int type) {
    auto* d = dynamic_cast<KonstruertLagTegner*>(t.GiLagTegner(type));
    if (!d) throw Oppsett::Feil(tkl::LoadStringA(kOppsettFeil));
    return *d;
}

// Rock is looked up as its own type because the dialog also needs its deep-blasting drawer and its
// two Flaategner drawers.
FjellLagTegner& Fjelltegner(EnkeltTverrprofilTegner& t) {
    auto* d = dynamic_cast<FjellLagTegner*>(t.GiLagTegner(kFjell));
    if (!d) throw Oppsett::Feil(tkl::LoadStringA(kOppsettFeil));
    return *d;
}

// Casting the pointer rather than the reference gives null on a wrong type, so the preset error is
// thrown instead of std::bad_cast.
EnkeltTverrprofilTegner& SomTegner(Persistent::Class& objekt) {
    auto* t = dynamic_cast<EnkeltTverrprofilTegner*>(&objekt);
    if (!t) throw Oppsett::Feil(tkl::LoadStringA(kOppsettFeil));
    return *t;
}

}  // namespace

void LTverrprofilTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    EnkeltTverrprofilTegner& t = SomTegner(objekt);
    // Everything the dialog shows is looked up first, so that a settings object it
    // cannot show changes no control.
    VegprofilTegner& veg = Vegtegner(t);
    KonstruertLagTegner& luft = Lagtegner(t, kLuft);
    KonstruertLagTegner& masse = Lagtegner(t, kMasseutskiftning);
    KonstruertLagTegner& jord = Lagtegner(t, kJord);
    FjellLagTegner& fjell = Fjelltegner(t);

    // The bit numbers differ from those of the road-profile drawer: bit 2 is construction, bit 0
    // boundaries and bit 1 layers. The value 5, binary 101, checks 101 and 200 and leaves 300
    // unchecked.
    bokser_[101]->setChecked((t.alternativer >> 2) & 1u);
    bokser_[200]->setChecked((t.alternativer >> 0) & 1u);
    bokser_[300]->setChecked((t.alternativer >> 1) & 1u);
    // One box stands for three layer drawers and is read from the air layer alone. LesFraDialog
    // writes it to air, mass replacement and soil, so after saving the three agree even if they
    // differed before.
    bokser_[201]->setChecked((luft.Nedretegner().alternativer >> 1) & 1u);
    // A boundary belongs to the layer above it as its lower line: the terrain top is the bottom of
    // the air, and the rock top is the bottom of the soil.
    penner_[203]->SettPenn(luft.Nedretegner().penn);
    penner_[205]->SettPenn(masse.Nedretegner().penn);
    penner_[207]->SettPenn(jord.Nedretegner().penn);
    fyll_[311]->SettFyll(luft.fyll);
    fyll_[312]->SettFyll(luft.Utskiftningstegner().fyll);
    fyll_[321]->SettFyll(masse.fyll);
    fyll_[322]->SettFyll(masse.Utskiftningstegner().fyll);
    fyll_[323]->SettFyll(masse.Skjaeringstegner().fyll);
    fyll_[331]->SettFyll(jord.fyll);
    fyll_[332]->SettFyll(jord.Skjaeringstegner().fyll);
    fyll_[341]->SettFyll(fjell.fyll);
    fyll_[342]->SettFyll(fjell.Skjaeringstegner().fyll);
    fyll_[343]->SettFyll(fjell.Dyptegner().fyll);
    bokser_[400]->setChecked((fjell.alternativer >> 6) & 1u);
    fyll_[411]->SettFyll(fjell.Flaategner1().fyll);
    fyll_[412]->SettFyll(fjell.Flaategner2().fyll);
    // Replaces the working drawer as a whole, so road-profile choices made earlier in this dialog
    // are lost when another settings object is loaded.
    veg_ = veg;
    OppdaterTilstand();
}

void LTverrprofilTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    EnkeltTverrprofilTegner& t = SomTegner(objekt);
    // All layer drawers are looked up before the first write, so an object that lacks one is
    // refused without being half changed.
    KonstruertLagTegner& luft = Lagtegner(t, kLuft);
    KonstruertLagTegner& masse = Lagtegner(t, kMasseutskiftning);
    KonstruertLagTegner& jord = Lagtegner(t, kJord);
    FjellLagTegner& fjell = Fjelltegner(t);
    t.SettAlternativ(2, bokser_[101]->isChecked());
    t.SettAlternativ(0, bokser_[200]->isChecked());
    t.SettAlternativ(1, bokser_[300]->isChecked());
    for (KonstruertLagTegner* d : {&luft, &masse, &jord}) d->Nedretegner().SettAlternativ(1, bokser_[201]->isChecked());
    luft.Nedretegner().penn = penner_[203]->penn;
    masse.Nedretegner().penn = penner_[205]->penn;
    jord.Nedretegner().penn = penner_[207]->penn;
    luft.fyll = fyll_[311]->fyll;
    luft.Utskiftningstegner().fyll = fyll_[312]->fyll;
    masse.fyll = fyll_[321]->fyll;
    masse.Utskiftningstegner().fyll = fyll_[322]->fyll;
    masse.Skjaeringstegner().fyll = fyll_[323]->fyll;
    jord.fyll = fyll_[331]->fyll;
    jord.Skjaeringstegner().fyll = fyll_[332]->fyll;
    fjell.fyll = fyll_[341]->fyll;
    fjell.Skjaeringstegner().fyll = fyll_[342]->fyll;
    fjell.Dyptegner().fyll = fyll_[343]->fyll;
    fjell.SettAlternativ(6, bokser_[400]->isChecked());
    fjell.Flaategner1().fyll = fyll_[411]->fyll;
    fjell.Flaategner2().fyll = fyll_[412]->fyll;
    // Hands over the whole working drawer, including what the road-profile dialog has written to
    // it; the object's previous construction-profile drawer is therefore not looked up here.
    t.SettKonstruksjonsprofilTegner(veg_);
}

// The road-profile dialog gets veg_ as its drawer, so its LesFraDialog writes there and not to the
// drawer behind this dialog. The changes go further only when this dialog's own LesFraDialog runs.
void LTverrprofilTegnerDlg::Vegprofilvalg() {
    auto dlg = VegprofilTegnerDlg::Opprett(&veg_, this);
    const int resultat = dlg->Execute();
    PostKommando(resultat);
}
