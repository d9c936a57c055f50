#pragma once
// Window synchronisation: when the user moves to a station (or a cross-section
// point, or a typical-section parameter) in one window, the other windows of the
// project follow; a new window asks the others where they are; a frozen window
// ("Frys vindu", F8) neither follows nor leads.
//
// SyncInfo says where; SyncWindow is the part of every window that takes part;
// SyncMaster is the one hub, implemented by the application, that hands a message
// from the sending window to the views of the project as view notification 260
// (a query, until one view answers) or 261 (a broadcast to every view). While the
// hub delivers, Sperret is true, so that a window that moves because of a message
// does not send again.

#include "platform/Document.h"


class SyncWindow;

class SyncInfo {
public:
    virtual ~SyncInfo() = default;
    // The window that sent or asked; null until then.
    SyncWindow* sender = nullptr;
};

// One station.
class SyncProfilnummer : public SyncInfo {
public:
    explicit SyncProfilnummer(double profilnummer = 0.0) : profilnummer(profilnummer) {}
    double profilnummer;
};

// A point of the cross-section at a station; windows that follow stations follow
// these too.
class SyncTverrprofilPunkt : public SyncProfilnummer {
public:
    SyncTverrprofilPunkt() = default;
    SyncTverrprofilPunkt(double profilnummer, double avstand, double hoeyde)
        : SyncProfilnummer(profilnummer), avstand(avstand), hoeyde(hoeyde) {}
    double avstand = 0.0;  // offset from the centre line, metres
    double hoeyde = 0.0;
};

// The choice of the typical-section parameter views.
class SyncParameter : public SyncInfo {
public:
    SyncParameter() = default;
    SyncParameter(int parameter, int side) : parameter(parameter), side(side) {}
    int parameter = 0;  // 0 to 78
    int side = 0;       // 0 left, 1 right
};

class SyncMaster {
public:
    // The new object becomes the global hub.
    SyncMaster();
    // The hub stops being global when it is destroyed.
    virtual ~SyncMaster();
    SyncMaster(const SyncMaster&) = delete;
    SyncMaster& operator=(const SyncMaster&) = delete;

    // Asks the other windows; true when one answered and filled the info.
    virtual bool Spoer(SyncInfo& info) = 0;
    // Delivers the info to the other windows.
    virtual void Send(SyncInfo& info) = 0;
    // True while no message may be sent or asked (one is being delivered).
    virtual bool Sperret(const SyncInfo& info) = 0;

    // The global hub, or null.
    static SyncMaster* Instans();
};

class SyncWindow {
public:
    // View notifications of the hub and the commands of a synchronised window.
    static constexpr int kSpoersmaal = 260;
    static constexpr int kKringkasting = 261;
    static constexpr int kCmSynkroniser = 5400;
    static constexpr int kCmFrysVindu = 5401;  // "&Frys vindu", F8

    explicit SyncWindow(bool frosset = false) : frosset_(frosset) {}
    virtual ~SyncWindow() = default;

    // Freezes or thaws; a change is told to the window's parent (FrysEndret).
    // Thawing does not resynchronise.
    virtual void SettFrosset(bool frosset);
    // Takes over the position of the other windows; by default nothing.
    virtual void Synkroniser() {}
    // Fills an info of the window's own kind with its position; false otherwise.
    virtual bool Svar(SyncInfo& info);
    // Moves to the position an info of a followed kind carries.
    virtual void Motta(const SyncInfo& info);

    bool ErFrosset() const { return frosset_; }

    // Tells the other windows where this one is; nothing while frozen or blocked.
    void SendSync(SyncInfo& info);
    // Asks the other windows; false while frozen or blocked.
    bool SpoerSync(SyncInfo& info);

    // A query (260) or broadcast (261) from the hub; what the view answers.
    bool VedSpoersmaal(SyncInfo& info);
    bool VedKringkasting(const SyncInfo& info);
    // For a view's Notify: handles 260 and 261 (item: a SyncInfo pointer) and sets
    // svar; false for any other event.
    bool BehandleVisningsmelding(int event, platform::NotifyItem item, bool& svar);

protected:
    // Called after the frozen flag changed (the window tells its parent).
    virtual void FrysEndret() {}

private:
    bool frosset_;
};
