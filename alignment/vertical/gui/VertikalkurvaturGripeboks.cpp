/*
 * Lets the user drag a VPI, a vertical curve's radius, its start or end, or the tangent between
 * two VPIs directly in the alignment window. The common class creates a rubber band when a drag
 * starts, feeds it world positions while the pointer moves, and at the drop has the subclass turn
 * the band into a command run through the global history. Subclasses supply the handle's position,
 * the band step, the command and the tip text. The band must exist until the command has been
 * built, since the subclasses read it through Band(). Menus and double-clicks bypass the band and
 * go to VertikalkurvaturRedigering.
 */
#include "alignment/vertical/gui/VertikalkurvaturGripeboks.h"

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/gui/VertikalkurvaturRedigering.h"
#include "alignment/vertical/gui/VertikalkurvaturVindu.h"
#include "core/action/History.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <iomanip>
#include <sstream>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

namespace {

void Utfoer(Action::Command& k) { Action::GlobalHistory::Instance()->Execute(k); }

// With fortegn, zero and positive values get a plus sign: 1.5 with two decimals becomes the loaded
// label followed by ": +1.50".
std::string Verdi(int navn, double v, int desimaler, bool fortegn = false) {
    std::ostringstream s;
    s << tkl::LoadStringA(navn) << ": " << std::fixed << std::setprecision(desimaler);
    if (fortegn) s << std::showpos;
    s << v;
    return s.str();
}

// Gives the braced lists in the constructors a fixed element type, so that an entry such as
// {CM_ENDRE, "...", {}} converts to a MenuItem.
platform::MenuDescription Meny(std::initializer_list<platform::MenuItem> items) { return items; }

}  // namespace

// ------------------------------------------------------------------ common

VertikalkurvaturGripeboks::VertikalkurvaturGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument,
                                                     int indeks, VertikalkurvaturTegner& strikkTegner, int stoerrelse,
                                                     const QCursor& cursor, platform::MenuDescription meny)
    : TDragHandle(&vindu, stoerrelse, cursor, std::move(meny)),
      vindu_(vindu),
      dokument_(dokument),
      indeks_(indeks),
      strikkTegner_(strikkTegner),
      tips_(new QLabel(QStringLiteral("."), this, Qt::ToolTip)) {
    // Shown while dragging, also when the window is not active.
    tips_->setAttribute(Qt::WA_ShowWithoutActivating);
    // The tip stands only 12 pixels from the pointer during a drag, so it must not take mouse
    // events itself.
    tips_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tips_->setMargin(2);
    tips_->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid gray; }"));
    tips_->hide();
}

// Destroying strikk_ needs the complete Strikk type here. The tip label is a Qt child of the
// handle and is deleted with it.
VertikalkurvaturGripeboks::~VertikalkurvaturGripeboks() = default;

// A handle keeps an index, not a pointer, and looks its VPI up on each call. With three VPIs the
// indices 0 to 2 are valid; -1 and 3 throw.
Vinkelpunkt& VertikalkurvaturGripeboks::GiVinkelpunkt() const {
    if (indeks_ < 0 || static_cast<unsigned>(indeks_) >= dokument_.GiAntall())
        throw XVertikalkurvaturGripeboks("VertikalkurvaturGripeboks::GiVinkelpunkt: Ugyldig indeks!");
    return dokument_.Element(static_cast<unsigned>(indeks_));
}

// The conversion gives viewport coordinates, but the handle is placed in the window's, so the
// viewport's offset is added: with the viewport at (1, 1), the point (100, 50) becomes (101, 51).
QPoint VertikalkurvaturGripeboks::GiPosisjon() const {
    return vindu_.VerdenTilKlient(GiVerdensposisjon()) + vindu_.viewport()->pos();
}

// p is relative to the handle. Going through global coordinates keeps the result right wherever
// the handle stands.
Point VertikalkurvaturGripeboks::Verden(QPoint p) const {
    return vindu_.KlientTilVerden(vindu_.viewport()->mapFromGlobal(mapToGlobal(p)));
}

void VertikalkurvaturGripeboks::DragStarted(unsigned keys, QPoint p) {
    // Where the handle's point was and where it was grabbed, before the handle hides
    // and before any step of the band.
    grepet_ = GiVerdensposisjon();
    // The press point is used instead of p, so movement between the press and this call is counted
    // in the first step.
    trykk_ = Verden(Trykkpunkt());
    // A non-null strikk_ also marks a drag in progress: Dragging does nothing without it. It must
    // be set before the tip text is fetched below, which reads the band.
    strikk_ = std::make_unique<Strikk>(dokument_, indeks_);
    strikkTegner_.SettIntervall(strikk_->GiFra(), strikk_->GiTil());
    TDragHandle::DragStarted(keys, p);
    tips_->setText(platform::toQt(GiTipsTekst()));
    tips_->adjustSize();
    tips_->move(mapToGlobal(p) + QPoint(12, 12));
    tips_->show();
}

// Example: the handle's point was (1000, 50) and was grabbed at (1000.4, 50.1). With the pointer
// now at (1010.4, 50.6) the movement is (10, 0.5), so the band gets (1010, 50.5).
void VertikalkurvaturGripeboks::Dragging(unsigned keys, QPoint p) {
    if (!strikk_) return;
    // The pointer's movement since the press, applied to where the handle's point
    // was: a handle grabbed a little off its point does not jump to the pointer, and
    // a purely vertical drag keeps the station.
    const Punkt m = grepet_ + (Verden(p) - trykk_);
    try {
        OppdaterStrikk(keys, m);
    } catch (const std::runtime_error&) {
        // A refused step leaves the band at its last valid state.
    }
    vindu_.viewport()->update();
    tips_->setText(platform::toQt(GiTipsTekst()));
    tips_->adjustSize();
    tips_->move(mapToGlobal(p) + QPoint(12, 12));
}

void VertikalkurvaturGripeboks::EndDrag(unsigned keys, QPoint p) {
    TDragHandle::EndDrag(keys, p);
    tips_->hide();
    // Taken out first, so that strikk_ stays empty unless there is a change to carry out. An
    // unchanged band is freed on return.
    std::unique_ptr<Strikk> band = std::move(strikk_);
    // A band that never changed gives no command: nothing enters the history.
    if (band && band->ErEndret()) {
        // Put back for the length of the command, because OppdaterKurve reads the band through
        // Band().
        strikk_ = std::move(band);
        try {
            OppdaterKurve();
        } catch (const std::runtime_error&) {
            // A failed drop shows nothing; the handle stays where the document is.
        }
        // Reached after a refused drop as well, so no old band is left for the redraw below or for
        // the next drag.
        strikk_.reset();
    }
    vindu_.viewport()->update();
}

// A left double-click is not passed on to the base class; other buttons are.
void VertikalkurvaturGripeboks::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        ExecuteEgenskapDlg();
        return;
    }
    TDragHandle::mouseDoubleClickEvent(e);
}

// ------------------------------------------------------------------ VPI

VinkelpunktGripeboks::VinkelpunktGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                                           VertikalkurvaturTegner& strikkTegner, bool valgt)
    : VertikalkurvaturGripeboks(vindu, dokument, indeks, strikkTegner, 9, QCursor(Qt::CrossCursor),
                                Meny({{CM_SLETT, "&Slett", {}}, platform::MenuItem::Separator(),
                                      {CM_ENDRE, "&Endre vinkelpunkt...", {}}})),
      valgt_(valgt) {
    SetCommand(CM_SLETT, [this] { CmSlett(); });
    SetCommand(CM_ENDRE, [this] { ExecuteEgenskapDlg(); });
}

Point VinkelpunktGripeboks::GiVerdensposisjon() const { return GiVinkelpunkt().GiPunkt(); }

void VinkelpunktGripeboks::ExecuteEgenskapDlg() {
    VertikalkurvaturRedigering::EndreVinkelpunkt(&vindu_, dokument_, indeks_);
}

void VinkelpunktGripeboks::CmSlett() { VertikalkurvaturRedigering::Slett(&vindu_, dokument_, indeks_); }

// Ctrl with the left button deletes at once. The base class never sees this press, so it cannot
// begin a drag on a VPI that is being deleted.
void VinkelpunktGripeboks::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        CmSlett();
        return;
    }
    VertikalkurvaturGripeboks::mousePressEvent(e);
}

// Shift is read at every step, so the lock can be switched on or off during a drag. It is given
// the document's point, which the drag leaves alone until the drop, and so has the same reference
// at each step.
bool VinkelpunktGripeboks::OppdaterStrikk(unsigned keys, const Point& m) {
    if (keys & MK_SHIFT) return Band().FlyttVinkelpunktLaast(m, valgt_, GiVinkelpunkt().GiPunkt());
    return Band().FlyttVinkelpunkt(m);
}

// A std::runtime_error from a refused command goes up to EndDrag, which drops the band.
void VinkelpunktGripeboks::OppdaterKurve() {
    VertikalkurvaturHandling::EndreVinkelpunkt k(dokument_, Band().P(), static_cast<unsigned>(indeks_));
    Utfoer(k);
}

// The band's values during a drag, otherwise the document's.
std::string VinkelpunktGripeboks::GiTipsTekst() const {
    const Point p = GiStrikkData() ? GiStrikkData()->P().GiPunkt() : GiVinkelpunkt().GiPunkt();
    return Verdi(1734, p.x, 2) + ", " + Verdi(1737, p.y, 2);
}

void VinkelpunktGripeboks::paintEvent(QPaintEvent* e) {
    TDragHandle::paintEvent(e);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    // In a handle of 9 by 9 pixels the rectangle is 6 wide from pixel 1. The pen adds one, so the
    // ring covers pixels 1 to 7 and leaves an even edge.
    painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

// ------------------------------------------------------------------ radius

RadiusGripeboks::RadiusGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                                 VertikalkurvaturTegner& strikkTegner)
    : VertikalkurvaturGripeboks(vindu, dokument, indeks, strikkTegner, 7, QCursor(Qt::SizeVerCursor),
                                Meny({{CM_ENDRE, "&Endre radius...", {}}})) {
    SetCommand(CM_ENDRE, [this] { ExecuteEgenskapDlg(); });
}

// The handle stands off the curve by a distance that is constant on the drawing: a y scale value
// of 0.01 gives 0.002 / 0.01 = 0.2 in world height. It is measured from the alignment's height at
// the station, or from the VPI's own elevation when that height cannot be found.
Point RadiusGripeboks::GiVerdensposisjon() const {
    const Vinkelpunkt& v = GiVinkelpunkt();
    const double avstand = 0.002 / vindu_.GiMaalestokk().y.verdi;
    double z = v.y;
    try {
        z = dokument_.GiHoeyde(v.x);
    } catch (const std::runtime_error&) {
    }
    return Point(v.x, v.ErLavbrekk() ? z + avstand : z - avstand);
}

// A curve needs a tangent on both sides, so the first and last VPI never show this handle: with
// three VPIs only the middle one does.
void RadiusGripeboks::Vis(bool vis) {
    const Vinkelpunkt& v = GiVinkelpunkt();
    TDragHandle::Vis(vis && v.GiForrige() && v.GiNeste());
}

void RadiusGripeboks::ExecuteEgenskapDlg() { VertikalkurvaturRedigering::EndreRadius(&vindu_, dokument_, indeks_); }

// m includes the stand-off from GiVerdensposisjon, so the band is given the same distance to
// reckon with. The two expressions must stay equal.
bool RadiusGripeboks::OppdaterStrikk(unsigned, const Point& m) {
    return Band().EndreRadius(m, 0.002 / vindu_.GiMaalestokk().y.verdi);
}

void RadiusGripeboks::OppdaterKurve() {
    VertikalkurvaturHandling::EndreRadius k(dokument_, Band().P(), static_cast<unsigned>(indeks_));
    Utfoer(k);
}

std::string RadiusGripeboks::GiTipsTekst() const {
    const double r = GiStrikkData() ? GiStrikkData()->P().GiRadius() : GiVinkelpunkt().GiRadius();
    return Verdi(1735, r, 0);
}

// ------------------------------------------------------------------ curve point

KurvepunktGripeboks::KurvepunktGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                                         VertikalkurvaturTegner& strikkTegner, bool start)
    : VertikalkurvaturGripeboks(vindu, dokument, indeks, strikkTegner, 7, QCursor(Qt::SizeHorCursor),
                                Meny({{CM_ENDRE, "&Endre kurvepunkt...", {}}})),
      start_(start) {
    SetCommand(CM_ENDRE, [this] { ExecuteEgenskapDlg(); });
}

Point KurvepunktGripeboks::GiVerdensposisjon() const {
    Vinkelpunkt& v = GiVinkelpunkt();
    return start_ ? v.GiKurvestart() : v.GiKurveslutt();
}

void KurvepunktGripeboks::Vis(bool vis) {
    const Vinkelpunkt& v = GiVinkelpunkt();
    TDragHandle::Vis(vis && v.GiForrige() && v.GiNeste());
}

void KurvepunktGripeboks::ExecuteEgenskapDlg() {
    VertikalkurvaturRedigering::EndreKurvepunkt(&vindu_, dokument_, indeks_, start_);
}

// Only the station counts; the height of the pointer is ignored.
bool KurvepunktGripeboks::OppdaterStrikk(unsigned, const Point& m) { return Band().FlyttKurvepunkt(m.x, start_); }

void KurvepunktGripeboks::OppdaterKurve() {
    VertikalkurvaturHandling::EndreKurvepunkt k(dokument_, Band().P(), static_cast<unsigned>(indeks_));
    Utfoer(k);
}

// The radius is shown too, because moving a curve point along the tangent changes it.
std::string KurvepunktGripeboks::GiTipsTekst() const {
    Vinkelpunkt& p = GiStrikkData() ? GiStrikkData()->P() : GiVinkelpunkt();
    const double s = start_ ? p.GiKurvestart().x : p.GiKurveslutt().x;
    return Verdi(1734, s, 2) + ", " + Verdi(1735, p.GiRadius(), 0);
}

void KurvepunktGripeboks::paintEvent(QPaintEvent* e) {
    TDragHandle::paintEvent(e);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawLine(width() / 2, 0, width() / 2, height());
}

// ------------------------------------------------------------------ tangent

TangentGripeboks::TangentGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                                   VertikalkurvaturTegner& strikkTegner)
    : VertikalkurvaturGripeboks(vindu, dokument, indeks, strikkTegner, 9, QCursor(Qt::SizeVerCursor),
                                Meny({{CM_HOEYDEFORSKYVNING, "&Hoeydeforskyvning...", {}},
                                      platform::MenuItem::Separator(), {CM_ENDRE, "&Endre stigning...", {}}})) {
    SetCommand(CM_HOEYDEFORSKYVNING, [this] { CmHoeydeforskyvning(); });
    SetCommand(CM_ENDRE, [this] { ExecuteEgenskapDlg(); });
}

// The tangent belongs to the VPI on its left, so the last VPI has none and this throws with the
// operation's name. Several methods call it for that check alone.
Vinkelpunkt& TangentGripeboks::Hoeyre(const char* operasjon) const {
    Vinkelpunkt* r = GiVinkelpunkt().GiNeste();
    if (!r) throw XVertikalkurvaturGripeboks(std::string("TangentGripeboks::") + operasjon + ": Mangler høyre punkt!");
    return *r;
}

// The middle of the straight line between the VPIs: (100, 10) and (200, 14) give (150, 12).
Point TangentGripeboks::GiVerdensposisjon() const {
    const Vinkelpunkt& v = GiVinkelpunkt();
    const Vinkelpunkt& r = Hoeyre("GetPosition");
    return Point((v.x + r.x) / 2.0, (v.y + r.y) / 2.0);
}

// Asks GiNeste() directly instead of Hoeyre, so at the last VPI the handle is hidden and nothing
// is thrown.
void TangentGripeboks::Vis(bool vis) { TDragHandle::Vis(vis && GiVinkelpunkt().GiNeste()); }

void TangentGripeboks::ExecuteEgenskapDlg() {
    Hoeyre("ExecuteEgenskapDlg");
    VertikalkurvaturRedigering::EndreStigning(&vindu_, dokument_, indeks_);
}

void TangentGripeboks::CmHoeydeforskyvning() {
    Hoeyre("CmHoeydeforskyvning");
    VertikalkurvaturRedigering::Hoeydeforskyv(&vindu_, dokument_, indeks_);
}

bool TangentGripeboks::OppdaterStrikk(unsigned, const Point& m) {
    Hoeyre("OppdaterStrikk");
    return Band().FlyttTangent(m);
}

// The command gets the left index and the line through the band's two VPIs. With these at (100,
// 10.5) and (200, 14.5) the direction is (100, 4), a gradient of 0.04. Without a right neighbour
// in the band no command is run.
void TangentGripeboks::OppdaterKurve() {
    Hoeyre("OppdaterKurve");
    Vinkelpunkt& p = Band().P();
    Vinkelpunkt* r = p.GiNeste();
    if (!r) return;
    const tkl::geometry::Line linje(p.GiPunkt(), Vector(r->x - p.x, r->y - p.y));
    VertikalkurvaturHandling::FlyttTangent k(dokument_, indeks_, linje);
    Utfoer(k);
}

// Shows how far the tangent has been lifted, measured at the left VPI's station in the document:
// if that VPI is at (100, 10) and the band's line passes through (100, 10.5), the tip says +0.50.
// Without a band, or when both band points share a station and the line has no single height
// there, it stays at zero.
std::string TangentGripeboks::GiTipsTekst() const {
    const Vinkelpunkt& v = GiVinkelpunkt();
    Hoeyre("GiTipsTekst");
    double h = 0.0;
    if (Strikk* s = GiStrikkData()) {
        Vinkelpunkt& p = s->P();
        if (p.GiNeste() && p.GiNeste()->x != p.x)
            h = tkl::geometry::Line::Through(p.GiPunkt(), p.GiNeste()->GiPunkt()).Y(v.x) - v.y;
    }
    return Verdi(1736, h, 2, true);
}
