#pragma once
// Inside the project document only.

#include "project/document/Parsell.h"

// The parts of an open project, made aside while a file is read.
struct Parsell::Deler {
    AdmInfo admInfo;
    std::unique_ptr<Kart> kart;
    std::unique_ptr<Profilinndeling> profilinndeling;
    std::unique_ptr<Vertikalkurvatur> vertikal;
    std::unique_ptr<Horisontalkurvatur> horisontal;
    std::unique_ptr<Normalprofil> normalprofil;
    std::unique_ptr<Ledninger> ledninger;
    std::unique_ptr<Stikkrenner> stikkrenner;
    std::unique_ptr<Tegninger> tegninger;
    Massebalanse::Korreksjonsfaktorer faktorer;
    ProsjektTilstand tilstand;
    bool harTilstand = false;

    // The cross-sections go first, as in Parsell::FjernDeler.
    ~Deler() {
        if (normalprofil) normalprofil->SettProfilinndeling(nullptr);
        profilinndeling.reset();
    }
};
