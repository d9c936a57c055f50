#include "printing/gui/Sidebilde.h"

#include "platform/Printer.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "printing/job/Utskrift.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>
#include <exception>

namespace {

constexpr double kTommerPerMeter = 1.0 / 0.0254;

void Feilside(QImage& bilde, const std::string& aarsak) {
    bilde.fill(Qt::white);
    QPainter p(&bilde);
    p.setPen(Qt::darkRed);
    QFont f = p.font();
    f.setPixelSize(std::max(9, bilde.height() / 40));
    p.setFont(f);
    const QString tekst = platform::toQt("Ukjent feil under forhåndsvisning") + "\n\n" + platform::toQt(platform::ShownText(aarsak));
    p.drawText(bilde.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, tekst);
}

}  // namespace

QImage TegnSidebilde(Utskrift& jobb, int n, QSize stoerrelse, std::string* feil) {
    QImage bilde(stoerrelse.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    bilde.fill(Qt::white);
    if (!jobb.GiSkriver()) {
        if (feil) *feil = "ingen skriver";
        Feilside(bilde, "ingen skriver");
        return bilde;
    }
    const platform::DeviceInfo enhet = jobb.GiSkriver()->GiPrinter().Device();
    if (enhet.widthPixels <= 0 || enhet.heightPixels <= 0) return bilde;
    // The image takes the printer's resolution, and the painter scales the
    // printer's pixels down to the image's: fonts, pens and the page set-up come
    // out as on paper.
    bilde.setDotsPerMeterX(static_cast<int>(std::lround(enhet.dpiX * kTommerPerMeter)));
    bilde.setDotsPerMeterY(static_cast<int>(std::lround(enhet.dpiY * kTommerPerMeter)));
    QImage side = bilde;
    try {
        QPainter maler(&side);
        maler.scale(static_cast<double>(side.width()) / enhet.widthPixels,
                    static_cast<double>(side.height()) / enhet.heightPixels);
        {
            platform::QtDC dc(maler, platform::DT_RASPRINTER);
            jobb.SettUtskriftsparametre(&dc, {enhet.widthPixels, enhet.heightPixels});
            if (jobb.HarSide(n)) jobb.SkrivSide(n);
            jobb.SettDC(nullptr);
        }
        maler.end();
        if (feil) feil->clear();
        return side;
    } catch (const std::exception& e) {
        jobb.SettDC(nullptr);
        if (feil) *feil = e.what();
        Feilside(bilde, e.what());
        return bilde;
    }
}

namespace {

// Draws the page straight through the drawer on a DC whose logical units are
// 0.1 mm with y up from the page's bottom edge, as the copy of the shown page.
void TegnKopi(Utskrift& jobb, QPaintDevice& enhet, int n, platform::Size side) {
    platform::QtDC dc(enhet, platform::DT_RASPRINTER);
    dc.SetMapMode(platform::MM_LOMETRIC);
    platform::Point bunn{0, side.cy};
    dc.LPtoDP(std::span<platform::Point>(&bunn, 1));
    dc.SetViewportOrg({0, -bunn.y});
    dc.SetWindowOrg({0, 0});
    const double start = jobb.GiSidestart(n);
    const double slutt = jobb.GiSideslutt(n);
    jobb.GiTegner().TegnPaaSide(side.cx, side.cy);
    jobb.GiTegner().TegnSide(dc, start, slutt);
}

}  // namespace

Sidekopi KopierSide(Utskrift& jobb, int n) {
    // The page in 0.1 mm, measured as the printer's page.
    const platform::Size side = jobb.GiSkriver() ? jobb.GiSkriver()->GiPrinter().PrintableArea() : platform::Size{2100, 2970};
    Sidekopi kopi;
    {
        QBuffer buffer(&kopi.svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // One SVG unit a tenth of a millimetre: 254 units an inch.
        svg.setResolution(254);
        svg.setSize(QSize(side.cx, side.cy));
        svg.setViewBox(QRect(0, 0, side.cx, side.cy));
        svg.setTitle(platform::toQt(jobb.GiTittel()));
        TegnKopi(jobb, svg, n, side);
    }
    const int dpi = 150;
    kopi.bilde = QImage(std::max(1, side.cx * dpi / 254), std::max(1, side.cy * dpi / 254), QImage::Format_ARGB32_Premultiplied);
    kopi.bilde.fill(Qt::white);
    kopi.bilde.setDotsPerMeterX(static_cast<int>(std::lround(dpi * kTommerPerMeter)));
    kopi.bilde.setDotsPerMeterY(static_cast<int>(std::lround(dpi * kTommerPerMeter)));
    TegnKopi(jobb, kopi.bilde, n, side);
    return kopi;
}
