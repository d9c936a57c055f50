#pragma once
// The pipe categories in use, for the category boxes of the settings dialogs: the
// union of the categories of every provider (every pipes document of the process),
// and the four standard categories.

#include <set>
#include <string>
#include <vector>

class LedningskategoriKatalog {
public:
    // Gives the categories it knows of.
    class Leverandoer {
    public:
        virtual ~Leverandoer();
        virtual std::set<std::string> GiKategorier() const = 0;
    };

    // The providers in registration order.
    static std::vector<Leverandoer*>& Leverandoerer();
    static void LeggTil(Leverandoer* leverandoer);
    // Found by identity; an unknown provider is ignored.
    static void Fjern(Leverandoer* leverandoer);

    // The sorted union of every provider's categories, each once.
    static std::set<std::string> GiKategorier();
    // "Vannledning", "Spillvannsledning", "Overvannsledning", "Pumpeledning".
    static const std::vector<std::string>& Standardkategorier();
};
