#include "core/action/History.h"
#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/services/ReferanseRegister.h"
#include "core/services/HistoryService.h"
#include "core/services/InstalledService.h"
#include "core/services/UndoService.h"
#include "platform/MessageBox.h"
#include "tests/support/NoopCommand.h"
#include "tests/support/RecordingHistoryService.h"
#include "toolkit/util/LoadString.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Counts the notifications it gets after messages of code 202.
class Receiver : public Komponent {
public:
    Receiver() : Komponent(true, false) {}
    ~Receiver() override { Avregistrer(); }
    bool BehandleMelding(const Melding& melding) override {
        return melding.code == kTypicalSectionChanged || Komponent::BehandleMelding(melding);
    }
    void Varsle(const Melding* melding) override {
        ++notified;
        lastWithMessage = melding != nullptr;
    }
    int notified = 0;
    bool lastWithMessage = false;
};

class Sender : public Komponent {
public:
    Sender() : Komponent(true, true) {}
    ~Sender() override { Avregistrer(); }
    void Changed() {
        NormalprofilEndring melding(0, 100);
        Send(melding);
    }
};

// A command that reports a change through the sender each time it runs; `failUndo`
// makes its Undo throw.
class Change : public Action::Command {
public:
    Change(Sender& sender, bool failUndo = false) : sender(&sender), failUndo(failUndo) {}
    static const std::string& StaticTag() {
        static const std::string tag("TCHG");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Change>(*this); }
    void Do() override { sender->Changed(); }
    void Undo() override {
        if (failUndo) throw std::runtime_error("broken");
        sender->Changed();
    }
    std::string Description() override { return "change"; }

    Sender* sender;
    bool failUndo;
};

class UndoServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        history.SetTickSource([this] { return now += 1000; });
    }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }

    std::uint32_t now = 0;
    bool open = true;
    Action::History history;
    UndoService service{[this] { return open; }};
    platform::ScriptedMessageBoxes boxes;
};

TEST_F(UndoServiceTest, StepsRunWhileTheChannelIsPaused) {
    Sender sender;
    Receiver receiver;
    for (int i = 0; i < 3; ++i) {
        Change change(sender);
        history.Execute(change);
    }
    EXPECT_EQ(receiver.notified, 3);
    receiver.notified = 0;
    service.Undo(history, 2);
    EXPECT_EQ(history.Position(), 1u);
    EXPECT_EQ(receiver.notified, 1) << "one notification for the two steps";
    EXPECT_FALSE(receiver.lastWithMessage);
    EXPECT_TRUE(Meldingskanal::Instance()->ErAapen());
    service.Redo(history, 5);
    EXPECT_EQ(history.Position(), 3u);
    EXPECT_EQ(receiver.notified, 2);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(UndoServiceTest, NothingWithoutAProject) {
    Sender sender;
    Change change(sender);
    history.Execute(change);
    open = false;
    service.Undo(history, 1);
    EXPECT_EQ(history.Position(), 1u);
}

TEST_F(UndoServiceTest, AFailedStepClearsTheHistoryAndTellsTheUser) {
    Sender sender;
    Change good(sender);
    Change broken(sender, true);
    history.Execute(good);
    history.Execute(broken);
    EXPECT_NO_THROW(service.Undo(history, 2));
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(history.Position(), 0u);
    EXPECT_TRUE(Meldingskanal::Instance()->ErAapen()) << "the pause ends on the way out";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(840));
    EXPECT_EQ(boxes.Shown()[0].caption, "Korrupt kommandohistorie");
    EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

// As the model's history service, the application's undo service empties the global
// history when a document's content was replaced.
TEST(HistoryServiceTest, TheUndoServiceEmptiesTheGlobalHistory) {
    Action::History& global = *Action::GlobalHistory::Instance();
    global.Clear();
    global.Add(testsupport::NoopCommand());
    UndoService service([] { return false; });  // also without a project
    HistoryService* previous = HistoryService::Install(&service);
    HistoryService::TellContentReplaced();
    EXPECT_TRUE(global.IsEmpty());
    HistoryService::Install(previous);
}

TEST(HistoryServiceTest, NobodyIsToldWithoutAnInstalledService) {
    Action::History& global = *Action::GlobalHistory::Instance();
    global.Clear();
    global.Add(testsupport::NoopCommand());
    HistoryService* previous = HistoryService::Install(nullptr);
    EXPECT_NO_THROW(HistoryService::TellContentReplaced());
    EXPECT_EQ(global.Size(), 1u);
    {
        UndoService service([] { return true; });
        ScopedHistoryService scoped(service);
        EXPECT_EQ(HistoryService::Installed(), &service);
    }
    EXPECT_EQ(HistoryService::Installed(), nullptr);
    HistoryService::Install(previous);
    global.Clear();
}

// An import that records itself as one step holds the model's notice that a content
// was replaced: while the hold lives nobody is told; released after the step was
// recorded, still nobody; released without it (the step could not be recorded), the
// service is told once, so that no recorded command is left to undo the wrong things.
// A hold inside another passes its notice on to the outer one.
TEST(HistoryServiceTest, AHoldTellsAReplacedContentOnlyWhenItsStepWasNotRecorded) {
    struct Tilfelle {
        const char* navn;
        bool erstattet;   // the content was replaced while held
        bool registrert;  // the step was recorded
        int fortalt;      // notices the service gets
    };
    const Tilfelle tilfeller[] = {
        {"replaced and recorded", true, true, 0},
        {"replaced, not recorded", true, false, 1},
        {"nothing replaced", false, false, 0},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        testsupport::RecordingHistoryService service;
        {
            HistoryService::Hold hold;
            if (t.erstattet) HistoryService::TellContentReplaced();
            EXPECT_EQ(service.replaced, 0);
            if (t.registrert) hold.Recorded();
        }
        EXPECT_EQ(service.replaced, t.fortalt);
        // Released: told at once again.
        HistoryService::TellContentReplaced();
        EXPECT_EQ(service.replaced, t.fortalt + 1);
    }
    // Nested: the inner hold's notice, not recorded, goes to the outer hold, whose
    // step then holds it, or not.
    for (const bool ytreRegistrert : {true, false}) {
        SCOPED_TRACE(ytreRegistrert ? "outer recorded" : "outer not recorded");
        testsupport::RecordingHistoryService service;
        {
            HistoryService::Hold ytre;
            {
                HistoryService::Hold indre;
                HistoryService::TellContentReplaced();
            }
            EXPECT_EQ(service.replaced, 0);
            if (ytreRegistrert) ytre.Recorded();
        }
        EXPECT_EQ(service.replaced, ytreRegistrert ? 0 : 1);
    }
}

// A service behind another base, as the application's services are (UndoService is
// both a history and an undo service): the slot must hold the service's own address.
class ServiceProbe : public InstalledService<ServiceProbe> {
public:
    static constexpr const char* kNotInstalled = "Ingen pr\xF8ve er installert";
    virtual ~ServiceProbe() = default;
};
struct OtherBase {
    virtual ~OtherBase() = default;
    int x = 0;
};
class ProbeWithTwoBases : public OtherBase, public ServiceProbe {};

TEST(InstalledServiceTest, ScopesNestRequiredNamesWhoAskedAndAGoneServiceEmptiesTheSlot) {
    ASSERT_EQ(ServiceProbe::Installed(), nullptr);
    try {
        ServiceProbe::Required("Kallet");
        FAIL() << "no error without a service";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Ingen pr\xF8ve er installert (Kallet)");
    }
    ProbeWithTwoBases outer;
    {
        ScopedService<ServiceProbe> a(outer);
        EXPECT_EQ(&ServiceProbe::Required("Kallet"), static_cast<ServiceProbe*>(&outer));
        {
            ProbeWithTwoBases inner;
            ScopedService<ServiceProbe> b(inner);
            EXPECT_EQ(ServiceProbe::Installed(), static_cast<ServiceProbe*>(&inner));
        }
        EXPECT_EQ(ServiceProbe::Installed(), static_cast<ServiceProbe*>(&outer));
    }
    EXPECT_EQ(ServiceProbe::Installed(), nullptr);

    // An implementation that goes while installed leaves no dangling slot; one that
    // goes while another is installed leaves that one in place.
    auto gone = std::make_unique<ProbeWithTwoBases>();
    ServiceProbe::Install(gone.get());
    gone.reset();
    EXPECT_EQ(ServiceProbe::Installed(), nullptr);
    auto other = std::make_unique<ProbeWithTwoBases>();
    ServiceProbe::Install(&outer);
    other.reset();
    EXPECT_EQ(ServiceProbe::Installed(), static_cast<ServiceProbe*>(&outer));
    ServiceProbe::Install(nullptr);
}

TEST(UndoApplicationTest, InstalledImplementation) {
    UndoService service([] { return true; });
    EXPECT_EQ(TUndoApplication::Installed(), nullptr);
    TUndoApplication::Install(&service);
    EXPECT_EQ(TUndoApplication::Installed(), &service);
    TUndoApplication::Install(nullptr);
}

TEST(ReferanseRegisterTest, ResolvesWhatItNamed) {
    struct Table : PersistentReference::Object {} a, b;
    ReferanseRegister registry;
    registry.Registrer(&a, "TABELL a");
    registry.Registrer(&b, "TABELL b");
    EXPECT_EQ(registry.CreateReference(&a), "TABELL a");
    EXPECT_EQ(registry.Dereference(registry.CreateReference(&b)), &b);

    // Naming an object anew forgets its old name; a name given to another object
    // moves to it.
    registry.Registrer(&a, "TABELL c");
    EXPECT_THROW(registry.Dereference("TABELL a"), std::logic_error);
    registry.Registrer(&a, "TABELL b");
    EXPECT_EQ(registry.Dereference("TABELL b"), &a);
    try {
        registry.CreateReference(&b);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tavo::CreateReference: Unknown object!");
    }
    registry.Fjern(&a);
    try {
        registry.Dereference("TABELL b");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tavo::Dereference: Unknown reference!");
    }
    EXPECT_THROW(registry.Registrer(&a, ""), std::invalid_argument);
    EXPECT_THROW(registry.Registrer(&a, " TABELL"), std::invalid_argument);
    EXPECT_THROW(registry.Registrer(nullptr, "TABELL"), std::invalid_argument);
}

}  // namespace
