#include "pipes/gui/Tallfelt.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QLineEdit>

#include <algorithm>

namespace ledningsdlg {

bool ErBlank(const std::string& tekst) { return tkl::IsBlank(tekst); }

std::optional<double> LesTall(const std::string& tekst) { return tkl::ParseTypedDecimal(tekst); }

std::string Tekst(const QLineEdit* felt) { return platform::fromQt(felt->text()); }

std::string Feltnavn(const std::string& ledetekst) {
    std::string n = ledetekst;
    n.erase(std::remove(n.begin(), n.end(), '&'), n.end());
    while (!n.empty() && (n.back() == ':' || n.back() == ' ')) n.pop_back();
    return n;
}

void VisIkkeTall(QWidget* parent, const std::string& navn) {
    std::string melding = tkl::LoadStringA(kTekstIkkeTall);
    const auto at = melding.find("%s");
    if (at != std::string::npos) melding.replace(at, 2, navn);
    platform::MessageBox(melding, tkl::LoadStringA(kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, parent);
}

std::string Materialer() { return tkl::LoadStringA(kTekstMaterialer); }

}  // namespace ledningsdlg
