// The undoable commands of the typical section and of the points of its parameters:
// run, undone, redone, described, written and read back, and replayed on another
// copy of the typical section.

#include "tests/typical_section/model/TypicalSectionFixture.h"

#include "core/action/History.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Master.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "tests/support/PslText.h"
#include "typical_section/commands/NormalprofilHandling.h"
#include "typical_section/commands/VariabelPunktKommandoer.h"

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace typsec_test;
using PointList = std::vector<std::pair<double, double>>;

// References as the application makes them: the typical section by its tag, a
// parameter by its name and side name.
class References : public PersistentReference::Master<std::string> {
public:
    // Not owned. The fixture points it at its own section, and the replay tests point it at a
    // second one for a while, so the same stored text "VEGD" then resolves to the copy. While it
    // is null, Dereference refuses every reference.
    Normalprofil* doc = nullptr;

    // The section is recognised by address, so a second Normalprofil that `doc` does not point at
    // falls through to the throw. A parameter is recognised by its type alone, with no check that
    // it belongs to `doc`; its text holds the name and side name on separate lines, which
    // Dereference splits again.
    std::string CreateReference(const PersistentReference::Object* object) override {
        if (doc && object == static_cast<const PersistentReference::Object*>(doc)) return "VEGD";
        if (const auto* p = dynamic_cast<const Normalprofil::Parameter*>(object))
            return "VPAR\n" + p->GiNavn() + "\n" + p->GiTillegg();
        throw std::runtime_error("Tavo::CreateReference: Unknown object!");
    }
    // Inverse of CreateReference. The prefix "VPAR\n" is five characters, so the search for the
    // next line break starts at 5: in "VPAR\nA\nB" it is found at 6, which gives the name "A" (one
    // character from 5) and the side name "B" (from 7). A missing second line break, or a name
    // `doc` does not have, ends in the same exception as an unknown tag.
    PersistentReference::Object* Dereference(const std::string& reference) override {
        if (doc && reference == "VEGD") return doc;
        if (doc && reference.rfind("VPAR\n", 0) == 0) {
            const std::size_t split = reference.find('\n', 5);
            if (split != std::string::npos) {
                if (auto* p = doc->FinnParameter(reference.substr(5, split - 5), reference.substr(split + 1)))
                    return p;
            }
        }
        throw std::logic_error("Tavo::Dereference: Unknown reference!");
    }
};

using testsupport::PslOf;

// Equality of this text is how the tests compare whole states: it covers what the section stores,
// such as the extent, and not just the points of one parameter.
std::string DocumentText(const Normalprofil& doc) { return PslOf(doc); }

// Reads a command back through the class registry, as a saved history is read.
std::unique_ptr<Action::Command> ReadCommand(const std::string& text) {
    // The class comes from the header in the text, so callers cast the result to the command they
    // expect. The caller owns the command, and errors in the text come out as exceptions from
    // here.
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    return Persistent::ReadObjectAs<Action::Command>(in);
}

// Gives each test an empty section, a history and an installed reference service. Commands that
// are read back find their section through `references`, so a test that redirects `references.doc`
// must set it back before the other section goes out of scope.
class CommandTest : public ChannelTest {
protected:
    CommandTest() {
        references.doc = &doc;
        // The clock hands out 1000, 2000, 3000 and so on. The lambda keeps a pointer to the
        // member, which is already initialised here because members are set up before the
        // constructor body runs.
        std::uint32_t* clock = &ticks;
        history.SetTickSource([clock] { return *clock += 1000; });  // never merged
        // The format lives in the installed manager, which outlasts the single test, so it is
        // saved before it is replaced and put back by the destructor. Three decimals are what make
        // 120 read as "120.000" in the descriptions.
        previousFormat = *HentTallFormat(Profilnummer);
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, TallFormat{10, 3});
    }
    ~CommandTest() override { TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, previousFormat); }

    Normalprofil doc;
    References references;
    // Declared after `references` so that it is destroyed first; the installed service must not
    // outlive the object it refers to.
    PersistentReference::ScopedMaster scoped{references};
    Action::History history;
    std::uint32_t ticks = 0;
    TallFormat previousFormat;
};

// Nothing is stored at station 120 beforehand, so undo has to take the point away again. Writing
// the old value 3.5 back would leave a point at 120 and make the document text differ from
// `before`.
TEST_F(CommandTest, SettingAtANewStationInsertsAndUndoRemovesTheRedoAgain) {
    const std::string before = DocumentText(doc);
    NormalprofilHandling::SettParameter set(doc, 16, 1, 120, 3.75);
    history.Execute(set);
    EXPECT_EQ(Points(*doc.GiParameter(16, 1)), (PointList{{120, 3.75}}));
    history.Undo();
    EXPECT_EQ(DocumentText(doc), before);
    history.Redo();
    EXPECT_EQ(Points(*doc.GiParameter(16, 1)), (PointList{{120, 3.75}}));
    // The entry in the history is examined here, since that is the one Undo and Redo work on. 3.5
    // is the value the parameter gave at 120 with no point there, kept along with the flag that
    // says there was none.
    const auto& recorded = dynamic_cast<const NormalprofilHandling::SettParameter&>(history.At(0));
    EXPECT_FALSE(recorded.HaddePunkt());
    EXPECT_EQ(recorded.GammelVerdi(), 3.5);
}

// The opposite case: station 50 has a point already, so undo writes 3.25 back and the point stays.
TEST_F(CommandTest, SettingAtAStationWithAPointChangesItAndUndoRestoresIt) {
    doc.SettParameterVerdi(16, 0, 50, 3.25);
    NormalprofilHandling::SettParameter set(doc, 16, 0, 50, 4.0);
    history.Execute(set);
    EXPECT_EQ(Points(*doc.GiParameter(16, 0)), (PointList{{50, 4.0}}));
    history.Undo();
    EXPECT_EQ(Points(*doc.GiParameter(16, 0)), (PointList{{50, 3.25}}));
}

// The commands here are constructed and described but not run, so a description must not depend on
// Do. The extent names its stations in mode 1 alone, and a mode outside 0 to 2, here 7, gives the
// plain text without a target.
TEST_F(CommandTest, DescriptionsOfSettingAndOfTheExtent) {
    NormalprofilHandling::SettParameter set(doc, 16, 1, 120, 3.75);
    EXPECT_EQ(set.Description(), "endring av kjørebane, bredde til \"3.750\" i profilnummer 120.000");

    struct Case {
        int mode;
        std::string text;
    };
    const Case cases[] = {
        {0, "endring av utstrekning til 'auto'"},
        {1, "endring av utstrekning til [0.000, 850.000]"},
        {2, "endring av utstrekning til 'ingen'"},
        {7, "endring av utstrekning"},
    };
    for (const Case& c : cases) {
        NormalprofilHandling::SettUtstrekning extent(doc, c.mode, 0, 850);
        EXPECT_EQ(extent.Description(), c.text);
    }
    EXPECT_EQ(NormalprofilHandling::Ny(doc).Description(), "initialisering av normalprofil");
    EXPECT_EQ(NormalprofilHandling::Opprydding(doc, 0, 10).Description(), "opprydding av normalprofil");
}

TEST_F(CommandTest, OldSettingCommandsHadAPointSoTheirUndoSetsTheOldValue) {
    doc.SettParameterVerdi(25, 1, 10, 0.9);
    const std::string base = "CMND 1\nVEGD\n";
    struct Case {
        std::string text;
    };
    const Case cases[] = {
        {"CNSP 1\n" + base + "25\n10\n1\n0.9\n0.6\n"},  // station before side
        {"CNSP 2\n" + base + "25\n1\n10\n0.9\n0.6\n"},
    };
    for (const Case& c : cases) {
        auto command = ReadCommand(c.text);
        ASSERT_NE(command, nullptr);
        const auto& set = dynamic_cast<const NormalprofilHandling::SettParameter&>(*command);
        EXPECT_TRUE(set.HaddePunkt());
        EXPECT_EQ(set.Side(), 1);
        EXPECT_EQ(set.Profilnummer(), 10);
        command->Undo();
        EXPECT_EQ(Points(*doc.GiParameter(25, 1)), (PointList{{10, 0.6}}));
    }
    // Both texts must fail while being read, before there is a command to run. The first has
    // parameter number 79 and one field more than version 2; the second has version 4 in its
    // header and ends after the base part.
    EXPECT_THROW(ReadCommand("CNSP 3\n" + base + "79\n1\n10\n0.9\n0.6\n1\n"), std::runtime_error);
    EXPECT_THROW(ReadCommand("CNSP 4\n" + base), std::runtime_error);
}

// Both commands can change many parameters at once, so undo is checked against the text of the
// whole section, with points on two parameters, a changed constant and a bounded extent in it.
TEST_F(CommandTest, InitialisingAndCleaningUpAreUndoneFromTheMemento) {
    doc.SettParameterVerdi(16, 0, 0, 3);
    doc.SettParameterVerdi(16, 0, 50, 3);
    doc.SettParameterVerdi(16, 0, 100, 3.5);
    doc.SettParameterVerdi(72, 1, 10, 0.6);
    doc.GiParameter(25, 1)->SettVerdi(0.8);
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(5, 95);
    const std::string before = DocumentText(doc);

    NormalprofilHandling::Ny ny(doc);
    history.Execute(ny);
    for (Normalprofil::Parameter* p : doc.GiParametre().AlleParametre()) EXPECT_EQ(p->GiAntall(), 0u);
    // Initialising empties the point lists but keeps the constant of a parameter, so the 0.8 set
    // above must survive it.
    EXPECT_EQ(doc.GiParameter(25, 1)->GiKonstant(), 0.8);
    history.Undo();
    EXPECT_EQ(DocumentText(doc), before);

    struct Case {
        int mode;
        PointList width;
        PointList shoulder;
    };
    // Each case cleans up at station 75. Mode 0 leaves one point per varying parameter with its
    // value there: 3 + 0.5 * (75 - 50) / (100 - 50) = 3.25. Mode 1 drops the point at 0, since the
    // value is 3 from there to 50 anyway. Mode 2 leaves the varying width alone. In all three the
    // lone shoulder point moves from 10 to 75 with its value 0.6. Mode 9 is unknown and changes
    // nothing.
    const Case cases[] = {
        {0, {{75, 3.25}}, {{75, 0.6}}},
        {1, {{50, 3}, {100, 3.5}}, {{75, 0.6}}},
        {2, {{0, 3}, {50, 3}, {100, 3.5}}, {{75, 0.6}}},
        {9, {{0, 3}, {50, 3}, {100, 3.5}}, {{10, 0.6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        NormalprofilHandling::Opprydding cleanUp(doc, c.mode, 75);
        history.Execute(cleanUp);
        EXPECT_EQ(Points(*doc.GiParameter(16, 0)), c.width);
        EXPECT_EQ(Points(*doc.GiParameter(72, 1)), c.shoulder);
        history.Undo();
        EXPECT_EQ(DocumentText(doc), before);
        history.Redo();
        EXPECT_EQ(Points(*doc.GiParameter(16, 0)), c.width);
        // Brings the section back to `before`, which the next case starts from.
        history.Undo();
    }
}

// The stored text of a command whose memento (the last field, one escaped line
// starting with the typical section's header) is cut at about `part` of its length,
// at the end of one of its lines.
std::string WithCutMemento(const std::string& stored, double part) {
    // Inside the memento a line break is stored as the two characters backslash and n, which is
    // why the literal is escaped twice. The first real line break after the header therefore ends
    // the whole memento. If the header is not found, the text comes back unchanged, and the
    // caller's ASSERT_NE stops the test.
    const std::size_t start = stored.find("VEGD 10\\n");
    const std::size_t end = stored.find('\n', start);
    if (start == std::string::npos || end == std::string::npos) return stored;
    // Searches backwards from the wanted position for an escaped line break: with a memento of 200
    // characters and a part of 0.5, from 100 characters after the start. The cut + 2 below keeps
    // that escape whole, and the real line break at `end` is kept too, so the damage lies in the
    // memento and not in the text around it.
    const std::size_t cut = stored.rfind("\\n", start + static_cast<std::size_t>((end - start) * part));
    return stored.substr(0, cut + 2) + stored.substr(end);
}

// Undo of a clean-up or an initialisation whose stored copy is damaged fails and
// leaves the typical section exactly as it was (the same stored text).
TEST_F(CommandTest, UndoFromADamagedMementoChangesNothing) {
    doc.SettParameterVerdi(16, 0, 0, 3);
    doc.SettParameterVerdi(16, 0, 50, 3);
    doc.SettParameterVerdi(16, 0, 100, 3.5);
    doc.SettParameterVerdi(72, 1, 10, 0.6);
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(5, 95);
    const std::string original = DocumentText(doc);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Action::Command>()> make;
    };
    const Case cases[] = {
        {"remove all variations", [&] { return std::make_unique<NormalprofilHandling::Opprydding>(doc, 0, 75); }},
        {"remove superfluous", [&] { return std::make_unique<NormalprofilHandling::Opprydding>(doc, 1, 75); }},
        {"collect fixed values", [&] { return std::make_unique<NormalprofilHandling::Opprydding>(doc, 2, 75); }},
        {"initialise", [&] { return std::make_unique<NormalprofilHandling::Ny>(doc); }},
    };
    for (const Case& c : cases) {
        // An early, a middle and a late cut, so that undo meets the damage after having read
        // little, half or nearly all of the copy. An undo that wrote into the section while still
        // reading would show up in the later cuts.
        for (double part : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(std::string(c.what) + " cut at " + std::to_string(part));
            std::unique_ptr<Action::Command> command = c.make();
            command->Do();
            const std::string done = DocumentText(doc);
            const std::string damaged = WithCutMemento(PslOf(*command), part);
            // Makes sure the cut removed something; otherwise the undo below would be run on an
            // intact memento.
            ASSERT_NE(damaged, PslOf(*command));
            std::unique_ptr<Action::Command> read = ReadCommand(damaged);
            ASSERT_NE(read, nullptr);
            EXPECT_ANY_THROW(read->Undo());
            // The state to keep is the one after Do, not the original: the failed undo must have
            // no effect at all.
            EXPECT_EQ(DocumentText(doc), done);
            // A pause of the message channel must be ended on the way out of the exception too. A
            // counter left above 0 would carry over into whatever runs next.
            EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
            // The undamaged command can still undo, which also puts the section back to `original`
            // for the next cut.
            command->Undo();
            EXPECT_EQ(DocumentText(doc), original);
        }
    }
}

// The stored stations are kept even in a mode that does not use them, so undo must restore three
// values and not just the mode. Going back from mode 2 gives 0 to 850 again, and going back to
// mode 0 gives the unused 10 and 20.
TEST_F(CommandTest, ExtentChangeAndItsUndoRestoreModeAndStoredEnds) {
    doc.SettUtstrekning(10, 20);  // stored in mode 0, not used
    NormalprofilHandling::SettUtstrekning toBounded(doc, UtstrekningAvgrenset, 0, 850);
    history.Execute(toBounded);
    EXPECT_EQ(doc.GiUtstrekningsmodus(), 1);
    EXPECT_EQ(doc.GiLagretStartprofil(), 0);
    EXPECT_EQ(doc.GiLagretSluttprofil(), 850);
    NormalprofilHandling::SettUtstrekning toNone(doc, UtstrekningIngen, 1, 2);
    history.Execute(toNone);
    history.Undo();
    EXPECT_EQ(doc.GiUtstrekningsmodus(), 1);
    EXPECT_EQ(doc.GiLagretSluttprofil(), 850);
    history.Undo();
    EXPECT_EQ(doc.GiUtstrekningsmodus(), 0);
    EXPECT_EQ(doc.GiLagretStartprofil(), 10);
    EXPECT_EQ(doc.GiLagretSluttprofil(), 20);
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
}

TEST_F(CommandTest, CommandsWrittenReadAndReplayedOnAnotherCopyGiveTheSameState) {
    NormalprofilHandling::SettParameter a(doc, 16, 1, 120, 3.75);
    NormalprofilHandling::SettParameter b(doc, 3, 1, 40, 0.3);
    NormalprofilHandling::SettUtstrekning c(doc, UtstrekningAvgrenset, 0, 500);
    NormalprofilHandling::Opprydding d(doc, 1, 60);
    NormalprofilHandling::SettParameter e(doc, 25, 0, 60, 0.75);
    NormalprofilHandling::Ny f(doc);
    NormalprofilHandling::SettParameter g(doc, 17, 0, 5, 2.5);
    // A side shift to the left: an offset, below 0 where a width cannot be.
    NormalprofilHandling::SettParameter h(doc, 78, 0, 30, -1.5);
    // The order matters: the clean-up and the initialisation work on what the earlier commands
    // left, and the last two set points after everything has been emptied. A replay in another
    // order would end in another state.
    Action::Command* commands[] = {&a, &b, &c, &d, &e, &f, &g, &h};
    const std::string start = DocumentText(doc);
    std::vector<std::string> texts;
    for (Action::Command* command : commands) {
        history.Execute(*command);
        // The newest entry is the last one, so the texts end up in the order of execution, which
        // the replay below relies on.
        texts.push_back(PslOf(history.At(history.Size() - 1)));
    }
    const std::string end = DocumentText(doc);

    // Each stored command reads back and writes the same text.
    for (const std::string& text : texts) {
        auto read = ReadCommand(text);
        ASSERT_NE(read, nullptr);
        // Comparing the text written again catches a field that is read wrongly or dropped, even
        // if it would not affect Do.
        EXPECT_EQ(PslOf(*read), text);
    }

    // Undo of everything gives the start back; redo of everything the end.
    history.Undo(static_cast<unsigned>(texts.size()));
    // One undo step per command is enough because the fixture's clock keeps the eight commands
    // from being merged into fewer entries.
    EXPECT_EQ(DocumentText(doc), start);
    history.Redo(static_cast<unsigned>(texts.size()));
    EXPECT_EQ(DocumentText(doc), end);

    // Replaying the stored commands on a fresh typical section gives the same end.
    Normalprofil replay;
    // The stored texts say just "VEGD", so redirecting this pointer is what sends the commands to
    // the copy. It is set back at the end because `replay` is destroyed before the fixture.
    references.doc = &replay;
    for (const std::string& text : texts) ReadCommand(text)->Do();
    EXPECT_EQ(DocumentText(replay), end);
    references.doc = &doc;
}

// Here the history is stored as one object, mixing section commands with point commands, which
// refer to a parameter and not to the section.
TEST_F(CommandTest, ASavedHistoryReadBackReplaysOnAFreshTypicalSection) {
    NormalprofilHandling::SettParameter a(doc, 16, 1, 120, 3.75);
    NormalprofilHandling::SettUtstrekning b(doc, UtstrekningAvgrenset, 0, 500);
    history.Execute(a);
    history.Execute(b);
    Normalprofil::Parameter& width = *doc.GiParameter(16, 1);
    TilfoeyVariabelPunkt c(width, VariabelPunkt{10, 3.0}, 0);
    history.Execute(c);
    // Index 0 is the point just added at station 10, since the points are kept in station order
    // and the other one lies at 120. The change moves it to 20 with the value 3.1.
    EndreVariabelPunkt d(width, VariabelPunkt{20, 3.1}, 0);
    history.Execute(d);
    NormalprofilHandling::Opprydding e(doc, 0, 15);
    history.Execute(e);
    const std::string end = DocumentText(doc);
    const std::string saved = PslOf(history);

    Action::History read;
    std::istringstream source(saved);
    PSL::TIStream_PSL in(source);
    in >> read;
    // An ASSERT, because the loop below goes by the size of the history that was read.
    ASSERT_EQ(read.Size(), history.Size());
    EXPECT_EQ(PslOf(read), saved);

    Normalprofil replay;
    references.doc = &replay;
    // The entries are run directly with Do, in recorded order, instead of through Undo and Redo:
    // the fresh section has none of the changes yet.
    for (std::size_t i = 0; i < read.Size(); ++i) read.At(i).Do();
    EXPECT_EQ(DocumentText(replay), end);
    references.doc = &doc;
}

// The message text a step ends with ("(no error)" when it ends normally), and
// whether it is a std::runtime_error, which the windows catch and report.
std::pair<std::string, bool> FailureOf(const std::function<void()>& step) {
    // std::runtime_error is caught first because it is itself a std::exception; in the other order
    // the flag would be false for it too. A std::logic_error, as the reference services here
    // throw, gives false. A normal end also gives true, so the text has to be compared along with
    // the flag.
    try {
        step();
    } catch (const std::runtime_error& e) {
        return {e.what(), true};
    } catch (const std::exception& e) {
        return {e.what(), false};
    }
    return {"(no error)", true};
}

// A reference service that answers every reference with one object, or knows none.
struct Service : PersistentReference::Master<std::string> {
    // Not owned. Null stands for a service that knows no reference; otherwise this object is
    // returned whatever the text says.
    PersistentReference::Object* answer = nullptr;
    std::string CreateReference(const PersistentReference::Object*) override { return "?"; }
    PersistentReference::Object* Dereference(const std::string&) override {
        if (!answer) throw std::logic_error("Tavo::Dereference: Unknown reference!");
        return answer;
    }
};

// A stored command whose typical section is gone (or whose reference names something
// else) fails Do and Undo with its own text, as the alignment commands do, and
// changes nothing; the history does not record a failed Do.
TEST_F(CommandTest, ACommandWhoseReferenceNamesNothingFailsWithItsOwnText) {
    doc.SettParameterVerdi(16, 0, 0, 3);
    doc.SettParameterVerdi(16, 0, 100, 3.5);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Action::Command>()> make;
        const char* doText;
        const char* undoText;
    };
    const Case cases[] = {
        {"set", [&] { return std::make_unique<NormalprofilHandling::SettParameter>(doc, 16, 0, 10, 1); },
         "Endring av vegparameter sviktet", "Angre endring av vegparameter sviktet"},
        {"initialise", [&] { return std::make_unique<NormalprofilHandling::Ny>(doc); },
         "Initialisering av normalprofil sviktet", "Angre initialisering av normalprofil sviktet"},
        {"clean up", [&] { return std::make_unique<NormalprofilHandling::Opprydding>(doc, 0, 50); },
         "Opprydding av normalprofil sviktet", "Angre opprydding av normalprofil sviktet"},
        {"extent", [&] { return std::make_unique<NormalprofilHandling::SettUtstrekning>(doc, 1, 0, 500); },
         "Endring av utstrekning sviktet", "Angre endring av utstrekning sviktet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Done once, so that Undo has something to undo, then stored and read back.
        std::unique_ptr<Action::Command> made = c.make();
        const std::string before = DocumentText(doc);
        made->Do();
        const std::string after = DocumentText(doc);
        // Read while the fixture's service is still installed; the failing services come in
        // afterwards, so it is the lookup in Do and Undo that is put to the test.
        const std::unique_ptr<Action::Command> stored = ReadCommand(PslOf(*made));
        ASSERT_NE(stored, nullptr);

        // The reference service knows nothing, answers with a parameter, or is gone.
        Service unknown;
        Service parameter;
        // A parameter can be referred to, but it is not a Normalprofil. The lookup succeeds and
        // gives the wrong type, which must fail with the same text as an unknown reference.
        parameter.answer = doc.GiParameter(16, 0);
        for (Service* service : {&unknown, &parameter, static_cast<Service*>(nullptr)}) {
            // The previous service is put back further down, before `made` is undone. The checks
            // in between are EXPECTs, which do not leave the test when they fail, so that step is
            // still reached.
            PersistentReference::Master<std::string>* previous = PersistentReference::InstallMaster(service);
            // The std::logic_error from the service must not get through: the command has to turn
            // it into a std::runtime_error with its own text.
            EXPECT_EQ(FailureOf([&] { history.Execute(*stored); }), std::make_pair(std::string(c.doText), true));
            EXPECT_TRUE(history.IsEmpty());
            EXPECT_EQ(FailureOf([&] { stored->Undo(); }), std::make_pair(std::string(c.undoText), true));
            PersistentReference::InstallMaster(previous);
            // The section must still be as `made` left it, after both a failed Do and a failed
            // Undo.
            EXPECT_EQ(DocumentText(doc), after);
        }
        made->Undo();
        EXPECT_EQ(DocumentText(doc), before);
    }
}

// --- Points of a parameter ---------------------------------------------------

TEST_F(CommandTest, PointCommandsAddChangeDeleteWithUndoAndRedo) {
    Normalprofil::Parameter& p = *doc.GiParameter(16, 1);
    TilfoeyVariabelPunkt add1(p, VariabelPunkt{0, 3.0}, 0);
    TilfoeyVariabelPunkt add2(p, VariabelPunkt{100, 3.5}, 0);
    TilfoeyVariabelPunkt add3(p, VariabelPunkt{50, 3.2}, 0);
    history.Execute(add1);
    history.Execute(add2);
    history.Execute(add3);
    EXPECT_EQ(Points(p), (PointList{{0, 3.0}, {50, 3.2}, {100, 3.5}}));
    // The point at 50 was added last but goes between 0 and 100, so the command has to record
    // index 1 for its undo to remove the right point.
    EXPECT_EQ(dynamic_cast<const TilfoeyVariabelPunkt&>(history.At(2)).Indeks(), 1);

    // A refusal names the point and the rule it breaks.
    const auto feil = [&](Action::Command& c) {
        // Catches std::runtime_error alone; an exception of another type escapes and fails the
        // test.
        try {
            history.Execute(c);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // The value 9 differs from the stored 3.2, so it is the station by itself that makes the point
    // a duplicate.
    TilfoeyVariabelPunkt again(p, VariabelPunkt{50, 9}, 0);
    EXPECT_EQ(feil(again), "Tilfoey sviktet: punktet i profilnummer 50 med verdien 9 kan ikke brukes, fordi et "
                           "annet punkt har samme profilnummer");
    EXPECT_EQ(Points(p), (PointList{{0, 3.0}, {50, 3.2}, {100, 3.5}}));

    // Without the old point at 0, the stations 50 and 100 move down to indexes 0 and 1, and 150
    // comes last. Undo must therefore look for the point at 2 and not at the index the command was
    // given.
    EndreVariabelPunkt move(p, VariabelPunkt{150, 4}, 0);  // index 0 -> 2
    history.Execute(move);
    EXPECT_EQ(Points(p), (PointList{{50, 3.2}, {100, 3.5}, {150, 4}}));
    // Descriptions count from 1, and this one names the index the command was given, although the
    // point now lies at index 2.
    EXPECT_EQ(move.Description(), "endring av parameter #1");
    // Index 0 is now the point at 50, and moving it to 100 would meet the point at index 1.
    EndreVariabelPunkt clash(p, VariabelPunkt{100, 4}, 0);
    EXPECT_EQ(feil(clash), "Endre sviktet: punktet i profilnummer 100 med verdien 4 kan ikke brukes, fordi et "
                           "annet punkt har samme profilnummer");
    // Undoes the move, which is possible because the refused change was not recorded in between.
    history.Undo();
    EXPECT_EQ(Points(p), (PointList{{0, 3.0}, {50, 3.2}, {100, 3.5}}));
    history.Redo();
    EXPECT_EQ(Points(p), (PointList{{50, 3.2}, {100, 3.5}, {150, 4}}));

    SlettVariabelPunkt remove(p, 2);
    EXPECT_EQ(remove.Description(), "sletting av parameter #3");
    history.Execute(remove);
    EXPECT_EQ(Points(p), (PointList{{50, 3.2}, {100, 3.5}}));
    history.Undo();
    EXPECT_EQ(Points(p), (PointList{{50, 3.2}, {100, 3.5}, {150, 4}}));
    // After an undo, Position() is the index of the entry just undone. Its memento must be empty
    // once the point has been given back; the redo that follows has to work from that state.
    EXPECT_TRUE(dynamic_cast<const SlettVariabelPunkt&>(history.At(history.Position())).Memento().ErTom());
    history.Redo();
    EXPECT_EQ(Points(p), (PointList{{50, 3.2}, {100, 3.5}}));
    EXPECT_EQ(add1.Description(), "tilføying av parameter #1");
}

TEST_F(CommandTest, PointCommandsReadBackAndReplayOnTheParameterByName) {
    Normalprofil::Parameter& p = *doc.GiParameter(25, 0);
    TilfoeyVariabelPunkt add(p, VariabelPunkt{12.5, 0.75}, 0);
    history.Execute(add);
    // Keeps the station 12.5 and changes the value, so a point must not count as a duplicate of
    // itself.
    EndreVariabelPunkt change(p, VariabelPunkt{12.5, 0.8}, 0);
    history.Execute(change);
    SlettVariabelPunkt remove(p, 0);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < history.Size(); ++i) texts.push_back(PslOf(history.At(i)));
    // rfind with position 0 tests the start of the text: the headers come in this order, with the
    // command's own class first and CMND last.
    EXPECT_EQ(texts[0].rfind("CVAT 1\nCVAB 1\nCMND 1\n", 0), 0u) << texts[0];
    EXPECT_NE(texts[1].find("CTMD 1\n"), std::string::npos);

    Normalprofil replay;
    // The commands were made on a parameter of `doc` but stored its name and side name, so they
    // now find the parameter of the same name in `replay`.
    references.doc = &replay;
    for (const std::string& text : texts) {
        auto read = ReadCommand(text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(PslOf(*read), text);
        read->Do();
    }
    EXPECT_EQ(Points(*replay.GiParameter(25, 0)), (PointList{{12.5, 0.8}}));
    references.doc = &doc;
}

}  // namespace
