/*
 * Drives the price settings dialog through Qt's test tools: opening at a group, switching groups,
 * typing into tier boxes, confirming, cancelling, and fitting small and large screens. The tests
 * check focus, read-only state, frame states, tier captions, shown messages and the Finished
 * result. PriceSettingsDlgTest builds a shown, active dialog on the default table.
 * EditPricesAtGroupTest runs the modal entry point EditPricesAtGroup with a temporary data root,
 * acting on the open dialog through a zero-delay timer queued before the call. Settle pumps events
 * so that focus changes and leave checks have run before each assertion.
 */
#include "platform/messages.h"
#include "pricing/profile.h"
#include "settings/edit_prices.h"
#include "settings/price_settings_dlg.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varokin::settings {
namespace {

namespace fs = std::filesystem;
using pricing::PriceField;
using pricing::PriceTable;

int Index(PriceField field, int element = 0) {
    return pricing::FieldInfo(field).first + element;
}

// These are the canonical indices of the four-colour start quantity, the first tier bound and the
// tax rate box, used across the tests.
const int kStart = Index(PriceField::BookMultiColorTie, 0);
const int kBound1 = Index(PriceField::BookMultiColorTie, 1);
const int kTax = Index(PriceField::TaxRate);

QPushButton* Button(QDialog& dialog, const char* simplified, UiScript script) {
    // The label is converted into the given script, so tests written with simplified text find
    // buttons in either script; nullptr is returned when no label matches.
    const QString text = QString::fromStdString(ToUiScript(simplified, script));
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A dialog on the default table (bounds 4, 8, 15, 20, 30), shown and active, recording its
// messages and its result.
class PriceSettingsDlgTest : public ::testing::Test {
protected:
    void Open(int group, UiScript script = UiScript::Simplified,
              const PriceTable& table = PriceTable::Defaults()) {
        dialog = std::make_unique<CPriceSettingsDlg>(table, group, script);
        // The connection is made before the dialog is shown, so every Finished emitted during the
        // test is recorded in results.
        QObject::connect(dialog.get(), &CPriceSettingsDlg::Finished,
                         [this](const PriceSettingsResult& r) { results.push_back(r); });
        dialog->show();
        dialog->activateWindow();
        // Focus and selection checks need an active window, so the test stops here if the dialog
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        Settle();
    }
    static void Settle() {
        // Several passes let events posted while earlier ones are handled, such as a refocus after
        // a refusal, be delivered too.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    QLineEdit* Box(int index) { return dialog->BoxEdit(index); }
    // Types into a box as the operator would: click in, replace the text, click elsewhere.
    void Type(int index, const QString& text, QWidget* next) {
        // The mouse focus reason imitates a click, and selectAll makes the typed text replace the
        // old text.
        Box(index)->setFocus(Qt::MouseFocusReason);
        Box(index)->selectAll();
        // An empty text is typed as one Delete on the selection, which leaves the box blank.
        if (text.isEmpty())
            QTest::keyClick(Box(index), Qt::Key_Delete);
        for (const QChar c : text) // one key per character, Chinese ones included
            QTest::sendKeyEvent(QTest::Click, Box(index), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        // Moving the focus to next makes the dialog run its leave handling on the box.
        next->setFocus(Qt::MouseFocusReason);
        Settle();
    }

    MessageRecorder messages;
    std::unique_ptr<CPriceSettingsDlg> dialog;
    std::vector<PriceSettingsResult> results;
};

TEST_F(PriceSettingsDlgTest, OpeningAtFourColourPrintingFocusesTheStartQuantity) {
    // Expects the focus on Tie[0] with its default 4 selected, only group 5's radio checked and
    // its frame active.
    Open(5); // 印工单价
    EXPECT_EQ(QApplication::focusWidget(), Box(kStart));
    EXPECT_EQ(Box(kStart)->selectedText(), "4");
    EXPECT_TRUE(dialog->GroupRadio(5)->isChecked());
    EXPECT_EQ(dialog->GroupFrame(5)->property("frameState").toString(), "active");
    for (int i = 0; i < 132; ++i)
        EXPECT_EQ(Box(i)->isReadOnly(), GroupOfBox(i) != 5) << i;
    for (int g = 1; g <= kGroupCount; ++g)
        EXPECT_EQ(dialog->GroupRadio(g)->isChecked(), g == 5) << g;
    EXPECT_EQ(dialog->TierCaptionLabel(0)->text(), "4令≤印数＜");
    // Caption 5 reads the single-colour start, whose default also shows 4.
    EXPECT_EQ(dialog->TierCaptionLabel(5)->text(), "印数≥4令");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PriceSettingsDlgTest, ChoosingAGroupMovesEditingFocusAndCaptionColours) {
    Open(1);
    QTest::mouseClick(dialog->GroupRadio(15), Qt::LeftButton);
    Settle();
    // Selecting group 15 moves the focus to its focus box and selects its text.
    EXPECT_EQ(QApplication::focusWidget(), Box(Index(PriceField::ImportPrice, 0)));
    EXPECT_EQ(Box(Index(PriceField::ImportPrice, 0))->selectedText(), "8000");
    EXPECT_EQ(dialog->GroupFrame(15)->property("frameState").toString(), "active");
    // The group left behind is marked previous for the caption colours.
    EXPECT_EQ(dialog->GroupFrame(1)->property("frameState").toString(), "previous");
    EXPECT_TRUE(Box(Index(PriceField::DesignPrice, 0))->isReadOnly());
    EXPECT_FALSE(Box(Index(PriceField::ImportPrice, 4))->isReadOnly());
    // ImportPrice[4] is a percent box, so the fraction 0.1 is shown as 10.
    EXPECT_EQ(Box(Index(PriceField::ImportPrice, 4))->text(), "10"); // 0.1 as a percentage

    QTest::mouseClick(dialog->GroupRadio(4), Qt::LeftButton);
    Settle();
    // After a second switch, group 1 loses its mark and group 15 becomes the previous group.
    EXPECT_EQ(dialog->GroupFrame(1)->property("frameState").toString(), "");
    EXPECT_EQ(dialog->GroupFrame(15)->property("frameState").toString(), "previous");
    // 2K and 4K of 黑白文字制版 stay read-only; the focus lands on 8K.
    EXPECT_EQ(QApplication::focusWidget(), Box(Index(PriceField::BlackWhitePlatePrice, 2)));
    for (int element : {0, 1, 7, 8})
        EXPECT_TRUE(Box(Index(PriceField::BlackWhitePlatePrice, element))->isReadOnly());
    EXPECT_FALSE(Box(Index(PriceField::BlackWhitePlatePrice, 9))->isReadOnly());
}

TEST_F(PriceSettingsDlgTest, LeavingATierBoxChecksTheOrder) {
    struct Case {
        const char* name;
        int box;
        QString typed;
        const char* message; // "" = none
        QString textAfter;
    };
    // With the default bounds 4, 8 and 15: 15 in Bound1 fails 15 < 15, 30 in Start fails 30 < 8, a
    // cleared box gets 8 back without a message, and 10 lies between 4 and 15 and is kept.
    const Case cases[] = {
        {"bound 1 refused", kBound1, "15", "修改印数须介于4于15之间!", "8"},
        {"start refused", kStart, "30", "起版印数不能大于8!", "4"},
        {"cleared", kBound1, "", "", "8"},
        {"accepted", kBound1, "10", "", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // A fresh dialog per case makes every case start from the default bounds.
        Open(5);
        const QString captionBefore = dialog->TierCaptionLabel(1)->text();
        // The focus leaves for a price box of the same group, which is editable and so can take
        // the focus.
        Type(c.box, c.typed, Box(Index(PriceField::BookMultiColorPrice, 3)));
        EXPECT_EQ(Box(c.box)->text(), c.textAfter);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(messages.Texts().empty());
            // Caption 1 states Tie[1] as its lower bound, so only the accepted 10 changes it.
            EXPECT_EQ(dialog->TierCaptionLabel(1)->text(),
                      c.textAfter == "10" ? "10令≤印数＜" : captionBefore);
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            // The focus is back in the refused box with its text selected.
            EXPECT_EQ(QApplication::focusWidget(), Box(c.box));
            EXPECT_EQ(Box(c.box)->selectedText(), c.textAfter);
            // A refused value is not written to the working copy, so the rebuilt caption reads as
            // before.
            EXPECT_EQ(dialog->TierCaptionLabel(1)->text(), captionBefore);
        }
    }
}

TEST_F(PriceSettingsDlgTest, ConfirmHandsBackFractions) {
    Open(17);
    // The tax fraction is shown as a percentage.
    EXPECT_EQ(Box(kTax)->text(), "7");
    // The focus never leaves the box, so 12.5 is first read by 确定's own check, which hands back
    // 12.5 / 100 = 0.125.
    Type(kTax, "12.5", Box(kTax)); // stays in the box: "确定" reads it
    QTest::mouseClick(Button(*dialog, "确定", UiScript::Simplified), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->Result());
    EXPECT_EQ(dialog->Result()->TaxRate, 0.125);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].message, 1131);
    EXPECT_TRUE(results[0].confirmed);
    // The table sent with Finished equals the one Result returns.
    EXPECT_EQ(results[0].table, dialog->Result());
}

TEST_F(PriceSettingsDlgTest, ANonNumericBoxRefusesConfirm) {
    Open(2);
    // Element 7+3 lies in the second size row, which the expected message names 12开 正度.
    const int box = Index(PriceField::MultiColorPrice, 7 + 3);
    // Only tier boxes are checked on leave, so "12元" stays in the box until 确定 reads it.
    Type(box, "12元", Box(Index(PriceField::MultiColorPrice, 0)));
    QTest::mouseClick(Button(*dialog, "确定", UiScript::Simplified), Qt::LeftButton);
    Settle();
    // A refused confirm keeps the dialog open, emits no Finished and puts the focus in the refused
    // box.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Result());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"彩色制版单价(元/P) 12开 正度：请输入一个数字!"});
    EXPECT_EQ(QApplication::focusWidget(), Box(box));
}

TEST_F(PriceSettingsDlgTest, CancelAfterEditsHandsBackNothing) {
    // Both ways of cancelling, the 取消 button and closing the window, must emit one unconfirmed
    // result without a table, even after an edit.
    for (const char* how : {"取消", "close box"}) {
        SCOPED_TRACE(how);
        results.clear();
        Open(1);
        Type(Index(PriceField::DesignPrice, 0), "1", Box(Index(PriceField::DesignPrice, 1)));
        if (std::string_view(how) == "取消")
            QTest::mouseClick(Button(*dialog, "取消", UiScript::Simplified), Qt::LeftButton);
        else
            dialog->close();
        Settle();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->Result());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].confirmed);
        EXPECT_FALSE(results[0].table);
    }
}

// Runs action on the modal dialog as soon as it is shown.
void WhenDialogShows(std::function<void(CPriceSettingsDlg&)> action) {
    // The zero-delay timer fires once the modal dialog's event loop runs; it acts on the first
    // visible price dialog among the top-level widgets and records a failure if none is open.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<CPriceSettingsDlg*>(w); dialog && dialog->isVisible())
                return action(*dialog);
        ADD_FAILURE() << "no price settings dialog";
    });
}

class EditPricesAtGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("varokin-settings-dlg-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    MessageRecorder messages;
};

TEST_F(EditPricesAtGroupTest, CancelLeavesTheTableAndTheFileAlone) {
    PriceTable table = PriceTable::Defaults();
    WhenDialogShows([](CPriceSettingsDlg& dialog) {
        QLineEdit* box = dialog.BoxEdit(Index(PriceField::DesignPrice, 0));
        box->selectAll();
        // The box is edited and the dialog rejected: the edit must reach neither the table nor the
        // disk, and no message is shown.
        QTest::keyClicks(box, "5");
        dialog.reject();
    });
    EXPECT_FALSE(EditPricesAtGroup(nullptr, 1, table, "shop", UiScript::Simplified, root));
    EXPECT_EQ(table, PriceTable::Defaults());
    EXPECT_FALSE(fs::exists(pricing::ProfilePriceFile(root, "shop")));
    EXPECT_TRUE(messages.Texts().empty());
    // Not a price button: nothing opens.
    EXPECT_FALSE(EditPricesAtGroup(nullptr, 0, table, "shop", UiScript::Simplified, root));
}

TEST_F(EditPricesAtGroupTest, AConfirmedEditReachesTheProfileAndSurvivesARestart) {
    PriceTable table = PriceTable::Defaults();
    for (int round = 0; round < 2; ++round) {
        const QString value = round == 0 ? "5000" : "5100";
        WhenDialogShows([value](CPriceSettingsDlg& dialog) {
            // The dialog opens at group 15, and the radio click selects group 16 so that the
            // CountryPrice box is editable before typing.
            EXPECT_EQ(dialog.State().SelectedGroup(), 15); // 纸张单价
            QLineEdit* box = dialog.BoxEdit(Index(PriceField::CountryPrice, 0));
            QTest::mouseClick(dialog.GroupRadio(16), Qt::LeftButton);
            box->selectAll();
            QTest::keyClicks(box, value);
            // accept() is called directly without leaving the box, and the table afterwards must
            // hold the typed value.
            dialog.accept();
        });
        EXPECT_EQ(EditPricesAtGroup(nullptr, 15, table, "shop", UiScript::Simplified, root),
                  round == 0 ? PriceSaveOutcome::SavedFirstTime : PriceSaveOutcome::Saved);
        EXPECT_EQ(table.CountryPrice[0], value.toDouble());
    }
    // The notice only after the first save.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"单价设置成功!"});
    PriceTable restarted = PriceTable::Defaults();
    restarted.LoadProfile("shop", root);
    EXPECT_EQ(restarted, table);
}

// On a screen smaller than the dialog it fits the screen and scrolls; the layout inside keeps
// its natural size, every box can be scrolled into view, and a large screen shows it whole.
TEST_F(PriceSettingsDlgTest, SmallScreenScrollsInsteadOfCuttingOff) {
    Open(1);
    const QSize natural = dialog->size();
    const QSize small(1024, 768);
    // The natural width plus the frame allowance must exceed 1024, or the small-screen case would
    // test nothing.
    ASSERT_GT(natural.width() + CPriceSettingsDlg::kWindowFrameAllowance.width(), small.width());

    // Afterwards the window plus its frame allowance must fit the given size, while NaturalSize
    // keeps the inner layout's size.
    dialog->FitInto(small);
    Settle();
    EXPECT_LE(dialog->width() + CPriceSettingsDlg::kWindowFrameAllowance.width(), small.width());
    EXPECT_LE(dialog->height() + CPriceSettingsDlg::kWindowFrameAllowance.height(), small.height());
    EXPECT_EQ(dialog->NaturalSize(), natural);
    EXPECT_TRUE(dialog->ScrollArea()->horizontalScrollBar()->isVisible());
    QDir().mkpath(VAROKIN_SCREENSHOT_DIR); // for a person to look at
    dialog->grab().save(QString(VAROKIN_SCREENSHOT_DIR) + "/price-settings-1024x768.png");
    const auto inView = [this](QWidget* w) {
        const QRect r(w->mapTo(dialog->ScrollArea()->viewport(), QPoint()), w->size());
        return dialog->ScrollArea()->viewport()->rect().contains(r);
    };
    QPushButton* confirm = Button(*dialog, "确定", UiScript::Simplified);
    ASSERT_NE(confirm, nullptr);
    // The tax box, the confirm button and box 0 lie far apart, and each must be reachable by
    // scrolling.
    for (QWidget* far : {static_cast<QWidget*>(Box(kTax)), static_cast<QWidget*>(confirm),
                         static_cast<QWidget*>(Box(0))}) {
        const QPoint centre = far->mapTo(dialog->ScrollArea()->widget(), far->rect().center());
        // The margins of half the widget plus 2 pixels around its centre ask the scroll area to
        // show the whole widget.
        dialog->ScrollArea()->ensureVisible(centre.x(), centre.y(), far->width() / 2 + 2,
                                            far->height() / 2 + 2);
        EXPECT_TRUE(inView(far)) << far->metaObject()->className();
    }

    // On a large screen the dialog returns to its natural size with neither scroll bar shown.
    dialog->FitInto(QSize(1920, 1080));
    Settle();
    EXPECT_EQ(dialog->size(), natural);
    EXPECT_FALSE(dialog->ScrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(dialog->ScrollArea()->verticalScrollBar()->isVisible());
}

// Opened for editing, the dialog fits the screen it shows on.
TEST_F(EditPricesAtGroupTest, TheDialogFitsTheScreen) {
    QRect shown;
    WhenDialogShows([&shown](CPriceSettingsDlg& dialog) {
        shown = dialog.geometry();
        dialog.reject();
    });
    PriceTable table = PriceTable::Defaults();
    EXPECT_FALSE(EditPricesAtGroup(nullptr, 1, table, "fit", UiScript::Simplified, root));
    ASSERT_FALSE(shown.isEmpty());
    // The available geometry is the primary screen's area left for windows, and the shown dialog
    // must fit inside it.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(shown.width(), room.width());
    EXPECT_LE(shown.height(), room.height());
}

// Every text of the window fits its label and no two widgets overlap, in both scripts; the
// window is saved as a picture for a person to look at.
TEST_F(PriceSettingsDlgTest, LayoutIsTidyInBothScripts) {
    for (UiScript script : {UiScript::Simplified, UiScript::Traditional}) {
        SCOPED_TRACE(static_cast<int>(script));
        Open(1, script);
        // Selecting group 5 after opening at 1 leaves one frame active and one marked previous
        // while the layout is checked.
        QTest::mouseClick(dialog->GroupRadio(5), Qt::LeftButton);
        Settle();
        EXPECT_EQ(dialog->windowTitle().toStdString(),
                  ToUiScript("单价设置-版式设计费、制版费、印工费、后工序费、版材费、纸张费等单价及"
                             "纸张损耗、税率设置",
                             script));

        std::vector<QWidget*> leaves;
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            // Only visible labels, line edits and buttons are collected, since containers would
            // always overlap their own children.
            if (!w->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // A label narrower than its size hint would cut off its text.
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                leaves.push_back(w);
            } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)) {
                EXPECT_GE(w->width(), w->minimumSizeHint().width());
                leaves.push_back(w);
            }
        }
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            const QRect a(leaves[i]->mapTo(dialog.get(), QPoint()), leaves[i]->size());
            // Every collected widget must lie inside the dialog, and no two of them may intersect.
            EXPECT_TRUE(dialog->rect().contains(a));
            for (std::size_t j = i + 1; j < leaves.size(); ++j) {
                const QRect b(leaves[j]->mapTo(dialog.get(), QPoint()), leaves[j]->size());
                EXPECT_FALSE(a.intersects(b)) << leaves[i]->metaObject()->className() << " "
                                              << leaves[j]->metaObject()->className();
            }
        }
        // Fits a 1280 x 800 screen.
        EXPECT_LE(dialog->frameGeometry().width(), 1280);
        EXPECT_LE(dialog->frameGeometry().height(), 760);

        QDir().mkpath(VAROKIN_SCREENSHOT_DIR);
        const QString name = script == UiScript::Simplified ? "price-settings.png"
                                                            : "price-settings-traditional.png";
        EXPECT_TRUE(dialog->grab().save(QString(VAROKIN_SCREENSHOT_DIR) + "/" + name));
    }
}

} // namespace
} // namespace varokin::settings
