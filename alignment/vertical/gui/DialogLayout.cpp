#include "alignment/vertical/gui/DialogLayout.h"

#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QLabel>
#include <QPushButton>

namespace vkdlg {

void Rad(QGridLayout* grid, int rad, const std::string& ledetekst, QWidget* felt, const std::string& enhet) {
    auto* label = new QLabel(platform::toQt(ledetekst));
    label->setBuddy(felt);
    grid->addWidget(label, rad, 0);
    grid->addWidget(felt, rad, 1);
    if (!enhet.empty()) grid->addWidget(new QLabel(platform::toQt(enhet)), rad, 2);
}

QVBoxLayout* Knapper(QWidget* dialog) {
    auto* kolonne = new QVBoxLayout;
    auto knapp = [dialog](int id, const char* tekst) {
        auto* b = new QPushButton(platform::toQt(tekst), dialog);
        tkl::owl::SetControlId(b, id);
        return b;
    };
    QPushButton* ok = knapp(1, "OK");
    ok->setDefault(true);
    kolonne->addWidget(ok);
    kolonne->addWidget(knapp(2, "Avbryt"));
    kolonne->addWidget(knapp(9, "Hjelp"));
    kolonne->addStretch(1);
    return kolonne;
}

}  // namespace vkdlg
