#include "calcui/tip/help_open.h"

#include "calcui/tip/help_page.h"
#include "platform/messages.h"

#include <QDesktopServices>
#include <QDir>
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
    // The operator can still open the page by hand: name it as a path he can type or paste.
    const std::string where =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()).toStdString() : address;
    ShowMessage(ToUiScript("没有可用的浏览器，无法打开帮助页面。请手动打开：\n", script) + where,
                MessageIcon::Exclamation);
    return false;
}

} // namespace varokin
