#pragma once
// Golden images: a rendered picture is compared with one kept in tests/data, with
// a small tolerance for the antialiasing of another build of the rasteriser.
//
// The picture is always saved to the test artefacts (<name>.png) to look at. With
// TAVO_UPDATE_GOLDEN=1 in the environment the golden image is written instead of
// compared (then look at it before committing it).

#include "tests/support/GoldenFile.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavo::test {

// folder: below tests/data, e.g. "platform/golden".
inline ::testing::AssertionResult MatchesGolden(const QImage& image, const std::string& folder,
                                                const std::string& name, double maxDifferentShare = 0.002) {
    const QImage got = image.convertToFormat(QImage::Format_ARGB32);
    got.save(QString::fromStdString((artifactDir() / (name + ".png")).string()));
    const std::filesystem::path golden = dataDir() / folder / (name + ".png");
    if (updatingGolden()) {
        std::filesystem::create_directories(golden.parent_path());
        got.save(QString::fromStdString(golden.string()));
        return ::testing::AssertionSuccess() << "golden image written";
    }
    QImage want;
    if (!want.load(QString::fromStdString(golden.string())))
        return ::testing::AssertionFailure() << "no golden image " << golden << " (run with TAVO_UPDATE_GOLDEN=1)";
    want = want.convertToFormat(QImage::Format_ARGB32);
    if (want.size() != got.size())
        return ::testing::AssertionFailure() << name << ": size " << got.width() << "x" << got.height() << ", golden "
                                             << want.width() << "x" << want.height();
    long long different = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QColor a = got.pixelColor(x, y), b = want.pixelColor(x, y);
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            if (d > 64) ++different;
        }
    const double share = static_cast<double>(different) / (static_cast<double>(got.width()) * got.height());
    if (share > maxDifferentShare)
        return ::testing::AssertionFailure() << name << ": " << different << " pixels differ from " << golden
                                             << " (share " << share << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace tavo::test
