#pragma once
// A synchronisation hub for tests that works as the application's does: messages
// go to the views of the open project as view notifications 260 (until one view
// answers) and 261 (to every view), only while a project is open and the option
// is on, and nothing may be sent or asked while a message is delivered.

#include "ui/window/Synkronisering.h"

class TestSyncHub : public SyncMaster {
public:
    bool Spoer(SyncInfo& info) override {
        if (!aapen || !synkronisering) return false;
        const bool satt = !sperret_;
        sperret_ = true;
        const bool svar = prosjekt.QueryViews(SyncWindow::kSpoersmaal, platform::notifyItem(&info)) != nullptr;
        if (satt) sperret_ = false;
        return svar;
    }
    void Send(SyncInfo& info) override {
        if (!aapen || !synkronisering) return;
        const bool satt = !sperret_;
        sperret_ = true;
        prosjekt.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&info));
        if (satt) sperret_ = false;
    }
    bool Sperret(const SyncInfo&) override { return sperret_; }

    platform::Document prosjekt;
    bool aapen = true;
    bool synkronisering = true;

private:
    bool sperret_ = false;
};
