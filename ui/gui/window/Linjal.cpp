#include "ui/gui/window/Linjal.h"

#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/gui/window/NavigationTools.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <cmath>

namespace GrafiskVindu {

namespace {

QColor sysFarge(int indeks) { return platform::toQColor(platform::kSystemColourFlag | static_cast<unsigned>(indeks)); }

// The ruler's own commands, declared for the rulers and the corner alike; each
// binds its own handlers.
const platform::ActionTable& linjalKommandoer() {
    static const platform::ActionTable tabell{
        {CM_STOERREMAALESTOKK, "&Større målestokk"},
        {CM_MINDREMAALESTOKK, "&Mindre målestokk"},
        {CM_STOERRESKRIFT, "S&tørre skrift"},
        {CM_MINDRESKRIFT, "Mi&ndre skrift"},
    };
    return tabell;
}

}  // namespace

QRect TegnEtsetRamme(QPainter& p, const QRect& r) {
    // An etched edge: a shadow line with a light line inside it, on every side.
    const QRect ytre = r.adjusted(0, 0, -1, -1);
    p.setPen(sysFarge(platform::COLOR_BTNSHADOW));
    p.drawRect(ytre.adjusted(0, 0, -1, -1));
    p.setPen(sysFarge(platform::COLOR_BTNHIGHLIGHT));
    p.drawRect(ytre.adjusted(1, 1, 0, 0));
    return r.adjusted(2, 2, -2, -2);
}

// -------------------------------------------------------------- RulerSurface

RulerSurface::RulerSurface(Vindu* vindu) : QWidget(vindu->viewport()), vindu_(vindu) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerSurface::SettVerktoey(std::unique_ptr<Tool> verktoey) {
    if (!verktoey) verktoey = StandardVerktoey();
    if (verktoey_) verktoey_->Deactivate();
    verktoey_ = std::move(verktoey);
    verktoey_->Activate();
}

// The mouse goes to the tool. A right press also activates the window and gets
// Qt's handling (the shortcut menu follows); other events stay here, so that they
// never reach the window under the ruler.
void RulerSurface::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) vindu_->Aktiver();
    const bool brukt = verktoey_->Press(*e);
    if (e->button() == Qt::RightButton && !brukt) QWidget::mousePressEvent(e);
}

void RulerSurface::mouseMoveEvent(QMouseEvent* e) { verktoey_->Move(*e); }

void RulerSurface::mouseReleaseEvent(QMouseEvent* e) { verktoey_->Release(*e); }

void RulerSurface::focusInEvent(QFocusEvent*) { vindu_->setFocus(Qt::OtherFocusReason); }

// ------------------------------------------------------------------- Linjal

Linjal::Linjal(Vindu* vindu, int orientering, int tykkelse, platform::MenuDescription menyoppsett)
    : RulerSurface(vindu),
      orientering_(orientering),
      tykkelse_(tykkelse),
      menyoppsett_(menyoppsett.empty() ? StandardMenyoppsett() : std::move(menyoppsett)) {
    const platform::ActionTable& egne = linjalKommandoer();
    handlinger_ = {
        egne.Get(CM_STOERREMAALESTOKK).With([this] { EndreMaalestokk(2.0); }),
        egne.Get(CM_MINDREMAALESTOKK).With([this] { EndreMaalestokk(0.5); }),
        egne.Get(CM_STOERRESKRIFT).With([this] { EndreSkrift(5); }),
        egne.Get(CM_MINDRESKRIFT).With([this] { EndreSkrift(-5); }),
        // The window's scale dialog, with the focus in this ruler's field.
        vindu->Handlinger().Get(CM_MAALESTOKK).With([this] { vindu_->VisMaalestokkDlg(orientering_ == 1); }),
    };
    handlinger_.Bind(*this);
    SettVerktoey(nullptr);
}

std::unique_ptr<Tool> Linjal::StandardVerktoey() { return std::make_unique<RulerPanTool>(*vindu_, *this); }

platform::MenuDescription Linjal::StandardMenyoppsett() {
    return platform::ActionTable::Layout(
        {CM_STOERREMAALESTOKK, CM_MINDREMAALESTOKK, 0, CM_STOERRESKRIFT, CM_MINDRESKRIFT, 0, CM_MAALESTOKK});
}

QRect Linjal::Tegneflate() const { return rect().adjusted(3, 3, -3, -3); }

void Linjal::EndreMaalestokk(double f) {
    const XYMaalestokk naa = vindu_->GiMaalestokk();
    XYMaalestokk ny = naa;
    if (orientering_ == 0)
        ny.x.verdi *= f;
    else
        ny.y.verdi *= f;
    vindu_->UtfoerZoom(ZoomCommand(*vindu_, ny, naa));
}

void Linjal::EndreSkrift(int delta) {
    RutenettSystemTegner& g = vindu_->GiEgenskaper().rutenett;
    for (int i = 0; i < RutenettSystemTegner::kAntallStreker; ++i) {
        Skrift& s = g.GiStrekTegner(i).GiSkrift();
        if (s.GiHoeyde() + delta > 5) s.SettHoeyde(s.GiHoeyde() + delta);
    }
    vindu_->OppdaterLinjaler(true);
}

void Linjal::Rull(int d) {
    if (orientering_ == 0)
        scroll(d, 0, Tegneflate());
    else
        scroll(0, d, Tegneflate());
}

void Linjal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), sysFarge(platform::COLOR_BTNFACE));
    TegnEtsetRamme(painter, rect());
    painter.setClipRect(Tegneflate());
    platform::QtDC dc(painter);
    TegnSkala(dc);
}

void Linjal::TegnSkala(platform::DC& dc) {
    dc.SetBkColor(platform::kSystemColourFlag | platform::COLOR_BTNFACE);
    dc.SetTextColor(platform::kSystemColourFlag | platform::COLOR_BTNTEXT);
    // Prepared so that the viewport origin lies where the ruler lines up with the
    // middle of the window's client area.
    const QSize W = vindu_->viewport()->size();
    const QPoint r = pos();
    const QSize s(std::min(W.width(), width()) - r.x(), std::min(W.height(), height()) - r.y());
    TWorldDC w(dc);
    vindu_->ForberedVerdensDC(w, s);

    // A copy of the window's grid: only labelled styles, drawn as ticks along this
    // ruler's axis in the shadow colour, with the numbers along the top.
    RutenettSystemTegner kopi = vindu_->GiEgenskaper().rutenett;
    for (int i = 0; i < RutenettSystemTegner::kAntallStreker; ++i) {
        RutenettTegner& t = kopi.GiStrekTegner(i);
        if ((t.alternativer & 1u) == 0) {
            kopi.SettAlternativ(i, false);
            continue;
        }
        t.SettPenn(Penn(platform::PS_SOLID, platform::kSystemColourFlag | platform::COLOR_BTNSHADOW, 0));
        t.SettAlternativ(1, true);
        t.SettAlternativ(3, orientering_ == 1);
        t.SettAlternativ(4, orientering_ == 0);
        t.SettAlternativ(7, false);
        // Turned y labels face right and lie left of their point: along the right
        // edge they stay inside the ruler instead of being cut off at its left.
        if (orientering_ == 1 && ((kopi.alternativer >> 3) & 1u)) t.SettAlternativ(2, true);
    }
    platform::Point hj[2] = {{0, 0}, {width(), height()}};
    w.DPtoLP(hj);
    WorldBox R = w.RektangelTilVerden(platform::Rect{hj[0].x, hj[0].y, hj[1].x, hj[1].y});
    if (R.Width() > 0 && R.Height() > 0) {
        if (orientering_ == 0) {
            const double l = std::fabs(w.LengdeTilVerdenX(50));
            R.x0 -= l;
            R.x1 += l;
        } else {
            const double l = std::fabs(w.LengdeTilVerdenY(100));
            R.y0 -= l;
            R.y1 += l;
        }
        kopi.Tegn(w, R, vindu_->GiMaalestokk());
    }
}

void Linjal::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) vindu_->VisMaalestokkDlg(orientering_ == 1);
}

void Linjal::contextMenuEvent(QContextMenuEvent* e) { handlinger_.ShowContextMenu(menyoppsett_, e->globalPos(), this); }


// ------------------------------------------------------------------ Hjoerne

Hjoerne::Hjoerne(Vindu* vindu) : RulerSurface(vindu) {
    setToolTip(platform::toQt(tkl::LoadStringA(6200)));
    // The window's zoom and scale commands and the ruler's font steps, passed on.
    for (int id : {CM_ZOOMINN, CM_ZOOMUT, CM_ZOOMHELTUT, CM_MAALESTOKK})
        handlinger_.Add(vindu->Handlinger().Get(id).With([this, id] { vindu_->ProcessCommand(id); }));
    for (int id : {CM_STOERRESKRIFT, CM_MINDRESKRIFT})
        handlinger_.Add(linjalKommandoer().Get(id).With([this, id] {
            if (vindu_->HLinjal()) vindu_->HLinjal()->ProcessCommand(id);
        }));
    handlinger_.Bind(*this);
    SettVerktoey(nullptr);
}

std::unique_ptr<Tool> Hjoerne::StandardVerktoey() {
    return std::make_unique<ZoomDragTool>(*vindu_, this, 2, Qt::LeftButton);
}

platform::MenuDescription Hjoerne::StandardMenyoppsett() {
    return platform::ActionTable::Layout(
        {CM_ZOOMINN, CM_ZOOMUT, CM_ZOOMHELTUT, 0, CM_STOERRESKRIFT, CM_MINDRESKRIFT, 0, CM_MAALESTOKK});
}

void Hjoerne::SettMaalestokk(double xNevner, double yNevner) {
    xNevner_ = xNevner;
    yNevner_ = yNevner;
}

void Hjoerne::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), sysFarge(platform::COLOR_BTNFACE));
    TegnEtsetRamme(painter, rect());
    platform::QtDC dc(painter);
    platform::Font f;
    f.face = "Arial";
    f.height = -std::max(1, height() / 3);
    f.weight = 400;
    dc.SelectFont(f);
    // A denominator of many digits (a window zoomed out to all of a far-flung
    // content) is written smaller, so that it stays whole in the corner.
    const std::string x = tkl::FormatNumber(xNevner_, 0, true), y = tkl::FormatNumber(yNevner_, 0, true);
    const int bredest = std::max(dc.GetTextExtent(x).cx, dc.GetTextExtent(y).cx);
    if (const int plass = width() - 4; bredest > plass && plass > 0) {
        f.height = -std::max(1, static_cast<int>(static_cast<long long>(-f.height) * plass / bredest));
        dc.SelectFont(f);
    }
    dc.SetTextColor(platform::kSystemColourFlag | platform::COLOR_BTNTEXT);
    dc.SetBkColor(platform::kSystemColourFlag | platform::COLOR_BTNFACE);
    dc.SetBkMode(platform::TRANSPARENT);
    const platform::Point p{width() / 2, height() / 2 - 1};
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_BASELINE);
    dc.TextOut(p, x);
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.TextOut(p, y);
}

void Hjoerne::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) vindu_->VisMaalestokkDlg(false);
}

void Hjoerne::contextMenuEvent(QContextMenuEvent* e) {
    handlinger_.ShowContextMenu(StandardMenyoppsett(), e->globalPos(), this);
}


}  // namespace GrafiskVindu
