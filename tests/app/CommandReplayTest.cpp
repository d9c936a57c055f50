// Replaying a command-history file (".chst") on the open project with the real
// commands of the horizontal alignment and the typical section: every command is
// checked against the project before the first of them is done, so a file whose
// fifth command cannot run changes nothing at all.

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "app/StartUp.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/TOStream_PSL.h"
#include "core/services/ReferanseRegister.h"
#include "pipes/culverts/StikkrenneHandling.h"
#include "pipes/culverts/Stikkrenner.h"
#include "tests/support/TestEnvironment.h"
#include "typical_section/commands/NormalprofilHandling.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/VegParameter.h"
#include "ui/history/KommandoListe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

namespace {

using hkurv::Point;

std::string PslOf(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    object.Write(out);
    return text.str();
}

// One project: an alignment of two straights at a right angle and a typical
// section, neither of them changed since it was opened.
struct Project {
    Project() {
        alignment.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(100, 0), 0, 100));
        alignment.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(100, 0), Point(100, 100), 100, 200));
        alignment.SetDirty(false);
        section.SetDirty(false);
    }
    void Name(ReferanseRegister& registry) {
        registry.Registrer(&alignment, "HKRV");
        registry.Registrer(&section, "VEGD");
    }

    Horisontalkurvatur alignment;
    Normalprofil section;
};

class CommandReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavo::StartUp();
        previousFormats = TallFormatForvalter::Install(&formats);
        MeldingskanalImp::Instans().ResetForTests();
        recording.SetTickSource([this] { return now += 1000; });  // never merged
    }
    void TearDown() override {
        MeldingskanalImp::Instans().ResetForTests();
        TallFormatForvalter::Install(previousFormats);
        tavo::ShutDown();
    }

    // Four commands on both documents, done on the project they are recorded on;
    // the fifth comes from the test.
    void RecordFirstFour(Project& project) {
        HorisontalkurvaturHandling::TilfoeyElement add(
            project.alignment, hkurv::Rettlinje(Point(100, 100), Point(100, 200), 200, 300), 2);
        recording.Execute(add);
        NormalprofilHandling::SettParameter width(project.section, 16, 0, 10, 3.5);
        recording.Execute(width);
        HorisontalkurvaturHandling::BeregnProfilnummer stations(project.alignment, 1000, Point(0, 0));
        recording.Execute(stations);
        NormalprofilHandling::SettUtstrekning extent(project.section, UtstrekningAvgrenset, 1000, 1250);
        recording.Execute(extent);
        ASSERT_EQ(recording.Size(), 4u);
    }
    std::string File() const {
        std::ostringstream text;
        PSL::TOStream_PSL out(text);
        recording.Write(out);
        return text.str();
    }

    NumberFormatSettings formats{tavo::test::homeDir() / "tavowin.ini"};
    TallFormatForvalter* previousFormats = nullptr;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    std::uint32_t now = 0;
    Action::History recording;
};

TEST_F(CommandReplayTest, AnIntactFileBringsAFreshProjectToTheRecordedState) {
    Project recorded;
    recorded.Name(registry);
    RecordFirstFour(recorded);
    NormalprofilHandling::SettParameter fifth(recorded.section, 16, 1, 50, 4.25);
    recording.Execute(fifth);
    const std::string file = File();

    Project fresh;
    fresh.Name(registry);
    Action::History history;
    std::istringstream in(file);
    ASSERT_TRUE(kommandoliste::SpillAv(in, history, [] { return true; }));
    EXPECT_EQ(PslOf(fresh.alignment), PslOf(recorded.alignment));
    EXPECT_EQ(PslOf(fresh.section), PslOf(recorded.section));
    EXPECT_EQ(history.Size(), 5u);
    EXPECT_EQ(history.Position(), 5u);
}

// The fifth command of the file cannot run in the open project: the file is
// refused before the first command is done, so no document is touched (not even
// changed and changed back) and the history stays as it was.
TEST_F(CommandReplayTest, AFileWhoseFifthCommandCannotRunChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(Project&)> recordFifth;
        // Spoils the file after writing (or leaves it).
        std::function<void(std::string&)> spoil;
        // The stored command cannot even be read back (a number that is not finite):
        // the file is refused while it is read, before any command is checked.
        bool refusedOnReading = false;
    };
    Project other;
    const Case cases[] = {
        {"names an alignment that the open project does not have",
         [&](Project&) {
             registry.Registrer(&other.alignment, "HKRV 2");
             HorisontalkurvaturHandling::EndreElement change(
                 other.alignment, hkurv::Rettlinje(Point(0, 0), Point(90, 0), 0, 90), 0);
             recording.Execute(change);
             registry.Fjern(&other.alignment);
         },
         {}},
        {"names a typical section that the open project does not have",
         [&](Project&) {
             registry.Registrer(&other.section, "VEGD 2");
             NormalprofilHandling::Ny reset(other.section);
             recording.Execute(reset);
             registry.Fjern(&other.section);
         },
         {}},
        {"holds a parameter value that is not a number",
         // The program never writes such a value: it is put into the file afterwards.
         [&](Project& project) { recording.Add(NormalprofilHandling::SettParameter(project.section, 16, 1, 50, 4321.5)); },
         [](std::string& file) {
             const std::size_t at = file.rfind("4321.5");
             ASSERT_NE(at, std::string::npos);
             file.replace(at, 6, "nan");
         },
         true},
        {"holds an element text that is no element",
         [&](Project& project) {
             recording.Add(HorisontalkurvaturHandling::TilfoeyElement(
                 project.alignment, hkurv::Rettlinje(Point(0, 0), Point(-50, 0), -50, 0), 0));
         },
         [](std::string& file) {
             // The last element text of the file is the fifth command's.
             const std::string element = "HKRL 1\\nHKEL 1\\n";
             const std::size_t at = file.rfind(element);
             ASSERT_NE(at, std::string::npos);
             file.replace(at, element.size(), "VEGD 10\\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recording.Clear();
        Project recorded;
        recorded.Name(registry);
        RecordFirstFour(recorded);
        c.recordFifth(recorded);
        std::string file = File();
        if (c.spoil) c.spoil(file);
        ASSERT_EQ(recording.Position(), 5u);

        Project fresh;
        fresh.Name(registry);
        const std::string alignmentBefore = PslOf(fresh.alignment);
        const std::string sectionBefore = PslOf(fresh.section);
        Action::History history;
        NormalprofilHandling::SettParameter earlier(fresh.section, 17, 0, 0, 2.0);
        history.Add(earlier);
        std::istringstream in(file);
        try {
            kommandoliste::SpillAv(in, history, [] { return true; });
            ADD_FAILURE() << "the file was replayed";
        } catch (const kommandoliste::Feil& e) {
            const std::string text = e.what();
            const std::string fifth = recording.At(4).Description();
            if (c.refusedOnReading) {
                EXPECT_EQ(text.rfind("Linje ", 0), 0u) << text;
                // The value named as it stands.
                EXPECT_NE(text.find(" har verdien nan, som ikke er et tall"), std::string::npos) << text;
            } else {
                // The command is named with its line in the file.
                const std::string head = "Kommandoen \"" + fifth + "\" på linje ";
                EXPECT_EQ(text.rfind(head, 0), 0u) << text;
                EXPECT_EQ(text.find(" kan ikke utføres", head.size()),
                          text.find_first_not_of("0123456789", head.size()))
                    << text;
                EXPECT_NE(text.find("Prosjektet er ikke endret."), std::string::npos) << text;
            }
        }
        EXPECT_EQ(PslOf(fresh.alignment), alignmentBefore);
        EXPECT_EQ(PslOf(fresh.section), sectionBefore);
        EXPECT_FALSE(fresh.alignment.IsDirty()) << "a command was done and undone again";
        EXPECT_FALSE(fresh.section.IsDirty()) << "a command was done and undone again";
        ASSERT_EQ(history.Size(), 1u);
        EXPECT_EQ(history.At(0).Description(), earlier.Description());
    }
}

// The checks that the history asks before it executes a command: a stored value
// that no document could take is refused, a reference that names nothing fails
// with the command's own error, exactly as its Do would.
TEST_F(CommandReplayTest, ValidityOfEachFamily) {
    Project recorded;
    recorded.Name(registry);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Horisontalkurvatur& a = recorded.alignment;
    Normalprofil& s = recorded.section;
    const hkurv::Rettlinje straight(Point(0, 0), Point(50, 0), 0, 50);
    struct Case {
        const char* what;
        std::unique_ptr<Action::Command> command;
        bool valid;
    };
    std::vector<Case> cases;
    cases.push_back({"add", std::make_unique<HorisontalkurvaturHandling::TilfoeyElement>(a, straight, 0), true});
    cases.push_back({"change", std::make_unique<HorisontalkurvaturHandling::EndreElement>(a, straight, 0), true});
    cases.push_back({"delete", std::make_unique<HorisontalkurvaturHandling::SlettElement>(a, 1), true});
    cases.push_back({"delete beyond the table: known only when it runs",
                     std::make_unique<HorisontalkurvaturHandling::SlettElement>(a, 40), true});
    cases.push_back({"arc", std::make_unique<HorisontalkurvaturHandling::BeregnSirkelbue>(a, 1, 50), true});
    cases.push_back({"arc of no finite radius",
                     std::make_unique<HorisontalkurvaturHandling::BeregnSirkelbue>(a, 1, nan), false});
    cases.push_back({"arc at a negative index",
                     std::make_unique<HorisontalkurvaturHandling::BeregnSirkelbue>(a, -1, 50), false});
    cases.push_back({"stations from an infinite start",
                     std::make_unique<HorisontalkurvaturHandling::BeregnProfilnummer>(a, inf, Point(0, 0)), false});
    cases.push_back({"coordinates", std::make_unique<HorisontalkurvaturHandling::BeregnKoordinater>(
                                        a, Point(0, 0), hkurv::Vector(0, 1)), true});
    cases.push_back({"coordinates in no direction", std::make_unique<HorisontalkurvaturHandling::BeregnKoordinater>(
                                                        a, Point(0, 0), hkurv::Vector(nan, 1)), false});
    cases.push_back({"parameter", std::make_unique<NormalprofilHandling::SettParameter>(s, 16, 0, 10, 3), true});
    cases.push_back({"parameter at no station",
                     std::make_unique<NormalprofilHandling::SettParameter>(s, 16, 0, nan, 3), false});
    cases.push_back({"initialise", std::make_unique<NormalprofilHandling::Ny>(s), true});
    cases.push_back({"clean-up", std::make_unique<NormalprofilHandling::Opprydding>(s, 2, 10), true});
    cases.push_back({"clean-up of an unknown mode",
                     std::make_unique<NormalprofilHandling::Opprydding>(s, 3, 10), false});
    cases.push_back({"extent", std::make_unique<NormalprofilHandling::SettUtstrekning>(s, 1, 0, 100), true});
    cases.push_back({"extent of an unknown mode",
                     std::make_unique<NormalprofilHandling::SettUtstrekning>(s, 7, 0, 100), false});
    cases.push_back({"extent to an infinite end",
                     std::make_unique<NormalprofilHandling::SettUtstrekning>(s, 1, 0, inf), false});
    for (const Case& c : cases) EXPECT_EQ(c.command->IsValid(), c.valid) << c.what;

    // A refused command is not executed: nothing changes and nothing is recorded.
    const std::string before = PslOf(s);
    NormalprofilHandling::SettParameter bad(s, 16, 0, 10, nan);
    recording.Execute(bad);
    EXPECT_EQ(PslOf(s), before);
    EXPECT_TRUE(recording.IsEmpty());

    // With the documents gone from the register, each command fails with its error.
    registry.Fjern(&a);
    registry.Fjern(&s);
    EXPECT_THROW(cases[0].command->IsValid(), std::runtime_error);
    try {
        cases[4].command->IsValid();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), HorisontalkurvaturHandling::kBeregningSviktet);
    }
    EXPECT_ANY_THROW(cases[10].command->IsValid());
}

// A history whose commands hold a station, a height or a width no road has is
// refused before its first command runs, against the same ranges as an import; the
// project and the history stay as they were. The same history with values a road
// has (its sound twin) replays. The program never records such a value: the file is
// changed after it was written, the value a road has replaced by 1e15.
TEST_F(CommandReplayTest, AHistoryHoldingAValueNoRoadHasIsRefusedAndItsSoundTwinReplays) {
    struct Case {
        const char* what;
        std::function<void(Project&, Stikkrenner&)> record;
        const char* sound;  // the value's text in the file, once
        std::string words;
    };
    const std::string utenfor = " 1e+15, som er utenfor det en parsell kan holde";
    // A value the reader refuses is named as the words give it and as the file writes it.
    const std::string skrevet = " 1e+15 (skrevet \xAB" "1e15\xBB), som er utenfor det en parsell kan holde";
    const Case cases[] = {
        {"culvert added at a station",
         [&](Project&, Stikkrenner& renner) {
             StikkrenneHandling::TilfoeyStikkrenne add(renner, Stikkrenne(987.125, 102.3, 12, 800, 0.01), 0);
             recording.Execute(add);
         },
         "987.125", "profilnummeret" + utenfor},
        {"culvert added with an inlet height",
         [&](Project&, Stikkrenner& renner) {
             StikkrenneHandling::TilfoeyStikkrenne add(renner, Stikkrenne(250, 102.375, 12, 800, 0.01), 0);
             recording.Execute(add);
         },
         "102.375", "h\xF8yden" + utenfor},
        {"width set at a station",
         [&](Project& p, Stikkrenner&) {
             NormalprofilHandling::SettParameter set(p.section, vegparameter::KjoerebaneBredde, 0, 612.5, 3.5);
             recording.Execute(set);
         },
         "612.5", "profilnummeret" + skrevet},
        {"width set to a value",
         [&](Project& p, Stikkrenner&) {
             NormalprofilHandling::SettParameter set(p.section, vegparameter::KjoerebaneBredde, 0, 120, 3.625);
             recording.Execute(set);
         },
         "3.625", "bredden" + skrevet},
        {"extent to a station",
         [&](Project& p, Stikkrenner&) {
             NormalprofilHandling::SettUtstrekning extent(p.section, UtstrekningAvgrenset, 0, 937.5);
             recording.Execute(extent);
         },
         "937.5", "profilnummeret" + skrevet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recording.Clear();
        Project recorded;
        Stikkrenner recordedCulverts;
        recorded.Name(registry);
        registry.Registrer(&recordedCulverts, "STKR");
        RecordFirstFour(recorded);
        c.record(recorded, recordedCulverts);
        ASSERT_EQ(recording.Position(), 5u);
        const std::string sound = File();
        registry.Fjern(&recordedCulverts);
        const std::size_t at = sound.find(c.sound);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(sound.find(c.sound, at + 1), std::string::npos) << "the value is in the file more than once";
        const std::string far = std::string(sound).replace(at, std::strlen(c.sound), "1e15");

        for (const bool farOne : {true, false}) {
            Project fresh;
            Stikkrenner culverts;
            fresh.Name(registry);
            registry.Registrer(&culverts, "STKR");
            const std::string before = PslOf(fresh.alignment) + PslOf(fresh.section) + PslOf(culverts);
            Action::History history;
            NormalprofilHandling::SettParameter earlier(fresh.section, 17, 0, 0, 2.0);
            history.Add(earlier);
            std::istringstream in(farOne ? far : sound);
            if (farOne) {
                try {
                    kommandoliste::SpillAv(in, history, [] { return true; });
                    ADD_FAILURE() << "the file was replayed";
                } catch (const kommandoliste::Feil& e) {
                    EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
                }
                EXPECT_EQ(PslOf(fresh.alignment) + PslOf(fresh.section) + PslOf(culverts), before);
                EXPECT_FALSE(fresh.alignment.IsDirty());
                EXPECT_FALSE(fresh.section.IsDirty());
                ASSERT_EQ(history.Size(), 1u);
                EXPECT_EQ(history.At(0).Description(), earlier.Description());
            } else {
                EXPECT_TRUE(kommandoliste::SpillAv(in, history, [] { return true; }));
                EXPECT_EQ(history.Size(), 5u);
                EXPECT_EQ(PslOf(fresh.section), PslOf(recorded.section));
                EXPECT_EQ(PslOf(culverts), PslOf(recordedCulverts));
            }
            registry.Fjern(&culverts);
        }
    }
}

}  // namespace
