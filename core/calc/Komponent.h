#pragma once
// A calculated object that takes part in the change messages: it registers with the
// one message channel, sends messages with itself as sender, decides for each message
// it receives whether it is affected (and is then invalidated), and is notified after
// it was invalidated.

#include "core/calc/Beregning.h"

#include <cstdint>

class Melding;
class MeldingskanalImp;
class Komponentgruppe;

class Komponent : public Beregning {
public:
    // registrer: join the channel's subscriber list (a component that does not join
    // never receives messages). sender: whether Send passes messages on.
    Komponent(bool registrer, bool sender);
    // A copy is a new component: it joins the channel (and the original's group) when
    // the original had joined.
    Komponent(const Komponent& other);
    Komponent& operator=(const Komponent&);
    ~Komponent() override;

    // Stores this component as the message's sender and sends it through the channel;
    // does nothing for a component that is not a sender.
    virtual void Send(Melding& melding);
    // Whether this component is affected by the message. Default: 100 asks
    // KomponentFjernet with the sender, 101 drops the result and answers true.
    virtual bool BehandleMelding(const Melding& melding);
    // The given component is going away: drop every pointer to it and answer whether
    // one was held.
    virtual bool KomponentFjernet(Komponent* komponent);
    // Called after the component was invalidated (the message that did it, or null).
    virtual void Varsle(const Melding* melding);
    // Sends the messages the component held back while the channel was paused
    // (MeldingskanalImp::HoldTilbake): called when the last pause ends, before the
    // notifications are delivered. Default: nothing was held back.
    virtual void SendTilbakeholdte() {}

    // Leaves the channel early (derived destructors call it first); a sender then
    // tells the others it is going away. A second call does nothing.
    void Avregistrer();

    // The component goes with `gruppe`, a group whose owner takes it down as a whole
    // (Komponentgruppe::Avvikles): from now on the going away of a member of a group
    // being taken down is no longer offered to it, nor is that of the other members of
    // `gruppe`; every other message still is. Only for a component that holds no
    // pointer it would have to drop when those go. Components that own inner
    // components (waiters, elements) take them along.
    virtual void GaarMed(Komponentgruppe& gruppe);

    bool IsSender() const { return sender_; }
    bool IsUnregistered() const { return avregistrert_; }
    bool IsWaiting() const { return venter_; }
    // The group the component was made in (null for none); parts that an owner makes
    // later join it the same way (GruppeVakt), so that their going away stays inside it.
    Komponentgruppe* GiKomponentgruppe() const { return gruppe_; }
    // The channel the component joined when it was made (see SeparateChannel).
    MeldingskanalImp& Kanal() const;

protected:
    // Leaves the channel without announcing it yet; Avregistrer announces it later.
    // For an owner that takes its parts down in between: its going away then reaches
    // the components that stay, not every one of the parts about to go as well.
    void ForlatKanal();
    void EtterRekursjon() override;
    // Asks for a Varsle when the channel opens again: for a component that held back
    // something it could not do while the channel was stopped or paused (a table
    // document that did not tell its views). Its own messages are never offered to
    // it, so nothing else would mark it.
    void MarkWaiting() const;

private:
    friend class MeldingskanalImp;
    friend class Komponentgruppe;
    bool sender_;
    bool avregistrert_ = false;
    mutable bool venter_ = false;

    // The channel's links, kept in the component so that joining and leaving take
    // constant time: the list of every subscriber in the order they joined, and the
    // list of the component's group (or of the components in no group). A component
    // that does not join is still listed with the group it was made in, so that its
    // going away reaches that group.
    bool stille_ = false;       // listed with its group without having joined
    std::uint64_t nummer_ = 0;  // place in the joining order; 0 while not joined
    Komponent* forrige_ = nullptr;
    Komponent* neste_ = nullptr;
    Komponent* gruppeForrige_ = nullptr;
    Komponent* gruppeNeste_ = nullptr;
    Komponentgruppe* gruppe_ = nullptr;
    // Null only for a component left on a separate channel that has ended. Last, so
    // that the flags above keep sharing the word the base class leaves free.
    MeldingskanalImp* kanal_;
};
