#pragma once
// What the boundary tests share: a measured boundary whose points are handed to it,
// a listener that records the layer-boundary changes it hears, a view that records
// into the same log (so that the order of messages and view notifications shows),
// and the PSL text of a table body.

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/TIStream.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/tables/TabellBase.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "platform/Document.h"
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace boundarytest {

using Punkt = Skillelinje::Punkt;

// A boundary whose calculation gives the points it was handed.
class ProeveLagskille : public KorrigertLagskille {
public:
    explicit ProeveLagskille(std::vector<Punkt> punkter = {}, double profilnummer = 100)
        : KorrigertLagskille(0, profilnummer), punkter_(std::move(punkter)) {}
    ~ProeveLagskille() override { Avregistrer(); }

    static const std::string& StaticTag() {
        static const std::string tag("PRVE");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

    void SettPunkterForBeregning(std::vector<Punkt> punkter) {
        punkter_ = std::move(punkter);
        SettResultat(false);
    }

protected:
    bool UtfoerBeregning() override {
        Toem();
        // From the last: a point goes before those at its offset, so steps keep their order.
        for (auto it = punkter_.rbegin(); it != punkter_.rend(); ++it) TilfoeyPunkt(*it);
        return KorrigertLagskille::UtfoerBeregning();
    }

private:
    std::vector<Punkt> punkter_;
};

// An offset as the logs show it: F for the open ends.
inline std::string Offset(double x) {
    if (x == kNotGiven) return "F";
    if (x == -kNotGiven) return "-F";
    return tkl::FormatNumber(x, 6, false);
}

// One log for messages and view notifications, in the order they came.
struct Log {
    std::vector<std::string> entries;
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(entries);
        return taken;
    }
};

// Hears every message on the channel; logs the layer-boundary changes as
// "200 <station> [<from>, <to>]".
class Lytter : public Komponent {
public:
    explicit Lytter(Log& log) : Komponent(true, true), log_(log) {}
    ~Lytter() override { Avregistrer(); }
    bool BehandleMelding(const Melding& melding) override {
        if (melding.code == kLayerBoundaryChanged) {
            const auto& e = static_cast<const LagskilleEndring&>(melding);
            log_.entries.push_back("200 " + Offset(e.profilnummer) + " [" + Offset(e.fra) + ", " + Offset(e.til) +
                                   "]");
            lagskille = e.lagskille;
        }
        return false;
    }
    Lagskille* lagskille = nullptr;

private:
    Log& log_;
};

// Logs the view notifications of a table document as "view <offset>:<item>", with
// "view 4:<old>><new>" for a change.
class LogView : public platform::View {
public:
    LogView(Log& log, int base) : log_(log), base_(base) {}
    bool Notify(int event, platform::NotifyItem item) override {
        const int offset = event - base_;
        if (offset == 4) {
            const int* pair = platform::notifyPointer<int>(item);
            log_.entries.push_back("view 4:" + std::to_string(pair[0]) + ">" + std::to_string(pair[1]));
        } else {
            log_.entries.push_back("view " + std::to_string(offset) + ":" + std::to_string(item));
        }
        return true;
    }

private:
    Log& log_;
    int base_;
};

// The PSL text of a table body, and a body read from PSL text.
inline std::string BodyOf(const TabellBase& table) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    EXPECT_TRUE(table.SkrivAlle(out));
    return text.str();
}

inline bool ReadBody(TabellBase& table, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    return table.LesAlle(in);
}

// A fresh channel for each test, before the fixture's own components join it.
class ChannelTest : public ::testing::Test {
protected:
    ChannelTest() { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

}  // namespace boundarytest
