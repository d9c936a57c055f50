/*
 * Words the descriptions of table commands and converts tables to and from the text references
 * those commands store. An empty result from ElementTekst tells Beskrivelse and ElementNavn to
 * fall back on the generic noun. The reference functions fetch the installed master on each call
 * and keep no state of their own.
 */
#include "core/tables/TabellHandling.h"

#include "toolkit/util/LoadString.h"

#include <stdexcept>

namespace TabellHandling {

std::string ElementTekst(int substantiv, int indeks) {
    const std::string noun = tkl::LoadStringOrEmpty(substantiv);
    if (noun.empty()) return std::string();
    // Widened before adding 1, so index 2147483647 gives "#2147483648" instead of overflowing int.
    return noun + " #" + std::to_string(static_cast<long long>(indeks) + 1);
}

std::string Beskrivelse(int verb, const std::string& elementTekst, int indeks) {
    // Counted from 1, like the noun form.
    const std::string tekst = elementTekst.empty()
                                  ? tkl::LoadStringA(kElementUtenNavn) + std::to_string(static_cast<long long>(indeks) + 1)
                                  : elementTekst;
    return tkl::LoadStringA(verb) + " " + tekst;
}

std::string ElementNavn(const std::string& elementTekst, int indeks) {
    std::string navn = elementTekst.empty()
                           ? tkl::LoadStringA(kElementUtenNavn) + std::to_string(static_cast<long long>(indeks) + 1)
                           : elementTekst;
    // Only a first byte from a to z is raised; a noun starting with "ø" stays as it is.
    if (!navn.empty() && navn[0] >= 'a' && navn[0] <= 'z') navn[0] = static_cast<char>(navn[0] - 'a' + 'A');
    return navn;
}

namespace detail {

std::string LagReferanse(const PersistentReference::Object& tabell) {
    PersistentReference::Master<std::string>* master = PersistentReference::GiMaster();
    if (!master) throw std::logic_error("TabellHandling::Kommando: No reference master!");
    return master->CreateReference(&tabell);
}

PersistentReference::Object& FinnReferanse(const std::string& referanse, const char* feil) {
    PersistentReference::Master<std::string>* master = PersistentReference::GiMaster();
    if (!master) KastFeil(feil);
    PersistentReference::Object* object = nullptr;
    try {
        object = master->Dereference(referanse);
    } catch (const std::exception&) {
        // A reference that no longer names anything (or never did) is never followed.
        KastFeil(feil);
    }
    // A null answer fails like an exception does, so the dereference below has an object.
    if (!object) KastFeil(feil);
    return *object;
}

}  // namespace detail

}  // namespace TabellHandling
