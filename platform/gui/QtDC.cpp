#include "platform/gui/QtDC.h"

#include "platform/Text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPalette>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

namespace platform {

DeviceInfo describeDevice(const QPaintDevice& device, int technology) {
    DeviceInfo info;
    info.widthPixels = device.width();
    info.heightPixels = device.height();
    info.dpiX = std::max(1, device.logicalDpiX());
    info.dpiY = std::max(1, device.logicalDpiY());
    info.bitsPixel = device.depth();
    const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device);
    if (technology >= 0) info.technology = technology;
    else info.technology = paged ? DT_RASPRINTER : DT_RASDISPLAY;
    if (paged) {
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(info.dpiX);
        const QRect paint = layout.paintRectPixels(info.dpiX);
        info.physicalWidth = full.width();
        info.physicalHeight = full.height();
        info.physicalOffsetX = paint.left();
        info.physicalOffsetY = paint.top();
    }
    return info;
}

QColor toQColor(Colour colour) {
    const Colour c = resolveColour(colour);
    return QColor(static_cast<int>(redOf(c)), static_cast<int>(greenOf(c)), static_cast<int>(blueOf(c)));
}

QtDC::QtDC(QPainter& painter, int technology) : DCBase(describeDevice(*painter.device(), technology)) {
    painter_ = &painter;
    init();
}

QtDC::QtDC(QPaintDevice& device, int technology) : DCBase(describeDevice(device, technology)) {
    owned_ = std::make_unique<QPainter>(&device);
    painter_ = owned_.get();
    init();
}

QtDC::~QtDC() {
    if (owned_ && owned_->isActive()) owned_->end();
}

namespace {

// The rectangle of an image, a printer page or a PDF page in the painter's
// coordinates, as a clip for a painter that has none; nothing for the devices the
// drawings do not go to (widgets clip to what they repaint themselves).
std::optional<QRect> deviceClip(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device) return std::nullopt;
    const bool image = device->devType() == QInternal::Image;
    const bool paged = device->devType() == QInternal::Printer || dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
    if (!image && !paged) return std::nullopt;
    const QRect rect(0, 0, device->width(), device->height());
    const QTransform& transform = painter.transform();
    if (transform.isIdentity()) return rect;
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible) return std::nullopt;
    return inverse.mapRect(QRectF(rect)).toAlignedRect();
}

}  // namespace

void QtDC::init() {
    baseScale_ = std::sqrt(std::abs(painter_->transform().determinant()));
    baseClipping_ = painter_->hasClipping();
    if (baseClipping_) {
        baseClip_ = painter_->clipRegion();
    } else if (const std::optional<QRect> page = deviceClip(*painter_)) {
        // Nothing outside the device can show, and Qt's raster engine strokes much
        // faster with a clip rectangle than with none (the same pixels).
        baseClipping_ = true;
        baseClip_ = QRegion(*page);
    }
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    rasterOps_ = painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

void QtDC::applyClip() {
    if (!clipDirty_) return;
    clipDirty_ = false;
    const auto& clip = state().clip;
    // Most changes of the state leave the clip as it was (a pen, a colour, a font, a
    // state saved and restored); setting it again would cost a PDF page or a printer
    // a new graphics state, and every pen, brush and font with it, for each one.
    const auto samme = [](const std::optional<DeviceBox>& a, const std::optional<DeviceBox>& b) {
        if (!a || !b) return !a && !b;
        return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
    };
    if (clipApplied_ && samme(appliedClip_, clip)) return;
    clipApplied_ = true;
    appliedClip_ = clip;
    if (!baseClipping_) painter_->setClipping(false);
    else if (baseClip_.rectCount() == 1) painter_->setClipRect(baseClip_.boundingRect());
    else painter_->setClipRegion(baseClip_);
    if (clip) {
        const QRectF r(QPointF(clip->left, clip->top), QPointF(clip->right, clip->bottom));
        painter_->setClipRect(r, baseClipping_ ? Qt::IntersectClip : Qt::ReplaceClip);
    }
}

namespace {

// Dash patterns of the predefined pen kinds: device pixels for cosmetic pens,
// pen widths for geometric ones.
std::vector<qreal> predefinedDashes(unsigned kind, bool geometric) {
    if (geometric) {
        switch (kind) {
            case PS_DASH: return {3, 1};
            case PS_DOT: return {1, 1};
            case PS_DASHDOT: return {3, 1, 1, 1};
            case PS_DASHDOTDOT: return {3, 1, 1, 1, 1, 1};
            default: return {};
        }
    }
    switch (kind) {
        case PS_DASH: return {18, 6};
        case PS_DOT: return {3, 3};
        case PS_DASHDOT: return {9, 6, 3, 6};
        case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
        default: return {};
    }
}

Qt::BrushStyle hatchStyle(int hatch) {
    switch (hatch) {
        case HS_HORIZONTAL: return Qt::HorPattern;
        case HS_VERTICAL: return Qt::VerPattern;
        case HS_FDIAGONAL: return Qt::FDiagPattern;
        case HS_BDIAGONAL: return Qt::BDiagPattern;
        case HS_CROSS: return Qt::CrossPattern;
        case HS_DIAGCROSS: return Qt::DiagCrossPattern;
        default: return Qt::HorPattern;
    }
}

qreal snap(qreal v) { return std::floor(v + 0.5) + 0.5; }

}  // namespace

// The QPen of the selected pen; false for a null pen. snap tells whether the
// line should lie on pixel centres (one-pixel lines).
bool QtDC::prepareStroke(QPen& qpen, bool& snapToPixels) const {
    const Pen& pen = state().pen;
    const unsigned kind = pen.dashKind();
    if (kind == PS_NULL) return false;
    const bool geometric = pen.geometric();
    const double unit = (std::abs(scaleX()) + std::abs(scaleY())) * 0.5;  // pixels per logical unit
    qreal width = 1;
    if (geometric) width = std::max<qreal>(1.0, pen.width * unit);
    snapToPixels = !geometric || width <= 1.0;

    // On a painter that scales the device down (the print preview draws the
    // printer's pixels into a small picture), a line thinner than one pixel of the
    // picture is drawn one pixel wide, as a device draws its thinnest line: Qt
    // strokes such hairlines far faster than sub-pixel wide ones.
    const bool haarstrek = baseScale_ < 0.999 && width * baseScale_ <= 1.0;
    const qreal dashScale = haarstrek ? width * baseScale_ : 1.0;

    qpen = QPen(toQColor(pen.colour));
    qpen.setWidthF(haarstrek ? 1.0 : width);
    qpen.setCosmetic(haarstrek);
    if (geometric) {
        switch (pen.style & PS_ENDCAP_MASK) {
            case PS_ENDCAP_FLAT: qpen.setCapStyle(Qt::FlatCap); break;
            case PS_ENDCAP_SQUARE: qpen.setCapStyle(Qt::SquareCap); break;
            default: qpen.setCapStyle(Qt::RoundCap); break;
        }
        switch (pen.style & PS_JOIN_MASK) {
            case PS_JOIN_BEVEL: qpen.setJoinStyle(Qt::BevelJoin); break;
            case PS_JOIN_MITER: qpen.setJoinStyle(Qt::MiterJoin); break;
            default: qpen.setJoinStyle(Qt::RoundJoin); break;
        }
    } else {
        qpen.setCapStyle(Qt::SquareCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    }

    std::vector<qreal> pattern;  // in pen widths
    if (kind == PS_USERSTYLE) {
        const std::size_t n = std::min<std::size_t>(pen.dashes.size(), static_cast<std::size_t>(kMaxUserDashes));
        for (std::size_t i = 0; i < n; ++i) {
            const qreal len = std::max<qreal>(pen.dashes[i] * unit, 0.01);
            pattern.push_back(len / width);
        }
    } else {
        pattern = predefinedDashes(kind, geometric);
    }
    if (!pattern.empty()) {
        // Qt wants an even count; an odd pattern repeats with dashes and gaps swapped.
        if (pattern.size() % 2 == 1) {
            const std::vector<qreal> once = pattern;
            pattern.insert(pattern.end(), once.begin(), once.end());
        }
        for (qreal& p : pattern) p = std::max<qreal>(p * dashScale, 0.01);
        qpen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    }
    return true;
}

void QtDC::fillPath(const QPainterPath& path, const Brush& brush) {
    if (brush.kind == Brush::Kind::Null) return;
    painter_->setPen(Qt::NoPen);
    if (brush.kind == Brush::Kind::Hatched) {
        if (state().bkMode == OPAQUE) painter_->fillPath(path, QBrush(toQColor(state().bkColour)));
        painter_->fillPath(path, QBrush(toQColor(brush.colour), hatchStyle(brush.hatch)));
    } else {
        painter_->fillPath(path, QBrush(toQColor(brush.colour)));
    }
}

void QtDC::strokePolyline(std::span<const Point> points, bool closed) {
    QPen qpen;
    bool snapToPixels = false;
    if (!prepareStroke(qpen, snapToPixels)) return;
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()) + 1);
    for (const Point& p : points) {
        qreal x = toDeviceX(p.x);
        qreal y = toDeviceY(p.y);
        if (snapToPixels) {
            x = snap(x);
            y = snap(y);
        }
        poly.append(QPointF(x, y));
    }
    if (closed && !poly.isEmpty()) poly.append(poly.front());

    const bool invert = state().rop2 == R2_NOT && rasterOps_;
    if (invert) {
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
        qpen.setDashPattern(QList<qreal>());
        qpen.setStyle(Qt::SolidLine);
    } else if (state().bkMode == OPAQUE && qpen.style() == Qt::CustomDashLine) {
        // The gaps of a dashed line take the background colour.
        QPen under = qpen;
        under.setStyle(Qt::SolidLine);
        under.setColor(toQColor(state().bkColour));
        painter_->setPen(under);
        painter_->setBrush(Qt::NoBrush);
        painter_->drawPolyline(poly);
    }
    painter_->setPen(qpen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPolyline(poly);
    if (invert) {
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->setRenderHint(QPainter::Antialiasing, true);
    }
}

bool QtDC::Polyline(std::span<const Point> points) {
    if (points.size() < 2) return false;
    applyClip();
    strokePolyline(points, false);
    return true;
}

bool QtDC::Polygon(std::span<const Point> points) {
    if (points.size() < 2) return false;
    applyClip();
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) poly.append(QPointF(toDeviceX(p.x), toDeviceY(p.y)));
    QPainterPath path;
    path.setFillRule(state().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(poly);
    path.closeSubpath();
    if (state().rop2 == R2_NOT && rasterOps_) {
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
        if (state().brush.kind != Brush::Kind::Null) painter_->fillPath(path, Qt::black);
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->setRenderHint(QPainter::Antialiasing, true);
    } else {
        fillPath(path, state().brush);
    }
    strokePolyline(points, true);
    return true;
}

QRectF QtDC::deviceRect(const Rect& rect) const {
    const qreal x0 = toDeviceX(rect.left), x1 = toDeviceX(rect.right);
    const qreal y0 = toDeviceY(rect.top), y1 = toDeviceY(rect.bottom);
    return QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
}

bool QtDC::Rectangle(const Rect& rect) {
    const Point corners[4] = {Point{rect.left, rect.top}, Point{rect.right, rect.top},
                              Point{rect.right, rect.bottom}, Point{rect.left, rect.bottom}};
    return Polygon(corners);
}

bool QtDC::Ellipse(const Rect& rect) {
    applyClip();
    const QRectF r = deviceRect(rect);
    const bool invert = state().rop2 == R2_NOT && rasterOps_;
    if (!invert && state().brush.kind == Brush::Kind::Solid) {
        // Fill and outline in one call: plans mark hundreds of main points this way.
        QPen qpen;
        bool snapToPixels = false;
        if (prepareStroke(qpen, snapToPixels)) {
            const QRectF outline = snapToPixels ? QRectF(QPointF(snap(r.left()), snap(r.top())), QPointF(snap(r.right()), snap(r.bottom()))) : r;
            painter_->setPen(qpen);
            painter_->setBrush(QBrush(toQColor(state().brush.colour)));
            painter_->drawEllipse(outline);
            painter_->setBrush(Qt::NoBrush);
            return true;
        }
    }
    QPainterPath path;
    path.addEllipse(r);
    if (!invert) fillPath(path, state().brush);
    QPen qpen;
    bool snapToPixels = false;
    if (prepareStroke(qpen, snapToPixels)) {
        QRectF outline = r;
        if (snapToPixels) outline = QRectF(QPointF(snap(r.left()), snap(r.top())), QPointF(snap(r.right()), snap(r.bottom())));
        if (invert) {
            painter_->setRenderHint(QPainter::Antialiasing, false);
            painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
            qpen.setStyle(Qt::SolidLine);
        }
        painter_->setPen(qpen);
        painter_->setBrush(Qt::NoBrush);
        painter_->drawEllipse(outline);
        if (invert) {
            painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter_->setRenderHint(QPainter::Antialiasing, true);
        }
    }
    return true;
}

bool QtDC::FillRect(const Rect& rect, const Brush& brush) {
    applyClip();
    QPainterPath path;
    path.addRect(deviceRect(rect));
    fillPath(path, brush);
    return true;
}

// One path of the region's polygons. A single polygon keeps the alternate rule;
// several (a union) are filled by the winding rule, so that polygons that touch
// or overlap are painted in one pass without seams.
QPainterPath QtDC::regionPath(const Region& region) const {
    QPainterPath path;
    const auto& polygons = region.Polygons();
    path.setFillRule(polygons.size() == 1 ? Qt::OddEvenFill : Qt::WindingFill);
    for (const Region::Polygon& polygon : polygons) {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(polygon.size()));
        for (const Point& p : polygon) poly.append(QPointF(toDeviceX(p.x), toDeviceY(p.y)));
        path.addPolygon(poly);
        path.closeSubpath();
    }
    return path;
}

bool QtDC::PaintRgn(const Region& region) {
    if (region.IsEmpty()) return false;
    applyClip();
    fillPath(regionPath(region), state().brush);
    return true;
}

bool QtDC::FrameRgn(const Region& region, const Brush& brush, int w, int h) {
    if (region.IsEmpty() || brush.kind == Brush::Kind::Null) return false;
    applyClip();
    const QPainterPath path = regionPath(region);
    // A border w by h logical units inside the edge: the outline stroked twice as
    // wide, kept to the inside of the region.
    const double width = std::max(std::abs(w * scaleX()), std::abs(h * scaleY()));
    QPen qpen(toQColor(brush.colour));
    qpen.setWidthF(std::max(1.0, 2.0 * width));
    qpen.setJoinStyle(Qt::MiterJoin);
    painter_->save();
    painter_->setClipPath(path, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_->setPen(qpen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPath(path);
    painter_->restore();
    return true;
}

const QFont& QtDC::qfont() const {
    const Font& f = state().font;
    const double scale = std::abs(scaleY());
    if (fontValid_ && fontKey_ == f && fontScale_ == scale) return qfont_;
    QFont q(f.face.empty() ? QStringLiteral("Arial") : toQt(f.face));
    q.setStyleHint(QFont::SansSerif);
    q.setHintingPreference(QFont::PreferNoHinting);
    const int weight = f.weight <= 0 ? FW_NORMAL : std::clamp(f.weight, 1, 1000);
    q.setWeight(static_cast<QFont::Weight>(weight));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    const int dpi = std::max(1, painter_->device()->logicalDpiY());
    // Character (em) height in device pixels.
    double em = f.height == 0 ? 12.0 * dpi / 72.0 : std::abs(static_cast<double>(f.height)) * scale;
    em = std::max(em, 0.1);
    q.setPointSizeF(em * 72.0 / dpi);
    if (f.height > 0) {
        // A positive height is the cell height: ascent plus descent.
        const QFontMetricsF fm(q, painter_->device());
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0) q.setPointSizeF(std::max(em * em / cell, 0.1) * 72.0 / dpi);
    }
    qfont_ = q;
    fontKey_ = f;
    fontScale_ = scale;
    fontValid_ = true;
    return qfont_;
}

bool QtDC::TextOut(Point p, std::string_view text) { return drawText(p, toQt(text)); }

bool QtDC::TextOutW(Point p, std::u16string_view text) {
    return drawText(p, QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

namespace {

// Labels are drawn again on every repaint (a plan shows hundreds of station and
// main-point labels), and shaping the same text twice per label (once to measure
// it, once to draw it) was most of their cost. On raster devices the shaped glyphs
// are kept, keyed by font, device resolution and text; a printer or a recording
// device still gets the text itself, so that its output keeps the characters.
struct FormetTekst {
    QList<QGlyphRun> glyfer;
    qreal bredde = 0;
    qreal linjeAscent = 0;
};

struct FormetNoekkel {
    QFont font;
    int dpi = 0;
    QString tekst;
    bool operator==(const FormetNoekkel& o) const { return dpi == o.dpi && tekst == o.tekst && font == o.font; }
};

size_t qHash(const FormetNoekkel& k, size_t seed = 0) noexcept {
    return qHashMulti(seed, k.font, k.dpi, k.tekst);
}

const FormetTekst& formet(const QFont& font, QPaintDevice* device, const QString& tekst) {
    // One cache per thread: glyph runs hold font engines, which belong to the thread
    // that made them.
    thread_local QHash<FormetNoekkel, FormetTekst> cache;
    constexpr qsizetype kMaksAntall = 8192;
    FormetNoekkel noekkel{font, device->logicalDpiY(), tekst};
    auto it = cache.constFind(noekkel);
    if (it != cache.constEnd()) return *it;
    if (cache.size() >= kMaksAntall) cache.clear();
    FormetTekst f;
    QTextLayout layout(tekst, font, device);
    layout.beginLayout();
    QTextLine linje = layout.createLine();
    layout.endLayout();
    if (linje.isValid()) f.linjeAscent = linje.ascent();
    f.glyfer = layout.glyphRuns();
    f.bredde = QFontMetricsF(font, device).horizontalAdvance(tekst);
    return *cache.insert(std::move(noekkel), std::move(f));
}

}  // namespace

bool QtDC::drawText(Point p, const QString& qtext) {
    applyClip();
    const QFont& font = qfont();
    const QFontMetricsF fm(font, painter_->device());
    const FormetTekst* glyfer = nullptr;
    // Underlined and struck-out text is left to Qt, which draws the lines with it.
    if (painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster && !font.underline() &&
        !font.strikeOut() && !qtext.contains(u'\n'))
        glyfer = &formet(font, painter_->device(), qtext);
    const qreal width = glyfer ? glyfer->bredde : fm.horizontalAdvance(qtext);
    const qreal ascent = fm.ascent();
    const qreal descent = fm.descent();
    const unsigned align = state().textAlign;
    qreal dx = 0;
    switch (align & TA_HORIZONTAL_MASK) {
        case TA_CENTER: dx = -width / 2; break;
        case TA_RIGHT: dx = -width; break;
        default: dx = 0; break;
    }
    qreal dy = 0;  // baseline, in the text's own frame (y down)
    switch (align & TA_VERTICAL_MASK) {
        case TA_BASELINE: dy = 0; break;
        case TA_BOTTOM: dy = -descent; break;
        default: dy = ascent; break;
    }
    painter_->save();
    painter_->translate(toDeviceX(p.x), toDeviceY(p.y));
    // Escapement turns counter-clockwise as seen; Qt's rotation is clockwise on
    // a y-down device.
    const int escapement = state().font.escapement;
    if (escapement != 0) painter_->rotate(-escapement / 10.0);
    if (state().bkMode == OPAQUE)
        painter_->fillRect(QRectF(dx, dy - ascent, width, ascent + descent), toQColor(state().bkColour));
    painter_->setFont(font);
    painter_->setPen(toQColor(state().textColour));
    if (glyfer) {
        const QPointF origo(dx, dy - glyfer->linjeAscent);
        for (const QGlyphRun& run : glyfer->glyfer) painter_->drawGlyphRun(origo, run);
    } else {
        painter_->drawText(QPointF(dx, dy), qtext);
    }
    painter_->restore();
    return true;
}

Size QtDC::GetTextExtent(std::string_view text) const {
    const QFontMetricsF fm(qfont(), painter_->device());
    const qreal w = fm.horizontalAdvance(toQt(text));
    const qreal h = fm.ascent() + fm.descent();
    return Size{static_cast<int>(std::lround(w / std::abs(scaleX()))),
                static_cast<int>(std::lround(h / std::abs(scaleY())))};
}

TextMetrics QtDC::GetTextMetrics() const {
    const QFont& font = qfont();
    const QFontMetricsF fm(font, painter_->device());
    const double sy = std::abs(scaleY());
    const double sx = std::abs(scaleX());
    TextMetrics t;
    t.ascent = static_cast<int>(std::lround(fm.ascent() / sy));
    t.descent = static_cast<int>(std::lround(fm.descent() / sy));
    t.height = t.ascent + t.descent;
    const double emPixels = font.pointSizeF() * std::max(1, painter_->device()->logicalDpiY()) / 72.0;
    t.internalLeading = std::max(0, t.height - static_cast<int>(std::lround(emPixels / sy)));
    t.aveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth() / sx));
    return t;
}

namespace {

class PaletteSystemColours final : public SystemColours {
public:
    Colour rgbOf(int index) const override {
        const QPalette pal = QGuiApplication::palette();
        QColor c;
        switch (index) {
            case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
            case COLOR_WINDOWTEXT: c = pal.color(QPalette::Text); break;
            case COLOR_MENU:
            case COLOR_MENUBAR:
            case COLOR_ACTIVEBORDER:
            case COLOR_INACTIVEBORDER:
            case COLOR_SCROLLBAR: c = pal.color(QPalette::Window); break;
            case COLOR_MENUTEXT:
            case COLOR_WINDOWFRAME: c = pal.color(QPalette::WindowText); break;
            case COLOR_BTNFACE: c = pal.color(QPalette::Button); break;
            case COLOR_BTNTEXT: c = pal.color(QPalette::ButtonText); break;
            case COLOR_BTNSHADOW: c = pal.color(QPalette::Dark); break;
            case COLOR_3DDKSHADOW: c = pal.color(QPalette::Shadow); break;
            case COLOR_BTNHIGHLIGHT: c = pal.color(QPalette::Light); break;
            case COLOR_3DLIGHT: c = pal.color(QPalette::Midlight); break;
            case COLOR_APPWORKSPACE: c = pal.color(QPalette::Mid); break;
            case COLOR_HIGHLIGHT:
            case COLOR_MENUHILIGHT:
            case COLOR_ACTIVECAPTION:
            case COLOR_GRADIENTACTIVECAPTION: c = pal.color(QPalette::Highlight); break;
            case COLOR_HIGHLIGHTTEXT:
            case COLOR_CAPTIONTEXT: c = pal.color(QPalette::HighlightedText); break;
            case COLOR_GRAYTEXT:
            case COLOR_INACTIVECAPTIONTEXT: c = pal.color(QPalette::Disabled, QPalette::Text); break;
            case COLOR_INACTIVECAPTION:
            case COLOR_GRADIENTINACTIVECAPTION: c = pal.color(QPalette::Inactive, QPalette::Highlight); break;
            case COLOR_INFOTEXT: c = pal.color(QPalette::ToolTipText); break;
            case COLOR_INFOBK: c = pal.color(QPalette::ToolTipBase); break;
            case COLOR_HOTLIGHT: c = pal.color(QPalette::Link); break;
            case COLOR_BACKGROUND: c = pal.color(QPalette::Window); break;
            default: return defaultSystemColour(index);
        }
        return RGB(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()),
                   static_cast<unsigned>(c.blue()));
    }
};

}  // namespace

void installPaletteSystemColours() {
    static const PaletteSystemColours resolver;
    setSystemColours(&resolver);
}

}  // namespace platform
