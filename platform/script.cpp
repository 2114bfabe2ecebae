#include "platform/script.h"

#include <memory>
#include <mutex>
#include <opencc/opencc.h>
#include <string>

namespace varokin {
namespace {

// The converter is built on first use: opening the dictionaries costs tens of milliseconds.
class TraditionalConverter {
public:
    TraditionalConverter() {
        m_handle = opencc_open(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
        if (m_handle == reinterpret_cast<opencc_t>(-1)) {
            const std::string bundled = std::string(VAROKIN_OPENCC_DATA_DIR) + "/s2t.json";
            m_handle = opencc_open(bundled.c_str());
        }
    }
    ~TraditionalConverter() {
        if (Ready())
            opencc_close(m_handle);
    }
    bool Ready() const { return m_handle != reinterpret_cast<opencc_t>(-1); }
    std::string Convert(std::string_view text) {
        char* converted = opencc_convert_utf8(m_handle, text.data(), text.size());
        if (!converted)
            return std::string(text);
        std::string result(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    opencc_t m_handle;
};

} // namespace

std::string SimplifiedToTraditional(std::string_view utf8) {
    static std::once_flag once;
    static std::unique_ptr<TraditionalConverter> converter;
    std::call_once(once, [] { converter = std::make_unique<TraditionalConverter>(); });
    if (utf8.empty() || !converter->Ready())
        return std::string(utf8);
    return converter->Convert(utf8);
}

std::string ToUiScript(std::string_view utf8, UiScript script) {
    if (script == UiScript::Simplified)
        return std::string(utf8);
    return SimplifiedToTraditional(utf8);
}

} // namespace varokin
