#include "cards/card_order.h"

#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/sortkey.h>
#include <unicode/unistr.h>

namespace varokin::cards {
namespace {

// One collator per thread: comparing is cheap (about 80 ns a pair), creating it is not, and ICU
// collators are not to be shared between threads. Null when ICU has no Chinese data.
icu::Collator* ChineseCollator() {
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(
            icu::Collator::createInstance(icu::Locale::getChinese(), status));
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }();
    return collator.get();
}

} // namespace

bool NameLess(std::string_view a, std::string_view b) {
    if (icu::Collator* collator = ChineseCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order = collator->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status) && order != UCOL_EQUAL)
            return order == UCOL_LESS;
    }
    return a < b;
}

std::string NameSortKey(std::string_view name) {
    std::string key;
    if (icu::Collator* collator = ChineseCollator()) {
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
            icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
        const int32_t size = collator->getSortKey(text, nullptr, 0);
        if (size > 0) {
            key.resize(static_cast<std::size_t>(size));
            collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), size);
            // The key ends in a 0 byte; the name's bytes after it settle ties as NameLess does.
            // A 0 byte never occurs inside a key, so a shorter key still sorts first.
        }
    }
    key.append(name);
    return key;
}

} // namespace varokin::cards
