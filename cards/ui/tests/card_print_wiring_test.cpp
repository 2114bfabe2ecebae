// Buttons 7 (列表打印), 8 (卡片打印) and 9 ( 打印该名片) of the card manager window reach the
// card printing with the window's list set and current card.
#include "cards/card_store.h"
#include "cards/print/card_printing.h"
#include "cards/ui/card_manager_dlg.h"
#include "cards/ui/skin_button.h"
#include "model_fixture.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace varokin::cardui {
namespace {

using testing::SampleBook;
using testing::ScratchFolder;

const std::filesystem::path kProgramFolder = std::filesystem::path(VAROKIN_BUILD_DIR) / "bin";

class PrintWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CardManagerSetup setup{cards::StorePathIn(folder.Path(), UiScript::Simplified),
                                     folder.Path() / "backup", UiScript::Simplified};
        ASSERT_EQ(cards::SaveCardStore(SampleBook(), setup.storePath), cards::CardFileStatus::Ok);
        dlg = std::make_unique<CCardManagerDlg>();
        ASSERT_TRUE(dlg->Create(setup, kProgramFolder));
        dlg->OpenAt(QPoint(0, 0));
        QApplication::processEvents();
        dlg->Printing().SetPrintDialog([this](QPrinter& printer, QWidget*) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(scratch.filePath(QStringLiteral("out.pdf")));
            return true;
        });
    }
    void Click(int button) {
        CSkinButton* b = dlg->Button(button);
        ASSERT_TRUE(b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    ScratchFolder folder;
    MessageRecorder recorder;
    QTemporaryDir scratch;
    int printDialogs = 0;
    std::unique_ptr<CCardManagerDlg> dlg;
};

TEST_F(PrintWiringTest, ListCardAndSingleCardPrint) {
    // The list of the first group (李娜, 张三 in pinyin order), printed as a list.
    Click(kBtnShowList);
    QString summary;
    dlg->Printing().SetDialogObserver([&](cards::CardPrintDialog& dialog) {
        summary = dialog.SummaryLabel()->text();
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.PrintButton()->click(); });
    });
    Click(kBtnListPrint);
    EXPECT_EQ(summary, QString::fromUtf8("有 2 张名片等待打印，共 1 页"));
    ASSERT_EQ(dlg->Printing().Job().mode, cards::PrintMode::List);
    ASSERT_EQ(dlg->Printing().Job().rows.size(), 2u);
    EXPECT_EQ(dlg->Printing().Job().rows[0][0] + dlg->Printing().Job().rows[1][0],
              "李娜张三"); // pinyin order
    EXPECT_EQ(dlg->Printing().LastPrint().status, print::JobStatus::Printed);
    EXPECT_EQ(printDialogs, 1);

    // The same list as cards; 取消 prints nothing.
    dlg->Printing().SetDialogObserver([&](cards::CardPrintDialog& dialog) {
        summary = dialog.SummaryLabel()->text();
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.CancelButton()->click(); });
    });
    Click(kBtnCardPrint);
    EXPECT_EQ(summary, QString::fromUtf8("有 2 张名片等待打印，共 1 页"));
    EXPECT_EQ(dlg->Printing().Job().mode, cards::PrintMode::Card);
    EXPECT_EQ(dlg->Printing().Job().cards.size(), 2u);
    EXPECT_EQ(printDialogs, 1);

    // Back to the card view: 打印该名片 prints the shown card at once.
    Click(kBtnShowCardView);
    Click(kBtnPrintThisCard);
    EXPECT_EQ(printDialogs, 2);
    ASSERT_EQ(dlg->Printing().Job().cards.size(), 1u);
    EXPECT_EQ(dlg->Printing().Job().cards[0]->Name, "李娜"); // the first card of the tree
    EXPECT_EQ(dlg->Printing().LastPrint().pagesPrinted, 1);
}

} // namespace
} // namespace varokin::cardui
