/*
 * Keeps view makers and icons in a map by class name, and the names also in a vector, since the
 * map sorts them and would lose the order of registration. Both sit in one function-local static,
 * so registration and lookup work from the first call on.
 */
#include "ui/gui/services/Visningsregister.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

struct Oppfoering {
    Visningslager lag;
    std::string ikon;
};

struct Register {
    std::map<std::string, Oppfoering> oppfoeringer;
    std::vector<std::string> navn;
};

Register& Lager() {
    static Register lager;
    return lager;
}

}  // namespace

void RegistrerVisning(const std::string& klassenavn, Visningslager lag, std::string ikon) {
    // The prefix takes six characters; "class " alone and "class A B" both throw.
    if (klassenavn.rfind("class ", 0) != 0 || klassenavn.size() == 6 || klassenavn.find(' ', 6) != std::string::npos)
        throw std::invalid_argument("Ukjent visningsklasse: \"" + klassenavn + "\"");
    Register& r = Lager();
    if (!ErVisningsklasse(klassenavn)) r.navn.push_back(klassenavn);
    Oppfoering& o = r.oppfoeringer[klassenavn];
    o.lag = std::move(lag);
    if (!ikon.empty()) o.ikon = std::move(ikon);
}

const Visningslager* FinnVisning(const std::string& klassenavn) {
    const auto it = Lager().oppfoeringer.find(klassenavn);
    // The pointer leads into a map node, which registering other classes does not move.
    return it == Lager().oppfoeringer.end() || !it->second.lag ? nullptr : &it->second.lag;
}

std::string GiVisningsikon(const std::string& klassenavn) {
    const auto it = Lager().oppfoeringer.find(klassenavn);
    return it == Lager().oppfoeringer.end() ? std::string() : it->second.ikon;
}

const std::vector<std::string>& Visningsklasser() { return Lager().navn; }

bool ErVisningsklasse(const std::string& klassenavn) {
    const auto& navn = Lager().navn;
    return std::find(navn.begin(), navn.end(), klassenavn) != navn.end();
}
