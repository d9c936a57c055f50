#pragma once
// The settings pages of the bands and the sheet of the longitudinal-profile
// drawing:
//   RubrikkPage (22000 "Generelt"): the shared part of every band;
//   the band's own page (5900 to 5912): its pens, fonts and numbers;
//   InnholdPage (2501 "Lengdeprofil"): the profile band's frame, height, offset and
//     drawing options, the common pens and title width, the band check list.
// A band's sheet "Tegnealternativer for rubrikk" holds RubrikkPage and its page;
// the drawing's sheet "Lengdeprofiltegning" holds InnholdPage. BandDialogs offers
// both as the band services.

#include "printing/bands/base/BandServices.h"
#include "printing/bands/base/Rubrikk.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/gui/TegnerPage.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QListWidget;
class QPushButton;
class LengdeprofilTegner;
class PennControl;
class FyllControl;
class SkriftControl;
namespace tkl::owl {
class TFloatSpinEdit;
}

// A page of labelled controls, each bound to a field of the settings object by
// two functions: into the control, back into the object.
class FeltSide : public TegnerPage {
public:
    FeltSide(StandardPropertySheet* sheet, int dialogId, Persistent::Class& objekt, const std::string& tittel);

    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    QWidget* Kontroll(int id) const;

protected:
    QGroupBox* Gruppe(const std::string& tekst);
    PennControl* Penn_(QGroupBox* g, int id, const std::string& etikett, std::function<Penn&(Persistent::Class&)> felt);
    SkriftControl* Skrift_(QGroupBox* g, int id, const std::string& etikett,
                           std::function<Skrift&(Persistent::Class&)> felt);
    FyllControl* Fyll_(QGroupBox* g, int id, const std::string& etikett, std::function<Fyll&(Persistent::Class&)> felt);
    QCheckBox* Bit_(QGroupBox* g, int id, const std::string& etikett, int bit, bool somEtikett = false);
    tkl::owl::TFloatSpinEdit* Tall_(QGroupBox* g, int id, const std::string& etikett, const std::string& enhet,
                                    int siffer, double lav, double hoey, std::function<double(Persistent::Class&)> inn,
                                    std::function<void(Persistent::Class&, double)> ut);
    void Rad(QGroupBox* g, const std::string& etikett, QWidget* kontroll, const std::string& enhet = {});

    std::map<int, QWidget*> kontroller_;
    QWidget* etikettKontroll_ = nullptr;
    std::vector<std::function<void(Persistent::Class&)>> inn_;
    std::vector<std::function<void(Persistent::Class&)>> ut_;
};

class RubrikkPage : public FeltSide {
public:
    RubrikkPage(StandardPropertySheet* sheet, Rubrikk& rubrikk);
    void SkrivTilDialog(Persistent::Class& objekt) override;
    // 105 with 1002, 106 with 1003, the tick pen and interval with 1004.
    void OppdaterKontroller();
};

// The band's own page, by its class; none for a band without one.
std::unique_ptr<FeltSide> LagRubrikkside(StandardPropertySheet* sheet, Rubrikk& rubrikk);

// The sheet "Tegnealternativer for rubrikk" of a band: the general page and the
// band's own; its result (1 OK).
int RedigerRubrikk(Rubrikk& rubrikk, QWidget* parent);

class InnholdPage : public TegnerPage {
public:
    InnholdPage(StandardPropertySheet* sheet, LengdeprofilUtskrift& jobb);

    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    // Refuses a title column as wide as the drawing area or wider (the sheet stays
    // open on the title width).
    bool Apply() override;
    void EvCommand(int id);

    // 230: the profile drawing's options on the working copy.
    void CmTegnealternativer();
    // 231 (and a double click on a line): the selected band's settings.
    void CmRubrikk();

    QWidget* Kontroll(int id) const;
    QListWidget* Liste() const { return liste_; }
    LengdeprofilUtskriftTegner& GiArbeidskopi() { return kopi_; }

private:
    void OppdaterKnapp();

    LengdeprofilUtskrift& jobb_;
    LengdeprofilUtskriftTegner kopi_;
    std::map<int, QWidget*> kontroller_;
    QListWidget* liste_ = nullptr;
    QPushButton* rubrikkKnapp_ = nullptr;
};

// The sheet "Lengdeprofiltegning"; its result.
int LengdeprofilEgenskaper(LengdeprofilUtskrift& jobb, QWidget* parent);


// The bands' windows for their GUI-free half: these sheets and dialogs as the bands'
// editor and the longitudinal-profile job's settings.
class BandDialogs : public BandServices {
public:
    int ProfileSheet(QObject* parent, LengdeprofilUtskrift& jobb) override;
    int BandEditor(QObject* parent, Rubrikk& rubrikk) override;
};
