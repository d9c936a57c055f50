#include "printing/job/Utskriftsloekke.h"

#include "printing/job/PrintServices.h"
#include "printing/job/Utskrift.h"

#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/help/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A failure of the printer itself (a file that cannot be made or written, a disk
// that is full, a device that refuses a page), as opposed to a fault in drawing a
// page: the print stops and the user is told, and the program goes on.
struct Skriverfeil {
    const std::exception_ptr feil;
};

// The reason in words the user knows: the system's and the printer's own texts
// are English, and a user learns nothing from "QtPrinter: no new page". A system's
// error is its cause in Norwegian, as every failed write says it; a new file in a
// folder the program may not write names the folder.
std::string Grunn(const std::exception_ptr& feil, const std::filesystem::path& fil) {
    try {
        std::rethrow_exception(feil);
    } catch (const std::system_error& s) {
        if (s.code().category() == std::generic_category() || s.code().category() == std::system_category()) {
            const int kode = s.code().value();
            std::error_code ec;
            if ((kode == EACCES || kode == EPERM) && !fil.empty() && !std::filesystem::exists(fil, ec))
                return "Programmet kan ikke lage filer i mappen " + platform::shownPath(fil.parent_path()) + ": " +
                       tkl::ErrorCause(kode) + ".";
            // A file the program refuses to replace (an open project) says why.
            return tkl::CannotWrite(s);
        }
        return "Skriveren meldte en feil.";
    } catch (...) {
        return "Skriveren meldte en feil.";
    }
}

template <class F>
decltype(auto) Skriveren(F&& f) {
    try {
        return f();
    } catch (const std::exception&) {
        throw Skriverfeil{std::current_exception()};
    }
}

void MeldSkriverfeil(platform::Printer& printer, const std::string& tittel, const std::exception_ptr& feil,
                     const std::vector<std::string>& ikkeForsoekt, QObject* parent) {
    const std::filesystem::path fil = printer.OutputPath();
    std::string tekst = "Utskriften av \"" + tittel + "\" kunne ikke fullf\xF8res:\n\n" + Grunn(feil, fil);
    // What is lost: the new drawing; a file that was there stays as it was.
    if (printer.WritesFile()) {
        if (!fil.empty()) {
            tekst += "\n\nFilen: " + platform::shownPath(fil);
            std::error_code ec;
            if (std::filesystem::exists(fil, ec))
                tekst += "\n\nFilen som fantes fra f\xF8r, er ikke endret. Tegningen er ikke lagret i den.";
            else
                tekst += "\n\nFilen er ikke laget. Tegningen er ikke lagret.";
        } else {
            tekst += "\n\nTegningen er ikke lagret.";
        }
    } else {
        tekst += "\n\nUtskriften er avbrutt. Sider som ikke er kommet ut av skriveren, m\xE5 skrives ut p\xE5 nytt.";
    }
    if (!ikkeForsoekt.empty()) {
        tekst += "\n\nUtskriften stoppet her. Disse tegningene er ikke fors\xF8kt skrevet ut: ";
        for (std::size_t i = 0; i < ikkeForsoekt.size(); ++i)
            tekst += (i == 0 ? "\"" : ", \"") + ikkeForsoekt[i] + "\"";
        tekst += ".";
    }
    platform::MessageBox(tekst, "Skriverfeil", platform::MB_OK | platform::MB_ICONWARNING, parent);
}

// A print of part of a drawing says which pages of how many it printed: a page left
// out is never left out without a word.
void MeldDelvisUtskrift(const std::string& tittel, int foerste, int siste, int antall, QObject* parent) {
    const std::string sider = foerste == siste ? "side " + std::to_string(foerste)
                                               : "sidene " + std::to_string(foerste) + " til " + std::to_string(siste);
    const std::string tekst = "Bare " + sider + " av " + std::to_string(antall) + " av \"" + tittel +
                              "\" er skrevet ut.\n\nHele tegningen skrives ut fra Fil/Utskrift med \"Alle sider "
                              "for valgte tegninger\".";
    platform::MessageBox(tekst, "Utskrift", platform::MB_OK | platform::MB_ICONINFORMATION, parent);
}

}  // namespace

bool SkrivUtDokument(platform::Printer& printer, Utskrift& jobb, QObject* parent,
                     const std::vector<std::string>& ikkeForsoekt) {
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
    std::unique_ptr<Utskriftsfremdrift> fremdrift =
        PrintServices::Required("SkrivUtDokument").PrintProgress(parent, jobb.GiTittel());
    const int sisteSide = std::min(til, data.maxPage);

    try {
        for (int runde = 1; runde <= runder; ++runde) {
            Skriveren([&] { printer.BeginDocument(jobb.GiTittel()); });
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
                        platform::DC& dc = Skriveren([&]() -> platform::DC& { return printer.BeginPage(); });
                        jobb.SettDC(&dc);
                        jobb.SkrivSide(n);
                        jobb.SettDC(nullptr);
                        Skriveren([&] { printer.EndPage(); });
                    }
                    if (n == til) break;  // no overflow past the largest page number
                }
            } catch (...) {
                jobb.SettDC(nullptr);
                printer.AbortDocument();
                throw;
            }
            Skriveren([&] { printer.EndDocument(); });
        }
    } catch (const Skriverfeil& feil) {
        // The printer has thrown the document away (and an earlier file of its name
        // stays as it was); the rest of this print would fail the same way.
        fremdrift.reset();
        MeldSkriverfeil(printer, jobb.GiTittel(), feil.feil, ikkeForsoekt, parent);
        return false;
    }
    fremdrift.reset();
    const int foerste = std::max(fra, data.minPage);
    if (foerste <= sisteSide && (foerste > data.minPage || sisteSide < data.maxPage))
        MeldDelvisUtskrift(jobb.GiTittel(), foerste - data.minPage + 1, sisteSide - data.minPage + 1,
                           data.maxPage - data.minPage + 1, parent);
    return true;
}
