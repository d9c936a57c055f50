// What every import and export of the alignment shares: the replacement of the
// whole table by what a file held, and writing a file through a temporary file.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "alignment/horizontal/exchange/MinneStroem.h"
#include "core/calc/Meldingskanal.h"
#include "core/services/HistoryService.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace hkurv {

void ErstattElementer(Horisontalkurvatur& kurvatur, Elementliste elementer) {
    // The new table goes to the alignment as its own stored form, held in memory
    // value by value: the alignment reads it as one replacement (ordered by
    // from-station, equal stations in file order) and tells its views and the
    // channel once, however many elements there are.
    detail::MinneUt ut;
    // An element is about 20 values: headers, stations, points, radii.
    ut.Reserver(elementer.size() * 24 + 8);
    const Persistent::Header hode{kurvatur.Tag(), kurvatur.Version()};
    ut.BeginObject(hode);
    ut << static_cast<std::uint64_t>(elementer.size());
    for (const auto& element : elementer) element->Write(ut);
    ut.EndObject(hode);
    elementer.clear();
    {
        PauseGuard pause(Meldingskanal::Instance());
        detail::MinneInn inn(ut.Innhold());
        kurvatur.Read(inn);
    }
    HistoryService::TellContentReplaced();
}

void SjekkPunkt(const Point& punkt, const Element& element) {
    if (std::isfinite(punkt.x) && std::isfinite(punkt.y)) return;
    if (auto* bue = dynamic_cast<const Sirkelbue*>(&element); bue && !(element.chord() <= 2 * std::fabs(bue->radius())))
        throw XRadius(element);
    throw XLengde(element);
}

void EksporterTilFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv) {
    try {
        platform::SafeFileWriter writer(fil);
        skriv(writer.stream());
        writer.stream().flush();
        if (!writer.stream().good()) throw Horisontalkurvatur::XWrite();
        writer.commit();
    } catch (const std::system_error&) {
        throw Horisontalkurvatur::XWrite();
    }
}

}  // namespace hkurv
