// L_CXmlRec: navigation, node paths, attribute queries, validity check and the indented copy.
#include "common/xml_rec.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

std::string_view View(const ZdcString& s) {
    return std::string_view(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

} // namespace

// An invalid index returns a default field and leaves the current node unchanged.
L_CXmlField L_CXmlRec::Position(int i) {
    m_error = 0;
    if (!ValidNode(i)) {
        m_error = kErrIndexOutOfRange;
        return L_CXmlField();
    }
    m_current = i;
    return MakeField(i);
}

// Returns a reference to m_scratch, which is reset and reused on each call. On the two error
// paths, the field carries no value; after kErrRootBadValue it carries only the name.
L_CXmlField& L_CXmlRec::Root() {
    m_error = 0;
    m_scratch.SetID("");
    m_scratch.CleanAll();
    m_scratch.SetParentPos(0);
    if (m_nodes.empty()) {
        m_error = kErrRootNoNodes;
        return m_scratch;
    }
    m_current = 0;
    m_scratch.SetID(NameString(0));
    if (KnownValueLength(0) < 0) {
        m_error = kErrRootBadValue;
        return m_scratch;
    }
    // The root's value is assigned into the field whose ID was just set.
    m_scratch = ValueString(0);
    return m_scratch;
}

int L_CXmlRec::Root(ZdcString& name, ZdcString& value, ZdcString& attributes) {
    m_error = 0;
    if (m_nodes.empty()) {
        m_error = kErrNoNodes;
        name = "";
        value = "";
        attributes = "";
        return -1;
    }
    m_current = 0;
    name = NameString(0);
    value = ValueString(0);
    attributes = AttributeString(0);
    return 0;
}

// The last node in document order becomes current. An empty record resets the current node to 0
// without setting m_error.
L_CXmlField& L_CXmlRec::Last() {
    m_error = 0;
    m_scratch.SetID("");
    m_scratch.CleanAll();
    m_scratch.SetParentPos(0);
    if (m_nodes.empty()) {
        m_current = 0;
        return m_scratch;
    }
    m_current = static_cast<int>(m_nodes.size()) - 1;
    m_scratch = MakeField(m_current);
    // Stores the node's position, which Next and Prev compare against m_current.
    m_scratch.SetParentPos(m_current);
    return m_scratch;
}

// Fills m_fields with every node in document order, which is the list Next and Prev then walk.
L_CXmlField* L_CXmlRec::First() {
    m_error = 0;
    ClearFields(m_fields);
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i)
        m_fields.Add(new L_CXmlField(MakeField(i)));
    m_current = 0;
    return static_cast<L_CXmlField*>(m_fields.Position(0));
}

// An empty or null path falls back to the list of all nodes. Otherwise the first match's
// GetParentPos becomes the current node.
L_CXmlField* L_CXmlRec::First(const char* path) {
    if (path == nullptr || *path == 0)
        return First();
    ZdcDynarray* list = Field(path);
    const int count = list->Count();
    if (count == 0) {
        m_error = kErrNotFound;
        return nullptr;
    }
    auto* field = static_cast<L_CXmlField*>(list->Position(0));
    m_current = field->GetParentPos();
    return field;
}

L_CXmlField* L_CXmlRec::Last(const char* path) {
    if (path == nullptr || *path == 0)
        return &Last();
    ZdcDynarray* list = Field(path);
    const int count = list->Count();
    if (count == 0) {
        m_error = kErrNotFound;
        return nullptr;
    }
    auto* field = static_cast<L_CXmlField*>(list->Position(count - 1));
    m_current = field->GetParentPos();
    return field;
}

// Returns the first listed field positioned after the current node and moves the cursor there.
// This relies on m_fields being in ascending document order, as FillMatches and First build it. It
// returns null at the end without setting m_error.
L_CXmlField* L_CXmlRec::Next() {
    m_error = 0;
    for (int i = 0; i < m_fields.Used(); ++i) {
        auto* field = static_cast<L_CXmlField*>(m_fields.Position(i));
        if (field != nullptr && field->GetParentPos() > m_current) {
            m_current = field->GetParentPos();
            return field;
        }
    }
    return nullptr;
}

// Mirrors Next, scanning the list from the back for the nearest field before the current node.
L_CXmlField* L_CXmlRec::Prev() {
    m_error = 0;
    for (int i = m_fields.Used() - 1; i >= 0; --i) {
        auto* field = static_cast<L_CXmlField*>(m_fields.Position(i));
        if (field != nullptr && field->GetParentPos() < m_current) {
            m_current = field->GetParentPos();
            return field;
        }
    }
    return nullptr;
}

ZdcDynarray* L_CXmlRec::Child() {
    m_error = 0;
    if (m_nodes.empty()) {
        m_error = kErrNoNodes;
        return nullptr;
    }
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return nullptr;
    }
    // m_childNodes and m_childFields are rebuilt in parallel, so entry n of each describes the
    // same child. The current node does not move.
    m_childNodes.clear();
    ClearFields(m_childFields);
    ForEachChild(m_current, [&](int child) {
        m_childNodes.push_back(m_nodes[static_cast<size_t>(child)]);
        m_childFields.Add(new L_CXmlField(MakeField(child)));
        return true;
    });
    return &m_childFields;
}

// Moves the cursor up to the parent. The returned field holds only the name and position; its
// contents are cleared by CleanAll. A root node has no parent and gives kErrNotFound.
L_CXmlField* L_CXmlRec::Parent() {
    // One field shared by every record; valid until the next Parent call. Single-threaded by
    // design.
    static L_CXmlField parentField;
    m_error = 0;
    if (m_nodes.empty()) {
        m_error = kErrNoNodes;
        return nullptr;
    }
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return nullptr;
    }
    EnsureStructure();
    const int parent = m_parent[static_cast<size_t>(m_current)];
    if (parent < 0) {
        m_error = kErrNotFound;
        return nullptr;
    }
    m_current = parent;
    parentField.SetID(NameString(parent));
    parentField.CleanAll();
    parentField.SetParentPos(parent);
    return &parentField;
}

int L_CXmlRec::GetItem(ZdcString& name, ZdcString& value, ZdcString& attributes) {
    m_error = 0;
    name = "";
    value = "";
    attributes = "";
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return -1;
    }
    // Finds the next sibling by skipping deeper descendants. For example, from a level-2 node,
    // following nodes at level 3 are passed over. A node at level 2 is the sibling, while a
    // shallower node means there is none.
    const int level = m_nodes[static_cast<size_t>(m_current)].level;
    int next = m_current + 1;
    while (next < static_cast<int>(m_nodes.size()) &&
           m_nodes[static_cast<size_t>(next)].level > level)
        ++next;
    if (next >= static_cast<int>(m_nodes.size()) ||
        m_nodes[static_cast<size_t>(next)].level != level) {
        m_error = kErrNotFound;
        return -1;
    }
    name = NameString(next);
    // SetMatch moves the current node to the sibling.
    SetMatch(next, value, attributes);
    return 0;
}

int L_CXmlRec::GetNodeChildValue(const ZdcString& name, ZdcString& value, int index) {
    m_error = 0;
    value = "";
    // An index of -1 means the current node. The last child with that name supplies the value.
    // Failures return -1 without setting m_error, and the cursor does not move.
    const int node = index == -1 ? m_current : index;
    if (!ValidNode(node))
        return -1;
    const int child = ChildWithValue(node, View(name), nullptr, true);
    if (child < 0)
        return -1;
    value = ValueString(child);
    return 0;
}

int L_CXmlRec::GetNodeChildValue(const char* name, ZdcString& value, int index) {
    return GetNodeChildValue(ZdcString(name), value, index);
}

int L_CXmlRec::GetIndicateProperty(const char* path, const char* attributeName, ZdcString& out) {
    const int savedCurrent = m_current;
    const ZdcString savedPath = m_lastPath;
    ZdcString value;
    ZdcString attributes;
    // The cursor is restored after the search. A match whose attribute is missing still returns 0,
    // with an empty out.
    const int match = FindFirst(path, value, attributes, 0, false);
    m_current = savedCurrent;
    m_lastPath = savedPath;
    out = "";
    if (match < 0)
        return match;
    std::string found;
    if (attributeName != nullptr && FindAttribute(match, attributeName, &found))
        out.SetContent(found.data(), static_cast<long long>(found.size()));
    return 0;
}

int L_CXmlRec::GetPropertyFromName(const ZdcString& name, ZdcString& out, int k) {
    m_error = 0;
    out = "";
    int seen = 0;
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
        // The post-increment makes k zero-based: k = 0 takes the first node with that name in
        // document order. A negative k never matches.
        if (NameIs(i, View(name)) && seen++ == k) {
            out = AttributeString(i);
            return 0;
        }
    }
    m_error = kErrNotFound;
    return -1;
}

int L_CXmlRec::GetPropertyFromName(const char* name, ZdcString& out, int k) {
    return GetPropertyFromName(ZdcString(name), out, k);
}

ZdcString L_CXmlRec::GetNodePath(int index) {
    ZdcString path;
    // Errors leave the returned string empty, because GetNodePathByName clears out first.
    GetNodePathByName(static_cast<const char*>(nullptr), path, index);
    return path;
}

// Builds a path from the root down to the node, giving each step as /name[...]. When childName is
// given and the element has a child of that name with a non-empty value, the step is
// [child="value"]; otherwise it uses the node's sibling index. For example, an item whose id child
// holds 7 gives .../item[id="7"].
int L_CXmlRec::GetNodePathByName(const ZdcString& childName, ZdcString& out, int index) {
    m_error = 0;
    out = "";
    const int node = index == -1 ? m_current : index;
    if (!ValidNode(node))
        return -1;
    EnsureSiblingIndex();
    std::vector<int> chain;
    // Collects the node and its ancestors up to the root, then walks them in reverse so the path
    // reads top-down.
    for (int n = node; n >= 0; n = m_parent[static_cast<size_t>(n)])
        chain.push_back(n);
    std::string path;
    const std::string_view child = View(childName);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path.append("/").append(NameOf(*it));
        std::string childValue;
        if (!child.empty() && ChildWithValue(*it, child, &childValue, false) >= 0 &&
            !childValue.empty()) {
            path.append("[").append(child).append("=\"").append(childValue).append("\"]");
        } else {
            path.append("[")
                .append(std::to_string(m_siblingIndex[static_cast<size_t>(*it)]))
                .append("]");
        }
    }
    out.SetContent(path.data(), static_cast<long long>(path.size()));
    return 0;
}

int L_CXmlRec::GetNodePathByName(const char* childName, ZdcString& out, int index) {
    return GetNodePathByName(ZdcString(childName), out, index);
}

// Reports the first node whose value length cannot be determined (negative), naming it and its
// start offset in message. It returns that node's index, or 0 when every node has a length.
int L_CXmlRec::CheckXMLValid(ZdcString& message) {
    m_error = 0;
    message = "";
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
        EnsureValueLength(i);
        if (m_nodes[static_cast<size_t>(i)].valueLength >= 0)
            continue;
        const std::string name(NameOf(i));
        message.Format("Node At position %d occur error, Table %s has not tail table",
                       m_nodes[static_cast<size_t>(i)].start, name.c_str());
        return i;
    }
    return 0;
}

// Produces an indented copy of the text without changing the record. It gathers (offset, tabs)
// insertion points, sorts them, then copies the text segment by segment with a newline and tabs at
// each point. For example, <a><b>x</b></a> with b at level 1 becomes <a>, newline, tab, <b>x</b>,
// newline, </a>.
int L_CXmlRec::FormatOutPut(ZdcString& out) {
    m_error = 0;
    EnsureStructure();
    // Insertion points, applied in one pass: a line break and one tab per level before every
    // start tag, and before the end tag of every element that has children.
    std::vector<std::pair<long long, int>> breaks;
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
        const NodeDec& node = m_nodes[static_cast<size_t>(i)];
        const int tabs = std::max(node.level, 0);
        // A node starting at offset 0 gets no break, so the output never begins with a newline.
        if (node.start > 0)
            breaks.emplace_back(node.start, tabs);
        // valueStart + valueLength is where the end tag begins; the bound check keeps the offset
        // inside the text.
        if (m_subtreeEnd[static_cast<size_t>(i)] > i + 1 && node.needsEnd) {
            EnsureValueLength(i);
            if (node.valueLength >= 0 &&
                static_cast<long long>(node.valueStart) + node.valueLength <= m_text.Length())
                breaks.emplace_back(static_cast<long long>(node.valueStart) + node.valueLength,
                                    tabs);
        }
    }
    // A stable sort keeps node order among breaks at the same offset.
    std::stable_sort(breaks.begin(), breaks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    // Four extra bytes per break is only a size estimate; the string grows if more is needed.
    text.reserve(static_cast<size_t>(m_text.Length()) + breaks.size() * 4);
    const char* source = m_text;
    long long copied = 0;
    for (const auto& [pos, tabs] : breaks) {
        text.append(source + copied, static_cast<size_t>(pos - copied));
        text.append("\n").append(static_cast<size_t>(tabs), '\t');
        copied = pos;
    }
    text.append(source + copied, static_cast<size_t>(m_text.Length() - copied));
    out.SetContent(text.data(), static_cast<long long>(text.size()));
    return 0;
}
