#include "reports/project_report/ProsjektRapport.h"

#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "reports/writers/HTMLDoc.h"
#include "reports/writers/PlainTextDoc.h"
#include "reports/writers/RTFDoc.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Rapport {

namespace {
// The string ids of the section names, by section bit.
constexpr int kInnholdsnavn[kAntallDeler] = {2600, 2601, 2602, 2609, 2603, 2604, 2605, 2606, 2607, 2608, 2610};
}  // namespace

std::string GiInnholdsnavn(int i)
{
    if (i < 0 || i >= kAntallDeler)
        throw std::out_of_range("Rapport::GiInnholdsnavn: ugyldig del");
    return tkl::LoadStringA(kInnholdsnavn[i]);
}

Format FormatForFil(const std::filesystem::path& fil)
{
    std::string ext = fil.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".htm" || ext == ".html" || ext == ".xhtml")
        return Html;
    if (ext == ".rtf")
        return Rtf;
    return Text;
}

std::string Filtype(int format)
{
    switch (format) {
        case Rtf: return ".rtf";
        case Html: return ".html";
        default: return ".txt";
    }
}

}  // namespace Rapport

namespace {

// The style sheet goes whole into the report: one far larger than any real sheet
// is refused before it is read (and one that grows past that while it is read),
// rather than making a report of that size, and so is one that is no file to read
// (a FIFO, a device, a folder), rather than making the report without its style
// unsaid. A missing sheet gives a report without style.
std::string LesStilark(const std::filesystem::path& sti)
{
    if (sti.empty())
        return {};
    std::error_code feil;
    if (!std::filesystem::exists(sti, feil))
        return {};
    const std::uintmax_t grense = platform::maxsize::kStyleSheet;
    platform::checkInputFile(sti, grense);
    std::ifstream inn(sti, std::ios::binary);
    std::string tekst;
    char blokk[16384];
    while (inn.read(blokk, sizeof blokk) || inn.gcount() > 0) {
        tekst.append(blokk, static_cast<std::size_t>(inn.gcount()));
        if (tekst.size() > grense) {
            platform::checkInputFile(sti, grense);
            throw std::runtime_error("Filen \"" + platform::shownPath(sti) + "\" er for stor og er ikke lest.");
        }
    }
    return tekst;
}

}  // namespace

void GenererRapport(std::ostream& strom, Parsell& parsell, const std::string& generator, int utvalg, int format,
                    const std::filesystem::path& stilark, const QDateTime& tid)
{
    const std::string navn = parsell.GiAdmInfo().ProsjektNavn;
    // The title as the report's file holds it: Windows-1252 text, a letter of the
    // file's name that it lacks as '?' (the title shown in a window keeps it as a mark).
    const std::string prosjekttittel = platform::fromUtf8(platform::toUtf8(parsell.GetTitle()));
    const std::string tittel = tkl::LoadStringA(2651) + (navn.empty() ? prosjekttittel : navn);
    const std::string dato = GiDatoTekst(DATE_LONGDATE, tid);
    // A project not yet saved has no file: it is named by its title.
    const std::string sti = platform::fromUtf8(parsell.GetDocPath().string());
    const std::string fil = !sti.empty() ? sti : !navn.empty() ? navn : prosjekttittel;

    std::unique_ptr<Report::DocBase> doc;
    switch (format) {
        case Rapport::Html:
            doc = std::make_unique<Report::HTMLDoc>(strom, tittel, generator, LesStilark(stilark));
            break;
        case Rapport::Rtf:
            doc = std::make_unique<Report::RTFDoc>(strom, tittel, generator, dato, fil);
            break;
        default:
            doc = std::make_unique<Report::TPlainTextDoc>(strom);
            break;
    }
    doc->Overskrift(tittel, 1);
    {
        Report::TList liste(doc->LagListe(20));
        liste.LeggTil(tkl::LoadStringA(2621), generator);
        liste.LeggTil(tkl::LoadStringA(2619), dato);
        liste.LeggTil(tkl::LoadStringA(2620), fil);
    }
    for (int i = 0; i < Rapport::kAntallDeler; ++i) {
        if (!(utvalg & (1 << i)))
            continue;
        doc->Overskrift(Rapport::GiInnholdsnavn(i), 2);
        parsell.GenererRapportdel(i, *doc);
    }
}

std::filesystem::path GenererRapportFilnavn(const std::string& prefiks, const std::string& filtype)
{
    try {
        return platform::createTempFile(prefiks.substr(0, 3), filtype);
    } catch (const std::exception&) {
        throw std::runtime_error("`anonymous-namespace'::GenererRapportFilnavn: Ingen ledige filnavn!");
    }
}

void SkrivRapportfil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv)
{
    platform::SafeFileWriter ut(fil);
    skriv(ut.stream());
    ut.commit();
}
