#include "core/calc/Meldingskanal.h"

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"

#include <algorithm>

Meldingskanal::~Meldingskanal() = default;

Meldingskanal* Meldingskanal::Instance() { return &MeldingskanalImp::Instans(); }

MeldingskanalImp& MeldingskanalImp::Instans() {
    // Made on first use, so components constructed during start-up find it ready.
    static MeldingskanalImp instance;
    return instance;
}

// A walk over the subscriber list from its first to its last entry. Entries removed
// behind the cursor move it back; entries added at the end are still visited.
class MeldingskanalImp::Walk {
public:
    explicit Walk(MeldingskanalImp& channel) : channel_(channel) {
        channel_.cursors_.push_back(&next_);
    }
    ~Walk() {
        auto& c = channel_.cursors_;
        c.erase(std::find(c.begin(), c.end(), &next_));
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    Komponent* Next() {
        if (next_ >= channel_.subscribers_.size()) return nullptr;
        return channel_.subscribers_[next_++];
    }

private:
    MeldingskanalImp& channel_;
    std::size_t next_ = 0;
};

void MeldingskanalImp::Registrer(Komponent* komponent) {
    if (!ErRegistrert(komponent)) subscribers_.push_back(komponent);
}

void MeldingskanalImp::Fjern(Komponent* komponent) {
    auto it = std::find(subscribers_.begin(), subscribers_.end(), komponent);
    if (it == subscribers_.end()) return;
    const std::size_t index = static_cast<std::size_t>(it - subscribers_.begin());
    subscribers_.erase(it);
    for (std::size_t* cursor : cursors_) {
        if (*cursor > index) --*cursor;
    }
}

bool MeldingskanalImp::ErRegistrert(const Komponent* komponent) const {
    return std::find(subscribers_.begin(), subscribers_.end(), komponent) != subscribers_.end();
}

void MeldingskanalImp::Offer(Komponent* subscriber, const Melding& melding) {
    if (subscriber == melding.sender) return;
    if (subscriber->BehandleMelding(melding)) {
        subscriber->SettResultat(false);
        subscriber->venter_ = true;
    }
}

void MeldingskanalImp::DeliverAll(const Melding* melding) {
    Walk walk(*this);
    while (Komponent* subscriber = walk.Next()) {
        if (!subscriber->venter_) continue;
        // Cleared first: a message sent from inside Varsle delivers again, and must
        // not notify this component a second time.
        subscriber->venter_ = false;
        subscriber->Varsle(melding);
    }
}

void MeldingskanalImp::Send(Melding& melding) {
    // A component going away is announced even while the channel is stopped: the
    // others must drop their pointers to it, or they would be left dangling.
    if (stopCount_ > 0 && melding.code != kComponentGoingAway) return;
    {
        Walk walk(*this);
        while (Komponent* subscriber = walk.Next()) Offer(subscriber, melding);
    }
    if (pauseCount_ != 0 || stopCount_ > 0) return;
    DeliverAll(&melding);
}

void MeldingskanalImp::BroadcastInvalidateAll() {
    Melding melding(kInvalidateAll);
    {
        Walk walk(*this);
        while (Komponent* subscriber = walk.Next()) Offer(subscriber, melding);
    }
    if (pauseCount_ == 0) DeliverAll(&melding);
}

void MeldingskanalImp::SendInvalider() {
    if (stopCount_ < 1) BroadcastInvalidateAll();
}

bool MeldingskanalImp::ErAapen() const { return pauseCount_ == 0 && stopCount_ == 0; }

void MeldingskanalImp::Stopp() { ++stopCount_; }

void MeldingskanalImp::Start() {
    const int before = stopCount_--;
    if (before == 1) BroadcastInvalidateAll();
}

void MeldingskanalImp::Pause() { ++pauseCount_; }

void MeldingskanalImp::Fortsett() {
    --pauseCount_;
    if (ErAapen()) DeliverAll(nullptr);
}

void MeldingskanalImp::ResetForTests() {
    subscribers_.clear();
    pauseCount_ = 0;
    stopCount_ = 0;
}
