// The Qt file dialog as the program sets it up.
#include "platform/messages.h"
#include "platform/qt/dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace varokin {
namespace {

// The card export offers three file types; the suffix added to a bare name follows the type
// picked, so that a CSV chosen is never written as card XML under a .xml name.
TEST(FileDialog, SaveSuffixFollowsThePickedFileType) {
    FileDialogRequest request;
    request.save = true;
    request.filter = "名片文件 (*.xml);;vCard 名片 (*.vcf);;CSV 表格 (*.csv);;所有文件 (*)";
    request.defaultExtension = "xml";
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PrepareFileDialog(dialog, request);
    EXPECT_EQ(dialog.defaultSuffix(), "xml");
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    struct Case {
        int index;
        const char* suffix;
    };
    // A filter without one extension leaves the suffix of the type before it.
    for (const Case c : {Case{2, "csv"}, Case{1, "vcf"}, Case{3, "vcf"}, Case{0, "xml"}}) {
        SCOPED_TRACE(c.index);
        types->setCurrentIndex(c.index);
        // What the operator's pick sends.
        emit types->activated(c.index);
        emit types->textActivated(types->itemText(c.index));
        EXPECT_EQ(dialog.defaultSuffix(), c.suffix);
    }
}

// The modification dates of the file list are written in the program's locale, not in the
// user's (English under LANG=C).
TEST(FileDialog, DatesFollowTheProgramsLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("报价.his"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PrepareFileDialog(dialog, FileDialogRequest{});
    dialog.setDirectory(folder.path());
    auto* list = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    QModelIndex row;
    for (int wait = 0; wait < 100 && !row.isValid(); ++wait) {
        QTest::qWait(20); // the folder is read in the background
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 0, root).data().toString() == QStringLiteral("报价.his"))
                row = model->index(r, 0, root);
    }
    ASSERT_TRUE(row.isValid());
    const QString shown = model->index(row.row(), 3, row.parent()).data().toString();
    EXPECT_EQ(shown, QLocale().toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
    EXPECT_TRUE(shown.startsWith(QString::number(QDate::currentDate().year())))
        << shown.toStdString();
    EXPECT_EQ(model->index(row.row(), 1, row.parent()).data().toString(), QStringLiteral("0 字节"));
    QLocale::setDefault(before);
}

} // namespace
} // namespace varokin
