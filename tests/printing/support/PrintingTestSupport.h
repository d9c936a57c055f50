#pragma once
// Helpers of the printing tests: a project with administrative texts, its jobs, the
// PSL text of persistent objects, and the calls a drawer made on a recording DC.

#include "core/persistent/CloneAs.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/RecordingDC.h"
#include "printing/job/Utskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "tests/support/GoldenFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace printtest {

inline std::string PslOf(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    out << object;
    return text.str();
}

inline void ReadPslInto(Persistent::Class& object, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    in >> object;
}

// The administrative information the title block shows.
inline AdmInfo Admin() {
    AdmInfo a;
    a.ProsjektNavn = "Fv. 33 Eksempel";
    a.ProsjektNummer = "P-1234";
    a.ProsjektAnsvarlig = "Per Ansvar";
    a.Saksbehandler = "Siri Saksb";
    a.Oppdragsgiver.Navn = "Statens vegvesen";
    a.Konsulent.Navn = "Vegkonsult AS";
    a.Konsulent.Adresse = "Gate 1\r\n0150 Oslo";
    a.Konsulent.Telefon = " 22 00 00 00 ";
    a.Konsulent.EPost = "post@vk.no";
    return a;
}

// An opened new project whose drawings are the print batch.
inline std::unique_ptr<Parsell> NyParsell() {
    auto p = std::make_unique<Parsell>();
    EXPECT_TRUE(p->Open()) << p->GiFeilmelding();
    return p;
}

inline UtskriftBatch& Batch(Parsell& p) {
    auto* b = dynamic_cast<UtskriftBatch*>(&p.GiTegninger());
    EXPECT_NE(b, nullptr);
    return *b;
}

// Adds cross-sections at the stations to an opened project.
inline void LeggTilProfiler(Parsell& p, std::initializer_list<double> stasjoner) {
    for (double s : stasjoner) {
        auto t = p.GiTverrprofilSkaper().Ny();
        t->SettProfilnummer(s);
        unsigned at = p.GiProfilinndeling()->GiAntall();
        ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
    }
}

struct Linje {
    platform::Point fra;
    platform::Point til;
    int bredde = 0;
    platform::Colour farge = 0;
    bool operator==(const Linje&) const = default;
};

// The LineTo calls (from the current position) of the calls, with the pen in force.
inline std::vector<Linje> Linjer(const std::vector<platform::RecordedCall>& calls) {
    std::vector<Linje> linjer;
    for (const auto& c : calls) {
        if (c.kind == platform::RecordedCall::Kind::LineTo)
            linjer.push_back({c.points.at(0), c.points.at(1), c.pen.width, c.pen.colour});
    }
    return linjer;
}

inline std::vector<platform::RecordedCall> Tekster(const std::vector<platform::RecordedCall>& calls) {
    std::vector<platform::RecordedCall> t;
    for (const auto& c : calls)
        if (c.kind == platform::RecordedCall::Kind::TextOut) t.push_back(c);
    return t;
}

inline std::string Beskriv(const std::vector<platform::RecordedCall>& calls) {
    std::string s;
    for (const auto& c : calls) s += platform::describe(c) + "\n";
    return s;
}

// A drawer that pages every `steg` metres (the kinds' next-page rule in small).
class StegTegner : public UtskriftTegner {
public:
    // With frame and title block, as a job's drawer has them.
    explicit StegTegner(double steg = 100.0) : steg_(steg) {
        SettAlternativ(1, true);
        SettAlternativ(2, true);
    }
    double NesteSide(double s) const override { return s + steg_; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<StegTegner>(*this); }

private:
    double steg_;
};

// A drawer whose next page never moves on.
class StaaendeTegner : public UtskriftTegner {
public:
    double NesteSide(double s) const override { return s; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<StaaendeTegner>(*this); }
};

}  // namespace printtest
