// The program's QApplication (the test programs' too) speaks Norwegian in the texts
// Qt writes itself: the buttons of a message box, the file dialog's labels, buttons
// and column headings.
#include "platform/gui/Application.h"

#include "platform/Text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks that the standard texts Qt supplies come out in Norwegian, in a message box and in Qt's
// own file dialog. The tests build the widgets without showing them, read the texts back through
// one conversion helper and compare them exactly, including the & that marks a mnemonic. Only the
// first test calls prepareApplication itself; the second relies on the application being prepared
// already.
std::string Tekst(const QString& s) { return platform::fromQt(s); }

TEST(PrepareApplication, TheMessageBoxButtonsAreNorwegian) {
    // Twice, as a second start-up would: nothing changes.
    platform::prepareApplication(*qApp);
    const struct {
        QMessageBox::StandardButton knapp;
        const char* tekst;
    } knapper[] = {
        {QMessageBox::Yes, "&Ja"},       {QMessageBox::No, "&Nei"},         {QMessageBox::Cancel, "Avbryt"},
        {QMessageBox::Ok, "OK"},         {QMessageBox::Save, "Lagre"},      {QMessageBox::Discard, "Forkast"},
        {QMessageBox::Retry, "Prøv igjen"}, {QMessageBox::YesToAll, "Ja til &alle"}, {QMessageBox::Help, "Hjelp"},
    };
    QMessageBox boks(QMessageBox::Question, QStringLiteral("Tavo"), QStringLiteral("?"));
    for (const auto& k : knapper) boks.addButton(k.knapp);
    // A second pass, once all the buttons are added; button() gives null for a standard button the
    // box does not have.
    for (const auto& k : knapper) {
        ASSERT_NE(boks.button(k.knapp), nullptr) << k.tekst;
        EXPECT_EQ(Tekst(boks.button(k.knapp)->text()), k.tekst);
    }
}

TEST(PrepareApplication, TheFileDialogIsNorwegian) {
    QFileDialog dlg(nullptr, QStringLiteral("Velg"), QDir::tempPath());
    // A native dialog would have no Qt child widgets for the searches below to find.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setViewMode(QFileDialog::Detail);
    // The child is found by the object name Qt gives it inside the dialog, hence the null check
    // before use.
    auto* liste = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(liste, nullptr);
    std::vector<std::string> kolonner;
    for (int k = 0; k < 4; ++k) kolonner.push_back(Tekst(liste->model()->headerData(k, Qt::Horizontal).toString()));
    EXPECT_EQ(kolonner, (std::vector<std::string>{"Navn", "Størrelse", "Type", "Endret"}));
    std::vector<std::string> etiketter;
    // Labels are collected from the whole dialog and looked up by text, so their order and any
    // further labels do not matter.
    for (QLabel* l : dlg.findChildren<QLabel*>()) etiketter.push_back(Tekst(l->text()));
    for (const char* e : {"Søk i:", "Fil&navn:", "Filtype:"})
        EXPECT_NE(std::find(etiketter.begin(), etiketter.end(), e), etiketter.end()) << e;
    auto* knapper = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(knapper, nullptr);
    EXPECT_EQ(Tekst(knapper->button(QDialogButtonBox::Open)->text()), "&Åpne");
    EXPECT_EQ(Tekst(knapper->button(QDialogButtonBox::Cancel)->text()), "Avbryt");
    // Changing the mode swaps Open for Save in the same button box, so `knapper` stays valid. The
    // dialog sets its own label here, with a mnemonic that the message box's "Lagre" lacks.
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(Tekst(knapper->button(QDialogButtonBox::Save)->text()), "&Lagre");
}

}  // namespace
