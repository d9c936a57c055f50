#pragma once
// The small dialogs of the alignment calculations: the radius of an arc between two
// straights (3807), the start of re-stationing (3805) and the start of the
// coordinate calculation (3806), whose direction is shown as an angle in the unit
// kept as Vinkelenhet in section [Alternativer] of the settings file.
//
// Fields read a decimal comma as the element dialogs do; a field that holds no
// number keeps the dialog open with a message, and nothing is taken.

#include "alignment/horizontal/elements/Element.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <optional>

class QComboBox;
namespace tkl::owl {
class TFloatEdit;
}

struct ProfilnummerBeregningData {
    double startProfilnummer = 0.0;
    double x = 0.0;  // east
    double y = 0.0;  // north
};

struct KoordinatBeregningData {
    double x = 0.0;  // east
    double y = 0.0;  // north
    double dx = 0.0;
    double dy = 1.0;
};

// The common part: a transfer dialog with OK/Cancel/Help beside its fields.
class BeregningDlg : public StandardDialog {
public:
    BeregningDlg(QWidget* parent, int resourceId, int captionId);

    void SetupWindow() override;
    void CloseWindow(int retValue) override;

    tkl::owl::TFloatEdit* Felt(int id) const;

protected:
    // Fills the fields from the data.
    virtual void TilDialog() = 0;
    // Takes the fields into the data; false keeps the dialog open (after a message).
    virtual bool FraDialog() = 0;
    std::optional<double> Verdi(int id) const;
    // "Angitte verdier ..." under "Kontroll".
    void VisUgyldig();
    QWidget* felter_;
};

class SirkelbueBeregningDlg : public BeregningDlg {
public:
    static constexpr int kRadius = 118;
    SirkelbueBeregningDlg(double& radius, QWidget* parent);

protected:
    void TilDialog() override;
    bool FraDialog() override;

private:
    double& radius_;
};

class ProfilnummerBeregningDlg : public BeregningDlg {
public:
    static constexpr int kProfilnummer = 1009;
    static constexpr int kX = 114;  // north
    static constexpr int kY = 115;  // east
    ProfilnummerBeregningDlg(ProfilnummerBeregningData& data, QWidget* parent);

protected:
    void TilDialog() override;
    bool FraDialog() override;

private:
    ProfilnummerBeregningData& data_;
};

class KoordinatBeregningDlg : public BeregningDlg {
public:
    static constexpr int kX = 114;  // north
    static constexpr int kY = 115;  // east
    static constexpr int kRetning = 113;
    static constexpr int kEnhet = 117;
    KoordinatBeregningDlg(KoordinatBeregningData& data, QWidget* parent);

    QComboBox* Enhet() const { return enhet_; }
    // The unit kept in the settings file (0, 1 or 2; anything else is 0).
    static int LesVinkelenhet();
    // Keeps the unit; false when the settings file could not be written.
    static bool SkrivVinkelenhet(int enhet);

protected:
    void TilDialog() override;
    bool FraDialog() override;

private:
    KoordinatBeregningData& data_;
    QComboBox* enhet_;
    // The angle unit the direction was shown in.
    int vistEnhet_ = -1;
};
