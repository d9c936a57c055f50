// The program's icons: drawn from the embedded pictures at the size asked, grey
// when disabled; an empty name is no icon and an unknown one a mistake.
#include "platform/gui/Icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QPixmap>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

int synlige(const QImage& i) {
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (qAlpha(i.pixel(x, y)) > 128) ++n;
    return n;
}

TEST(Icon, DrawnSharpAtEverySize) {
    ASSERT_TRUE(platform::HasIcon("angre"));
    const QIcon ikon = platform::Icon("angre");
    ASSERT_FALSE(ikon.isNull());
    for (int s : {16, 24, 48}) {
        const QImage i = ikon.pixmap(s).toImage();
        EXPECT_EQ(i.size(), QSize(s, s));
        // The drawing covers a similar share of every size: it is drawn for the
        // size, not scaled from a small picture.
        const double andel = static_cast<double>(synlige(i)) / (s * s);
        EXPECT_GT(andel, 0.12) << s;
        EXPECT_LT(andel, 0.45) << s;
    }
}

TEST(Icon, DisabledIsGrey) {
    const QImage i = platform::Icon("gjoer-om").pixmap(24, QIcon::Disabled).toImage();
    int farget = 0, synlig = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const QColor c = i.pixelColor(x, y);
            if (c.alpha() == 0) continue;
            ++synlig;
            if (std::abs(c.blue() - c.red()) > 40) ++farget;
        }
    EXPECT_GT(synlig, 0);
    EXPECT_EQ(farget, 0);
}

// A tool bar asks its icons for their pixmaps at every paint: the picture is drawn
// once for each size and state and the same pixmap given from then on, by every
// icon of that name; a disabled picture is made anew when the palette changes.
TEST(Icon, APixmapIsDrawnOnceAndKept) {
    const QIcon ikon = platform::Icon("angre");
    const QIcon samme = platform::Icon("angre");
    EXPECT_EQ(ikon.pixmap(24).cacheKey(), ikon.pixmap(24).cacheKey());
    EXPECT_EQ(ikon.pixmap(24).cacheKey(), samme.pixmap(24).cacheKey());
    EXPECT_EQ(ikon.pixmap(24).cacheKey(), ikon.pixmap(24, QIcon::Active).cacheKey());
    EXPECT_NE(ikon.pixmap(16).cacheKey(), ikon.pixmap(24).cacheKey());
    EXPECT_NE(ikon.pixmap(24).cacheKey(), platform::Icon("gjoer-om").pixmap(24).cacheKey());

    const qint64 graa = ikon.pixmap(24, QIcon::Disabled).cacheKey();
    EXPECT_EQ(graa, samme.pixmap(24, QIcon::Disabled).cacheKey());
    EXPECT_NE(graa, ikon.pixmap(24).cacheKey());
    const QPalette foer = QGuiApplication::palette();
    QPalette annen = foer;
    annen.setColor(QPalette::Window, Qt::darkGreen);
    QGuiApplication::setPalette(annen);
    EXPECT_NE(graa, ikon.pixmap(24, QIcon::Disabled).cacheKey());
    QGuiApplication::setPalette(foer);
}

TEST(Icon, EmptyNameIsNoIconAndAnUnknownNameAMistake) {
    EXPECT_TRUE(platform::Icon("").isNull());
    EXPECT_FALSE(platform::HasIcon(""));
    EXPECT_FALSE(platform::HasIcon("finnes-ikke"));
    EXPECT_THROW(platform::Icon("finnes-ikke"), std::invalid_argument);
}

// An icon's picture is read when it is first drawn, so a picture that cannot be
// read would only show as an empty icon: every one the program ships is a picture.
TEST(Icon, EveryShippedIconIsAPicture) {
    const QStringList namn = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_FALSE(namn.isEmpty());
    for (const QString& n : namn) {
        EXPECT_TRUE(QSvgRenderer(QStringLiteral(":/icons/") + n).isValid()) << n.toStdString();
        const std::string navn = n.chopped(4).toStdString();
        EXPECT_GT(synlige(platform::Icon(navn).pixmap(24).toImage()), 0) << navn;
    }
}

}  // namespace
