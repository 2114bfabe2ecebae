/*
 * Shows the program's messages and file dialogs as Qt widgets once InstallQtDialogHandlers has put
 * ShowQtMessage and AskQtFileName into the handlers of messages.h. Both open modal dialogs under
 * g_parent, a QPointer that turns null when that widget is destroyed, so later dialogs then open
 * without a parent. Button labels follow MessageScript, and PrepareFileDialog turns a
 * FileDialogRequest into dialog settings, including a default suffix that follows the chosen
 * filter in save dialogs.
 */
#include "platform/qt/dialogs.h"

#include "platform/messages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

namespace varokin {
namespace {

QPointer<QWidget> g_parent;

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Warning: // the same picture on Windows as the exclamation
        return QMessageBox::Warning;
    }
    return QMessageBox::Information;
}

MessageAnswer ShowQtMessage(const MessageRequest& request) {
    QMessageBox box(ToQtIcon(request.icon), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), QMessageBox::NoButton, g_parent);
    const QString okText = QString::fromStdString(ToUiScript("确定", MessageScript()));
    const QString cancelText = QString::fromStdString(ToUiScript("取消", MessageScript()));
    const QString yesText = QString::fromStdString(ToUiScript("是", MessageScript()));
    const QString noText = QString::fromStdString(ToUiScript("否", MessageScript()));
    switch (request.buttons) {
    case MessageButtons::Ok:
        box.addButton(okText, QMessageBox::AcceptRole);
        break;
    case MessageButtons::OkCancel: {
        box.setDefaultButton(box.addButton(okText, QMessageBox::AcceptRole));
        box.setEscapeButton(box.addButton(cancelText, QMessageBox::RejectRole));
        break;
    }
    case MessageButtons::YesNo: {
        box.setDefaultButton(box.addButton(yesText, QMessageBox::YesRole));
        box.setEscapeButton(box.addButton(noText, QMessageBox::NoRole));
        break;
    }
    }
    box.exec();
    // With no clicked button the role is invalid, so any role other than Accept or Yes maps to
    // Cancel or No; for a lone Ok the role is not checked.
    const auto role = box.buttonRole(box.clickedButton());
    switch (request.buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return role == QMessageBox::AcceptRole ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return role == QMessageBox::YesRole ? MessageAnswer::Yes : MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}

// The extension of a name filter such as "CSV 表格 (*.csv)"; empty when it has none or
// several ("*.jpg *.png").
QString FilterSuffix(const QString& filter) {
    // Matches one "(*.ext)" at the end with \w+ as the extension; "(*.jpg *.png)" fails because
    // the parentheses must hold a single pattern.
    static const QRegularExpression single(QStringLiteral(R"(\(\*\.(\w+)\)\s*$)"));
    const QRegularExpressionMatch match = single.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<std::filesystem::path> AskQtFileName(const FileDialogRequest& request) {
    QFileDialog dialog(g_parent);
    PrepareFileDialog(dialog, request);
    // Cancel or an empty selection gives nullopt; only the first selected file is returned, taken
    // from toStdString's UTF-8.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

} // namespace

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.filter.empty())
        dialog.setNameFilter(QString::fromStdString(request.filter));
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // In save dialogs the default suffix follows the filter the user picks, so choosing "(*.csv)"
    // appends csv to a bare name; a filter without one extension keeps the previous suffix.
    if (request.save) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             if (const QString suffix = FilterSuffix(filter); !suffix.isEmpty())
                                 dialog.setDefaultSuffix(suffix);
                         });
    }
}

void InstallQtDialogHandlers(QWidget* parent) {
    // Sets the parent that SetDialogParent can later change without touching the handlers; the
    // previous handlers returned by the Set calls are dropped.
    g_parent = parent;
    SetMessageHandler(ShowQtMessage);
    SetFileDialogHandler(AskQtFileName);
}

void SetDialogParent(QWidget* parent) {
    g_parent = parent;
}

} // namespace varokin
