#pragma once
// The one check of typed texts that every dialog runs before it takes a value, with
// the check of typed numbers (NumberFields.h): a text field whose text the program
// cannot keep as typed is refused at once, naming the field, and never reaches the
// model changed.
//
//   - a character the project's character set (Windows-1252) has no byte for (an
//     emoji, a right-to-left mark) is refused naming it, where it was typed: the
//     model would keep '?' or nothing in its place;
//   - a text longer than what takes it can hold (a project's text line, a path the
//     system takes) is refused in words; no field cuts a text, Qt's own limit of a
//     line edit included.
//
// A field's kind says how much it holds; a field without one holds any length.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tkl::owl {

// The strings of the messages.
inline constexpr int kTekstUtenforTegnsett = 12719;      // "«%s» kan ikke holde tegnet %s (tegn nr. %s i teksten): ..."
inline constexpr int kTekstFeltUtenforTegnsett = 12765;  // the same without a name: "Feltet kan ikke holde ..."
inline constexpr int kTekstForLangTekst = 12766;         // "«%s» kan holde høyst %s %s (%s), men teksten er %s %s lang."
inline constexpr int kTekstFeltForLangTekst = 12767;     // the same without a name: "Feltet kan holde ..."
inline constexpr int kTekstKuttes = 12772;               // "«%s» får plass til %s av tekstens %s tegn %s: ..."
inline constexpr int kTekstFeltKuttes = 12773;           // the same without a name: "Feltet får plass til ..."

struct TextKind {
    // The most the text may measure; 0 for no limit of its own.
    std::uint64_t most = 0;
    // The measure of a text as the program keeps it (Windows-1252): its characters
    // when not given (a project's line counts an escaped character twice).
    std::function<std::uint64_t(const std::string& cp1252)> measure;
    // A path is the file system's bytes (UTF-8), not Windows-1252 text: it holds any
    // character, and is measured in the bytes the system is given.
    bool path = false;
    // The unit of the measure in the words of a refusal ("tegn", "byte") and what the
    // field's text is ("en tekst i en parsell", "en sti").
    std::string unit = "tegn";
    std::string what = "en tekst";
    // For a text a drawing shows in a field of its own width (a field of the title
    // block, which cuts a text too wide for it with "..."): how many of the text's
    // characters the drawing shows; a text it shows less of is refused in words, so
    // that no text typed is printed cut. Not given where a text is shown whole.
    std::function<std::uint64_t(const std::string& cp1252)> shown;
    // Where the drawing shows it, in the words of that refusal ("i tittelfeltet").
    std::string where;
};

// Gives a text field (a line edit, a plain or rich text edit, an editable combo box)
// its kind, and lifts Qt's own limit of a line edit, so that the kind alone says what
// the field holds. Returns the field.
QWidget* SetTextKind(QWidget* field, TextKind kind);
// Lifts Qt's own limit of a line edit: a field never cuts what is typed or set.
void HoldWhole(QWidget* field);
// Lifts Qt's own limit of every line edit inside `root` that a dialog left at Qt's
// default: the dialogs run it as they are set up.
void HoldWholeTexts(QWidget* root);
// The field's kind; a field without one holds any length.
TextKind GetTextKind(const QWidget* field);
bool HasTextKind(const QWidget* field);

// The kind of a path field: PATH_MAX (4096) bytes as the system gets them.
TextKind PathKind();
inline constexpr std::uint64_t kLongestPath = 4096;

// Whether the widget is a text field a user types into (a number field is not one),
// and its text (empty for a widget that is none).
bool IsTextField(const QWidget* widget);
QString FieldText(const QWidget* field);

// The words refusing a character of the text that Windows-1252 has no byte for, naming
// the field (or column) `name`; nothing when the text holds none. Every field and
// every table cell a user types into refuses it in these words.
std::optional<std::string> CharacterRefusal(const std::string& name, const QString& text);
// The words refusing the field's text (a character outside Windows-1252, a text
// longer than the kind holds), or nothing for a text the field takes.
std::optional<std::string> TextRefusal(const QWidget* field);
// The first text field inside `root` (in the order of the focus chain) that the user
// can type into, would be shown with `root` and holds a text it refuses; null when
// every one takes its text.
QWidget* FindRefusedTextField(const QWidget* root);
// Shows the field's refusal under "Verdikontroll" with the exclamation icon, then
// gives it the focus.
void RefuseTextField(QWidget* field);

}  // namespace tkl::owl
