// The strict JSON reader and the writing helpers of varokin-quote, on nlohmann-json: its SAX
// parser reads the text into a Value. Strict means RFC 8259 and nothing more: no comments, no
// trailing commas, no NaN or Infinity, no duplicate keys in an object (checked in linear time,
// however many keys), valid UTF-8 only, and a nesting limit. A UTF-8 byte-order mark before the
// text is skipped, as editors on Windows write one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::quotecli::json {

enum class Type { Null, Bool, Number, String, Array, Object };

struct Member;

struct Value {
    Type type = Type::Null;
    bool boolean = false; // Bool
    double number = 0;    // Number
    std::string string;   // String (UTF-8)
    std::vector<Value> array;
    std::vector<Member> object; // in the order of the text

    // The member named key of an object; nullptr when absent or when this is no object.
    const Value* Find(std::string_view key) const;
};

// One name and value of an object.
struct Member {
    std::string name;
    Value value;
};

// Nesting deeper than this is refused (a job needs three levels).
inline constexpr int kMaxDepth = 64;

struct ParseResult {
    Value value;
    std::string error; // empty on success, else what is wrong and where ("line 3, column 7: ...")

    bool Ok() const { return error.empty(); }
};

// Parses one JSON text: a single value with only whitespace around it.
ParseResult Parse(std::string_view text);

// Takes the members of an object one at a time (ParseMembers).
class MemberVisitor {
public:
    virtual ~MemberVisitor() = default;
    // One member, in the order of the text; returns a message to visit no more members, or "".
    virtual std::string OnMember(std::string_view name, const Value& value) = 0;
};

struct MembersResult {
    bool isObject = false;    // the text's value is an object (its members were visited)
    Value value;              // the text's value when it is no object
    std::string error;        // a JSON error as in ParseResult; takes precedence
    std::string visitorError; // the message the visitor stopped with

    bool Ok() const { return error.empty() && visitorError.empty(); }
};

// Parses one JSON text like Parse, but hands each member of the root object to the visitor as
// soon as its value is read and keeps none of them: a job line costs no tree of its own. The
// text is read to its end even after the visitor stopped, so JSON errors are always found.
MembersResult ParseMembers(std::string_view text, MemberVisitor& visitor);

// A JSON string literal with the quotes, escaping what must be escaped (UTF-8 passes through,
// bytes that are not UTF-8 become U+FFFD).
std::string Quote(std::string_view utf8);
// The shortest text that reads back as the same double ("549.186", "1e+21"); "null" for NaN and
// infinities, which JSON cannot hold.
std::string Number(double value);
// Number, appended to out (the batch writes thousands of them per second).
void AppendNumber(std::string& out, double value);
// A short description of a value for error messages: the value itself for numbers, booleans,
// null and short strings, or its type.
std::string Describe(const Value& value);

} // namespace varokin::quotecli::json
