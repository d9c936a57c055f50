/*
 * Keeps two maps that mirror each other, object to text and text to object, so that lookups work
 * both ways. Registrer and Fjern change both together, which keeps the pairing one to one.
 */
#include "core/services/ReferanseRegister.h"

#include <cctype>
#include <stdexcept>

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void ReferanseRegister::Registrer(const PersistentReference::Object* object, const std::string& referanse) {
    if (!object || referanse.empty() || IsSpace(referanse.front()) || IsSpace(referanse.back()))
        throw std::invalid_argument("ReferanseRegister::Registrer: Ugyldig referanse!");
    Fjern(object);
    auto old = objekter_.find(referanse);
    // The text may belong to another object, which then becomes unregistered; otherwise it would
    // still give out a text that now leads elsewhere.
    if (old != objekter_.end()) navn_.erase(old->second);
    objekter_[referanse] = const_cast<PersistentReference::Object*>(object);
    navn_[object] = referanse;
}

void ReferanseRegister::Fjern(const PersistentReference::Object* object) {
    auto it = navn_.find(object);
    if (it == navn_.end()) return;
    // This map goes first, because the text used as its key lives in the entry erased next.
    objekter_.erase(it->second);
    navn_.erase(it);
}

void ReferanseRegister::Toem() {
    navn_.clear();
    objekter_.clear();
}

std::string ReferanseRegister::CreateReference(const PersistentReference::Object* object) {
    auto it = navn_.find(object);
    if (it == navn_.end()) throw std::logic_error("Tavo::CreateReference: Unknown object!");
    return it->second;
}

PersistentReference::Object* ReferanseRegister::Dereference(const std::string& referanse) {
    auto it = objekter_.find(referanse);
    if (it == objekter_.end()) throw std::logic_error("Tavo::Dereference: Unknown reference!");
    return it->second;
}
