/*
 * Stores and reads the three remembered sizes of a resizable bar as six whole numbers in a
 * QSettings section, rejecting values outside 1..kMaxBarExtent.
 */
#include "uikit/bar_sizes.h"

#include <QSettings>
#include <optional>

namespace tavi {
namespace {

// Each table row holds one size's two value names and the BarSizes member it fills, so writing and
// reading walk the same three pairs.
struct PairKeys {
    const char* width;
    const char* height;
    QSize BarSizes::*member;
};

const PairKeys kPairs[] = {
    {"HorzWidth", "HorzHeight", &BarSizes::horz},
    {"VertWidth", "VertHeight", &BarSizes::vert},
    {"FloatWidth", "FloatHeight", &BarSizes::floating},
};

std::optional<int> ReadExtent(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // The value is read as trimmed text, so " 300 " gives 300, while "0", "20000" or "abc" give no
    // value.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    if (!ok || number < 1 || number > kMaxBarExtent)
        return std::nullopt;
    return int(number);
}

} // namespace

QString BarSection(const QString& prefix, int barNumber) {
    // Prefix "Demo" and bar 2 give "Demo-ResBar-2", whose values are then keyed as
    // "Demo-ResBar-2/HorzWidth" and so on.
    return QStringLiteral("%1-ResBar-%2").arg(prefix).arg(barNumber);
}

bool UsableBarSize(const QSize& size) {
    return size.width() >= 1 && size.width() <= kMaxBarExtent && size.height() >= 1 &&
           size.height() <= kMaxBarExtent;
}

bool WriteBarSizes(QSettings& store, const QString& section, const BarSizes& sizes) {
    for (const PairKeys& pair : kPairs) {
        const QSize size = sizes.*pair.member;
        store.setValue(section + '/' + pair.width, size.width());
        store.setValue(section + '/' + pair.height, size.height());
    }
    // Syncing first lets status report a failed write rather than only a pending one.
    store.sync();
    return store.status() == QSettings::NoError;
}

BarSizesRead ReadBarSizes(const QSettings& store, const QString& section,
                          const BarSizes& fallback) {
    BarSizesRead result{fallback, true};
    for (const PairKeys& pair : kPairs) {
        const auto width = ReadExtent(store, section + '/' + pair.width);
        const auto height = ReadExtent(store, section + '/' + pair.height);
        // A size is replaced only when both halves are usable: a good width with a missing height
        // keeps the fallback size and marks the read incomplete.
        if (width && height)
            result.sizes.*pair.member = QSize(*width, *height);
        else
            result.complete = false;
    }
    return result;
}

} // namespace tavi
