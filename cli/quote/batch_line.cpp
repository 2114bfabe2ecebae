#include "cli/quote/batch_line.h"

#include "cli/quote/json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <simdjson.h>
#include <string>

namespace varokin::quotecli {

namespace {

namespace od = simdjson::ondemand;
using json::Type;
using json::Value;

// A paper choice has three keys; an object with more holds an unknown or a repeated one.
constexpr std::size_t kPaperKeys = 3;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits from `at` on; at least one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > start;
}

// A JSON number (RFC 8259) and nothing else: -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    if (at < text.size() && text[at] == '0')
        ++at;
    else if (!SkipDigits(text, at))
        return false;
    if (at < text.size() && text[at] == '.' && !SkipDigits(text, ++at))
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!SkipDigits(text, at))
            return false;
    }
    return at == text.size();
}

// The number of a token (with the whitespace simdjson keeps behind it), correctly rounded as
// nlohmann's reader rounds it. simdjson 3.0 misreads some numbers of many digits (a 170-digit
// 88888888888.888… came out as 1), so it only finds the token; from_chars reads it. A number
// beyond a double's range is left to the full reader.
bool ReadNumber(std::string_view token, double& out) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                              token.back() == '\r'))
        token.remove_suffix(1);
    if (!IsJsonNumber(token))
        return false;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size();
}

// Reads a null, boolean, number or string into out; false for anything simdjson refuses.
bool ReadScalar(od::value& v, od::json_type type, Value& out) {
    switch (type) {
    case od::json_type::null: {
        bool isNull = false;
        out.type = Type::Null;
        return !v.is_null().get(isNull) && isNull;
    }
    case od::json_type::boolean:
        out.type = Type::Bool;
        return !v.get_bool().get(out.boolean);
    case od::json_type::number: {
        out.type = Type::Number;
        return ReadNumber(v.raw_json_token(), out.number);
    }
    case od::json_type::string: {
        std::string_view s;
        if (v.get_string().get(s))
            return false;
        out.type = Type::String;
        out.string.assign(s);
        return true;
    }
    case od::json_type::array:
    case od::json_type::object:
        break;
    }
    return false;
}

// Reads the value of a job member into out, reusing its storage. Only what a valid job can hold
// is read: a scalar, or an object of scalars with distinct keys (a paper choice). An array, an
// object inside an object, or more keys than a paper choice has are refused by the job reader
// anyway, so they give false and the line goes to the full reader.
bool ReadMemberValue(od::value v, Value& out) {
    od::json_type type;
    if (v.type().get(type))
        return false;
    if (type != od::json_type::object)
        return ReadScalar(v, type, out);
    od::object object;
    if (v.get_object().get(object))
        return false;
    out.type = Type::Object;
    std::size_t count = 0;
    for (auto field : object) {
        std::string_view key;
        od::value child;
        if (count == kPaperKeys || field.unescaped_key().get(key) || field.value().get(child))
            return false;
        const auto earlier = out.object.begin() + static_cast<std::ptrdiff_t>(count);
        if (std::find_if(out.object.begin(), earlier,
                         [&](const json::Member& m) { return m.name == key; }) != earlier)
            return false; // a duplicate key
        if (count == out.object.size())
            out.object.emplace_back();
        json::Member& member = out.object[count++];
        member.name.assign(key);
        od::json_type childType;
        if (child.type().get(childType) || !ReadScalar(child, childType, member.value))
            return false;
    }
    out.object.resize(count);
    return true;
}

// The index of key in kJobKeys, trying `expected` first (lines usually list the keys in the
// order JobToJson writes them); kJobKeys.size() for a key a job does not know.
std::size_t JobKeyIndex(std::string_view key, std::size_t expected) {
    if (expected < kJobKeys.size() && kJobKeys[expected] == key)
        return expected;
    return static_cast<std::size_t>(std::find(kJobKeys.begin(), kJobKeys.end(), key) -
                                    kJobKeys.begin());
}

} // namespace

struct BatchLineReader::Parser {
    od::parser parser;
    std::string padded; // the line with simdjson's padding behind it
    Value value;        // the member being read, its storage kept from line to line
};

BatchLineReader::BatchLineReader() : m_parser(std::make_unique<Parser>()) {}

BatchLineReader::~BatchLineReader() = default;

JobReadResult BatchLineReader::Read(std::string_view line) {
    if (std::optional<pricing::JobSpec> job = ReadFast(line))
        return {*job, {}};
    return JobFromJsonText(line);
}

std::optional<pricing::JobSpec> BatchLineReader::ReadFast(std::string_view line) {
    std::string& padded = m_parser->padded;
    padded.resize(line.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), line.data(), line.size());
    std::memset(padded.data() + line.size(), ' ', simdjson::SIMDJSON_PADDING);

    od::document doc;
    od::object root;
    if (m_parser->parser.iterate(padded.data(), line.size(), padded.size()).get(doc) ||
        doc.get_object().get(root))
        return std::nullopt;

    static_assert(kJobKeys.size() <= 32, "one bit per key");
    std::uint32_t seen = 0;
    std::size_t expected = 0;
    pricing::JobSpec job;
    for (auto field : root) {
        std::string_view key;
        od::value value;
        if (field.unescaped_key().get(key) || field.value().get(value))
            return std::nullopt;
        const std::size_t index = JobKeyIndex(key, expected);
        if (index == kJobKeys.size() || (seen & (1u << index)) != 0)
            return std::nullopt; // unknown or repeated: the full reader has the message
        seen |= 1u << index;
        expected = index + 1;
        if (!ReadMemberValue(value, m_parser->value) ||
            !ReadJobMember(key, m_parser->value, job).empty())
            return std::nullopt;
    }
    // Nothing may follow the object: On-Demand stops reading at its closing brace.
    const char* after = nullptr;
    if (doc.current_location().get(after) != simdjson::OUT_OF_BOUNDS)
        return std::nullopt;
    if (!CheckWholeJob(job).empty())
        return std::nullopt;
    return job;
}

} // namespace varokin::quotecli
