/*
 * Reads job objects from JSON and writes them back. Reader is a json::MemberVisitor: JobFromJson
 * walks an already built tree through Read, while JobFromJsonText hands the Reader to
 * json::ParseMembers, which calls OnMember for each root member as it is parsed. Both paths go
 * through ReadKey, which picks Bool, Integer, an enumeration reader or Paper by key and keeps the
 * first failure in m_error. CheckFoils runs only once every member has been read. The EnumDomain
 * tables serve both for matching captions and for the Allowed text of messages, and JobToJson
 * writes every key as an index.
 */
#include "cli/quote/job_json.h"

#include "platform/text.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace varokin::quotecli {

namespace {

using json::Type;
using json::Value;
using pricing::JobSpec;

// The captions an enumeration index is known by, besides the index itself.
struct Choice {
    int index;
    // The first name is the only one Allowed quotes in a message; every name, trimmed, is matched
    // against a string value.
    std::vector<std::string_view> names;
};

struct EnumDomain {
    int count;           // valid indices 0..count-1
    bool allowNotChosen; // -1 is valid too (paper indices)
    std::vector<Choice> choices;
};

using text::Trim;

// For kLamination this gives 0-2 or "光胶", "哑胶"; for kPaperOrigin it gives -1 (not chosen), 0-1 or
// "进口", "国产".
std::string Allowed(const EnumDomain& domain) {
    std::string text = domain.allowNotChosen ? "-1 (not chosen), " : "";
    text += "0-" + std::to_string(domain.count - 1);
    if (!domain.choices.empty()) {
        text += " or ";
        bool first = true;
        for (const Choice& c : domain.choices) {
            text += first ? "" : ", ";
            text += json::Quote(c.names.front());
            first = false;
        }
    }
    return text;
}

// The stamping foils exclude each other; the grid never sets both.
std::string CheckFoils(const JobSpec& job) {
    // Keys may come in any order, so this is checked against the finished job, not while either
    // key is read.
    if (job.goldStamping && job.silverStamping)
        return "keys \"goldStamping\" and \"silverStamping\": a job has at most one of them "
               "(true)";
    return {};
}

std::string NotAnObject(const Value& root) {
    return "a job must be a JSON object, not " + json::Describe(root);
}

// Reads the members of a job object into a job, key by key.
class Reader : public json::MemberVisitor {
public:
    explicit Reader(JobSpec& job) : m_job(job) {}

    // The tree path: the first key that fails ends the reading, with m_error as the result.
    JobReadResult Read(const Value& root) {
        JobReadResult out;
        if (root.type != Type::Object) {
            out.error = NotAnObject(root);
            return out;
        }
        for (const auto& [key, value] : root.object) {
            if (!ReadKey(key, value, m_job)) {
                out.error = m_error;
                return out;
            }
        }
        out.job = m_job;
        out.error = CheckFoils(m_job);
        return out;
    }

    // The visitor contract of ParseMembers: "" for an accepted member, otherwise the message. The
    // builder keeps only the first message and keeps parsing, so a later syntax error still takes
    // precedence.
    std::string OnMember(std::string_view key, const Value& value) override {
        return ReadKey(key, value, m_job) ? std::string() : m_error;
    }

private:
    // Always false, so that a reader can end with return Fail(...). Messages read like key "run":
    // ..., or key "coverPaper.weight": ... inside Paper.
    bool Fail(std::string_view key, std::string message) {
        m_error = "key " + json::Quote(key) + ": " + message;
        return false;
    }

    // Null means false, the value a fresh job has.
    bool Bool(std::string_view key, const Value& v, bool& out) {
        if (v.type == Type::Null) {
            out = false;
            return true;
        }
        if (v.type != Type::Bool)
            return Fail(key, "expected true or false, got " + json::Describe(v));
        out = v.boolean;
        return true;
    }

    // Null means 0. For 2.5 the trunc test fails and the message asks for a whole number. For
    // 12345678 the message is key "run": 12345678 is out of range; allowed: 0-9999999.
    bool Integer(std::string_view key, const Value& v, std::int32_t& out) {
        if (v.type == Type::Null) {
            out = 0;
            return true;
        }
        const auto range = [] { return "0-" + std::to_string(kMaxKeypadNumber); };
        if (v.type != Type::Number || std::trunc(v.number) != v.number)
            return Fail(key, "expected a whole number " + range() + ", got " + json::Describe(v));
        if (v.number < 0 || v.number > kMaxKeypadNumber)
            return Fail(key, json::Describe(v) + " is out of range; allowed: " + range());
        out = static_cast<std::int32_t>(v.number);
        return true;
    }

    // An index or a caption of the enumeration; nullopt in `out` for null (not chosen).
    bool Enum(std::string_view key, const Value& v, const EnumDomain& domain,
              std::optional<int>& out) {
        // Cleared first, so that null, and -1 in a paper domain, both leave the field not chosen.
        out.reset();
        if (v.type == Type::Null)
            return true;
        if (v.type == Type::Number) {
            const double n = v.number;
            // Only paper domains take -1; elsewhere the range is 0..count-1. In kFolio the number
            // 4 is index 4 (16开), and 7 is refused.
            const int lowest = domain.allowNotChosen ? -1 : 0;
            if (std::trunc(n) != n || n < lowest || n >= domain.count)
                return Fail(key,
                            json::Describe(v) + " is out of range; allowed: " + Allowed(domain));
            if (n >= 0)
                out = static_cast<int>(n);
            return true;
        }
        if (v.type == Type::String) {
            // A string is matched against captions, never parsed as a number. So in kFolio the
            // string "4" is caption 4开, index 1, while the number 4 is index 4.
            const std::string_view text = Trim(v.string);
            for (const Choice& c : domain.choices)
                for (std::string_view name : c.names)
                    if (Trim(name) == text) {
                        out = c.index;
                        return true;
                    }
            return Fail(key,
                        json::Describe(v) + " is not a known choice; allowed: " + Allowed(domain));
        }
        return Fail(key, "expected an index or a caption, got " + json::Describe(v) +
                             "; allowed: " + Allowed(domain));
    }

    template <class E>
    bool OptionalEnum(std::string_view key, const Value& v, const EnumDomain& domain,
                      std::optional<E>& out) {
        std::optional<int> index;
        if (!Enum(key, v, domain, index))
            return false;
        // An unset enumeration stays nullopt rather than becoming index 0.
        out = index ? std::optional<E>(static_cast<E>(*index)) : std::nullopt;
        return true;
    }

    // Enumerations whose index 0 is "none": null reads as 0.
    template <class E>
    bool PlainEnum(std::string_view key, const Value& v, const EnumDomain& domain, E& out) {
        std::optional<int> index;
        if (!Enum(key, v, domain, index))
            return false;
        // These domains have no -1, so an empty index comes only from null, and it reads as 0.
        out = static_cast<E>(index.value_or(0));
        return true;
    }

    bool Paper(std::string_view key, const Value& v, pricing::PaperChoice& out);
    bool ReadKey(std::string_view key, const Value& v, JobSpec& job);

    std::string m_error;
    JobSpec& m_job;
};

// One index can have several spellings (骑马订 and 骑马钉). Only the first spelling appears in messages.
const EnumDomain kForm{
    4,
    false,
    {{0, {"平装本"}}, {1, {"精装本"}}, {2, {"骑马订", "骑马钉"}}, {3, {"单张", "单  张"}}}};
const EnumDomain kSizeStandard{2, false, {{0, {"大度"}}, {1, {"正度"}}}};
const EnumDomain kFolio{7,
                        false,
                        {{0, {"对开", "2开", "2k"}},
                         {1, {"4开", "4", "4k"}},
                         {2, {"8开", "8", "8k"}},
                         {3, {"12开", "12", "12k"}},
                         {4, {"16开", "16", "16k"}},
                         {5, {"32开", "32", "32k"}},
                         {6, {"64开", "64", "64k"}}}};
const EnumDomain kColorScheme{11,
                              false,
                              {{0, {"4+0"}},
                               {1, {"4+1"}},
                               {2, {"4+4"}},
                               {3, {"5+0"}},
                               {4, {"5+1"}},
                               {5, {"5+4"}},
                               {6, {"5+5"}},
                               {7, {"6+0"}},
                               {8, {"6+4"}},
                               {9, {"6+5"}},
                               {10, {"6+6"}}}};
// Index 0 has no caption here; it can only be given as the number 0 or as null.
const EnumDomain kLamination{3, false, {{1, {"光胶"}}, {2, {"哑胶"}}}};
const EnumDomain kUv{3, false, {{1, {"局部UV"}}, {2, {"满版UV"}}}};
const EnumDomain kInnerMulti{4, false, {{1, {"4+4"}}, {2, {"5+5"}}, {3, {"6+6"}}}};
const EnumDomain kInnerMono{3, false, {{1, {"1+1"}}, {2, {"2+2"}}}};
const EnumDomain kMonoPlateKind{2, false, {{0, {"图文制版"}}, {1, {"文字制版", "纯文字制版"}}}};
const EnumDomain kBinding{3, false, {{1, {"有线胶装"}}, {2, {"无线胶装"}}}};
const EnumDomain kPlateKind{
    2, false, {{0, {"PS版印刷", "PS版", "PS"}}, {1, {"CTP版印刷", "CTP版", "CTP"}}}};
// The three paper domains are the only ones that allow -1 for not chosen.
const EnumDomain kPaperOrigin{2, true, {{0, {"进口"}}, {1, {"国产"}}}};
const EnumDomain kPaperWeight{12,
                              true,
                              {{0, {"60", "60g"}},
                               {1, {"70", "70g"}},
                               {2, {"80", "80g"}},
                               {3, {"90", "90g"}},
                               {4, {"105", "105g"}},
                               {5, {"115", "115g"}},
                               {6, {"128", "128g"}},
                               {7, {"157", "157g"}},
                               {8, {"210", "210g"}},
                               {9, {"230", "230g"}},
                               {10, {"250", "250g"}},
                               {11, {"300", "300g"}}}};
const EnumDomain kPaperType{4, true, {{0, {"铜版"}}, {1, {"哑粉"}}, {2, {"胶版"}}, {3, {"蒙肯"}}}};

// "form, sizeStandard, ...": the keys a job allows, for the unknown-key message.
std::string JobKeyList() {
    // Built from kJobKeys, so the message lists the keys in the order JobToJson writes them.
    std::string list;
    for (std::string_view key : kJobKeys)
        list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

bool Reader::Paper(std::string_view key, const Value& v, pricing::PaperChoice& out) {
    // Reset first, so subkeys that are missing keep the values of a fresh PaperChoice.
    out = {};
    if (v.type == Type::Null)
        return true;
    if (v.type != Type::Object)
        return Fail(key, "expected an object with \"origin\", \"weight\" and \"type\", got " +
                             json::Describe(v));
    // Subkeys may come in any order. Duplicate keys are refused by the JSON reader before this
    // point.
    for (const auto& [name, value] : v.object) {
        const std::string path = std::string(key) + "." + name;
        std::optional<int> index;
        const EnumDomain* domain = name == "origin"   ? &kPaperOrigin
                                   : name == "weight" ? &kPaperWeight
                                   : name == "type"   ? &kPaperType
                                                      : nullptr;
        if (!domain)
            return Fail(path, "unknown key; allowed keys: origin, weight, type");
        if (!Enum(path, value, *domain, index))
            return false;
        // Null, or -1 where allowed, is stored as pricing::kPaperNotChosen.
        const std::int32_t chosen = index.value_or(pricing::kPaperNotChosen);
        (name == "origin" ? out.origin : name == "weight" ? out.weight : out.type) = chosen;
    }
    return true;
}

// Keys are compared exactly, so "Run" is an unknown key. Each branch overwrites only its own field
// of job.
bool Reader::ReadKey(std::string_view key, const Value& v, JobSpec& job) {
    if (key == "form")
        return OptionalEnum(key, v, kForm, job.form);
    if (key == "sizeStandard")
        return OptionalEnum(key, v, kSizeStandard, job.sizeStandard);
    if (key == "folio")
        return OptionalEnum(key, v, kFolio, job.folio);
    if (key == "doDesign")
        return Bool(key, v, job.doDesign);
    if (key == "doPlates")
        return Bool(key, v, job.doPlates);
    if (key == "doPrinting")
        return Bool(key, v, job.doPrinting);
    if (key == "coverColors")
        return OptionalEnum(key, v, kColorScheme, job.coverColors);
    if (key == "lamination")
        return PlainEnum(key, v, kLamination, job.lamination);
    if (key == "goldStamping")
        return Bool(key, v, job.goldStamping);
    if (key == "silverStamping")
        return Bool(key, v, job.silverStamping);
    if (key == "embossing")
        return Bool(key, v, job.embossing);
    if (key == "uv")
        return PlainEnum(key, v, kUv, job.uv);
    if (key == "singleSided")
        return Bool(key, v, job.singleSided);
    if (key == "sheetFolding")
        return Bool(key, v, job.sheetFolding);
    if (key == "innerMulti")
        return PlainEnum(key, v, kInnerMulti, job.innerMulti);
    if (key == "innerMono")
        return PlainEnum(key, v, kInnerMono, job.innerMono);
    if (key == "monoPlateKind")
        return OptionalEnum(key, v, kMonoPlateKind, job.monoPlateKind);
    if (key == "binding")
        return PlainEnum(key, v, kBinding, job.binding);
    if (key == "coverPaper")
        return Paper(key, v, job.coverPaper);
    if (key == "innerPaper")
        return Paper(key, v, job.innerPaper);
    if (key == "plateKind")
        return OptionalEnum(key, v, kPlateKind, job.plateKind);
    if (key == "pagesMulti")
        return Integer(key, v, job.pagesMulti);
    if (key == "pagesMono")
        return Integer(key, v, job.pagesMono);
    if (key == "run")
        return Integer(key, v, job.run);
    if (key == "goldArea")
        return Integer(key, v, job.goldArea);
    if (key == "silverArea")
        return Integer(key, v, job.silverArea);
    if (key == "uvArea")
        return Integer(key, v, job.uvArea);
    if (key == "otherAmount")
        return Integer(key, v, job.otherAmount);
    if (key == "withTax")
        return Bool(key, v, job.withTax);
    return Fail(key, "unknown key; allowed keys: " + JobKeyList());
}

// An unset enumeration is written as null, which Enum reads back as unset.
template <class E> std::string IndexOrNull(const std::optional<E>& value) {
    return value ? std::to_string(static_cast<int>(*value)) : std::string("null");
}

// All three subkeys are always written, chosen or not.
std::string PaperJson(const pricing::PaperChoice& p) {
    return "{\"origin\":" + std::to_string(p.origin) + ",\"weight\":" + std::to_string(p.weight) +
           ",\"type\":" + std::to_string(p.type) + "}";
}

} // namespace

// Each call starts from a fresh job, so absent keys keep their defaults.
JobReadResult JobFromJson(const json::Value& value) {
    JobSpec job;
    return Reader(job).Read(value);
}

// The caller's job is kept from call to call, so a sequence of calls builds up one job member by
// member. The foil rule is left to CheckWholeJob.
std::string ReadJobMember(std::string_view key, const json::Value& value, JobSpec& job) {
    return Reader(job).OnMember(key, value);
}

std::string CheckWholeJob(const JobSpec& job) {
    return CheckFoils(job);
}

// Precedence of errors: a JSON syntax error, then a root that is not an object, then the first
// member message, then the foil rule.
JobReadResult JobFromJsonText(std::string_view text) {
    // Member by member: a job line of the batch builds no tree.
    JobReadResult out;
    Reader reader(out.job);
    const json::MembersResult parsed = json::ParseMembers(text, reader);
    if (!parsed.error.empty())
        out.error = "invalid JSON: " + parsed.error;
    else if (!parsed.isObject)
        out.error = NotAnObject(parsed.value);
    else if (!parsed.visitorError.empty())
        out.error = parsed.visitorError;
    else
        out.error = CheckFoils(out.job);
    // On any error the job is reset to a fresh one, so a failed result carries no partly read job
    // and two failed reads compare equal.
    if (!out.Ok())
        out.job = {};
    return out;
}

// Every key is written in kJobKeys order. BatchLineReader tries keys in that order first, and
// reading the text back gives the same job.
std::string JobToJson(const JobSpec& job) {
    const auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    // Widening to long long lets one lambda write both enumerations and int32 counts through
    // to_string.
    const auto i = [](auto e) { return std::to_string(static_cast<long long>(e)); };
    std::string s = "{";
    s += "\"form\":" + IndexOrNull(job.form);
    s += ",\"sizeStandard\":" + IndexOrNull(job.sizeStandard);
    s += ",\"folio\":" + IndexOrNull(job.folio);
    s += ",\"doDesign\":" + b(job.doDesign);
    s += ",\"doPlates\":" + b(job.doPlates);
    s += ",\"doPrinting\":" + b(job.doPrinting);
    s += ",\"coverColors\":" + IndexOrNull(job.coverColors);
    s += ",\"lamination\":" + i(job.lamination);
    s += ",\"goldStamping\":" + b(job.goldStamping);
    s += ",\"silverStamping\":" + b(job.silverStamping);
    s += ",\"embossing\":" + b(job.embossing);
    s += ",\"uv\":" + i(job.uv);
    s += ",\"singleSided\":" + b(job.singleSided);
    s += ",\"sheetFolding\":" + b(job.sheetFolding);
    s += ",\"innerMulti\":" + i(job.innerMulti);
    s += ",\"innerMono\":" + i(job.innerMono);
    s += ",\"monoPlateKind\":" + IndexOrNull(job.monoPlateKind);
    s += ",\"binding\":" + i(job.binding);
    s += ",\"coverPaper\":" + PaperJson(job.coverPaper);
    s += ",\"innerPaper\":" + PaperJson(job.innerPaper);
    s += ",\"plateKind\":" + IndexOrNull(job.plateKind);
    s += ",\"pagesMulti\":" + i(job.pagesMulti);
    s += ",\"pagesMono\":" + i(job.pagesMono);
    s += ",\"run\":" + i(job.run);
    s += ",\"goldArea\":" + i(job.goldArea);
    s += ",\"silverArea\":" + i(job.silverArea);
    s += ",\"uvArea\":" + i(job.uvArea);
    s += ",\"otherAmount\":" + i(job.otherAmount);
    s += ",\"withTax\":" + b(job.withTax);
    s += "}";
    return s;
}

} // namespace varokin::quotecli
