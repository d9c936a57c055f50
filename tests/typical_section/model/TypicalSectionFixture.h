#pragma once
// Shared pieces of the typical-section tests: a listener that records the change
// messages on the channel, a view that records the document's events, a station
// table, and helpers to give parameters points.

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "platform/Document.h"
#include "typical_section/model/CrossSectionStations.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParametre.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace typsec_test {

struct Range {
    int code;
    double from;
    double to;
};

// Hears every message on the channel and records the station ranges.
class Listener : public Komponent {
public:
    Listener() : Komponent(true, false) {}
    bool BehandleMelding(const Melding& melding) override {
        if (const auto* endring = dynamic_cast<const LengdeEndring*>(&melding))
            ranges.push_back({melding.code, endring->fra, endring->til});
        return false;
    }
    std::vector<Range> Take() {
        std::vector<Range> taken;
        taken.swap(ranges);
        return taken;
    }
    std::vector<Range> ranges;
};

// Counts the document's events.
class EventView : public platform::View {
public:
    bool Notify(int event, platform::NotifyItem) override {
        events.push_back(event);
        return true;
    }
    int Count(int event) const {
        int n = 0;
        for (int e : events) n += e == event;
        return n;
    }
    std::vector<int> events;
};

class Stations : public CrossSectionStations {
public:
    unsigned AntallProfiler() const override { return static_cast<unsigned>(stations.size()); }
    double Profilnummer(unsigned i) const override { return stations.at(i); }
    std::vector<double> stations;
};

inline void SetPoints(Normalprofil::Parameter& p, std::initializer_list<std::pair<double, double>> points) {
    p.Toem();
    for (const auto& [station, value] : points) {
        auto punkt = std::make_unique<VariabelPunkt>(VariabelPunkt{station, value});
        unsigned index = 0;
        ASSERT_TRUE(p.Tilfoey(punkt, index)) << station;
    }
}

inline std::vector<std::pair<double, double>> Points(const Normalprofil::Parameter& p) {
    std::vector<std::pair<double, double>> points;
    for (unsigned i = 0; i < p.GiAntall(); ++i) points.emplace_back(p.Element(i).Profilnummer, p.Element(i).Verdi);
    return points;
}

// A fresh channel for every test, so that earlier tests' components hear nothing.
class ChannelTest : public ::testing::Test {
protected:
    // In the constructor, before the derived fixture's members register.
    ChannelTest() { MeldingskanalImp::Instans().ResetForTests(); }
    ~ChannelTest() override { MeldingskanalImp::Instans().ResetForTests(); }
};

}  // namespace typsec_test
