/*
 * Turns the counters filled during an import into the Norwegian message shown at its end. Text
 * goes through them in a fixed order, skips those at zero and lets Count pick singular or plural.
 * The letter å is written as the single byte E5, as in the Windows-1252 texts of the string
 * tables.
 */
#include "toolkit/util/PassedOver.h"

#include "toolkit/util/NumberText.h"

namespace tkl {

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PassedOver::NoObjectsText() {
    return "Filen har ingen objekter (ingen linjer, buer, punkter eller tekster), s\xE5 den har ingenting \xE5 importere.";
}

std::string PassedOver::Text(const std::string& others) const {
    std::string text;
    const auto line = [&](const std::string& s) { text += (text.empty() ? "" : "\n") + s; };
    if (!kinds.empty()) {
        std::string list;
        // The map hands the names out sorted, so the list reads like "2 PUNKT, 1 TEXT".
        for (const auto& [name, n] : kinds) list += (list.empty() ? "" : ", ") + std::to_string(n) + " " + name;
        line("Ikke lest (objekttyper som ikke importeres): " + list + ".");
    }
    if (otherLayers > 0) line(Count(otherLayers, "objekt", "objekter") + others + " er ikke tatt med.");
    if (withoutLength > 0)
        line(Count(withoutLength, "segment", "segmenter") + " uten lengde (gjentatt punkt) er hoppet over.");
    // The tolerance is in metres: 0.0005 shows as "0.5 mm".
    if (tooShort > 0)
        line(Count(tooShort, "segment", "segmenter") + " kortere enn punkttoleransen p\xE5 " +
             FormatNumber(tolerance * 1000.0, 3, false) + " mm er hoppet over.");
    return text;
}

}  // namespace tkl
