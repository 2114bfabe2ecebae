// Private-profile (ini) files with the semantics of the Windows profile API: sections and keys
// compared case-insensitively (ASCII), the first of two equal keys counts, ";" comments and blank
// lines ignored, values trimmed and unquoted on reading. Files are GB18030 with CRLF and no
// byte-order mark; UTF-16LE and UTF-8 files with a byte-order mark are read too.
//
// IniFile loads once, takes many edits and saves once (atomically). The Windows-like free
// functions at the bottom open, edit and save on every call, as the Windows profile functions do.
#pragma once

#include "platform/atomic_file.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin {

// Ini files larger than this are not read (ours hold a few kilobytes): Load reports TooLarge and
// the document refuses to be saved over the file.
inline constexpr std::size_t kIniFileLimit = std::size_t{16} << 20;

class IniFile {
public:
    IniFile() = default;
    // Missing, unreadable or too large a file: an empty document bound to that path (nothing is
    // created); LoadStatus says which. Such a document of an existing file refuses to be saved
    // over it.
    static IniFile Load(const std::filesystem::path& path);
    // Parses a file's bytes (any of the accepted encodings).
    static IniFile Parse(std::string_view bytes);

    const std::filesystem::path& Path() const { return m_path; }
    // True when Load found and read a file.
    bool Loaded() const { return m_loadStatus == ReadStatus::Ok; }
    // What Load found: the file read, no file, or a file that could not be read.
    ReadStatus LoadStatus() const { return m_loadStatus; }

    // The value as the profile API returns it (blanks around it dropped, one pair of matching
    // quotes around the whole value removed); nullopt when the section or key is absent.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Value, or the default with its trailing blanks dropped.
    std::string Get(std::string_view section, std::string_view key,
                    std::string_view defaultValue = {}) const;
    bool HasSection(std::string_view section) const;

    // Creates the section or key as needed; an existing key keeps its first spelling and its
    // place. CR and LF in the value are written as blanks, so a value never adds lines.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key (every duplicate of it); nothing when absent.
    void RemoveKey(std::string_view section, std::string_view key);
    // Removes the section with all its keys; nothing when absent.
    void RemoveSection(std::string_view section);

    // Section names in file order; keys of a section in file order (first spellings).
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // The whole file as GB18030 bytes with CRLF line ends.
    std::string Serialize() const;
    // Replaces the file at Path() atomically, creating missing folders. TargetUnreadable (and
    // nothing written) when this document came from a file at Path() that could not be read.
    WriteStatus Save() const;
    // Save to path; writing over a file other than the one loaded is an explicit choice.
    WriteStatus SaveAs(const std::filesystem::path& path);

private:
    struct Line {
        std::string text;  // the raw line (UTF-8), kept for comments and unparsable lines
        std::string key;   // empty for non-key lines
        std::string value; // raw value text after "="
    };
    struct Section {
        std::string name;
        bool hasHeader = false; // false only for the lines before the first section header
        std::vector<Line> lines;
    };
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::filesystem::path m_path;
    std::vector<Section> m_sections;
    ReadStatus m_loadStatus = ReadStatus::Missing;
};

// What GetPrivateProfileString returns: the text and the number of characters in it.
struct ProfileRead {
    std::string value;
    std::size_t count = 0;
};

// Reads a key: at most capacity - 1 characters (code points) are returned; capacity 0 gives "".
// A missing file, section or key gives the default (trailing blanks dropped) and creates nothing.
ProfileRead GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t capacity,
                                    const std::filesystem::path& file);
// Writes one key, creating the file, section or key as needed. An existing file that cannot be
// read is left alone (TargetUnreadable).
WriteStatus WritePrivateProfileString(std::string_view section, std::string_view key,
                                      std::string_view value, const std::filesystem::path& file);

// One key and its value, for WritePrivateProfileKeys.
struct ProfileEntry {
    std::string key;
    std::string value;
};
// Writes several keys of one section in one atomic replace: all of them or (on failure) none;
// the file's other sections and keys stay. An existing file that cannot be read is left alone.
WriteStatus WritePrivateProfileKeys(std::string_view section,
                                    const std::vector<ProfileEntry>& entries,
                                    const std::filesystem::path& file);
// Deletes a key, or (DeletePrivateProfileSection) a whole section. Ok when nothing was there;
// TargetUnreadable when the file exists but cannot be read.
WriteStatus DeletePrivateProfileKey(std::string_view section, std::string_view key,
                                    const std::filesystem::path& file);
WriteStatus DeletePrivateProfileSection(std::string_view section,
                                        const std::filesystem::path& file);

} // namespace varokin
