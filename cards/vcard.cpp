/*
 * Reads and writes vCard text for the card book. Reading runs in layers: ForEachPhysicalLine
 * splits the text at CR, LF or CR LF, ForEachLogicalLine joins folded lines and quoted-printable
 * soft breaks, ParseProperty turns each logical line into a Property, and a CardDraft living
 * between BEGIN:VCARD and END:VCARD folds the properties it knows into one CardRecord. Writing
 * emits one VERSION:3.0 block per card, escaping text values and folding each line at 75 bytes.
 * The import and export functions add file reading and text decoding, and an atomic write. The
 * X-VAROKIN- properties the writer adds are read back by the reader, so those fields survive a
 * round trip.
 */
#include "cards/vcard.h"

#include "cards/birthday.h"
#include "cards/card_text_decoder.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

namespace varokin::cards {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Bytes per written line. Continuation lines start with a space, so they carry one byte less of
// content.
constexpr size_t kFoldWidth = 75;

// Each byte is cast to unsigned char before toupper, so the high bytes of UTF-8 characters never
// reach it as negative values.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

using text::Trim;

// False whenever s is shorter than prefix; otherwise compares only that many leading bytes,
// ignoring case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && Upper(s.substr(0, prefix.size())) == Upper(prefix);
}

// ---- reading -------------------------------------------------------------------------------

struct Property {
    std::string name; // upper case, group prefix removed
    // Every TYPE value and every bare parameter that is not an encoding, upper-cased, in the order
    // written.
    std::vector<std::string> types;
    // Comes from ENCODING= or from a bare QUOTED-PRINTABLE, BASE64, 8BIT or B parameter.
    std::string encoding;
    std::string charset;
    std::string valueType;
    std::string value; // transfer encoding and charset undone; backslash escapes still in place
};

// Calls visit with each physical line (CR LF, LF or CR ends one) until it returns false.
template <typename Visit> void ForEachPhysicalLine(std::string_view text, Visit visit) {
    // Example: "a\r\nb\nc" visits "a", "b" and "c". CR LF is one break, but "a\n\nb" also visits
    // an empty line between them. Text after the last break is visited, and a text that ends in a
    // break gives no extra empty call.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        if (!visit(text.substr(start, i - start)))
            return;
        // The LF of a CR LF pair is skipped here, so it does not end a second, empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The return value of this last call is ignored, because nothing follows it.
    if (start < text.size())
        visit(text.substr(start));
}

// The part of a content line before its first ':' outside double quotes; npos when none.
size_t ValueColon(std::string_view line) {
    // The quoted flag keeps a colon inside a double-quoted parameter value from ending the head.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

// The head of a logical line ("NOTE;ENCODING=QUOTED-PRINTABLE") up to its value colon, read
// as the line grows: each call resumes where the last stopped, so a line folded over many
// physical lines is scanned once, not once per fold.
class HeadScan {
public:
    // Reads line further; true once the head is known to declare quoted-printable.
    bool QuotedPrintable(std::string_view line) {
        // Scanning resumes at m_scanned. Once the value colon has been found, m_done freezes the
        // answer for the rest of the logical line.
        for (; !m_done && m_scanned < line.size(); ++m_scanned) {
            if (line[m_scanned] == '"') {
                m_quoted = !m_quoted;
            } else if (line[m_scanned] == ':' && !m_quoted) {
                m_done = true;
                // "QUOTED-PRINTABLE" is searched for anywhere in the upper-cased head, so both the
                // bare form and ENCODING=QUOTED-PRINTABLE count.
                m_quotedPrintable =
                    Upper(line.substr(0, m_scanned)).find("QUOTED-PRINTABLE") != std::string::npos;
            }
        }
        return m_quotedPrintable;
    }
    // The line lost its last byte (a soft line break's "=").
    void Shortened(std::size_t size) { m_scanned = std::min(m_scanned, size); }

private:
    std::size_t m_scanned = 0;
    bool m_quoted = false;
    bool m_done = false;
    bool m_quotedPrintable = false;
};

// Calls visit with each logical line: line folding (CRLF + blank) and quoted-printable soft
// line breaks ("=" at the end) undone. Only the line being joined is held, never the whole text
// a second time.
template <typename Visit> void ForEachLogicalLine(std::string_view text, Visit visit) {
    std::string current;
    bool any = false;
    HeadScan head;
    bool softBreak = false;
    ForEachPhysicalLine(text, [&](std::string_view line) {
        // After a soft break, the next physical line is appended whole, so a leading space there
        // is data and not folding.
        if (any && softBreak) {
            current += line;
        } else if (any && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            current += line.substr(1);
        } else {
            // A line that is neither a continuation nor the first one starts a new logical line,
            // so the previous one is handed over and the head scan starts again.
            if (any)
                visit(std::as_const(current));
            current.assign(line);
            any = true;
            head = HeadScan();
        }
        // The head is only scanned for lines that end in "=". Example: "NOTE;QUOTED-PRINTABLE:ab="
        // followed by "cd" yields "NOTE;QUOTED-PRINTABLE:abcd". "NOTE:1+1=" keeps its "=", because
        // its head is not quoted-printable.
        softBreak = current.ends_with('=') && head.QuotedPrintable(current);
        if (softBreak) {
            current.pop_back();
            head.Shortened(current.size());
        }
        return true;
    });
    // The last logical line has no following line to flush it, so it is flushed here.
    if (any)
        visit(std::as_const(current));
}

// Always returns at least one part: an empty input gives one empty part. Quotes stay inside the
// parts.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"')
            quoted = !quoted;
        else if (s[i] == sep && !quoted) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

// Strips exactly one pair of surrounding double quotes; any other text is returned unchanged.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

// "=" followed by two hex digits becomes one byte, so "a=3Db" gives "a=b". An "=" without two hex
// digits after it is copied as written.
std::string DecodeQuotedPrintable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size() && text::HexDigitValue(s[i + 1]) >= 0 &&
            text::HexDigitValue(s[i + 2]) >= 0) {
            out += static_cast<char>(text::HexDigitValue(s[i + 1]) * 16 +
                                     text::HexDigitValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool IsChineseCharset(std::string_view charset) {
    // The charset was upper-cased in ParseProperty, so an exact match against these names is
    // enough.
    static constexpr std::string_view kNames[] = {"GB2312", "GBK",   "GB18030",
                                                  "CP936",  "X-GBK", "EUC-CN"};
    return std::find(std::begin(kNames), std::end(kNames), charset) != std::end(kNames);
}

std::optional<Property> ParseProperty(std::string_view line) {
    // A line with no value colon is not a property and is dropped.
    const size_t colon = ValueColon(line);
    if (colon == std::string_view::npos)
        return std::nullopt;
    Property p;
    const auto head = SplitOutsideQuotes(line.substr(0, colon), ';');
    // head always has a first part. A group prefix such as "item1.TEL" is cut back to "TEL".
    std::string_view name = Trim(head[0]);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(dot + 1);
    p.name = Upper(name);
    for (size_t i = 1; i < head.size(); ++i) {
        const std::string_view param = Trim(head[i]);
        const size_t eq = param.find('=');
        if (eq == std::string_view::npos) {
            // vCard 2.1 writes bare parameters: "TEL;WORK;VOICE", "NOTE;QUOTED-PRINTABLE".
            const std::string bare = Upper(param);
            if (bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT" || bare == "B")
                p.encoding = bare;
            else if (!bare.empty())
                p.types.push_back(bare);
            continue;
        }
        const std::string key = Upper(Trim(param.substr(0, eq)));
        const std::string_view value = Unquote(Trim(param.substr(eq + 1)));
        if (key == "TYPE") {
            // "TYPE=work,voice" adds WORK and VOICE, and repeated TYPE parameters keep adding to
            // the same list.
            for (std::string_view t : SplitOutsideQuotes(value, ','))
                p.types.push_back(Upper(Trim(t)));
        } else if (key == "ENCODING") {
            p.encoding = Upper(value);
        } else if (key == "CHARSET") {
            p.charset = Upper(value);
        } else if (key == "VALUE") {
            p.valueType = Upper(value);
        }
    }
    // Only quoted-printable is decoded here. Base64 values stay as written and are skipped by the
    // caller.
    std::string value(line.substr(colon + 1));
    if (p.encoding == "QUOTED-PRINTABLE") {
        value = DecodeQuotedPrintable(value);
        // The decoded bytes go through the legacy conversion when the charset names a Chinese code
        // page, or when they are not valid UTF-8; otherwise they are kept as UTF-8.
        if (IsChineseCharset(p.charset) || !codepage::IsValidUtf8(value))
            value = codepage::LegacyToUtf8(value);
    }
    p.value = std::move(value);
    return p;
}

bool HasType(const Property& p, std::string_view type) {
    return std::find(p.types.begin(), p.types.end(), type) != p.types.end();
}

// "\n" and "\N" become a newline; "\," "\;" "\:" and "\\" become the escaped character. Any other
// escape keeps its backslash, and a lone backslash at the end stays. So "a\,b\x" gives "a,b\x".
std::string UnescapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char next = s[++i];
        switch (next) {
        case 'n':
        case 'N':
            out += '\n';
            break;
        case ',':
        case ';':
        case ':':
        case '\\':
            out += next;
            break;
        default:
            out += '\\';
            out += next;
        }
    }
    return out;
}

// The components of a structured value (N, ADR, ORG), split at unescaped ";", each unescaped.
std::vector<std::string> Components(std::string_view s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash skips the byte after it, so "\;" does not split. "Zhang;San\;Jr" gives
        // "Zhang" and "San;Jr".
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == ';') {
            parts.push_back(UnescapeText(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(UnescapeText(s.substr(start)));
    return parts;
}

// A component missing from a short value reads as empty.
std::string Component(const std::vector<std::string>& parts, size_t i) {
    return i < parts.size() ? parts[i] : std::string();
}

void AppendJoined(std::string& field, std::string_view value, std::string_view separator) {
    // The value is trimmed, and an empty one adds nothing. The separator goes only between values:
    // "a" plus " b " with ", " gives "a, b".
    value = Trim(value);
    if (value.empty())
        return;
    if (!field.empty())
        field += separator;
    field += value;
}

bool HasNonAscii(std::string_view s) {
    // Any byte with the high bit set, which is every byte of a non-ASCII UTF-8 character.
    return std::any_of(s.begin(), s.end(), [](char c) { return (c & 0x80) != 0; });
}

// Chinese names and addresses run from the largest unit to the smallest without separators;
// Latin ones from the smallest, separated.
std::string ComposeName(const std::vector<std::string>& n) {
    // N:Zhang;San gives "San Zhang", while N:张;三 gives "张三". When either part is empty, the other
    // is returned alone.
    const std::string family = std::string(Trim(Component(n, 0)));
    const std::string given = std::string(Trim(Component(n, 1)));
    if (family.empty() || given.empty())
        return family + given;
    if (HasNonAscii(family) || HasNonAscii(given))
        return family + given;
    return given + " " + family;
}

std::string ComposeAddress(const std::vector<std::string>& adr) {
    // Uses the vCard ADR component order: 0 post office box, 1 extended, 2 street, 3 locality, 4
    // region, 6 country. The extended address is joined after the street with a space. The postal
    // code (5) is read separately in Apply.
    std::string street = std::string(Trim(Component(adr, 2)));
    AppendJoined(street, Component(adr, 1), " ");
    const std::string locality(Trim(Component(adr, 3)));
    const std::string region(Trim(Component(adr, 4)));
    const std::string country(Trim(Component(adr, 6)));
    std::string out;
    // With any non-ASCII part, the parts run country first with no separators: 中国, 北京 and 长安街 give
    // "中国北京长安街". Otherwise they run street first, joined by ", ". The post office box goes last
    // after a space in both cases.
    if (HasNonAscii(street + locality + region + country)) {
        for (const std::string* part :
             std::array<const std::string*, 4>{&country, &region, &locality, &street})
            out += *part;
    } else {
        for (const std::string* part :
             std::array<const std::string*, 4>{&street, &locality, &region, &country})
            AppendJoined(out, *part, ", ");
    }
    AppendJoined(out, Component(adr, 0), " ");
    return out;
}

std::string WithoutLeadingZeros(std::string_view digits) {
    // Keeps at least one digit: "08" gives "8", and "00" gives "0".
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return std::string(digits);
}

bool AllDigits(std::string_view s) {
    // An empty string does not count as all digits.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1975-03-08", "19750308", "1975-03", "--0308", "--03-08", optionally followed by a time.
std::optional<std::string> BirthdayFromDate(std::string_view value) {
    value = Trim(value);
    // Anything from the first T or t on is treated as a time and dropped.
    if (const size_t t = value.find_first_of("Tt"); t != std::string_view::npos)
        value = value.substr(0, t);
    std::string year;
    // The "--" form carries no year, so year stays empty.
    if (value.starts_with("--")) {
        value.remove_prefix(2);
    } else {
        if (value.size() < 4 || !AllDigits(value.substr(0, 4)))
            return std::nullopt;
        year = std::string(value.substr(0, 4));
        value.remove_prefix(4);
        if (value.starts_with('-'))
            value.remove_prefix(1);
    }
    // Dashes are dropped: "1975-03-08" leaves year "1975" and rest "0308".
    std::string rest;
    for (char c : value) {
        if (c != '-')
            rest += c;
    }
    // A year alone, as in "1975", becomes a birthday with empty month and day.
    if (rest.empty() && !year.empty())
        return ComposeBirthday(year, "", "");
    // rest must be MM or MMDD. An empty "--" date fails here because an empty string is not all
    // digits.
    if (!AllDigits(rest) || (rest.size() != 2 && rest.size() != 4))
        return std::nullopt;
    const int month = std::stoi(rest.substr(0, 2));
    // A day of 1 is assumed only for the range check. "1975-03" is still composed with an empty
    // day.
    const int day = rest.size() == 4 ? std::stoi(rest.substr(2, 2)) : 1;
    // The day is checked against 31 only, not against the length of its month.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // "1975-03-08" becomes ComposeBirthday("1975", "3", "8").
    return ComposeBirthday(year, WithoutLeadingZeros(rest.substr(0, 2)),
                           rest.size() == 4 ? WithoutLeadingZeros(rest.substr(2, 2)) : "");
}

std::optional<std::int32_t> SexFromWord(std::string_view word) {
    // Latin words are matched ignoring case and Chinese ones exactly. 1 is female and 0 is male,
    // the same values the writer's X-GENDER uses.
    const std::string w = Upper(Trim(word));
    if (w == "F" || w == "FEMALE" || w == "WOMAN" || w == "女")
        return 1;
    if (w == "M" || w == "MALE" || w == "MAN" || w == "男")
        return 0;
    return std::nullopt;
}

// The parts of a card collected while its properties are read.
struct CardDraft {
    CardRecord card;
    // Only the first FN counts, and it wins over N in Finish.
    std::string formattedName;
    std::string structuredName;
    // ROLE is held back and used only when no TITLE filled Job.
    std::string role;
    // The X-VAROKIN-BIRTHDAY text, which replaces whatever BDAY gave when the card is finished.
    std::string birthdayText;
    // Set once any known property has been applied. A draft that stays false yields no card.
    bool any = false;

    void Apply(const Property& p) {
        // Structured properties use the raw p.value instead of text, because Components unescapes
        // each part only after splitting at unescaped ";".
        const std::string text = UnescapeText(p.value);
        const std::string& name = p.name;
        if (name == "FN") {
            if (formattedName.empty())
                formattedName = std::string(Trim(text));
        } else if (name == "N") {
            if (structuredName.empty())
                structuredName = ComposeName(Components(p.value));
        } else if (name == "ORG") {
            // The first ORG component is the company, and the rest are joined with spaces as the
            // department. A second ORG line appends with ", ".
            const auto parts = Components(p.value);
            AppendJoined(card.Company, Component(parts, 0), ", ");
            std::string units;
            for (size_t i = 1; i < parts.size(); ++i)
                AppendJoined(units, parts[i], " ");
            AppendJoined(card.Dept, units, ", ");
        } else if (name == "TITLE") {
            AppendJoined(card.Job, text, ", ");
        } else if (name == "ROLE") {
            AppendJoined(role, text, ", ");
        } else if (name == "TEL") {
            std::string_view number = text;
            // A "tel:" URI prefix is removed. The checks run in order FAX, CELL/MOBILE, HOME, so
            // TYPE=HOME,FAX goes to Fax.
            if (StartsWithNoCase(number, "tel:"))
                number.remove_prefix(4);
            if (HasType(p, "FAX"))
                AppendJoined(card.Fax, number, ", ");
            else if (HasType(p, "CELL") || HasType(p, "MOBILE"))
                AppendJoined(card.Mobile, number, ", ");
            else if (HasType(p, "HOME"))
                AppendJoined(card.Famtel, number, ", ");
            else
                AppendJoined(card.Tel, number, ", ");
        } else if (name == "EMAIL") {
            AppendJoined(card.Email, text, ", ");
        } else if (name == "ADR") {
            const auto parts = Components(p.value);
            AppendJoined(card.Adress, ComposeAddress(parts), "; ");
            AppendJoined(card.Post, Component(parts, 5), ", ");
        } else if (name == "URL") {
            AppendJoined(card.Net, text, ", ");
        } else if (name == "BDAY") {
            // Only the first BDAY counts. VALUE=TEXT skips date parsing, and an unparsable date is
            // stored trimmed, as written.
            if (card.Birthday.empty()) {
                auto date = p.valueType == "TEXT" ? std::nullopt : BirthdayFromDate(text);
                card.Birthday = date ? *date : std::string(Trim(text));
            }
        } else if (name == "X-VAROKIN-BIRTHDAY") {
            birthdayText = text;
        } else if (name == "NOTE") {
            AppendJoined(card.Describe, text, "\n");
        } else if (name == "X-QQ") {
            AppendJoined(card.QQ, text, ", ");
        } else if (name == "X-MSN" || name == "X-MS-IM" || name == "X-MS-IMADDRESS") {
            AppendJoined(card.MSN, text, ", ");
        } else if (name == "IMPP") {
            ApplyImpp(text);
        } else if (name == "GENDER") {
            if (auto sex = SexFromWord(Component(Components(p.value), 0)))
                card.Sex = *sex;
        } else if (name == "X-GENDER") {
            if (auto sex = SexFromWord(text))
                card.Sex = *sex;
        } else if (name == "X-VAROKIN-NATIVE") {
            AppendJoined(card.Native, text, ", ");
        } else {
            // Unknown properties leave any untouched, so a block holding only those yields no
            // card.
            return;
        }
        any = true;
    }

    // The scheme is what comes before the first colon. QQ and X-QQ fill QQ; MSN and MSNIM fill
    // MSN, after cutting everything up to "contact=". Other schemes add nothing, yet Apply still
    // sets any.
    void ApplyImpp(std::string_view uri) {
        const size_t colon = uri.find(':');
        if (colon == std::string_view::npos)
            return;
        const std::string scheme = Upper(uri.substr(0, colon));
        std::string_view address = uri.substr(colon + 1);
        if (scheme == "QQ" || scheme == "X-QQ") {
            AppendJoined(card.QQ, address, ", ");
        } else if (scheme == "MSN" || scheme == "MSNIM") {
            if (const size_t eq = address.find("contact="); eq != std::string_view::npos)
                address = address.substr(eq + 8);
            AppendJoined(card.MSN, address, ", ");
        }
    }

    CardRecord Finish() {
        // FN wins over the name composed from N. Job falls back to ROLE only when TITLE gave
        // nothing.
        card.Name = !formattedName.empty() ? formattedName : structuredName;
        NameAfterCompany(card);
        if (card.Job.empty())
            card.Job = role;
        if (!birthdayText.empty())
            card.Birthday = birthdayText;
        // The card is moved out, so Finish is meant to be called once per draft.
        return std::move(card);
    }
};

// ---- writing -------------------------------------------------------------------------------

std::string EscapeText(std::string_view s) {
    // Both CR LF and a lone CR become "\n", so "a,b\r\nc" gives "a\,b\nc". Colons are left as they
    // are.
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ',':
            out += "\\,";
            break;
        case ';':
            out += "\\;";
            break;
        case '\r':
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Appends one content line, folded so that no line exceeds 75 bytes and no UTF-8 character is
// cut.
void AppendLine(std::string& out, std::string_view line) {
    size_t limit = kFoldWidth;
    // An 80-byte line becomes 75 bytes, CR LF, a space and the last 5 bytes. Later pieces take 74
    // bytes, so each written line stays at 75.
    while (line.size() > limit) {
        size_t cut = limit;
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut lands before a
        // character's first byte.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == 0) // not UTF-8 at all: cut anywhere rather than never
            cut = limit;
        out += line.substr(0, cut);
        out += kCrLf;
        out += ' ';
        line.remove_prefix(cut);
        limit = kFoldWidth - 1;
    }
    out += line;
    out += kCrLf;
}

void AppendProperty(std::string& out, std::string_view head, std::string_view value) {
    // An empty field writes no line at all.
    if (value.empty())
        return;
    std::string line(head);
    line += ':';
    line += EscapeText(value);
    AppendLine(out, line);
}

// "YYYY-MM-DD" when the birthday is a full date in the program's own form.
std::optional<std::string> IsoBirthday(const std::string& birthday) {
    const BirthdayParts parts = SplitBirthday(birthday);
    // The year must be exactly four digits, and month and day one or two digits each. A missing
    // month or day fails, because empty is not all digits.
    if (parts.year.size() != 4 || !AllDigits(parts.year) || !AllDigits(parts.month) ||
        !AllDigits(parts.day) || parts.month.size() > 2 || parts.day.size() > 2)
        return std::nullopt;
    const int month = std::stoi(parts.month);
    const int day = std::stoi(parts.day);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // "YYYY-MM-DD" needs 10 characters plus the terminator, which 16 bytes hold.
    char text[16];
    std::snprintf(text, sizeof text, "%s-%02d-%02d", parts.year.c_str(), month, day);
    return std::string(text);
}

void AppendCard(std::string& out, const CardRecord& card) {
    AppendLine(out, "BEGIN:VCARD");
    AppendLine(out, "VERSION:3.0");
    // The whole name goes into the family slot of N with the other components empty, and FN gets
    // the same name.
    AppendLine(out, "N:" + EscapeText(card.Name) + ";;;;");
    AppendLine(out, "FN:" + EscapeText(card.Name));
    // ORG is written only when there is a company or a department. The department is the second
    // component, which the reader takes back as Dept.
    if (!card.Company.empty() || !card.Dept.empty()) {
        std::string org = "ORG:" + EscapeText(card.Company);
        if (!card.Dept.empty())
            org += ";" + EscapeText(card.Dept);
        AppendLine(out, org);
    }
    AppendProperty(out, "TITLE", card.Job);
    AppendProperty(out, "TEL;TYPE=WORK,VOICE", card.Tel);
    AppendProperty(out, "TEL;TYPE=CELL", card.Mobile);
    AppendProperty(out, "TEL;TYPE=WORK,FAX", card.Fax);
    AppendProperty(out, "TEL;TYPE=HOME,VOICE", card.Famtel);
    AppendProperty(out, "EMAIL;TYPE=INTERNET", card.Email);
    // The address goes in the street slot and the postcode in slot 5, the positions ComposeAddress
    // and Apply read back.
    if (!card.Adress.empty() || !card.Post.empty())
        AppendLine(out, "ADR;TYPE=WORK:;;" + EscapeText(card.Adress) + ";;;" +
                            EscapeText(card.Post) + ";");
    AppendProperty(out, "URL", card.Net);
    const auto iso = IsoBirthday(card.Birthday);
    if (iso)
        AppendLine(out, "BDAY:" + *iso);
    const bool emptyBirthday =
        card.Birthday.empty() || card.Birthday == ComposeBirthday("", "", "");
    // The program's own text is added when there is a birthday and either no ISO form exists (a
    // year alone, say) or the ISO form would not read back to the same text. On import it replaces
    // the BDAY value.
    if (!emptyBirthday && (!iso || *BirthdayFromDate(*iso) != card.Birthday))
        AppendProperty(out, "X-VAROKIN-BIRTHDAY", card.Birthday);
    AppendProperty(out, "NOTE", card.Describe);
    AppendProperty(out, "X-QQ", card.QQ);
    AppendProperty(out, "X-MSN", card.MSN);
    // Sex 0 writes Male and any other value writes Female; SexFromWord maps them back to 0 and 1.
    AppendLine(out, card.Sex == 0 ? "X-GENDER:Male" : "X-GENDER:Female");
    AppendProperty(out, "X-VAROKIN-NATIVE", card.Native);
    AppendLine(out, "END:VCARD");
}

} // namespace

namespace {

// The cards of a vCard text, each in its own allocation as the book keeps them.
CardList ParseVCardList(std::string_view text) {
    CardList cards;
    std::optional<CardDraft> draft;
    // depth counts nested BEGIN/END pairs. Only lines at depth 1 are applied, so properties of a
    // vCard nested inside another are ignored.
    int depth = 0;
    ForEachLogicalLine(text, [&](const std::string& line) {
        const std::string_view trimmed = Trim(line);
        const std::string upper = Upper(trimmed);
        // The whole trimmed line is compared ignoring case, so "begin:vcard" also opens a card.
        if (upper == "BEGIN:VCARD") {
            if (++depth == 1)
                draft.emplace();
            return;
        }
        if (upper == "END:VCARD") {
            // An END with no open BEGIN is ignored.
            if (depth > 0 && --depth == 0 && draft) {
                if (draft->any)
                    cards.push_back(std::make_unique<CardRecord>(draft->Finish()));
                draft.reset();
            }
            return;
        }
        if (depth != 1 || !draft)
            return;
        auto property = ParseProperty(line);
        // Base64 values are skipped entirely.
        if (!property || property->encoding == "B" || property->encoding == "BASE64")
            return;
        draft->Apply(*property);
    });
    // A card left open at the end of the text is still kept when it holds a known property.
    if (draft && draft->any)
        cards.push_back(std::make_unique<CardRecord>(draft->Finish()));
    return cards;
}

} // namespace

std::vector<CardRecord> ParseVCards(std::string_view text) {
    // The records move out of their allocations in file order.
    std::vector<CardRecord> cards;
    for (auto& card : ParseVCardList(text))
        cards.push_back(std::move(*card));
    return cards;
}

std::string ComposeVCards(const std::vector<const CardRecord*>& cards) {
    std::string out;
    // Null pointers are skipped. The 512 bytes per card is only a reserve estimate.
    out.reserve(cards.size() * 512);
    for (const CardRecord* card : cards) {
        if (card)
            AppendCard(out, *card);
    }
    return out;
}

bool LooksLikeVCard(std::string_view text) {
    // Stops at the first physical line that trims to BEGIN:VCARD, ignoring case.
    bool found = false;
    ForEachPhysicalLine(text, [&found](std::string_view line) {
        found = Upper(Trim(line)) == "BEGIN:VCARD";
        return !found;
    });
    return found;
}

bool FileLooksLikeVCard(const std::filesystem::path& path) {
    // A character or code unit cut at the end of the head decodes as a replacement character;
    // the lines before it, where a card starts, are unharmed.
    const std::optional<std::string> head = ReadFileHead(path, kVCardSniffBytes);
    return head && LooksLikeVCard(DecodeForeignText(*head));
}

ImportOutcome ImportVCardFile(CardBook& book, const std::filesystem::path& path,
                              std::string_view groupName) {
    ImportOutcome outcome;
    auto bytes = ReadFileBytes(path);
    // An unreadable file returns CannotOpen with the book unchanged.
    if (!bytes) {
        outcome.status = CardFileStatus::CannotOpen;
        return outcome;
    }
    // A UTF-8 file without a mark is read as it is (a character folded in two is joined again
    // when its line is unfolded); any other is decoded once, and its bytes go.
    std::string decoded;
    std::string_view text = *bytes;
    // A UTF-8 or UTF-16 byte-order mark, or text that is not UTF-8 once unfolded, sends the bytes
    // through decoding.
    const bool plainUtf8 = !text.starts_with("\xEF\xBB\xBF") && !text.starts_with("\xFF\xFE") &&
                           !text.starts_with("\xFE\xFF") && IsUtf8OnceUnfolded(text);
    if (!plainUtf8) {
        decoded = DecodeForeignText(*bytes);
        // The raw bytes are released, so only the decoded copy is held while parsing.
        bytes.reset();
        text = decoded;
    }
    CardList cards = ParseVCardList(text);
    // A text with no usable card leaves the book untouched.
    if (cards.empty()) {
        outcome.status = CardFileStatus::NotRecognised;
        return outcome;
    }
    // The count is taken before the list moves into ImportCards.
    outcome.cards = cards.size();
    ImportCards(book, std::move(cards), groupName);
    return outcome;
}

CardFileStatus ExportVCardFile(const CardBook& book, const std::filesystem::path& path) {
    // An empty path or a failed atomic write gives CannotWrite; otherwise every card from AllCards
    // is written.
    if (path.empty() || WriteFileAtomically(path, ComposeVCards(AllCards(book))) != WriteStatus::Ok)
        return CardFileStatus::CannotWrite;
    return CardFileStatus::Ok;
}

} // namespace varokin::cards
