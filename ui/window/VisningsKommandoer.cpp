/*
 * Records view changes as commands and replays them backwards and forwards through the window's
 * Visning. posisjon_ divides the deque: entries before it can be undone, those from it onwards
 * redone. LeggTil never executes a command; it drops the redoable part, decides from the clock and
 * the gesture counter whether to merge, and leaves the position at the end.
 */
#include "ui/window/VisningsKommandoer.h"

#include <chrono>

namespace GrafiskVindu {

bool Command::Flett(const Command&) { return false; }

void PanCommand::Utfoer() { Vindu().SettSenter(nyttSenter, true, true); }
void PanCommand::Angre() { Vindu().SettSenter(gammeltSenter, true, true); }
bool PanCommand::ErEndring() const {
    // Written with == so that a NaN on either side counts as a change.
    return !(nyttSenter.x == gammeltSenter.x) || !(nyttSenter.y == gammeltSenter.y);
}

void ZoomCommand::Utfoer() { Vindu().SettMaalestokk(nyMaalestokk, true); }
void ZoomCommand::Angre() { Vindu().SettMaalestokk(gammelMaalestokk, true); }
bool ZoomCommand::ErEndring() const { return !(nyMaalestokk == gammelMaalestokk); }

void ZoomAndPanCommand::Utfoer() {
    Vindu().SettMaalestokk(nyMaalestokk, true);
    Vindu().SettSenter(nyttSenter, true, true);
}
void ZoomAndPanCommand::Angre() {
    Vindu().SettSenter(gammeltSenter, true, true);
    Vindu().SettMaalestokk(gammelMaalestokk, true);
}
bool ZoomAndPanCommand::ErEndring() const {
    if (!(nyMaalestokk == gammelMaalestokk)) return true;
    return !(nyttSenter.x == gammeltSenter.x) || !(nyttSenter.y == gammeltSenter.y);
}

CommandHistory::CommandHistory(Klokke klokke) : klokke_(std::move(klokke)) {
    if (!klokke_) {
        klokke_ = [] {
            using namespace std::chrono;
            return static_cast<std::uint32_t>(
                duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    }
}

void CommandHistory::LeggTil(std::unique_ptr<Command> c) {
    if (!c) return;
    // Views one had gone back from are forgotten.
    kommandoer_.erase(kommandoer_.begin() + static_cast<std::ptrdiff_t>(posisjon_), kommandoer_.end());
    // A full deque of 101 drops to 100 here, so the push below cannot exceed kMaksAntall.
    if (kommandoer_.size() > kMaksAntall - 1) kommandoer_.pop_front();
    // The first addition of a gesture gives 1 and starts its own entry; from 2 onwards additions
    // merge however slowly they come.
    if (gestTeller != -1) ++gestTeller;
    const std::uint32_t naa = klokke_();
    // Unsigned subtraction survives a wrapping clock: from 4294967290 to 10 is 16 ms.
    if (!kommandoer_.empty() && static_cast<std::uint32_t>(naa - sisteTid_) <= kFletteTid &&
        static_cast<std::uint32_t>(naa - serieStart_) <= kMaksSerieTid) {
        ++raskeTillegg_;
    } else {
        raskeTillegg_ = 0;
        // With changes every 400 ms from 0, the one at 2000 still belongs to the series and the
        // one at 2400 begins a new one.
        serieStart_ = naa;
    }
    sisteTid_ = naa;
    // The new command absorbs the old view of the last entry and then replaces it; if the classes
    // differ, Flett returns false and both are kept.
    if ((raskeTillegg_ > 0 || gestTeller > 1) && !kommandoer_.empty() && c->Flett(*kommandoer_.back())) {
        kommandoer_.pop_back();
        // A merged movement that ends where it began leaves no entry.
        if (c->ErEndring()) kommandoer_.push_back(std::move(c));
    } else {
        kommandoer_.push_back(std::move(c));
    }
    posisjon_ = kommandoer_.size();
}

bool CommandHistory::GaaTilbake() {
    if (posisjon_ == 0) return false;
    --posisjon_;
    kommandoer_[posisjon_]->Angre();
    return true;
}

bool CommandHistory::GaaFremover() {
    if (posisjon_ >= kommandoer_.size()) return false;
    kommandoer_[posisjon_]->Utfoer();
    ++posisjon_;
    return true;
}

void CommandHistory::Toem() {
    kommandoer_.clear();
    posisjon_ = 0;
    // This also ends a running gesture, so later additions are not counted until the counter is
    // set to 0 again.
    gestTeller = -1;
    sisteTid_ = 0;
    serieStart_ = 0;
    raskeTillegg_ = 0;
}

}  // namespace GrafiskVindu
