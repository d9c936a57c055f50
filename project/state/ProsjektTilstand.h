#pragma once
// The project state: the window arrangement of the open project, kept by the
// application and saved with the project file ("EKST" 1: the arrangement as an
// embedded object). The application class names it Tavo::ProsjektTilstand; it lives
// here, below the application, because the project file reads and writes it.

#include "core/persistent/ClassDeclaration.h"
#include "project/state/Vindusarrangement.h"

#include <memory>
#include <string>

class ProsjektTilstand : public virtual Persistent::Class {
public:
    ProsjektTilstand() = default;
    ProsjektTilstand(const ProsjektTilstand&) = default;
    ProsjektTilstand& operator=(const ProsjektTilstand&) = default;

    Vindusarrangement& GiArrangement() { return arrangement_; }
    const Vindusarrangement& GiArrangement() const { return arrangement_; }
    void SettArrangement(Vindusarrangement arrangement) { arrangement_ = std::move(arrangement); }

    TAVO_PERSISTENT(Persistent::tags::EKST, 1)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing.
    void Read(Persistent::TIStream& in) override;

private:
    Vindusarrangement arrangement_;
};
