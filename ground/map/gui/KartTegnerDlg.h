#pragma once
// Dialog 20000 "Tegnealternativer for kart": how the background map is drawn.
// Whether curves without an entry of their own are drawn, whether the entries'
// pens are used, the default pen, the detail tolerance in millimetres, and the
// list of feature codes (PennListe), each with a pen and a check mark for
// "drawn". The list's buttons change a working copy of the drawer; the drawer
// takes the copy at OK (or when a preset is saved), so Avbryt leaves it as it
// was. Codes are named from the application's feature-code register.
//
// Dialog 20001 "Tilordning av tegnealternativer for temakode": one entry, its
// code (typed, or picked from the register) and its pen. A code must begin with
// a number; any other text is refused and the dialog stays open.

#include "ground/map/KartTegner.h"
#include "ui/gui/attributes/PennEksempelListe.h"
#include "ui/gui/attributes/TegnerDialog.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QListWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class PennControl;

namespace tkl::owl {
class TFloatSpinEdit;
}
namespace tkl::sosi {
class FeatureRegister;
}

namespace kartdlg {

// "2001 Vegkant": the code with at least four digits, a blank and the register's
// name (empty when unknown or without a register).
std::string Listetekst(std::uint32_t kode, const tkl::sosi::FeatureRegister* register_);
// The leading unsigned number of a text (after blanks); none when the text does
// not begin with a digit or the number does not fit.
std::optional<std::uint32_t> LesTemakode(std::string_view tekst);

}  // namespace kartdlg

// The list of entries, sorted by text, a check mark per item for "drawn" and a
// sample of the entry's pen in the right 35% of each row.
class PennListe : public PennEksempelListe {
public:
    PennListe(QWidget* parent, int id, const KartTegner& tegner);

    // The code of an item's text.
    static std::uint32_t Kode(const QListWidgetItem& item);
    // The item of a code, or null.
    QListWidgetItem* FinnItem(std::uint32_t kode) const;
    const KartTegner& GiTegner() const { return tegner_; }
    const Penn* GiPenn(const QListWidgetItem& item) const override;

private:
    const KartTegner& tegner_;
};

class KartTegnerDlg : public TegnerDialog {
public:
    enum Kontroll : int {
        kSlett = 101,
        kEndre = 102,
        kNy = 103,
        kListe = 104,
        kStandardpenn = 105,
        kUspesifiserte = 106,
        kBrukStandard = 107,
        kStandardTekst = 108,
        kDetalj = 111,
    };
    static constexpr int kRessurs = 20000;

    // The register the codes are named from (may be null; not owned).
    KartTegnerDlg(KartTegner& tegner, QWidget* parent, const tkl::sosi::FeatureRegister* register_);
    // The dialog on the drawer with the application's feature-code register
    // (ApplicationServices); a register that cannot be read gives no names.
    static std::unique_ptr<KartTegnerDlg> Opprett(KartTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    void CmNy();
    void CmEndre();
    void CmSlett();
    void CmPenn();
    // 105 and 108 while 106 or 107 is ticked; 101 and 102 with a selected item.
    void OppdaterKontroller();

    PennListe* Liste() const { return liste_; }
    KartTegner& Kopi() { return kopi_; }
    QCheckBox* Uspesifiserte() const { return uspesifiserte_; }
    QCheckBox* BrukStandard() const { return brukStandard_; }
    PennControl* Standardpenn() const { return standardpenn_; }
    QLabel* StandardTekst() const { return standardTekst_; }
    tkl::owl::TFloatSpinEdit* Detalj() const { return detalj_; }
    QPushButton* Knapp(int id) const;

private:
    // Runs the entry dialog; the new code and pen after OK.
    bool KjoerPostDlg(std::uint32_t& kode, Penn& penn);
    void Velg(QListWidgetItem* item);

    KartTegner& tegner_;
    KartTegner kopi_;
    const tkl::sosi::FeatureRegister* register_;
    QCheckBox* uspesifiserte_;
    QCheckBox* brukStandard_;
    QLabel* standardTekst_;
    PennControl* standardpenn_;
    tkl::owl::TFloatSpinEdit* detalj_;
    PennListe* liste_;
    QPushButton* ny_;
    QPushButton* slett_;
    QPushButton* endre_;
};

class TemakodeTegnerPostDlg : public StandardDialog {
public:
    static constexpr int kRessurs = 20001;
    static constexpr int kTemakode = 109;
    static constexpr int kPenn = 110;

    TemakodeTegnerPostDlg(QWidget* parent, const tkl::sosi::FeatureRegister* register_, std::uint32_t& kode,
                          Penn& penn);

    void EvCommand(int id) override;
    QComboBox* Temakode() const { return temakode_; }
    PennControl* PennKnapp() const { return penn_; }

private:
    std::uint32_t& kode_;
    Penn& pennUt_;
    QComboBox* temakode_;
    PennControl* penn_;
};
