// Arbitrary bytes as an ini file: parse, look up, edit and serialise again.
#include "platform/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Drives every step on the same bytes: parse, read each key found, set a key in a section named by
// the first half with the second half as value, serialise and parse again, then remove that
// section.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    varokin::IniFile ini = varokin::IniFile::Parse(bytes);
    for (const auto& section : ini.Sections())
        for (const auto& key : ini.Keys(section))
            (void)ini.Get(section, key, "d");
    const std::string_view half = bytes.substr(0, size / 2);
    ini.Set(half, "key", bytes.substr(size / 2));
    const std::string again = ini.Serialize();
    varokin::IniFile reread = varokin::IniFile::Parse(again);
    ini.RemoveSection(half);
    (void)reread.Sections();
    return 0;
}
