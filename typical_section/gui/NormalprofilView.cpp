/*
 * Joins a station navigator to the parameter list below it. The stations are gathered from the
 * document's points, and LagVindu makes the list for one station. A station the user chooses is
 * sent to the other windows first, then given to the list, and to the navigator only while the
 * view is active. A change in the document fills the navigator anew.
 */
#include "typical_section/gui/NormalprofilView.h"

#include "core/numformat/TallFormat.h"
#include "platform/Text.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/gui/ParameterListeView.h"

#include <cmath>

NormalprofilView::NormalprofilView(Normalprofil& dokument, QWidget* parent)
    : Fremviser(parent), dokument_(&dokument) {
    setObjectName(kNavn);
    dokument.AttachView(*this);
    resize(430, 510);
}

NormalprofilView::~NormalprofilView() {
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

std::vector<double> NormalprofilView::Profilnumre(const Normalprofil& dokument) {
    const TallFormat* format = HentTallFormat(Profilnummer);
    // With 3 decimals the tolerance is 0.001; without a format it is 10 to the power 0, that is 1.
    const double toleranse = std::pow(10.0, -static_cast<double>(format ? format->Desimaler : 0));
    std::vector<double> profilnumre;
    for (const Normalprofil::Parameterpunkt& p : dokument.GiParameterpunkter(kAntallVegParametre, 0)) {
        // Each station is measured against the last one kept, not the last one read. With
        // tolerance 1, the stations 10, 10.6 and 11.2 give 10 and 11.2. This relies on the points
        // coming in station order.
        if (profilnumre.empty() || !(std::fabs(p.profilnummer - profilnumre.back()) < toleranse))
            profilnumre.push_back(p.profilnummer);
    }
    return profilnumre;
}

ParameterListeView* NormalprofilView::GiListe() const { return dynamic_cast<ParameterListeView*>(GiVindu()); }

double NormalprofilView::GiVistProfilnummer() const {
    const ParameterListeView* liste = GiListe();
    return liste ? liste->GiProfilnummer() : 0.0;
}

QWidget* NormalprofilView::LagVindu(double x) {
    auto* liste = new ParameterListeView(*dokument_, this);
    liste->SettProfilnummer(x);
    return liste;
}

std::vector<double> NormalprofilView::GiProfilnumre() const { return Profilnumre(*dokument_); }

void NormalprofilView::VisHjelp() {
    const ParameterListeView* liste = GiListe();
    tkl::HelpApp::ShowContext(liste ? liste->GetHelpContext() : ParameterListeView::kHjelp);
}

void NormalprofilView::ProfilnummerValgt(double x) {
    SendProfilnummer(x);
    if (ParameterListeView* liste = GiListe()) {
        liste->SettProfilnummer(x);
    } else {
        Vis(x);
    }
    if (!ErAktiv()) return;
    GiNavigator().SettProfilnummer(x, false);
}

void NormalprofilView::SetupWindow() {
    Fremviser::SetupWindow();
    setWindowTitle(platform::toQt(tkl::LoadStringA(5308)));
}

bool NormalprofilView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    if (event == Normalprofil::kEndretHendelse) {
        if (ErSattOpp()) {
            GiNavigator().FyllListe(GiProfilnumre());
            if (!ErAktiv()) Vis(GiNavigator().GiAktueltProfilnummer());
        }
        return true;
    }
    return false;
}
