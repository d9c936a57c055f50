#pragma once
// What the tests of printed PDF files share: running a poppler-utils tool and
// comparing a page's picture with its golden one.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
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

}  // namespace testsupport::pdf
