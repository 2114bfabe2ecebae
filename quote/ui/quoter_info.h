// The quoter's own data that every new quote sheet starts with: section [UserInfo] of the
// profile's settings file userinfo/<profile>.ini, seven keys read on opening and written back
// when a quote is saved.
#pragma once

#include "platform/atomic_file.h"
#include "quote/sheet_data.h"

#include <filesystem>
#include <string>

namespace varokin::quote {

// Characters kept of each value when reading.
inline constexpr std::size_t kQuoterValueLimit = 39;

// dataRoot/userinfo/<profile>.ini.
std::filesystem::path QuoterInfoFile(const std::filesystem::path& dataRoot,
                                     const std::string& profileName);

// Fills quoter, quoterTel, fax, postcode, company, address and email of typed from the file
// ("" for a missing file or key); the other texts are left alone.
void ReadQuoterInfo(const std::filesystem::path& file, SheetTypedTexts& typed);

// True when a and b hold the same seven quoter values.
bool SameQuoterInfo(const SheetTypedTexts& a, const SheetTypedTexts& b);

enum class QuoterWriteStatus {
    Written,
    Unreadable, // the file exists but could not be read: left as it is
    Failed,     // the write failed (see write)
};
struct QuoterWriteResult {
    QuoterWriteStatus status = QuoterWriteStatus::Written;
    WriteStatus write = WriteStatus::Ok;
};

// Writes the seven keys from typed, keeping every other section and key of the file; creates
// the folder and file when missing. An existing file that cannot be read is never replaced.
QuoterWriteResult WriteQuoterInfo(const std::filesystem::path& file, const SheetTypedTexts& typed);

} // namespace varokin::quote
