#pragma once
// The number fields of the pipe dialogs and views: a field's text is a number when,
// blanks around it aside and a comma counting as a decimal point, it is one decimal
// number and nothing else. Text that is no number is refused with a message naming
// the field ("«Høyde» må være et tall."), never taken as 0.

#include "toolkit/controls/NumberFields.h"

#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace ledningsdlg {

inline constexpr int kTekstVerdikontroll = tkl::owl::kTekstVerdikontroll;  // "Verdikontroll"
inline constexpr int kTekstMaterialer = 12709;     // "PVC|BTG|STJ|PE|PP|STÅL|GUP"

// The number a text holds; nothing for blank text or text that is no number.
std::optional<double> LesTall(const std::string& tekst);
bool ErBlank(const std::string& tekst);
// The field's text read as LesTall does.
std::string Tekst(const QLineEdit* felt);
// A label without its mnemonic '&' and trailing ':' ("&Høyde:" -> "Høyde").
std::string Feltnavn(const std::string& ledetekst);
// Shows "«navn» må være et tall." under "Verdikontroll".
void VisIkkeTall(QWidget* parent, const std::string& navn);
// The materials of the material boxes, in order.
std::string Materialer();

}  // namespace ledningsdlg
