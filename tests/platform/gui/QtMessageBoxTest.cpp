#include "platform/gui/QtMessageBox.h"

#include "platform/Text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
