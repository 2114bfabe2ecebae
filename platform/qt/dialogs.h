// Qt implementations of the platform's message and file-dialog path.
#pragma once

class QWidget;

namespace varokin {

// Installs handlers that show QMessageBox / QFileDialog; parent may be null and may change
// later through SetDialogParent.
void InstallQtDialogHandlers(QWidget* parent = nullptr);
void SetDialogParent(QWidget* parent);

} // namespace varokin
