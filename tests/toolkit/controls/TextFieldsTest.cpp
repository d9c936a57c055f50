#include "toolkit/controls/TextFields.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tkl::owl;

// A dialog with one text field of each sort, named by its label.
struct Felter {
    QWidget dialog;
    QLineEdit* linje = new QLineEdit(&dialog);
    QPlainTextEdit* flere = new QPlainTextEdit(&dialog);
    QComboBox* valg = new QComboBox(&dialog);
    Felter() {
        valg->setEditable(true);
        auto* v = new QVBoxLayout(&dialog);
        for (auto [felt, navn] : {std::pair<QWidget*, const char*>{linje, "&Navn:"}, {flere, "&Merknader"}, {valg, "&Stil"}}) {
            auto* etikett = new QLabel(QString::fromLatin1(navn), &dialog);
            etikett->setBuddy(felt);
            v->addWidget(etikett);
            v->addWidget(felt);
        }
        HoldWholeTexts(&dialog);
    }
};

void Sett(QWidget* felt, const QString& tekst) {
    if (auto* e = qobject_cast<QLineEdit*>(felt)) e->setText(tekst);
    if (auto* e = qobject_cast<QPlainTextEdit*>(felt)) e->setPlainText(tekst);
    if (auto* e = qobject_cast<QComboBox*>(felt)) e->setEditText(tekst);
}

// A character Windows-1252 has no byte for is refused where it is typed, naming the
// field, the character and its place, in every sort of text field; the text stays as
// typed, and the one check of a dialog finds the field.
TEST(TextFields, ACharacterOutsideTheCharacterSetIsRefusedNamingFieldAndCharacter) {
    const struct {
        QString tekst;
        const char* ord;  // the character and its place in the words
    } tilfeller[] = {
        {QStringLiteral("Fv. ") + QString::fromUcs4(U"\U0001F600"), "tegnet U+1F600 (tegn nr. 5 i teksten)"},
        {QString::fromUcs4(U"Veg\u200F 7"), "tegnet U+200F (tegn nr. 4 i teksten)"},
        {QString::fromUcs4(U"\u0100"), "tegnet U+0100 (tegn nr. 1 i teksten)"},
    };
    for (const auto& t : tilfeller) {
        Felter f;
        for (auto [felt, navn] : {std::pair<QWidget*, const char*>{f.linje, "Navn"}, {f.flere, "Merknader"}, {f.valg, "Stil"}}) {
            SCOPED_TRACE(navn);
            Sett(felt, t.tekst);
            ASSERT_EQ(FindRefusedTextField(&f.dialog), felt);
            EXPECT_EQ(TextRefusal(felt), "\xAB" + std::string(navn) + "\xBB kan ikke holde " + t.ord +
                                             ": teksten lagres med tegnsettet Windows-1252, som ikke har det.");
            EXPECT_EQ(FieldText(felt), t.tekst) << "the text is kept as typed";
            platform::ScriptedMessageBoxes bokser;
            EXPECT_FALSE(CheckNumberFields(&f.dialog));
            ASSERT_EQ(bokser.Shown().size(), 1u);
            EXPECT_EQ(bokser.Shown()[0].text, *TextRefusal(felt));
            Sett(felt, platform::toQt("bl\xE5 \x80 ?"));  // Windows-1252 holds å, € and ?
            EXPECT_FALSE(TextRefusal(felt));
        }
        // A path is the system's bytes: any character.
        SetTextKind(f.linje, PathKind());
        Sett(f.linje, t.tekst);
        EXPECT_FALSE(TextRefusal(f.linje));
    }
}

// No field cuts: a line edit holds more than Qt's 32767 characters, a text up to its
// kind's most is kept whole and one past it is refused in words, measured as the kind
// measures (a path in the bytes the system gets: "ø" takes two).
TEST(TextFields, ATextUpToItsKindIsKeptWholeAndOnePastItIsRefusedInWords) {
    Felter f;
    const QString lang(40000, QLatin1Char('x'));
    f.linje->setText(lang);
    EXPECT_EQ(f.linje->text(), lang);
    EXPECT_FALSE(TextRefusal(f.linje));

    TextKind prosjekt;
    prosjekt.most = 10;
    prosjekt.measure = [](const std::string& t) { return std::uint64_t(t.size() + std::count(t.begin(), t.end(), '\\')); };
    prosjekt.what = "en tekst i en parsell";
    const struct {
        TextKind kind;
        QString holdes, forLang;
        std::string ord;
    } tilfeller[] = {
        {PathKind(), QString(4094, QLatin1Char('a')) + QString::fromLatin1("\xF8"),
         QString(4095, QLatin1Char('a')) + QString::fromLatin1("\xF8"),
         "\xAB" "Navn\xBB kan holde h\xF8yst 4096 byte (en sti), men teksten er 4097 byte lang."},
        {prosjekt, QStringLiteral("2024-VA-00"), QStringLiteral("2024\\VA-00"),
         "\xAB" "Navn\xBB kan holde h\xF8yst 10 tegn (en tekst i en parsell), men teksten er 11 tegn lang."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.ord);
        SetTextKind(f.linje, t.kind);
        QTest::keyClicks(f.linje, QStringLiteral("a"));
        f.linje->setText(t.holdes);
        EXPECT_EQ(f.linje->text(), t.holdes);
        EXPECT_FALSE(TextRefusal(f.linje));
        f.linje->clear();
        f.linje->insert(t.forLang);
        EXPECT_EQ(f.linje->text(), t.forLang) << "cut";
        EXPECT_EQ(TextRefusal(f.linje), t.ord);
        EXPECT_EQ(FindRefusedTextField(&f.dialog), f.linje);
    }
    // A number field is the number check's, a read-only text nobody's.
    auto* tall = new TFloatEdit(&f.dialog, 7, 4, 0);
    tall->setText(QString::fromUcs4(U"\U0001F600"));
    EXPECT_FALSE(IsTextField(tall));
    f.linje->setReadOnly(true);
    f.flere->setPlainText(QStringLiteral("ok"));
    EXPECT_EQ(FindRefusedTextField(&f.dialog), nullptr);
}

}  // namespace
