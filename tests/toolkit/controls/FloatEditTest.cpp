#include "toolkit/controls/FloatEdit.h"

#include "toolkit/controls/WindowUtilities.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using namespace tkl::owl;

TEST(FloatEdit, ValueAndDecimalComma) {
    QWidget dialog;
    TFloatEdit twoDecimals(&dialog, 201, 6, 2);
    TFloatEdit noDecimals(&dialog, 202, 6, 0);
    EXPECT_EQ(GetDlgItem(&dialog, 202), &noDecimals);

    twoDecimals.SetValue(2.5);
    EXPECT_EQ(twoDecimals.text(), QStringLiteral("2.50"));
    twoDecimals.setText(QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(twoDecimals.GetValue(), 2.5);
    twoDecimals.setText(QStringLiteral("1,005"));
    EXPECT_DOUBLE_EQ(twoDecimals.GetValue(), 1.01);
    twoDecimals.setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(twoDecimals.GetValue(), 0.0);
}

// A field shows what is stored to its decimals and gives back what is stored unless
// the user typed: the arc's end station 871.238898038469 shows as 871.239 and comes
// back whole; what is typed comes back as typed; a model value kept in another unit
// (a grade as a fraction, shown in per mille) comes back itself, not through the
// unit's round trip.
TEST(FloatEdit, GivesBackWhatIsStoredUnlessTyped) {
    QWidget dialog;
    TFloatEdit felt(&dialog, 201, 9, 3);
    EXPECT_FALSE(felt.Value().has_value()) << "nothing set, nothing typed";
    struct Tilfelle {
        const char* hva;
        const char* skrevet;  // typed over what SetValue showed; null: untouched
        std::optional<double> gitt;
    };
    const Tilfelle tilfeller[] = {
        {"untouched", nullptr, 871.238898038469},
        {"the shown text typed again", "871.239", 871.238898038469},
        {"another value typed", "871,24", 871.24},
        {"emptied", "", std::nullopt},
        {"no number", "abc", std::nullopt},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        felt.SetValue(871.238898038469);
        EXPECT_EQ(felt.text(), QStringLiteral("871.239"));
        if (c.skrevet) {
            felt.selectAll();
            felt.del();
            QTest::keyClicks(&felt, QString::fromLatin1(c.skrevet));
        }
        EXPECT_EQ(felt.Value(), c.gitt);
        EXPECT_EQ(felt.GetValue(), c.gitt.value_or(0.0));
    }

    const double stigning = 0.0262;  // its per mille divided by 1000 is 0.026200000000000005
    const auto fraPromille = [](double promille) { return promille / 1000.0; };
    ASSERT_NE(fraPromille(stigning * 1000.0), stigning);
    TFloatEdit promille(&dialog, 202, 6, 2);
    promille.SetModelValue(stigning, stigning * 1000.0);
    EXPECT_EQ(promille.text(), QStringLiteral("26.20"));
    EXPECT_EQ(promille.ModelValue(fraPromille), stigning);
    promille.setText(QStringLiteral("12.5"));
    EXPECT_EQ(promille.ModelValue(fraPromille), 0.0125);
    // A value set anew has no model value behind it.
    promille.SetValue(20.0);
    EXPECT_EQ(promille.ModelValue(fraPromille), 0.02);
}

// A field never cuts what is typed: how much text it holds comes from its kind (every
// value of the kind written with the field's decimals), and a longer text is refused
// in words quoting it. The width a dialog lays the field out for limits nothing.
TEST(FloatEdit, TheKindGivesTheWidthAndALongerTextIsRefusedNeverCut) {
    const struct {
        double smallest, largest;
        int decimals;
        bool whole;
        int most;
        int shown = 0;  // the decimals the kind shows
    } kinds[] = {
        {-1e6, 1e6, 2, false, 11},       // "-1000000.00"
        {0.0, 2378.0, 0, false, 4},      // "2378"
        {0.5, 1999999.9999999998, 0, false, 7},  // a scale's denominator, rounded as written
        {0.0, 1e4, 3, true, 5},          // whole: no decimals
        {-1000.0, 1000.0, 2, false, 8},  // "-1000.00"
        {0.0, 0.0, 2, false, 0},         // a kind without ends: no limit
        // A field of no decimals holds what its kind shows: a margin of 12.75 mm.
        {0.0, 2378.0, 0, false, 7, 2},   // "2378.00"
        {-2378.0, 2378.0, 3, false, 9, 2},  // the field's own decimals, where more: "-2378.000"
        {0.0, 1e4, 0, true, 5, 2},       // whole: no decimals, whatever is shown
    };
    for (const auto& k : kinds) {
        QWidget dialog;
        auto* edit = new TFloatEdit(&dialog, 201, 1, k.decimals);
        auto* label = new QLabel(QStringLiteral("&Felt:"), &dialog);
        label->setBuddy(edit);
        TFloatEdit::Kind kind;
        kind.smallest = k.smallest;
        kind.largest = k.largest;
        kind.whole = k.whole;
        kind.decimals = k.shown;
        edit->SetKind(kind);
        SCOPED_TRACE(k.most);
        EXPECT_EQ(edit->MaxLength(), k.most);
        const std::string longest = k.most > 0 ? std::string(static_cast<std::size_t>(k.most), '1') : "1";
        const std::string longer = longest + "2";
        QTest::keyClicks(edit, QString::fromLatin1(longer.c_str()));
        EXPECT_EQ(edit->text().toStdString(), longer);
        if (k.most == 0) {
            EXPECT_FALSE(edit->ValueRefusal());
            continue;
        }
        EXPECT_EQ(edit->ValueRefusal(), "\xAB" + longer + "\xBB er lengre enn \xAB" "Felt\xBB kan holde (et tall skrives med h\xF8yst " +
                                             std::to_string(k.most) + " tegn).");
        edit->setText(QString::fromLatin1((" " + longest + " ").c_str()));
        EXPECT_FALSE(edit->ValueRefusal());
    }
}

// A field keeps what it shows: a value with more decimals than the field has is
// refused in words, however it is written, never rounded to what the field keeps; a
// value outside the field's own range (a spin edit's) is refused as such. Only a
// field marked as rounding reads a finer value at its decimals.
TEST(FloatEdit, AValueFinerThanTheFieldKeepsOrOutsideItsRangeIsRefusedNotRounded) {
    struct Felt {
        const char* navn;
        int decimals;
        const char* kind;
        const char* unit;
        double lo, hi;  // the spin edit's range; lo > hi: a plain field
        bool rounds;
    };
    const Felt penn{"Bredde", 1, "lengden p\xE5 papiret", " mm", 0.0, static_cast<double>(9.9f), false};
    const Felt senter{"X/Nord", 0, "koordinaten", "", 1.0, 0.0, false};
    const Felt side{"Sidenr., start", 0, "antallet", "", 1.0, 999.0, false};
    const Felt runder{"Faktor", 1, "faktoren", "", 1.0, 0.0, true};
    const struct {
        const Felt& felt;
        const char* typed;
        std::optional<double> read;  // what the dialog reads where it is taken
        std::string refusal;
    } cases[] = {
        {penn, "0.3", 0.3, ""},
        {penn, "0.30", 0.3, ""},
        {penn, "0,3", 0.3, ""},
        {penn, "9.9", 9.9, ""},
        {penn, "0.25", {}, "Lengden p\xE5 papiret 0.25 mm har flere desimaler enn \xAB" "Bredde\xBB holder (h\xF8yst 1 desimal)."},
        {penn, "0,25", {}, "Lengden p\xE5 papiret 0,25 mm har flere desimaler enn \xAB" "Bredde\xBB holder (h\xF8yst 1 desimal)."},
        {penn, "25e-2", {}, "Lengden p\xE5 papiret 25e-2 mm har flere desimaler enn \xAB" "Bredde\xBB holder (h\xF8yst 1 desimal)."},
        {penn, "1e-320", {}, "Lengden p\xE5 papiret 1e-320 mm har flere desimaler enn \xAB" "Bredde\xBB holder (h\xF8yst 1 desimal)."},
        {penn, "10", {}, "Lengden p\xE5 papiret 10 mm er utenfor det \xAB" "Bredde\xBB tar (fra 0 til 9.9 mm)."},
        {senter, "151", 151.0, ""},
        {senter, "150.0", 150.0, ""},
        {senter, "1.506e2", {}, "Koordinaten 1.506e2 har flere desimaler enn \xAB" "X/Nord\xBB holder (bare hele tall)."},
        {senter, "150.6", {}, "Koordinaten 150.6 har flere desimaler enn \xAB" "X/Nord\xBB holder (bare hele tall)."},
        {senter, "1506e-1", {}, "Koordinaten 1506e-1 har flere desimaler enn \xAB" "X/Nord\xBB holder (bare hele tall)."},
        {senter, "1.5e2", 150.0, ""},
        {side, "999", 999.0, ""},
        {side, "1000", {}, "Antallet 1000 er utenfor det \xAB" "Sidenr., start\xBB tar (fra 1 til 999)."},
        {side, "0", {}, "Antallet 0 er utenfor det \xAB" "Sidenr., start\xBB tar (fra 1 til 999)."},
        {runder, "0.25", 0.3, ""},
        {runder, "1.04", 1.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.felt.navn) + ": " + c.typed);
        QWidget dialog;
        TFloatEdit* edit = nullptr;
        if (c.felt.lo <= c.felt.hi) {
            auto* spin = new TFloatSpinEdit(&dialog, 201, 4, c.felt.decimals, 0, 0);
            spin->SetRange(c.felt.lo, c.felt.hi, 1);
            edit = spin;
        } else {
            edit = new TFloatEdit(&dialog, 201, 4, c.felt.decimals);
        }
        auto* label = new QLabel(QString::fromLatin1(c.felt.navn), &dialog);
        label->setBuddy(edit);
        TFloatEdit::Kind kind;
        kind.name = c.felt.kind;
        kind.unit = c.felt.unit;
        edit->SetKind(kind);
        edit->SetRounding(c.felt.rounds);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        ASSERT_EQ(edit->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->ValueRefusal().value_or(""), c.refusal);
        if (c.read) {
            EXPECT_DOUBLE_EQ(edit->TypedValue().value_or(-1), *c.read);
        }
    }
}

// A field with a range of its own names that range alone, on either side of it, not
// the wider range of its kind on one side and its own on the other; a value of a
// whole-number kind that lies inside its kind's range but is not whole is refused for
// its decimals, not as a value outside a range it lies in.
TEST(FloatEdit, AFieldNamesOneRangeAndAWholeKindsFractionIsRefusedForItsDecimals) {
    const auto utenfor = [](const char* one, const char* unit, double lo, double hi, bool whole) {
        return [=](double v, const std::string& typed) -> std::optional<std::string> {
            if (v >= lo && v <= hi && (!whole || v == std::floor(v))) return std::nullopt;
            return std::string(one) + " " + typed + unit + " er utenfor det en parsell kan holde.";
        };
    };
    QWidget dialog;
    auto* avvik = new TFloatSpinEdit(&dialog, 201, 4, 2, 0, 0);
    avvik->SetRange(0.0, 1.0, 0.01);
    auto* avvikNavn = new QLabel(QStringLiteral("Maksimum avvik"), &dialog);
    avvikNavn->setBuddy(avvik);
    TFloatEdit::Kind avviket;
    avviket.name = "avviket";
    avviket.unit = " m";
    avviket.smallest = 0.0;
    avviket.largest = 1e4;
    avviket.refusal = utenfor("Avviket", " m", 0.0, 1e4, false);
    avvik->SetKind(avviket);
    auto* antall = new TFloatEdit(&dialog, 202, 6, 0);
    auto* antallNavn = new QLabel(QStringLiteral("Antall"), &dialog);
    antallNavn->setBuddy(antall);
    TFloatEdit::Kind antallet;
    antallet.name = "antallet";
    antallet.whole = true;
    antallet.smallest = 0.0;
    antallet.largest = 1e6;
    antallet.refusal = utenfor("Antallet", "", 0.0, 1e6, true);
    antall->SetKind(antallet);
    const struct {
        TFloatEdit* felt;
        const char* typed;
        std::string refusal;
    } cases[] = {
        {avvik, "0.5", ""},
        {avvik, "100", "Avviket 100 m er utenfor det \xAB" "Maksimum avvik\xBB tar (fra 0 til 1 m)."},
        {avvik, "-0.1", "Avviket -0.1 m er utenfor det \xAB" "Maksimum avvik\xBB tar (fra 0 til 1 m)."},
        {antall, "3", ""},
        {antall, "1.5", "Antallet 1.5 har flere desimaler enn \xAB" "Antall\xBB holder (bare hele tall)."},
        // Outside the kind's range the kind says so, whole or not.
        {antall, "-2.5", "Antallet -2.5 er utenfor det en parsell kan holde."},
        {antall, "2000000", "Antallet 2000000 er utenfor det en parsell kan holde."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.felt->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(c.felt->ValueRefusal().value_or(""), c.refusal);
    }
}

// Typed text that only the C library takes for a number is no number in a field:
// it reads as 0, like any other text without a number, never as NaN or infinity.
TEST(FloatEdit, NonFiniteAndHexadecimalTextIsNoNumber) {
    QWidget dialog;
    TFloatEdit edit(&dialog, 201, 6, 2);
    TFloatSpinEdit spin(&dialog, 301, 6, 1, 0.5, 302);
    spin.SetRange(0, 10, 0.5);
    dialog.show();
    for (const char* typed : {"nan", "-nan", "inf", "-INF", "infinity", "1e999", "-1e400", "0x1p3", "0x10"}) {
        edit.clear();
        QTest::keyClicks(&edit, QString::fromLatin1(typed));
        ASSERT_EQ(edit.text(), QString::fromLatin1(typed));
        const double value = edit.GetValue();
        EXPECT_TRUE(std::isfinite(value)) << typed;
        EXPECT_EQ(value, 0.0) << typed;

        // The spin button counts the text as 0 too, and steps up from there.
        spin.setText(QString::fromLatin1(typed));
        EXPECT_EQ(spin.UpDown()->Position(), 0) << typed;
        EXPECT_TRUE(spin.UpDown()->DeltaPos(1)) << typed;
        EXPECT_EQ(spin.text(), QStringLiteral("0.5")) << typed;
    }
}

TEST(FloatEdit, F1GoesToTheDialog) {
    struct Dialog : QWidget {
        int f1 = 0;
        void keyPressEvent(QKeyEvent* e) override {
            if (e->key() == Qt::Key_F1) ++f1;
        }
    } dialog;
    TFloatEdit edit(&dialog, 201, 6, 2);
    dialog.show();
    QTest::keyClick(&edit, Qt::Key_F1);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(dialog.f1, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
}

TEST(FloatSpinEdit, StepFromDecimalsAndRangeInWholeSteps) {
    QWidget dialog;
    TFloatSpinEdit spin(&dialog, 301, 6, 3, 0.0, 302);
    EXPECT_DOUBLE_EQ(spin.UpDown()->Step(), 0.001);
    EXPECT_EQ(GetDlgItem(&dialog, 302), spin.UpDown());
    spin.SetValue(1.0);
    EXPECT_TRUE(spin.UpDown()->DeltaPos(1));
    EXPECT_EQ(spin.text(), QStringLiteral("1.001"));

    spin.SetRange(0, 10, 0.5);
    EXPECT_EQ(spin.UpDown()->Low(), 0);
    EXPECT_EQ(spin.UpDown()->High(), 20);
    spin.UpDown()->SetStep(-1);  // refused: keeps 0.5
    EXPECT_DOUBLE_EQ(spin.UpDown()->Step(), 0.5);

    EXPECT_EQ(TFloatUpDown::ToPosition(-0.25 / 0.5), -1);
    EXPECT_EQ(TFloatUpDown::ToPosition(19.6), 20);
    EXPECT_EQ(TFloatUpDown::ToPosition(1e12), 2147483647);
    EXPECT_EQ(TFloatUpDown::ToPosition(-1e12), -2147483647);
}

TEST(FloatSpinEdit, ClicksStayInsideTheRange) {
    QWidget dialog;
    TFloatSpinEdit spin(&dialog, 301, 6, 1, 0.5, 302);
    spin.SetRange(0, 10, 0.5);
    struct Case {
        const char* text;
        int delta;
        bool allowed;
        const char* after;
    };
    const Case cases[] = {
        {"10", 1, false, "10"},       // on the upper end
        {"12.3", -1, true, "10.0"},   // outside: back to the nearest end
        {"12.3", 1, false, "12.3"},   // outside, moving away: refused
        {"-3", 1, true, "0.0"},
        {"-3", -1, false, "-3"},
        {"9.6", 1, true, "10.0"},
        {"9.8", 1, false, "9.8"},     // 9.8 counts as position 20
        {"5", -1, true, "4.5"},
        {"0", -1, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        spin.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin.UpDown()->DeltaPos(c.delta), c.allowed);
        EXPECT_EQ(spin.text(), QString::fromLatin1(c.after));
    }
}

TEST(FloatSpinEdit, ArrowKeysAndButtonsStepAndDisablingTakesTheUpDownAlong) {
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* spin = new TFloatSpinEdit(&dialog, 301, 6, 1, 0.5, 302);
    layout->addWidget(spin);
    spin->SetRange(0, 10, 0.5);
    spin->SetValue(2);
    dialog.show();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("2.5"));
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->text(), QStringLiteral("1.5"));

    const auto buttons = spin->UpDown()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(spin->text(), QStringLiteral("2.0"));
    // The up-down sits inside the edit's right edge.
    EXPECT_GT(spin->UpDown()->x(), spin->width() / 2);

    spin->EnableWindow(false);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(spin->UpDown()->isEnabled());
    spin->EnableWindow(true);
    EXPECT_TRUE(spin->UpDown()->isEnabled());
}

}  // namespace
