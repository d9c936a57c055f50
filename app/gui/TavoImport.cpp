#include "app/gui/TavoImport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/formats/NylpVipsFil.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/Arrangement.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "core/registration/ViewClassNames.h"
#include "app/gui/TavoVerktoey.h"
#include "app/shell/Verktoey.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "core/errors/ReadError.h"
#include "core/psl/Storable.h"
#include "ground/map/Kart.h"
#include "pipes/model/Ledninger.h"
#include "project/commands/ParsellHandling.h"
#include "plan_view/draw/HorisontalplanTegner.h"
#include "platform/Cp1252.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "project/imports/gui/ImportDialoger.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/Error.h"
#include "toolkit/sosi/IStream.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/model/NormalprofilParametre.h"
#include "ui/presets/Oppsett.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int kKanIkkeAapne = 19005;
constexpr const char* kKartUendret = "Kartet er ikke endret.";

struct Kommando {
    int del;  // the part of the project it changes (Parsell::Del)
    int tittel;
    int vellykket;
    int feil;
    int filter;
    int seksjon;
    const char* uendret;  // what a failure leaves as it was
    // What the import replaces of the project's, for the question before it; empty
    // when the project holds nothing of the kind.
    std::function<std::string()> erstatter;
};

void Boks(Tavo& app, const std::string& tekst, const std::string& tittel, bool ok) {
    app.Meldingsboks(tekst, tittel, platform::MB_OK | (ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING));
}

std::string Dialogfeil(const TCustomOpenSaveDialog::XError& e) {
    return std::string(e.what()) + " (" + std::to_string(e.Code()) + ")";
}

// The data are in: the history as ImportHistorie's rule says, and the commands'
// enablers brought up to date.
void Importert(std::optional<ImportHistorie>& historie, const std::string& tittel, std::string& melding) {
    if (historie) melding += historie->Importert(tittel);
    platform::CommandRouter::Instance().UpdateAll();
}

}  // namespace

ImportHistorie::ImportHistorie(Tavo& app, int del, bool spurt)
    : app_(app), del_(del), spurt_(spurt), begynt_(Action::GlobalHistory::Instance()->BeginStep()) {
    try {
        if (app.GiParsell() && !spurt) foer_ = app.GiParsell()->SkrivDel(del);
    } catch (const std::exception&) {
        // A part that cannot be written as it is cannot be put back by an undo: the
        // import then empties the history, as one that asked does.
        foer_.reset();
    }
}

std::string ImportHistorie::Importert(const std::string& tittel) {
    Parsell* p = app_.GiParsell();
    std::optional<std::string> etter;
    try {
        if (p && !spurt_ && foer_) etter = p->SkrivDel(del_);
    } catch (const std::exception&) {
    }
    // The journal holds a step's texts as a project file holds its texts.
    if (etter && (etter->size() > PSL::kLongestProjectText || foer_->size() > PSL::kLongestProjectText))
        etter.reset();
    if (!etter) {
        app_.LagOejeblikksbilde();
        if (spurt_) return {};
        return "\n\nImporten er for stor til at den kan angres, og endringene som ble gjort f\xF8r importen, "
               "kan heller ikke angres lenger.";
    }
    // Named in the undo list by its caption: "import av kart".
    std::string beskrivelse = tittel;
    if (!beskrivelse.empty() && beskrivelse[0] >= 'A' && beskrivelse[0] <= 'Z') beskrivelse[0] += 'a' - 'A';
    const ParsellHandling::Import steg(*p, del_, std::move(beskrivelse), std::move(*foer_), std::move(*etter));
    Action::GlobalHistory::Instance()->Add(steg, begynt_, Action::History::Series::Alone);
    hold_.Recorded();
    return {};
}

bool SpoerOmImportErstatter(Tavo& app, const std::string& hva, const std::string& tittel) {
    return platform::ConfirmOverwrite(
        "Importen erstatter " + hva +
            ". Det kan ikke angres, og heller ikke endringene som er gjort f\xF8r importen, kan angres etterp\xE5.\n\n"
            "\xD8nsker du \xE5 importere likevel?",
        tittel, platform::MB_YESNO | platform::MB_ICONWARNING, app.GiFrame());
}

namespace {

// "3 elementer", "1 element": a count with its noun.
std::string Antall(std::size_t n, const char* en, const char* flere) {
    return std::to_string(n) + " " + (n == 1 ? en : flere);
}

// Whether every parameter of the typical section holds the value a new one gives it
// and no points: nothing typed that an import would replace (it keeps the extent).
bool ErStandard(const Normalprofil& normalprofil) {
    const Normalprofil::Parametre standard(nullptr, false);
    for (VegParameterId id = 0; id < kAntallVegParametre; ++id) {
        for (int side = 0; side < 2; ++side) {
            const Normalprofil::Parameter* egen = normalprofil.GiParameter(id, side);
            const Normalprofil::Parameter* ny = standard.GiParameter(id, side);
            if (!egen || !ny) continue;
            if (egen->GiAntall() > 0 || egen->GiKonstant() != ny->GiKonstant()) return false;
        }
    }
    return true;
}

// A line that reads as UTF-8 (its bytes beyond ASCII all whole UTF-8 characters, at
// least one of them) is shown as the characters it holds: "...ORIGO-NØ", not the
// two Windows-1252 characters of each of its bytes ("...ORIGO-NÃ˜"). Text in the
// 8-bit sets hardly ever reads so, as the SOSI reader's check of a head's set
// relies on; such a line stays as it is. A line cut in a character keeps the whole
// characters before the cut.
std::string SomFilensTegn(const std::string& linje, bool kuttet) {
    const auto* p = reinterpret_cast<const unsigned char*>(linje.data());
    std::string tegn;
    bool utf8 = false;
    for (std::size_t i = 0; i < linje.size();) {
        if (p[i] < 0x80) {
            tegn += linje[i++];
            continue;
        }
        char32_t kode = 0;
        const std::size_t lengde = platform::decodeUtf8Char(p + i, linje.size() - i, kode);
        if (lengde == 0) {
            // The end of a line cut in its middle, after 4 x 120 bytes.
            if (kuttet && utf8 && linje.size() - i < 4) break;
            return linje;
        }
        utf8 = true;
        tegn += platform::unicodeToCp1252(kode);
        i += lengde;
    }
    return utf8 ? tegn : linje;
}

}  // namespace

// The line of the file that holds the byte just before `posisjon` (where a reader
// stopped: on that line, or at its end), as "Linje 12: ..NØ 0 1100": its number and
// its readable characters, the others (control characters, bytes Windows-1252 leaves
// without a character) left out, a long line cut after 120 of them. Empty when the
// file cannot be read up to there.
std::string LinjeVed(const fs::path& fil, std::int64_t posisjon) {
    constexpr std::size_t kLengst = 120;
    try {
        if (posisjon <= 0) return {};
        std::ifstream in(fil, std::ios::binary);
        if (!in) return {};
        long nummer = 1;
        std::string linje;
        std::int64_t lest = 0;
        char buffer[1 << 16];
        bool ferdig = false;
        // Up to the place: count the lines and keep the current one's start.
        while (!ferdig && in) {
            in.read(buffer, sizeof buffer);
            const std::streamsize n = in.gcount();
            for (std::streamsize i = 0; i < n; ++i, ++lest) {
                const char c = buffer[i];
                if (lest < posisjon - 1) {
                    if (c == '\n') {
                        ++nummer;
                        linje.clear();
                    } else if (linje.size() <= 4 * kLengst) {
                        linje += c;
                    }
                } else if (c == '\n' || linje.size() > 4 * kLengst) {
                    ferdig = true;
                    break;
                } else {
                    linje += c;
                }
            }
            if (n <= 0) break;
        }
        if (lest < posisjon - 1 && !ferdig) return {};
        linje = SomFilensTegn(linje, linje.size() > 4 * kLengst);
        std::string tekst;
        bool kuttet = false;
        for (const char c : linje) {
            const auto b = static_cast<unsigned char>(c);
            const bool lesbar = b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
            if (!lesbar && c != '\t') continue;
            if (tekst.size() == kLengst) {
                kuttet = true;
                break;
            }
            tekst += c == '\t' ? ' ' : c;
        }
        while (!tekst.empty() && tekst.back() == ' ') tekst.pop_back();
        if (tekst.empty()) tekst = "(ingen lesbare tegn)";
        else if (kuttet) tekst += "...";
        return "Linje " + std::to_string(nummer) + ": " + tekst;
    } catch (...) {
        return {};
    }
}

namespace {

// The flow of the commands without options of their own (213-215): the file is
// opened in text mode and handed with its name to `les`.
void EnkelImport(Tavo& app, const Kommando& k, const std::function<void(std::istream&, const fs::path&)>& les) {
    if (!app.GiParsell()) return;
    const std::string tittel = Ressurstekst(k.tittel);
    std::string melding = Ressurstekst(k.vellykket);
    bool ok = true;
    fs::path fil;
    std::optional<ImportHistorie> historie;
    try {
        ImportBaseDlg dlg(app.GiFrame(), tittel, Ressurstekst(k.filter), k.seksjon, false);
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        fil = dlg.FileName();
        // A file this import cannot read is refused before anything is asked.
        platform::checkInputFile(fil, platform::maxsize::kTextImport);
        AvvisTegning(fil);
        const std::string hva = k.erstatter();
        if (!hva.empty() && !SpoerOmImportErstatter(app, hva, tittel)) return;
        historie.emplace(app, k.del, !hva.empty());
        tkl::busy::Section seksjon(tittel, 100, 100);
        std::ifstream in(fil);
        if (!in) throw std::runtime_error(Ressurstekst(kKanIkkeAapne));
        les(in, fil);
    } catch (const TCustomOpenSaveDialog::XError& e) {
        ok = false;
        melding = Dialogfeil(e);
    } catch (const std::exception& e) {
        ok = false;
        melding = Ressurstekst(k.feil) + "\n" + readerror::InFile(fil, e) + "\n\n" + k.uendret;
    } catch (...) {
        ok = false;
        melding = Ressurstekst(k.feil) + "\n" + readerror::InFile(fil) + "\n\n" + k.uendret;
    }
    if (ok) Importert(historie, tittel, melding);
    Boks(app, melding, tittel, ok);
    if (ok) VisVinduerEtterImport(app);
}

// What an import gave, the last `lest` curves of the map (an import appends them):
// "12 kurver med 345 punkter." and their feature codes, each once and runs of codes
// as ranges ("Temakoder: 2000-2003, 2100."); a long list ends after 20 parts.
std::string KartInnholdTekst(const Kart& kart, std::size_t lest) {
    const std::size_t fra = kart.GiAntall() - std::min(lest, kart.GiAntall());
    std::size_t punkter = 0;
    std::vector<std::uint32_t> koder;
    for (std::size_t i = fra; i < kart.GiAntall(); ++i) {
        punkter += kart.GiKurve(i).GiAntallPunkter();
        koder.push_back(kart.GiKurve(i).GiTemakode());
    }
    std::sort(koder.begin(), koder.end());
    koder.erase(std::unique(koder.begin(), koder.end()), koder.end());
    auto antall = [](std::size_t n, const char* en, const char* flere) {
        return std::to_string(n) + " " + (n == 1 ? en : flere);
    };
    std::string tekst = antall(kart.GiAntall() - fra, "kurve", "kurver") + " med " + antall(punkter, "punkt", "punkter") + ".";
    if (koder.empty()) return tekst;
    constexpr std::size_t kFlest = 20;
    std::vector<std::string> deler;
    for (std::size_t i = 0; i < koder.size() && deler.size() <= kFlest;) {
        std::size_t j = i;
        while (j + 1 < koder.size() && koder[j + 1] == koder[j] + 1) ++j;
        deler.push_back(j == i ? std::to_string(koder[i]) : std::to_string(koder[i]) + "-" + std::to_string(koder[j]));
        i = j + 1;
    }
    const bool flere = deler.size() > kFlest;
    if (flere) deler.resize(kFlest);
    tekst += "\n" + std::string(koder.size() == 1 ? "Temakode: " : "Temakoder: ");
    for (std::size_t i = 0; i < deler.size(); ++i) tekst += (i ? ", " : "") + deler[i];
    tekst += flere ? ", ..." : ".";
    return tekst;
}

// Where the curves just read lie far from the centre line, farther than the map's own
// size and a kilometre beyond: "Kartet ligger 6676 km fra senterlinjen." and the
// likely cause. The two are drawn in one plan, but a map in another coordinate system
// than the road is found only by zooming out over the whole distance. Empty when they
// lie close, or when there is no centre line to measure from.
std::string AvstandTilSenterlinjen(Parsell& p, std::size_t lest) {
    const std::optional<WorldBox> linje = HorisontalplanTegner::Senterlinjeomfang(p.GiHorisontalkurvatur());
    const Kart& kart = *p.GiKart();
    const std::vector<Kart::Omraade>& bokser = kart.GiOmraader();
    if (!linje || bokser.size() != kart.GiAntall() || lest == 0) return {};
    Kart::Omraade k = bokser[bokser.size() - std::min(lest, bokser.size())];
    for (std::size_t i = bokser.size() - std::min(lest, bokser.size()); i < bokser.size(); ++i) {
        k.minX = std::min(k.minX, bokser[i].minX);
        k.minY = std::min(k.minY, bokser[i].minY);
        k.maxX = std::max(k.maxX, bokser[i].maxX);
        k.maxY = std::max(k.maxY, bokser[i].maxY);
    }
    // The gap between the two boxes: none where they overlap.
    const double dx = std::max({0.0, k.minX - linje->x1, linje->x0 - k.maxX});
    const double dy = std::max({0.0, k.minY - linje->y1, linje->y0 - k.maxY});
    const double avstand = std::hypot(dx, dy);
    constexpr double kUtover = 1000.0;
    if (!(avstand > std::max(k.maxX - k.minX, k.maxY - k.minY) + kUtover)) return {};
    return "Kartet ligger " + std::to_string(std::llround(avstand / 1000.0)) +
           " km fra senterlinjen. Sjekk at kartet og senterlinjen har samme koordinatsystem.";
}

// Whether the project has cross-sections that took their terrain from a map: a new
// map leaves them, and the quantities, on the old terrain.
bool HarTverrprofilerMedTerreng(Parsell& p) {
    const Profilinndeling* tabell = p.GiProfilinndeling();
    return tabell && tabell->GiAntall() > p.GiTverrprofilerUtenTerreng().size();
}

}  // namespace

void CmFilImportKart(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p) return;
    const std::string tittel = Ressurstekst(21460);
    const std::string feil = Ressurstekst(21462);
    std::string melding = Ressurstekst(21461);
    bool ok = true;
    fs::path fil;
    KartImportDlg::Parametre valg = KartImportDlg::Parametre::Les();
    // Cross-sections made on the map there was: the new one does not reach them.
    const bool gammeltTerreng = p->GiKart()->GiAntall() > 0 && HarTverrprofilerMedTerreng(*p);
    bool spoerOmTverrprofiler = false;
    std::optional<ImportHistorie> historie;
    try {
        KartImportDlg dlg(app.GiFrame(), valg);
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        fil = dlg.FileName();
        valg.OppdaterNylige();
        valg.Skriv();  // a settings file that cannot be written keeps the choice for this import
        // Read as what the file holds: its name may say another form. A file of neither
        // form is refused before anything is asked of the map there.
        const bool dxf = KrevTegningsformat(fil, platform::maxsize::kDrawing) == Tegningsformat::DXF;
        // Supplementing adds to the map; otherwise the map there is replaced.
        const std::size_t kurver = p->GiKart()->GiAntall();
        const bool erstatter = kurver > 0 && !valg.supplering;
        if (erstatter && !SpoerOmImportErstatter(app, "kartet (" + Antall(kurver, "kurve", "kurver") + ")", tittel))
            return;
        historie.emplace(app, Parsell::kDelKart, erstatter);
        std::size_t antall = 0;
        tkl::PassedOver forbigatt;
        {
            tkl::busy::Section seksjon(tittel, 100, 100);
            const FeatureCodeRanges koder = Kart::LesTemakodeIntervaller(valg.valgt);
            if (dxf)
                antall = p->ImporterKartDXF(fil, koder, valg.maksAvvik, valg.supplering, &forbigatt);
            else
                antall = p->ImporterKartSOSI(fil, koder, app.GiTemakodeMappe(), valg.maksAvvik, valg.supplering,
                                             &forbigatt);
        }
        // What the file held beside the curves taken, so that the user knows why a
        // map is empty or smaller than the drawing.
        const std::string forbi = forbigatt.Text(dxf ? " på lag med andre temakoder" : " med andre temakoder");
        // Nothing of the chosen codes: the map is as it was, also when supplementing. A
        // file that holds no object at all is named so, not sent to look at its codes.
        if (antall == 0 && forbigatt.Empty()) throw std::runtime_error(tkl::PassedOver::NoObjectsText());
        if (antall == 0) throw std::runtime_error(Ressurstekst(21464) + (forbi.empty() ? "" : "\n" + forbi));
        melding += "\n" + KartInnholdTekst(*p->GiKart(), antall);
        if (!forbi.empty()) melding += "\n" + forbi;
        const std::string avstand = AvstandTilSenterlinjen(*p, antall);
        if (!avstand.empty()) melding += "\n" + avstand;
        if (gammeltTerreng) {
            spoerOmTverrprofiler = true;
            melding += "\n\n" + Ressurstekst(21469);
        }
    } catch (const TCustomOpenSaveDialog::XError& e) {
        ok = false;
        melding = Dialogfeil(e);
    } catch (const tkl::dxf::ParseError& e) {
        ok = false;
        melding = feil + "\n" + readerror::InFile(fil, e) + "\n\n" + Ressurstekst(21465) + " " +
                  std::to_string(e.ElementNumber()) + "\n\n" + kKartUendret;
    } catch (const tkl::sosi::Error& e) {
        ok = false;
        melding = feil + "\n" + readerror::InFile(fil, e);
        const std::string linje = LinjeVed(fil, e.Position());
        if (!linje.empty()) melding += "\n\n" + linje;
        melding += "\n\n" + std::string(kKartUendret);
    } catch (const std::exception& e) {
        ok = false;
        melding = feil + "\n" + (fil.empty() ? readerror::Reason(e) : readerror::InFile(fil, e)) + "\n\n" + kKartUendret;
    } catch (...) {
        ok = false;
        melding = feil + "\n" + readerror::InFile(fil) + "\n\n" + kKartUendret;
    }
    if (ok) Importert(historie, tittel, melding);
    if (ok && spoerOmTverrprofiler) {
        // The terrain is taken from the map when the cross-sections are made, so that
        // what was designed on them stays as it was until the user makes them again.
        const bool paaNytt =
            platform::ConfirmOverwrite(melding, tittel, platform::MB_YESNO | platform::MB_ICONQUESTION, app.GiFrame());
        VisVinduerEtterImport(app);
        if (paaNytt) CmOpprettTverrprofiler(app);
        return;
    }
    Boks(app, melding, tittel, ok);
    if (ok) VisVinduerEtterImport(app);
}

void CmFilImportTverrprofiler(Tavo& app) {
    if (!app.GiParsell()) return;
    ImportTverrprofildata::ImportDlg dlg(app.GiFrame());
    try {
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    } catch (const TCustomOpenSaveDialog::XError& e) {
        Boks(app, Dialogfeil(e), Ressurstekst(6790), false);
        return;
    }
    if (app.ImporterTverrprofildata(dlg.FileName(), dlg.GiLagskille())) VisVinduerEtterImport(app);
}

void CmFilImportHorisontalkurvatur(Tavo& app) {
    if (!app.GiParsell()) return;
    ImportHorisontalkurvatur::ImportDlg dlg(app.GiFrame());
    try {
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    } catch (const TCustomOpenSaveDialog::XError& e) {
        Boks(app, Dialogfeil(e), Ressurstekst(6767), false);
        return;
    }
    const ImportHorisontalkurvatur::Parametre& v = dlg.GiParametre();
    if (app.ImporterHorisontalkurvatur(dlg.FileName(), v.lag, v.startprofil, v.startpunkt, v.flagg))
        VisVinduerEtterImport(app);
}

void CmFilImportVertikalkurvatur(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p) return;
    const auto erstatter = [p]() -> std::string {
        const unsigned n = p->GiVertikalkurvatur()->GiAntall();
        return n == 0 ? std::string() : "vertikalkurvaturen (" + Antall(n, "vinkelpunkt", "vinkelpunkter") + ")";
    };
    EnkelImport(app, {Parsell::kDelVertikalkurvatur, 21470, 21471, 21472, 21473, 18080, "Vertikalkurvaturen er ikke endret.", erstatter},
                [p](std::istream& in, const fs::path& fil) {
        LesVertikal(*p->GiVertikalkurvatur(), in, VertikalformatForNavn(fil));
    });
}

void CmFilImportNormalprofil(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p) return;
    const auto erstatter = [p]() -> std::string {
        return ErStandard(*p->GiNormalprofil()) ? std::string() : "normalprofilets parametre";
    };
    EnkelImport(app, {Parsell::kDelNormalprofil, 21475, 21476, 21477, 21478, 18090, "Normalprofilet er ikke endret.", erstatter},
                [p](std::istream& in, const fs::path&) { p->GiNormalprofil()->Importer(in); });
}

void CmFilImportLedninger(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p) return;
    // A new project holds pipes without points: nothing of the user's.
    const auto erstatter = [p]() -> std::string {
        const Ledninger& ledninger = *p->GiLedninger();
        unsigned n = 0;
        for (unsigned i = 0; i < ledninger.GiAntall(); ++i) n += ledninger.Element(i).GiAntall() > 0;
        return n == 0 ? std::string() : "ledningene (" + Antall(n, "ledning med punkter", "ledninger med punkter") + ")";
    };
    EnkelImport(app, {Parsell::kDelLedninger, 21480, 21481, 21482, 21483, 18100, "Ledningene er ikke endret.", erstatter},
                [p](std::istream& in, const fs::path&) { p->GiLedninger()->ImporterLDNR(in); });
}

void CmFilImportLengdeprofil(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p) return;
    const std::string tittel = Ressurstekst(21485);
    std::string melding = Ressurstekst(21486);
    bool ok = true;
    fs::path fil;
    try {
        ImportLengdeprofil::ImportDlg dlg(app.GiFrame());
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        fil = dlg.FileName();
        const ImportLengdeprofil::Parametre v = dlg.GiParametre();
        tkl::busy::Section hele(100, 100);
        {
            tkl::busy::Section seksjon(tittel, v.flagg ? 50 : 100, 100);
            // Checked before it is opened: a FIFO would hold the open for good.
            platform::checkInputFile(fil, platform::maxsize::kDrawing);
            std::ifstream in(fil);
            if (!in) throw std::runtime_error(Ressurstekst(kKanIkkeAapne));
            if (KrevTegningsformat(fil, platform::maxsize::kDrawing) == Tegningsformat::DXF)
                p->ImporterLengdeprofilDXF(fil);
            else
                p->ImporterLengdeprofilSOSI(fil);
        }
        if (v.flagg) {
            tkl::busy::Section andre(50, 100);
            app.ImporterHorisontalkurvatur(fil, v.lag, v.startprofil, v.startpunkt, false);
        }
    } catch (const TCustomOpenSaveDialog::XError& e) {
        ok = false;
        melding = Dialogfeil(e);
    } catch (const std::exception& e) {
        ok = false;
        melding = Ressurstekst(21487) + "\n" + (fil.empty() ? readerror::Reason(e) : readerror::InFile(fil, e)) +
                  "\n\nParsellen er ikke endret.";
    } catch (...) {
        ok = false;
        melding = Ressurstekst(21487) + "\n" + readerror::InFile(fil) + "\n\nParsellen er ikke endret.";
    }
    // The longitudinal profile changes nothing of its own; a centre line it took was
    // recorded by the centre line's import.
    if (ok) platform::CommandRouter::Instance().UpdateAll();
    Boks(app, melding, tittel, ok);
    if (ok) VisVinduerEtterImport(app);
}

namespace {
// Marks the windows the program opened by itself after an import.
constexpr const char* kSelvvalgt = "tavo-selvvalgt";
}  // namespace

void VisVinduerEtterImport(Tavo& app) {
    Parsell* p = app.GiParsell();
    TavoFrame* ramme = app.GiFrame();
    if (!p || !ramme || !p->GetDocPath().empty()) return;
    KlientVindu& klient = *ramme->Klient();
    const Horisontalkurvatur* kurvatur = p->GiHorisontalkurvatur();
    const bool senterlinje = kurvatur && kurvatur->GiAntall() > 0;
    // Only while the program chose every window so far: none yet, or the plan it
    // opened on its own before there was an alignment.
    const QList<QMdiSubWindow*> vinduer = klient.subWindowList();
    for (QMdiSubWindow* v : vinduer)
        if (!v->property(kSelvvalgt).toBool()) return;
    if (!vinduer.isEmpty() && !senterlinje) return;
    auto& router = platform::CommandRouter::Instance();
    if (!senterlinje) {
        router.Route(Tavo::CM_HORISONTALPLAN, ramme);
        for (QMdiSubWindow* v : klient.subWindowList()) v->setProperty(kSelvvalgt, true);
        return;
    }
    if (app.AnvendStandardarrangement()) return;
    // The plan opened before stays.
    app.VisStandardvinduer();
}
