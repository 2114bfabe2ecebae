#include "calcui/tip/help_open.h"

#include "calcui/tip/help_page.h"
#include "platform/messages.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <string>

namespace varokin {

bool OpenHelpPage(const std::filesystem::path& profileSettingsFile, UiScript script,
                  const std::filesystem::path& programFolder) {
    const std::string address = HelpPageUrl(profileSettingsFile, programFolder);
    // The address is handed over as a URL, never through a shell.
    const QUrl url(QString::fromStdString(address), QUrl::TolerantMode);
    if (url.isValid() && QDesktopServices::openUrl(url))
        return true;
    ShowMessage(ToUiScript("无法打开帮助页面：" + address, script), MessageIcon::Exclamation);
    return false;
}

} // namespace varokin
