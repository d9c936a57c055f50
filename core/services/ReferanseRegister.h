#pragma once
// Reference resolution over a register of named objects: the application registers
// every object that commands may name (the table documents of the open project above
// all) with its reference text, and installs the register as the reference master
// (PersistentReference::InstallMaster). A reference made while an object is
// registered gives that very object back.

#include "core/persistent/PersistentReference.h"

#include <map>
#include <string>

class ReferanseRegister : public PersistentReference::Master<std::string> {
public:
    // Names an object; a text or an object registered before is named anew. The text
    // must begin with a word (the kind tag) and may not begin or end with white space.
    void Registrer(const PersistentReference::Object* object, const std::string& referanse);
    // Forgets an object (when it goes away or the project closes).
    void Fjern(const PersistentReference::Object* object);
    void Toem();

    // The text of a registered object; std::logic_error
    // "Tavo::CreateReference: Unknown object!" for any other.
    std::string CreateReference(const PersistentReference::Object* object) override;
    // The registered object of a text; std::logic_error
    // "Tavo::Dereference: Unknown reference!" for any other.
    PersistentReference::Object* Dereference(const std::string& referanse) override;

private:
    std::map<const PersistentReference::Object*, std::string> navn_;
    std::map<std::string, PersistentReference::Object*> objekter_;
};
