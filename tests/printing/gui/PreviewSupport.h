#pragma once
// A project with paged drawings for the preview's tests, on recording printers of a
// chosen page and resolution, and pictures of windows in the test artefacts.

#include "platform/RecordingPrinter.h"
#include "platform/Text.h"
#include "tests/printing/support/PrintingTestSupport.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace printtest {

// Makes every new printer a recording printer of the page (0.1 mm) at dpi, for as
// long as it lives.
class Skriverfabrikk {
public:
    Skriverfabrikk(platform::Size side = {2100, 2970}, int dpi = 300)
        : forrige_(platform::InstallPrinterFactory(
              [side, dpi] { return std::make_unique<platform::RecordingPrinter>(side, dpi); })) {}
    ~Skriverfabrikk() { platform::InstallPrinterFactory(std::move(forrige_)); }

private:
    platform::PrinterFactory forrige_;
};

// Job 0 pages every 100 m over 0..450 (five pages) with drawing number "T", job 1
// has one page, job 2 is left as made.
inline void GjoerSidedelt(Parsell& p) {
    UtskriftBatch& b = Batch(p);
    b.GiJobb(0)->SettTegner(StegTegner(100));
    b.GiJobb(0)->SettOmfang(1, 0, 450);
    b.GiJobb(0)->GiInfo().SettTegningsnummer("T");
    b.GiJobb(1)->SettOmfang(1, 0, 450);
}

inline std::filesystem::path Bilde(QWidget* w, const std::string& navn) {
    const std::filesystem::path dir = tavo::test::artifactDir() / "printing";
    std::filesystem::create_directories(dir);
    const std::filesystem::path fil = dir / (navn + ".png");
    w->grab().save(QString::fromStdString(fil.string()));
    return fil;
}

}  // namespace printtest
