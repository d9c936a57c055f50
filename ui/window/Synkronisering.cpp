/*
 * Carries position messages between windows through one process-wide hub pointer. SendSync and
 * SpoerSync stamp the window as sender and hand the info to the hub; notifications come back
 * through BehandleVisningsmelding and end in Motta or Svar. A frozen window is stopped in both
 * directions, and the sender test keeps a window from answering or following itself.
 */
#include "ui/window/Synkronisering.h"

#include "ui/window/SendeHold.h"

namespace {
SyncMaster* globalHub = nullptr;
SendeHold sendeHold = nullptr;
}  // namespace

void SettSendeHold(SendeHold hold) { sendeHold = hold; }

SyncMaster::SyncMaster() { globalHub = this; }

SyncMaster::~SyncMaster() {
    // A hub created later has taken over the pointer, and destroying the earlier one must not
    // clear it.
    if (globalHub == this) globalHub = nullptr;
}

SyncMaster* SyncMaster::Instans() { return globalHub; }

void SyncWindow::SettFrosset(bool frosset) {
    if (frosset == frosset_) return;
    frosset_ = frosset;
    FrysEndret();
}

bool SyncWindow::Svar(SyncInfo&) { return false; }

void SyncWindow::Motta(const SyncInfo&) {}

void SyncWindow::SendSync(SyncInfo& info) {
    SyncMaster* hub = SyncMaster::Instans();
    // The hold applies to sending alone: a held window can still ask the others through SpoerSync.
    if (frosset_ || !hub || hub->Sperret(info) || (sendeHold && sendeHold(*this))) return;
    info.sender = this;
    hub->Send(info);
}

bool SyncWindow::SpoerSync(SyncInfo& info) {
    SyncMaster* hub = SyncMaster::Instans();
    if (frosset_ || !hub || hub->Sperret(info)) return false;
    info.sender = this;
    return hub->Spoer(info);
}

bool SyncWindow::VedSpoersmaal(SyncInfo& info) {
    if (frosset_ || info.sender == this) return false;
    return Svar(info);
}

bool SyncWindow::VedKringkasting(const SyncInfo& info) {
    if (!frosset_ && info.sender != this) Motta(info);
    return true;
}

bool SyncWindow::BehandleVisningsmelding(int event, platform::NotifyItem item, bool& svar) {
    if (event != kSpoersmaal && event != kKringkasting) return false;
    auto* info = platform::notifyPointer<SyncInfo>(item);
    if (!info) {
        // Without an info a query counts as unanswered, while a broadcast reports true as
        // VedKringkasting does.
        svar = event == kKringkasting;
        return true;
    }
    svar = event == kSpoersmaal ? VedSpoersmaal(*info) : VedKringkasting(*info);
    return true;
}
