#pragma once
// The words of a table's refusal of a row, the same in every table: the row by its
// values, then the rule it breaks.

#include "core/tables/TabellBase.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

// "<rad> kan ikke brukes, fordi <grunn>"; empty when the row breaks no rule (`grunn`
// empty), so that a table answers its refusal in one line.
inline std::string RadAvvisning(const std::string& rad, const std::string& grunn) {
    if (grunn.empty()) return grunn;
    return rad + " kan ikke brukes, fordi " + grunn;
}

// A refusal (RadAvvisning) said on its own, in a message box: "Rettlinjen fra
// profilnummer 500 til 400 kan ikke brukes, fordi ...". The row's words begin with a
// kind's name in plain letters.
inline std::string RadAvvisningMelding(std::string avvisning) {
    if (avvisning.empty()) return avvisning;
    if (avvisning[0] >= 'a' && avvisning[0] <= 'z') avvisning[0] = static_cast<char>(avvisning[0] - 'a' + 'A');
    return avvisning + ".";
}

// A command's failure because its table refused the element: what() is the
// command's text with the refusal ("Endre sviktet: vinkelpunktet i ..."), Avvisning()
// the refusal alone, so that a window says it in the same words as a replay and an
// opening do.
class XRadAvvist : public std::runtime_error {
public:
    XRadAvvist(const std::string& feil, std::string avvisning)
        : std::runtime_error(feil + ": " + avvisning), avvisning_(std::move(avvisning)) {}
    const std::string& Avvisning() const { return avvisning_; }

private:
    std::string avvisning_;
};

// What a window says when a command failed: the table's refusal as a sentence, with
// the advice of the window's own text (after its first blank line) where it has one;
// the window's text alone when the failure is no refusal of the table.
inline std::string AvvisningsMelding(const std::exception& e, const std::string& tekst) {
    const auto* avvist = dynamic_cast<const XRadAvvist*>(&e);
    if (!avvist || avvist->Avvisning().empty()) return tekst;
    const std::size_t raad = tekst.find("\n\n");
    return RadAvvisningMelding(avvist->Avvisning()) + (raad == std::string::npos ? "" : tekst.substr(raad));
}

// Whether `funnet` (a row found holding the element's key, or kNotFound) is another
// row than row `i`, which a change (`endre`) may keep its own key in.
inline bool ErAnnenRad(int funnet, unsigned i, bool endre) {
    return funnet != kNotFound && !(endre && funnet == static_cast<int>(i));
}

// The rule of a table of one row a station: a station that is a number and that no
// other row holds (`funnet`, the row that holds it, or kNotFound); a change of row
// `i` may keep its own. `annen` names the other row ("en annen stikkrenne"). Empty
// when the row keeps it.
inline std::string EttProfilnummerPerRad(double profilnummer, int funnet, unsigned i, bool endre,
                                         const std::string& annen) {
    if (!std::isfinite(profilnummer)) return "profilnummeret er ikke et tall";
    if (ErAnnenRad(funnet, i, endre)) return annen + " har samme profilnummer";
    return std::string();
}
