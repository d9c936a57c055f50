// The options sheet and the help menu's commands: 390, 500, 501 and 502.
#include "app/gui/Tavo.h"

#include "app/gui/Arrangement.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/TavoHjelp.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/CommandRouter.h"
#include "settings/options/gui/AlternativerDlg.h"
#include "toolkit/help/Shell.h"

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

int Tavo::VisAlternativer(QWidget* forelder, int side) {
    auto ark = OpprettAlternativerDialog(forelder, *this, side);
    const int resultat = ark->Execute();
    ark.reset();
    // Every view is made again, at its place and zoom, with the new options.
    if (resultat == platform::IDOK) GjenskapVinduer();
    platform::CommandRouter::Instance().UpdateAll();
    return resultat;
}

void Tavo::CmAlternativer() { VisAlternativer(frame_.get(), -1); }

void Tavo::CmHjelpInnhold() { tkl::HelpApp::ShowContents(); }

void Tavo::CmHjelpSoek() { tkl::HelpApp::ShowSearch(); }

void Tavo::CmKundestoette() {
    const std::string adresse = innstillinger_.GiHjemmeside();
    try {
        // Anything but a web address could start a program or open a local file.
        if (!AlternativerDlg::GenereltPage::GyldigHjemmeside(adresse))
            throw std::runtime_error("Hjemmeside: " + adresse);
        // As an address: "http://x" is also the relative file name "http:/x".
        tkl::OpenWebAddress(platform::toUtf8(adresse));
    } catch (const std::runtime_error&) {
        MeldingsboksIder(691, 692, platform::MB_ICONWARNING);
    }
}
