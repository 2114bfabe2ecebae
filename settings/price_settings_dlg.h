// The price settings dialog: the whole price table in 17 groups on three bands, one group
// editable at a time. It draws a PriceSettingsState and routes the operator's actions to it.
#pragma once

#include "platform/script.h"
#include "pricing/price_table.h"
#include "settings/fitting_scroll_area.h"
#include "settings/price_settings_command.h"
#include "settings/price_settings_state.h"

#include <QDialog>
#include <QSize>
#include <array>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace varokin::settings {

class CPriceSettingsDlg : public QDialog {
    Q_OBJECT

public:
    // A dialog on a copy of table, opened at group 1..17 (any other group shows "非法选项!" and
    // opens at group 1). Every text is shown in script.
    CPriceSettingsDlg(const pricing::PriceTable& table, int group, UiScript script,
                      QWidget* parent = nullptr);

    // Shows the dialog modally at group; the edited table when the operator confirms, nullopt
    // when he cancels or closes it. The table passed in is never changed. Message boxes are
    // parented to the dialog while it is open and to parent afterwards.
    static std::optional<pricing::PriceTable>
    Edit(QWidget* parent, const pricing::PriceTable& current, int group, UiScript script);

    // Room a window manager's frame and title bar take around the dialog.
    static constexpr QSize kWindowFrameAllowance{16, 40};
    // The size of the dialog's contents, as the layout wants it; the dialog shows it whole
    // unless FitInto made it smaller.
    QSize NaturalSize() const;
    // Sizes the dialog for a screen area of room (window frame included): its natural size
    // when that fits, otherwise as much as fits, with scroll bars over the unchanged layout.
    void FitInto(const QSize& room);
    // The scroll area around the contents (it scrolls only after FitInto made it smaller).
    FittingScrollArea* ScrollArea() const { return m_scroll; }

    // The confirmed table after "确定"; nullopt before and after a cancel.
    const std::optional<pricing::PriceTable>& Result() const { return m_result; }
    const PriceSettingsState& State() const { return m_state; }

    // The widgets, for the window tests: box by canonical index, group and radio by number
    // 1..17, tier caption label 0..5. nullptr outside those ranges.
    QLineEdit* BoxEdit(int index) const;
    QGroupBox* GroupFrame(int group) const;
    QRadioButton* GroupRadio(int group) const;
    QLabel* TierCaptionLabel(int caption) const;

    void accept() override;
    void reject() override;

signals:
    // The result, emitted before the dialog closes ("确定", "取消" or the close box).
    void Finished(const varokin::settings::PriceSettingsResult& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildGroup(const PriceGroup& group);
    QLayout* BuildBand(int firstGroup, int lastGroup, bool withButtons);
    QLabel* MakeLabel(std::string_view simplified, Qt::Alignment alignment);
    void OnGroupChosen(int group);
    void OnBoxLeft(int index);
    void FocusBox(int index);
    void Refresh();

    QWidget* m_content = nullptr;
    FittingScrollArea* m_scroll = nullptr;
    PriceSettingsState m_state;
    std::optional<pricing::PriceTable> m_result;
    std::array<QLineEdit*, pricing::kPriceValueCount> m_boxes{};
    std::array<QGroupBox*, kGroupCount> m_frames{};
    std::array<QRadioButton*, kGroupCount> m_radios{};
    std::array<QLabel*, kTierCaptionCount> m_tierCaptions{};
    QButtonGroup* m_radioGroup = nullptr;
    bool m_leaving = false; // a box-left check is running (its message may move the focus)
};

// The available size of the screen near shows on (the primary screen for null); nullopt without
// a screen.
std::optional<QSize> ScreenRoom(const QWidget* near);

} // namespace varokin::settings
