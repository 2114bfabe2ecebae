// Qt implementations of the platform's message and file-dialog path.
#pragma once

class QFileDialog;
class QWidget;

namespace varokin {

struct FileDialogRequest;

// Sets dialog up for request (mode, filters, proposed name). In a save dialog the suffix added
// to a name typed without one follows the file type the operator picks: "*.csv" chosen, a
// plain "客户名单" is saved as 客户名单.csv, and the overwrite question asks about that file.
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// Installs handlers that show QMessageBox / QFileDialog; parent may be null and may change
// later through SetDialogParent.
void InstallQtDialogHandlers(QWidget* parent = nullptr);
void SetDialogParent(QWidget* parent);

} // namespace varokin
