// QtDC rendering into images: mapping, pens, hatches, text turning and alignment,
// the inverting raster operation, clipping (and how often the painter is given its
// clip) and palette colours.
#include "platform/gui/QtDC.h"
#include "tests/platform/gui/ImageProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPalette>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using tavo::test::WhiteImage;

void save(const QImage& img, const std::string& name) {
    img.save(QString::fromStdString((tavo::test::artifactDir() / (name + ".png")).string()));
}

bool inked(QRgb c) { return qGray(c) < 160; }

// Bounding box of the dark pixels.
QRect inkBox(const QImage& img) {
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (inked(img.pixel(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Runs of inked / blank pixels along a row, from x0 to x1.
std::vector<int> runs(const QImage& img, int y, int x0, int x1) { return tavo::test::InkRuns(img, y, x0, x1, inked); }

Font arial(int height, int escapement) {
    Font f;
    f.face = "Arial";
    f.height = height;
    f.escapement = escapement;
    f.orientation = escapement;
    return f;
}

// One text drawn at the image centre; returns its ink box relative to the centre.
QRect textInk(int mapMode, int escapement, unsigned align, const char* artefact = nullptr) {
    QImage img = WhiteImage(300, 300);
    {
        QtDC dc(img);
        dc.SetMapMode(mapMode);
        dc.SetViewportOrg(Point{150, 150});
        dc.SelectFont(arial(mapMode == MM_TEXT ? -38 : -100, escapement));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(align);
        dc.TextOut(Point{0, 0}, "Tavo");
    }
    if (artefact) save(img, artefact);
    return inkBox(img).translated(-150, -150);
}

}  // namespace

TEST(QtDCText, PositiveEscapementTurnsCounterClockwiseAsSeen) {
    for (int mode : {MM_TEXT, MM_LOMETRIC, MM_HIMETRIC}) {
        SCOPED_TRACE(mode);
        // Unturned: to the right of the point, above the baseline.
        QRect r = textInk(mode, 0, TA_LEFT | TA_BASELINE);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.bottom(), 1);
        EXPECT_GT(r.width(), r.height());
        // 900: runs upwards, the glyphs' tops face left.
        r = textInk(mode, 900, TA_LEFT | TA_BASELINE, mode == MM_LOMETRIC ? "qtdc-escapement-900" : nullptr);
        EXPECT_LE(r.bottom(), 1);
        EXPECT_LE(r.right(), 1);
        EXPECT_GT(r.height(), r.width());
        // -900: runs downwards, the tops face right.
        r = textInk(mode, -900, TA_LEFT | TA_BASELINE, mode == MM_LOMETRIC ? "qtdc-escapement-minus-900" : nullptr);
        EXPECT_GE(r.top(), -1);
        EXPECT_GE(r.left(), -1);
        EXPECT_GT(r.height(), r.width());
    }
}

TEST(QtDCText, AlignmentPutsTheReferencePointOnTheTextBox) {
    struct Case {
        unsigned align;
        int escapement;
        // Expected side of the ink relative to the point: -1 before, 0 around, +1 after.
        int sx;
        int sy;
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 0, +1, +1},      {TA_CENTER | TA_TOP, 0, 0, +1},  {TA_RIGHT | TA_TOP, 0, -1, +1},
        {TA_LEFT | TA_BOTTOM, 0, +1, -1},   {TA_CENTER | TA_BASELINE, 0, 0, -1},
        {TA_RIGHT | TA_BOTTOM, 0, -1, -1},
        // Turned clockwise (-900): text runs down, tops face right.
        {TA_LEFT | TA_TOP, -900, -1, +1},   {TA_CENTER | TA_TOP, -900, -1, 0},
        {TA_RIGHT | TA_BOTTOM, -900, +1, -1},
        // Turned counter-clockwise (900): text runs up, tops face left.
        {TA_CENTER | TA_TOP, 900, +1, 0},   {TA_LEFT | TA_BOTTOM, 900, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " escapement " << c.escapement);
        const QRect r = textInk(MM_LOMETRIC, c.escapement, c.align);
        ASSERT_FALSE(r.isNull());
        const int slack = 2;
        auto side = [&](int lo, int hi, int s) {
            if (s > 0) {
                EXPECT_GE(lo, -slack);
            } else if (s < 0) {
                EXPECT_LE(hi, slack);
            } else {
                EXPECT_NEAR((lo + hi) / 2.0, 0.0, 3.0);
            }
        };
        side(r.left(), r.right(), c.sx);
        side(r.top(), r.bottom(), c.sy);
    }
}

TEST(QtDCText, CharacterHeightAndExtent) {
    QImage img = WhiteImage(400, 200);
    QtDC dc(img);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SelectFont(arial(-100, 0));  // 10 mm character height
    const Size ext = dc.GetTextExtent("H");
    const TextMetrics tm = dc.GetTextMetrics();
    // Cell height of Liberation Sans is about 1.15 em.
    EXPECT_NEAR(ext.cy, 115, 6);
    EXPECT_EQ(tm.ascent + tm.descent, tm.height);
    EXPECT_NEAR(tm.height - tm.internalLeading, 100, 3);
    EXPECT_GT(dc.GetTextExtent("HHHH").cx, 3 * ext.cx);
}

TEST(QtDCPen, UserDashesAreLogicalUnitsOfAGeometricPen) {
    QImage img = WhiteImage(420, 60);
    {
        QtDC dc(img);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(Point{10, 30});
        // 1 mm wide, 5 mm dashes and 3 mm gaps, flat ends.
        dc.SelectPen(Pen{PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 10, RGB(0, 0, 0), {50, 30}});
        dc.MoveTo(Point{0, 0});
        dc.LineTo(Point{1000, 0});
    }
    save(img, "qtdc-user-dashes");
    const std::vector<int> r = runs(img, 30, 10, 10 + 378);
    ASSERT_GE(r.size(), 24u);
    // 5 mm = 18.9 px on, 3 mm = 11.3 px off at 96 dpi.
    for (std::size_t i = 0; i + 2 < r.size(); ++i) EXPECT_NEAR(r[i], i % 2 == 0 ? 18.9 : 11.3, 1.6) << i;
    // The line is 1 mm = 3.8 px thick.
    int thick = 0;
    for (int y = 20; y < 40; ++y) thick += inked(img.pixel(15, y)) ? 1 : 0;
    EXPECT_NEAR(thick, 4, 1);
}

TEST(QtDCPen, CosmeticPenIsOneCrispPixel) {
    QImage img = WhiteImage(100, 100);
    {
        QtDC dc(img);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(Point{0, 100});
        dc.SelectPen(Pen{PS_SOLID, 0, RGB(0, 0, 0), {}});
        dc.MoveTo(Point{10, 133});
        dc.LineTo(Point{200, 133});
    }
    int dark = 0, grey = 0;
    for (int y = 0; y < 100; ++y) {
        const int g = qGray(img.pixel(30, y));
        if (g < 10) ++dark;
        else if (g < 250) ++grey;
    }
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(grey, 0);
}

TEST(QtDCBrush, HatchOverOpaqueAndTransparentBackground) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        QImage img = WhiteImage(100, 100);
        img.fill(QColor(255, 0, 0));
        {
            QtDC dc(img);
            dc.SelectPen(Pen{PS_NULL, 0, 0, {}});
            dc.SelectBrush(Brush::hatched(HS_CROSS, RGB(0, 0, 0)));
            dc.SetBkColor(RGB(255, 255, 0));
            dc.SetBkMode(mode);
            dc.Rectangle(Rect{10, 10, 90, 90});
        }
        save(img, mode == OPAQUE ? "qtdc-hatch-opaque" : "qtdc-hatch-transparent");
        int red = 0, yellow = 0, black = 0;
        for (int y = 12; y < 88; ++y)
            for (int x = 12; x < 88; ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c == QColor(255, 0, 0)) ++red;
                else if (c == QColor(255, 255, 0)) ++yellow;
                else if (c == QColor(0, 0, 0)) ++black;
            }
        EXPECT_GT(black, 500);
        if (mode == OPAQUE) {
            EXPECT_EQ(red, 0);
            EXPECT_GT(yellow, 3000);
        } else {
            EXPECT_EQ(yellow, 0);
            EXPECT_GT(red, 3000);
        }
    }
}

TEST(QtDCBrush, DiagonalHatchesRunTheWayTheirNamesSay) {
    for (int hatch : {HS_FDIAGONAL, HS_BDIAGONAL}) {
        QImage img = WhiteImage(64, 64);
        {
            QtDC dc(img);
            dc.SelectPen(Pen{PS_NULL, 0, 0, {}});
            dc.SelectBrush(Brush::hatched(hatch, RGB(0, 0, 0)));
            dc.SetBkMode(TRANSPARENT);
            dc.Rectangle(Rect{0, 0, 64, 64});
        }
        save(img, hatch == HS_FDIAGONAL ? "qtdc-hatch-fdiagonal" : "qtdc-hatch-bdiagonal");
        // HS_FDIAGONAL goes down from left to right on the screen: a dark pixel's
        // lower-right neighbour is dark too.
        int along = 0, across = 0;
        for (int y = 10; y < 50; ++y)
            for (int x = 10; x < 50; ++x)
                if (inked(img.pixel(x, y))) {
                    along += inked(img.pixel(x + 1, y + 1)) ? 1 : 0;
                    across += inked(img.pixel(x + 1, y - 1)) ? 1 : 0;
                }
        if (hatch == HS_FDIAGONAL) {
            EXPECT_GT(along, across * 4) << "HS_FDIAGONAL";
        } else {
            EXPECT_GT(across, along * 4) << "HS_BDIAGONAL";
        }
    }
}

TEST(QtDCRop, NotTwiceRestoresThePicture) {
    QImage img = WhiteImage(120, 120);
    {
        QtDC dc(img);
        dc.SelectBrush(Brush::solid(RGB(30, 140, 200)));
        dc.Rectangle(Rect{20, 20, 90, 70});
    }
    const QImage before = img.copy();
    {
        QtDC dc(img);
        dc.SetROP2(R2_NOT);
        dc.SelectBrush(Brush::null());
        for (int pass = 0; pass < 2; ++pass) {
            dc.Ellipse(Rect{40, 40, 60, 60});
            dc.MoveTo(Point{5, 5});
            dc.LineTo(Point{110, 97});
            if (pass == 0) {
                EXPECT_NE(img, before);
            }
        }
    }
    EXPECT_EQ(img, before);
}

TEST(QtDCClip, DrawingStaysInsideTheClip) {
    QImage img = WhiteImage(100, 100);
    {
        QtDC dc(img);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(Point{0, 100});
        dc.IntersectClipRect(Rect{0, 127, 127, 0});  // 48 x 48 pixels at the bottom left
        dc.FillRect(Rect{-1000, 1000, 1000, -1000}, Brush::solid(RGB(0, 0, 0)));
    }
    EXPECT_TRUE(inked(img.pixel(10, 90)));
    EXPECT_TRUE(inked(img.pixel(46, 53)));
    EXPECT_FALSE(inked(img.pixel(50, 90)));
    EXPECT_FALSE(inked(img.pixel(10, 50)));
}

namespace {

// Everything that reaches or crosses the edges of a 200 x 150 device: lines of every
// kind of pen, fills, hatches, an ellipse, text (also turned), the inverting raster
// operation and a clip of the DC's own, in device units and in tenths of millimetres.
void DrawAcrossTheEdges(QtDC& dc) {
    const Point diagonal[] = {{-40, -30}, {240, 180}, {250, -20}, {-30, 170}};
    dc.Polyline(diagonal);
    dc.SelectPen(Pen{PS_GEOMETRIC | PS_ENDCAP_ROUND, 9, RGB(200, 30, 30), {}});
    const Point thick[] = {{-5, 75}, {100, 140}, {205, 75}};
    dc.Polyline(thick);
    dc.SelectPen(Pen{PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, RGB(0, 120, 0), {}});
    const Point open[] = {{190, 5}, {230, 40}, {150, 160}};
    dc.Polyline(open);
    dc.SelectPen(Pen{PS_DASH, 0, RGB(0, 0, 160), {}});
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 230, 0));
    dc.MoveTo(Point{-20, 10});
    dc.LineTo(Point{220, 20});
    dc.SetBkMode(TRANSPARENT);
    dc.SelectPen(Pen{PS_SOLID, 0, RGB(0, 0, 0), {}});
    dc.SelectBrush(Brush::solid(RGB(90, 160, 220)));
    const Point triangle[] = {{-30, 100}, {60, 160}, {20, 60}};
    dc.Polygon(triangle);
    dc.SelectBrush(Brush::hatched(HS_DIAGCROSS, RGB(120, 0, 120)));
    dc.Ellipse(Rect{150, 90, 260, 200});
    dc.FillRect(Rect{-10, -10, 40, 25}, Brush::solid(RGB(250, 150, 0)));
    dc.SelectFont(arial(-30, 0));
    dc.TextOut(Point{-12, 30}, "Tavo");
    dc.SelectFont(arial(-30, 450));
    dc.TextOut(Point{170, 140}, "Linje");
    dc.SetROP2(R2_NOT);
    dc.SelectBrush(Brush::null());
    dc.Ellipse(Rect{-25, 110, 35, 170});
    dc.SetROP2(R2_COPYPEN);
    dc.SaveDC();
    dc.IntersectClipRect(Rect{100, -50, 300, 60});
    dc.FillRect(Rect{80, -20, 260, 70}, Brush::hatched(HS_BDIAGONAL, RGB(0, 0, 0)));
    dc.RestoreDC(-1);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(Point{100, 75});
    dc.SelectPen(Pen{PS_GEOMETRIC, 12, RGB(0, 80, 80), {}});
    dc.Ellipse(Rect{-400, 300, 400, -300});
}

}  // namespace

// Images, printer pages and PDF pages are drawn with their own rectangle as the
// clip, for speed: the pixels must be those drawn without it. A pixmap (which the
// program does not draw on) is drawn by the same raster engine without a clip.
TEST(QtDCClip, TheDeviceClipOfAnImageLeavesEveryPixelAsWithoutIt) {
    QPixmap pixmap(200, 150);
    ASSERT_EQ(pixmap.logicalDpiX(), 96);
    pixmap.fill(Qt::white);
    // The image in the pixmap's own pixel format, so that both blend alike.
    QImage clipped = WhiteImage(200, 150).convertToFormat(pixmap.toImage().format());
    bool imageClips = false;
    {
        QtDC dc(clipped);
        DrawAcrossTheEdges(dc);
        imageClips = dc.painter().hasClipping();
    }
    EXPECT_TRUE(imageClips);
    bool pixmapClips = true;
    {
        QtDC dc(pixmap);
        DrawAcrossTheEdges(dc);
        pixmapClips = dc.painter().hasClipping();
    }
    EXPECT_FALSE(pixmapClips);

    const QImage unclipped = pixmap.toImage();
    ASSERT_EQ(unclipped.format(), clipped.format());
    save(clipped, "qtdc-device-clip");
    save(unclipped, "qtdc-no-clip");
    int differing = 0;
    for (int y = 0; y < clipped.height(); ++y)
        for (int x = 0; x < clipped.width(); ++x)
            if (clipped.pixel(x, y) != unclipped.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inkBox(clipped).width(), 190);  // the drawing did reach the edges
}

namespace {

// A device whose engine draws nothing: it counts the clips it is given and keeps
// where each text starts and ends across, in device units.
class RecordingDevice : public QPaintDevice {
public:
    struct Text {
        QString text;
        double left = 0;
        double right = 0;
    };
    int clips() const { return engine_.clips; }
    const std::vector<Text>& texts() const { return engine_.texts; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return 200;
            case PdmHeight: return 150;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDepth: return 32;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) ++clips;
            if (state.state() & DirtyTransform) transform = state.transform();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QPointF start = transform.map(p);
            texts.push_back({item.text(), start.x(), transform.map(p + QPointF(item.width(), 0)).x()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        Type type() const override { return User; }
        int clips = 0;
        QTransform transform;
        std::vector<Text> texts;
    };
    mutable Engine engine_;
};

}  // namespace

// Pens, colours and fonts change between nearly all the lines and texts of a
// drawing; the clip seldom does. Each clip given to a PDF or printer engine costs it
// a new graphics state with every pen and font, so the DC gives the painter its clip
// when the clip has changed, and only then.
TEST(QtDCClip, APainterIsGivenTheClipOnlyWhenItChanges) {
    RecordingDevice device;
    QPainter painter(&device);
    QtDC dc(painter);
    dc.IntersectClipRect(Rect{10, 10, 190, 140});
    const Point line[] = {{0, 0}, {200, 150}};
    dc.Polyline(line);
    const int first = device.clips();
    EXPECT_GT(first, 0);
    for (int i = 0; i < 50; ++i) {
        dc.SelectPen(Pen{PS_SOLID, 0, RGB(i, 0, 0), {}});
        dc.SetTextColor(RGB(0, i, 0));
        dc.SaveDC();
        dc.SelectBrush(Brush::solid(RGB(0, 0, i)));
        dc.RestoreDC(-1);
        dc.Polyline(line);
    }
    EXPECT_EQ(device.clips(), first);
    // A clip of its own, the one before again, and none: given each time.
    int before = device.clips();
    dc.SaveDC();
    dc.IntersectClipRect(Rect{50, 50, 100, 100});
    dc.Polyline(line);
    EXPECT_GT(device.clips(), before);
    before = device.clips();
    dc.RestoreDC(-1);
    dc.Polyline(line);
    EXPECT_GT(device.clips(), before);
    before = device.clips();
    dc.SelectClipRect(nullptr);
    dc.Polyline(line);
    EXPECT_GT(device.clips(), before);
    painter.end();
}

// A printer or a PDF page gets the text itself and lays it out on its own; the DC
// measures it to align it. Each text must end where it was aligned, whatever font
// and text came before it.
TEST(QtDCText, TextForADeviceThatLaysItOutIsAlignedByItsOwnWidth) {
    RecordingDevice device;
    QPainter painter(&device);
    QtDC dc(painter);
    dc.SetBkMode(TRANSPARENT);
    struct Label {
        int height;
        const char* text;
        unsigned align;
    };
    const Label labels[] = {{-20, "Tavo", TA_RIGHT}, {-40, "Tavo", TA_RIGHT}, {-20, "Tavo", TA_RIGHT},
                            {-20, "Linje 12", TA_RIGHT}, {-40, "Tavo", TA_CENTER}, {-40, "Tavo", TA_CENTER}};
    for (const Label& l : labels) {
        dc.SelectFont(arial(l.height, 0));
        dc.SetTextAlign(l.align | TA_BASELINE);
        dc.TextOut(Point{150, 100}, l.text);
    }
    painter.end();
    ASSERT_EQ(device.texts().size(), std::size(labels));
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const auto& t = device.texts()[i];
        EXPECT_EQ(t.text, QString::fromLatin1(labels[i].text)) << i;
        EXPECT_GT(t.right - t.left, 10.0) << i;
        const double aligned = labels[i].align == TA_RIGHT ? t.right : (t.left + t.right) / 2;
        EXPECT_NEAR(aligned, 150.0, 0.01) << i;
    }
}

TEST(QtDCClip, APdfPageIsClippedToItsPrintableArea) {
    const std::filesystem::path file = tavo::test::artifactDir() / "qtdc-page-clip.pdf";
    QPdfWriter pdf(QString::fromStdString(file.string()));
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QtDC dc(pdf);
    dc.MoveTo(Point{0, 0});
    dc.LineTo(Point{10, 10});
    ASSERT_TRUE(dc.painter().hasClipping());
    EXPECT_EQ(dc.painter().clipBoundingRect().toAlignedRect(), QRect(0, 0, pdf.width(), pdf.height()));
}

TEST(QtDCDevice, ImageIsADisplayAndKnowsItsSize) {
    QImage img = WhiteImage(640, 480);
    QtDC dc(img);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 640);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 169);
}

TEST(QtDCDevice, PdfPageIsAPrinterOfItsPaperSize) {
    const std::filesystem::path file = tavo::test::artifactDir() / "qtdc-page.pdf";
    QPdfWriter pdf(QString::fromStdString(file.string()));
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    {
        QtDC dc(pdf);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        // The printable area: A4 less 10 mm on each side.
        EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 190, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(VERTSIZE), 277, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 210 / 25.4 * 300, 2);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), 10 / 25.4 * 300, 2);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SelectPen(Pen{PS_GEOMETRIC | PS_ENDCAP_FLAT, 5, RGB(0, 0, 0), {}});
        dc.Rectangle(Rect{0, 0, 1000, -1000});  // 10 cm square from the top left
        dc.SelectFont(arial(-50, 0));
        EXPECT_TRUE(dc.TextOut(Point{100, -200}, "Tavo \xE6\xF8\xE5"));
    }
    EXPECT_GT(std::filesystem::file_size(file), 500u);
}

TEST(QtDCText, FaceTheSystemLacksFallsBackToASimilarOne) {
    for (const char* face : {"Plotter", "No Such Face 123"}) {
        SCOPED_TRACE(face);
        QImage img = WhiteImage(300, 100);
        {
            QtDC dc(img);
            Font f = arial(-40, 0);
            f.face = face;
            dc.SelectFont(f);
            dc.TextOut(Point{10, 20}, "Tavo");
        }
        const QRect ink = inkBox(img);
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.height(), 30, 6);  // "T" is about three quarters of the em
    }
}

TEST(QtDCColours, SystemColoursFollowThePalette) {
    installPaletteSystemColours();
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    EXPECT_EQ(resolveColour(systemColour(COLOR_WINDOW)),
              RGB(static_cast<unsigned>(base.red()), static_cast<unsigned>(base.green()),
                  static_cast<unsigned>(base.blue())));
    const QColor shadow = QGuiApplication::palette().color(QPalette::Dark);
    EXPECT_EQ(toQColor(systemColour(COLOR_BTNSHADOW)).rgb(), shadow.rgb());
    setSystemColours(nullptr);
}

TEST(QtDCRegions, AdjacentPolygonsPaintWithoutSeamAndFrameStaysInside) {
    QImage img = WhiteImage(200, 100);
    {
        QtDC dc(img);
        dc.SelectBrush(Brush::solid(RGB(0, 0, 0)));
        const std::vector<Point> left{{10, 10}, {60, 10}, {60, 50}, {10, 50}};
        const std::vector<Point> right{{60, 10}, {110, 10}, {110, 50}, {60, 50}};
        Region r = Region::FromPolygon(left);
        r.Union(Region::FromPolygon(right));
        r.Intersect(Rect{0, 0, 100, 100});
        EXPECT_TRUE(dc.PaintRgn(r));
        // A frame 3 units wide on a white square to the right.
        const std::vector<Point> sq{{130, 10}, {190, 10}, {190, 70}, {130, 70}};
        EXPECT_TRUE(dc.FrameRgn(Region::FromPolygon(sq), Brush::solid(RGB(0, 0, 0)), 3, 3));
    }
    // One run of ink from x 10 to 99 along row 30: no seam at x 60, cut at 100.
    EXPECT_EQ(runs(img, 30, 0, 120), (std::vector<int>{10, 90, 21}));
    // The frame: ink only within 3 pixels inside the square's edge, none outside.
    EXPECT_FALSE(inked(img.pixel(128, 40)));
    EXPECT_TRUE(inked(img.pixel(131, 40)));
    EXPECT_FALSE(inked(img.pixel(160, 40)));
    EXPECT_FALSE(inked(img.pixel(192, 40)));
    save(img, "regions");
}

TEST(QtDCText, WideTextDrawsWhatWindows1252Lacks) {
    // The infinity sign of a radius text: drawn on an image and on a PDF page,
    // aligned as narrow text is (right-aligned text ends at the point).
    QImage img = WhiteImage(300, 100);
    {
        QtDC dc(img);
        Font f;
        f.face = "Arial";
        f.height = -40;
        dc.SelectFont(f);
        dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
        EXPECT_TRUE(dc.TextOutW(Point{200, 60}, u"R = \u221E"));
    }
    save(img, "qtdc-wide-text");
    const QRect r = inkBox(img);
    ASSERT_TRUE(r.isValid());
    EXPECT_LE(r.right(), 201);
    EXPECT_GT(r.width(), 40);
    // The sign alone inks something (no missing-glyph blank).
    QImage sign = WhiteImage(100, 100);
    {
        QtDC dc(sign);
        Font f;
        f.face = "Arial";
        f.height = -40;
        dc.SelectFont(f);
        dc.TextOutW(Point{10, 10}, u"\u221E");
    }
    EXPECT_TRUE(inkBox(sign).isValid());
    const auto pdf = tavo::test::artifactDir() / "qtdc-wide-text.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        QtDC dc(writer);
        dc.SetMapMode(MM_LOMETRIC);
        EXPECT_TRUE(dc.TextOutW(Point{100, -100}, u"R = \u221E"));
    }
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

namespace {

// What one QtDC call sequence paints on an image directly, and what it paints when
// recorded into a picture first (a picture is no raster device, so text reaches Qt
// as text there) and that picture is then played onto an image.
template <typename Draw>
std::pair<QImage, QImage> directAndThroughPicture(Draw draw) {
    QImage direct = WhiteImage(320, 240);
    {
        QtDC dc(direct);
        draw(dc);
    }
    QPicture picture;
    {
        QPainter p(&picture);
        QtDC dc(p, DT_RASDISPLAY);
        draw(dc);
    }
    QImage played = WhiteImage(320, 240);
    {
        QPainter p(&played);
        p.drawPicture(0, 0, picture);
    }
    return {direct, played};
}

}  // namespace

TEST(QtDCText, KeptGlyphsPaintWhatTheTextItselfPaints) {
    // Labels are drawn from glyphs kept between repaints: every angle, alignment,
    // background and character must come out as drawing the text afresh does, the
    // first time and again from what was kept.
    struct Case {
        const char* text;
        int escapement;
        unsigned align;
        int bkMode;
        bool underline;
    };
    const Case cases[] = {
        {"12345.000", 0, TA_LEFT | TA_BASELINE, TRANSPARENT, false},
        {"12345.000", 337, TA_RIGHT | TA_BASELINE, TRANSPARENT, false},
        {"KP 3 R=300", -1234, TA_CENTER | TA_TOP, OPAQUE, false},
        {"\xC6gir \xF8st \xE5s", 900, TA_LEFT | TA_BOTTOM, TRANSPARENT, true},
        {"  ", 450, TA_CENTER | TA_BASELINE, OPAQUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.escapement);
        auto draw = [&](QtDC& dc) {
            dc.SetMapMode(MM_LOMETRIC);
            dc.SetViewportOrg(Point{160, 120});
            Font f = arial(-60, c.escapement);
            f.underline = c.underline;
            dc.SelectFont(f);
            dc.SetBkMode(c.bkMode);
            dc.SetBkColor(RGB(200, 230, 255));
            dc.SetTextAlign(c.align);
            dc.TextOut(Point{0, 0}, c.text);
            dc.TextOut(Point{-150, -150}, c.text);  // the second time from what was kept
        };
        const auto [direct, played] = directAndThroughPicture(draw);
        // Turned glyphs are smoothed a little differently on the two ways; what
        // must agree is where the ink lies and how much of it there is.
        const QRect a = inkBox(direct), b = inkBox(played);
        EXPECT_NEAR(a.left(), b.left(), 1);
        EXPECT_NEAR(a.right(), b.right(), 1);
        EXPECT_NEAR(a.top(), b.top(), 1);
        EXPECT_NEAR(a.bottom(), b.bottom(), 1);
        double inkA = 0, inkB = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                inkA += 255 - qGray(direct.pixel(x, y));
                inkB += 255 - qGray(played.pixel(x, y));
            }
        EXPECT_NEAR(inkA, inkB, 0.05 * std::max(inkA, inkB));
        if (HasFailure()) {
            save(direct, "qtdc-kept-glyphs-direct-" + std::to_string(c.escapement));
            save(played, "qtdc-kept-glyphs-text-" + std::to_string(c.escapement));
        }
    }
}

TEST(QtDCBrush, FilledEllipseIsFilledAndOutlinedAsAPath) {
    // A solid ellipse is filled and outlined in one call; a hatched one is filled
    // as a path. Both fill the inside and ink the outline at the same place.
    for (const bool hatched : {false, true}) {
        SCOPED_TRACE(hatched);
        QImage img = WhiteImage(100, 100);
        {
            QtDC dc(img);
            dc.SelectPen(Pen{PS_SOLID, 1, RGB(0, 0, 0), {}});
            dc.SelectBrush(hatched ? Brush::hatched(HS_CROSS, RGB(255, 0, 0)) : Brush::solid(RGB(255, 0, 0)));
            dc.Ellipse(Rect{20, 20, 80, 80});
        }
        EXPECT_TRUE(inked(img.pixel(20, 50)));  // outline, left
        EXPECT_TRUE(inked(img.pixel(50, 79)) || inked(img.pixel(50, 80)));  // outline, bottom
        EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));  // outside
        if (!hatched) {
            EXPECT_EQ(img.pixel(50, 50), qRgb(255, 0, 0));
        }
    }
}
