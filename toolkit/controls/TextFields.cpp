/*
 * Keeps a limit and a wording for text fields and refuses, in words, a text that would not survive
 * being stored or shown whole. A kind is attached to a field with SetTextKind, which also lifts
 * Qt's own length limit so that nothing is cut before it can be checked. TextRefusal reads the
 * field's text and kind and returns the refusal, or nothing if the text is accepted.
 * FindRefusedTextField runs it over a window's fields in Tab order, and RefuseTextField shows the
 * message and puts the user back in the field. An editable combo box counts as one field together
 * with its inner line edit.
 */
#include "toolkit/controls/TextFields.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/TypedText.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <climits>
#include <limits>

namespace tkl::owl {

namespace {

// A field's kind rides with the field as a child object, so that it lives and dies
// with it.
class KindHolder : public QObject {
public:
    // Passing the field as the parent makes Qt delete the holder along with it, so nobody else may
    // own or delete it.
    KindHolder(QWidget* field, TextKind kind) : QObject(field), kind(std::move(kind)) {}
    TextKind kind;
};

KindHolder* HolderOf(const QWidget* field) {
    if (!field) return nullptr;
    // Looks at direct children only, which is where SetTextKind puts the holder. There is at most
    // one, since SetTextKind reuses one that exists.
    for (QObject* child : field->children())
        if (auto* holder = dynamic_cast<KindHolder*>(child)) return holder;
    return nullptr;
}

// The line edit of an editable combo box is the combo box's: it is checked and named
// as the combo box.
bool IsComboEdit(const QWidget* widget) {
    const auto* combo = qobject_cast<const QComboBox*>(widget ? widget->parentWidget() : nullptr);
    return combo && combo->lineEdit() == widget;
}

}  // namespace

// Works on a line edit or on the one inside an editable combo box. A combo box that is not
// editable has no line edit, and it and other widgets are left alone.
void HoldWhole(QWidget* field) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field)) edit = combo->lineEdit();
    // Qt cuts a line edit's text at 32767 characters unless told otherwise.
    if (edit) edit->setMaxLength(std::numeric_limits<int>::max());
}

void HoldWholeTexts(QWidget* root) {
    if (!root) return;
    // 32767 is Qt's default; any other limit is a dialog's own (none is left).
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
        if (edit->maxLength() == 32767) edit->setMaxLength(std::numeric_limits<int>::max());
}

QWidget* SetTextKind(QWidget* field, TextKind kind) {
    if (!field) return field;
    // Without this, Qt could cut a pasted text silently, and TextRefusal would then accept the
    // shortened one.
    HoldWhole(field);
    if (KindHolder* holder = HolderOf(field)) holder->kind = std::move(kind);
    else new KindHolder(field, std::move(kind));
    return field;
}

// A field without a kind gets a default one; HasTextKind tells the two cases apart.
TextKind GetTextKind(const QWidget* field) {
    if (const KindHolder* holder = HolderOf(field)) return holder->kind;
    return {};
}

bool HasTextKind(const QWidget* field) { return HolderOf(field) != nullptr; }

TextKind PathKind() {
    static_assert(PATH_MAX == kLongestPath, "a path takes what the system takes");
    TextKind kind;
    kind.most = kLongestPath;
    kind.path = true;
    // Measured in UTF-8 bytes, not characters: "blåbær" has 6 characters but takes 8 bytes, as å
    // and æ take two each.
    kind.measure = [](const std::string& cp1252) { return std::uint64_t(platform::toUtf8(cp1252).size()); };
    kind.unit = "byte";
    kind.what = "en sti";
    return kind;
}

// Tells whether the user can type free text here. Number fields of type TFloatEdit are left out,
// and so is a combo box's inner line edit, because the combo box itself stands for it. Read-only
// fields are no text fields either.
bool IsTextField(const QWidget* widget) {
    if (!widget || dynamic_cast<const TFloatEdit*>(widget) || IsComboEdit(widget)) return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

QString FieldText(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(field)) return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(field)) return edit->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
    return {};
}

// Names only the first character outside the character set, with its place in the text, and
// returns nothing if there is none. Without a field name another sentence is used, whose
// placeholders lack the name; the order of the values must follow the loaded text.
std::optional<std::string> CharacterRefusal(const std::string& name, const QString& text) {
    const std::optional<platform::OutsideCharacter> c = platform::firstOutsideCp1252(text);
    if (!c) return std::nullopt;
    const std::string tegn = platform::codePointName(c->codePoint), plass = std::to_string(c->place);
    if (name.empty()) return tkl::FillPlaceholders(tkl::LoadStringA(kTekstFeltUtenforTegnsett), {tegn, plass});
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstUtenforTegnsett), {name, tegn, plass});
}

namespace {

// The words refusing a text the drawing that shows it would cut, or nothing.
std::optional<std::string> ShownRefusal(const std::string& name, const TextKind& kind, const QString& text) {
    if (!kind.shown) return std::nullopt;
    const std::string cp1252 = platform::fromQt(text);
    const std::uint64_t shown = kind.shown(cp1252);
    // Both numbers count bytes of the program's one-byte character set, so they count characters.
    // If the drawing shows 40 of 52, the refusal gives 40 and 52; a text that fits exactly passes.
    if (shown >= cp1252.size()) return std::nullopt;
    const std::string vist = std::to_string(shown), lengde = std::to_string(cp1252.size());
    if (name.empty()) return tkl::FillPlaceholders(tkl::LoadStringA(kTekstFeltKuttes), {vist, lengde, kind.where});
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstKuttes), {name, vist, lengde, kind.where});
}

}  // namespace

// Checks in order: characters, length, then what the drawing shows; the first failure gives the
// words. The character check precedes the conversions by fromQt, so that an ordinary text is
// measured as it will be kept.
std::optional<std::string> TextRefusal(const QWidget* field) {
    if (!field) return std::nullopt;
    const QString text = FieldText(field);
    const TextKind kind = GetTextKind(field);
    const std::string name = FieldName(field);
    // A path skips this check: it is measured directly from the typed text as UTF-8, which can
    // hold any character.
    if (!kind.path)
        if (std::optional<std::string> words = CharacterRefusal(name, text)) return words;
    // A limit of 0 means no limit on length, but the text may still be too long for its drawing.
    if (kind.most == 0) return ShownRefusal(name, kind, text);
    // A path is measured as the bytes the system gets; a text as the program keeps it.
    const std::uint64_t length = kind.path ? std::uint64_t(text.toUtf8().size())
                                 : kind.measure ? kind.measure(platform::fromQt(text))
                                                : std::uint64_t(text.toUcs4().size());
    if (length <= kind.most) return ShownRefusal(name, kind, text);
    const std::string most = std::to_string(kind.most), lengde = std::to_string(length);
    if (name.empty())
        return tkl::FillPlaceholders(tkl::LoadStringA(kTekstFeltForLangTekst),
                                     {most, kind.unit, kind.what, lengde, kind.unit});
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstForLangTekst),
                                 {name, most, kind.unit, kind.what, lengde, kind.unit});
}

// Returns the first refused field below root in Tab order, or null. The root itself is not
// checked.
QWidget* FindRefusedTextField(const QWidget* root) {
    if (!root) return nullptr;
    // The focus chain is a ring through the whole window, so it is walked once round
    // at most.
    const int most = static_cast<int>(root->window()->findChildren<QWidget*>().size()) + 2;
    int steps = 0;
    for (QWidget* w = root->nextInFocusChain(); w && w != root && steps < most; w = w->nextInFocusChain(), ++steps) {
        // The chain reaches the inner line edit of a combo box, so the check is moved to the combo
        // box, which holds the kind.
        QWidget* field = IsComboEdit(w) ? w->parentWidget() : w;
        if (!IsTextField(field) || !root->isAncestorOf(field)) continue;
        // Hidden and disabled fields are passed over, since the user could not correct them. Both
        // are judged relative to root, so a root that is not yet shown does not hide all its
        // fields.
        if (!field->isEnabledTo(root) || !field->isVisibleTo(root)) continue;
        if (TextRefusal(field)) return field;
    }
    return nullptr;
}

// Works out the refusal again from the field's present text; if there is none, no message is
// shown, but the field still gets the focus.
void RefuseTextField(QWidget* field) {
    if (!field) return;
    if (const std::optional<std::string> words = TextRefusal(field))
        platform::MessageBox(*words, tkl::LoadStringA(kTekstVerdikontroll), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                             field->window());
    // The focus is set after the message box, so the user is left in the field. The text is
    // selected so that typing replaces it.
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

}  // namespace tkl::owl
