// L_CXmlRec: construction, parsing, the derived structure and the attribute helpers.
#include "common/memory_hint.h"
#include "common/xml_rec.h"
#include "common/xml_text.h"
#include "platform/numbers.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

using namespace tavicore::xml;

namespace {

// The last node seen on each nesting level (levels may go negative after stray end tags).
class LastNodeByLevel {
public:
    // Returns -1 for a level that has no node yet. Levels of 0 and above live in the vector, and
    // negative ones in the map.
    int Get(int level) const {
        if (level >= 0)
            return level < static_cast<int>(m_levels.size()) ? m_levels[static_cast<size_t>(level)]
                                                             : -1;
        const auto it = m_negative.find(level);
        return it == m_negative.end() ? -1 : it->second;
    }
    void Set(int level, int node) {
        if (level >= 0) {
            if (level >= static_cast<int>(m_levels.size()))
                m_levels.resize(static_cast<size_t>(level) + 1, -1);
            m_levels[static_cast<size_t>(level)] = node;
        } else {
            m_negative[level] = node;
        }
    }

private:
    std::vector<int> m_levels;
    std::unordered_map<int, int> m_negative;
};

// A name fills at most the 30 bits a descriptor keeps for it (a longer one is read cut short).
unsigned ClampedNameLength(size_t n) {
    return static_cast<unsigned>(std::min<size_t>(n, (1u << 30) - 1));
}

// Looks for "<LENGTH" in a node's attribute text and reads a number starting 8 bytes after it, one
// byte past the marker. A missing marker, a marker at the very end or a negative number all give
// -1.
int DeclaredLength(const std::string& internal) {
    const size_t pos = internal.find("<LENGTH");
    if (pos == std::string::npos)
        return -1;
    const size_t numberAt = pos + 8;
    if (numberAt >= internal.size())
        return -1;
    const int n = varokin::ParseInt(std::string_view(internal).substr(numberAt));
    return n >= 0 ? n : -1;
}

} // namespace

// ---- construction ----

L_CXmlRec::L_CXmlRec() = default;

// Takes the text, parses it and selects node 0.
L_CXmlRec::L_CXmlRec(const ZdcString& text) {
    SetText(text);
}

L_CXmlRec::L_CXmlRec(const char* text) {
    SetText(ZdcString(text));
}

// Copies only the text and parses it again, so every derived array is rebuilt for this object. The
// other object's selection is kept only if it is a valid node here; otherwise node 0 is selected.
L_CXmlRec::L_CXmlRec(const L_CXmlRec& other) : m_text(other.m_text) {
    Parse();
    m_current = ValidNode(other.m_current) ? other.m_current : 0;
}

L_CXmlRec& L_CXmlRec::operator=(const L_CXmlRec& /*other*/) {
    return *this;
}

L_CXmlRec::~L_CXmlRec() {
    // Both lists own their fields: ClearFields deletes each one before closing the list.
    ClearFields(m_fields);
    ClearFields(m_childFields);
}

// Node 0 is selected whether or not the parse succeeds.
void L_CXmlRec::SetText(const ZdcString& text) {
    m_text = text;
    m_text.AllTrim();
    Parse();
    m_current = 0;
}

// A start tag without ">" also ends as kErrParseFailed, because the count check at the end of
// Parse overwrites kErrStartTagUnclosed. Only a failed parse gives -1.
int L_CXmlRec::InitXmlRec(const ZdcString& text) {
    SetText(text);
    return m_error == kErrParseFailed ? -1 : 0;
}

L_CXmlRec& L_CXmlRec::operator+=(const ZdcString& text) {
    // The text grows without a new parse, so the nodes and the selection still describe the old
    // text until something parses again.
    m_text += text;
    return *this;
}

L_CXmlRec& L_CXmlRec::operator+=(const L_CXmlField& field) {
    Append(field);
    return *this;
}

// Deletes each entry as an L_CXmlField, then closes the list.
void L_CXmlRec::ClearFields(ZdcDynarray& list) {
    for (int i = 0; i < list.Used(); ++i)
        delete static_cast<L_CXmlField*>(list.Position(i));
    list.Close();
}

// ---- parsing ----

void L_CXmlRec::Parse() {
    // Rebuilds every node from the text in one pass over the "<" bytes. The structure and sibling
    // caches are dropped, and value lengths are left for the lazy passes below.
    m_nodes.clear();
    m_attributes.clear();
    m_childNodes.clear();
    m_subtreeEnd.clear();
    m_parent.clear();
    m_siblingIndex.clear();
    m_structureReady = false;
    m_siblingIndexReady = false;
    m_error = 0;

    const char* text = m_text;
    const long long length = m_text.Length();
    // Starting at -1 puts the first start tag on level 0.
    int depth = -1;
    // Each "<" handled counts as an opening and each ">" found counts as a closing. They differ
    // only when a start tag has no ">", which the check at the end treats as a failed parse.
    long long openings = 0;
    long long closings = 0;
    // For each node, the previous node on its level: an end tag looks for its start tag along it.
    std::vector<int> previousOnLevel;
    LastNodeByLevel lastOnLevel;
    // Never more nodes than "<" bytes: reserving that many avoids every reallocation, and the
    // capacity that stays unused is never touched.
    const size_t most = static_cast<size_t>(std::count(text, text + length, '<'));
    m_nodes.reserve(most);
    previousOnLevel.reserve(most);
    // A memory hint over the two arrays just reserved; no result is used.
    tavicore::AdviseHugePages(m_nodes.data(), most * sizeof(NodeDec));
    tavicore::AdviseHugePages(previousOnLevel.data(), most * sizeof(int));

    // Gives the offset of the next "<" at or after from, or -1 when there is none.
    const auto next = [&](long long from) -> long long {
        if (from >= length)
            return -1;
        const void* hit = std::memchr(text + from, '<', static_cast<size_t>(length - from));
        return hit == nullptr ? -1 : static_cast<const char*>(hit) - text;
    };

    long long pos = next(0);
    while (pos >= 0) {
        ++openings;
        if (pos + 1 < length && text[pos + 1] == '/') {
            const void* gtHit =
                std::memchr(text + pos + 1, '>', static_cast<size_t>(length - pos - 1));
            if (gtHit == nullptr) {
                // An end tag without ">" ends the parse quietly with the nodes found so far.
                --openings;
                break;
            }
            const long long gt = static_cast<const char*>(gtHit) - text;
            // The name is the raw bytes between "</" and ">", with no trimming.
            const std::string_view name(text + pos + 2, static_cast<size_t>(gt - pos - 2));
            // Walks back along the current level to the nearest start tag with that name. For
            // "<a><b>x</b></a>", "</b>" finds b, whose value starts at 6, and gives it length 7 -
            // 6 = 1. An end tag that matches nothing still lowers the depth.
            int j = lastOnLevel.Get(depth);
            while (j >= 0 && !NameIs(j, name))
                j = previousOnLevel[static_cast<size_t>(j)];
            if (j >= 0) {
                NodeDec& node = m_nodes[static_cast<size_t>(j)];
                node.valueLength = static_cast<int>(pos - node.valueStart);
            }
            --depth;
            ++closings;
            pos = next(gt + 1);
            continue;
        }

        ++depth;
        const void* gtHit = std::memchr(text + pos, '>', static_cast<size_t>(length - pos));
        if (gtHit == nullptr) {
            m_error = kErrStartTagUnclosed;
            break;
        }
        ++closings;
        const long long gt = static_cast<const char*>(gtHit) - text;
        NodeDec node;
        node.start = static_cast<int>(pos);
        node.level = depth;
        node.valueStart = static_cast<int>(gt + 1);
        // A "/" right before ">" makes a self-closing tag: its value length is 0 and it needs no
        // end tag.
        const bool emptyElement = text[gt - 1] == '/';
        const long long tagEnd = emptyElement ? gt - 1 : gt;
        if (emptyElement) {
            node.valueLength = 0;
        } else {
            node.valueLength = -1;
            node.needsEnd = 1;
        }
        const std::string_view tagText(text + pos + 1,
                                       static_cast<size_t>(std::max(tagEnd - pos - 1, 0LL)));
        long long skip = 0;
        if (std::memchr(tagText.data(), ' ', tagText.size()) == nullptr) {
            // No attributes: the trimmed tag text is the name.
            const std::string_view name = TrimBoth(tagText);
            // An empty name points just past "<" with length 0.
            node.nameStart = static_cast<int>(name.empty() ? pos + 1 : name.data() - text);
            node.nameLength = ClampedNameLength(name.size());
        } else {
            SplitTag split = Split(tagText);
            node.nameStart = static_cast<int>(pos + 1 + static_cast<long long>(split.nameOffset));
            node.nameLength = ClampedNameLength(split.nameLength);
            if (!split.attributes.empty()) {
                NodeAttributes attributes;
                // Nodes are pushed in order, so m_attributes stays sorted by node index, which
                // AttributesOf's binary search relies on.
                attributes.node = static_cast<int>(m_nodes.size());
                attributes.declaredLength = DeclaredLength(split.attributes);
                attributes.text.SetContent(split.attributes.data(),
                                           static_cast<long long>(split.attributes.size()));
                // The value's declared length is skipped, so the next "<" search starts after it.
                skip = std::max(attributes.declaredLength, 0);
                node.hasAttributes = 1;
                m_attributes.push_back(std::move(attributes));
            }
        }
        const int index = static_cast<int>(m_nodes.size());
        m_nodes.push_back(node);
        // Links the node to the previous node on its level, forming the chain an end tag walks
        // back along.
        previousOnLevel.push_back(lastOnLevel.Get(depth));
        lastOnLevel.Set(depth, index);
        // A self-closing tag opens no level, so the next tag gets the same depth.
        if (emptyElement)
            --depth;
        // A declared LENGTH lets the value hold "<" and ">": the parse resumes after it.
        pos = next(std::min(gt + 1 + skip, length));
    }

    if (openings != closings) {
        m_error = kErrParseFailed;
        // A failed parse leaves no nodes at all, not the ones found so far.
        m_nodes.clear();
        m_attributes.clear();
    }
}

// Parses again and clamps the wanted selection: with 3 nodes, 5 becomes 2 and -1 becomes 0.
void L_CXmlRec::Reparse(int current) {
    Parse();
    const int count = static_cast<int>(m_nodes.size());
    m_current = count == 0 ? 0 : std::clamp(current, 0, count - 1);
}

// Derives each node's subtree end and parent from the levels in one stack pass, cached until the
// next parse. With levels 0,1,1,0, the subtree ends are [3,2,3,4] and the parents are [-1,0,0,-1].
void L_CXmlRec::EnsureStructure() {
    if (m_structureReady)
        return;
    const int count = static_cast<int>(m_nodes.size());
    m_subtreeEnd.assign(static_cast<size_t>(count), count);
    m_parent.assign(static_cast<size_t>(count), -1);
    std::vector<int> open;
    for (int i = 0; i < count; ++i) {
        const int level = m_nodes[static_cast<size_t>(i)].level;
        // Node i closes every open node on its level or deeper, and i is the first node after
        // their subtrees.
        while (!open.empty() && m_nodes[static_cast<size_t>(open.back())].level >= level) {
            m_subtreeEnd[static_cast<size_t>(open.back())] = i;
            open.pop_back();
        }
        // Only an open node exactly one level up is a parent; after a jump of two levels the node
        // keeps -1.
        if (!open.empty() && m_nodes[static_cast<size_t>(open.back())].level == level - 1)
            m_parent[static_cast<size_t>(i)] = open.back();
        open.push_back(i);
    }
    m_structureReady = true;
}

// Gives each node its 0-based rank among earlier nodes with the same parent and name. The key is
// the parent's raw bytes followed by the name. Nodes with parent -1 share one counter per name.
void L_CXmlRec::EnsureSiblingIndex() {
    if (m_siblingIndexReady)
        return;
    EnsureStructure();
    std::unordered_map<std::string, int> seen;
    m_siblingIndex.assign(m_nodes.size(), 0);
    std::string key;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const int parent = m_parent[i];
        key.assign(reinterpret_cast<const char*>(&parent), sizeof parent);
        key.append(NameOf(static_cast<int>(i)));
        m_siblingIndex[i] = seen[key]++;
    }
    m_siblingIndexReady = true;
}

// Returns -1 when the value end can't be found or a declared length runs past the text.
int L_CXmlRec::KnownValueLength(int i) {
    EnsureValueLength(i);
    const NodeDec& node = m_nodes[static_cast<size_t>(i)];
    if (node.valueLength < 0 ||
        static_cast<long long>(node.valueStart) + node.valueLength > m_text.Length())
        return -1;
    return node.valueLength;
}

// -1 means not yet computed. A declared LENGTH wins; otherwise the search below runs once and
// stores -2 when it finds nothing, so later calls return early.
void L_CXmlRec::EnsureValueLength(int i) {
    NodeDec& node = m_nodes[static_cast<size_t>(i)];
    if (node.valueLength != -1)
        return;
    if (node.hasAttributes) {
        const int declared = AttributesOf(i)->declaredLength;
        if (declared >= 0) {
            node.valueLength = declared;
            return;
        }
    }
    // The element ends at the next node not deeper than itself (or the end of the text); the
    // last end tag of its name before that ends the value.
    EnsureStructure();
    const int after = m_subtreeEnd[static_cast<size_t>(i)];
    const long long limit = after < static_cast<int>(m_nodes.size())
                                ? m_nodes[static_cast<size_t>(after)].start
                                : m_text.Length();
    const std::string close = "</" + std::string(NameOf(i)) + ">";
    // Looks for the last "</name>" from the value start up to the start of the node after the
    // subtree, or up to the end of the text. A negative result means there is none.
    const long long end = LastOccurrence(m_text, node.valueStart, limit, close);
    node.valueLength = end >= 0 ? static_cast<int>(end - node.valueStart) : -2;
}

long long L_CXmlRec::ValueEnd(int i) {
    EnsureValueLength(i);
    const NodeDec& node = m_nodes[static_cast<size_t>(i)];
    // Gives one past the value's last byte; callers must check the length first.
    return static_cast<long long>(node.valueStart) + node.valueLength;
}

// Gives the offset just after the whole element. A self-closing tag ends at valueStart, just past
// its "/>". Otherwise the end is the value end plus "</name>" when that end tag follows, or the
// bare value end when it doesn't. The result is -1 when the end is unknown or lies past the text.
long long L_CXmlRec::ElementEnd(int i) {
    EnsureValueLength(i);
    const NodeDec& node = m_nodes[static_cast<size_t>(i)];
    if (!node.needsEnd)
        return node.valueStart;
    if (node.valueLength < 0)
        return -1;
    const long long end = static_cast<long long>(node.valueStart) + node.valueLength;
    if (end > m_text.Length())
        return -1;
    const std::string close = "</" + std::string(NameOf(i)) + ">";
    const std::string_view rest(static_cast<const char*>(m_text) + end,
                                static_cast<size_t>(m_text.Length() - end));
    return rest.substr(0, close.size()) == close ? end + static_cast<long long>(close.size()) : end;
}

// ---- node data ----

std::string_view L_CXmlRec::NameOf(int i) const {
    // The view points into m_text and is only good until the next edit.
    const NodeDec& node = m_nodes[static_cast<size_t>(i)];
    return std::string_view(static_cast<const char*>(m_text) + node.nameStart,
                            static_cast<size_t>(node.nameLength));
}

bool L_CXmlRec::NameIs(int i, std::string_view name) const {
    const NodeDec& node = m_nodes[static_cast<size_t>(i)];
    // Compares bytes exactly, so the match is case-sensitive.
    return static_cast<size_t>(node.nameLength) == name.size() &&
           std::memcmp(static_cast<const char*>(m_text) + node.nameStart, name.data(),
                       name.size()) == 0;
}

ZdcString L_CXmlRec::NameString(int i) const {
    ZdcString name;
    const std::string_view bytes = NameOf(i);
    name.SetContent(bytes.data(), static_cast<long long>(bytes.size()));
    return name;
}

std::string_view L_CXmlRec::ValueView(int i) {
    EnsureValueLength(i);
    const NodeDec& node = m_nodes[static_cast<size_t>(i)];
    if (node.valueLength <= 0 || node.valueStart >= m_text.Length())
        return {};
    // A declared LENGTH may reach past the text: the value stops at its end.
    const long long n = std::min<long long>(node.valueLength, m_text.Length() - node.valueStart);
    return std::string_view(static_cast<const char*>(m_text) + node.valueStart,
                            static_cast<size_t>(n));
}

ZdcString L_CXmlRec::ValueString(int i) {
    const std::string_view bytes = ValueView(i);
    ZdcString value;
    value.SetContent(bytes.data(), static_cast<long long>(bytes.size()));
    return value;
}

// Returns null for a node without attributes. Otherwise it binary-searches the attributes, which
// are sorted by node.
const L_CXmlRec::NodeAttributes* L_CXmlRec::AttributesOf(int i) const {
    if (!m_nodes[static_cast<size_t>(i)].hasAttributes)
        return nullptr;
    const auto it =
        std::lower_bound(m_attributes.begin(), m_attributes.end(), i,
                         [](const NodeAttributes& a, int node) { return a.node < node; });
    return it != m_attributes.end() && it->node == i ? &*it : nullptr;
}

ZdcString L_CXmlRec::AttributeString(int i) const {
    const NodeAttributes* attributes = AttributesOf(i);
    // An empty string when the node has no attributes.
    return attributes == nullptr ? ZdcString() : attributes->text;
}

std::string L_CXmlRec::AttributeText(int i) const {
    ZdcString origin;
    // Renders the stored attributes as space-led name="value" pairs.
    ChangeXMLToOrigin(AttributeString(i), origin);
    return std::string(static_cast<const char*>(origin), static_cast<size_t>(origin.Length()));
}

bool L_CXmlRec::FindAttribute(int i, std::string_view name, std::string* value) const {
    ZdcString items = AttributeString(i);
    ZdcString itemName;
    ZdcString itemValue;
    // GetItem is called on a local copy until it no longer returns 0. The first item with the name
    // wins, and value may be null when only presence matters.
    while (items.GetItem(itemName, itemValue) == 0) {
        if (std::string_view(itemName, static_cast<size_t>(itemName.Length())) == name) {
            if (value != nullptr)
                value->assign(static_cast<const char*>(itemValue),
                              static_cast<size_t>(itemValue.Length()));
            return true;
        }
    }
    return false;
}

L_CXmlField L_CXmlRec::MakeField(int i) {
    // The field gets the name, the value, the raw stored attribute text and the node index as its
    // parent position.
    L_CXmlField field(NameString(i));
    field = ValueString(i);
    field.SetProperty(AttributeString(i));
    field.SetParentPos(i);
    return field;
}

// ---- attribute helpers ----

int L_CXmlRec::ChangeToXML(const ZdcString& item, ZdcString& out) {
    // Converts the item text to its stored form; the result is always 0.
    const std::string internal =
        ItemToInternal(std::string_view(item, static_cast<size_t>(item.Length())));
    out.SetContent(internal.data(), static_cast<long long>(internal.size()));
    return 0;
}

int L_CXmlRec::ChangeToXML(const char* item, ZdcString& out) {
    return ChangeToXML(ZdcString(item), out);
}

// Rewrites each item as a space followed by name="value", with the value unescaped, and returns
// the item count. The items a=1 and b=2 give " a=\"1\" b=\"2\"" and 2.
int L_CXmlRec::ChangeXMLToOrigin(const ZdcString& in, ZdcString& out) {
    ZdcString items(in);
    ZdcString name;
    ZdcString value;
    std::string origin;
    int count = 0;
    while (items.GetItem(name, value) == 0) {
        origin.append(" ").append(static_cast<const char*>(name),
                                  static_cast<size_t>(name.Length()));
        origin.append("=\"").append(static_cast<const char*>(value),
                                    static_cast<size_t>(value.Length()));
        origin.append("\"");
        ++count;
    }
    out.SetContent(origin.data(), static_cast<long long>(origin.size()));
    return count;
}

// Splits tag text into its name and its attribute text, and returns the split's attribute count.
int L_CXmlRec::GetXMLProperty(const ZdcString& tagText, ZdcString& name, ZdcString& attributes) {
    const std::string_view tag(tagText, static_cast<size_t>(tagText.Length()));
    const SplitTag split = Split(tag);
    const std::string attributeText = split.attributes;
    name.SetContent(tag.data() + split.nameOffset, static_cast<long long>(split.nameLength));
    attributes.SetContent(attributeText.data(), static_cast<long long>(attributeText.size()));
    return split.attributeCount;
}

int L_CXmlRec::GetXMLProperty(const char* tagText, ZdcString& name, ZdcString& attributes) {
    return GetXMLProperty(ZdcString(tagText), name, attributes);
}

// With add, wraps s in c on both sides, so x becomes cxc. Without add, strips one c from the end
// and one from the start, each only if present.
void L_CXmlRec::AddDelSymbol(ZdcString& s, char c, bool add) {
    if (add) {
        s.Insert(0u, c);
        s += c;
        return;
    }
    if (s.Length() > 0 && s.End() == c)
        s.Delete(static_cast<unsigned>(s.Length() - 1), 1);
    if (s.Length() > 0 && s.GetAt(0) == c)
        s.Delete(0, 1);
}
