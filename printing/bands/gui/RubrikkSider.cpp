/*
 * Provides the property pages of the profile bands and of the profile print job, and the entry
 * points that run them. A band page is built from helper calls that each create a control and
 * record one function that loads it from an object and one that stores it back; loading or storing
 * the page replays those functions. LagRubrikkside picks the page from the band's dynamic type,
 * and RedigerRubrikk puts it after the general page. The contents page of the print job instead
 * transfers its controls by hand and keeps a working copy of the job's drawer, in which the band
 * dialogs make their changes until the page is stored.
 */
#include "printing/bands/gui/RubrikkSider.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/persistent/CloneAs.h"
#include "printing/bands/gui/LedningerRubrikkDlg.h"
#include "printing/bands/gui/ProfiltegnerDialog.h"
#include "printing/gui/GenereltPage.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "printing/bands/bands/VegRubrikker.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The cast is unchecked and holds because Gruppe gives each of its group boxes a QGridLayout.
QGridLayout* Rutenett(QGroupBox* g) { return static_cast<QGridLayout*>(g->layout()); }

// Adds the page; its tab shows the title the page was made with.
void LeggTil(StandardPropertySheet& ark, StandardPropertyPage* side) { ark.AddPage(side); }

}  // namespace

// ------------------------------------------------------------------ FeltSide

FeltSide::FeltSide(StandardPropertySheet* sheet, int dialogId, Persistent::Class& objekt, const std::string& tittel)
    : TegnerPage(sheet, dialogId, objekt, tittel) {
    setWindowTitle(platform::toQt(tittel));
    auto* l = new QVBoxLayout(this);
    // The stretch and the space below it must stay the last two items of the layout; Gruppe counts
    // back from them.
    l->addStretch(1);
    // Room for the presets button in the bottom-right corner.
    l->addSpacing(26);
}

// Finds controls that the helpers registered under their id, and gives null for others. The pages
// cast the result and use it directly, so an id used there must have been registered in the
// constructor.
QWidget* FeltSide::Kontroll(int id) const {
    const auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

QGroupBox* FeltSide::Gruppe(const std::string& tekst) {
    auto* g = new QGroupBox(platform::toQt(tekst), this);
    auto* grid = new QGridLayout(g);
    grid->setColumnStretch(1, 1);
    auto* l = static_cast<QVBoxLayout*>(layout());
    // Inserting before the last two items keeps the groups in call order above the stretch: the
    // first finds two items and goes to index 0, the second finds three and goes to index 1.
    l->insertWidget(l->count() - 2, g);
    return g;
}

// Appends one row: the label or a waiting check box in column 0, the control in column 1, which
// takes the spare width, and the unit in column 2.
void FeltSide::Rad(QGroupBox* g, const std::string& etikett, QWidget* kontroll, const std::string& enhet) {
    QGridLayout* grid = Rutenett(g);
    const int rad = grid->rowCount();
    if (etikettKontroll_) {
        // A check box that switches the control stands in the label's place.
        grid->addWidget(etikettKontroll_, rad, 0);
        // The waiting check box serves one row only. Clearing it lets the next row have its own
        // label again.
        etikettKontroll_ = nullptr;
    } else if (!etikett.empty()) {
        auto* l = new QLabel(platform::toQt(etikett), g);
        // The buddy makes the label's shortcut letter move the focus to the control.
        l->setBuddy(kontroll);
        grid->addWidget(l, rad, 0);
    }
    grid->addWidget(kontroll, rad, 1);
    if (!enhet.empty()) grid->addWidget(new QLabel(platform::toQt(enhet), g), rad, 2);
}

// The control holds its own copy of the pen, so edits reach the object when the page is stored.
// The accessor is given the object at each transfer and must return a reference into it; the page
// can thus load from one object and store into another of the same class.
PennControl* FeltSide::Penn_(QGroupBox* g, int id, const std::string& etikett,
                             std::function<Penn&(Persistent::Class&)> felt) {
    auto* c = new PennControl(g, id, Penn());
    kontroller_[id] = c;
    Rad(g, etikett, c);
    inn_.push_back([c, felt](Persistent::Class& o) { c->SettPenn(felt(o)); });
    ut_.push_back([c, felt](Persistent::Class& o) { felt(o) = c->penn; });
    return c;
}

SkriftControl* FeltSide::Skrift_(QGroupBox* g, int id, const std::string& etikett,
                                 std::function<Skrift&(Persistent::Class&)> felt) {
    auto* c = new SkriftControl(g, id, Skrift());
    kontroller_[id] = c;
    Rad(g, etikett, c);
    inn_.push_back([c, felt](Persistent::Class& o) { c->SettSkrift(felt(o)); });
    ut_.push_back([c, felt](Persistent::Class& o) { felt(o) = c->skrift; });
    return c;
}

FyllControl* FeltSide::Fyll_(QGroupBox* g, int id, const std::string& etikett,
                             std::function<Fyll&(Persistent::Class&)> felt) {
    auto* c = new FyllControl(g, id, Fyll());
    kontroller_[id] = c;
    Rad(g, etikett, c);
    inn_.push_back([c, felt](Persistent::Class& o) { c->SettFyll(felt(o)); });
    ut_.push_back([c, felt](Persistent::Class& o) { felt(o) = c->fyll; });
    return c;
}

// With somEtikett the check box gets no row of its own but waits to become the label of the next
// row. The call that adds the control it switches must therefore follow directly.
QCheckBox* FeltSide::Bit_(QGroupBox* g, int id, const std::string& etikett, int bit, bool somEtikett) {
    auto* c = new QCheckBox(platform::toQt(etikett), g);
    tkl::owl::SetControlId(c, id);
    kontroller_[id] = c;
    if (somEtikett)
        etikettKontroll_ = c;
    else
        Rad(g, {}, c);
    // The bit is shifted down and masked: with options 5 (binary 101), bit 2 gives 1 and bit 1
    // gives 0. The store function changes this bit alone through SettAlternativ, so the other
    // options of the band survive.
    inn_.push_back([c, bit](Persistent::Class& o) { c->setChecked((dynamic_cast<Tegner&>(o).alternativer >> bit) & 1u); });
    ut_.push_back([c, bit](Persistent::Class& o) { dynamic_cast<Tegner&>(o).SettAlternativ(bit, c->isChecked()); });
    return c;
}

// Load and store are separate functions, unlike the reference used for pens and fonts, so that a
// field can show another unit than the one stored or adjust a typed value.
tkl::owl::TFloatSpinEdit* FeltSide::Tall_(QGroupBox* g, int id, const std::string& etikett, const std::string& enhet,
                                          int siffer, double lav, double hoey,
                                          std::function<double(Persistent::Class&)> inn,
                                          std::function<void(Persistent::Class&, double)> ut) {
    auto* c = new tkl::owl::TFloatSpinEdit(g, id, siffer, 0, 1.0, id + 1000);
    c->SetRange(lav, hoey, 1.0);
    // Millimetres on the drawing (a shift either way, or a length), or metres along
    // the road.
    WithKind(c, enhet != "mm" ? kRubrikkavstand
                : lav < 0     ? PSL::RoadQuantity::PaperOffset
                              : PSL::RoadQuantity::PaperLength);
    kontroller_[id] = c;
    Rad(g, etikett, c, enhet);
    inn_.push_back([c, inn](Persistent::Class& o) { c->SetValue(inn(o)); });
    ut_.push_back([c, ut](Persistent::Class& o) { ut(o, c->GetValue()); });
    return c;
}

// The load functions run in the order in which the controls were added.
void FeltSide::SkrivTilDialog(Persistent::Class& objekt) {
    for (auto& f : inn_) f(objekt);
}

void FeltSide::LesFraDialog(Persistent::Class& objekt) {
    for (auto& f : ut_) f(objekt);
}

// ------------------------------------------------------------------ general page

namespace {
// Casts the object to the band class the page was made for; an object of another class throws
// std::bad_cast instead of being misread.
template <class X>
X& Som(Persistent::Class& o) {
    return dynamic_cast<X&>(o);
}
}  // namespace

// The general page holds the settings that all bands share. Each background and the tick lines
// have a check box as label, directly followed by the control it switches.
RubrikkPage::RubrikkPage(StandardPropertySheet* sheet, Rubrikk& rubrikk)
    : FeltSide(sheet, 22000, rubrikk, "Generelt") {
    QGroupBox* tittel = Gruppe("Tittelfelt");
    Skrift_(tittel, 108, "&Skrift:", [](Persistent::Class& o) -> Skrift& { return Som<Rubrikk>(o).tittelskrift; });
    Bit_(tittel, 1002, "&Bakgrunn:", Rubrikk::kTittelBakgrunn, true);
    Fyll_(tittel, 105, "", [](Persistent::Class& o) -> Fyll& { return Som<Rubrikk>(o).tittelfyll; });
    QGroupBox* rubrikk_ = Gruppe("Rubrikk");
    Bit_(rubrikk_, 1003, "B&akgrunn:", Rubrikk::kBakgrunn, true);
    Fyll_(rubrikk_, 106, "", [](Persistent::Class& o) -> Fyll& { return Som<Rubrikk>(o).innholdsfyll; });
    Bit_(rubrikk_, 1004, "&Profilstrek:", Rubrikk::kProfilstrek, true);
    Penn_(rubrikk_, 107, "", [](Persistent::Class& o) -> Penn& { return Som<Rubrikk>(o).strekpenn; });
    // A typed interval below 1 m is stored as 1: every interval on the page walks.
    Tall_(rubrikk_, 1024, "&Intervall:", "m", 4, 1, 9999,
          [](Persistent::Class& o) { return Som<Rubrikk>(o).strekintervall; },
          [](Persistent::Class& o, double v) { Som<Rubrikk>(o).strekintervall = v < 1.0 ? 1.0 : v; });
    // This comes after the helpers have registered the three check boxes, since Kontroll finds
    // nothing before that.
    for (int id : {1002, 1003, 1004})
        QObject::connect(static_cast<QCheckBox*>(Kontroll(id)), &QCheckBox::toggled, this,
                         [this] { OppdaterKontroller(); });
}

// Loading may leave a check box in the state it already had, and then no toggled signal comes. The
// explicit refresh makes the enabled states right in that case too.
void RubrikkPage::SkrivTilDialog(Persistent::Class& objekt) {
    FeltSide::SkrivTilDialog(objekt);
    OppdaterKontroller();
}

// Each fill follows its own check box; the tick lines' box switches both the pen and the interval.
// A disabled control keeps its value, and that value is still stored with the page.
void RubrikkPage::OppdaterKontroller() {
    auto krysset = [this](int id) { return static_cast<QCheckBox*>(Kontroll(id))->isChecked(); };
    Kontroll(105)->setEnabled(krysset(1002));
    Kontroll(106)->setEnabled(krysset(1003));
    Kontroll(107)->setEnabled(krysset(1004));
    static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(1024))->EnableWindow(krysset(1004));
}

// ------------------------------------------------------------------ the bands' pages

namespace {

// Serves both the terrain heights and the profile heights, which share the HoeydeRubrikk fields;
// the caller gives the page id and the title.
class HoeydeRubrikkPage : public FeltSide {
public:
    HoeydeRubrikkPage(StandardPropertySheet* s, HoeydeRubrikk& r, int id, const char* tittel)
        : FeltSide(s, id, r, tittel) {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Penn_(g, 1004, "&Høydestrek:", [](Persistent::Class& o) -> Penn& { return Som<HoeydeRubrikk>(o).hoeydepenn; });
        Skrift_(g, 1005, "&Skrift:", [](Persistent::Class& o) -> Skrift& { return Som<HoeydeRubrikk>(o).skrift; });
        // The field accepts 0, but a distance below 1 m is stored as 1: a typed 0 or 0.5 comes
        // back as 1 the next time the page is loaded.
        Tall_(g, 1023, "&Avstand:", "m", 3, 0, 100, [](Persistent::Class& o) { return Som<HoeydeRubrikk>(o).avstand; },
              [](Persistent::Class& o, double v) { Som<HoeydeRubrikk>(o).avstand = v < 1.0 ? 1.0 : v; });
    }
};

class StikkrenneRubrikkPage : public FeltSide {
public:
    // The ids 1002 and 1003 also occur on the general page. They do not collide, because each page
    // looks its controls up in its own map.
    StikkrenneRubrikkPage(StandardPropertySheet* s, StikkrenneRubrikk& r) : FeltSide(s, 5904, r, "Stikkrenner") {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Penn_(g, 1002, "&Høydestrek:", [](Persistent::Class& o) -> Penn& { return Som<StikkrenneRubrikk>(o).hoeydepenn; });
        Skrift_(g, 1003, "&Skrift:", [](Persistent::Class& o) -> Skrift& { return Som<StikkrenneRubrikk>(o).skrift; });
    }
};

class LedningRubrikkPage : public FeltSide {
public:
    // Edits a single pipe row; the collection of rows has its own page below.
    LedningRubrikkPage(StandardPropertySheet* s, LedningRubrikk& r) : FeltSide(s, 5900, r, "Ledning") {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Penn_(g, 104, "&Høydestrek:", [](Persistent::Class& o) -> Penn& { return Som<LedningRubrikk>(o).hoeydepenn; });
        Skrift_(g, 108, "&Skrift:", [](Persistent::Class& o) -> Skrift& { return Som<LedningRubrikk>(o).skrift; });
    }
};

// The pipe collection: which pipes get rows, and the default row's pen and font.
class LedningerRubrikkPage : public FeltSide {
public:
    // RedigerRubrikk sends the pipe collection to its category dialog before it asks for a page,
    // so this page is reached through LagRubrikkside called directly.
    LedningerRubrikkPage(StandardPropertySheet* s, LedningerRubrikk& r) : FeltSide(s, 5901, r, "Ledninger") {
        QGroupBox* g = Gruppe("Ledninger");
        Bit_(g, 1001, "Tegn &uspesifiserte kategorier", LedningerRubrikk::kUspesifiserte);
        // Here the box shows the bit as it is, whereas the category dialog asks the opposite
        // question and inverts it.
        Bit_(g, 1002, "Bruk &kategorienes egne rubrikker", LedningerRubrikk::kEgneMaler);
        QGroupBox* m = Gruppe("Standardrubrikk");
        Penn_(m, 1003, "&Høydestrek:",
              [](Persistent::Class& o) -> Penn& { return Som<LedningerRubrikk>(o).GiStandardmal().hoeydepenn; });
        Skrift_(m, 1004, "&Skrift:",
                [](Persistent::Class& o) -> Skrift& { return Som<LedningerRubrikk>(o).GiStandardmal().skrift; });
    }
};

// A template because it is used for two band classes that are reached through equally named pen
// and font fields. The ids come in the order left lane, right lane, centre line, symbols, font.
template <class X>
class KjoerefeltPage : public FeltSide {
public:
    // The id array is read during construction and must not be kept, since the callers pass a
    // temporary.
    KjoerefeltPage(StandardPropertySheet* s, X& r, int id, const char* tittel, const int (&ider)[5])
        : FeltSide(s, id, r, tittel) {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Penn_(g, ider[0], "&Venstre kjørefelt:", [](Persistent::Class& o) -> Penn& { return Som<X>(o).venstrePenn; });
        Penn_(g, ider[1], "&Høyre kjørefelt:", [](Persistent::Class& o) -> Penn& { return Som<X>(o).hoeyrePenn; });
        Penn_(g, ider[2], "&Senterlinje:", [](Persistent::Class& o) -> Penn& { return Som<X>(o).senterPenn; });
        Penn_(g, ider[3], "&Symbolikk:", [](Persistent::Class& o) -> Penn& { return Som<X>(o).symbolPenn; });
        Skrift_(g, ider[4], "&Skrift:", [](Persistent::Class& o) -> Skrift& { return Som<X>(o).skrift; });
    }
};

// Shared by the horizontal and the vertical curvature; X must have the fields kurvepenn and
// skrift.
template <class X>
class KurvaturPage : public FeltSide {
public:
    KurvaturPage(StandardPropertySheet* s, X& r, int id, const char* tittel, int penn, int skrift)
        : FeltSide(s, id, r, tittel) {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Penn_(g, penn, "&Kurve:", [](Persistent::Class& o) -> Penn& { return Som<X>(o).kurvepenn; });
        Skrift_(g, skrift, "&Påskrift:", [](Persistent::Class& o) -> Skrift& { return Som<X>(o).skrift; });
    }
};

class OverbygningRubrikkPage : public FeltSide {
public:
    OverbygningRubrikkPage(StandardPropertySheet* s, OverbygningRubrikk& r) : FeltSide(s, 5905, r, "Overbygning") {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Penn_(g, 1026, "&Intervallstrek:",
              [](Persistent::Class& o) -> Penn& { return Som<OverbygningRubrikk>(o).intervallpenn; });
        Skrift_(g, 1027, "&Påskrift:", [](Persistent::Class& o) -> Skrift& { return Som<OverbygningRubrikk>(o).skrift; });
    }
};

// Adds the drawing options of the profile to the band's own fields. The sub-dialog works on kopi_,
// so its changes reach the band when this page is stored and are lost when it is not.
class LengdeprofilRubrikkPage : public FeltSide {
public:
    LengdeprofilRubrikkPage(StandardPropertySheet* s, LengdeprofilRubrikk& r)
        : FeltSide(s, 5903, r, "Lengdeprofil"), kopi_(r.GiProfiltegner()) {
        QGroupBox* g = Gruppe("Tegnealternativer");
        Bit_(g, 1011, "&Ramme", LengdeprofilRubrikk::kRamme);
        // The band stores the height in tenths of a millimetre and the field shows millimetres:
        // 1500 is shown as 150. On the way back the decimals beyond a tenth are cut off, so 12.37
        // becomes 123.
        Tall_(g, 200, "&Tegnehøyde:", "mm", 4, 1, 1000,
              [](Persistent::Class& o) { return Som<LengdeprofilRubrikk>(o).GiTegnehoeyde() * 0.1; },
              [](Persistent::Class& o, double v) { Som<LengdeprofilRubrikk>(o).SettTegnehoeyde(static_cast<int>(v * 10)); });
        // The shift is stored in whole millimetres without scaling. The cast cuts towards zero:
        // 2.7 becomes 2 and -2.7 becomes -2.
        Tall_(g, 201, "&Høydeforskyvning:", "mm", 4, -1000, 1000,
              [](Persistent::Class& o) { return static_cast<double>(Som<LengdeprofilRubrikk>(o).GiHoeydeforskyvning()); },
              [](Persistent::Class& o, double v) { Som<LengdeprofilRubrikk>(o).SettHoeydeforskyvning(static_cast<int>(v)); });
        auto* knapp = new QPushButton(platform::toQt("T&egnealternativer..."), g);
        tkl::owl::SetControlId(knapp, 230);
        // The button is registered by hand because none of the helpers makes push buttons; there
        // is no value to transfer for it.
        kontroller_[230] = knapp;
        Rad(g, {}, knapp);
        QObject::connect(knapp, &QPushButton::clicked, this,
                         [this] { PostKommando(KjoerLengdeprofilTegnerDlg(kopi_, this)); });
        // The drawer has no control of its own on the page, so it is added to the same load and
        // store lists as the fields. Without these two lines the sub-dialog would start from the
        // wrong options and its result would never reach the band.
        inn_.push_back([this](Persistent::Class& o) { kopi_ = Som<LengdeprofilRubrikk>(o).GiProfiltegner(); });
        ut_.push_back([this](Persistent::Class& o) { Som<LengdeprofilRubrikk>(o).GiProfiltegner() = kopi_; });
    }

private:
    LengdeprofilTegner kopi_;
};

}  // namespace

// The first matching class decides, so a test for a derived class has to stand before one for its
// base. A band of none of these classes gives null and is edited with the general page alone.
std::unique_ptr<FeltSide> LagRubrikkside(StandardPropertySheet* s, Rubrikk& r) {
    if (auto* x = dynamic_cast<TerrengHoeydeRubrikk*>(&r)) return std::make_unique<HoeydeRubrikkPage>(s, *x, 5906, "Terrenghøyder");
    if (auto* x = dynamic_cast<KonstruksjonHoeydeRubrikk*>(&r))
        return std::make_unique<HoeydeRubrikkPage>(s, *x, 5912, "Profilhøyder");
    if (auto* x = dynamic_cast<StikkrenneRubrikk*>(&r)) return std::make_unique<StikkrenneRubrikkPage>(s, *x);
    if (auto* x = dynamic_cast<LedningerRubrikk*>(&r)) return std::make_unique<LedningerRubrikkPage>(s, *x);
    if (auto* x = dynamic_cast<LedningRubrikk*>(&r)) return std::make_unique<LedningRubrikkPage>(s, *x);
    // The five ids follow the order the page template expects. The temporary array lives until the
    // end of this statement, which is long enough for the constructor.
    if (auto* x = dynamic_cast<TverrfallRubrikk*>(&r))
        return std::make_unique<KjoerefeltPage<TverrfallRubrikk>>(s, *x, 5911, "Tverrfall",
                                                                  (const int[5]){1017, 1018, 1019, 1025, 1021});
    if (auto* x = dynamic_cast<BreddeutvidelseRubrikk*>(&r))
        return std::make_unique<KjoerefeltPage<BreddeutvidelseRubrikk>>(s, *x, 5910, "Breddeutvidelse",
                                                                        (const int[5]){1015, 1012, 1013, 1014, 1016});
    if (auto* x = dynamic_cast<HorisontalkurvaturRubrikk*>(&r))
        return std::make_unique<KurvaturPage<HorisontalkurvaturRubrikk>>(s, *x, 5908, "Horisontalkurvatur", 1008, 1009);
    if (auto* x = dynamic_cast<VertikalkurvaturRubrikk*>(&r))
        return std::make_unique<KurvaturPage<VertikalkurvaturRubrikk>>(s, *x, 5909, "Vertikalkurvatur", 1010, 1011);
    if (auto* x = dynamic_cast<OverbygningRubrikk*>(&r)) return std::make_unique<OverbygningRubrikkPage>(s, *x);
    if (auto* x = dynamic_cast<LengdeprofilRubrikk*>(&r)) return std::make_unique<LengdeprofilRubrikkPage>(s, *x);
    return nullptr;
}

// Returns the dialog's answer. The band is passed to the pages or to the category dialog by
// reference, so an accepted change ends up in the caller's object.
int RedigerRubrikk(Rubrikk& rubrikk, QWidget* parent) {
    // The pipe collection has its own dialog of categories.
    if (auto* ledninger = dynamic_cast<LedningerRubrikk*>(&rubrikk)) {
        LedningerRubrikkDlg dlg(*ledninger, parent);
        return dlg.Execute();
    }
    auto ark = StandardPropertySheet::Opprett(parent, 22000, false, -1);
    LeggTil(*ark, new RubrikkPage(ark.get(), rubrikk));
    // release gives up the unique_ptr's hold on the page as it is handed to the sheet; otherwise
    // the page would be deleted at the end of the if statement while the sheet still used it.
    if (auto side = LagRubrikkside(ark.get(), rubrikk)) LeggTil(*ark, side.release());
    return ark->Execute();
}

// ------------------------------------------------------------------ the contents page

InnholdPage::InnholdPage(StandardPropertySheet* sheet, LengdeprofilUtskrift& jobb)
    : TegnerPage(sheet, 2501, jobb, "Lengdeprofil"), jobb_(jobb), kopi_(nullptr) {
    setWindowTitle(platform::toQt("Lengdeprofil"));
    auto* hoved = new QVBoxLayout(this);
    // Lays out a row as FeltSide::Rad does, for a page that is not a FeltSide. A null label or
    // unit leaves its column empty.
    auto rad = [](QGroupBox* g, const char* etikett, QWidget* w, const char* enhet) {
        auto* grid = static_cast<QGridLayout*>(g->layout());
        const int r = grid->rowCount();
        if (etikett) {
            auto* l = new QLabel(platform::toQt(etikett), g);
            l->setBuddy(w);
            grid->addWidget(l, r, 0);
        }
        grid->addWidget(w, r, 1);
        if (enhet) grid->addWidget(new QLabel(platform::toQt(enhet), g), r, 2);
    };
    auto gruppe = [&](const char* tekst) {
        auto* g = new QGroupBox(platform::toQt(tekst), this);
        (new QGridLayout(g))->setColumnStretch(1, 1);
        hoved->addWidget(g);
        return g;
    };
    // All number fields here are millimetres on paper, so the sign of the lower limit is enough to
    // tell a shift from a length.
    auto tall = [&](QGroupBox* g, int id, const char* etikett, double lav, double hoey) {
        auto* c = new tkl::owl::TFloatSpinEdit(g, id, 4, 0, 1.0, id + 1000);
        c->SetRange(lav, hoey, 1.0);
        WithKind(c, lav < 0 ? PSL::RoadQuantity::PaperOffset : PSL::RoadQuantity::PaperLength);
        kontroller_[id] = c;
        rad(g, etikett, c, "mm");
    };
    QGroupBox* lp = gruppe("Lengdeprofil");
    auto* ramme = new QCheckBox(platform::toQt("&Ramme"), lp);
    tkl::owl::SetControlId(ramme, 1011);
    kontroller_[1011] = ramme;
    rad(lp, nullptr, ramme, nullptr);
    tall(lp, 200, "&Tegnehøyde:", 1, 1000);
    tall(lp, 201, "&Høydeforskyvning:", -1000, 1000);
    auto* tegn = new QPushButton(platform::toQt("T&egnealternativer..."), lp);
    tkl::owl::SetControlId(tegn, 230);
    kontroller_[230] = tegn;
    rad(lp, nullptr, tegn, nullptr);
    // The button goes through EvCommand, so a click and a command with the same id take the same
    // path.
    QObject::connect(tegn, &QPushButton::clicked, this, [this] { EvCommand(230); });

    QGroupBox* felles = gruppe("Rubrikker, felles");
    auto* avgrensning = new PennControl(felles, 102, Penn());
    kontroller_[102] = avgrensning;
    rad(felles, "A&vgrensning:", avgrensning, nullptr);
    auto* rammer = new PennControl(felles, 101, Penn());
    kontroller_[101] = rammer;
    rad(felles, "R&ubrikkrammer:", rammer, nullptr);
    tall(felles, 202, "T&ittelbredde:", 0, 1000);

    QGroupBox* rubrikker = gruppe("Ru&brikker");
    liste_ = new QListWidget(rubrikker);
    liste_->setMinimumHeight(liste_->fontMetrics().height() * 12);
    tkl::owl::SetControlId(liste_, 103);
    kontroller_[103] = liste_;
    static_cast<QGridLayout*>(rubrikker->layout())->addWidget(liste_, 0, 0, 1, 3);
    rubrikkKnapp_ = new QPushButton(platform::toQt("&Alternativer for rubrikk..."), rubrikker);
    tkl::owl::SetControlId(rubrikkKnapp_, 231);
    kontroller_[231] = rubrikkKnapp_;
    static_cast<QGridLayout*>(rubrikker->layout())->addWidget(rubrikkKnapp_, 1, 0, 1, 3);
    QObject::connect(rubrikkKnapp_, &QPushButton::clicked, this, [this] { EvCommand(231); });
    hoved->addSpacing(26);
    // A double click on a band does the same as the button below the list.
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { EvCommand(231); });
    QObject::connect(liste_, &QListWidget::currentRowChanged, this, [this] { OppdaterKnapp(); });
    // The list is still empty here and has no current row, so the button starts disabled.
    OppdaterKnapp();
}

// Gives null for an id that the constructor has not registered; the transfers below cast the
// result without testing it.
QWidget* InnholdPage::Kontroll(int id) const {
    const auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

void InnholdPage::OppdaterKnapp() { rubrikkKnapp_->setEnabled(liste_->currentRow() >= 0); }

// Loads the controls from the job's drawer and then takes the working copy of the whole drawer.
// The band list is rebuilt from scratch each time, so the page can be loaded more than once.
void InnholdPage::SkrivTilDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<LengdeprofilUtskrift&>(objekt);
    LengdeprofilUtskriftTegner& t = jobb.GiProfiltegner();
    // A drawer without a profile band leaves the three fields as they are.
    if (LengdeprofilRubrikk* lp = t.GiProfilrubrikk()) {
        static_cast<QCheckBox*>(Kontroll(1011))->setChecked(lp->alternativer & (1u << LengdeprofilRubrikk::kRamme));
        static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(200))->SetValue(lp->GiTegnehoeyde() * 0.1);
        static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(201))->SetValue(lp->GiHoeydeforskyvning());
    }
    static_cast<PennControl*>(Kontroll(102))->SettPenn(t.utstrekningspenn);
    static_cast<PennControl*>(Kontroll(101))->SettPenn(t.rammepennRubrikk);
    // The title width is stored in tenths of a millimetre, so 250 is shown as 25.
    static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(202))->SetValue(t.tittelbredde * 0.1);
    liste_->clear();
    const auto& r = t.GiRubrikker();
    // Every band but the profile band (the last), from the top down.
    for (int i = static_cast<int>(r.size()) - 2; i >= 0; --i) {
        auto* linje = new QListWidgetItem(platform::toQt(r[static_cast<std::size_t>(i)]->GiTittel()), liste_);
        const int id = r[static_cast<std::size_t>(i)]->GiId();
        // The rows run opposite to the band order, so each line carries its band's id; the later
        // lookups go by that and not by the row.
        linje->setData(Qt::UserRole, id);
        linje->setFlags(linje->flags() | Qt::ItemIsUserCheckable);
        // The id is also the number of the option bit that shows the band. The range test stands
        // first because shifting a 32-bit value by a negative count or by 32 or more is undefined;
        // a band with such an id appears unticked.
        linje->setCheckState(id >= 0 && id < 32 && (t.alternativer >> id) & 1u ? Qt::Checked : Qt::Unchecked);
    }
    // From here on the band dialogs change this copy, while the job's own bands stay as they are
    // until LesFraDialog.
    kopi_ = t;
    OppdaterKnapp();
}

// Stores in two ways: the fields on the page go straight into the job's drawer, and what the
// sub-dialogs changed is fetched from the working copy.
void InnholdPage::LesFraDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<LengdeprofilUtskrift&>(objekt);
    LengdeprofilUtskriftTegner& t = jobb.GiProfiltegner();
    if (LengdeprofilRubrikk* lp = t.GiProfilrubrikk()) {
        lp->SettAlternativ(LengdeprofilRubrikk::kRamme, static_cast<QCheckBox*>(Kontroll(1011))->isChecked());
        // Millimetres become whole tenths again, with further decimals cut off; the shift on the
        // next line stays in whole millimetres.
        lp->SettTegnehoeyde(static_cast<int>(static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(200))->GetValue() * 10));
        lp->SettHoeydeforskyvning(static_cast<int>(static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(201))->GetValue()));
        // The drawing options were edited in the copy's profile band, and this is the one part of
        // that band that is taken from the copy.
        if (LengdeprofilRubrikk* klp = kopi_.GiProfilrubrikk()) lp->GiProfiltegner() = klp->GiProfiltegner();
    }
    t.utstrekningspenn = static_cast<PennControl*>(Kontroll(102))->penn;
    t.rammepennRubrikk = static_cast<PennControl*>(Kontroll(101))->penn;
    t.tittelbredde = static_cast<int>(static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(202))->GetValue() * 10);
    // Each tick goes back to the option bit of the band's id, with the same limits as when it was
    // loaded.
    for (int i = 0; i < liste_->count(); ++i) {
        const int id = liste_->item(i)->data(Qt::UserRole).toInt();
        if (id >= 0 && id < 32) t.SettAlternativ(id, liste_->item(i)->checkState() == Qt::Checked);
    }
    // Every band but the profile band from the working copy, at its place.
    auto& egne = t.GiRubrikker();
    const auto& kopier = kopi_.GiRubrikker();
    // Bands are paired by index, so both drawers must hold them in the same order; the second test
    // stops at the shorter list.
    for (std::size_t i = 0; i < egne.size() && i < kopier.size(); ++i) {
        // The profile band got its values from the controls above. Cloning it from the copy would
        // bring back the height, shift and frame as they were loaded.
        if (egne[i]->GiId() == 12) continue;
        // The clone comes from the working copy, so the owner project of the band it replaces is
        // saved first and given to the new one.
        Parsell* p = egne[i]->GiDokument();
        // The band object itself is replaced, not just its contents, so a pointer or reference to
        // the earlier band must not be used after this.
        egne[i] = Persistent::CloneAs(*kopier[i]);
        egne[i]->SettDokument(p);
    }
}

// Checks the title width before anything is stored. Until the page has been set up its field has
// not been loaded from the job, so there is nothing to check.
bool InnholdPage::Apply() {
    if (IsSetUp()) {
        auto* felt = static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(202));
        const platform::Rect flate = jobb_.GiProfiltegner().GiTegneflate();
        const int bredde = flate.right - flate.left;
        // Both sides are in tenths of a millimetre: with a drawing area of 1800, a typed 180 is
        // refused and 179 (1790) is accepted. An area without a positive width skips the test.
        if (bredde > 0 && static_cast<int>(felt->GetValue() * 10) >= bredde) {
            // Pages would not advance with a title column as wide as the drawing:
            // say so rather than leave OK doing nothing.
            platform::MessageBox("Tittelbredden må være mindre enn bredden av tegneområdet (" +
                                     tkl::FormatNumber(bredde / 10.0, 1, false) + " mm).",
                                 platform::fromQt(window()->windowTitle()), platform::MB_OK | platform::MB_ICONWARNING,
                                 this);
            // The focus and the selection take the user to the value to be changed; the false
            // return comes before the base class can store the page.
            felt->setFocus();
            felt->selectAll();
            return false;
        }
    }
    return TegnerPage::Apply();
}

// Handles the page's two buttons and the double click; other ids do nothing here.
void InnholdPage::EvCommand(int id) {
    if (id == 230) CmTegnealternativer();
    if (id == 231) CmRubrikk();
}

// Edits a second copy and takes it into the working copy when the answer is 1 (OK), so a cancelled
// dialog leaves no trace. Without a profile band the command does nothing.
void InnholdPage::CmTegnealternativer() {
    LengdeprofilRubrikk* lp = kopi_.GiProfilrubrikk();
    if (!lp) return;
    LengdeprofilTegner kopi(lp->GiProfiltegner());
    const int svar = KjoerLengdeprofilTegnerDlg(kopi, this);
    if (svar == 1) lp->GiProfiltegner() = kopi;
    PostKommando(svar);
}

// Opens the dialog of the current line's band on the band in the working copy, found by the id
// stored in the line. The job gets the result when the page is stored, so cancelling the sheet
// also drops band changes that were accepted in their own dialog.
void InnholdPage::CmRubrikk() {
    QListWidgetItem* linje = liste_->currentItem();
    if (!linje) return;
    const int id = linje->data(Qt::UserRole).toInt();
    for (const auto& r : kopi_.GiRubrikker()) {
        if (r->GiId() != id) continue;
        PostKommando(r->Rediger(this));
        return;
    }
}

// Shows the general print page first and then the contents page, both on the same job, and returns
// the sheet's answer.
int LengdeprofilEgenskaper(LengdeprofilUtskrift& jobb, QWidget* parent) {
    auto ark = StandardPropertySheet::Opprett(parent, 2500, false, -1);
    LeggTil(*ark, new UtskriftModul::GenereltPage(ark.get(), jobb));
    LeggTil(*ark, new InnholdPage(ark.get(), jobb));
    return ark->Execute();
}

// The caller knows its parent as a plain QObject. One that is null or not a widget becomes a null
// parent, and the sheet then opens without one.
int BandDialogs::ProfileSheet(QObject* parent, LengdeprofilUtskrift& jobb) {
    return LengdeprofilEgenskaper(jobb, qobject_cast<QWidget*>(parent));
}

// This is the way Rubrikk::Rediger reaches the band dialogs, and so also how the contents page
// opens them.
int BandDialogs::BandEditor(QObject* parent, Rubrikk& rubrikk) {
    return RedigerRubrikk(rubrikk, qobject_cast<QWidget*>(parent));
}
