/*
 * Keeps one register for the whole program, from a view's class name to the function that makes
 * it. A fixed list decides which names may be registered, while lookup reads only the register, so
 * a listed name without a maker gives null.
 */
#include "app/gui/Visningsfabrikk.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

std::map<std::string, Visningslager>& Lager() {
    static std::map<std::string, Visningslager> lager;
    return lager;
}

}  // namespace

const std::vector<std::string>& Visningsklasser() {
    static const std::vector<std::string> navn = {
        "class ProfilinndelingView",       "class ProfilDataView",
        "class VertikalkurvaturDataView",  "class HorisontalkurvaturDataView",
        "class NormalprofilView",          "class NormalprofilParameterView",
        "class LedningerView",             "class LedningListeView",
        "class StikkrenneView",            "class HorisontalplanView",
        "class GrafiskProfilView",         "class LengdeprofilView",
        "class MengdeberegningView",       "class KostnaderView",
    };
    return navn;
}

// The match is exact, prefix included: "class KostnaderView" is found, "KostnaderView" is not.
bool ErVisningsklasse(const std::string& klassenavn) {
    const auto& navn = Visningsklasser();
    return std::find(navn.begin(), navn.end(), klassenavn) != navn.end();
}

void RegistrerVisning(const std::string& klassenavn, Visningslager lag) {
    if (!ErVisningsklasse(klassenavn))
        throw std::invalid_argument("Ukjent visningsklasse: \"" + klassenavn + "\"");
    // A repeated name replaces its maker and an empty function removes it, so a maker that
    // FinnVisning returns is never empty.
    if (lag)
        Lager()[klassenavn] = std::move(lag);
    else
        Lager().erase(klassenavn);
}

// The pointer leads into the map and holds until that name is removed.
const Visningslager* FinnVisning(const std::string& klassenavn) {
    const auto it = Lager().find(klassenavn);
    return it == Lager().end() ? nullptr : &it->second;
}
