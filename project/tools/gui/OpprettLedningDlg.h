#pragma once
// Dialog 32603 "Opprett ledning": the pipe creation tool's parameters in three
// groups (the pipe, its manholes, where the manholes go), with named presets stored
// as "OLPA". OK checks the numbers and the tool's own rules and keeps the dialog
// open with a message naming what is wrong.
//
// KjoerOpprettLedning is the whole command: settings, dialog, the overwrite
// question, the run and its messages.

#include "project/tools/OpprettLedning.h"
#include "ui/gui/presets/OppsettDialog.h"

#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class Parsell;

namespace OpprettLedning {

class OpprettLedningDlg : public Oppsett::Dialog {
public:
    enum : int {
        kLedning = 1225,
        kMateriell = 112,
        kDimensjon = 111,
        kDelta = 1228,
        kKumPrefix = 1236,
        kKumNummerStart = 1250,
        kKumAvstandCL = 1252,
        kKumDiameter = 1238,
        kKumToppRelasjon = 1241,
        kKumBunnDelta = 1245,
        kKumIVinkelpunkt = 1243,
        kKumIKurvepunkt = 1247,
        kHarMaksimumKumAvstand = 1248,
        kKumAvstand = 1249,
    };

    // `ledninger`: the names of the project's pipes, in table order.
    OpprettLedningDlg(QWidget* parent, Parametre& parametre, std::vector<std::string> ledninger);

    void SetupWindow() override;
    void EvCommand(int id) override;
    Persistent::Class& GiObjekt() override { return parametre_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    // Number fields that hold no number are read as they were (the OK check
    // refuses them first).
    void LesFraDialog(Persistent::Class& objekt) override;

    QWidget* Kontroll(int id) const;

private:
    // The caption of the first number field whose text is no number, or empty.
    std::string UgyldigTallfelt() const;
    void OppdaterAvstand();

    Parametre& parametre_;
    std::vector<std::string> ledninger_;
    QComboBox* ledning_;
    QComboBox* materiell_;
    QComboBox* topp_;
    QCheckBox* vinkelpunkt_;
    QCheckBox* kurvepunkt_;
    QCheckBox* maks_;
    std::map<int, QLineEdit*> felt_;
    std::map<int, std::string> feltnavn_;
};

// The command "Opprett ledning": nothing without a project. Messages go through the
// platform's message boxes (scripted in tests).
void KjoerOpprettLedning(QWidget* parent, Parsell& parsell);

}  // namespace OpprettLedning
