#include "cli/quote/json.h"

#include "platform/text.h"
#include "platform/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace varokin::quotecli::json {

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    ParseResult Run() {
        ParseResult result;
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
        SkipSpace();
        if (!ParseValue(result.value, 0)) {
            result.error = Where() + m_error;
            return result;
        }
        SkipSpace();
        if (m_pos != m_text.size()) {
            result.error = Where() + "unexpected text after the JSON value";
            result.value = {};
        }
        return result;
    }

private:
    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    std::string Where() const {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    }

    void SkipSpace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_pos;
        }
    }

    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word)
            return Fail("invalid literal");
        m_pos += word.size();
        return true;
    }

    bool ParseValue(Value& out, int depth) {
        if (m_pos >= m_text.size())
            return Fail("unexpected end of text, a value was expected");
        switch (m_text[m_pos]) {
        case 'n':
            out.type = Type::Null;
            return Literal("null");
        case 't':
            out.type = Type::Bool;
            out.boolean = true;
            return Literal("true");
        case 'f':
            out.type = Type::Bool;
            out.boolean = false;
            return Literal("false");
        case '"':
            out.type = Type::String;
            return ParseString(out.string);
        case '[':
            return ParseArray(out, depth + 1);
        case '{':
            return ParseObject(out, depth + 1);
        default:
            if (m_text[m_pos] == '-' || (m_text[m_pos] >= '0' && m_text[m_pos] <= '9'))
                return ParseNumber(out);
            return Fail("unexpected character, a value was expected");
        }
    }

    bool Digits() {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        return m_pos > start;
    }

    bool ParseNumber(Value& out) {
        const std::size_t start = m_pos;
        if (m_text[m_pos] == '-')
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '0') {
            ++m_pos;
        } else if (!Digits()) {
            return Fail("invalid number");
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!Digits())
                return Fail("invalid number: digits must follow the decimal point");
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            if (!Digits())
                return Fail("invalid number: digits must follow the exponent");
        }
        if (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            return Fail("invalid number: leading zeros are not allowed");
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        const auto [end, ec] = std::from_chars(first, last, out.number);
        if (ec == std::errc::result_out_of_range) {
            // Underflow (a large negative exponent) reads as 0; overflow has no JSON meaning.
            const std::string_view text(first, static_cast<std::size_t>(last - first));
            const auto e = text.find_first_of("eE");
            if (e == std::string_view::npos || text[e + 1] != '-') {
                m_pos = start;
                return Fail("number out of range");
            }
            out.number = 0;
        } else if (ec != std::errc() || end != last) {
            m_pos = start;
            return Fail("invalid number");
        }
        out.type = Type::Number;
        return true;
    }

    bool Hex4(std::uint32_t& out) {
        if (m_text.size() - m_pos < 4)
            return Fail("incomplete \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_pos++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return Fail("invalid \\u escape");
        }
        return true;
    }

    bool Escape(std::string& out) {
        if (m_pos >= m_text.size())
            return Fail("unterminated string");
        const char c = m_text[m_pos++];
        switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            --m_pos;
            return Fail("invalid escape in string");
        }
        std::uint32_t cp = 0;
        if (!Hex4(cp))
            return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            return Fail("lone low surrogate in \\u escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (m_text.substr(m_pos, 2) != "\\u")
                return Fail("high surrogate without its low surrogate");
            m_pos += 2;
            if (!Hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail("high surrogate without its low surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        utf8::Append(out, static_cast<char32_t>(cp));
        return true;
    }

    // One UTF-8 sequence copied as it is; overlongs, surrogates and values past U+10FFFF fail.
    bool Utf8Sequence(std::string& out) {
        const auto b0 = static_cast<unsigned char>(m_text[m_pos]);
        std::size_t length = 0;
        std::uint32_t cp = 0, min = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2, cp = b0 & 0x1Fu, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3, cp = b0 & 0x0Fu, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4, cp = b0 & 0x07u, min = 0x10000;
        } else {
            return Fail("invalid UTF-8 in string");
        }
        if (m_text.size() - m_pos < length)
            return Fail("invalid UTF-8 in string");
        for (std::size_t i = 1; i < length; ++i) {
            const auto b = static_cast<unsigned char>(m_text[m_pos + i]);
            if ((b & 0xC0) != 0x80)
                return Fail("invalid UTF-8 in string");
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return Fail("invalid UTF-8 in string");
        out.append(m_text.substr(m_pos, length));
        m_pos += length;
        return true;
    }

    bool ParseString(std::string& out) {
        ++m_pos; // opening quote
        out.clear();
        while (true) {
            if (m_pos >= m_text.size())
                return Fail("unterminated string");
            const auto c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c == '\\') {
                ++m_pos;
                if (!Escape(out))
                    return false;
            } else if (c < 0x20) {
                return Fail("control character in string (escape it)");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++m_pos;
            } else if (!Utf8Sequence(out)) {
                return false;
            }
        }
    }

    bool ParseArray(Value& out, int depth) {
        if (depth > kMaxDepth)
            return Fail("nesting too deep");
        out.type = Type::Array;
        ++m_pos;
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            SkipSpace();
            out.array.emplace_back();
            if (!ParseValue(out.array.back(), depth))
                return false;
            SkipSpace();
            if (m_pos >= m_text.size())
                return Fail("unterminated array");
            if (m_text[m_pos] == ']') {
                ++m_pos;
                return true;
            }
            if (m_text[m_pos] != ',')
                return Fail("expected ',' or ']' in array");
            ++m_pos;
        }
    }

    bool ParseObject(Value& out, int depth) {
        if (depth > kMaxDepth)
            return Fail("nesting too deep");
        out.type = Type::Object;
        ++m_pos;
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"')
                return Fail("expected a key in double quotes");
            const std::size_t keyStart = m_pos;
            std::string key;
            if (!ParseString(key))
                return false;
            if (out.Find(key)) {
                m_pos = keyStart;
                return Fail("duplicate key " + Quote(key));
            }
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':')
                return Fail("expected ':' after the key");
            ++m_pos;
            SkipSpace();
            out.object.push_back({std::move(key), Value{}});
            if (!ParseValue(out.object.back().value, depth))
                return false;
            SkipSpace();
            if (m_pos >= m_text.size())
                return Fail("unterminated object");
            if (m_text[m_pos] == '}') {
                ++m_pos;
                return true;
            }
            if (m_text[m_pos] != ',')
                return Fail("expected ',' or '}' in object");
            ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

} // namespace

const Value* Value::Find(std::string_view key) const {
    if (type != Type::Object)
        return nullptr;
    for (const auto& [name, value] : object)
        if (name == key)
            return &value;
    return nullptr;
}

ParseResult Parse(std::string_view text) {
    return Parser(text).Run();
}

std::string Quote(std::string_view utf8) {
    return text::JsonQuoted(utf8);
}

std::string Number(double value) {
    if (!std::isfinite(value))
        return "null";
    if (value == 0)
        return "0"; // also for -0
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("null");
}

std::string Describe(const Value& value) {
    switch (value.type) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return value.boolean ? "true" : "false";
    case Type::Number:
        return Number(value.number);
    case Type::String:
        return value.string.size() <= 40 ? Quote(value.string) : std::string("a long string");
    case Type::Array:
        return "an array";
    case Type::Object:
        return "an object";
    }
    return "a value";
}

} // namespace varokin::quotecli::json
