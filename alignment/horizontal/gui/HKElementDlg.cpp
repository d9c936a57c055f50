#include "alignment/horizontal/gui/HKElementDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "alignment/horizontal/calculations/Vinkelenhet.h"
#include "core/numformat/Stasjon.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "core/persistent/CloneAs.h"
#include "core/tables/RadAvvisning.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/Placeholders.h"
#include "toolkit/controls/NumberFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

TallFormat format(unsigned kind) {
    const TallFormat* f = HentTallFormat(kind);
    return f ? *f : TallFormat{10, 3};
}

QLabel* tekst(QWidget* parent, const char* t) { return new QLabel(platform::toQt(t), parent); }

// Writes the fields into the element, by kind.
class ElementOppdaterer : public hkurv::Visitor {
public:
    ElementOppdaterer(double fra, double til, hkurv::Point start, hkurv::Point slutt, double r1, double r2, double a)
        : fra_(fra), til_(til), start_(start), slutt_(slutt), r1_(r1), r2_(r2), a_(a) {}
    void VisitRettlinje(hkurv::Rettlinje& e) override { felles(e); }
    void VisitSirkelbue(hkurv::Sirkelbue& e) override {
        felles(e);
        e.setRadius(r1_);
    }
    void VisitKlotoide(hkurv::Klotoide& e) override {
        felles(e);
        e.setStartRadius(r1_);
        e.setEndRadius(r2_);
        e.setParameter(a_);
    }

private:
    void felles(hkurv::Element& e) {
        e.setStations(fra_, til_);
        e.setStartPoint(start_);
        e.setEndPoint(slutt_);
    }
    double fra_, til_;
    hkurv::Point start_, slutt_;
    double r1_, r2_, a_;
};

// The radius the next element starts with.
class StartRadius : public hkurv::ConstVisitor {
public:
    void VisitRettlinje(const hkurv::Rettlinje&) override { radius = 0.0; }
    void VisitSirkelbue(const hkurv::Sirkelbue& e) override { radius = e.radius(); }
    void VisitKlotoide(const hkurv::Klotoide& e) override { radius = e.endRadius(); }
    double radius = 0.0;
};

// The fields an element's kind has no use for: a straight has no radius and no
// clothoid parameter, an arc no clothoid parameter (its one radius is Radius1, which
// Radius2 shows again). A number in one of them would be dropped without a word.
class UbrukteFelter : public hkurv::ConstVisitor {
public:
    void VisitRettlinje(const hkurv::Rettlinje&) override {
        felter = {HKElementDlg::kRadius1, HKElementDlg::kRadius2, HKElementDlg::kParameter};
        tekst = kRettlinje;
    }
    void VisitSirkelbue(const hkurv::Sirkelbue& e) override {
        felter = {HKElementDlg::kParameter};
        tekst = kSirkelbue;
        enRadius = e.radius();
    }
    void VisitKlotoide(const hkurv::Klotoide&) override {}
    static constexpr int kRettlinje = 3819;
    static constexpr int kSirkelbue = 3820;
    static constexpr int kEnRadius = 3831;
    std::vector<int> felter;
    int tekst = 0;
    // An arc's radius as the element held it (what Radius2 showed), for the kind of
    // one radius.
    std::optional<double> enRadius;
};

// Shows an element's kind-specific fields.
class DialogFyller : public hkurv::ConstVisitor {
public:
    explicit DialogFyller(HKElementDlg& dlg) : dlg_(dlg) {}
    void VisitRettlinje(const hkurv::Rettlinje&) override {
        dlg_.Toem(HKElementDlg::kRadius1);
        dlg_.Toem(HKElementDlg::kRadius2);
        dlg_.Toem(HKElementDlg::kParameter);
    }
    void VisitSirkelbue(const hkurv::Sirkelbue& e) override {
        dlg_.SettVerdi(HKElementDlg::kRadius1, e.radius());
        dlg_.SettVerdi(HKElementDlg::kRadius2, e.radius());
        dlg_.Toem(HKElementDlg::kParameter);
    }
    void VisitKlotoide(const hkurv::Klotoide& e) override {
        dlg_.SettVerdi(HKElementDlg::kRadius1, e.startRadius());
        dlg_.SettVerdi(HKElementDlg::kRadius2, e.endRadius());
        dlg_.SettVerdi(HKElementDlg::kParameter, e.parameter());
    }

private:
    HKElementDlg& dlg_;
};

}  // namespace

HKElementDlg::HKElementDlg(StandardDialog* dialog) : dialog_(dialog) {
    const TallFormat p = format(Profilnummer);
    const TallFormat r = format(RadiusHorisontal);
    const TallFormat k = format(Klotoideparameter);
    const TallFormat x = format(Koordinat);
    auto lag = [&](int id, const TallFormat& f, int desimaler, unsigned type) {
        auto* felt = new tkl::owl::TFloatEdit(dialog, id, f.Bredde, desimaler);
        felt->SetKind(RoadFieldKind(type));
        return felt;
    };
    auto* start = lag(kStart, p, 3, Profilnummer);
    auto* slutt = lag(kSlutt, p, 3, Profilnummer);
    auto* r1 = lag(kRadius1, r, r.Desimaler, RadiusHorisontal);
    auto* r2 = lag(kRadius2, r, r.Desimaler, RadiusHorisontal);
    auto* a = lag(kParameter, k, k.Desimaler, Klotoideparameter);
    auto* x1 = lag(kX1, x, x.Desimaler, Koordinat);
    auto* y1 = lag(kY1, x, x.Desimaler, Koordinat);
    auto* x2 = lag(kX2, x, x.Desimaler, Koordinat);
    auto* y2 = lag(kY2, x, x.Desimaler, Koordinat);

    auto* venstre = new QVBoxLayout;
    auto* profil = new QGroupBox(platform::toQt("Profilnummer"), dialog);
    auto* pg = new QGridLayout(profil);
    pg->addWidget(tekst(profil, "Startprofil:"), 0, 0);
    pg->addWidget(start, 0, 1);
    pg->addWidget(tekst(profil, "m"), 0, 2);
    pg->addWidget(tekst(profil, "Sluttprofil:"), 1, 0);
    pg->addWidget(slutt, 1, 1);
    pg->addWidget(tekst(profil, "m"), 1, 2);
    venstre->addWidget(profil);
    auto* kurvatur = new QGroupBox(platform::toQt("Kurvatur"), dialog);
    auto* kg = new QGridLayout(kurvatur);
    kg->addWidget(tekst(kurvatur, "Radius1 (start):"), 0, 0);
    kg->addWidget(r1, 0, 1);
    kg->addWidget(tekst(kurvatur, "m"), 0, 2);
    kg->addWidget(tekst(kurvatur, "Radius2 (slutt):"), 1, 0);
    kg->addWidget(r2, 1, 1);
    kg->addWidget(tekst(kurvatur, "m"), 1, 2);
    kg->addWidget(tekst(kurvatur, "Klotoideparameter:"), 2, 0);
    kg->addWidget(a, 2, 1);
    venstre->addWidget(kurvatur);
    auto* koord = new QGroupBox(platform::toQt("Koordinater"), dialog);
    auto* xg = new QGridLayout(koord);
    xg->addWidget(tekst(koord, "Startpunkt:"), 0, 0);
    xg->addWidget(tekst(koord, "X1"), 0, 1);
    xg->addWidget(x1, 0, 2);
    xg->addWidget(tekst(koord, "m"), 0, 3);
    xg->addWidget(tekst(koord, "Y1"), 0, 4);
    xg->addWidget(y1, 0, 5);
    xg->addWidget(tekst(koord, "m"), 0, 6);
    xg->addWidget(tekst(koord, "Sluttpunkt:"), 1, 0);
    xg->addWidget(tekst(koord, "X2"), 1, 1);
    xg->addWidget(x2, 1, 2);
    xg->addWidget(tekst(koord, "m"), 1, 3);
    xg->addWidget(tekst(koord, "Y2"), 1, 4);
    xg->addWidget(y2, 1, 5);
    xg->addWidget(tekst(koord, "m"), 1, 6);
    venstre->addWidget(koord);

    auto* ytre = new QHBoxLayout(dialog);
    ytre->addLayout(venstre, 1);
    ytre->addLayout(KnappeKolonne(dialog, {.hjelpSkjult = true}));
    // The tab order follows the fields as they stand, not their ids.
    QWidget::setTabOrder(start, slutt);
    QWidget::setTabOrder(slutt, r1);
    QWidget::setTabOrder(r1, r2);
    QWidget::setTabOrder(r2, a);
    QWidget::setTabOrder(a, x1);
    QWidget::setTabOrder(x1, y1);
    QWidget::setTabOrder(y1, x2);
    QWidget::setTabOrder(x2, y2);
}

HKElementDlg::~HKElementDlg() = default;

tkl::owl::TFloatEdit* HKElementDlg::Felt(int id) const {
    return dynamic_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dialog_, id));
}

std::optional<double> HKElementDlg::Verdi(int id, double tom) const {
    tkl::owl::TFloatEdit* f = Felt(id);
    if (!f) return std::nullopt;
    // A blank field stands for `tom`; any other gives back what it holds (the
    // element's own value where it was not typed).
    if (tkl::IsBlank(platform::fromQt(f->text()))) return tom;
    return f->Value();
}

bool HKElementDlg::Tom(int id) const {
    tkl::owl::TFloatEdit* f = Felt(id);
    return f && tkl::TrimField(platform::fromQt(f->text())).empty();
}

void HKElementDlg::SettVerdi(int id, double verdi) {
    if (tkl::owl::TFloatEdit* f = Felt(id)) f->SetValue(verdi);
}

void HKElementDlg::Toem(int id) {
    if (tkl::owl::TFloatEdit* f = Felt(id)) f->clear();
}

bool HKElementDlg::OppdaterElement(hkurv::Element& element) {
    const auto fra = Verdi(kStart);
    const auto til = Verdi(kSlutt);
    const auto r1 = Verdi(kRadius1);
    const auto r2 = Verdi(kRadius2, r1.value_or(0.0));
    const auto a = Verdi(kParameter);
    const auto x1 = Verdi(kX1);
    const auto y1 = Verdi(kY1);
    const auto x2 = Verdi(kX2);
    const auto y2 = Verdi(kY2);
    if (!fra || !til || !r1 || !r2 || !a || !x1 || !y1 || !x2 || !y2) {
        meldingId_ = 3812;
        return false;
    }
    // A typed element has a length: one of length 0 is what the plan's vertex editing
    // passes through, never what a user means to add or leave.
    if (*fra >= *til) {
        meldingId_ = 3817;
        meldingFelt_ = Felt(kSlutt);
        return false;
    }
    // A value typed where the element's kind takes none is refused in words, on its
    // field: a straight cannot be given a radius here (nor an arc a parameter).
    UbrukteFelter ubrukte;
    element.Aksepter(ubrukte);
    for (int id : ubrukte.felter) {
        const std::optional<double> v = Verdi(id);
        if (!v || *v == 0.0) continue;
        meldingId_ = ubrukte.tekst;
        meldingTekst_ = tkl::FillPlaceholders(tkl::LoadStringA(ubrukte.tekst), {tkl::owl::FieldName(Felt(id))});
        meldingFelt_ = Felt(id);
        return false;
    }
    // An arc keeps Radius1 as its one radius. Radius2 left as it showed the arc's
    // radius goes with a changed Radius1; a Radius2 of its own would make a clothoid,
    // which an element changed in place cannot become, and would otherwise be dropped.
    if (ubrukte.enRadius && *r2 != *r1 && *r2 != *ubrukte.enRadius) {
        meldingId_ = UbrukteFelter::kEnRadius;
        meldingTekst_ = tkl::FillPlaceholders(tkl::LoadStringA(UbrukteFelter::kEnRadius),
                                              {tkl::owl::FieldName(Felt(kRadius2)), tkl::owl::FieldName(Felt(kRadius1))});
        meldingFelt_ = Felt(kRadius2);
        return false;
    }
    // X is north (the point's y), Y is east (its x). A start point left empty is
    // where the chain the element joins ends, not a made-up 0, 0.
    hkurv::Point startpunkt{*y1, *x1};
    if (Tom(kX1) && Tom(kY1))
        if (const std::optional<hkurv::Point> kjede = KjedensPunkt(*fra)) startpunkt = *kjede;
    ElementOppdaterer oppdaterer(*fra, *til, startpunkt, hkurv::Point{*y2, *x2}, *r1, *r2, *a);
    element.Aksepter(oppdaterer);
    // A radius the arc cannot have is refused on its field, in the words the table
    // and an opening refuse it with (the command could not even carry it).
    if (const std::string feil = hkurv::Radiusfeil(element); !feil.empty()) {
        meldingId_ = 3812;
        meldingTekst_ = RadAvvisningMelding(RadAvvisning(hkurv::ElementRad(element), feil));
        meldingFelt_ = Felt(kRadius1);
        return false;
    }
    meldingId_ = 0;
    beholdt_ = Persistent::CloneAs<hkurv::Element>(element);
    beholdtSluttKjent_ = !Tom(kX2) && !Tom(kY2);
    return true;
}

void HKElementDlg::VisMelding(int caption) {
    if (meldingId_ == 0) meldingId_ = 3812;
    const std::string tekst = meldingTekst_.empty() ? tkl::LoadStringA(meldingId_) : std::exchange(meldingTekst_, {});
    platform::MessageBox(tekst, tkl::LoadStringA(caption), platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog_);
    if (QPointer<tkl::owl::TFloatEdit> felt = std::exchange(meldingFelt_, nullptr)) {
        felt->setFocus();
        felt->selectAll();
    }
}

// ---------------------------------------------------------------------------

HKElementTilfoeyDlg::HKElementTilfoeyDlg(Horisontalkurvatur& dokument, QWidget* parent)
    : ElementTilfoeyDlgT(&dokument, parent, kRessurs, 3811), HKElementDlg(this) {}

std::unique_ptr<hkurv::Element> HKElementTilfoeyDlg::NyttElement() {
    const auto r1 = Verdi(kRadius1);
    const auto r2 = Verdi(kRadius2, r1.value_or(0.0));
    if (!r1 || !r2) {
        meldingId_ = 3812;
        return nullptr;
    }
    if (*r1 == 0.0 && *r2 == 0.0) return std::make_unique<hkurv::Rettlinje>();
    if (*r1 != *r2) return std::make_unique<hkurv::Klotoide>();
    return std::make_unique<hkurv::Sirkelbue>();
}

void HKElementTilfoeyDlg::SettFokus() {
    const hkurv::Element* e = GiBeholdt();
    if (!e) return;
    SettVerdi(kStart, e->toStation());
    // An end point that was not typed is not known until the coordinates are
    // computed: the next start point is left empty rather than shown as 0, 0.
    if (BeholdtSluttKjent()) {
        SettVerdi(kX1, e->endPoint().y);
        SettVerdi(kY1, e->endPoint().x);
    } else {
        Toem(kX1);
        Toem(kY1);
    }
    for (int id : {kSlutt, kRadius2, kParameter, kX2, kY2}) Toem(id);
    StartRadius radius;
    e->Aksepter(radius);
    SettVerdi(kRadius1, radius.radius);
    if (tkl::owl::TFloatEdit* f = Felt(kSlutt)) f->setFocus();
}

std::optional<hkurv::Point> HKElementTilfoeyDlg::KjedensPunkt(double fra) const {
    // The element that ends where the new one starts; its end point as the table
    // holds it.
    if (!tabell) return std::nullopt;
    for (unsigned i = tabell->GiAntall(); i-- > 0;) {
        const hkurv::Element& e = tabell->Element(i);
        if (SammeStasjon(e.toStation(), fra)) return e.endPoint();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------

HKElementEndreDlg::HKElementEndreDlg(unsigned indeks, Horisontalkurvatur& dokument, QWidget* parent)
    : ElementEndreDlgT(&dokument, indeks, parent, kRessurs, 3810), HKElementDlg(this) {}

void HKElementEndreDlg::FyllInnVerdier() {
    if (indeks >= tabell->GiAntall()) return;
    const hkurv::Element& e = tabell->Element(indeks);
    SettVerdi(kStart, e.fromStation());
    SettVerdi(kSlutt, e.toStation());
    SettVerdi(kX1, e.startPoint().y);
    SettVerdi(kY1, e.startPoint().x);
    SettVerdi(kX2, e.endPoint().y);
    SettVerdi(kY2, e.endPoint().x);
    DialogFyller fyller(*this);
    e.Aksepter(fyller);
}
