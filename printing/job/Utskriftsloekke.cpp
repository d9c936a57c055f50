#include "printing/job/Utskriftsloekke.h"

#include "printing/job/Utskrift.h"

#include <algorithm>

namespace {

FremdriftFabrikk& Fabrikk() {
    static FremdriftFabrikk fabrikk;
    return fabrikk;
}

}  // namespace

FremdriftFabrikk InstallerUtskriftsfremdrift(FremdriftFabrikk fabrikk) {
    FremdriftFabrikk forrige = std::move(Fabrikk());
    Fabrikk() = std::move(fabrikk);
    return forrige;
}

bool SkrivUtDokument(platform::Printer& printer, Utskrift& jobb, QObject* parent) {
    std::unique_ptr<platform::DC> maaler = printer.CreateInfoDC();
    const platform::Size side{maaler->GetDeviceCaps(platform::HORZRES), maaler->GetDeviceCaps(platform::VERTRES)};
    jobb.SettUtskriftsparametre(maaler.get(), side);
    int fra = 0, til = 0;
    jobb.GiSideinfo(fra, til);
    const platform::PrintData& data = printer.Data();
    if (fra == 0) {
        fra = data.minPage;
        til = data.maxPage;
    }
    const int kopier = std::max(1, data.copies);
    const int runder = data.collate ? kopier : 1;
    const int perSide = data.collate ? 1 : kopier;
    std::unique_ptr<Utskriftsfremdrift> fremdrift;
    if (Fabrikk()) fremdrift = Fabrikk()(parent, jobb.GiTittel());
    const int sisteSide = std::min(til, data.maxPage);

    for (int runde = 1; runde <= runder; ++runde) {
        printer.BeginDocument(jobb.GiTittel());
        try {
            for (int n = fra; n <= til && n >= fra; ++n) {
                if (!jobb.HarSide(n)) break;
                for (int k = 1; k <= perSide; ++k) {
                    const int kopi = data.collate ? runde : k;
                    if (fremdrift && !fremdrift->Side(n, fra, sisteSide, kopi)) {
                        printer.AbortDocument();
                        jobb.SettDC(nullptr);
                        return false;
                    }
                    platform::DC& dc = printer.BeginPage();
                    jobb.SettDC(&dc);
                    jobb.SkrivSide(n);
                    jobb.SettDC(nullptr);
                    printer.EndPage();
                }
                if (n == til) break;  // no overflow past the largest page number
            }
        } catch (...) {
            jobb.SettDC(nullptr);
            printer.AbortDocument();
            throw;
        }
        printer.EndDocument();
    }
    return true;
}
