#pragma once
// What the walks over the program's menus share: the box that reports a failure, a
// shell opener that opens nothing, and an answerer of every modal window.

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/Shell.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace menyvandring {

// A box that reports a failure: a warning or a stop with only an OK button. The
// outcomes, questions and confirmations the commands show are part of their work.
inline bool ErFeil(const platform::MessageBoxRequest& b) {
    const unsigned ikon = b.flags & platform::MB_ICONMASK;
    return (b.flags & platform::MB_TYPEMASK) == platform::MB_OK &&
           (ikon == platform::MB_ICONSTOP || ikon == platform::MB_ICONWARNING);
}

class StubAapner : public tkl::ShellOpener {
public:
    StubAapner() { tkl::SetShellOpener(this); }
    ~StubAapner() override { tkl::SetShellOpener(nullptr); }
    bool Execute(std::string_view, const std::filesystem::path& file, std::string_view,
                 const std::filesystem::path&) override {
        aapnet.push_back(file.string());
        return true;
    }
    std::vector<std::string> aapnet;
};

// Answers every modal window as it shows: a dialog is accepted (or rejected, as
// `godta` says), anything else modal is closed. What was shown is kept by caption.
// Every number field a dialog shows must have a name for the message that refuses
// text in it ("«Høyde» må være et tall."), never the bare "Feltet". With `okKnapp`
// a dialog is accepted by its OK button, as a user closes it.
class ModalSvarer : public QObject {
public:
    ModalSvarer() : QObject(qApp) { qApp->installEventFilter(this); }
    ~ModalSvarer() override {
        qApp->removeEventFilter(this);
        for (const std::string& felt : unavngitte) ADD_FAILURE() << "a number field without a name: " << felt;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->isModal() || qobject_cast<QFileDialog*>(w)) return false;
        vist.push_back(platform::fromQt(w->windowTitle()));
        QPointer<QWidget> p(w);
        const bool ja = godta;
        QTimer::singleShot(0, this, [this, p, ja] {
            if (!p || !p->isVisible()) return;
            // By its C++ type: the number field has no meta-object of its own.
            for (QWidget* w : p->findChildren<QWidget*>())
                if (auto* felt = dynamic_cast<tkl::owl::TFloatEdit*>(w);
                    felt && felt->isVisibleTo(p) && tkl::owl::FieldName(felt).empty())
                    unavngitte.push_back(platform::toUtf8(platform::fromQt(p->windowTitle())) + ", field " +
                                         std::to_string(tkl::owl::GetControlId(felt)));
            if (auto* d = qobject_cast<QDialog*>(p.data())) {
                if (ja && okKnapp && Ok(d)) {
                } else if (ja) {
                    d->accept();
                } else {
                    d->reject();
                }
            } else {
                p->close();
            }
            // A dialog that refuses its values as they stand stays open: cancelled.
            QTimer::singleShot(0, this, [this, p] {
                if (!p || !p->isVisible()) return;
                avvist.push_back(platform::fromQt(p->windowTitle()));
                if (auto* d = qobject_cast<QDialog*>(p.data())) d->reject();
                else p->hide();
            });
        });
        return false;
    }
    bool godta = true;
    bool okKnapp = false;
    std::vector<std::string> vist;
    std::vector<std::string> avvist;
    std::vector<std::string> unavngitte;

private:
    // Clicks the dialog's OK button; false when it shows none.
    static bool Ok(QDialog* d) {
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (tkl::owl::GetControlId(b) == StandardDialog::IDOK && b->isVisibleTo(d) && b->isEnabled()) {
                b->click();
                return true;
            }
        return false;
    }
};

}  // namespace menyvandring
