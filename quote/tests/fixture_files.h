// Reading the hand-written history fixtures (GB18030, CRLF) of fixtures/.
#pragma once

#include "platform/atomic_file.h"

#include <filesystem>
#include <string>

namespace varokin::quote::testing {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(VAROKIN_QUOTE_FIXTURES) / name;
}

inline std::string FixtureBytes(const std::string& name) {
    return ReadWholeFile(FixturePath(name)).value_or("<missing fixture " + name + ">");
}

} // namespace varokin::quote::testing
