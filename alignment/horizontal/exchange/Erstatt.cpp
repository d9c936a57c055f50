// What every import and export of the alignment shares: the replacement of the
// whole table by what a file held, and writing a file through a temporary file.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace hkurv {

Action::History* StandardHistorikk() { return Action::GlobalHistory::Instance(); }

void ErstattElementer(Horisontalkurvatur& kurvatur, Elementliste elementer, Action::History* historikk) {
    std::stable_sort(elementer.begin(), elementer.end(),
                     [](const std::unique_ptr<Element>& a, const std::unique_ptr<Element>& b) {
                         return a->fromStation() < b->fromStation();
                     });
    {
        PauseGuard pause(Meldingskanal::Instance());
        if (!kurvatur.Toem()) throw Horisontalkurvatur::XRead();
        // The table puts a new element before those with the same from-station;
        // inserting from the back keeps the file's order among equal stations, and
        // every insertion lands at the front.
        for (auto it = elementer.rbegin(); it != elementer.rend(); ++it) kurvatur.LeggTil(std::move(*it));
    }
    if (historikk) historikk->Clear();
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
