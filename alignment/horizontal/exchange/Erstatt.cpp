// What every import and export of the alignment shares: the replacement of the
// whole table by what a file held, and writing a file through a temporary file.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "core/services/HistoryService.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace hkurv {

void ErstattElementer(Horisontalkurvatur& kurvatur, Elementliste elementer) {
    kurvatur.ErstattAlle(std::move(elementer));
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
