#include "platform/gui/QtMessageBox.h"

#include "platform/Text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace platform;

// Runs `act` on the message box once it is open.
void WhenBoxOpens(std::function<void(QMessageBox*)> act) {
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

QAbstractButton* ButtonOf(QMessageBox* box, QMessageBox::StandardButton which) {
    return box->button(which);
}

TEST(QtMessageBox, ShowsTextIconAndButtonsAndAnswersTheClickedOne) {
    QtMessageBox handler;
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QAbstractButton* defaultButton = nullptr;
    WhenBoxOpens([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        defaultButton = box->defaultButton();
        ButtonOf(box, QMessageBox::No)->click();
    });
    const int result = handler.Show({"Vil du slette punktet på 12,5?", "Tavo Oxa",
                                     MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, nullptr});
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(text.toStdString(), QStringLiteral("Vil du slette punktet på 12,5?").toStdString());
    EXPECT_EQ(caption, QStringLiteral("Tavo Oxa"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);
    ASSERT_NE(defaultButton, nullptr);
}

TEST(QtMessageBox, EscapeGivesCancelAndEnterTheDefault) {
    QtMessageBox handler;
    WhenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(handler.Show({"Tekst", "Tittel", MB_OKCANCEL | MB_ICONEXCLAMATION, nullptr}), IDCANCEL);

    WhenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(handler.Show({"Tekst", "Tittel", MB_OKCANCEL | MB_DEFBUTTON2, nullptr}), IDCANCEL);

    WhenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(handler.Show({"Tekst", "Tittel", MB_RETRYCANCEL, nullptr}), IDRETRY);

    WhenBoxOpens([](QMessageBox* box) { ButtonOf(box, QMessageBox::Ok)->click(); });
    EXPECT_EQ(handler.Show({"Tekst", "Tittel", MB_OK | MB_ICONERROR, nullptr}), IDOK);
}

}  // namespace

namespace {

int gUbesvart = 0;

// A question the test did not script: nothing answers the box.
void SpoerUtenSvar() {
    platform::QtMessageBox handler;
    gUbesvart = handler.Show({"Vil du erstatte filen?", "Tavo Oxa", platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2, nullptr});
}

// A dialog the test did not script.
void VisDialogUtenSvar() {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Uventet dialog"));
    gUbesvart = dialog.exec();
}

}  // namespace

// A modal window that nothing answers (a question the test expected elsewhere, or a
// dialog it did not script) fails the test, naming the window, and is closed, so
// that the test goes on instead of waiting for a person.
TEST(UnansweredModal, AModalWindowNothingAnswersFailsTheTestAndIsClosed) {
    gUbesvart = -1;
    EXPECT_NONFATAL_FAILURE(SpoerUtenSvar(), "a modal window that nothing answers was left open and is closed now: \"Tavo Oxa\"");
    EXPECT_EQ(gUbesvart, platform::IDNO);
    gUbesvart = -1;
    EXPECT_NONFATAL_FAILURE(VisDialogUtenSvar(), "\"Uventet dialog\" (QDialog)");
    EXPECT_EQ(gUbesvart, QDialog::Rejected);
}
