#include "ui/gui/window/SyncWindowGui.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

void BindSyncCommands(platform::CommandTarget& target, SyncWindow& window) {
    target.SetCommand(SyncWindow::kCmSynkroniser, [&window] { window.Synkroniser(); });
    target.SetCommand(SyncWindow::kCmFrysVindu, [&window] { window.SettFrosset(!window.ErFrosset()); },
                      [&window](platform::CommandEnabler& e) {
                          e.Enable(true);
                          e.SetCheck(window.ErFrosset());
                      });
}

void PostSynkroniser(QWidget* window) {
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (guard) platform::CommandRouter::Instance().Route(SyncWindow::kCmSynkroniser, guard);
    });
}
