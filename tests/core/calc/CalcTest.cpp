#include "toolkit/busy/EventTurn.h"
#include "core/calc/Beregning.h"
#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A calculation whose behaviour each test sets.
class Calc : public Beregning {
public:
    std::function<bool()> work = [] { return true; };
    int runs = 0;
    int afterRecursion = 0;

protected:
    bool UtfoerBeregning() override {
        ++runs;
        return work();
    }
    void EtterRekursjon() override { ++afterRecursion; }
};

TEST(BeregningTest, CachesOnlySuccess) {
    Calc c;
    EXPECT_TRUE(c.Beregn());
    EXPECT_TRUE(c.Beregn());
    EXPECT_EQ(c.runs, 1);

    Calc failing;
    failing.work = [] { return false; };
    EXPECT_FALSE(failing.Beregn());
    EXPECT_FALSE(failing.Beregn());
    EXPECT_EQ(failing.runs, 2);

    c.SettResultat(false);
    EXPECT_TRUE(c.Beregn());
    EXPECT_EQ(c.runs, 2);
}

TEST(BeregningTest, KeepsTheTextOfTheErrorThatFailedIt) {
    Calc c;
    EXPECT_EQ(c.GiFeilmelding(), "");
    c.work = []() -> bool { throw Beregning::XError("Parameter < k"); };
    EXPECT_FALSE(c.Beregn());
    EXPECT_EQ(c.GiFeilmelding(), "Parameter < k");
    // A plain false answer has no cause to show; a success clears the old one.
    c.work = [] { return false; };
    EXPECT_FALSE(c.Beregn());
    EXPECT_EQ(c.GiFeilmelding(), "");
    c.work = []() -> bool { throw Beregning::XError("Ingen skjaering."); };
    EXPECT_FALSE(c.Beregn());
    c.work = [] { return true; };
    EXPECT_TRUE(c.Beregn());
    EXPECT_EQ(c.GiFeilmelding(), "");
}

// The error text travels with a copy and an assignment, and each keeps its own.
TEST(BeregningTest, ACopyKeepsItsOwnErrorText) {
    Calc failed;
    failed.work = []() -> bool { throw Beregning::XError("Parameter < k"); };
    EXPECT_FALSE(failed.Beregn());
    Calc copy(failed);
    EXPECT_EQ(copy.GiFeilmelding(), "Parameter < k");
    Calc assigned;
    EXPECT_TRUE(assigned.Beregn());
    assigned = failed;
    EXPECT_EQ(assigned.GiFeilmelding(), "Parameter < k");
    EXPECT_FALSE(assigned.IsCalculated());
    failed.work = [] { return true; };
    EXPECT_TRUE(failed.Beregn());
    EXPECT_EQ(failed.GiFeilmelding(), "");
    EXPECT_EQ(copy.GiFeilmelding(), "Parameter < k");
    EXPECT_EQ(assigned.GiFeilmelding(), "Parameter < k");
    Calc clean;
    assigned = clean;
    EXPECT_EQ(assigned.GiFeilmelding(), "");
}

// Every boundary, table, layer and area of every cross-section is a component, so
// its flags share the space after the calculation's own flags instead of a word of
// their own: a component is its class pointer, the error text, one word of flags,
// the joining number and the five channel links.
TEST(KomponentTest, FlagsShareOneWord) {
    EXPECT_EQ(sizeof(Beregning), 3 * sizeof(void*));
    // The flags share the base's last word; the links and the channel take one each.
    EXPECT_EQ(sizeof(Komponent), 10 * sizeof(void*));
}

TEST(BeregningTest, RecursiveRequestAnswersFalseAndRunsAfterRecursionOnce) {
    Calc c;
    bool inner = true;
    c.work = [&] {
        inner = c.Beregn();
        EXPECT_TRUE(c.RecursionSeen());
        return true;
    };
    EXPECT_TRUE(c.Beregn());
    EXPECT_FALSE(inner);
    EXPECT_EQ(c.runs, 1);
    EXPECT_EQ(c.afterRecursion, 1);
    EXPECT_FALSE(c.RecursionSeen());
    EXPECT_FALSE(c.IsCalculating());
}

TEST(BeregningTest, ThrowingCalculationFailsWithAllFlagsCleared) {
    const std::vector<std::function<void()>> throwers = {
        [] { throw Beregning::XError("Temakodestrenger er korrupt"); },
        [] { throw Beregning::XOK("Lagskille::GiHoeyde"); },
        [] { throw std::runtime_error("boom"); },
        [] { throw 42; },
    };
    for (const auto& thrower : throwers) {
        Calc c;
        c.work = [&] {
            c.Beregn();  // sets the recursion flag first
            thrower();
            return true;
        };
        EXPECT_FALSE(c.Beregn());
        EXPECT_FALSE(c.IsCalculated());
        EXPECT_FALSE(c.IsCalculating());
        EXPECT_FALSE(c.RecursionSeen());
        EXPECT_EQ(c.afterRecursion, 0);
        c.work = [] { return true; };
        EXPECT_TRUE(c.Beregn());  // tried again
    }
}

// A cancelled operation is no failed calculation: the cancellation reaches the
// operation that was stopped, and the calculation is clean for the next call.
TEST(BeregningTest, ACancellationGoesOnToTheOperationAndLeavesTheCalculationUndone) {
    Calc c;
    c.work = [&]() -> bool {
        c.Beregn();
        throw tkl::busy::Cancellation();
    };
    EXPECT_THROW(c.Beregn(), tkl::busy::Cancellation);
    EXPECT_FALSE(c.IsCalculated());
    EXPECT_FALSE(c.IsCalculating());
    EXPECT_FALSE(c.RecursionSeen());
    EXPECT_EQ(c.GiFeilmelding(), "");
    c.work = [] { return true; };
    EXPECT_TRUE(c.Beregn());
}

TEST(BeregningTest, XOKMessage) {
    EXPECT_STREQ(Beregning::XOK("Lagskille::GiMinX").what(),
                 "Lagskille::GiMinX: Tjenesten er ikke tilgjengelig (!ok)");
    EXPECT_STREQ(Beregning::XOK("").what(), ": Tjenesten er ikke tilgjengelig (!ok)");
    Beregning::XOK copy = Beregning::XOK("A::B");
    const Beregning::XError& asError = copy;
    EXPECT_STREQ(asError.what(), "A::B: Tjenesten er ikke tilgjengelig (!ok)");
}

// A component that records what it is offered and told, and reacts to a chosen code
// within a station range.
class Probe : public Komponent {
public:
    Probe(bool registrer = true, bool sender = true) : Komponent(registrer, sender) {}
    ~Probe() override { Avregistrer(); }

    int reactsTo = -1;  // a code this component is affected by
    double station = 0.0;
    std::vector<int> offered;
    std::vector<int> notified;  // message code, or -1 for none
    std::vector<Komponent*> removed;
    Komponent* holds = nullptr;
    std::function<void()> onNotify;

    bool BehandleMelding(const Melding& m) override {
        offered.push_back(m.code);
        if (m.code == reactsTo) {
            if (auto* range = dynamic_cast<const LengdeEndring*>(&m))
                return range->fra <= station && station <= range->til;
            return true;
        }
        return Komponent::BehandleMelding(m);
    }
    bool KomponentFjernet(Komponent* k) override {
        removed.push_back(k);
        if (k != holds) return false;
        holds = nullptr;
        return true;
    }
    void Varsle(const Melding* m) override {
        notified.push_back(m ? m->code : -1);
        if (onNotify) onNotify();
    }
};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
    Meldingskanal* kanal = Meldingskanal::Instance();
};

TEST_F(ChannelTest, OnlyMatchingMessagesInvalidate) {
    Probe sender;
    Probe profile;       // reacts to longitudinal-profile changes at station 50
    profile.reactsTo = kLongitudinalProfileChanged;
    profile.station = 50;
    Probe elsewhere;     // same kind, other station
    elsewhere.reactsTo = kLongitudinalProfileChanged;
    elsewhere.station = 500;
    Probe pipes;         // another kind
    pipes.reactsTo = kPipeChanged;
    for (Probe* p : {&sender, &profile, &elsewhere, &pipes}) ASSERT_TRUE(p->Beregn());

    LengdeprofilEndring m(0, 100);
    sender.Send(m);
    EXPECT_EQ(m.sender, &sender);
    EXPECT_TRUE(sender.offered.empty());  // never offered to itself
    EXPECT_FALSE(profile.IsCalculated());
    EXPECT_EQ(profile.notified, std::vector<int>{kLongitudinalProfileChanged});
    EXPECT_TRUE(elsewhere.IsCalculated());
    EXPECT_TRUE(elsewhere.notified.empty());
    EXPECT_TRUE(pipes.IsCalculated());
    EXPECT_EQ(pipes.offered, std::vector<int>{kLongitudinalProfileChanged});

    // A vertical-alignment change carries code 202 like a typical-section change.
    Probe typical;
    typical.reactsTo = kTypicalSectionChanged;
    typical.station = 10;
    ASSERT_TRUE(typical.Beregn());
    VertikalkurvaturEndring v(0, kOpenRangeEnd, 3, VertikalkurvaturEndring::kChanged);
    sender.Send(v);
    EXPECT_FALSE(typical.IsCalculated());
    EXPECT_EQ(v.code, kTypicalSectionChanged);
}

TEST_F(ChannelTest, UnregisteredOrSilentComponents) {
    Probe listener;
    Probe unregistered(false, true);
    Probe silent(true, false);
    listener.reactsTo = kPipeChanged;
    ASSERT_TRUE(listener.Beregn());
    LedningEndring m(0, 1);
    silent.Send(m);  // not a sender: nothing happens
    EXPECT_TRUE(listener.IsCalculated());
    EXPECT_EQ(m.sender, nullptr);
    unregistered.Send(m);  // may send
    EXPECT_FALSE(listener.IsCalculated());
    kanal->SendInvalider();
    EXPECT_TRUE(unregistered.offered.empty());  // never receives, not even 101
    EXPECT_EQ(silent.notified, std::vector<int>{kInvalidateAll});
}

TEST_F(ChannelTest, RegistrationIsUniqueAndLeavingAnnouncesOnce) {
    auto& imp = MeldingskanalImp::Instans();
    Probe a;
    imp.Registrer(&a);
    EXPECT_EQ(imp.AntallAbonnenter(), 1u);
    Probe observer;
    {
        auto gone = std::make_unique<Probe>();
        observer.holds = gone.get();
        Komponent* goneAddress = gone.get();
        gone->Avregistrer();
        EXPECT_EQ(observer.removed, std::vector<Komponent*>{goneAddress});
        EXPECT_EQ(observer.holds, nullptr);
        EXPECT_EQ(observer.notified, std::vector<int>{kComponentGoingAway});
        EXPECT_TRUE(gone->offered.empty());
        gone.reset();  // the second run does nothing
        EXPECT_EQ(observer.removed.size(), 1u);
    }
    {
        Probe quiet(true, false);
        EXPECT_EQ(imp.AntallAbonnenter(), 3u);
    }
    EXPECT_EQ(imp.AntallAbonnenter(), 2u);
    EXPECT_EQ(observer.removed.size(), 1u);  // a non-sender leaves silently
}

TEST_F(ChannelTest, StopDropsAndEndsWithOneInvalidateAll) {
    Probe sender;
    Probe listener;
    listener.reactsTo = kPipeChanged;
    ASSERT_TRUE(listener.Beregn());
    {
        StopGuard outer(kanal);
        {
            StopGuard inner(kanal);
            LedningEndring m(0, 1);
            sender.Send(m);
            EXPECT_TRUE(listener.offered.empty());
            EXPECT_FALSE(kanal->ErAapen());
        }
        // Only the stop that brings the counter to 0 broadcasts.
        EXPECT_TRUE(listener.offered.empty());
        EXPECT_TRUE(listener.IsCalculated());
    }
    EXPECT_TRUE(kanal->ErAapen());
    EXPECT_EQ(listener.offered, std::vector<int>{kInvalidateAll});
    EXPECT_EQ(listener.notified, std::vector<int>{kInvalidateAll});
    EXPECT_EQ(sender.notified, std::vector<int>{kInvalidateAll});  // 101 skips nobody
    EXPECT_FALSE(listener.IsCalculated());
}

TEST_F(ChannelTest, PauseInvalidatesAtOnceAndNotifiesOnceAtTheEnd) {
    Probe sender;
    Probe listener;
    listener.reactsTo = kPipeChanged;
    {
        PauseGuard outer(kanal);
        {
            PauseGuard inner(kanal);
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(listener.Beregn());
                LedningEndring m(0, 1);
                sender.Send(m);
                EXPECT_FALSE(listener.IsCalculated());
            }
            EXPECT_TRUE(listener.IsWaiting());
        }
        EXPECT_TRUE(listener.notified.empty());
    }
    EXPECT_EQ(listener.notified, std::vector<int>{-1});
    EXPECT_FALSE(listener.IsWaiting());
}

// A component that held something back while the channel was held asks for its
// notification itself: its own messages are never offered to it.
class HoldingProbe : public Probe {
public:
    void Hold() const { MarkWaiting(); }
};

TEST_F(ChannelTest, AComponentMarkedWaitingIsNotifiedWhenTheChannelOpens) {
    HoldingProbe probe;
    {
        PauseGuard pause(kanal);
        probe.Hold();
        EXPECT_TRUE(probe.IsWaiting());
        EXPECT_TRUE(probe.notified.empty());
    }
    EXPECT_EQ(probe.notified, std::vector<int>{-1});
    EXPECT_FALSE(probe.IsWaiting());
    // While stopped: told by the invalidation that ends the stop, once.
    {
        StopGuard stop(kanal);
        probe.Hold();
    }
    EXPECT_EQ(probe.notified, (std::vector<int>{-1, kInvalidateAll}));
}

// Parts made only to be looked at and dropped (a save's read-back) live on a channel
// of their own: nothing they send, their going away included, reaches the components
// of the one channel, whose results stay; what the one channel sends does not reach
// them either, and their own channel works as any (a pause, a message between them).
TEST_F(ChannelTest, ASeparateChannelKeepsItsPartsAwayFromTheOthers) {
    Probe listener;
    listener.reactsTo = kPipeChanged;
    ASSERT_TRUE(listener.Beregn());
    Probe sender;
    {
        SeparateChannel egen;
        EXPECT_EQ(&MeldingskanalImp::Instans(), &egen.Kanal());
        Probe scratch;
        Probe scratchListener;
        scratchListener.reactsTo = kPipeChanged;
        ASSERT_TRUE(scratchListener.Beregn());
        // Between the parts: heard, and their own pause holds the notification.
        {
            PauseGuard pause(Meldingskanal::Instance());
            LedningEndring m(0, 1);
            scratch.Send(m);
            EXPECT_TRUE(scratchListener.notified.empty());
        }
        EXPECT_EQ(scratchListener.notified, std::vector<int>{-1});
        EXPECT_FALSE(scratchListener.IsCalculated());
        // From the one channel: not heard by the parts.
        LedningEndring ut(0, 1);
        sender.Send(ut);
        EXPECT_EQ(scratchListener.offered, std::vector<int>{kPipeChanged});
        // A part holding on to another is told of its going, on their channel.
        auto gone = std::make_unique<Probe>();
        scratch.holds = gone.get();
        gone.reset();
        EXPECT_EQ(scratch.holds, nullptr);
        Meldingskanal::Instance()->SendInvalider();
    }
    EXPECT_EQ(&MeldingskanalImp::Instans(), Meldingskanal::Instance());
    // The one message of the one channel reached the listener; nothing of the parts
    // did, their going away neither.
    EXPECT_EQ(listener.offered, std::vector<int>{kPipeChanged});
    EXPECT_EQ(listener.removed, std::vector<Komponent*>{});
    EXPECT_EQ(MeldingskanalImp::Instans().AntallAbonnenter(), 2u);
    EXPECT_TRUE(kanal->ErAapen());
}

// A part still there when its channel ends is let go, and its own going later reaches
// no one.
TEST_F(ChannelTest, APartOutlivingItsSeparateChannelIsLetGo) {
    Probe listener;
    std::unique_ptr<Probe> etterlatt;
    {
        SeparateChannel egen;
        etterlatt = std::make_unique<Probe>();
    }
    LedningEndring m(0, 1);
    etterlatt->Send(m);
    etterlatt.reset();
    EXPECT_TRUE(listener.offered.empty());
    EXPECT_EQ(MeldingskanalImp::Instans().AntallAbonnenter(), 1u);
}

// While a task on a separate channel turns the event loop, a part made then (a
// window's part, made when first painted) joins the one channel: it hears the one
// channel's messages and stays on it when the separate channel ends.
TEST_F(ChannelTest, APartMadeWhileTheEventLoopTurnsJoinsTheOneChannel) {
    Probe sender;
    std::unique_ptr<Probe> fraLoekka;
    {
        SeparateChannel egen;
        {
            tkl::busy::EventTurn runde;
            EXPECT_NE(&MeldingskanalImp::Instans(), &egen.Kanal());
            fraLoekka = std::make_unique<Probe>();
            fraLoekka->reactsTo = kPipeChanged;
        }
        EXPECT_EQ(&MeldingskanalImp::Instans(), &egen.Kanal());
    }
    ASSERT_TRUE(fraLoekka->Beregn());
    LedningEndring m(0, 1);
    sender.Send(m);
    EXPECT_EQ(fraLoekka->offered, std::vector<int>{kPipeChanged});
    EXPECT_FALSE(fraLoekka->IsCalculated());
    EXPECT_EQ(MeldingskanalImp::Instans().AntallAbonnenter(), 2u);
}

TEST_F(ChannelTest, PauseEndingWhileStoppedWaitsForTheStart) {
    Probe sender;
    Probe listener;
    listener.reactsTo = kPipeChanged;
    kanal->Pause();
    LedningEndring m(0, 1);
    sender.Send(m);
    kanal->Stopp();
    kanal->Fortsett();
    EXPECT_TRUE(listener.notified.empty());
    EXPECT_TRUE(listener.IsWaiting());
    kanal->Start();
    EXPECT_EQ(listener.notified, std::vector<int>{kInvalidateAll});
    EXPECT_TRUE(kanal->ErAapen());
}

TEST_F(ChannelTest, GoingAwayIsAnnouncedEvenWhileStopped) {
    Probe observer;
    {
        StopGuard stop(kanal);
        auto gone = std::make_unique<Probe>();
        observer.holds = gone.get();
        gone.reset();
        EXPECT_EQ(observer.holds, nullptr);  // no dangling pointer
        EXPECT_TRUE(observer.notified.empty());
    }
    EXPECT_EQ(observer.notified, std::vector<int>{kInvalidateAll});
}

TEST_F(ChannelTest, GuardRestoresCountersWhenLeftByException) {
    try {
        StopGuard stop(kanal);
        PauseGuard pause(kanal);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
}

TEST_F(ChannelTest, ThrowingNotificationAtTheEndOfAPauseReachesTheCaller) {
    Probe sender;
    Probe listener;
    listener.reactsTo = kPipeChanged;
    listener.station = 5;
    listener.onNotify = [] { throw std::runtime_error("notify failed"); };
    auto send = [&] {
        LedningEndring m(0, 10);
        sender.Send(m);
    };
    bool reached = false;
    try {
        PauseGuard pause(kanal);
        send();
    } catch (const std::runtime_error& e) {
        reached = true;
        EXPECT_STREQ(e.what(), "notify failed");
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
    // Left by another error: that one goes on, the notification's is dropped.
    try {
        PauseGuard pause(kanal);
        send();
        throw std::logic_error("first");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
}

// A sender that holds its pipe changes back while the channel is paused and sends
// them as one over their whole range when asked.
class HoldingSender : public Probe {
public:
    std::vector<std::pair<double, double>> held;
    int flushes = 0;
    std::function<void()> onFlush;

    void Change(double fra, double til) {
        if (MeldingskanalImp::Instans().HoldTilbake(this)) {
            held.emplace_back(fra, til);
            return;
        }
        LedningEndring m(fra, til);
        Send(m);
    }
    void SendTilbakeholdte() override {
        ++flushes;
        if (onFlush) onFlush();
        if (held.empty()) return;
        LedningEndring m(held.front().first, held.back().second);
        held.clear();
        Send(m);
    }
};

TEST_F(ChannelTest, HeldMessagesGoOutWhenTheLastPauseEndsBeforeAnyNotification) {
    HoldingSender sender;
    Probe listener;
    listener.reactsTo = kPipeChanged;
    listener.station = 5;
    Probe outside;
    outside.reactsTo = kPipeChanged;
    outside.station = 50;
    ASSERT_TRUE(listener.Beregn());
    ASSERT_TRUE(outside.Beregn());
    // Open: sent at once.
    sender.Change(0, 10);
    EXPECT_EQ(sender.flushes, 0);
    EXPECT_EQ(listener.notified, std::vector<int>{kPipeChanged});
    ASSERT_TRUE(listener.Beregn());
    listener.notified.clear();
    // The flush comes while the channel is still paused, so that its message only
    // invalidates, and the one delivery after it notifies.
    sender.onFlush = [&] { EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 1); };
    {
        PauseGuard outer(kanal);
        {
            PauseGuard inner(kanal);
            sender.Change(0, 2);
            sender.Change(3, 10);
            sender.Change(4, 10);
        }
        EXPECT_EQ(sender.flushes, 0);  // not at the inner pause's end
        EXPECT_TRUE(listener.IsCalculated());
        EXPECT_EQ(sender.held.size(), 3u);
    }
    EXPECT_EQ(sender.flushes, 1);
    EXPECT_TRUE(sender.held.empty());
    EXPECT_FALSE(listener.IsCalculated());
    EXPECT_EQ(listener.notified, std::vector<int>{-1});
    EXPECT_TRUE(outside.IsCalculated());
    EXPECT_TRUE(outside.notified.empty());
    // A pause without held messages asks nobody.
    { PauseGuard pause(kanal); }
    EXPECT_EQ(sender.flushes, 1);
}

TEST_F(ChannelTest, AHolderThatGoesAwayOrFailsLeavesTheChannelSound) {
    Probe listener;
    listener.reactsTo = kPipeChanged;
    listener.station = 5;
    {
        PauseGuard pause(kanal);
        auto gone = std::make_unique<HoldingSender>();
        gone->Change(0, 10);
        gone.reset();  // its held messages go with it; the end of the pause must not call it
    }
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
    // A component that has left the channel sends at once.
    HoldingSender left;
    left.Avregistrer();
    {
        PauseGuard pause(kanal);
        EXPECT_FALSE(MeldingskanalImp::Instans().HoldTilbake(&left));
    }
    // A flush that throws reaches the caller, and the channel is open again.
    HoldingSender failing;
    failing.onFlush = [] { throw std::runtime_error("flush failed"); };
    bool reached = false;
    try {
        PauseGuard pause(kanal);
        failing.Change(0, 10);
    } catch (const std::runtime_error& e) {
        reached = true;
        EXPECT_STREQ(e.what(), "flush failed");
    }
    EXPECT_TRUE(reached);
    EXPECT_TRUE(kanal->ErAapen());
    // While stopped as well, the held messages are dropped like any sent then, and
    // the start invalidates everything.
    HoldingSender sender;
    ASSERT_TRUE(listener.Beregn());
    listener.notified.clear();
    kanal->Stopp();
    kanal->Pause();
    sender.Change(0, 10);
    kanal->Fortsett();
    EXPECT_EQ(sender.flushes, 1);
    EXPECT_TRUE(listener.IsCalculated());
    kanal->Start();
    EXPECT_EQ(listener.notified, std::vector<int>{kInvalidateAll});
}

TEST_F(ChannelTest, SubscribersMayComeAndGoDuringABroadcast) {
    Probe first;
    auto second = std::make_unique<Probe>();
    Probe third;
    std::unique_ptr<Probe> born;
    first.onNotify = [&] {
        second.reset();  // removes an entry the walk has not reached yet
        if (!born) born = std::make_unique<Probe>();
    };
    kanal->SendInvalider();
    // The going-away message sent inside the walk delivers the pending notifications
    // itself; each component still hears exactly once.
    EXPECT_EQ(first.notified.size(), 1u);
    EXPECT_EQ(third.notified.size(), 1u);
    ASSERT_TRUE(born);
    EXPECT_EQ(MeldingskanalImp::Instans().AntallAbonnenter(), 3u);
}

TEST_F(ChannelTest, RecursiveCalculationNotifiesOnce) {
    class Selfish : public Probe {
    protected:
        bool UtfoerBeregning() override {
            Beregn();
            return true;
        }
    } c;
    EXPECT_TRUE(c.Beregn());
    EXPECT_EQ(c.notified, std::vector<int>{-1});
}

// Every component is offered a message and notified in the order it joined, also
// after others left and when they are notified from the waiting list.
TEST_F(ChannelTest, DeliveryFollowsTheJoiningOrder) {
    std::vector<std::string> logg;
    struct Ordnet : Probe {
        Ordnet(std::vector<std::string>& logg, std::string navn) : logg(logg), navn(std::move(navn)) {
            reactsTo = kPipeChanged;
            station = 1;
        }
        bool BehandleMelding(const Melding& m) override {
            logg.push_back("?" + navn);
            return Probe::BehandleMelding(m);
        }
        void Varsle(const Melding* m) override {
            logg.push_back("!" + navn);
            Probe::Varsle(m);
        }
        void Hold() const { MarkWaiting(); }
        std::vector<std::string>& logg;
        std::string navn;
    };
    Probe sender;
    std::vector<std::unique_ptr<Ordnet>> alle;
    for (const char* navn : {"a", "b", "c", "d", "e"}) alle.push_back(std::make_unique<Ordnet>(logg, navn));
    alle[1].reset();
    alle[3].reset();
    alle.push_back(std::make_unique<Ordnet>(logg, "f"));
    logg.clear();  // the two going away were announced
    LedningEndring m(0, 2);
    sender.Send(m);
    EXPECT_EQ(logg, (std::vector<std::string>{"?a", "?c", "?e", "?f", "!a", "!c", "!e", "!f"}));
    EXPECT_EQ(MeldingskanalImp::Instans().AntallAbonnenter(), 5u);
    // Marked waiting in another order, notified in the joining order.
    logg.clear();
    {
        PauseGuard pause(kanal);
        for (int i : {5, 2, 0, 4}) alle[static_cast<std::size_t>(i)]->Hold();
    }
    EXPECT_EQ(logg, (std::vector<std::string>{"!a", "!c", "!e", "!f"}));
}

// Waiting components that go before their delivery are skipped, the first one as
// well; one marked during a delivery behind the place reached waits for the next
// delivery, one marked ahead of it is notified in this one. The same whether few wait
// or so many (after opening a project, every component) that the channel keeps no
// list of them.
class WaitingTest : public ChannelTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(WaitingTest, WaitingComponentsMayGoOrBeMarkedDuringADelivery) {
    std::vector<std::string> logg;
    struct Ventende : Probe {
        Ventende(std::vector<std::string>& logg, std::string navn) : logg(logg), navn(std::move(navn)) {}
        void Varsle(const Melding* m) override {
            if (!navn.empty()) logg.push_back("!" + navn);
            Probe::Varsle(m);
        }
        void Hold() const { MarkWaiting(); }
        std::vector<std::string>& logg;
        std::string navn;
    };
    std::vector<std::unique_ptr<Ventende>> alle;
    for (const char* navn : {"a", "b", "c", "d", "e", "f"}) alle.push_back(std::make_unique<Ventende>(logg, navn));
    std::vector<std::unique_ptr<Ventende>> mengde;
    for (std::size_t i = 0; i < GetParam(); ++i) mengde.push_back(std::make_unique<Ventende>(logg, ""));
    Ventende& b = *alle[1];
    alle[2]->onNotify = [&] {
        b.Hold();
        alle[4]->Hold();
    };
    {
        PauseGuard pause(kanal);
        for (int i : {5, 2, 0, 3}) alle[static_cast<std::size_t>(i)]->Hold();
        for (auto& v : mengde) v->Hold();
        alle[0].reset();
        alle[3].reset();
        logg.clear();
    }
    EXPECT_EQ(logg, (std::vector<std::string>{"!c", "!e", "!f"}));
    for (auto& v : mengde) ASSERT_EQ(v->notified.size(), 1u);
    EXPECT_TRUE(b.IsWaiting());
    logg.clear();
    { PauseGuard pause(kanal); }
    EXPECT_EQ(logg, (std::vector<std::string>{"!b"}));
    EXPECT_FALSE(b.IsWaiting());
    logg.clear();
    { PauseGuard pause(kanal); }
    EXPECT_TRUE(logg.empty());
    for (auto& v : mengde) ASSERT_EQ(v->notified.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Channel, WaitingTest, ::testing::Values(std::size_t{0}, std::size_t{3000}),
                         [](const auto& info) { return info.param == 0 ? "Few" : "Many"; });

// A member of a group going away is announced to its group and to the components in
// no group; the members of other groups do not hear of it. Every other message
// reaches everyone.
TEST_F(ChannelTest, GroupsHearTheirOwnMembersGoAway) {
    Komponentgruppe g1;
    Komponentgruppe g2;
    Probe fri;
    std::unique_ptr<Probe> a;
    std::unique_ptr<Probe> b;
    std::unique_ptr<Probe> c;
    {
        GruppeVakt vakt(&g1);
        a = std::make_unique<Probe>();
        {
            GruppeVakt indre(&g2);
            c = std::make_unique<Probe>();
        }
        b = std::make_unique<Probe>();  // the outer group again
    }
    Probe fri2;  // no group again
    EXPECT_EQ(MeldingskanalImp::Instans().GjeldendeGruppe(), nullptr);
    EXPECT_FALSE(g1.ErTom());
    a->holds = b.get();
    c->holds = b.get();
    fri.holds = b.get();
    b.reset();
    EXPECT_EQ(a->holds, nullptr);
    EXPECT_EQ(fri.holds, nullptr);
    EXPECT_NE(c->holds, nullptr);  // another group: not told
    EXPECT_TRUE(c->removed.empty());
    EXPECT_EQ(fri2.removed.size(), 1u);
    // A component in no group going away is announced to all.
    auto ugruppert = std::make_unique<Probe>();
    ugruppert.reset();
    EXPECT_EQ(c->removed.size(), 1u);
    EXPECT_EQ(a->removed.size(), 2u);
    // Other messages reach the members of every group.
    a->reactsTo = c->reactsTo = kPipeChanged;
    LedningEndring m(0, 0);
    fri.Send(m);
    EXPECT_EQ(a->notified.back(), kPipeChanged);
    EXPECT_EQ(c->notified.back(), kPipeChanged);
}

TEST_F(ChannelTest, AGroupGoingAwayFirstLeavesItsMembersInNoGroup) {
    auto gruppe = std::make_unique<Komponentgruppe>();
    std::unique_ptr<Probe> medlem;
    {
        GruppeVakt vakt(gruppe.get());
        medlem = std::make_unique<Probe>();
    }
    Probe annen;
    gruppe.reset();
    EXPECT_TRUE(MeldingskanalImp::Instans().ErRegistrert(medlem.get()));
    annen.holds = medlem.get();
    medlem.reset();
    EXPECT_EQ(annen.holds, nullptr);
    // A copy joins the group of its original.
    Komponentgruppe g;
    Probe holder;
    std::unique_ptr<Probe> original;
    {
        GruppeVakt vakt(&g);
        original = std::make_unique<Probe>();
    }
    Probe kopi(*original);
    holder.holds = &kopi;
    original->holds = &kopi;
    Komponentgruppe annenGruppe;
    std::unique_ptr<Probe> utenfor;
    {
        GruppeVakt vakt(&annenGruppe);
        utenfor = std::make_unique<Probe>();
        utenfor->holds = &kopi;
    }
    kopi.Avregistrer();
    EXPECT_EQ(original->holds, nullptr);
    EXPECT_EQ(holder.holds, nullptr);
    EXPECT_NE(utenfor->holds, nullptr);
}

// A component that does not join is still listed with the group it was made in: its
// going away reaches that group (and the components in no group) only; once its group
// is gone, everyone.
TEST_F(ChannelTest, ComponentsThatDoNotJoinBelongToTheirGroup) {
    Komponentgruppe g;
    auto annen = std::make_unique<Komponentgruppe>();
    std::unique_ptr<Probe> stille;
    std::unique_ptr<Probe> stille2;
    std::unique_ptr<Probe> medlem;
    std::unique_ptr<Probe> fremmed;
    {
        GruppeVakt vakt(&g);
        stille = std::make_unique<Probe>(false, true);
        medlem = std::make_unique<Probe>();
    }
    {
        GruppeVakt vakt(annen.get());
        fremmed = std::make_unique<Probe>();
        stille2 = std::make_unique<Probe>(false, true);
    }
    Probe fri;
    EXPECT_FALSE(MeldingskanalImp::Instans().ErRegistrert(stille.get()));
    medlem->holds = fremmed->holds = fri.holds = stille.get();
    stille.reset();
    EXPECT_EQ(medlem->holds, nullptr);
    EXPECT_EQ(fri.holds, nullptr);
    EXPECT_NE(fremmed->holds, nullptr);
    // Its group gone first, a silent member is announced to everyone.
    medlem->holds = fri.holds = stille2.get();
    fremmed->holds = stille2.get();
    fremmed.reset();
    annen.reset();
    stille2.reset();
    EXPECT_EQ(medlem->holds, nullptr);
    EXPECT_EQ(fri.holds, nullptr);
}

TEST_F(ChannelTest, CopiedComponentJoinsWhenOriginalDid) {
    Probe a;
    Probe b(a);
    EXPECT_TRUE(MeldingskanalImp::Instans().ErRegistrert(&b));
    Probe loner(false, true);
    Probe copy(loner);
    EXPECT_FALSE(MeldingskanalImp::Instans().ErRegistrert(&copy));
}

}  // namespace
