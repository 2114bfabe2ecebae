// The card form on screen: the nineteen limited edit fields with their captions, the 男/女
// radio buttons, the target group combo box and the red same-name notice, placed by the
// window's dialog units. It shows FormValues and reports every edit.
#pragma once

#include "cards/ui/card_form.h"
#include "platform/script.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

namespace varokin::cardui {

class CPromptEdit;
class CPromptMemo;

// Dialog units of the window's template to pixels (宋体 10 points: 7 x 13 pixel base units).
QRect DialogToPixels(const DialogRect& rect);
QPoint DialogToPixels(int x, int y);

class CFormPanel : public QWidget {
    Q_OBJECT
public:
    // The form for the right panel whose top-left corner sits at panelOrigin in the window.
    CFormPanel(QPoint panelOrigin, UiScript script, QWidget* parent);

    // Shows values (no edit signals are sent for it).
    void SetValues(const FormValues& values);
    // Combo entries, the selected entry (-1 none) and whether caption and combo show.
    void SetTargetGroups(const std::vector<std::string>& names, int selected, bool visible);
    void SetNotice(const std::string& text, bool visible);
    void FocusName(bool selectAll);
    // Puts every caption, the radio labels and the date markers in script.
    void SetScript(UiScript script);

    CPromptEdit* Edit(FormField field) const { return m_edits[static_cast<int>(field)]; }
    CPromptMemo* Memo() const { return m_memo; }
    QRadioButton* Female() const { return m_female; }
    QComboBox* TargetGroup() const { return m_combo; }
    QLabel* Notice() const { return m_notice; }

signals:
    void FieldEdited(FormField field, std::string text);
    void FemaleChanged(bool female);
    void TargetGroupChanged(int entry);
    void NameFocusLost();
    void NameFocusGained();

private:
    QLabel* Caption(std::string_view text, QPoint at, UiScript script);
    // A label and its text in simplified script, for SetScript.
    struct CaptionText {
        QLabel* label;
        std::string_view text;
    };
    QPoint m_origin;
    std::vector<CaptionText> m_captions;
    std::array<CPromptEdit*, kFormFieldCount> m_edits{};
    CPromptMemo* m_memo = nullptr;
    QRadioButton* m_male = nullptr;
    QRadioButton* m_female = nullptr;
    QLabel* m_groupCaption = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_notice = nullptr;
    bool m_filling = false;
};

} // namespace varokin::cardui
