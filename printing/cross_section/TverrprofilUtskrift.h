#pragma once
// The cross-section drawing, the project's first print job:
// - TverrprofilUtskrift ("TPUS" 1): the job, an Utskrift whose page drawer is a
//   TverrprofilUtskriftTegner and whose settings sheet is "Tverrprofiltegning";
// - TverrprofilUtskriftTegner ("TPUT" 4): lays the cross-sections of the station
//   table out in columns, each in its own rectangle at the drawing's scale with its
//   station at the top edge, and pages along the stations.
//
// Page units are tenths of a millimetre with y up; a cross-section's terrain window
// (offset left, height low, offset right, height high) is sized from the column
// width, the side shift and the least and greatest profile height.
//
// Mended where the stored record would be trouble: a record with fewer than one
// column reads as one column, and a page without cross-sections still gets its
// frame, title block and stamp.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/TverrprofilTegner.h"
#include "printing/draw/UtskriftTegner.h"
#include "printing/job/Utskrift.h"

#include <functional>
#include <memory>
#include <string>

class Profilinndeling;
class QObject;

class TverrprofilUtskriftTegner : public UtskriftTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::TPUT, 4)

    // Option bits of this drawer (1 and 2 are the page drawer's).
    enum Valg : int { kSkillelinjer = 0, kRutenett = 3, kInnramming = 4, kAntallBestemmerBredde = 5 };
    enum Posisjon : int { kVenstre = 0, kSenter = 1, kHoeyre = 2 };

    // Defaults of a new drawer: 1:200, the scale list, the grid's first line style,
    // print styling of the cross-section drawer.
    explicit TverrprofilUtskriftTegner(Utskrift* utskrift = nullptr);
    TverrprofilUtskriftTegner(const TverrprofilUtskriftTegner&) = default;
    TverrprofilUtskriftTegner& operator=(const TverrprofilUtskriftTegner&) = default;

    // The cross-sections of [start, slutt] in columns, then frame, title block and
    // stamp.
    void TegnSide(platform::DC& dc, double startstasjon, double sluttstasjon) override;
    double NesteSide(double stasjon) const override;

    // One cross-section of the station table into a page rectangle.
    virtual void TegnTverrprofil(platform::DC& dc, int indeks, const platform::Rect& rektangel);
    // The column width in page units.
    int GiSpaltebredde() const;
    // The height in page units that cross-section `indeks` needs.
    int GiProfilhoeyde(int indeks) const;
    // The terrain window of a cross-section: (left offset, low, right offset, high).
    WorldBox GiProfilvindu(Tverrprofil& tverrprofil) const;
    // Whether cross-section i of n, at the station, is printed under the filter.
    bool Passerer(int i, int n, double stasjon) const;

    void Write(Persistent::TOStream& out) const override;
    // All or nothing.
    void Read(Persistent::TIStream& in) override;

    // The print styling of the four layer types and the road profile.
    static EnkeltTverrprofilTegner Utskriftsstil();

    bool intervallfilter = false;
    double intervall = 10.0;
    double sideforskyvning = 0.0;
    double minProfilhoeyde = 2.0;
    double maksProfilhoeyde = 99.0;
    Penn innrammingspenn;
    Skrift profilnummerSkrift{"Arial", 50, platform::RGB(0, 0, 0), 400, false, false, false};
    int profilnummerPosisjon = kHoeyre;
    EnkeltTverrprofilTegner tverrprofiltegner;
    int antallSpalter = 1;
    double profilbredde = 20.0;
    int profilmellomrom = 100;
    int spaltemellomrom = 100;

private:
    Profilinndeling* GiTabell() const;
    // The drawing area as the page would give it (const: the title block's info is
    // the job's own).
    platform::Rect Tegneflate() const;
    // The columns of [i, j]: calls ny(x) at the start of each column and plasser(i,
    // x, v, p) for every cross-section placed; answers the first index not placed.
    int Legg(int i, int j, const std::function<void(int x)>& ny,
             const std::function<void(int i, int x, int v, int p)>& plasser) const;
};

class TverrprofilUtskrift : public Utskrift {
public:
    TAVO_PERSISTENT(Persistent::tags::TPUS, 1)

    // The creator's job: no title, no project, its own printer.
    TverrprofilUtskrift();
    // A job of the project (string 5140 "Tverrprofil" for the project's own).
    TverrprofilUtskrift(const std::string& tittel, Parsell* parsell, Skriver* skriver = nullptr);

    TverrprofilUtskriftTegner& GiTverrprofilTegner() const;

    // The sheet "Tverrprofiltegning" (general page and contents page) of the print
    // services; its result.
    int Egenskaper(QObject* parent) override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

protected:
    TverrprofilUtskrift(const TverrprofilUtskrift& kilde) = default;
};

// Makes the cross-section drawing the first job kind of every project's print
// batch; Avinstaller puts the base job back.
void InstallerTverrprofilUtskrift();
void AvinstallerTverrprofilUtskrift();
