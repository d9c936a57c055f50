/*
 * Passes the reading, naming and refusing of text fields on to the toolkit, so that the pipe
 * dialogs and views all judge a typed number alike.
 */
#include "pipes/gui/Tallfelt.h"

#include "platform/Text.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QLineEdit>

namespace ledningsdlg {

bool ErBlank(const std::string& tekst) { return tkl::IsBlank(tekst); }

// Blank and malformed text both give an empty result; ErBlank tells the two apart.
std::optional<double> LesTall(const std::string& tekst) { return tkl::ParseTypedDecimal(tekst); }

std::string Tekst(const QLineEdit* felt) { return platform::fromQt(felt->text()); }

std::string Feltnavn(const std::string& ledetekst) { return tkl::owl::CleanLabel(ledetekst); }

void VisIkkeTall(QWidget* parent, const std::string& navn) { tkl::owl::ShowNotANumber(parent, navn); }

std::string Materialer() { return tkl::LoadStringA(kTekstMaterialer); }

}  // namespace ledningsdlg
