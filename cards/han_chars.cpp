#include "cards/han_chars.h"

#include "platform/script.h"
#include "platform/utf8.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unordered_map>

namespace varokin::cards {
namespace {

constexpr char16_t kCombiningDiaeresis = 0x0308;

// Lower-case ASCII pinyin from a transliterated, decomposed syllable: tone marks dropped, ü kept
// as u (plain) and as v (as pinyin keyboards type it). Empty when anything else is left, which
// means the transliterator knew no reading.
void AddToneless(const icu::UnicodeString& decomposed, std::vector<std::string>& readings) {
    std::string plain;
    std::string typed;
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        const char16_t c = decomposed.charAt(i);
        if (c >= u'a' && c <= u'z') {
            plain += static_cast<char>(c);
            typed += static_cast<char>(c);
        } else if (c == kCombiningDiaeresis && !typed.empty() && typed.back() == 'u') {
            typed.back() = 'v';
        } else if (u_getCombiningClass(c) == 0) {
            return;
        }
    }
    for (std::string* reading : {&plain, &typed}) {
        if (!reading->empty() &&
            std::find(readings.begin(), readings.end(), *reading) == readings.end())
            readings.push_back(*reading);
    }
}

class HanTables {
public:
    const HanChar& LookUp(char32_t cp) {
        const std::lock_guard guard(m_lock);
        auto it = m_chars.find(cp);
        if (it != m_chars.end())
            return it->second;
        return m_chars.emplace(cp, Make(cp)).first->second;
    }

    void Load() {
        const std::lock_guard guard(m_lock);
        LoadTransliterators();
        TraditionalToSimplified("張");
    }

private:
    void LoadTransliterators() {
        if (m_loaded)
            return;
        m_loaded = true;
        // The common reading, then the reading a character has as a surname (曾 zeng, 单 shan).
        for (const char* id : {"Han-Latin; NFD; Lower", "Han-Latin/Names; NFD; Lower"}) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
                icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
            if (U_SUCCESS(status) && t)
                m_transliterators.push_back(std::move(t));
        }
    }

    HanChar Make(char32_t cp) {
        HanChar result;
        std::string utf8;
        utf8::Append(utf8, cp);
        if (!IsHanChar(cp)) {
            result.simplified = utf8;
            return result;
        }
        result.simplified = TraditionalToSimplified(utf8);
        LoadTransliterators();
        for (const auto& t : m_transliterators) {
            icu::UnicodeString text(static_cast<UChar32>(cp));
            t->transliterate(text);
            AddToneless(text, result.readings);
        }
        return result;
    }

    std::mutex m_lock;
    bool m_loaded = false;
    std::vector<std::unique_ptr<icu::Transliterator>> m_transliterators;
    // Node-based: references to the values stay valid while the map grows.
    std::unordered_map<char32_t, HanChar> m_chars;
};

HanTables& Tables() {
    static HanTables tables;
    return tables;
}

} // namespace

bool IsHanChar(char32_t cp) {
    if (cp < 0x2E80)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(cp), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

const HanChar& LookUpHanChar(char32_t cp) {
    return Tables().LookUp(cp);
}

void LoadHanTables() {
    Tables().Load();
}

} // namespace varokin::cards
