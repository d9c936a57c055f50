#pragma once
// The object references of the open project: how undoable commands name what they
// change, so that a command read back from a file finds its target again. The shell
// installs one over the current project (PersistentReference::InstallMaster) while a
// project is open.
//
//   "PARS"                 the project
//   "PRIN", "LTPR#i"       the station table, its cross-section i
//   "KALD#station#surface" and the other measured kinds: a boundary's point table
//   "HKRV" "VKRV" "VEGD"   the horizontal and vertical alignment, the typical section
//   "VPAR#name#side"       a typical-section parameter ("-" for an empty side text)
//   "LDNR", "LEDN#i"       the pipes, pipe i
//   "STRR"                 the culverts
//
// Errors are std::logic_error with the texts the application shows:
// "Tavo::CreateReference: Unknown object!", "Tavo::Dereference: Unknown reference!",
// "FinnElement: Korrupt referanse!", "FinnElement: Ukjent referanse!",
// "FinnVegParameter: Korrupt referanse!", "FinnVegParameter: Ukjent referanse!".

#include "core/persistent/PersistentReference.h"
#include "core/tables/TabellT.h"

#include <sstream>
#include <stdexcept>
#include <string>

class Parsell;

class ParsellReferanser : public PersistentReference::Master<std::string> {
public:
    // Over no project until one is set.
    explicit ParsellReferanser(Parsell* parsell = nullptr) : parsell_(parsell) {}
    void SettParsell(Parsell* parsell) { parsell_ = parsell; }
    Parsell* GiParsell() const { return parsell_; }

    std::string CreateReference(const PersistentReference::Object* objekt) override;
    PersistentReference::Object* Dereference(const std::string& referanse) override;

    // Element i of a table named "TAG#i": the 5 characters of tag and "#" are
    // skipped, then an unsigned index is read.
    template <class X>
    static X& FinnElement(TabellT<X>& tabell, const std::string& referanse) {
        std::istringstream in(referanse.size() > 5 ? referanse.substr(5) : std::string());
        unsigned long i = 0;
        if (referanse.size() <= 5 || referanse[5] == '-' || !(in >> i))
            throw std::logic_error("FinnElement: Korrupt referanse!");
        if (i >= tabell.GiAntall()) throw std::logic_error("FinnElement: Ukjent referanse!");
        return tabell.Element(static_cast<unsigned>(i));
    }

private:
    PersistentReference::Object* FinnVegParameter(const std::string& referanse) const;

    Parsell* parsell_;
};
