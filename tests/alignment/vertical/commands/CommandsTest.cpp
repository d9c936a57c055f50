// The undoable commands of the vertical alignment: each one run, undone, redone,
// written with the history and replayed on a fresh copy; failures that change
// nothing; descriptions and stored forms.

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/action/History.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Errors.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TIStream_PSL.h"
#include "core/services/ReferanseRegister.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>

using namespace testsupport::tolerance;

using namespace verttest;
using namespace VertikalkurvaturHandling;
using tkl::geometry::Line;
using tkl::linear_algebra::Vector;

namespace {

const std::vector<Vp> kStart{{0, 0, 0}, {100, 2, 1000}, {200, 0, 1000}, {300, 2, 0}};

std::string Error(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        for (const Vp& v : kStart) ASSERT_TRUE(TryAdd(k, v));
        registry.Registrer(&k, "VKRV");
        history.SetTickSource([this] { return now += 1000; });
    }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }

    // Writes the history, reads it back and does every done command again on a fresh
    // alignment with the starting values, which the reference then names.
    std::vector<Vp> Replay() {
        const std::string text = Psl(history);
        Vertikalkurvatur fresh;
        for (const Vp& v : kStart) EXPECT_TRUE(TryAdd(fresh, v));
        registry.Registrer(&fresh, "VKRV");
        Action::History back;
        ReadPsl(back, text);
        EXPECT_EQ(Psl(back), text);
        for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
        registry.Registrer(&k, "VKRV");
        return Values(fresh);
    }

    std::uint32_t now = 0;
    Vertikalkurvatur k;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    Action::History history;
};

TEST_F(CommandsTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Case {
        const char* beskrivelse;
        std::function<std::unique_ptr<Action::Command>(Vertikalkurvatur&)> lag;
    };
    const std::vector<Case> cases{
        {"tilføying av vinkelpunkt #4",
         [](Vertikalkurvatur& v) { return std::make_unique<TilfoeyVinkelpunkt>(v, Vinkelpunkt({250, 1}, 0), 0); }},
        {"endring av vinkelpunkt #2",
         [](Vertikalkurvatur& v) { return std::make_unique<EndreVinkelpunkt>(v, Vinkelpunkt({100, 2.5}, 1000), 1); }},
        {"endring av radius i vinkelpunkt #2",
         [](Vertikalkurvatur& v) { return std::make_unique<EndreRadius>(v, Vinkelpunkt({100, 2.5}, 1500), 1); }},
        {"flytting av kurvepunkt ved vinkelpunkt #3",
         [](Vertikalkurvatur& v) { return std::make_unique<EndreKurvepunkt>(v, Vinkelpunkt({200, 0}, 800), 2); }},
        {"sletting av vinkelpunkt #4", [](Vertikalkurvatur& v) { return std::make_unique<SlettVinkelpunkt>(v, 3); }},
        {"høydeforskyvning av vertikalkurvatur 0.5 meter",
         [](Vertikalkurvatur& v) { return std::make_unique<Hoeydeforskyv>(v, 0.5); }},
        {"forskyvning av tangent #2",
         [](Vertikalkurvatur& v) {
             const Vinkelpunkt& a = v.Element(1);
             return std::make_unique<FlyttTangent>(v, 1, Line(Point(a.x, a.y + 0.3), Vector(100, -2.5)));
         }},
        {"endring av stigningen til tangent #1",
         [](Vertikalkurvatur& v) { return std::make_unique<EndreStigning>(v, 0, 0.03); }},
    };
    TallFormat hoeyde = *HentTallFormat(Hoeyde);
    TallFormatForvalter::Installed()->SettTallFormat(Hoeyde, TallFormat{10, 2});
    for (const Case& c : cases) {
        const std::vector<Vp> before = Values(k);
        auto command = c.lag(k);
        ASSERT_NO_THROW(history.Execute(*command)) << c.beskrivelse;
        const std::vector<Vp> after = Values(k);
        EXPECT_FALSE(SameVps(after, before, kTight)) << c.beskrivelse << ": nothing changed";
        Action::Command& done = history.At(history.Position() - 1);
        EXPECT_EQ(done.Description(), c.beskrivelse);
        history.Undo();
        EXPECT_TRUE(SameVps(Values(k), before, kTight)) << c.beskrivelse << " undone";
        history.Redo();
        EXPECT_TRUE(SameVps(Values(k), after, kTight)) << c.beskrivelse << " redone";
    }
    TallFormatForvalter::Installed()->SettTallFormat(Hoeyde, hoeyde);
    EXPECT_EQ(history.Size(), cases.size());
    EXPECT_TRUE(SameVps(Replay(), Values(k), kTight));
}

TEST_F(CommandsTest, FailedCommandsChangeNothingAndAreNotRecorded) {
    const std::vector<Vp> before = Values(k);
    struct Case {
        const char* feil;
        std::function<std::unique_ptr<Action::Command>()> lag;
    };
    const std::vector<Case> cases{
        // A refusal of the table names the VPI and the rule it breaks.
        {"Tilfoey sviktet: vinkelpunktet i profilnummer 100 med h\xF8yden 5 kan ikke brukes, fordi et annet "
         "vinkelpunkt har samme profilnummer",
         [this] { return std::make_unique<TilfoeyVinkelpunkt>(k, Vinkelpunkt({100, 5}, 0), 0); }},
        {"Endre sviktet: vinkelpunktet i profilnummer 100 med h\xF8yden 2 kan ikke brukes, fordi kurven g\xE5r inn "
         "i kurven til neste vinkelpunkt",
         [this] { return std::make_unique<EndreRadius>(k, Vinkelpunkt({100, 2}, 4000), 1); }},
        {"Slett sviktet", [this] { return std::make_unique<SlettVinkelpunkt>(k, 9); }},
        // The gradient of the neighbouring tangent on either side: the move says why,
        // as the window does.
        {"Flytting av tangent sviktet: tangent 2 (fra profilnummer 100) kan ikke flyttes dit, fordi den nye "
         "linjen blir parallell med tangenten ved siden av",
         [this] { return std::make_unique<EndreStigning>(k, 1, 0.02); }},
        {"Flytting av tangent sviktet: tangent 2 (fra profilnummer 100) kan ikke flyttes dit, fordi den nye "
         "linjen blir parallell med tangenten ved siden av",
         [this] { return std::make_unique<EndreStigning>(k, 1, -0.02 + 0.04); }},
        {"Flytting av tangent sviktet: tangent 1 (fra profilnummer 0) kan ikke flyttes dit, fordi den nye "
         "linjen blir parallell med tangenten ved siden av",
         [this] { return std::make_unique<EndreStigning>(k, 0, -0.02); }},
        // Lifting tangent 1 by 40 m pushes the VPIs past their neighbours: the moved
        // VPI in the words of the table's refusal.
        {"Flytting av tangent sviktet: vinkelpunktet i profilnummer 1100 med h\xF8yden 22 kan ikke brukes, fordi "
         "kurven til neste vinkelpunkt g\xE5r inn i kurven til vinkelpunktet etter",
         [this] { return std::make_unique<FlyttTangent>(k, 1, Line(Point(100, 42), Vector(100, -2))); }},
        // The last VPI has no tangent to its right.
        {"Flytting av tangent sviktet",
         [this] { return std::make_unique<FlyttTangent>(k, 3, Line(Point(300, 3), Vector(1, 0))); }},
    };
    for (const Case& c : cases) {
        auto command = c.lag();
        EXPECT_EQ(Error([&] { history.Execute(*command); }), c.feil);
        EXPECT_TRUE(SameVps(Values(k), before, 0)) << c.feil;
    }
    EXPECT_TRUE(history.IsEmpty());

    // A reference that names nothing is a failed command, never a followed pointer.
    Hoeydeforskyv shift(k, 1.0);
    registry.Fjern(&k);
    EXPECT_EQ(Error([&] { history.Execute(shift); }), "Hoeydeforskyvning av vertikalkurvatur sviktet");
    EXPECT_TRUE(SameVps(Values(k), before, 0));
}

// The check the history asks before executing (and a history file before its
// replay): values that no alignment could take are refused; a reference that names
// nothing fails with the command's own error, as its Do would.
TEST_F(CommandsTest, ValidityChecksStoredValuesAndTheReference) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::unique_ptr<Action::Command> command;
        bool valid;
        const char* feil;  // when the alignment has gone
    };
    std::vector<Case> cases;
    cases.push_back({"shift", std::make_unique<Hoeydeforskyv>(k, 0.5), true,
                     "Hoeydeforskyvning av vertikalkurvatur sviktet"});
    cases.push_back({"shift by no number", std::make_unique<Hoeydeforskyv>(k, nan), false,
                     "Hoeydeforskyvning av vertikalkurvatur sviktet"});
    cases.push_back({"tangent", std::make_unique<FlyttTangent>(k, 1, Line(Point(100, 3), Vector(100, -2))), true,
                     "Flytting av tangent sviktet"});
    cases.push_back({"tangent through no point",
                     std::make_unique<FlyttTangent>(k, 1, Line(Point(nan, 3), Vector(100, -2))), false,
                     "Flytting av tangent sviktet"});
    cases.push_back({"gradient", std::make_unique<EndreStigning>(k, 1, 0.01), true, "Flytting av tangent sviktet"});
    cases.push_back({"add", std::make_unique<TilfoeyVinkelpunkt>(k, Vinkelpunkt({250, 1}, 0), 0), true,
                     "Tilfoey sviktet"});
    cases.push_back({"radius", std::make_unique<EndreRadius>(k, Vinkelpunkt({100, 2}, 2000), 1), true,
                     "Endre sviktet"});
    cases.push_back({"delete", std::make_unique<SlettVinkelpunkt>(k, 2), true, "Slett sviktet"});
    for (const Case& c : cases) EXPECT_EQ(c.command->IsValid(), c.valid) << c.what;

    const std::vector<Vp> before = Values(k);
    history.Execute(*cases[1].command);
    EXPECT_TRUE(history.IsEmpty()) << "a refused command is not executed";
    EXPECT_TRUE(SameVps(Values(k), before, 0));

    registry.Fjern(&k);
    for (const Case& c : cases) EXPECT_EQ(Error([&] { c.command->IsValid(); }), c.feil) << c.what;
}

TEST_F(CommandsTest, TangentMovesSlideAlongTheNeighbouringTangents) {
    // Tangent 1 lifted by 0.3: VPI 1 slides along tangent 0 (gradient 0.02), VPI 2
    // along tangent 2 (gradient 0.02).
    FlyttTangent move(k, 1, Line(Point(100, 2.3), Vector(100, -2)));
    history.Execute(move);
    EXPECT_NEAR(k.Element(1).x, 107.5, kTight);
    EXPECT_NEAR(k.Element(1).y, 2.15, kTight);
    EXPECT_NEAR(k.Element(2).x, 207.5, kTight);
    EXPECT_NEAR(k.Element(2).y, 0.15, kTight);
    const auto& done = dynamic_cast<FlyttTangent&>(history.At(0));
    EXPECT_EQ(done.GammelLinje().point, Point(100, 2));
    EXPECT_EQ(done.GammelLinje().direction, Vector(100, -2));

    // Tangent 0: the first VPI moves vertically onto the new line.
    EndreStigning steeper(k, 0, 0.01);
    history.Execute(steeper);
    EXPECT_EQ(k.Element(0).x, 0.0);
    EXPECT_NEAR(k.Element(0).y, 0.0, kExact);
    EXPECT_NEAR((k.Element(1).y - k.Element(0).y) / (k.Element(1).x - k.Element(0).x), 0.01, kExact);

    // The gradient the tangent already has: nothing moves, the command is recorded.
    const std::vector<Vp> before = Values(k);
    EndreStigning same(k, 0, 0.01);
    history.Execute(same);
    EXPECT_TRUE(SameVps(Values(k), before, kTight));
    EXPECT_EQ(history.Size(), 3u);

    // Two VPIs: both move vertically onto the line.
    Vertikalkurvatur two;
    Fill(two, {{0, 5, 0}, {100, 6, 0}});
    registry.Registrer(&two, "VKRV");
    FlyttTangent both(two, 0, Line(Point(50, 10), Vector(1, 0.1)));
    both.Do();
    EXPECT_TRUE(SameVps(Values(two), {{0, 5, 0}, {100, 15, 0}}, kTight));
    both.Undo();
    EXPECT_TRUE(SameVps(Values(two), {{0, 5, 0}, {100, 6, 0}}, kTight));
    registry.Registrer(&k, "VKRV");
}

// A tangent's gradient keeps the kind it is typed in (per mille, in the tangent dialog
// and the VPI table) however it comes in: a turn or a move past its range is refused
// before anything changes, naming the tangent and the value; stored, it is refused by
// the reader naming the value, also where values that stand alone are set to the
// nearest ends of their ranges: the gradient places the VPIs.
TEST_F(CommandsTest, ATangentsGradientKeepsItsKindWhenMadeAndWhenRead) {
    Vertikalkurvatur two;
    Fill(two, {{0, 5, 0}, {100, 6, 0}});
    registry.Registrer(&two, "VKRV");
    struct Case {
        const char* what;
        std::function<std::unique_ptr<FlyttTangent>()> lag;
        double promille;     // as the reader reads it
        const char* avvist;  // the value as the refusal writes it; null: taken
    };
    const Case cases[] = {
        {"the steepest rise", [&] { return std::make_unique<EndreStigning>(two, 0, 1.0); }, 1000, nullptr},
        {"the steepest fall", [&] { return std::make_unique<EndreStigning>(two, 0, -1.0); }, -1000, nullptr},
        {"a dragged line at the steepest fall",
         [&] { return std::make_unique<FlyttTangent>(two, 0, Line(Point(50, 10), Vector(-2, 2))); }, -1000, nullptr},
        {"just past the steepest rise", [&] { return std::make_unique<EndreStigning>(two, 0, 1.00001); }, 1000.01,
         "1000.01"},
        {"a dragged line past the steepest fall",
         [&] { return std::make_unique<FlyttTangent>(two, 0, Line(Point(50, 10), Vector(-2, 3))); }, -1500, "-1500"},
        // The alignment itself takes tangents up to 100 m/m between VPIs typed by
        // station and height; a command that turns one keeps to what the field types.
        {"a gradient of 50 m/m", [&] { return std::make_unique<EndreStigning>(two, 0, 50.0); }, 50000, "50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vp> before = Values(two);
        auto command = c.lag();
        const std::string feil = Error([&] { history.Execute(*command); });
        if (!c.avvist) {
            EXPECT_EQ(feil, "(no error)");
            history.Undo();
        } else {
            EXPECT_EQ(feil, std::string("Tangent 1 (fra profilnummer 0) ville f\xE5 promilleverdien ") + c.avvist +
                                ", som er utenfor det en parsell kan holde (promilleverdier fra -1000 til 1000 \x89). "
                                "Ingenting er endret.");
        }
        EXPECT_TRUE(SameVps(Values(two), before, kTight));

        // Its stored form, as a replayed history or a project's journal holds it.
        const std::string text = Psl(*command);
        std::vector<std::pair<PSL::RoadQuantity, double>> heard;
        const auto les = [&](PSL::RoadValueRepairs* repairs) {
            heard.clear();
            PSL::RoadValueReadWatch watch([&](PSL::RoadQuantity q, double v) { heard.emplace_back(q, v); });
            auto back = command->Clone();
            std::istringstream tekst(text);
            PSL::TIStream_PSL in(tekst);
            in.SetRoadValueRepairs(repairs);
            back->Read(in);
            return std::unique_ptr<FlyttTangent>(dynamic_cast<FlyttTangent*>(back.release()));
        };
        if (!c.avvist) {
            const auto back = les(nullptr);
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.back().first, PSL::RoadQuantity::PerMille);
            EXPECT_NEAR(heard.back().second, c.promille, 1e-9);
            EXPECT_EQ(Psl(*back), text);
            continue;
        }
        try {
            les(nullptr);
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::PerMille);
            EXPECT_NEAR(e.Value(), c.promille, 1e-9);
            EXPECT_EQ(std::string(e.what()), std::string("Filen har promilleverdien ") + c.avvist +
                                                 ", som er utenfor det en parsell kan holde (promilleverdier fra "
                                                 "-1000 til 1000 \x89).");
        }
        // The gradient places the VPIs the tangent moves: never set to the nearest
        // end of its range, where it would move them elsewhere.
        PSL::RoadValueRepairs repairs;
        try {
            les(&repairs);
            ADD_FAILURE() << "read with repairs";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with(" Promilleverdien er en del av geometrien og kan ikke flyttes: "
                                                        "satt til n\xE6rmeste grense ville ogs\xE5 andre data flytte "
                                                        "seg."))
                << e.what();
        }
        EXPECT_TRUE(repairs.List().empty());
    }
    // A vertical line has no gradient at all: refused, never set to an end.
    FlyttTangent loddrett(two, 0, Line(Point(50, 10), Vector(0, 1)));
    EXPECT_NE(Error([&] { history.Execute(loddrett); }).find("Tangent 1 (fra profilnummer 0) ville f\xE5 "),
              std::string::npos);
    PSL::RoadValueRepairs repairs;
    std::istringstream tekst(Psl(loddrett));
    PSL::TIStream_PSL in(tekst);
    in.SetRoadValueRepairs(&repairs);
    FlyttTangent back;
    EXPECT_THROW(back.Read(in), PSL::XOutOfRoadRange);
    EXPECT_TRUE(history.IsEmpty() || history.Position() == 0);
    registry.Registrer(&k, "VKRV");
}

TEST_F(CommandsTest, HeightShiftUndoneRestoresAndAnnouncesTwice) {
    Listener listener;
    Hoeydeforskyv shift(k, -1.25);
    history.Execute(shift);
    EXPECT_NEAR(k.Element(2).y, -1.25, kExact);
    history.Undo();
    EXPECT_TRUE(SameVps(Values(k), kStart, kExact));
    ASSERT_EQ(listener.heard.size(), 2u);
    for (const auto& h : listener.heard) {
        EXPECT_EQ(h.art, 3);
        EXPECT_EQ(h.fra, -kOpenRangeEnd);
    }
}

TEST_F(CommandsTest, StoredForms) {
    EndreStigning gradient(k, 0, 0.01);
    const std::string text = Psl(gradient);
    EXPECT_EQ(text.rfind("CVKG 1\nCVKF 2\nCVKB 1\nCMND 1\n", 0), 0u) << text;
    EndreStigning back;
    ReadPsl(back, text);
    EXPECT_EQ(back.Indeks(), 0);
    EXPECT_EQ(back.NyLinje().direction, Vector(1, 0.01));
    EXPECT_EQ(Psl(back), text);

    // A move stored by an older version has no reader.
    FlyttTangent move(k, 1, Line(Point(100, 2.3), Vector(100, -2)));
    std::string old = Psl(move);
    ASSERT_EQ(old.rfind("CVKF 2\n", 0), 0u);
    old.replace(0, 6, "CVKF 1");
    FlyttTangent none;
    EXPECT_THROW(ReadPsl(none, old), Persistent::XVersion);

    // The table commands: base part, then the new index and the old values.
    EndreVinkelpunkt change(k, Vinkelpunkt({100, 2.5}, 1000), 1);
    change.Do();
    const std::string changed = Psl(change);
    EXPECT_EQ(changed.rfind("CVKE 1\nCVKB 1\nCMND 1\n", 0), 0u) << changed;
    EndreVinkelpunkt changeBack;
    ReadPsl(changeBack, changed);
    EXPECT_EQ(changeBack.Foer().Tekst(), "VVPT 1\n100 2\n1000\n");
    EXPECT_EQ(Psl(changeBack), changed);

    Hoeydeforskyv shift(k, 0.25);
    Hoeydeforskyv shiftBack;
    ReadPsl(shiftBack, Psl(shift));
    EXPECT_EQ(shiftBack.Forskyvning(), 0.25);
    EXPECT_EQ(shiftBack.Referanse(), "VKRV");
}

}  // namespace
