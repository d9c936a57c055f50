#include "toolkit/controls/NumberFields.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/util/Placeholders.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <cctype>
#include <vector>

namespace tkl::owl {

bool HoldsNumberOrBlank(std::string_view text) { return tkl::IsBlank(text) || tkl::ParseTypedDecimal(text).has_value(); }

std::string CleanLabel(std::string_view label) {
    std::string n;
    for (char c : label)
        if (c != '&') n += c;
    while (!n.empty() && (n.back() == ':' || n.back() == ' ')) n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    return n;
}

namespace {

bool HasLetter(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0xC0) return true;
    return false;
}

}  // namespace

std::string FieldName(const QWidget* field) {
    if (!field) return {};
    // A name the dialog gave the field itself (one label may serve two fields).
    if (!field->accessibleName().isEmpty()) return CleanLabel(platform::fromQt(field->accessibleName()));
    const QWidget* window = field->window();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    // The label that names the field as its buddy; it need not sit in the same
    // group box.
    for (const QLabel* label : labels)
        if (label->buddy() == field) return CleanLabel(platform::fromQt(label->text()));
    // Otherwise the nearest label with a word in it on the field's line, left of
    // it ("Horisontal:  1: [    ]" is named "Horisontal"); the text of a check box
    // or a radio button that switches the field on names it as a label does
    // ("[x] Beregn tverrprofiler med fast avstand: [    ] m").
    const QRect f(field->mapTo(window, QPoint(0, 0)), field->size());
    std::string best;
    int bestRight = 0;
    const auto consider = [&](const QWidget* w, const QString& label) {
        if (!w->isVisibleTo(window)) return;
        const std::string text = CleanLabel(platform::fromQt(label));
        if (!HasLetter(text)) return;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (r.right() > f.left() || r.bottom() < f.center().y() || r.top() > f.center().y()) return;
        if (best.empty() || r.right() > bestRight) {
            best = text;
            bestRight = r.right();
        }
    };
    for (const QLabel* label : labels) consider(label, label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            consider(button, button->text());
    if (!best.empty()) return best;
    // Last, the title of the group the field stands in.
    for (const QWidget* w = field->parentWidget(); w && w != window->parentWidget(); w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w); group && HasLetter(platform::fromQt(group->title())))
            return CleanLabel(platform::fromQt(group->title()));
    return {};
}

std::string TooLongText(const std::string& name, const std::string& typed, int most, const std::string& kind) {
    const std::string value = kind.empty() ? "et tall" : kind;
    if (name.empty()) return tkl::FillPlaceholders(tkl::LoadStringA(kTekstFeltForLang), {typed, value, std::to_string(most)});
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstForLang), {typed, name, value, std::to_string(most)});
}

namespace {

// "profilnummeret" -> "Profilnummeret"; a field without a kind holds a number.
std::string ValueWord(const std::string& kind) {
    std::string words = kind.empty() ? std::string("tallet") : kind;
    const unsigned char c = static_cast<unsigned char>(words[0]);
    // Windows-1252: a-z, and the letters from à (0xE0) up but ÷ (0xF7) and ÿ.
    if (c >= 'a' && c <= 'z') words[0] = static_cast<char>(c - 'a' + 'A');
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) words[0] = static_cast<char>(c - 0x20);
    return words;
}

}  // namespace

std::string OutsideFieldText(const std::string& kind, const std::string& typed, const std::string& name,
                             const std::string& minimum, const std::string& maximum, const std::string& unit) {
    const std::string value = ValueWord(kind), til = maximum + unit;
    if (name.empty())
        return tkl::FillPlaceholders(tkl::LoadStringA(kTekstUtenforFeltet), {value, typed + unit, minimum, til});
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstUtenforFelt), {value, typed + unit, name, minimum, til});
}

std::string FinerText(const std::string& kind, const std::string& typed, const std::string& name, int decimals,
                      const std::string& unit) {
    const std::string holder = decimals <= 0   ? std::string("bare hele tall")
                               : decimals == 1 ? std::string("h\xF8yst 1 desimal")
                                               : "h\xF8yst " + std::to_string(decimals) + " desimaler";
    const std::string value = ValueWord(kind);
    if (name.empty()) return tkl::FillPlaceholders(tkl::LoadStringA(kTekstFinereFelt), {value, typed + unit, holder});
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstFinere), {value, typed + unit, name, holder});
}

void ShowNotANumber(QWidget* owner, const std::string& name) {
    std::string melding;
    if (name.empty()) {
        melding = tkl::LoadStringA(kTekstFeltIkkeTall);
    } else {
        melding = tkl::FillPlaceholders(tkl::LoadStringA(kTekstIkkeTall), {name});
    }
    platform::MessageBox(melding, tkl::LoadStringA(kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, owner);
}

namespace {

// The number fields inside `root` that the user can type into and would be shown
// with it, in the order of the focus chain (the order the user meets them in).
std::vector<TFloatEdit*> TypableFields(const QWidget* root) {
    std::vector<TFloatEdit*> fields;
    if (!root) return fields;
    // The focus chain is a ring through the whole window, so it is walked once
    // round at most.
    const int most = static_cast<int>(root->window()->findChildren<QWidget*>().size()) + 2;
    int steps = 0;
    for (QWidget* w = root->nextInFocusChain(); w && w != root && steps < most; w = w->nextInFocusChain(), ++steps) {
        auto* field = dynamic_cast<TFloatEdit*>(w);
        if (!field || !root->isAncestorOf(field)) continue;
        if (field->isReadOnly() || !field->isEnabledTo(root) || !field->isVisibleTo(root)) continue;
        fields.push_back(field);
    }
    return fields;
}

}  // namespace

TFloatEdit* FindRefusedField(const QWidget* root) {
    for (TFloatEdit* field : TypableFields(root))
        if (!HoldsNumberOrBlank(platform::fromQt(field->text())) || field->ValueRefusal()) return field;
    return nullptr;
}

bool AskUnusualValue(QWidget* owner, const std::string& question, const std::string& caption) {
    return platform::MessageBox(question, caption.empty() ? tkl::LoadStringA(kTekstVerdikontroll) : caption,
                                platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2,
                                owner) == platform::IDYES;
}

bool ConfirmUnusualFields(QWidget* root) {
    for (TFloatEdit* field : TypableFields(root)) {
        const std::optional<std::string> question = field->UnusualValueQuestion();
        if (!question) continue;
        if (AskUnusualValue(field->window(), *question)) {
            field->ConfirmUnusualValue();
            continue;
        }
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    return true;
}

void RefuseField(TFloatEdit* field) {
    if (!field) return;
    if (const std::optional<std::string> words = field->ValueRefusal())
        platform::MessageBox(*words, tkl::LoadStringA(kTekstVerdikontroll),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, field->window());
    else
        ShowNotANumber(field->window(), FieldName(field));
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

bool CheckNumberFields(QWidget* root) {
    if (TFloatEdit* field = FindRefusedField(root)) {
        RefuseField(field);
        return false;
    }
    if (QWidget* field = FindRefusedTextField(root)) {
        RefuseTextField(field);
        return false;
    }
    return ConfirmUnusualFields(root);
}

}  // namespace tkl::owl
