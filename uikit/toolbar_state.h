// The saved layout of a Tavi toolbar and its text form, without any widget: which buttons in
// which order, the text option and the icon option, plus the captions of those options.
#pragma once

#include "uikit/tavicore_ui_export.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tavi {

// How button captions are shown; the values are the rows of the customization dialog's list.
enum class ToolbarTextOption { ShowLabels = 0, SelectiveRight = 1, NoLabels = 2 };
// Button picture size; the values are the rows of the customization dialog's list.
enum class ToolbarIconOption { Small = 0, Large = 1 };

// Captions of the text options, in the order of ToolbarTextOption.
TAVICORE_UI_EXPORT QStringList ToolbarTextOptionTexts();
// Captions of the icon options, in the order of ToolbarIconOption.
TAVICORE_UI_EXPORT QStringList ToolbarIconOptionTexts();
// The label above the text options: "文字选项(&X):".
TAVICORE_UI_EXPORT QString ToolbarTextOptionLabel();
// The label above the icon options: "图标选项(&N):".
TAVICORE_UI_EXPORT QString ToolbarIconOptionLabel();
// The toolbar's context menu item: "自定义(&C)...".
TAVICORE_UI_EXPORT QString ToolbarCustomizeItemText();

// Picture edge in pixels for an icon option.
TAVICORE_UI_EXPORT int ToolbarIconExtent(ToolbarIconOption option);

// The id a separator has in a layout.
inline const QString kToolbarSeparatorId = QStringLiteral("|");

// One toolbar layout.
struct TAVICORE_UI_EXPORT ToolbarState {
    ToolbarTextOption text = ToolbarTextOption::ShowLabels; // captions
    ToolbarIconOption icon = ToolbarIconOption::Small;      // picture size
    QStringList buttons; // button ids (action object names) in order; "|" for a separator

    // Same options and buttons in the same order.
    bool operator==(const ToolbarState&) const = default;
};

// The text stored for a layout: "TaviToolbarState/1;text=<n>;icon=<n>;buttons=<id>,<id>,...".
// Ids must not contain ',' or ';' (they are skipped when they do).
TAVICORE_UI_EXPORT QString EncodeToolbarState(const ToolbarState& state);
// Reads a stored text; nullopt when it comes from another version or is damaged in any way (an
// option out of range, a missing part, an unreadable number, more than 1000 buttons).
TAVICORE_UI_EXPORT std::optional<ToolbarState> DecodeToolbarState(const QString& text);

} // namespace tavi
