#pragma once
// The message-box handler of the GUI: a QMessageBox with the icon, buttons and
// default button the MB_ flags ask for.

#include "platform/MessageBox.h"

namespace platform {

class QtMessageBox : public MessageBoxHandler {
public:
    int Show(const MessageBoxRequest& request) override;
};

// Installs one QtMessageBox for the rest of the program (the application calls it
// at start-up).
void InstallQtMessageBox();

}  // namespace platform
