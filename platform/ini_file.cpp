/*
 * Keeps an ini file as a list of sections, each holding its lines verbatim, with the key and raw
 * value split out where a line has "=", so Serialize can write comments, blank lines and
 * unparsable lines back unchanged. Load reads the bytes and records the read status and path, and
 * Parse decodes them and splits them into headerless and headed sections. Lookups and edits all go
 * through FindSection's case-insensitive match on headed sections. Save refuses when the load
 * status says an existing file could not be read, and otherwise writes Serialize's output
 * atomically; the free profile functions each run one Load, one edit and one Save.
 */
#include "platform/ini_file.h"

#include "platform/codepage.h"
#include "platform/text.h"

#include <algorithm>

namespace varokin {
namespace {

// Used only by TrimRight for defaults; unlike kIniBlanks it leaves CR in place.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// What the profile API drops around names and values (a stray CR included).
constexpr std::string_view kIniBlanks = " \t\v\f\r";

std::string_view Trim(std::string_view s) {
    return text::Trim(s, kIniBlanks);
}

// Drops trailing blanks only, so a default such as "  x " comes back as "  x".
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// ASCII-only case folding: bytes outside A-Z, UTF-8 sequences included, must match exactly, so
// "Key" equals "KEY" but the two cases of a non-ASCII letter differ.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// A value never reaches the file with a line break: it would end the line and let typed text
// add keys or sections.
std::string OneLine(std::string_view value) {
    std::string out(value);
    // Each CR or LF becomes one blank rather than being removed, so "a\r\nb" is written as "a  b"
    // and the value keeps its length.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

std::string Unquote(std::string_view value) {
    value = Trim(value);
    // One pair is stripped only when the first and last characters are the same quote; no trim
    // follows, so "\" x \"" gives " x ", "'x\"" stays as it is, and a lone quote (size 1) is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

IniFile IniFile::Load(const std::filesystem::path& path) {
    IniFile file;
    const FileRead read = ReadFile(path, kIniFileLimit);
    if (read.status == ReadStatus::Ok)
        file = Parse(read.bytes);
    // Set after Parse, because assigning Parse's result would otherwise reset it to the default
    // Missing; Save reads this status to decide whether writing is allowed.
    file.m_loadStatus = read.status;
    file.m_path = path;
    return file;
}

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile file;
    const std::string text = codepage::DecodeTextFile(bytes);
    // Serialize writes no header for this first section, so comments above the first header
    // survive a round trip.
    file.m_sections.push_back(Section{}); // lines before the first header
    std::string_view rest = text;
    // Splits on LF only; the empty remainder after a final LF ends the loop, so "a\r\nb\r\n"
    // yields two lines, not a third empty one.
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        const std::string_view trimmed = Trim(raw);
        // A header needs '[' as its first non-blank character; the name is the trimmed text up to
        // the first ']', or all of it after '[' when there is none, so "[ Prices ] ;x" gives
        // "Prices". Header lines are not stored as Lines.
        if (!trimmed.empty() && trimmed.front() == '[') {
            const size_t close = trimmed.find(']');
            Section section;
            section.name = std::string(Trim(trimmed.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            section.hasHeader = true;
            file.m_sections.push_back(std::move(section));
            continue;
        }
        Line line;
        line.text = std::string(raw);
        const size_t equals = raw.find('=');
        // A key line is non-blank, does not start with ';' and has an '='; the key is the trimmed
        // text before the first '=' and the value the untrimmed rest, so "a = b = c" gives "a" and
        // " b = c". "=x" gets an empty key and is skipped by every lookup.
        if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string_view::npos) {
            line.key = std::string(Trim(raw.substr(0, equals)));
            line.value = std::string(raw.substr(equals + 1));
        }
        file.m_sections.back().lines.push_back(std::move(line));
    }
    return file;
}

// Returns the first matching headed section; a repeated header is never found here, though
// RemoveSection and Sections see it. The pointer points into m_sections and lasts only until that
// vector grows or shrinks.
IniFile::Section* IniFile::FindSection(std::string_view name) {
    for (auto& s : m_sections)
        if (s.hasHeader && EqualsNoCase(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    return const_cast<IniFile*>(this)->FindSection(name);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s)
        return std::nullopt;
    for (const auto& line : s->lines)
        if (!line.key.empty() && EqualsNoCase(line.key, key))
            return Unquote(line.value);
    return std::nullopt;
}

// Only the default is right-trimmed; a found value comes through Unquote instead.
std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const {
    if (auto value = Value(section, key))
        return *value;
    return std::string(TrimRight(defaultValue));
}

bool IniFile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(section);
    // A new section is appended at the end of the file, spelled as the caller gave it.
    if (!s) {
        Section fresh;
        fresh.name = std::string(section);
        fresh.hasHeader = true;
        m_sections.push_back(std::move(fresh));
        s = &m_sections.back();
    }
    const std::string clean = OneLine(value);
    for (auto& line : s->lines) {
        // Rewrites the first matching line and keeps its key spelling; its text is rebuilt as
        // key=value, so blanks around "=" and old quotes go, and later duplicates stay as they
        // were.
        if (!line.key.empty() && EqualsNoCase(line.key, key)) {
            line.value = clean;
            line.text = line.key + "=" + clean;
            return;
        }
    }
    // After the section's last non-blank line, so blank separators stay where they were.
    auto insertAt = s->lines.end();
    // Steps back over trailing lines that are blank after Trim: with "a=1", "", "" the new key
    // lands after "a=1" and both blank lines stay before the next header. A trailing comment is
    // not blank, so the key goes after it.
    while (insertAt != s->lines.begin() && Trim(std::prev(insertAt)->text).empty())
        --insertAt;
    Line line;
    line.key = std::string(key);
    line.value = clean;
    line.text = line.key + "=" + clean;
    s->lines.insert(insertAt, std::move(line));
}

// Erases every matching line, so a duplicate hidden behind the first cannot surface once the first
// is removed.
void IniFile::RemoveKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s)
        return;
    std::erase_if(s->lines, [&](const Line& line) {
        return !line.key.empty() && EqualsNoCase(line.key, key);
    });
}

// Erases every headed section with that name, duplicates included; the headerless leading section
// never matches.
void IniFile::RemoveSection(std::string_view section) {
    std::erase_if(m_sections,
                  [&](const Section& s) { return s.hasHeader && EqualsNoCase(s.name, section); });
}

// Lists each header as it appears, so a repeated header is listed twice, unlike Keys, which drops
// repeats.
std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const auto& s : m_sections)
        if (s.hasHeader)
            names.push_back(s.name);
    return names;
}

// Keeps the first spelling of each key and drops later case-insensitive repeats by scanning the
// result so far.
std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const auto& line : s->lines)
            if (!line.key.empty() &&
                std::none_of(keys.begin(), keys.end(),
                             [&](const std::string& k) { return EqualsNoCase(k, line.key); }))
                keys.push_back(line.key);
    return keys;
}

// Builds UTF-8 text with CRLF after every header and line, then converts it with
// codepage::Utf8ToLegacy; an empty document gives an empty string.
std::string IniFile::Serialize() const {
    std::string text;
    for (const auto& s : m_sections) {
        if (s.hasHeader)
            text += "[" + s.name + "]\r\n";
        for (const auto& line : s.lines) {
            text += line.text;
            text += "\r\n";
        }
    }
    return codepage::Utf8ToLegacy(text);
}

// Only Unreadable and TooLarge block writing; Ok and Missing (a new file) both write.
WriteStatus IniFile::Save() const {
    if (m_loadStatus == ReadStatus::Unreadable || m_loadStatus == ReadStatus::TooLarge)
        return WriteStatus::TargetUnreadable;
    return WriteFileAtomically(m_path, Serialize());
}

WriteStatus IniFile::SaveAs(const std::filesystem::path& path) {
    // Moving to another path after a failed load turns the status into Missing, so Save writes the
    // empty document there instead of refusing; the same path keeps the refusal.
    if (path != m_path && m_loadStatus != ReadStatus::Ok)
        m_loadStatus = ReadStatus::Missing;
    m_path = path;
    return Save();
}

ProfileRead GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t capacity,
                                    const std::filesystem::path& file) {
    ProfileRead read;
    // capacity counts a terminator slot: capacity 1 gives "", capacity 4 at most three code
    // points, and count is taken from the cut text.
    if (capacity == 0)
        return read;
    const IniFile ini = IniFile::Load(file);
    const std::string value = ini.Get(section, key, defaultValue);
    read.value = std::string(text::FirstCodePoints(value, capacity - 1));
    read.count = text::CountCodePoints(read.value);
    return read;
}

WriteStatus WritePrivateProfileString(std::string_view section, std::string_view key,
                                      std::string_view value, const std::filesystem::path& file) {
    // An unreadable or too-large file loads as an empty document that Save refuses, so the Set is
    // discarded.
    IniFile ini = IniFile::Load(file);
    ini.Set(section, key, value);
    return ini.Save();
}

WriteStatus WritePrivateProfileKeys(std::string_view section,
                                    const std::vector<ProfileEntry>& entries,
                                    const std::filesystem::path& file) {
    IniFile ini = IniFile::Load(file);
    // All entries are applied in memory before the one Save; a key repeated in entries ends with
    // its last value.
    for (const ProfileEntry& entry : entries)
        ini.Set(section, entry.key, entry.value);
    return ini.Save();
}

WriteStatus DeletePrivateProfileKey(std::string_view section, std::string_view key,
                                    const std::filesystem::path& file) {
    IniFile ini = IniFile::Load(file);
    // Checked before the existence test, because an unreadable file loads as empty and would
    // otherwise look like "nothing there" and return Ok.
    if (ini.LoadStatus() == ReadStatus::Unreadable || ini.LoadStatus() == ReadStatus::TooLarge)
        return WriteStatus::TargetUnreadable;
    // A missing file or absent key returns Ok without saving, so no file is created.
    if (!ini.Loaded() || !ini.Value(section, key))
        return WriteStatus::Ok;
    ini.RemoveKey(section, key);
    return ini.Save();
}

WriteStatus DeletePrivateProfileSection(std::string_view section,
                                        const std::filesystem::path& file) {
    IniFile ini = IniFile::Load(file);
    if (ini.LoadStatus() == ReadStatus::Unreadable || ini.LoadStatus() == ReadStatus::TooLarge)
        return WriteStatus::TargetUnreadable;
    // As with keys, an absent section means no write and no file created.
    if (!ini.Loaded() || !ini.HasSection(section))
        return WriteStatus::Ok;
    ini.RemoveSection(section);
    return ini.Save();
}

} // namespace varokin
