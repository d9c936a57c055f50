#pragma once
// UtskriftTegner: the page drawer of a print job. It holds the page size, the sheet
// and frame margins, the frame pen, the title block, the drawing's scales with the
// recently used ones and a coordinate-grid setting; it draws what every page has
// (frame, title block, page stamp) and tells the job kinds where their drawing area
// is. The kinds derive from it and add content and paging.
//
// Page units: tenths of a millimetre, y up from the bottom edge; a rectangle is
// (left, top, right, bottom) with top > bottom.
//
// Options: bit 1 title block, bit 2 frame, bit 3 coordinate grid (the kinds).

#include "core/persistent/ClassDeclaration.h"
#include "platform/DC.h"
#include "printing/draw/TittelfeltTegner.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/scale/Maalestokk.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

class Utskrift;

class UtskriftTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::UTTG, 2)
    // The next page of a drawer that does not page.
    static constexpr double kIngenNesteSide = std::numeric_limits<float>::max();

    // Margins are kept in tenths of a millimetre.
    static constexpr double kTiendelerPerMm = 10.0;
    struct Marger {
        int venstre = 0;
        int hoeyre = 0;
        int topp = 0;
        int bunn = 0;
        bool operator==(const Marger&) const = default;
    };

    // For a job (or none): bits 1 and 2 when there is a job, sheet margins 100,
    // frame margins 20, grey frame pen 4, scales 1:100, ten recent scales.
    explicit UtskriftTegner(Utskrift* utskrift = nullptr);
    UtskriftTegner(const UtskriftTegner&) = default;
    UtskriftTegner& operator=(const UtskriftTegner&) = default;

    // Frame, title block and page stamp; the stations are for the kinds.
    virtual void TegnSide(platform::DC& dc, double startstasjon, double sluttstasjon);
    virtual Utskrift* GiUtskrift() const { return utskrift_; }
    // The first station of the page after the one that begins at the station.
    virtual double NesteSide(double stasjon) const;

    void SettUtskrift(Utskrift* utskrift) { utskrift_ = utskrift; }
    // The area left for the kind's content.
    platform::Rect GiTegneflate();
    // Product name and file version, the release flags, and ", Parsell: <file>"
    // when the project has a file name. Never fails.
    std::string GiSidestempel() const;
    // A field of the print job's options in the user's words, for a value the file
    // cannot hold: "«Sideforskyvning» på arket Tverrprofil i utskriften «Tverrprofiler»".
    std::string Arkfelt(const std::string& felt, const std::string& ark) const;

    void SettArkmarger(int venstre, int hoeyre, int topp, int bunn) { arkmarger = {venstre, hoeyre, topp, bunn}; }
    void SettRammemarger(int venstre, int hoeyre, int topp, int bunn) { rammemarger = {venstre, hoeyre, topp, bunn}; }
    void SettMaalestokk(const XYMaalestokk& xy);
    // The scale a print or a preview draws at, where the drawer fits it to the page:
    // the drawer draws with it, and stores the scale it was read or set with all the
    // same, so that a print changes nothing of the project.
    void TegnMedMaalestokk(const XYMaalestokk& xy);
    // The scale the user chose on the general page: SettMaalestokk, unless it is the
    // scale there is (XYMaalestokk::operator==: the page shows whole denominators, and
    // one that reads back as the other is the same), which leaves the scale and the
    // recent scales as they were; a kind that fits its scale to the page keeps a scale
    // the user changed from then on.
    virtual void VelgMaalestokk(const XYMaalestokk& xy);
    void SettRammepenn(const Penn& penn) { rammepenn = penn; }
    void SettRutenett(const RutenettSystemTegner& grid);
    void SettTittelfelt(const TittelfeltTegner& tf) { tittelfelt = tf; }
    // The page size the drawer stores and lays its pages out on.
    void SettSidestoerrelse(int bredde, int hoeyde) {
        sidestoerrelse = {bredde, hoeyde};
        lagretSide_.reset();
    }
    // The page a print or a preview draws on: the drawer lays its pages out on it,
    // and stores the size it was read or set with all the same, so that a print
    // changes nothing of the project.
    void TegnPaaSide(int bredde, int hoeyde);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    platform::Size sidestoerrelse;
    Marger arkmarger{100, 100, 100, 100};
    Marger rammemarger{20, 20, 20, 20};
    Penn rammepenn;
    TittelfeltTegner tittelfelt;
    XYMaalestokk maalestokk{0.01, 0.01};
    MaalestokkCache sisteMaalestokker{10};
    RutenettSystemTegner rutenett;

protected:
    // Hands the title block the job's info.
    void OppdaterTittelfelt();

private:
    Utskrift* utskrift_ = nullptr;
    // The stored page size, while the drawer lays out on another one (TegnPaaSide).
    std::optional<platform::Size> lagretSide_;
    // The stored scale, while the drawer draws at another one (TegnMedMaalestokk).
    std::optional<XYMaalestokk> lagretMaalestokk_;
};
