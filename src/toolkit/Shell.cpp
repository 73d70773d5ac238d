/*
 * Turns UTF-8 text into a QUrl and passes it to Qt's desktop services.
 */
#include "toolkit/Shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace lexmoor {

void OpenWebAddress(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace lexmoor
