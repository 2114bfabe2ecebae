/*
 * Reads, compares and writes the quoter's seven values in section UserInfo of a profile's ini
 * file. One table, kKeys, pairs each ini key with a member pointer into SheetTypedTexts, so
 * reading, comparing and writing visit the same keys in the same order. Any other member of
 * SheetTypedTexts is never touched.
 */
#include "quote/ui/quoter_info.h"

#include "platform/ini_file.h"

#include <array>
#include <system_error>

namespace varokin::quote {
namespace {

constexpr std::string_view kSection = "UserInfo";

struct QuoterKey {
    std::string_view key;
    std::string SheetTypedTexts::*field;
};

// The key strings are used exactly as the file holds them. An entry added here is read, compared
// and written alike, and the array size must match the entry count.
constexpr std::array<QuoterKey, 7> kKeys{{
    {"QuoteMan", &SheetTypedTexts::quoter},
    {"QuoteTel", &SheetTypedTexts::quoterTel},
    {"Fax", &SheetTypedTexts::fax},
    {"Post", &SheetTypedTexts::postcode},
    {"Company", &SheetTypedTexts::company},
    {"Adress", &SheetTypedTexts::address},
    {"Email", &SheetTypedTexts::email},
}};

} // namespace

std::filesystem::path QuoterInfoFile(const std::filesystem::path& dataRoot,
                                     const std::string& profileName) {
    return dataRoot / "userinfo" / (profileName + ".ini");
}

void ReadQuoterInfo(const std::filesystem::path& file, SheetTypedTexts& typed) {
    // The size argument is one more than kQuoterValueLimit, which the header gives as the number
    // of characters kept per value; a missing key yields "".
    for (const QuoterKey& k : kKeys)
        typed.*k.field =
            GetPrivateProfileString(kSection, k.key, "", kQuoterValueLimit + 1, file).value;
}

bool SameQuoterInfo(const SheetTypedTexts& a, const SheetTypedTexts& b) {
    for (const QuoterKey& k : kKeys)
        if (a.*k.field != b.*k.field)
            return false;
    return true;
}

QuoterWriteResult WriteQuoterInfo(const std::filesystem::path& file, const SheetTypedTexts& typed) {
    IniFile ini = IniFile::Load(file);
    std::error_code error;
    // A file that exists but fails to load returns Unreadable before any Set, so its other
    // sections are never overwritten. A missing file falls through and is created by SaveAs. If
    // the existence check itself fails, it counts as missing.
    if (!ini.Loaded() && std::filesystem::exists(file, error))
        return {QuoterWriteStatus::Unreadable};
    for (const QuoterKey& k : kKeys)
        ini.Set(kSection, k.key, typed.*k.field);
    const WriteStatus status = ini.SaveAs(file);
    if (status != WriteStatus::Ok)
        return {QuoterWriteStatus::Failed, status};
    return {};
}

} // namespace varokin::quote
