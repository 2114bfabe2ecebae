// L_CXmlRec: edits. Each one changes the text and parses it again.
#include "common/xml_rec.h"
#include "common/xml_text.h"

#include <algorithm>
#include <string>

using namespace tavicore::xml;

namespace {

// Wraps the string's bytes without copying, taking the size from Length() rather than from a
// terminator, so the view is only good until that string changes.
std::string_view View(const ZdcString& s) {
    return std::string_view(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

} // namespace

// Erases length bytes at pos, inserts the copied bytes in their place, then parses the whole text
// again and selects the node with index current (clamped by Reparse). Every edit below ends here,
// and the result is 0 whatever the parse finds.
int L_CXmlRec::ReplaceText(long long pos, long long length, std::string_view insert, int current) {
    // insert may point into the text itself.
    const std::string copy(insert);
    // The copy above is needed because the erase shifts the bytes a view into m_text would point
    // at.
    m_text.EraseBytes(pos, length);
    m_text.InsertBytes(pos, copy.data(), static_cast<long long>(copy.size()));
    Reparse(current);
    return 0;
}

// On an empty record the xml becomes the whole text and node 0 is selected. Otherwise the xml goes
// right after the current element, past its end tag, and a current node whose extent can't be
// found fails with kErrExtentUnknown.
int L_CXmlRec::Append(const ZdcString& xml) {
    m_error = 0;
    if (m_text.Length() == 0) {
        m_text = xml;
        Reparse(0);
        return 0;
    }
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return -1;
    }
    const long long end = ElementEnd(m_current);
    if (end < 0) {
        m_error = kErrExtentUnknown;
        return -1;
    }
    // The appended element is the first node after the current node's subtree.
    EnsureStructure();
    // Read from the old structure: if current is 2 with children 3 and 4, m_subtreeEnd is 5, and
    // after the insert the new element is node 5.
    const int appended = m_subtreeEnd[static_cast<size_t>(m_current)];
    return ReplaceText(end, 0, View(xml), appended);
}

// Inserts at the offset where the node after the match starts in document order, or at the end of
// the text if the match is the last node. A match with children therefore gets the xml before its
// first child. The current index is kept as a number.
int L_CXmlRec::Append(const ZdcString& path, const ZdcString& xml) {
    m_error = 0;
    const int match = Resolve(View(path), 0, false);
    if (match < 0)
        return -1;
    const long long at = match + 1 < static_cast<int>(m_nodes.size())
                             ? m_nodes[static_cast<size_t>(match) + 1].start
                             : m_text.Length();
    return ReplaceText(at, 0, View(xml), m_current);
}

int L_CXmlRec::Append(const char* path, const ZdcString& xml) {
    return Append(ZdcString(path), xml);
}

// Builds "<name" plus a space and the origin-form attributes (each already led by a space), then
// ">", the raw value and the end tag. With ID "Age", value "7" and no attributes, the text is
// "<Age >7</Age>".
int L_CXmlRec::Append(const L_CXmlField& field) {
    ZdcString origin;
    ChangeXMLToOrigin(field.GetProperty(), origin);
    const ZdcString name = field.ID();
    const ZdcString value = field.Value();
    std::string xml;
    xml.append("<").append(View(name)).append(" ").append(View(origin)).append(">");
    xml.append(View(value)).append("</").append(View(name)).append(">");
    ZdcString text;
    text.SetContent(xml.data(), static_cast<long long>(xml.size()));
    return Append(text);
}

// Puts the xml directly before node i's start tag, so the inserted element takes index i.
// m_current keeps its number, which may now name a different node.
int L_CXmlRec::Insert(int i, const ZdcString& xml) {
    m_error = 0;
    if (!ValidNode(i)) {
        m_error = kErrIndexOutOfRange;
        return -1;
    }
    return ReplaceText(m_nodes[static_cast<size_t>(i)].start, 0, View(xml), m_current);
}

int L_CXmlRec::Insert(const ZdcString& xml) {
    return Insert(m_current, xml);
}

// The position is one path step: a child name, an optional index and a condition. The xml goes
// after the first direct child of parent that fits. If no child fits, the result is 0 and nothing
// changes. parent must be a valid index, since it is not checked here.
int L_CXmlRec::InsertAfterChild(int parent, const ZdcString& xml, std::string_view position) {
    Step step;
    if (!ParseStep(position, step))
        return -1;
    EnsureStructure();
    const int parentLevel = m_nodes[static_cast<size_t>(parent)].level;
    int sameName = 0;
    for (int j = parent + 1; j < static_cast<int>(m_nodes.size()); ++j) {
        const int level = m_nodes[static_cast<size_t>(j)].level;
        // A node shallower than parent ends the scan with -1. A node on parent's own level means
        // parent's children are done, and the loop stops.
        if (level < parentLevel)
            return -1;
        if (level == parentLevel)
            break;
        if (level != parentLevel + 1 || !NameIs(j, step.name))
            continue;
        // The index -101 accepts any position. sameName counts every child of that name, even one
        // whose condition fails, so index 1 always means the second such child.
        const bool indexMatches = step.index == -101 || sameName == step.index;
        ++sameName;
        if (!indexMatches || !ConditionHolds(j, step.condition))
            continue;
        const long long end = ElementEnd(j);
        if (end < 0) {
            m_error = kErrExtentUnknown;
            return -1;
        }
        return ReplaceText(end, 0, View(xml), m_current);
    }
    return 0;
}

// The parent "LAS::TVI_ROOT" means node 0; any other parent is resolved as a path.
// "LAS::TVI_FIRST" and "LAS::TVI_LAST" put the xml inside the parent, and any other position goes
// to InsertAfterChild as a child step.
int L_CXmlRec::InsertItem(const ZdcString& xml, const ZdcString& parent,
                          const ZdcString& position) {
    m_error = 0;
    if (m_text.Length() == 0) {
        m_text = xml;
        Reparse(0);
        return 0;
    }
    const int saved = m_current;
    const int parentIndex = View(parent) == "LAS::TVI_ROOT" ? (m_nodes.empty() ? -1 : 0)
                                                            : Resolve(View(parent), 0, false);
    // Resolve may move m_current, so the caller's selection is put back before the edit.
    m_current = saved;
    if (parentIndex < 0)
        return -1;
    const std::string_view where = View(position);
    if (where != "LAS::TVI_FIRST" && where != "LAS::TVI_LAST")
        return InsertAfterChild(parentIndex, xml, where);

    const NodeDec node = m_nodes[static_cast<size_t>(parentIndex)];
    if (!node.needsEnd)
        return FillEmptyElement(parentIndex, View(xml), saved);
    const int valueLength = KnownValueLength(parentIndex);
    if (valueLength < 0) {
        m_error = kErrExtentUnknown;
        return -1;
    }
    EnsureStructure();
    const bool hasChildren = m_subtreeEnd[static_cast<size_t>(parentIndex)] > parentIndex + 1;
    // A parent without child nodes has its whole value replaced, so any text it held is dropped.
    // Only a parent with children keeps its value and gets the xml at the start or the end.
    if (!hasChildren)
        return ReplaceText(node.valueStart, valueLength, View(xml), saved);
    const long long at = where == "LAS::TVI_FIRST"
                             ? node.valueStart
                             : static_cast<long long>(node.valueStart) + valueLength;
    return ReplaceText(at, 0, View(xml), saved);
}

// For a self-closing node, valueStart - 2 is the "/" of its "/>". Those two bytes become
// ">content</name>", so "<a/>" filled with "x" gives "<a>x</a>".
int L_CXmlRec::FillEmptyElement(int i, std::string_view content, int current) {
    const std::string replacement =
        ">" + std::string(content) + "</" + std::string(NameOf(i)) + ">";
    return ReplaceText(m_nodes[static_cast<size_t>(i)].valueStart - 2, 2, replacement, current);
}

int L_CXmlRec::InsertItem(const char* xml, const char* parent, const char* position) {
    return InsertItem(ZdcString(xml), ZdcString(parent), ZdcString(position));
}

// Replaces the current node's value with value. A self-closing node is opened and filled instead;
// a value whose length can't be found fails with kErrExtentUnknown.
int L_CXmlRec::Update(const ZdcString& value) {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return -1;
    }
    const NodeDec node = m_nodes[static_cast<size_t>(m_current)];
    if (!node.needsEnd)
        return FillEmptyElement(m_current, View(value), m_current);
    const int valueLength = KnownValueLength(m_current);
    if (valueLength < 0) {
        m_error = kErrExtentUnknown;
        return -1;
    }
    return ReplaceText(node.valueStart, valueLength, View(value), m_current);
}

int L_CXmlRec::Update(const ZdcString& path, const ZdcString& value) {
    m_error = 0;
    const int match = Resolve(View(path), 0, false);
    if (match < 0) {
        m_error = kErrNotFound;
        return -1;
    }
    // The selection moves to the match before the update, and it stays there even if the update
    // fails.
    m_current = match;
    return Update(value);
}

int L_CXmlRec::Update(const char* path, const ZdcString& value) {
    return Update(ZdcString(path), value);
}

// Removes everything from the start tag through the element's end, children included. The kept
// index then selects the node after the deleted subtree, or the last node if none follows.
int L_CXmlRec::Delete() {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return -1;
    }
    const long long end = ElementEnd(m_current);
    if (end < 0) {
        m_error = kErrExtentUnknown;
        return -1;
    }
    const long long start = m_nodes[static_cast<size_t>(m_current)].start;
    return ReplaceText(start, end - start, {}, m_current);
}

int L_CXmlRec::Delete(const ZdcString& path) {
    m_error = 0;
    const int match = Resolve(View(path), 0, false);
    if (match < 0) {
        m_error = kErrNotFound;
        return -1;
    }
    m_current = match;
    return Delete();
}

int L_CXmlRec::Delete(const char* path) {
    return Delete(ZdcString(path));
}

// Replaces everything between the name and ">" (or "/>") with one space plus the trimmed
// attributes. A self-closing tag also gets a space before "/>", so "<a x=\"1\"/>" updated with
// "y=\"2\"" becomes "<a y=\"2\" />".
int L_CXmlRec::UpdateProperty(const ZdcString& attributes) {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return -1;
    }
    const NodeDec node = m_nodes[static_cast<size_t>(m_current)];
    const char* text = m_text;
    const bool emptyElement = !node.needsEnd;
    // For a self-closing tag, tagEnd is the "/"; the check below fails with kErrNoAttributeArea
    // unless it really is.
    const long long tagEnd = node.valueStart - (emptyElement ? 2 : 1);
    if (text[node.start] != '<' ||
        tagEnd < node.nameStart + static_cast<long long>(node.nameLength) ||
        (emptyElement && text[tagEnd] != '/')) {
        m_error = kErrNoAttributeArea;
        return -1;
    }
    std::string replacement = " " + std::string(TrimBoth(View(attributes)));
    if (emptyElement)
        replacement += " ";
    const long long from = node.nameStart + static_cast<long long>(node.nameLength);
    return ReplaceText(from, tagEnd - from, replacement, m_current);
}

// Renames the current node in its start tag and, where present, in its matching end tag.
int L_CXmlRec::UpdateName(const ZdcString& name) {
    m_error = 0;
    if (!ValidNode(m_current)) {
        m_error = kErrNoCurrentNode;
        return -1;
    }
    const NodeDec node = m_nodes[static_cast<size_t>(m_current)];
    const std::string oldName(NameOf(m_current));
    const std::string newName(View(name));
    const std::string close = "</" + oldName + ">";
    // The end tag first: the start tag's offsets stay valid.
    long long endTag = -1;
    if (node.needsEnd) {
        const long long end = ElementEnd(m_current);
        if (end >= static_cast<long long>(close.size()) &&
            std::string_view(static_cast<const char*>(m_text) + end - close.size(), close.size()) ==
                close)
            endTag = end - static_cast<long long>(close.size());
    }
    if (endTag >= 0) {
        // endTag + 2 skips "</". The end tag lies after the start tag, so editing it leaves
        // nameStart and nameLength valid for the last step.
        m_text.EraseBytes(endTag + 2, static_cast<long long>(oldName.size()));
        m_text.InsertBytes(endTag + 2, newName.data(), static_cast<long long>(newName.size()));
    }
    return ReplaceText(node.nameStart, node.nameLength, newName, m_current);
}

// Finds the k-th node in document order, counting from 0, whose name is name, and replaces its
// attribute area with a space plus attributes as given. Unlike UpdateProperty, there is no trim,
// no space before "/>" and no "<" check.
int L_CXmlRec::SetPropertyFromName(const ZdcString& name, const ZdcString& attributes, int k) {
    m_error = 0;
    int seen = 0;
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
        // seen only grows for nodes with the wanted name, because || stops at a name mismatch.
        if (!NameIs(i, View(name)) || seen++ != k)
            continue;
        const NodeDec node = m_nodes[static_cast<size_t>(i)];
        const bool emptyElement = !node.needsEnd;
        const long long tagEnd = node.valueStart - (emptyElement ? 2 : 1);
        const long long from = node.nameStart + static_cast<long long>(node.nameLength);
        if (tagEnd < from) {
            m_error = kErrNoAttributeArea;
            return -1;
        }
        return ReplaceText(from, tagEnd - from, " " + std::string(View(attributes)), m_current);
    }
    m_error = kErrNotFound;
    return -1;
}

int L_CXmlRec::SetPropertyFromName(const char* name, const ZdcString& attributes, int k) {
    return SetPropertyFromName(ZdcString(name), attributes, k);
}
