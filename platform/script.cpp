#include "platform/script.h"

#include <memory>
#include <mutex>
#include <opencc/opencc.h>
#include <string>

namespace varokin {
namespace {

// A converter is built on first use: opening the dictionaries costs tens of milliseconds.
class ScriptConverter {
public:
    // config: an OpenCC configuration file name such as "s2t.json".
    explicit ScriptConverter(const char* config) {
        m_handle = opencc_open(config);
        if (m_handle == reinterpret_cast<opencc_t>(-1)) {
            const std::string bundled = std::string(VAROKIN_OPENCC_DATA_DIR) + "/" + config;
            m_handle = opencc_open(bundled.c_str());
        }
    }
    ~ScriptConverter() {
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

std::string Convert(std::unique_ptr<ScriptConverter>& converter, std::once_flag& once,
                    const char* config, std::string_view utf8) {
    std::call_once(once, [&] { converter = std::make_unique<ScriptConverter>(config); });
    if (utf8.empty() || !converter->Ready())
        return std::string(utf8);
    return converter->Convert(utf8);
}

} // namespace

std::string SimplifiedToTraditional(std::string_view utf8) {
    // Card imports read on a worker thread name their default group through here while the
    // window thread maps its own texts.
    static std::mutex lock;
    static std::once_flag once;
    static std::unique_ptr<ScriptConverter> converter;
    const std::lock_guard guard(lock);
    return Convert(converter, once, OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD, utf8);
}

std::string TraditionalToSimplified(std::string_view utf8) {
    // OpenCC converters are not safe to share between threads; one lock per direction.
    static std::mutex lock;
    static std::once_flag once;
    static std::unique_ptr<ScriptConverter> converter;
    const std::lock_guard guard(lock);
    return Convert(converter, once, "t2s.json", utf8);
}

std::string ToUiScript(std::string_view utf8, UiScript script) {
    if (script == UiScript::Simplified)
        return std::string(utf8);
    return SimplifiedToTraditional(utf8);
}

} // namespace varokin
