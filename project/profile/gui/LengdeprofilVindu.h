#pragma once
// LengdeprofilVindu: the longitudinal profile of the project, the vertical-
// alignment window drawn with the profile drawer of its properties (terrain,
// ground conditions, alignment, pipes, culverts). The alignment is edited in place
// as in every vertical-alignment window, but only while it is shown (bit 0 of the
// profile drawer); otherwise a press pans. A station received from another window
// inside the construction extent centres on the alignment, outside it on the
// terrain.
//
// LengdeprofilView ties the window to the project document: it hears the
// project's events 250-256 and the synchronisation of the other views.

#include "alignment/vertical/gui/VertikalkurvaturVindu.h"
#include "core/registration/ViewClassNames.h"
#include "project/profile/LengdeprofilVinduEgenskaper.h"

class Parsell;

class LengdeprofilVindu : public VertikalkurvaturVindu {
public:
    enum Kommando : int {
        CM_LEDNINGER = 1902,
        CM_STIKKRENNER = 1903,
        CM_GRUNNFORHOLD = 1904,
        CM_VERTIKALKURVATUR = 1907,
    };
    static constexpr int kHjelpekontekst = 137;
    static constexpr int kMeny = 1900;
    // String 1900: the title the view gives its frame.
    static constexpr int kTittel = 1900;

    explicit LengdeprofilVindu(QWidget* parent = nullptr);

    // The project; null or not open draws only the grid.
    virtual Parsell* GiParsell() const = 0;
    LengdeprofilVinduEgenskaper& GiLengdeprofilEgenskaper();
    LengdeprofilTegner& GiProfilTegner() { return GiLengdeprofilEgenskaper().tegner; }

    // The shortcut menu 1900 "Lengdeprofil".
    static platform::MenuDescription Menyoppsett();

    // The toggles of the drawer's bits.
    void CmVertikalkurvatur();
    void CmLedninger();
    void CmStikkrenner();
    void CmGrunnforhold();

    // Mouse-down of the editing tool: the alignment's rule while it is shown.
    bool BeginDragProfil(unsigned keys, QPoint klient);

    // Vertical-alignment window hooks.
    Vertikalkurvatur* GiVertikalkurvatur() const override;
    VertikalkurvaturTegner& GiTegner() override;
    WorldBox GiInnholdsomfang() const override;
    // Stations and heights have scales of their own: zoom all and the opening view
    // fit the road's length across and its heights up, whatever the ratio before.
    bool TilpasserHverAkse() const override { return true; }
    std::unique_ptr<GrafiskVindu::Egenskaper> NyeEgenskaper() const override;
    void SettStandardEgenskaper() override;
    void StartVisning() override;
    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& rect) override;
    void CmEgenskaper() override;
    void Motta(const SyncInfo& info) override;
    bool Notify(int event, platform::NotifyItem item) override;

private:
    void ByggProfilHandlinger();
    bool ErAapen() const;
    void Veksle(int bit);
};

class LengdeprofilView : public LengdeprofilVindu {
public:
    static constexpr const char* kKlasse = view_class::kLengdeprofilView;
    static constexpr const char* kNavn = "LengdeprofilView";

    explicit LengdeprofilView(Parsell& parsell, QWidget* parent = nullptr);
    ~LengdeprofilView() override;

    // Null once the project is gone (a closed window may outlive it a moment).
    Parsell* GiParsell() const override;

private:
    Parsell* parsell_;
};
