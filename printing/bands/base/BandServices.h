#pragma once
// What the longitudinal profile's print job and its bands ask of their windows: the
// job's settings sheet and the settings of one band. The bands' GUI half implements
// them (BandDialogs); the program installs that before its main window is made and
// will not start without it; tests install their own.
//
// A sheet asked for while none is installed is std::logic_error naming what asked.

class LengdeprofilUtskrift;
class QObject;
class Rubrikk;

class BandServices {
public:
    virtual ~BandServices();

    // The sheet "Lengdeprofiltegning" of the job; 1 for OK.
    virtual int ProfileSheet(QObject* parent, LengdeprofilUtskrift& jobb) = 0;
    // The settings of the band, modally; 1 for OK.
    virtual int BandEditor(QObject* parent, Rubrikk& rubrikk) = 0;

    // The installed services, or null; Install returns the ones it replaces.
    static BandServices* Installed();
    static BandServices* Install(BandServices* services);
    // The installed services; std::logic_error naming `what` when none are.
    static BandServices& Required(const char* what);
};

// Installs services for as long as it lives, then puts the previous ones back.
class ScopedBandServices {
public:
    explicit ScopedBandServices(BandServices& services) : previous_(BandServices::Install(&services)) {}
    ~ScopedBandServices() { BandServices::Install(previous_); }
    ScopedBandServices(const ScopedBandServices&) = delete;
    ScopedBandServices& operator=(const ScopedBandServices&) = delete;

private:
    BandServices* previous_;
};
