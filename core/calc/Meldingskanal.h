#pragma once
// The one message channel: offers every change message synchronously to every
// registered component except its sender; affected components are invalidated at
// once and notified afterwards.
//
// Stopped (bulk work such as opening a project): messages are dropped and the stop's
// end invalidates everything once (code 101). Paused (undo, redo, multi-message
// edits): invalidation happens at once and each component is notified once when the
// pause ends. Both nest; the scope guards below pair the calls on every exit path.
//
// A sender whose changes come in long series over overlapping ranges (the vertical
// alignment: a VPI added at the end affects every station beyond it) may hold its
// messages back while the channel is paused and send them, merged, when the last
// pause ends, before anyone is notified. What each held message would have
// invalidated is still invalidated before any notification; only the moment moves.
// Sent one by one, N such changes would invalidate about N x N/2 components.
//
// Components are offered messages in the order they joined. Joining and leaving take
// constant time, however many components there are.
//
// Groups: components that point only at one another (and at components in no group)
// may join as a group (Komponentgruppe). The message that a member goes away (100)
// is offered to the members of its group and to the components in no group, not to
// the members of other groups; every other message reaches everyone. The components
// of one cross-section form a group, so that the cost of taking a cross-section down
// does not grow with the number of cross-sections.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <vector>

class Komponent;
class Melding;
class Komponentgruppe;

class Meldingskanal {
public:
    virtual ~Meldingskanal();

    // The channel that components made now join: the one channel, or the channel of
    // the innermost SeparateChannel alive.
    static Meldingskanal* Instance();

    // Broadcasts code 101 now, unless stopped.
    virtual void SendInvalider() = 0;
    // Neither stopped nor paused.
    virtual bool ErAapen() const = 0;
    virtual void Stopp() = 0;
    // The call that ends the stop broadcasts code 101.
    virtual void Start() = 0;
    virtual void Pause() = 0;
    // When the channel is open afterwards, delivers the pending notifications.
    virtual void Fortsett() = 0;
};

class MeldingskanalImp : public Meldingskanal {
public:
    // The channel that components made now join (see Meldingskanal::Instance).
    static MeldingskanalImp& Instans();

    void SendInvalider() override;
    bool ErAapen() const override;
    void Stopp() override;
    void Start() override;
    void Pause() override;
    void Fortsett() override;

    // Offers a message to every subscriber but its sender (Komponent::Send calls it).
    void Send(Melding& melding);

    // The subscriber list, for Komponent: a component is never listed twice; removal
    // keeps the order of the others. A component joins the current group (see
    // GruppeVakt), or the given one.
    void Registrer(Komponent* komponent);
    void Registrer(Komponent* komponent, Komponentgruppe* gruppe);
    void Fjern(Komponent* komponent);
    bool ErRegistrert(const Komponent* komponent) const;
    // A registered component moves from its group's list (or that of the components
    // in no group) to `gruppe`'s, keeping its place in the joining order. A component
    // that did not join stays where it is.
    void FlyttTilGruppe(Komponent* komponent, Komponentgruppe* gruppe);
    // A component that does not join is listed with a group (the current one, or the
    // given one) all the same, so that its going away is announced to that group.
    void MerkGruppe(Komponent* komponent);
    void MerkGruppe(Komponent* komponent, Komponentgruppe* gruppe);
    std::size_t AntallAbonnenter() const { return antall_; }
    // How many times a going-away message has been offered to a component so far
    // (for tests and benchmarks: what taking things down costs).
    std::uint64_t AntallBortfallTilbud() const { return bortfallTilbud_; }

    // A registered component asks to be notified when the channel delivers next.
    void MerkVenter(Komponent* komponent);

    // While the channel is paused: `komponent` holds its change messages back, and
    // its SendTilbakeholdte is called when the last pause ends, before the
    // notifications are delivered (messages it sends then invalidate as any). False,
    // with nothing noted, when the channel is not paused, or the component has left
    // it or sends nothing: the message is to be sent now (or not at all).
    bool HoldTilbake(Komponent* komponent);

    // The group that joining components join; null for none.
    Komponentgruppe* GjeldendeGruppe() const { return gjeldendeGruppe_; }

    int PauseTeller() const { return pauseCount_; }
    int StoppTeller() const { return stopCount_; }

    // Empties the subscriber list and zeroes both counters. For test programs between
    // tests, never while a broadcast runs.
    void ResetForTests();

private:
    friend class GruppeVakt;
    friend class Komponentgruppe;
    friend class SeparateChannel;

    MeldingskanalImp() = default;
    ~MeldingskanalImp();
    MeldingskanalImp(const MeldingskanalImp&) = delete;
    MeldingskanalImp& operator=(const MeldingskanalImp&) = delete;
    void Offer(Komponent* subscriber, const Melding& melding);
    void BroadcastInvalidateAll();
    void DeliverAll(const Melding* melding);
    // Calls SendTilbakeholdte of every holder, also of those that hold back while
    // this runs.
    void SendTilbakeholdte();
    // Offers a message to every subscriber, or for a going-away message from a member
    // of a group, to that group and the components in no group.
    void Broadcast(const Melding& melding);

    // Linking into and out of a group's list (or the list of components in no group).
    void KobleInnIGruppe(Komponent* komponent, Komponentgruppe* gruppe);
    void KobleUtAvGruppe(Komponent* komponent);
    Komponent*& GruppeHode(Komponentgruppe* gruppe, bool stille);
    Komponent*& GruppeHale(Komponentgruppe* gruppe, bool stille);

    // A walk over one list in joining order. Its cursor is the entry it gave last;
    // removing that entry moves the cursor back to the entry before it, so every walk
    // stays valid, and entries added at the end are still visited.
    class Walk;

    Komponent* foerste_ = nullptr;
    Komponent* siste_ = nullptr;
    Komponent* ugruppertFoerste_ = nullptr;
    Komponent* ugruppertSiste_ = nullptr;
    std::size_t antall_ = 0;
    std::uint64_t nesteNummer_ = 1;
    std::uint64_t bortfallTilbud_ = 0;
    std::vector<Walk*> walks_;
    // The components waiting for their notification. While they are few they are kept
    // by joining order in `venter_`. Beyond kMangeVenter (the invalidation that follows
    // opening a project marks every component) no entry is kept: they are the
    // subscribers whose flag is set (Komponent::venter_), and a delivery walks the list
    // of every subscriber in joining order from `foersteVenter_`, a component no
    // waiting one comes before (null while none waits).
    static constexpr std::size_t kMangeVenter = 256;
    std::map<std::uint64_t, Komponent*> venter_;
    bool mangeVenter_ = false;
    std::size_t antallVenter_ = 0;
    Komponent* foersteVenter_ = nullptr;
    Komponentgruppe* gjeldendeGruppe_ = nullptr;
    // The components holding messages back until the pause ends, in the order they
    // began to (few: the senders of long series).
    std::vector<Komponent*> holdere_;
    int pauseCount_ = 0;
    int stopCount_ = 0;
};

// A group of components that point only at one another and at components in no
// group. Its members must leave before it is destroyed; any still listed then are
// moved to the components in no group.
class Komponentgruppe {
public:
    Komponentgruppe() = default;
    ~Komponentgruppe();
    Komponentgruppe(const Komponentgruppe&) = delete;
    Komponentgruppe& operator=(const Komponentgruppe&) = delete;

    bool ErTom() const { return foerste_ == nullptr; }

    // The whole group is going (its owner is taken down with every member): from now
    // on a member's going away is offered only to the components in no group, not to
    // the other members, which go as well. Saves a message for every pair of members.
    void Avvikles() { avvikles_ = true; }
    bool ErAvviklet() const { return avvikles_; }

private:
    friend class MeldingskanalImp;
    bool avvikles_ = false;
    Komponent* foerste_ = nullptr;
    Komponent* siste_ = nullptr;
    // The members that did not join the channel.
    Komponent* stilleFoerste_ = nullptr;
    Komponent* stilleSiste_ = nullptr;
};

// Makes a group the one that components join while it lives (null: no group), then
// puts the previous one back.
class GruppeVakt {
public:
    explicit GruppeVakt(Komponentgruppe* gruppe);
    ~GruppeVakt();
    GruppeVakt(const GruppeVakt&) = delete;
    GruppeVakt& operator=(const GruppeVakt&) = delete;

private:
    Komponentgruppe* forrige_;
};

// Runs Enter on the channel now and Leave when the scope ends. Leave may deliver
// notifications, and a subscriber's Varsle may throw: when the scope is left
// normally, that error reaches the guard's owner like any other; when the scope is
// left by an exception already, the first error goes on and the second is dropped
// (so that the program is not ended). The counters are restored in both cases.
template <void (Meldingskanal::*Enter)(), void (Meldingskanal::*Leave)()>
class ScopeGuard {
public:
    explicit ScopeGuard(Meldingskanal* kanal)
        : kanal_(kanal), exceptions_(std::uncaught_exceptions()) {
        (kanal_->*Enter)();
    }
    virtual ~ScopeGuard() noexcept(false) {
        if (std::uncaught_exceptions() > exceptions_) {
            try {
                (kanal_->*Leave)();
            } catch (...) {
            }
        } else {
            (kanal_->*Leave)();
        }
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    Meldingskanal* kanal_;
    int exceptions_;
};

// Around project opening, imports and recovery: drops every message and ends with
// one invalidate-all.
using StopGuard = ScopeGuard<&Meldingskanal::Stopp, &Meldingskanal::Start>;
// Around undo and redo, multi-message edits and creation tools: one notification
// per component when it ends.
using PauseGuard = ScopeGuard<&Meldingskanal::Pause, &Meldingskanal::Fortsett>;

// A channel of its own for parts made beside the open project only to be looked at
// and dropped (a save's read-back, a file checked before it is imported). While it
// lives, components made join it instead of the channel before it, and stay on it:
// nothing they send, their going away included, reaches a component of that channel,
// and nothing sent there reaches them. The parts must be gone before it ends; any
// still listed then are taken off it and answer to nothing more. While the task turns
// the event loop (tkl::busy::EventTurn), components made join the one channel: they
// are the open project's parts, made when a window first asks for them.
class SeparateChannel {
public:
    SeparateChannel();
    ~SeparateChannel();
    SeparateChannel(const SeparateChannel&) = delete;
    SeparateChannel& operator=(const SeparateChannel&) = delete;

    MeldingskanalImp& Kanal() { return *kanal_; }

private:
    MeldingskanalImp* kanal_;
    MeldingskanalImp* forrige_;
};
