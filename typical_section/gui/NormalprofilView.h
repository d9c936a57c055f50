#pragma once
// NormalprofilView: the typical-section window of a project. Its navigator lists
// the stations at which any parameter has a value point; below it the parameter
// list (ParameterListeView) shows all parameters at the chosen station. Choosing
// another station moves the list to it in place; a change of the typical section
// refills the station list.

#include "core/registration/ViewClassNames.h"
#include "platform/Document.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include <vector>

class ParameterListeView;

class NormalprofilView : public ProfilnummerNavigasjon::Fremviser, public platform::View {
public:
    static constexpr const char* kNavn = "NormalprofilView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kNormalprofilView;

    explicit NormalprofilView(Normalprofil& dokument, QWidget* parent = nullptr);
    ~NormalprofilView() override;

    // The stations of every point of every parameter on both sides, in order; a
    // station closer than one unit of the station format's last decimal to the one
    // kept before it is left out. The format is read on every call.
    static std::vector<double> Profilnumre(const Normalprofil& dokument);

    Normalprofil& GiNormalprofil() const { return *dokument_; }
    // The shown list; null when none is shown.
    ParameterListeView* GiListe() const;

    double GiVistProfilnummer() const override;
    QWidget* LagVindu(double x) override;
    std::vector<double> GiProfilnumre() const override;
    void VisHjelp() override;
    void ProfilnummerValgt(double x) override;
    void SetupWindow() override;

    bool Notify(int event, platform::NotifyItem item) override;

    QSize sizeHint() const override { return {430, 510}; }

private:
    Normalprofil* dokument_;
};
