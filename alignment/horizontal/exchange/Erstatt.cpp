// What every import and export of the alignment shares: the replacement of the
// whole table by what a file held, and writing a file through a temporary file.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "core/errors/ReadError.h"
#include "core/psl/Storable.h"
#include "core/services/HistoryService.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "toolkit/util/Placeholders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

namespace hkurv {

void ErstattElementer(Horisontalkurvatur& kurvatur, Elementliste elementer) {
    kurvatur.ErstattAlle(std::move(elementer));
    HistoryService::TellContentReplaced();
}

namespace {

constexpr double kStoersteLengde = 1e6;

bool IOmraade(double x, double grense) { return std::isfinite(x) && std::fabs(x) <= grense; }

using Linje = std::function<long(const Element&)>;

// Refuses the element by the rule it broke (a text id), naming the kind of element
// (ArtNavn) where `medArt`, its station and its start point, on the element's line of
// the file.
[[noreturn]] void Ugyldig(const Linje& linje, const Element& e, int regel = kStrUgyldigModell, bool medArt = false) {
    const Point p = e.startPoint();
    std::ostringstream tekst;
    tekst.imbue(std::locale::classic());
    tekst << tkl::LoadStringA(regel) << " (";
    if (medArt) tekst << ArtNavn(e) << " ";
    tekst << e.fromStation() << ": " << p.x << ", " << p.y << ")";
    throw XUgyldigElement(tekst.str(), linje ? linje(e) : 0);
}

// The numbers of one element: finite and in range.
class Tallkontroll : public ConstVisitor {
public:
    explicit Tallkontroll(const Linje& linje) : linje_(linje) {}
    void VisitRettlinje(const Rettlinje& e) override { Felles(e); }
    void VisitSirkelbue(const Sirkelbue& e) override {
        Felles(e);
        if (!IOmraade(e.radius(), kStoersteRadius) || e.radius() == 0.0) Ugyldig(linje_, e, kStrRadiusUtenfor, true);
    }
    void VisitKlotoide(const Klotoide& e) override {
        Felles(e);
        if (!IOmraade(e.startRadius(), kStoersteRadius) || !IOmraade(e.endRadius(), kStoersteRadius) ||
            !IOmraade(e.parameter(), kStoersteRadius))
            Ugyldig(linje_, e, kStrRadiusUtenfor, true);
    }

private:
    void Felles(const Element& e) const {
        for (double x : {e.startPoint().x, e.startPoint().y, e.endPoint().x, e.endPoint().y})
            if (!IOmraade(x, kStoersteKoordinat)) Ugyldig(linje_, e, kStrKoordinatUtenfor, true);
        if (!(e.stationLength() > 0.0)) Ugyldig(linje_, e, kStrUtenLengde, true);
        if (!(e.stationLength() <= kStoersteLengde)) Ugyldig(linje_, e, kStrForLangt, true);
        // After the length: an element longer than any road is named as such, not by
        // the station it would end at.
        for (double s : {e.fromStation(), e.toStation()})
            if (!IOmraade(s, PSL::kLargestStation)) Ugyldig(linje_, e, kStrProfilnummerUtenfor, true);
    }

    const Linje& linje_;
};

// The line of an element from where its reader found it: a line as it is, a byte
// offset counted into the lines of the file (read again only for the refusal).
Linje LinjeAv(const Elementsteder& steder, const std::filesystem::path& fil, bool posisjoner) {
    return [&steder, fil, posisjoner](const Element& e) -> long {
        const auto i = steder.find(&e);
        if (i == steder.end()) return 0;
        if (!posisjoner) return static_cast<long>(i->second);
        return readerror::LineOf(fil, i->second).value_or(0);
    };
}

}  // namespace

void SjekkImportertModell(const Horisontalkurvatur& kurvatur, const std::function<long(const Element&)>& linje) {
    Tallkontroll kontroll(linje);
    kurvatur.Aksepter(kontroll);
    // What the project file will hold must read back as the same alignment.
    Horisontalkurvatur lest{Horisontalkurvatur::Frittstaaende{}};
    try {
        PSL::CheckImport(kurvatur, lest);
    } catch (const std::exception&) {
        if (kurvatur.GiAntall() > 0) Ugyldig(linje, kurvatur.Element(0));
        throw std::runtime_error(tkl::LoadStringA(kStrUgyldigModell));
    }
    if (lest.GiAntall() != kurvatur.GiAntall()) {
        if (kurvatur.GiAntall() > 0) Ugyldig(linje, kurvatur.Element(0));
        throw std::runtime_error(tkl::LoadStringA(kStrUgyldigModell));
    }
}

namespace {

Elementliste Kopier(const Horisontalkurvatur& kurvatur) {
    Elementliste ut;
    ut.reserve(kurvatur.GiAntall());
    for (unsigned i = 0; i < kurvatur.GiAntall(); ++i)
        ut.push_back(HKElementSkaper::Instance().Kopier(kurvatur.Element(i)));
    return ut;
}

}  // namespace

XIngenElementer::XIngenElementer(const std::string& lagEllerKode, const std::string& forbigatt)
    : std::runtime_error(
          tkl::FillPlaceholders(tkl::LoadStringA(kStrIngenElementer),
                                {lagEllerKode.empty() ? std::string()
                                                      : tkl::FillPlaceholders(tkl::LoadStringA(kStrPaaLagEllerKode),
                                                                              {lagEllerKode})}) +
          (forbigatt.empty() ? std::string() : "\n" + forbigatt)) {}

XIngenElementer::XIngenElementer(IngenObjekter)
    : std::runtime_error(tkl::PassedOver::NoObjectsText() + "\nHorisontalkurvaturen er ikke endret.") {}

Elementliste LesSenterlinje(const std::filesystem::path& fil, Senterlinjeformat format, const Senterlinjevalg& valg,
                            tkl::PassedOver* forbigatt) {
    tkl::PassedOver ingen;
    tkl::PassedOver& forbi = forbigatt ? *forbigatt : ingen;
    Elementliste elementer;
    Elementsteder steder;
    std::string hva = valg.lag;
    // A centre line is a small file in every format.
    platform::checkInputFile(fil, platform::maxsize::kCentreLine);
    if (format == Senterlinjeformat::DXF) {
        elementer = LesDXF(fil, valg.lag, &forbi, &steder);
    } else {
        std::ifstream in(fil, std::ios::binary);
        if (format == Senterlinjeformat::SOSI) {
            elementer = LesSOSI(in, valg.temakode, valg.temakodeMappe, &forbi, &steder);
            hva = std::to_string(valg.temakode);
        } else {
            elementer = Les10Tabell(in, &steder);
            hva.clear();
        }
    }
    if (elementer.empty() && format != Senterlinjeformat::Tabell10 && forbi.Empty())
        throw XIngenElementer(XIngenElementer::IngenObjekter{});
    if (elementer.empty())
        throw XIngenElementer(hva, forbi.Text(format == Senterlinjeformat::DXF ? kAndreLag : kAndreKoder));
    Horisontalkurvatur ny{Horisontalkurvatur::Frittstaaende{}};
    ny.ErstattAlle(std::move(elementer));
    if (format != Senterlinjeformat::Tabell10) {
        // The stationing copies the elements in the order of their chain, some turned
        // round: each keeps its place in the file by its two end points.
        const auto ender = [](const Element& e) {
            Point a = e.startPoint();
            Point b = e.endPoint();
            if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
            return std::array<double, 4>{a.x, a.y, b.x, b.y};
        };
        std::map<std::array<double, 4>, std::int64_t> vedEnder;
        for (unsigned i = 0; i < ny.GiAntall(); ++i)
            if (const auto sted = steder.find(&ny.Element(i)); sted != steder.end())
                vedEnder.emplace(ender(ny.Element(i)), sted->second);
        try {
            ny.BeregnProfilnummer(valg.startProfilnummer, valg.startpunkt);
        } catch (const XElement& feil) {
            // Refused after reading, as the check below refuses: on the line of the
            // element, which the failed stationing left as it was read. The stationing
            // refuses only an arc whose chord is longer than its diameter and a
            // clothoid; the neighbour that shares the refused element's point is not it.
            const auto avvist = [](const Element& e) {
                if (dynamic_cast<const Klotoide*>(&e)) return true;
                const auto* bue = dynamic_cast<const Sirkelbue*>(&e);
                return bue && !(e.chord() <= 2 * RadiusForChord(e.chord(), bue->radius()));
            };
            for (unsigned i = 0; i < ny.GiAntall(); ++i) {
                const Element& e = ny.Element(i);
                if ((e.startPoint() == feil.startPoint() || e.endPoint() == feil.startPoint()) && avvist(e))
                    Ugyldig(LinjeAv(steder, fil, format == Senterlinjeformat::SOSI), e, feil.stringId(), true);
            }
            throw;
        }
        Elementsteder stasjonert;
        for (unsigned i = 0; i < ny.GiAntall(); ++i)
            if (const auto sted = vedEnder.find(ender(ny.Element(i))); sted != vedEnder.end())
                stasjonert[&ny.Element(i)] = sted->second;
        steder.swap(stasjonert);
    }
    SjekkImportertModell(ny, LinjeAv(steder, fil, format == Senterlinjeformat::SOSI));
    return Kopier(ny);
}

Elementliste SjekkElementer(Elementliste elementer, const Elementsteder* linjer) {
    Horisontalkurvatur ny{Horisontalkurvatur::Frittstaaende{}};
    ny.ErstattAlle(std::move(elementer));
    SjekkImportertModell(ny, linjer ? LinjeAv(*linjer, {}, false) : Linje());
    return Kopier(ny);
}

void SjekkPunkt(const Point& punkt, const Element& element) {
    if (std::isfinite(punkt.x) && std::isfinite(punkt.y)) return;
    const double c = element.chord();
    if (auto* bue = dynamic_cast<const Sirkelbue*>(&element); bue && !(c <= 2 * RadiusForChord(c, bue->radius())))
        throw XRadius(element);
    throw XLengde(element);
}

void EksporterTilFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv) {
    std::optional<platform::SafeFileWriter> writer;
    try {
        writer.emplace(fil);
        skriv(writer->stream());
        writer->stream().flush();
        if (!writer->stream().good()) throw Horisontalkurvatur::XWrite(writer->writeError());
        writer->commit();
    } catch (const Horisontalkurvatur::XWrite&) {
        // A writer that found its stream failed: with the cause the system gave.
        if (writer && writer->writeError() != 0) throw Horisontalkurvatur::XWrite(writer->writeError());
        throw;
    } catch (const platform::WriteRefused&) {
        // What the file is (an open project) says itself why it stays.
        throw;
    } catch (const std::system_error& e) {
        const bool systemets = e.code().category() == std::generic_category() || e.code().category() == std::system_category();
        throw Horisontalkurvatur::XWrite(systemets ? e.code().value() : 0);
    }
}

}  // namespace hkurv
