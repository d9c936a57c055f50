#pragma once

class QApplication;

namespace platform {

// Program-wide settings every QApplication of ours gets: names used for the
// per-user folders, and the "C" numeric locale.
void prepareApplication(QApplication& app);

}  // namespace platform
