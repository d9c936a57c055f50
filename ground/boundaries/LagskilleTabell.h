#pragma once
// The sorted point tables of three measured boundary kinds (drill depth, map,
// levelling): a table document of the core that holds its points by value sorted by
// offset, and a Komponent on the message channel. Every insertion, change, deletion
// or clearing announces the offset interval of the cross-section it affects as a
// LagskilleEndring (200), before the table's views are told; while the channel is
// stopped or paused the views are not told, and hear one "all changed" (base + 5)
// when it opens again.
//
// Instances: LagskilleTabellT<KartLagskillePunkt> (map, base 140),
// LagskilleTabellT<NivellementLagskillePunkt> (levelling, base 160) and
// BordybdeLagskilleTabell (drill depth, base 150).
//
// Every point must be finite (the kind may ask more of it, see PunktFeil), and no
// two points share an offset; a refused point leaves the table, its views and the
// channel untouched. Reading a table body is all or nothing.

#include "core/calc/Komponent.h"
#include "core/tables/RadAvvisning.h"
#include "core/tables/TDTabellDoc.h"
#include "ground/boundaries/LagskillePunkter.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KorrigertLagskille;

class LagskilleTabell : public Komponent {
public:
    // The table of `lagskille` (not owned; it owns the table), registered with the
    // message channel and sending.
    explicit LagskilleTabell(KorrigertLagskille* lagskille);
    ~LagskilleTabell() override;

    KorrigertLagskille* GiLagskille() const { return lagskille_; }
    // The offset (metres) of point i.
    virtual double GiAvstand(unsigned i) const = 0;

    // Tells the views that everything changed (after the channel held them back, or
    // after an invalidation of everything).
    void Varsle(const Melding* melding) override;

protected:
    virtual unsigned AntallPunkter() const = 0;
    // Notifies the document's views with base + 5.
    virtual void VarsleAltEndret() = 0;

    // The messages of the change hooks; each runs after the table changed.
    void MeldTilfoeyd(unsigned i);
    void MeldSlettet(unsigned i);
    void MeldEndret(unsigned i, unsigned j);
    void MeldToemt();

    // Whether the views may be told now: while the channel is not open, no, and the
    // table asks to be notified when it opens.
    bool KanVarsle() const;

private:
    void Meld(double fra, double til);

    KorrigertLagskille* lagskille_;
};

template <class X>
class LagskilleTabellT : public TDSTabellDocT<X>, public LagskilleTabell {
public:
    // Room for 6 points; the table makes and owns its element creator.
    LagskilleTabellT(KorrigertLagskille* lagskille, int hendelsesbase, platform::Document* parent)
        : TDSTabellDocT<X>(parent, hendelsesbase, 6, nullptr), LagskilleTabell(lagskille) {}
    ~LagskilleTabellT() override { Avregistrer(); }

    double GiAvstand(unsigned i) const override { return this->Element(i).TableKey(); }

    // Whether a point may stand in the table at all, wherever it goes (PunktFeil).
    static bool GyldigPunkt(const X& punkt) { return PunktFeil(punkt).empty(); }

    bool KanTilfoeye(const X& punkt, unsigned i) const override {
        return GyldigPunkt(punkt) && TDSTabellDocT<X>::KanTilfoeye(punkt, i);
    }
    bool KanEndre(const X& punkt, unsigned i) const override {
        return GyldigPunkt(punkt) && TDSTabellDocT<X>::KanEndre(punkt, i);
    }
    // "kartpunktet i avstand 0 med høyden 9 kan ikke brukes, fordi et annet punkt har
    // samme avstand".
    std::string Avvisning(const X& punkt, unsigned i, bool endre) const override {
        return Avvist(punkt, ErAnnenRad(this->Finn(punkt), i, endre));
    }

    void Tilfoeyd(unsigned i) override {
        MeldTilfoeyd(i);
        TDSTabellDocT<X>::Tilfoeyd(i);
    }
    void Slettet(unsigned i) override {
        MeldSlettet(i);
        TDSTabellDocT<X>::Slettet(i);
    }
    void Endret(unsigned i, unsigned j) override {
        MeldEndret(i, j);
        TDSTabellDocT<X>::Endret(i, j);
    }
    void Toemt() override {
        MeldToemt();
        TDSTabellDocT<X>::Toemt();
    }

    bool SkalVarsle() const override { return KanVarsle(); }

    // Reads the count and every point, and checks them all before the table changes:
    // a point that cannot be read, is not valid, or shares its offset with another
    // refuses the whole body (false), and the table, its views and the channel stay
    // untouched.
    bool LesAlle(Persistent::TIStream& in) override {
        this->MerkLestAvvisning({});
        tkl::busy::Section whole(100, 100);
        const std::uint64_t count = in.ReadCount();
        const int parts = LesDeler(count);
        std::vector<X> read;
        std::vector<std::streamoff> starter;
        if (!this->LesVerdier(in, count, parts, read, &starter)) return false;
        std::size_t rad = 0;
        std::string feil = LestFeil(read, &rad);
        if (!feil.empty()) {
            // Said on the refused point's line.
            this->MerkLestAvvisning(std::move(feil), rad < starter.size() ? starter[rad] : -1);
            return false;
        }
        tkl::busy::Section step(1, parts);
        return this->Erstatt(read);
    }

    // Why points read from a file cannot make a table, in the words of Avvisning: the
    // first that is not valid or shares its offset with one read before it, its index
    // in `rad` when given. Empty when they can.
    static std::string LestFeil(const std::vector<X>& punkter, std::size_t* rad = nullptr) {
        std::set<double> avstander;
        for (std::size_t i = 0; i < punkter.size(); ++i) {
            const X& punkt = punkter[i];
            const bool gyldig = GyldigPunkt(punkt);
            if (gyldig && avstander.insert(TableElementTraits<X>::Key(punkt)).second) continue;
            if (rad) *rad = i;
            return Avvist(punkt, gyldig);
        }
        return std::string();
    }

    // Fills an empty table with points that are valid, sorted by offset and of unique
    // offsets (as a boundary held them before it made its table): nothing changes
    // for anyone, so no hook runs and no message or notification goes out.
    void Fyll(const std::vector<X>& punkter) { this->elementer_.assign(punkter.begin(), punkter.end()); }

protected:
    unsigned AntallPunkter() const override { return this->GiAntall(); }
    void VarsleAltEndret() override { this->NotifyViews(this->GiHendelsesbase() + TabellDocBase::kToemt, 0); }

private:
    // The refusal of a point: the rule of its kind it breaks, else (`avstandBrukt`)
    // that another point has its offset. Empty when it breaks none.
    static std::string Avvist(const X& punkt, bool avstandBrukt) {
        std::string feil = PunktFeil(punkt);
        if (feil.empty() && avstandBrukt) feil = "et annet punkt har samme avstand";
        return RadAvvisning(PunktTekst(punkt), feil);
    }
};

// The drill-depth points: besides a unique finite offset, a depth of 0 or more
// (PunktFeil of the drill-depth point).
class BordybdeLagskilleTabell : public LagskilleTabellT<BordybdeLagskillePunkt> {
public:
    static constexpr int kHendelsesbase = 150;

    BordybdeLagskilleTabell(KorrigertLagskille* lagskille, platform::Document* parent)
        : LagskilleTabellT<BordybdeLagskillePunkt>(lagskille, kHendelsesbase, parent) {}
};
