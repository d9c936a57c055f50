#pragma once
// Helpers of the pipe tests: points and pipes in one line, a reference master that
// names the pipes and culverts as the application does ("LDNR", "LEDN#<index>",
// "STRR"), a listener of the change messages, a straight-and-arc alignment with its
// geometry worked out by hand, and PSL text of objects.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/PersistentReference.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/model/Ledninger.h"
#include "tests/support/PslText.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pipetest {

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;

inline constexpr double kPi = 3.141592653589793;

// A free point at station s and offset a.
inline Ledningsknekk Knekk(double s, double a = 0.0) {
    Ledningsknekk k;
    k.SettProfilnummer(s);
    k.SettAvstand(a);
    return k;
}

// A point with an outgoing height (and the incoming one, when given).
inline Ledningsknekk Roer(double s, double ut, double a = 0.0) {
    Ledningsknekk k = Knekk(s, a);
    k.SettRoerhoeydePaafoelgende(ut);
    return k;
}

// The same point where the pipe ends (a gap follows).
inline Ledningsknekk Slutt(Ledningsknekk k) {
    k.SettPaafoelgendeLedning(false);
    return k;
}

inline Ledningsknekk Kum(Ledningsknekk k, const std::string& nummer, int diameter, double topp, double bunn) {
    k.SettNummer(nummer);
    k.SettDiameter(diameter);
    k.SettHoeydeTopp(topp);
    k.SettHoeydeBunn(bunn);
    return k;
}

inline bool ProevLegg(Ledning& l, const Ledningsknekk& k) {
    auto p = std::make_unique<Ledningsknekk>(k);
    unsigned at = 0;
    return l.Tilfoey(p, at);
}

inline void Legg(Ledning& l, std::initializer_list<Ledningsknekk> punkter) {
    for (const Ledningsknekk& k : punkter) ASSERT_TRUE(ProevLegg(l, k)) << "point at " << k.GiProfilnummer();
}

// A new pipe of the document, inserted at the end.
inline Ledning& NyLedning(Ledninger& d, const std::string& navn, const std::string& kategori = "Vannledning",
                          std::initializer_list<Ledningsknekk> punkter = {}) {
    auto l = std::make_unique<Ledning>(&d, navn, kategori, false);
    Ledning* p = l.get();
    Legg(*p, punkter);
    unsigned at = d.GiAntall();
    if (!d.Tilfoey(l, at)) throw std::logic_error("pipe " + navn + " refused");
    return *p;
}

inline std::vector<double> Stasjoner(const Ledning& l) {
    std::vector<double> s;
    for (unsigned i = 0; i < l.GiAntall(); ++i) s.push_back(l.Element(i).GiProfilnummer());
    return s;
}

inline std::vector<std::string> Navn(const Ledninger& d) {
    std::vector<std::string> n;
    for (unsigned i = 0; i < d.GiAntall(); ++i) n.push_back(d.Element(i).GiNavn());
    return n;
}

inline std::string Psl(const Persistent::Class& object) { return testsupport::PslOf(object); }
inline void ReadPsl(Persistent::Class& object, const std::string& text) { testsupport::ReadPslInto(object, text); }

// The text of the runtime error a step raises, or "(no error)".
inline std::string Feil(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// The application's object references, over one pipes document and one culvert
// table.
class Referanser : public PersistentReference::Master<std::string> {
public:
    Ledninger* ledninger = nullptr;
    Stikkrenner* stikkrenner = nullptr;

    std::string CreateReference(const PersistentReference::Object* o) override {
        if (ledninger && o == static_cast<const PersistentReference::Object*>(ledninger)) return "LDNR";
        if (const auto* l = dynamic_cast<const Ledning*>(o); l && ledninger) {
            for (unsigned i = 0; i < ledninger->GiAntall(); ++i)
                if (&ledninger->Element(i) == l) return "LEDN#" + std::to_string(i);
        }
        if (stikkrenner && o == static_cast<const PersistentReference::Object*>(stikkrenner)) return "STRR";
        throw std::logic_error("Tavo::CreateReference: Unknown object!");
    }
    PersistentReference::Object* Dereference(const std::string& t) override {
        if (t == "LDNR" && ledninger) return ledninger;
        if (t.rfind("LEDN", 0) == 0 && ledninger) {
            std::istringstream in(t.size() > 5 ? t.substr(5) : std::string());
            unsigned i = 0;
            if (!(in >> i)) throw std::logic_error("FinnElement: Korrupt referanse!");
            if (i >= ledninger->GiAntall()) throw std::logic_error("FinnElement: Ukjent referanse!");
            return &ledninger->Element(i);
        }
        if (t == "STRR" && stikkrenner) return stikkrenner;
        throw std::logic_error("Tavo::Dereference: Unknown reference!");
    }
};

// Hears the pipe (204) and culvert (205) change messages of the channel.
class Lytter : public Komponent {
public:
    Lytter() : Komponent(true, false) {}
    ~Lytter() override { Avregistrer(); }
    bool BehandleMelding(const Melding& m) override {
        if (m.code == kPipeChanged || m.code == kCulvertChanged) {
            const auto& e = static_cast<const LengdeEndring&>(m);
            hoert.push_back({m.code, m.sender, e.fra, e.til});
        }
        return false;
    }
    struct Hoert {
        int kode;
        Komponent* sender;
        double fra;
        double til;
    };
    std::size_t Antall(int kode) const {
        std::size_t n = 0;
        for (const Hoert& h : hoert) n += h.kode == kode;
        return n;
    }
    std::vector<Hoert> hoert;
};

using LedningView = testsupport::RecordingViewOf<Ledning>;
using LedningerView = testsupport::RecordingViewOf<Ledninger>;

// The test alignment: a straight north from (0, 0) over stations 0..100, then a
// right-hand arc of radius 100 about (100, 100) over a quarter circle, ending at
// (100, 200) heading east.
inline constexpr double kRadius = 100.0;
inline constexpr double kBueSlutt = 100.0 + kPi / 2 * kRadius;

inline std::unique_ptr<Horisontalkurvatur> RettOgBue() {
    auto h = std::make_unique<Horisontalkurvatur>();
    h->LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 100), 0.0, 100.0));
    h->LeggTil(std::make_unique<hkurv::Sirkelbue>(Point(0, 100), Point(100, 200), 100.0, kBueSlutt, kRadius));
    return h;
}

// The same alignment worked out by hand: the point at station s with offset a to
// the right, and the right-hand normal.
inline Point HaandPunkt(double s, double a) {
    if (s <= 100.0) return Point(a, s);
    const double t = (s - 100.0) / kRadius;
    return Point(100.0 - (kRadius - a) * std::cos(t), 100.0 + (kRadius - a) * std::sin(t));
}
inline tkl::linear_algebra::Vector HaandNormal(double s) {
    if (s <= 100.0) return {1.0, 0.0};
    const double t = (s - 100.0) / kRadius;
    return {std::cos(t), -std::sin(t)};
}

}  // namespace pipetest
