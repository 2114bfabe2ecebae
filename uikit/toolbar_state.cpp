/*
 * Turns a toolbar layout into one semicolon-separated line and back, and supplies the option
 * captions and icon sizes. EncodeToolbarState writes the tag, the two option numbers and the
 * comma-joined ids. DecodeToolbarState accepts only that exact four-part shape with options in
 * range, so decoding an encoded layout gives it back whenever all its ids were encodable and there
 * are at most 1000 of them.
 */
#include "uikit/toolbar_state.h"

namespace tavi {
namespace {

const QString kStateTag = QStringLiteral("TaviToolbarState/1");
// DecodeToolbarState rejects longer button lists; EncodeToolbarState writes them out regardless.
constexpr int kMaxButtons = 1000;
constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 24;

// Returns the number after "key=" only when it parses and lies in [0, count); e.g. "icon=1" with
// count 2 gives 1, while "icon=2", "icon=x" or a part starting "text=" give nullopt.
std::optional<int> ReadOption(const QString& part, const QString& key, int count) {
    const QString prefix = key + '=';
    if (!part.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const int value = part.mid(prefix.size()).toInt(&ok);
    if (!ok || value < 0 || value >= count)
        return std::nullopt;
    return value;
}

} // namespace

QStringList ToolbarTextOptionTexts() {
    return {QString::fromUtf8("显示文字标签"), QString::fromUtf8("选择性地将文字置于右侧"),
            QString::fromUtf8("无文字标签")};
}

QStringList ToolbarIconOptionTexts() {
    return {QString::fromUtf8("小图标"), QString::fromUtf8("大图标")};
}

QString ToolbarTextOptionLabel() {
    return QString::fromUtf8("文字选项(&X):");
}

QString ToolbarIconOptionLabel() {
    return QString::fromUtf8("图标选项(&N):");
}

QString ToolbarCustomizeItemText() {
    return QString::fromUtf8("自定义(&C)...");
}

// Any option other than Large gives 16 pixels.
int ToolbarIconExtent(ToolbarIconOption option) {
    return option == ToolbarIconOption::Large ? kLargeIcon : kSmallIcon;
}

QString EncodeToolbarState(const ToolbarState& state) {
    QStringList ids;
    for (const QString& id : state.buttons)
        if (!id.isEmpty() && !id.contains(',') && !id.contains(';'))
            ids.append(id);
    // The enums are written as their numbers, so ShowLabels, Large and buttons a, |, b become
    // "TaviToolbarState/1;text=0;icon=1;buttons=a,|,b".
    return QStringLiteral("%1;text=%2;icon=%3;buttons=%4")
        .arg(kStateTag)
        .arg(int(state.text))
        .arg(int(state.icon))
        .arg(ids.join(','));
}

std::optional<ToolbarState> DecodeToolbarState(const QString& text) {
    const QStringList parts = text.split(';');
    constexpr int kParts = 4;
    // Encoded ids never contain ';', so any other number of parts means the text is damaged or
    // foreign.
    if (parts.size() != kParts || parts[0] != kStateTag)
        return std::nullopt;
    const auto textOption = ReadOption(parts[1], QStringLiteral("text"), 3);
    const auto iconOption = ReadOption(parts[2], QStringLiteral("icon"), 2);
    const QString buttonsPrefix = QStringLiteral("buttons=");
    if (!textOption || !iconOption || !parts[3].startsWith(buttonsPrefix))
        return std::nullopt;
    ToolbarState state;
    state.text = static_cast<ToolbarTextOption>(*textOption);
    state.icon = static_cast<ToolbarIconOption>(*iconOption);
    // SkipEmptyParts turns "buttons=" into an empty layout and drops the empty ids that doubled
    // commas would give, matching the encoder's skipping of empty ids.
    state.buttons = parts[3].mid(buttonsPrefix.size()).split(',', Qt::SkipEmptyParts);
    if (state.buttons.size() > kMaxButtons)
        return std::nullopt;
    return state;
}

} // namespace tavi
