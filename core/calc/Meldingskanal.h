#pragma once
// The one message channel: offers every change message synchronously to every
// registered component except its sender; affected components are invalidated at
// once and notified afterwards.
//
// Stopped (bulk work such as opening a project): messages are dropped and the stop's
// end invalidates everything once (code 101). Paused (undo, redo, multi-message
// edits): invalidation happens at once and each component is notified once when the
// pause ends. Both nest; the scope guards below pair the calls on every exit path.

#include <cstddef>
#include <exception>
#include <vector>

class Komponent;
class Melding;

class Meldingskanal {
public:
    virtual ~Meldingskanal();

    // The one channel.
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
    // keeps the order of the others.
    void Registrer(Komponent* komponent);
    void Fjern(Komponent* komponent);
    bool ErRegistrert(const Komponent* komponent) const;
    std::size_t AntallAbonnenter() const { return subscribers_.size(); }

    int PauseTeller() const { return pauseCount_; }
    int StoppTeller() const { return stopCount_; }

    // Empties the subscriber list and zeroes both counters. For test programs between
    // tests, never while a broadcast runs.
    void ResetForTests();

private:
    MeldingskanalImp() = default;
    void Offer(Komponent* subscriber, const Melding& melding);
    void BroadcastInvalidateAll();
    void DeliverAll(const Melding* melding);

    // Each running walk over the list keeps its cursor (the next index to visit)
    // here, so that removals during a broadcast keep every walk valid.
    class Walk;

    std::vector<Komponent*> subscribers_;
    std::vector<std::size_t*> cursors_;
    int pauseCount_ = 0;
    int stopCount_ = 0;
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
