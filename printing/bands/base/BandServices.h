#pragma once
// What the longitudinal profile's print job and its bands ask of their windows: the
// job's settings sheet and the settings of one band. The bands' GUI half implements
// them (BandDialogs); the program installs that before its main window is made and
// will not start without it; tests install their own.
//
// A sheet asked for while none is installed is std::logic_error naming what asked.

#include "core/services/InstalledService.h"

class LengdeprofilUtskrift;
class QObject;
class Rubrikk;

class BandServices : public InstalledService<BandServices> {
public:
    // What Required says when none is installed.
    static constexpr const char* kNotInstalled = "Ingen rubrikktjenester er installert";

    virtual ~BandServices();

    // The sheet "Lengdeprofiltegning" of the job; 1 for OK.
    virtual int ProfileSheet(QObject* parent, LengdeprofilUtskrift& jobb) = 0;
    // The settings of the band, modally; 1 for OK.
    virtual int BandEditor(QObject* parent, Rubrikk& rubrikk) = 0;
};

// Installs an implementation for as long as it lives, then puts the previous one back.
using ScopedBandServices = ScopedService<BandServices>;
