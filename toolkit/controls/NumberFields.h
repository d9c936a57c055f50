#pragma once
// The one check of typed numbers that every dialog and every table runs before it
// takes a value: a field or a cell whose text is no number is refused at once with
// a message naming it ("«Høyde» må være et tall."), never read as 0 and never
// found out only after the dialog has closed.
//
// A blank text passes: several dialogs and tables read an emptied field or cell as
// "no value" (a deleted parameter, an open end of an element) and decide about it
// themselves.

#include <string>
#include <string_view>

class QLineEdit;
class QWidget;

namespace tkl::owl {

class TFloatEdit;

// The strings of the message.
inline constexpr int kTekstVerdikontroll = 12708;   // "Verdikontroll"
inline constexpr int kTekstIkkeTall = 12714;        // "«%s» må være et tall."
inline constexpr int kTekstFeltIkkeTall = 12716;    // "Feltet må være et tall."
inline constexpr int kTekstForLang = 12717;         // "«%s» er lengre enn «%s» kan holde (%s skrives med høyst %s tegn)."
inline constexpr int kTekstFeltForLang = 12718;     // "«%s» er lengre enn feltet kan holde (%s skrives med høyst %s tegn)."
inline constexpr int kTekstUtenforFelt = 12768;     // "%s %s er utenfor det «%s» tar (fra %s til %s)."
inline constexpr int kTekstUtenforFeltet = 12769;   // "%s %s er utenfor det feltet tar (fra %s til %s)."
inline constexpr int kTekstFinere = 12770;          // "%s %s har flere desimaler enn «%s» holder (%s)."
inline constexpr int kTekstFinereFelt = 12771;      // "%s %s har flere desimaler enn feltet holder (%s)."

// Blank, or one decimal number (a comma counting as the decimal point, blanks
// around it).
bool HoldsNumberOrBlank(std::string_view text);

// The name a field goes by: its accessible name when the dialog gave it one, the
// text of the label that names it (its buddy), or else of the nearest label, check
// box or radio button with a word in it left of the field on its line, or else the
// title of the group box it stands in; without the mnemonic '&' and a trailing ':';
// empty when nothing names it.
std::string FieldName(const QWidget* field);
// "&Høyde:" -> "Høyde".
std::string CleanLabel(std::string_view label);

// The words refusing a text longer than a field holds, quoting it and naming the kind
// whose values the field holds: "«0012.000» er lengre enn «Venstre» kan holde
// (lengden på papiret skrives med høyst 4 tegn)." (without a name: "feltet").
std::string TooLongText(const std::string& name, const std::string& typed, int most, const std::string& kind);

// The words refusing a value typed outside a field's own range, quoting it and naming
// the kind and the field: "Antallet 1000 er utenfor det «Sidenr., start» tar (fra 1
// til 999)." (without a kind: "Tallet"; without a name: "feltet").
std::string OutsideFieldText(const std::string& kind, const std::string& typed, const std::string& name,
                             const std::string& minimum, const std::string& maximum, const std::string& unit);
// The words refusing a value typed with more decimals than a field keeps: "Koordinaten
// 150.6 har flere desimaler enn «X/Nord» holder (bare hele tall)." ("høyst 1
// desimal", "høyst 3 desimaler").
std::string FinerText(const std::string& kind, const std::string& typed, const std::string& name, int decimals,
                      const std::string& unit);

// Shows "«name» må være et tall." (or, without a name, "Feltet må være et tall.")
// under "Verdikontroll" with the exclamation icon.
void ShowNotANumber(QWidget* owner, const std::string& name);

// The first number field inside `root` (in the order of the focus chain) that the
// user can type into, would be shown with `root` and holds text that is no number
// or a number its check refuses; null when every such field holds a number it takes
// or is blank.
TFloatEdit* FindRefusedField(const QWidget* root);
// Shows the field's message ("må være et tall" or its check's words), then gives it
// the focus with its text selected.
void RefuseField(TFloatEdit* field);
// The one question about a value its kind takes but a road seldom has, Ja/Nei with
// the question icon under `caption` ("Verdikontroll" when empty): true on "Ja". "Nei"
// is the default, so a stray Return never takes such a value.
bool AskUnusualValue(QWidget* owner, const std::string& question, const std::string& caption = {});
// Asks once about every number field inside `root` that holds a value its kind
// takes but a road seldom has ("Bredden 500 er uvanlig for en veg ... Vil du bruke
// den?", Ja/Nei under "Verdikontroll"); a yes is kept with the field's text, so the
// same value is not asked about again. On a no the field gets the focus with its
// text selected and the answer is false.
bool ConfirmUnusualFields(QWidget* root);
// Both in one, the refusals first, of the number fields and then of the text fields
// (TextFields.h): true when `root` has no field to refuse and every unusual value is
// confirmed.
bool CheckNumberFields(QWidget* root);

}  // namespace tkl::owl
