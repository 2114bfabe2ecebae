#include "cli/quote/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace varokin::quotecli::json {

namespace {

// An iterator over the text that remembers how far nlohmann's lexer has read. Errors found in
// the SAX callbacks (duplicate keys, nesting, huge numbers) are rare, so the text is read with
// plain pointers first and only read again with this iterator to say where such an error is.
class TrackedChar {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChar(const char* at, const char** reached) : m_at(at), m_reached(reached) {}
    reference operator*() const { return *m_at; }
    TrackedChar& operator++() {
        *m_reached = ++m_at;
        return *this;
    }
    TrackedChar operator++(int) {
        TrackedChar before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChar& other) const { return m_at == other.m_at; }

private:
    const char* m_at;
    const char** m_reached;
};

// "line 2, column 5: " for a byte offset in text (columns count characters, not bytes).
std::string WhereIn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// Objects up to this many members compare each new key with the earlier ones, which is fastest
// for the handful of keys a job has. Larger objects are checked once, when they close, by
// sorting their keys: linear-logarithmic and cache-friendly however many keys there are.
constexpr std::size_t kLinearKeyCheck = 16;

// Room made for the members of an object at once (a paper choice has three).
constexpr std::size_t kSmallObject = 4;

// nlohmann's exception id for a number too large for a double.
constexpr int kNumberOverflow = 406;

// Where an error found in a callback lies, relative to what the lexer has read.
enum class At { LastRead, KeyStart, NumberStart };

// Builds a Value from nlohmann's SAX events, refusing duplicate keys, nesting deeper than
// kMaxDepth and numbers out of range. With a visitor, the members of a root object are handed
// over one by one and not kept.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    // reached: null for the first, fast reading; the tracked position for the second.
    Builder(std::string_view text, const char** reached, MemberVisitor* visitor)
        : m_text(text), m_reached(reached), m_visitor(visitor) {}

    Value& Root() { return m_root; }
    const std::string& Error() const { return m_error; }
    // True when the error needs the second reading to say where it is.
    bool NeedsPosition() const { return m_needsPosition; }
    const std::string& VisitorError() const { return m_visitorError; }

    bool null() override {
        Add().type = Type::Null;
        return Completed();
    }
    bool boolean(bool value) override {
        Value& v = Add();
        v.type = Type::Bool;
        v.boolean = value;
        return Completed();
    }
    bool number_integer(number_integer_t value) override {
        return AddNumber(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return AddNumber(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        // Overflow has no JSON meaning; underflow (a large negative exponent) reads as 0.
        if (!std::isfinite(value))
            return Fail(At::NumberStart, "number out of range");
        return AddNumber(value);
    }
    bool string(string_t& value) override {
        Value& v = Add();
        v.type = Type::String;
        v.string = std::move(value);
        return Completed();
    }
    bool binary(binary_t&) override { return Fail(At::LastRead, "binary values are not JSON"); }
    bool start_object(std::size_t) override { return OpenValue(Type::Object); }
    bool key(string_t& name) override {
        OpenContainer& open = m_open.back();
        if (IsDuplicate(open, name))
            return Fail(At::KeyStart, "duplicate key " + Quote(name));
        Remember(open, name);
        std::vector<Member>& members = open.value->object;
        if (Streaming())
            members.clear(); // the previous member has been visited
        members.push_back({std::move(name), Value{}});
        return true;
    }
    bool end_object() override {
        if (const std::string* duplicate = SortedDuplicate(m_open.back()))
            return Fail(At::LastRead, "duplicate key " + Quote(*duplicate));
        m_open.pop_back();
        return Completed();
    }
    bool start_array(std::size_t) override { return OpenValue(Type::Array); }
    bool end_array() override {
        m_open.pop_back();
        return Completed();
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        if (ex.id == kNumberOverflow)
            return Fail(At::NumberStart, "number out of range");
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..."
        std::string_view what = ex.what();
        if (const auto bracket = what.find("] "); what.starts_with('[') && bracket != what.npos)
            what.remove_prefix(bracket + 2);
        if (const auto colon = what.find(": ");
            what.starts_with("parse error") && colon != what.npos)
            what.remove_prefix(colon + 2);
        m_error = Where(position > 0 ? position - 1 : 0) + std::string(what);
        return false;
    }

private:
    struct OpenContainer {
        Value* value;
        std::size_t keys = 0;                  // keys read so far (objects)
        std::vector<std::string> streamed;     // the keys of a streamed object
        std::unordered_set<std::string> names; // every key, while locating an error
    };

    // Members of the root object go to the visitor instead of staying in the tree.
    bool Streaming() const {
        return m_visitor != nullptr && m_open.size() == 1 && m_root.type == Type::Object;
    }

    std::size_t Reached() const { return static_cast<std::size_t>(*m_reached - m_text.data()); }

    // The opening quote of the key just read: the lexer stops right after its closing quote.
    std::size_t KeyStart() const {
        std::size_t p = Reached() - 1;
        while (p > 0) {
            --p;
            std::size_t backslashes = 0;
            while (backslashes < p && m_text[p - 1 - backslashes] == '\\')
                ++backslashes;
            if (m_text[p] == '"' && backslashes % 2 == 0)
                return p;
        }
        return 0;
    }

    // The first character of the number just read (the lexer may have read one more).
    std::size_t NumberStart() const {
        const auto inNumber = [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' ||
                   c == '-';
        };
        std::size_t p = Reached();
        if (p > 0 && !inNumber(m_text[p - 1]))
            --p;
        while (p > 0 && inNumber(m_text[p - 1]))
            --p;
        return p;
    }

    // The keys an object keeps: its members' names, or the copies of a streamed object.
    std::vector<std::string_view> KeysOf(const OpenContainer& open) const {
        std::vector<std::string_view> keys;
        if (Streaming()) {
            keys.assign(open.streamed.begin(), open.streamed.end());
        } else {
            keys.reserve(open.value->object.size());
            for (const Member& m : open.value->object)
                keys.push_back(m.name);
        }
        return keys;
    }

    // A new key that an earlier key of its object already has: checked at once in a small
    // object, and in every object while an error is being located (so that the error points at
    // the second key). Larger objects wait for SortedDuplicate.
    bool IsDuplicate(const OpenContainer& open, const std::string& name) const {
        if (m_reached != nullptr)
            return open.names.contains(name);
        if (open.keys >= kLinearKeyCheck)
            return false;
        if (Streaming())
            return std::find(open.streamed.begin(), open.streamed.end(), name) !=
                   open.streamed.end();
        for (const Member& m : open.value->object)
            if (m.name == name)
                return true;
        return false;
    }

    void Remember(OpenContainer& open, const std::string& name) {
        ++open.keys;
        if (m_reached != nullptr)
            open.names.insert(name);
        if (Streaming()) {
            if (open.streamed.empty())
                open.streamed.reserve(kLinearKeyCheck);
            open.streamed.push_back(name);
        }
    }

    // A key that occurs twice in an object of more than kLinearKeyCheck keys; null when none.
    const std::string* SortedDuplicate(const OpenContainer& open) {
        if (open.keys <= kLinearKeyCheck || m_reached != nullptr)
            return nullptr;
        std::vector<std::string_view> keys = KeysOf(open);
        std::sort(keys.begin(), keys.end());
        const auto twice = std::adjacent_find(keys.begin(), keys.end());
        if (twice == keys.end())
            return nullptr;
        m_duplicate = std::string(*twice);
        return &m_duplicate;
    }

    bool Fail(At at, std::string message) {
        if (m_reached == nullptr) {
            m_needsPosition = true;
            m_error = std::move(message);
            return false;
        }
        const std::size_t offset = at == At::KeyStart      ? KeyStart()
                                   : at == At::NumberStart ? NumberStart()
                                   : Reached() > 0         ? Reached() - 1
                                                           : 0;
        m_error = Where(offset) + message;
        return false;
    }

    std::string Where(std::size_t offset) const { return WhereIn(m_text, offset); }

    // The place of the next value: the root, the member whose key was just read, or a new
    // element of the open array.
    Value& Add() {
        if (m_open.empty())
            return m_root;
        Value& container = *m_open.back().value;
        if (container.type == Type::Object)
            return container.object.back().value;
        return container.array.emplace_back();
    }

    // A value is complete: when it is a member of the streamed root object, visit it. The
    // first message of the visitor is kept; the text is still read to its end, so that a JSON
    // error later in it takes precedence.
    bool Completed() {
        if (!Streaming())
            return true;
        if (m_visitorError.empty()) {
            const Member& member = m_root.object.back();
            m_visitorError = m_visitor->OnMember(member.name, member.value);
        }
        return true;
    }

    bool AddNumber(double value) {
        Value& v = Add();
        v.type = Type::Number;
        v.number = value;
        return Completed();
    }

    bool OpenValue(Type type) {
        if (m_open.size() >= static_cast<std::size_t>(kMaxDepth))
            return Fail(At::LastRead, "nesting too deep");
        Value& v = Add();
        v.type = type;
        if (type == Type::Object)
            v.object.reserve(kSmallObject);
        m_open.emplace_back().value = &v;
        return true;
    }

    std::string_view m_text;
    const char** m_reached;
    MemberVisitor* m_visitor;
    Value m_root;
    std::vector<OpenContainer> m_open; // the objects and arrays not yet closed, innermost last
    std::string m_error;
    bool m_needsPosition = false;
    std::string m_visitorError;
    std::string m_duplicate;
};

constexpr auto kJson = nlohmann::json::input_format_t::json;

// Reads text with the builder's callbacks. Strict: no comments, and nothing but whitespace after
// the value; a UTF-8 byte-order mark before the text is skipped by the lexer. An error found in
// a callback is located by a second, tracked reading.
ParseResult Read(std::string_view text, MemberVisitor* visitor, std::string* visitorError) {
    ParseResult result;
    Builder builder(text, nullptr, visitor);
    if (nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder, kJson, true,
                                  false)) {
        // nlohmann's lexer takes a NUL byte for the end of the input and would ignore what
        // follows it; inside a string it is refused already, so one here follows the value.
        if (const auto nul = text.find('\0'); nul != text.npos) {
            result.error = WhereIn(text, nul) +
                           "syntax error while parsing value - unexpected NUL byte; expected end "
                           "of input";
            return result;
        }
        result.value = std::move(builder.Root());
        if (visitorError)
            *visitorError = builder.VisitorError();
        return result;
    }
    if (!builder.NeedsPosition()) {
        result.error = builder.Error();
        return result;
    }
    const char* reached = text.data();
    Builder locating(text, &reached, nullptr);
    nlohmann::json::sax_parse(TrackedChar(text.data(), &reached),
                              TrackedChar(text.data() + text.size(), &reached), &locating, kJson,
                              true, false);
    result.error = locating.Error().empty() ? builder.Error() : locating.Error();
    return result;
}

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
    return Read(text, nullptr, nullptr);
}

MembersResult ParseMembers(std::string_view text, MemberVisitor& visitor) {
    MembersResult result;
    ParseResult read = Read(text, &visitor, &result.visitorError);
    result.error = std::move(read.error);
    result.isObject = read.value.type == Type::Object;
    if (!result.isObject)
        result.value = std::move(read.value);
    return result;
}

std::string Quote(std::string_view utf8) {
    // nlohmann's serializer escapes quotes, backslashes and control characters and replaces
    // bytes that are not UTF-8 with U+FFFD, so the output is always valid JSON.
    return nlohmann::json(std::string(utf8))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// Doubles from here on are not all whole numbers apart.
constexpr double kExactWholeLimit = 9007199254740992.0; // 2^53

// A whole number below 2^53 written as to_chars writes it, from its integer digits, several times
// faster than the search for the shortest double text (most cost lines are whole yuan). to_chars
// takes the shorter of the plain digits and the scientific form ("1e+05" for 100000), the plain
// digits on a tie. False for every other value, which the caller writes with to_chars.
bool AppendWholeNumber(std::string& out, double value) {
    if (!(std::abs(value) < kExactWholeLimit) || std::trunc(value) != value)
        return false;
    char digits[24];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value));
    if (ec != std::errc())
        return false;
    const char* first = digits[0] == '-' ? digits + 1 : digits;
    const auto length = end - first;
    auto significant = length;
    while (significant > 1 && first[significant - 1] == '0')
        --significant;
    // d[.ddd]e+XX: the exponent has two digits below 10^100.
    const auto scientific = significant + (significant > 1 ? 1 : 0) + 4;
    if (length > scientific)
        return false;
    out.append(digits, end);
    return true;
}

} // namespace

void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {
        out += '0'; // also for -0
        return;
    }
    if (AppendWholeNumber(out, value))
        return;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc())
        out.append(buffer, end);
    else
        out += "null";
}

std::string Number(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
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
