#pragma once
// What the tests of printed PDF files share: running a poppler-utils tool and
// comparing a page's picture with its golden one.

#include "tests/support/GoldenFile.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport::pdf {

// Runs a tool to its end and gives what it wrote; a tool that fails fails the test.
inline std::string Kjoer(const QString& program, const QStringList& argumenter) {
    QProcess p;
    p.start(program, argumenter);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// The mean difference of two pictures' grey values, 0 to 255; 255 when their
// sizes differ.
inline double Forskjell(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

// The page picture pdftoppm wrote to `side` against its golden picture
// tests/data/<folder>/<name>: a mean grey difference under 2 of 255.
// TAVO_UPDATE_GOLDEN=1 writes the golden picture.
inline ::testing::AssertionResult MatchesGoldenPage(const std::filesystem::path& side, const std::string& folder,
                                                    const std::string& name) {
    const std::string bytes = tavo::test::readFile(side);
    const std::string golden = tavo::test::readGolden(bytes, folder, name);
    const auto image = [](const std::string& png) {
        return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()));
    };
    const double difference = Forskjell(image(bytes), image(golden));
    if (difference < 2.0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << side.string() << " differs from " << folder << "/" << name
                                         << ": mean grey difference " << difference;
}

}  // namespace testsupport::pdf
