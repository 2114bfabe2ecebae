// L_CXmlRec: paths, their resolution and the searches built on them.
#include "common/xml_rec.h"
#include "platform/numbers.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kAnyIndex = -101;

// Accepts at most one leading sign followed by one or more decimal digits. For example, "12" and
// "-3" pass, while "", "+" and "1a" fail. Range is not checked here.
bool IsNumber(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The position of the "]" closing the bracket opened at open, skipping quoted text; npos if none.
size_t BracketClose(std::string_view s, size_t open) {
    char quote = 0;
    for (size_t i = open + 1; i < s.size(); ++i) {
        if (quote != 0) {
            if (s[i] == quote)
                quote = 0;
        } else if (s[i] == '"' || s[i] == '\'') {
            quote = s[i];
        } else if (s[i] == ']') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The end of the step starting at begin: the next "/" outside brackets, or the end of the path
// (so that a condition value may hold "/").
size_t StepEnd(std::string_view path, size_t begin) {
    // A "[" with no matching "]" makes the rest of the path one step. For example, in
    // a[@k="x/y"]/b the first step ends at the "/" after "]", not at the "/" inside the quotes.
    for (size_t i = begin; i < path.size(); ++i) {
        if (path[i] == '[') {
            const size_t close = BracketClose(path, i);
            if (close == std::string_view::npos)
                return path.size();
            i = close;
        } else if (path[i] == '/') {
            return i;
        }
    }
    return path.size();
}

// Wraps the string's bytes without copying, so the view is valid only while that ZdcString is
// unchanged.
std::string_view View(const ZdcString& s) {
    return std::string_view(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

std::string_view Unquote(std::string_view v) {
    // Strips outer quotes only when both ends carry the same quote character. For example, 'x" and
    // a lone " are returned as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

// ---- paths ----

bool L_CXmlRec::ParseStep(std::string_view text, Step& step) {
    // Resetting first keeps an index or condition from an earlier parse out of this step.
    step = Step();
    const size_t open = text.find('[');
    if (open == std::string_view::npos) {
        step.name = text;
        // A step with no name, such as "[1]", fails.
        return !step.name.empty();
    }
    step.name = text.substr(0, open);
    const size_t close = BracketClose(text, open);
    // With no closing "]", only the name is kept and the bracket text is dropped.
    if (close != std::string_view::npos) {
        const std::string_view first = text.substr(open + 1, close - open - 1);
        std::string_view second;
        bool hasSecond = false;
        // A second bracket counts only if it follows the first directly.
        if (close + 1 < text.size() && text[close + 1] == '[') {
            const size_t close2 = BracketClose(text, close + 1);
            if (close2 != std::string_view::npos) {
                second = text.substr(close + 2, close2 - close - 2);
                hasSecond = true;
            }
        }
        // Examples of the four cases: item[2] gives index 2; item[2][@id=x] gives index 2 and
        // condition @id=x; item[][c] gives condition c; item[@id=x][2] gives index 2 and condition
        // @id=x. In item[a][b], neither bracket is a number, so b is ignored.
        if (IsNumber(first)) {
            step.index = varokin::ParseInt(first);
            step.condition = second;
        } else if (first.empty()) {
            step.condition = second;
        } else if (hasSecond && IsNumber(second)) {
            step.index = varokin::ParseInt(second);
            step.condition = first;
        } else {
            step.condition = first;
        }
    }
    return !step.name.empty();
}

// A leading "//" sets descendant on the first step. A leading "/" forces anchoring even when the
// caller passed false.
bool L_CXmlRec::ParsePath(std::string_view text, bool anchored, Path& path) {
    path.steps.clear();
    path.anchored = anchored;
    path.descendants = false;
    bool descendant = false;
    if (text.substr(0, 2) == "//") {
        descendant = true;
        path.descendants = true;
        text.remove_prefix(2);
    } else if (text.substr(0, 1) == "/") {
        path.anchored = true;
        text.remove_prefix(1);
    }
    // "/" or "//" alone, or an empty path, fails.
    if (text.empty())
        return false;
    size_t begin = 0;
    while (true) {
        const size_t end = StepEnd(text, begin);
        const std::string_view piece = text.substr(begin, end - begin);
        // An empty piece comes from "a//b" and marks the next step as descendant. It also switches
        // the whole path to descendant resolution.
        if (piece.empty()) {
            // The second "/" of a "//" (or a trailing "/").
            descendant = true;
            path.descendants = true;
        } else {
            Step step;
            if (!ParseStep(piece, step))
                return false;
            step.descendant = descendant;
            descendant = false;
            path.steps.push_back(step);
        }
        if (end >= text.size())
            break;
        begin = end + 1;
    }
    // A trailing "/" leaves descendant set and so fails. For example, "a/" is rejected.
    return !path.steps.empty() && !descendant;
}

// Nodes are stored in document order, and m_subtreeEnd gives the index just past a node's subtree.
// Each jump to m_subtreeEnd[j] therefore skips a child's descendants. The callback returns false
// to stop the walk.
void L_CXmlRec::ForEachChild(int node, const std::function<bool(int)>& visit) {
    // Builds the structure tables before m_subtreeEnd is read.
    EnsureStructure();
    const int end = m_subtreeEnd[static_cast<size_t>(node)];
    const int childLevel = m_nodes[static_cast<size_t>(node)].level + 1;
    for (int j = node + 1; j < end; j = m_subtreeEnd[static_cast<size_t>(j)]) {
        if (m_nodes[static_cast<size_t>(j)].level == childLevel && !visit(j))
            return;
    }
}

// Returns the index of the first child with that name, or the last such child when last is true,
// because the callback keeps going only while last is true. It returns -1 and leaves value
// untouched when there is none.
int L_CXmlRec::ChildWithValue(int node, std::string_view name, std::string* value, bool last) {
    int found = -1;
    ForEachChild(node, [&](int child) {
        if (!NameIs(child, name))
            return true;
        found = child;
        return last;
    });
    if (found >= 0 && value != nullptr) {
        const ZdcString v = ValueString(found);
        value->assign(static_cast<const char*>(v), static_cast<size_t>(v.Length()));
    }
    return found;
}

// Accepts four forms: @a (attribute exists), @a=v (attribute equals the unquoted v), c (a child
// named c exists) and c=v (some child named c has value v). The split is at the first "=", and
// values compare byte for byte. For example, @id="7" holds when attribute id is 7.
bool L_CXmlRec::ConditionHolds(int node, std::string_view condition) {
    if (condition.empty())
        return true;
    std::string_view c = condition;
    if (c[0] == '@') {
        c.remove_prefix(1);
        const size_t eq = c.find('=');
        if (eq == std::string_view::npos)
            return FindAttribute(node, c, nullptr);
        std::string value;
        return FindAttribute(node, c.substr(0, eq), &value) && value == Unquote(c.substr(eq + 1));
    }
    const size_t eq = c.find('=');
    if (eq == std::string_view::npos)
        return ChildWithValue(node, c, nullptr, false) >= 0;
    const std::string_view name = c.substr(0, eq);
    const std::string_view wanted = Unquote(c.substr(eq + 1));
    bool holds = false;
    ForEachChild(node, [&](int child) {
        if (NameIs(child, name) && View(ValueString(child)) == wanted)
            holds = true;
        // Returning false once a match is found stops the walk early.
        return !holds;
    });
    return holds;
}

bool L_CXmlRec::StepMatches(int node, const Step& step) {
    if (!NameIs(node, step.name))
        return false;
    // kAnyIndex skips the position test, so only the name and condition decide.
    if (step.index != kAnyIndex) {
        EnsureSiblingIndex();
        if (m_siblingIndex[static_cast<size_t>(node)] != step.index)
            return false;
    }
    return ConditionHolds(node, step.condition);
}

// The first step is sought linearly from start, and anchoring limits it to level-0 nodes.
// remaining starts at the index and drops for every node with the right name, so index 0 is tested
// at the first candidate and index 2 at the third.
int L_CXmlRec::ResolvePlain(const Path& path, int start) {
    const int count = static_cast<int>(m_nodes.size());
    const Step& first = path.steps.front();
    int remaining = first.index;
    int match = -1;
    for (int j = start; j < count && match < 0; ++j) {
        if (!NameIs(j, first.name) || (path.anchored && m_nodes[static_cast<size_t>(j)].level != 0))
            continue;
        if (first.index != kAnyIndex)
            --remaining;
        // Unanchored, only the one candidate at the index is tested. If its condition fails, the
        // next candidate drives remaining below -1 and ends the loop. Anchored, every candidate
        // from the index onward is tested until a condition holds.
        const bool tested =
            first.index == kAnyIndex || (path.anchored ? remaining <= -1 : remaining == -1);
        if (tested && ConditionHolds(j, first.condition))
            match = j;
        else if (!path.anchored && first.index != kAnyIndex && remaining < -1)
            break;
    }
    if (match < 0)
        return -1;

    // Each later step looks only at direct children (level + 1) of the previous match. Candidates
    // are counted by name the same way, but only the exact indexed one is ever tested.
    for (size_t k = 1; k < path.steps.size(); ++k) {
        const Step& step = path.steps[k];
        const int previous = match;
        const long long previousEnd = ValueEnd(previous);
        const int level = m_nodes[static_cast<size_t>(previous)].level + 1;
        remaining = step.index;
        match = -1;
        for (int j = previous + 1;; ++j) {
            // Running off the node list is the only exit that sets m_error.
            if (j >= count) {
                m_error = kErrNotFound;
                return -1;
            }
            // A node whose value ends past the previous match's value lies outside that element,
            // so the step fails.
            if (ValueEnd(j) > previousEnd)
                return -1;
            if (m_nodes[static_cast<size_t>(j)].level != level || !NameIs(j, step.name))
                continue;
            if (step.index != kAnyIndex)
                --remaining;
            if ((step.index == kAnyIndex || remaining == -1) && ConditionHolds(j, step.condition)) {
                match = j;
                break;
            }
        }
    }
    return match;
}

// Matches from the last step upward through parents. A step after "//" may match any ancestor,
// while other steps must match the immediate parent. For example, with a//b/c, the node must be c,
// its parent b, and some ancestor of b named a.
bool L_CXmlRec::MatchesDescendantPath(int node, const Path& path) {
    const int last = static_cast<int>(path.steps.size()) - 1;
    if (!StepMatches(node, path.steps[static_cast<size_t>(last)]))
        return false;
    EnsureStructure();
    int current = node;
    for (int k = last - 1; k >= 0; --k) {
        const Step& step = path.steps[static_cast<size_t>(k)];
        int up = m_parent[static_cast<size_t>(current)];
        if (path.steps[static_cast<size_t>(k) + 1].descendant) {
            while (up >= 0 && !StepMatches(up, step))
                up = m_parent[static_cast<size_t>(up)];
        } else if (up >= 0 && !StepMatches(up, step)) {
            up = -1;
        }
        if (up < 0)
            return false;
        current = up;
    }
    // An anchored path without a leading "//" also needs its topmost matched ancestor at level 0.
    if (path.anchored && !path.steps.front().descendant &&
        m_nodes[static_cast<size_t>(current)].level != 0)
        return false;
    return true;
}

int L_CXmlRec::ResolveDescendants(const Path& path, int start) {
    // Returns the first node at or after start, in document order, that satisfies the whole path;
    // a negative start begins at node 0. Each node tested walks its ancestor chain.
    for (int j = std::max(start, 0); j < static_cast<int>(m_nodes.size()); ++j)
        if (MatchesDescendantPath(j, path))
            return j;
    return -1;
}

int L_CXmlRec::Resolve(std::string_view text, int start, bool anchored) {
    // The parsed path lives in m_path and is overwritten on every call. A parse failure returns -1
    // without touching m_error.
    if (!ParsePath(text, anchored, m_path))
        return -1;
    return m_path.descendants ? ResolveDescendants(m_path, start) : ResolvePlain(m_path, start);
}

// ---- searches ----

int L_CXmlRec::SetMatch(int i, ZdcString& value, ZdcString& attributes) {
    // Makes i the current node and fills both outputs; returns i so callers can return it
    // directly.
    m_current = i;
    value = ValueString(i);
    attributes = AttributeString(i);
    return i;
}

int L_CXmlRec::FindFirstImpl(std::string_view path, ZdcString& value, ZdcString& attributes,
                             int start, bool anchored) {
    m_error = 0;
    if (!ValidNode(start)) {
        m_error = kErrIndexOutOfRange;
        // An invalid start also resets the current node to 0.
        m_current = 0;
        value = "";
        attributes = "";
        return -1;
    }
    // The path may lie in one of the output strings: resolve a copy of it.
    char small[256];
    std::string large;
    std::string_view copy;
    // Paths under 256 bytes are copied to the stack; longer ones go to a std::string.
    if (path.size() < sizeof small) {
        std::memcpy(small, path.data(), path.size());
        copy = std::string_view(small, path.size());
    } else {
        large.assign(path);
        copy = large;
    }
    const int match = Resolve(copy, start, anchored);
    // On failure the current node is reset to 0, but m_lastPath keeps the previous path.
    if (match < 0) {
        m_current = 0;
        value = "";
        attributes = "";
        return -1;
    }
    // Recorded only on success; FindNext re-parses it to continue the search.
    m_lastPath.SetContent(copy.data(), static_cast<long long>(copy.size()));
    return SetMatch(match, value, attributes);
}

// Starts at node 0, unanchored, and discards the attributes.
int L_CXmlRec::FindFirst(const ZdcString& path, ZdcString& value) {
    ZdcString attributes;
    return FindFirst(path, value, attributes, 0, false);
}

int L_CXmlRec::FindFirst(const char* path, ZdcString& value) {
    ZdcString attributes;
    return FindFirst(path, value, attributes, 0, false);
}

int L_CXmlRec::FindFirst(const ZdcString& path, ZdcString& value, ZdcString& attributes, int start,
                         bool anchored) {
    return FindFirstImpl(View(path), value, attributes, start, anchored);
}

int L_CXmlRec::FindFirst(const char* path, ZdcString& value, ZdcString& attributes, int start,
                         bool anchored) {
    // A null path becomes an empty one, which ParsePath rejects, so the result is -1.
    return FindFirstImpl(path != nullptr ? std::string_view(path) : std::string_view(), value,
                         attributes, start, anchored);
}

int L_CXmlRec::FindNext(ZdcString& value, ZdcString& attributes) {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        value = "";
        attributes = "";
        return -1;
    }
    int match = -1;
    Path path;
    const std::string_view last(static_cast<const char*>(m_lastPath),
                                static_cast<size_t>(m_lastPath.Length()));
    // Any path containing "//" resumes the full descendant search just after the current node.
    if (ParsePath(last, false, path) && path.descendants) {
        match = ResolveDescendants(path, m_current + 1);
    } else {
        // Forward to the next node of the same level and name; a node of a lower level ends the
        // search (the parent has ended).
        const int count = static_cast<int>(m_nodes.size());
        const int level = m_nodes[static_cast<size_t>(m_current)].level;
        const std::string_view name = NameOf(m_current);
        // A plain path is continued by name alone: the index and conditions of the original path
        // are not rechecked. Because the search stops at the first shallower node, only later
        // siblings of the current node can match.
        for (int j = m_current + 1; j < count; ++j) {
            const int jLevel = m_nodes[static_cast<size_t>(j)].level;
            if (jLevel < level)
                break;
            if (jLevel == level && NameIs(j, name)) {
                match = j;
                break;
            }
        }
    }
    if (match < 0) {
        m_error = kErrNotFound;
        value = "";
        attributes = "";
        return -1;
    }
    return SetMatch(match, value, attributes);
}

// Rebuilds the current element as <name attributes>value</name> from its parts. The space after
// the name is written even with no attributes, for example <a >v</a>. The current node does not
// move, and 0 is returned on success.
int L_CXmlRec::GetWholeNode(ZdcString& out) {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        out = "";
        return -1;
    }
    const std::string_view name = NameOf(m_current);
    const std::string attributes = AttributeText(m_current);
    // Copied straight from the text: a group element can hold megabytes.
    const std::string_view value = ValueView(m_current);
    const long long total = 2LL * static_cast<long long>(name.size()) +
                            static_cast<long long>(attributes.size() + value.size()) + 5;
    // Clears the output and reserves room for the combined parts, so the appends below avoid
    // repeated growth.
    out.SetContent(nullptr, 0);
    out.Reserve(total);
    const auto put = [&out](std::string_view bytes) {
        out.InsertBytes(out.Length(), bytes.data(), static_cast<long long>(bytes.size()));
    };
    put("<");
    put(name);
    put(" ");
    put(attributes);
    put(">");
    put(value);
    put("</");
    put(name);
    put(">");
    return 0;
}

// Reports the current node without moving it; index receives its position.
int L_CXmlRec::Current(ZdcString& value, ZdcString& attributes, int& index) {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        index = -1;
        value = "";
        attributes = "";
        return -1;
    }
    index = m_current;
    value = ValueString(m_current);
    attributes = AttributeString(m_current);
    return 0;
}

// ---- lists of matches ----

void L_CXmlRec::FillMatches(const ZdcString& path) {
    // Collects every FindFirst/FindNext match into m_fields as newly allocated fields, after
    // emptying the previous list. The current node and m_lastPath are restored afterwards, so
    // building a list does not move the cursor.
    ClearFields(m_fields);
    const int savedCurrent = m_current;
    const ZdcString savedPath = m_lastPath;
    ZdcString value;
    ZdcString attributes;
    for (int i = FindFirst(path, value, attributes, 0, false); i >= 0;
         i = FindNext(value, attributes))
        m_fields.Add(new L_CXmlField(MakeField(i)));
    m_current = savedCurrent;
    m_lastPath = savedPath;
    // Cleared because the FindNext loop always ends by setting kErrNotFound.
    m_error = 0;
}

// Returns a pointer to the member list, which the next Field, Count or GetAt call refills.
ZdcDynarray* L_CXmlRec::Field(const ZdcString& path) {
    if (path.Length() == 0) {
        ClearFields(m_fields);
        m_error = kErrEmptyPath;
        return &m_fields;
    }
    FillMatches(path);
    return &m_fields;
}

ZdcDynarray* L_CXmlRec::Field(const char* path) {
    return Field(ZdcString(path));
}

// Looks up only the first match and restores the cursor afterwards. An empty path reports
// kErrNotFound.
int L_CXmlRec::Field(const ZdcString& path, ZdcString& value) {
    const int savedCurrent = m_current;
    const ZdcString savedPath = m_lastPath;
    ZdcString attributes;
    const int found = path.Length() == 0 ? -1 : FindFirst(path, value, attributes, 0, false);
    m_current = savedCurrent;
    m_lastPath = savedPath;
    if (found < 0) {
        value = "";
        m_error = kErrNotFound;
        return -1;
    }
    m_error = 0;
    return 0;
}

int L_CXmlRec::Field(const char* path, ZdcString& value) {
    return Field(ZdcString(path), value);
}

// Builds the full match list just to count it, replacing m_fields.
int L_CXmlRec::Count(const ZdcString& path) {
    ZdcDynarray* list = Field(path);
    return list->Count();
}

int L_CXmlRec::Count(const char* path) {
    return Count(ZdcString(path));
}

// Rebuilds the whole list on every call, so looping i over a path repeats the search each time. An
// out-of-range i returns null with kErrNotFound.
L_CXmlField* L_CXmlRec::GetAt(const char* path, int i) {
    ZdcDynarray* list = Field(path);
    if (i < 0 || i >= list->Count()) {
        m_error = kErrNotFound;
        return nullptr;
    }
    return static_cast<L_CXmlField*>(list->Position(i));
}
