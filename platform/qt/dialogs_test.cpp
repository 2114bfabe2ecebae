// The Qt file dialog as the program sets it up.
#include "platform/messages.h"
#include "platform/qt/dialogs.h"

#include <QComboBox>
#include <QFileDialog>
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

} // namespace
} // namespace varokin
