#include "platform/gui/Application.h"

#include "platform/Locale.h"

#include <QApplication>

namespace platform {

void prepareApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("Tavo"));
    app.setOrganizationName(QStringLiteral("Tavo"));
    useCNumericLocale();
}

}  // namespace platform
