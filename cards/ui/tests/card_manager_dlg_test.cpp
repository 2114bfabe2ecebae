// The card manager window offscreen: its shape and buttons, keys that must do nothing, typing
// into the search box and the form, the store round trip through the window, screenshots.
#include "cards/card_store.h"
#include "cards/card_xml_writer.h"
#include "cards/ui/card_list_ctrl.h"
#include "cards/ui/card_manager_dlg.h"
#include "cards/ui/card_tree_ctrl.h"
#include "cards/ui/card_view.h"
#include "cards/ui/form_panel.h"
#include "cards/ui/prompt_edit.h"
#include "cards/ui/skin_button.h"
#include "model_fixture.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace varokin::cardui {
namespace {

using testing::SampleBook;
using testing::ScratchFolder;

// The built program folder. Create is given it, and the shape test loads button faces from its
// res/b<kind>.bmp files.
const std::filesystem::path kProgramFolder = std::filesystem::path(VAROKIN_BUILD_DIR) / "bin";

void SaveShot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(VAROKIN_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    // Pending layout and paint requests run before the grab. A failed save fails the test without
    // stopping it.
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
}

// Types text character by character as key presses carrying the character (QTest's own typing
// knows only ASCII).
void Type(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text[i]);
        // A character outside the BMP is a surrogate pair, so the high half takes its low half and
        // one event carries a whole code point.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            one += text[++i];
        // Key_unknown with the character as event text passes CPromptEdit's check for a printable
        // text that changed the field. Each event therefore emits Typed and runs the limit.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(target, &release);
    }
}

// Each test gets a fresh scratch folder for store and backup and a recorder of the window's
// messages. The dialog sits in a unique_ptr so a test can destroy it and open a new one.
class WindowTest : public ::testing::Test {
protected:
    CardManagerSetup Setup(UiScript script = UiScript::Simplified) const {
        // The store path depends on the script, and backups go to a backup subfolder of the
        // scratch folder.
        return {cards::StorePathIn(folder.Path(), script), folder.Path() / "backup", script};
    }
    void OpenWith(const cards::CardBook& book, UiScript script = UiScript::Simplified) {
        // The book is written to the store before the window opens, so Create reads it as on a
        // real start.
        ASSERT_EQ(cards::SaveCardStore(book, Setup(script).storePath), cards::CardFileStatus::Ok);
        Open(script);
    }
    void Open(UiScript script = UiScript::Simplified) {
        dlg = std::make_unique<CCardManagerDlg>();
        // A fatal assertion in this helper returns only from the helper, so the calling test
        // carries on.
        ASSERT_TRUE(dlg->Create(Setup(script), kProgramFolder));
        dlg->OpenAt(QPoint(0, 0));
        // Queued show and paint events run before anything is checked.
        QApplication::processEvents();
    }
    void Click(int button) {
        CSkinButton* b = dlg->Button(button);
        // The failure message names the button index. Clicking the centre puts press and release
        // inside, which is what makes CSkinButton emit Clicked.
        ASSERT_TRUE(b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    QStringList TopTexts() const {
        QStringList texts;
        // Column 0 of each top-level item is a group name with its card count, such as 客户(3).
        for (int i = 0; i < dlg->Tree()->topLevelItemCount(); ++i)
            texts << dlg->Tree()->topLevelItem(i)->text(0);
        return texts;
    }

    ScratchFolder folder;
    MessageRecorder recorder;
    std::unique_ptr<CCardManagerDlg> dlg;
};

TEST_F(WindowTest, ShapeButtonsAndPlaces) {
    OpenWith(SampleBook());
    EXPECT_EQ(dlg->size(), QSize(748, 535));
    EXPECT_EQ(dlg->pos(), QPoint(25, 185));
    EXPECT_FALSE(dlg->mask().contains(QPoint(0, 0)));
    // (374,267) is the centre of the 748 × 535 window, halved and rounded down.
    EXPECT_TRUE(dlg->mask().contains(QPoint(374, 267)));
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const SkinButtonPlace& row = SkinButtonTable()[static_cast<std::size_t>(i)];
        CSkinButton* b = dlg->Button(i);
        EXPECT_EQ(b->pos(), QPoint(row.x, row.y)) << i;
        const QImage face(QString::fromStdString(
            (kProgramFolder / "res" / ("b" + std::to_string(row.kind) + ".bmp")).string()));
        // The button must take exactly its face bitmap's size.
        EXPECT_EQ(b->size(), face.size()) << i;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(dlg->Button(kBtnTreeMode)->Caption(), QStringLiteral("全部姓名"));
    EXPECT_TRUE(dlg->View()->isVisible());
    // The sample book has three groups; the empty one is still listed with (0).
    EXPECT_EQ(TopTexts(), (QStringList{"我的名片(2)", "客户(3)", "空组(0)"}));
}

TEST_F(WindowTest, EscapeAndEnterNeitherCloseNorPress) {
    OpenWith(SampleBook());
    QSignalSpy closed(dlg.get(), &CCardManagerDlg::Closed);
    // Each key is sent to both the window and the tree. No close, no Closed signal, no panel
    // change and no message may follow.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        for (QWidget* target :
             {static_cast<QWidget*>(dlg.get()), static_cast<QWidget*>(dlg->Tree())}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        }
    }
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(dlg->Model().CurrentPanel(), Panel::CardView);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(WindowTest, DraggingTheBackgroundMovesTheWindow) {
    OpenWith(SampleBook());
    const QPoint before = dlg->pos();
    QTest::mousePress(dlg.get(), Qt::LeftButton, {}, QPoint(300, 20));
    // The move is built by hand so it carries the held left button and a global position 40 and 30
    // pixels past the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(340, 50), dlg->mapToGlobal(QPointF(340, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &move);
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, QPoint(340, 50));
    EXPECT_EQ(dlg->pos(), before + QPoint(40, 30));
}

TEST_F(WindowTest, AddCloseReopenThroughTheWindow) {
    Open();
    // A fresh book opens on its empty list, where 增加名片 makes room for the print buttons.
    EXPECT_TRUE(dlg->List()->isVisible());
    EXPECT_FALSE(dlg->Button(kBtnAddCard)->isVisible());
    Click(kBtnShowCardView);
    Click(kBtnAddCard);
    ASSERT_TRUE(dlg->Form()->isVisible());
    // Seven characters become six and thirteen digits become twelve. Both results agree with a
    // limit of 6, where width 12 is reached.
    Type(dlg->Form()->Edit(FormField::Name), QStringLiteral("张三李四王五赵"));
    EXPECT_EQ(dlg->Form()->Edit(FormField::Name)->text(), QStringLiteral("张三李四王五"));
    Type(dlg->Form()->Edit(FormField::Mobile), QStringLiteral("1380013800012"));
    EXPECT_EQ(dlg->Form()->Edit(FormField::Mobile)->text(), QStringLiteral("138001380001"));
    dlg->Form()->Female()->click();
    Click(kBtnSaveNew);
    EXPECT_TRUE(dlg->View()->isVisible());
    ASSERT_NE(dlg->View()->Card(), nullptr);
    // Clicking the female radio makes the saved card's Sex 1.
    EXPECT_EQ(dlg->View()->Card()->Sex, 1);

    QSignalSpy closed(dlg.get(), &CCardManagerDlg::Closed);
    Click(kBtnClose);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(dlg->isVisible());

    // Destroying and reopening the window reads the card back from the store written on close.
    dlg.reset(); // the next run of the program
    Open();
    EXPECT_EQ(TopTexts(), (QStringList{"我的名片(1)"}));
    ASSERT_NE(dlg->View()->Card(), nullptr);
    EXPECT_EQ(dlg->View()->Card()->Name, "张三李四王五");
    EXPECT_EQ(dlg->View()->Card()->Mobile, "138001380001");
}

TEST_F(WindowTest, SystemCloseWritesTheStoreAndHides) {
    Open();
    QSignalSpy closed(dlg.get(), &CCardManagerDlg::Closed);
    // close goes through the window's close handling, which must emit Closed, hide the window and
    // write a store even for an empty book.
    dlg->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(std::filesystem::exists(Setup().storePath));
}

TEST_F(WindowTest, LiveSearchAndEmptyingTheBoxRestoresTheTree) {
    OpenWith(SampleBook());
    const QStringList full = TopTexts();
    dlg->SearchBox()->setFocus();
    Type(dlg->SearchBox(), QStringLiteral("北京"));
    // The empty group drops out and 客户 keeps one matching card. The first result group is shown in
    // the list with that one row.
    EXPECT_EQ(TopTexts(), (QStringList{"我的名片(2)", "客户(3)"}));
    EXPECT_EQ(dlg->Tree()->topLevelItem(1)->childCount(), 1);
    EXPECT_TRUE(dlg->List()->isVisible()); // the first result group is listed
    EXPECT_EQ(dlg->List()->model()->rowCount(), 1);
    SaveShot(*dlg, "cards_search_simplified");
    // Two Backspaces empty the box, and the full tree returns while the focus stays in the box.
    QTest::keyClick(dlg->SearchBox(), Qt::Key_Backspace);
    QTest::keyClick(dlg->SearchBox(), Qt::Key_Backspace);
    EXPECT_EQ(TopTexts(), full);
    EXPECT_TRUE(dlg->SearchBox()->hasFocus());

    QTest::keyClick(dlg->SearchBox(), Qt::Key_Return);
    // Return on an empty box produces the single message shown.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"搜索内容不能为空"}));
}

TEST_F(WindowTest, ListRowsCarryTheirCardsAndColours) {
    OpenWith(SampleBook());
    Click(kBtnShowList);
    ASSERT_TRUE(dlg->List()->isVisible());
    QAbstractItemModel* model = dlg->List()->model();
    ASSERT_EQ(model->columnCount(), 18);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    EXPECT_EQ(model->headerData(17, Qt::Horizontal).toString(), QStringLiteral("其它"));
    // Column 8 is 18 × 9 = 162 pixels wide.
    EXPECT_EQ(dlg->List()->columnWidth(8), 18 * 9);
    ASSERT_EQ(model->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QString sex = model->index(row, 1).data().toString();
        const QColor colour = model->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
        // The name cell's foreground colour follows the row's sex column.
        EXPECT_EQ(colour, sex == QStringLiteral("男") ? QColor(0, 0, 158) : QColor(255, 167, 102));
    }
    EXPECT_EQ(dlg->List()->toolTip(), QStringLiteral("双击查看"));
    // Double-click: the card view shows the row's card and the tree selects its item.
    dlg->List()->selectRow(1);
    cards::CardRecord* card = dlg->List()->SelectedCards().front();
    const QRect cell = dlg->List()->visualRect(model->index(1, 0));
    // A single click first, then the double-click on the same cell, as a user would.
    QTest::mouseClick(dlg->List()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dlg->List()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(dlg->View()->isVisible());
    EXPECT_EQ(dlg->View()->Card(), card);
    EXPECT_EQ(dlg->Tree()->NodeOf(dlg->Tree()->currentItem())->card, card);
}

TEST_F(WindowTest, ClickingAGroupTogglesIt) {
    OpenWith(SampleBook());
    QTreeWidgetItem* group = dlg->Tree()->topLevelItem(1);
    const QRect place = dlg->Tree()->visualItemRect(group);
    const bool before = group->isExpanded();
    QTest::mouseClick(dlg->Tree()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_NE(group->isExpanded(), before);
    // The rectangle is read again before the second click, which must undo the first.
    QTest::mouseClick(dlg->Tree()->viewport(), Qt::LeftButton, {},
                      dlg->Tree()->visualItemRect(group).center());
    EXPECT_EQ(group->isExpanded(), before);
}

TEST_F(WindowTest, LabelEditRenamesAGroup) {
    OpenWith(SampleBook());
    // The new-group command adds a group and opens the label editor on its default name.
    dlg->RunMenuCommand(kMenuNewGroup);
    QLineEdit* editor = dlg->Tree()->LabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("新增组"));
    editor->selectAll();
    Type(editor, QStringLiteral("供应商"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(TopTexts().back(), QStringLiteral("供应商(0)"));
    // The sample's three groups take indices 0 to 2, so the new group is index 3.
    EXPECT_EQ(dlg->Model().Book().Group(3).Name, "供应商");
}

// Everything the book holds, group by group, for comparing whole books.
std::vector<std::pair<std::string, std::vector<cards::CardRecord>>>
Contents(const cards::CardBook& book) {
    std::vector<std::pair<std::string, std::vector<cards::CardRecord>>> out;
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        std::vector<cards::CardRecord> cards;
        // Cards are copied by value, so books are compared by content, not by pointer, and later
        // changes cannot alter a snapshot.
        for (const auto& card : book.Group(g).Cards)
            cards.push_back(*card);
        out.emplace_back(book.Group(g).Name, std::move(cards));
    }
    return out;
}

// A card file of count cards in its default group and a group of its own, made for the test.
std::filesystem::path BigCardFile(const std::filesystem::path& folder, int count) {
    cards::CardBook big;
    big.AddGroup("展会客户");
    for (int i = 0; i < count; ++i) {
        auto card = std::make_unique<cards::CardRecord>(testing::Card("客户" + std::to_string(i)));
        card->Adress = "北京市朝阳区建国路" + std::to_string(i) + "号";
        card->Describe = "老客户，常印画册和宣传单";
        // i % 2 alternates between group 0 and the added group at index 1. For 100,000 cards that
        // is 50,000 each.
        big.AddCard(static_cast<std::size_t>(i % 2), std::move(card));
    }
    const std::filesystem::path file = folder / "big.xml";
    EXPECT_EQ(cards::WriteCardFile(big, file), cards::CardFileStatus::Ok);
    return file;
}

// A large import runs beside the window: the progress shows, and cancelling leaves the book,
// the tree and the store exactly as they were; an import of 100,000 cards let run to its end
// puts every card into the book and the tree.
TEST_F(WindowTest, LargeImportCanBeCancelledWithoutLosingTheBook) {
    constexpr int kCards = 100000;
    OpenWith(SampleBook());
    const std::filesystem::path file = BigCardFile(folder.Path(), kCards);
    const auto bookBefore = Contents(dlg->Model().Book());
    const QStringList treeBefore = TopTexts();
    const auto storeBefore = ReadWholeFile(Setup().storePath);

    bool sawProgress = false;
    // Every 50 ms the timer looks for a visible QProgressDialog and clicks its button. It can fire
    // during Click only because the import keeps the event loop running.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w);
                progress && progress->isVisible()) {
                sawProgress = true;
                if (auto* button = progress->findChild<QPushButton*>())
                    button->click(); // the operator's 取消
            }
    });
    cancel.start(50);
    // The queued name answers the window's request for a file to import.
    recorder.QueueFileName(file);
    Click(kBtnImport);
    cancel.stop();
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(Contents(dlg->Model().Book()) == bookBefore);
    EXPECT_EQ(TopTexts(), treeBefore);
    EXPECT_TRUE(recorder.Messages().empty()); // no "imported" notice either
    // The store file's bytes must be unchanged after the cancel.
    EXPECT_EQ(ReadWholeFile(Setup().storePath), storeBefore);

    // When the outcome is told, the window shows the imported cards and the progress is gone.
    QStringList treeWhenTold;
    bool progressWhenTold = true;
    MessageHandler previous;
    // previous is declared before it is assigned because the lambda captures it by reference and
    // calls it. The wrapper records the tree and looks for any progress dialog at the moment the
    // outcome is told.
    previous = SetMessageHandler([&](const MessageRequest& request) {
        treeWhenTold = TopTexts();
        progressWhenTold = false;
        // Not merely hidden: a progress dialog left alive shows itself again after a few
        // seconds, over the outcome's message box.
        for (QWidget* w : QApplication::topLevelWidgets())
            progressWhenTold = progressWhenTold || qobject_cast<QProgressDialog*>(w);
        return previous(request);
    });
    recorder.QueueFileName(file);
    Click(kBtnImport);
    SetMessageHandler(previous);
    EXPECT_EQ(treeWhenTold, TopTexts());
    EXPECT_FALSE(progressWhenTold);
    // The five sample cards plus the imported ones. 我的名片 gains 50,000 on top of its 2, and the new
    // group holds the other 50,000.
    EXPECT_EQ(dlg->Model().Book().TotalCards(), kCards + 5u);
    EXPECT_EQ(TopTexts(),
              (QStringList{"我的名片(50002)", "客户(3)", "空组(0)", "展会客户(50000)"}));
    EXPECT_EQ(dlg->Tree()->topLevelItem(3)->childCount(), kCards / 2);
    EXPECT_EQ(recorder.Texts().back(), "已导入100000张名片");
}

// Screenshots of each panel in both scripts, for a person to look at.
TEST_F(WindowTest, ScreenshotsInBothScripts) {
    // Each pass writes a filled-in book and reopens the window in that script, replacing the
    // previous dialog.
    for (UiScript script : {UiScript::Simplified, UiScript::Traditional}) {
        const QString suffix = script == UiScript::Simplified ? "simplified" : "traditional";
        cards::CardBook book = SampleBook(script);
        cards::CardRecord& first = *book.Group(0).Cards[0];
        first.Dept = "销售部";
        first.Job = "经理";
        first.Adress = "北京市朝阳区建国路88号";
        first.Tel = "010-12345678";
        first.Fax = "010-12345679";
        first.Post = "100020";
        first.Mobile = "13800138000";
        first.Email = "zhang@example.com";
        first.Net = "www.example.com";
        first.QQ = "12345";
        first.MSN = "zhang@hotmail.com";
        first.Birthday = "1975年3月8日";
        first.Native = "河北";
        first.Describe = "老客户，印刷画册";
        OpenWith(book, script);
        // The first card is selected through the model's tree node so the card view shows it
        // before the memo is opened.
        dlg->Tree()->setCurrentItem(dlg->Tree()->ItemOf(
            dlg->Model().Tree().FindCardNode(&*dlg->Model().Book().Group(0).Cards[0])));
        Click(kBtnMemo);
        SaveShot(*dlg, "cards_view_" + suffix);
        Click(kBtnShowList);
        SaveShot(*dlg, "cards_list_" + suffix);
        Click(kBtnShowCardView);
        Click(kBtnAddCard);
        CPromptEdit* name = dlg->Form()->Edit(FormField::Name);
        name->setFocus();
        Type(name, QStringLiteral("张三"));
        // Moving the focus away from Name is what makes the form check for the same name. Typing
        // 张三 must show the notice counting 2 existing cards.
        dlg->Form()->Edit(FormField::Company)->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(dlg->Form()->Notice()->isVisible());
        EXPECT_EQ(dlg->Form()->Notice()->text().toStdString(),
                  ToUiScript("已存在2个相同姓名的名片", script));
        SaveShot(*dlg, "cards_form_" + suffix);
        Click(kBtnCancelForm);
        dlg->SearchBox()->setFocus();
        Type(dlg->SearchBox(), QStringLiteral("张"));
        SaveShot(*dlg, "cards_search_" + suffix);
        Click(kBtnTreeMode);
        SaveShot(*dlg, "cards_allnames_" + suffix);
        // Messages from this pass are dropped before the next script.
        recorder.Clear();
    }
}

} // namespace
} // namespace varokin::cardui
