#include "cli/quote/batch_line.h"

#include "cli/quote/json.h"

#include <algorithm>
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

// The number as nlohmann's reader hands it over: integers converted to double, the rest parsed
// as double.
double NumberOf(od::number n) {
    switch (n.get_number_type()) {
    case od::number_type::signed_integer:
        return static_cast<double>(n.get_int64());
    case od::number_type::unsigned_integer:
        return static_cast<double>(n.get_uint64());
    case od::number_type::floating_point_number:
        break;
    }
    return n.get_double();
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
        od::number n;
        if (v.get_number().get(n))
            return false;
        out.type = Type::Number;
        out.number = NumberOf(n);
        return true;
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
