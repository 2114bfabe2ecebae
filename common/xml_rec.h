// L_CXmlRec: the library's tolerant XML reader and editor.
//
// The document is kept as one 8-bit text beside a flat list of node descriptors in document
// order (where each element starts, its nesting level, where its value lies). Queries read the
// text through these offsets; every edit changes the text and parses it again. The record accepts
// any text: tags are found by searching "<" and ">", bad nesting is never rejected, and entities,
// comments, CDATA and processing instructions are not decoded (a declaration "<?xml ...?>" is an
// element named "?xml" that is never closed, so everything after it is one level deeper).
//
// Paths: steps separated by "/", each a name with up to two brackets holding an occurrence
// number (0-based among the candidates) and a condition: `Name`, `Name=value`, `@attr`,
// `@attr=value` (one pair of quotes around value is dropped). A leading "/" anchors the first step
// at level 0; a path containing "//" matches descendants at any depth. Each following step looks
// among the direct children of the previous match. A condition without a number is tested on
// every candidate until one passes.
//
// Attributes are kept in an internal form, one small element per attribute: a="1" b='x y' is
// `<a>1</a><b>x y</b>`. An attribute LENGTH gives the byte length of the element's value, which
// may then contain "<" and ">".
//
// Results: an index (>= 0) or 0 for success, -1 or null for failure, and GetLastError(), one of
// the kErr codes below (their values are part of the library's interface). A path that simply
// matches nothing returns -1 with error 0. Nothing throws or shows a message.
//
// Fields and lists handed out stay valid until the next call that refills the same list (or the
// record's destruction). Single-threaded by design: Parent returns one field shared by all records.
#pragma once

#include "common/tavicore_export.h"
#include "common/xml_field.h"
#include "common/zdc_dynarray.h"
#include "common/zdc_string.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TAVICORE_EXPORT L_CXmlRec {
public:
    // ---- error codes of GetLastError ----

    static constexpr int kErrStartTagUnclosed = 10500; // a start tag has no ">" (then 10501)
    static constexpr int kErrParseFailed = 10501;      // parsing failed: no nodes
    static constexpr int kErrNoNodes = 10502;          // the record has no nodes
    static constexpr int kErrExtentUnknown = 10503;    // an element's extent not determined
    static constexpr int kErrNoCurrentNode = 10504;    // no valid current node
    static constexpr int kErrNotFound = 10505;         // no node matches
    static constexpr int kErrEmptyPath = 10506;        // the path is empty
    static constexpr int kErrIndexOutOfRange = 10507;  // a node index outside the node list
    static constexpr int kErrNoAttributeArea = 10508;  // a start tag's attribute area not found
    static constexpr int kErrRootNoNodes = 15002;      // Root: the record has no nodes
    static constexpr int kErrRootBadValue = 15003;     // Root: the root's value is malformed

    // ---- building and reading the whole text ----

    // Empty record, no nodes.
    L_CXmlRec();
    // Record over a copy of text, blanks, tabs, CR and LF trimmed at both ends; current node 0.
    explicit L_CXmlRec(const ZdcString& text);
    // Same from a 0-terminated text (null: empty record).
    explicit L_CXmlRec(const char* text);
    // Copies the other's text and current node and parses the text.
    L_CXmlRec(const L_CXmlRec& other);
    // Does not copy: the record stays as it was (the library has always behaved so; build a new
    // record from Value() to copy one).
    L_CXmlRec& operator=(const L_CXmlRec& other);
    // Frees the node descriptors and all field lists.
    virtual ~L_CXmlRec();

    // Replaces everything with a parse of text (trimmed as the constructor does); current node 0.
    // 0, or -1 when parsing failed (error 10501, no nodes).
    int InitXmlRec(const ZdcString& text);
    // Appends text to the document without parsing it again (a later edit or InitXmlRec does).
    L_CXmlRec& operator+=(const ZdcString& text);
    // Append (field).
    L_CXmlRec& operator+=(const L_CXmlField& field);
    // A copy of the whole text.
    ZdcString Value() const { return m_text; }
    // Number of nodes.
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }

    // ---- searching ----

    // FindFirst (path, value, attributes discarded, start 0, not anchored).
    int FindFirst(const ZdcString& path, ZdcString& value);
    // Same with a text path.
    int FindFirst(const char* path, ZdcString& value);
    // Resolves path from node start. Found: current node, last path, value and attributes are
    // the match's, result its index. Not found: -1, value and attributes "", current node 0;
    // a start outside the node list gives error 10507. anchored = true acts as a leading "/".
    int FindFirst(const ZdcString& path, ZdcString& value, ZdcString& attributes, int start = 0,
                  bool anchored = false);
    // Same with a text path.
    int FindFirst(const char* path, ZdcString& value, ZdcString& attributes, int start = 0,
                  bool anchored = false);
    // The next node after the current one with its name and level, before any node of lower
    // level (for a last path with "//": the next node matching that path). -1 with error 10504
    // without a valid current node, -1 with value "" and error 10505 when there is none.
    int FindNext(ZdcString& value, ZdcString& attributes);
    // out = the current node as text: "<name attributes>" (attributes written back as
    // ` a="1"`, so "<name >" without any), the value, "</name>". 0, or -1 with out "".
    int GetWholeNode(ZdcString& out);
    // Value, attributes and index of the current node; -1 (index -1) when there is none.
    int Current(ZdcString& value, ZdcString& attributes, int& index);
    // The current node's index.
    int Index() const { return m_current; }
    // Node i as a field (current node = i); an empty field and error 10507 when out of range.
    L_CXmlField Position(int i);
    // The scratch field with name and value of node 0, current node 0. Errors 15002 (no nodes),
    // 15003 (the value's length is not determined or runs past the text; value "").
    L_CXmlField& Root();
    // Name, value and attributes of node 0, current node 0; 0, or -1 with error 10502 when empty.
    int Root(ZdcString& name, ZdcString& value, ZdcString& attributes);
    // Current node = the last node; the scratch field with its name, value and attributes
    // (empty, current node 0, when there are no nodes).
    L_CXmlField& Last();
    // Refills the field list with every node in order; current node 0; field 0 or null.
    L_CXmlField* First();
    // Refills the field list with Field (path); its first field (current node = its position),
    // or null with error 10505. A null or empty path falls back to First ().
    L_CXmlField* First(const char* path);
    // Same, the last field; a null or empty path falls back to Last ().
    L_CXmlField* Last(const char* path);
    // From the field list, the first field after the current node (which it becomes), or null.
    L_CXmlField* Next();
    // From the field list, the last field before the current node (which it becomes), or null.
    L_CXmlField* Prev();
    // Refills the field list with every match of path (the first match, then each FindNext of
    // it) and returns it; current node and last path unchanged. Empty path: empty list, 10506.
    ZdcDynarray* Field(const ZdcString& path);
    // Same with a text path.
    ZdcDynarray* Field(const char* path);
    // Field (path).
    ZdcDynarray* operator[](const char* path) { return Field(path); }
    // Field (path).
    ZdcDynarray* operator[](const ZdcString& path) { return Field(path); }
    // value = the first match's value; 0, or -1 with error 10505. Current node unchanged.
    int Field(const ZdcString& path, ZdcString& value);
    // Same with a text path.
    int Field(const char* path, ZdcString& value);
    // Number of fields Field (path) yields.
    int Count(const char* path);
    // Same with a string path.
    int Count(const ZdcString& path);
    // Field i of Field (path); null and error 10505 when i is outside the list.
    L_CXmlField* GetAt(const char* path, int i);
    // Copies of the current node's direct children into the child lists; returns the child field
    // list. Null with error 10502 (no nodes) or 10504 (no valid current node).
    ZdcDynarray* Child();
    // Moves the current node to its parent and returns one field shared by all records (name
    // and position of the parent). Null with 10505 at the top, 10504, 10502 as Child.
    L_CXmlField* Parent();
    // Moves to the next node on the current node's level (any name): name, value, attributes;
    // 0, or -1 with error 10505 when the parent ends first (10504 without a current node).
    int GetItem(ZdcString& name, ZdcString& value, ZdcString& attributes);
    // value = the value of the direct child named name of node index (-1: the current node);
    // the last such child when several. 0, or -1 with value "" when none.
    int GetNodeChildValue(const char* name, ZdcString& value, int index = -1);
    // Same with a string name.
    int GetNodeChildValue(const ZdcString& name, ZdcString& value, int index = -1);
    // out = the value of the named attribute of the path's first match ("" when it has none);
    // current node unchanged. 0, or -1 when the path matches nothing.
    int GetIndicateProperty(const char* path, const char* attributeName, ZdcString& out);
    // out = the attributes (internal form) of the k-th node (0-based, document order, any level)
    // named name; 0, or -1 (out "") with error 10505.
    int GetPropertyFromName(const char* name, ZdcString& out, int k = 0);
    // Same with a string name.
    int GetPropertyFromName(const ZdcString& name, ZdcString& out, int k = 0);
    // In the start tag of the k-th node named name, replaces everything between the name and
    // ">" (keeping the "/" of an empty-element tag) by " " + attributes (raw attribute text).
    // 0, or -1 with error 10505.
    int SetPropertyFromName(const char* name, const ZdcString& attributes, int k = 0);
    // Same with a string name.
    int SetPropertyFromName(const ZdcString& name, const ZdcString& attributes, int k = 0);
    // Absolute path of node index (-1: the current node): "/name[i]" per ancestor and the node,
    // i = its index among preceding same-name siblings. "" for an invalid index.
    ZdcString GetNodePath(int index = -1);
    // Same, but a step whose node has a direct child childName with a non-empty value is written
    // `/name[childName="value"]`. 0, or -1 (out "") for an invalid index.
    int GetNodePathByName(const char* childName, ZdcString& out, int index = -1);
    // Same with a string child name.
    int GetNodePathByName(const ZdcString& childName, ZdcString& out, int index = -1);
    // The last error code.
    int GetLastError() const { return m_error; }

    // ---- editing: each edit changes the text and parses it again ----

    // Empty text: the text becomes xml, current node 0. Otherwise xml goes right after the
    // current node's element and the current node moves to the first node after that element
    // (the appended one). -1 with 10504 (no current node) or 10503 (its end is not determined).
    int Append(const ZdcString& xml);
    // Inserts xml before the start tag of the node after the path's first match (at the end of
    // the text when the match is the last node). -1 when the path matches nothing.
    int Append(const char* path, const ZdcString& xml);
    // Same with a string path.
    int Append(const ZdcString& path, const ZdcString& xml);
    // Append of "<name attributes>value</name>".
    int Append(const L_CXmlField& field);
    // Inserts xml before the start tag of node i; -1 with error 10507 when i is out of range.
    int Insert(int i, const ZdcString& xml);
    // Insert (current node, xml).
    int Insert(const ZdcString& xml);
    // Inserts xml as a child of parent ("LAS::TVI_ROOT": node 0, else a path) at position
    // "LAS::TVI_FIRST", "LAS::TVI_LAST" (a parent without child elements loses its value text
    // first) or after the child matching position (a step). Empty text: the text becomes xml.
    // The current node is kept. 0, or -1 (parent not found, or the parent's level ends first).
    int InsertItem(const ZdcString& xml, const ZdcString& parent, const ZdcString& position);
    // Same with texts.
    int InsertItem(const char* xml, const char* parent, const char* position);
    // Replaces the current node's value; "<x/>" becomes "<x>value</x>". -1 with 10504 / 10503.
    int Update(const ZdcString& value);
    // Same for the path's first match, which becomes the current node; -1 with 10505.
    int Update(const char* path, const ZdcString& value);
    // Same with a string path.
    int Update(const ZdcString& path, const ZdcString& value);
    // Removes the current node's whole element; a current node past the end becomes the last.
    // -1 with 10504 or 10503.
    int Delete();
    // Same for the path's first match; -1 with 10505 when none.
    int Delete(const char* path);
    // Same with a string path.
    int Delete(const ZdcString& path);
    // Replaces the current node's attribute text by attributes (raw, trimmed) after one blank;
    // "<x/>" keeps a blank before "/>". -1 with 10504 or 10508.
    int UpdateProperty(const ZdcString& attributes);
    // Renames the current node in its start tag and (when it has one) its end tag; -1 without a
    // valid current node.
    int UpdateName(const ZdcString& name);

    // ---- helpers ----

    // One attribute `name=value` (value in double or single quotes or bare) to the internal form
    // "<name>value</name>" into out; without "=" the whole item is the name. Returns 0.
    static int ChangeToXML(const ZdcString& item, ZdcString& out);
    // Same with a text item.
    static int ChangeToXML(const char* item, ZdcString& out);
    // Internal form to attribute text: ` name="value"` per item, into out. Returns the count.
    static int ChangeXMLToOrigin(const ZdcString& in, ZdcString& out);
    // Splits a start tag's text into name and attributes (internal form); the number of
    // attributes, or -1 for an unterminated quote (the attributes before it are kept).
    static int GetXMLProperty(const ZdcString& tagText, ZdcString& name, ZdcString& attributes);
    // Same with a text.
    static int GetXMLProperty(const char* tagText, ZdcString& name, ZdcString& attributes);
    // add: s = c + s + c. Otherwise removes c at the end and at the start of s where present.
    static void AddDelSymbol(ZdcString& s, char c, bool add);
    // out = the text indented for reading (a line break and one tab per level before start tags
    // and before the end tags of elements with children; leaf values untouched). Returns 0.
    int FormatOutPut(ZdcString& out);
    // The first node whose end cannot be determined: message = "Node At position %d occur
    // error, Table %s has not tail table" and its index is returned. 0 and message "" when all
    // nodes are complete or there are none.
    int CheckXMLValid(ZdcString& message);

private:
    // One element; 24 bytes, since a large document has millions of them.
    struct NodeDec {
        int start = 0;     // position of "<"
        int nameStart = 0; // the name inside the start tag
        unsigned nameLength : 30 = 0;
        unsigned needsEnd : 1 = 0;      // a start tag that needs an end tag (not "<x/>")
        unsigned hasAttributes : 1 = 0; // an entry in m_attributes
        int level = 0;                  // nesting depth; the first element is at 0
        int valueStart = 0;             // just after ">"
        int valueLength = -1;           // -1 not yet determined, -2 searched and not found
    };
    // The attributes of the few nodes that have any, in node order.
    struct NodeAttributes {
        int node = 0;
        ZdcString text;          // internal form
        int declaredLength = -1; // the LENGTH attribute, -1 = none
    };
    // A step of a path; the views point into the path text, which outlives its resolution.
    struct Step {
        std::string_view name;
        int index = -101; // -101: any occurrence
        std::string_view condition;
        bool descendant = false; // preceded by "//"
    };
    struct Path {
        std::vector<Step> steps;
        bool anchored = false;
        bool descendants = false; // contains "//"
    };

    void SetText(const ZdcString& text);
    void Parse();
    void Reparse(int current);
    void EnsureStructure();
    void EnsureSiblingIndex();
    void EnsureValueLength(int i);
    // The value's length when it lies inside the text, else -1 (the end tag could not be found).
    int KnownValueLength(int i);
    long long ValueEnd(int i);
    long long ElementEnd(int i);
    bool ValidNode(int i) const { return i >= 0 && i < static_cast<int>(m_nodes.size()); }
    std::string_view NameOf(int i) const;
    std::string_view ValueView(int i);
    bool NameIs(int i, std::string_view name) const;
    ZdcString NameString(int i) const;
    ZdcString ValueString(int i);
    const NodeAttributes* AttributesOf(int i) const;
    ZdcString AttributeString(int i) const;
    std::string AttributeText(int i) const;
    bool FindAttribute(int i, std::string_view name, std::string* value) const;
    int ChildWithValue(int node, std::string_view name, std::string* value, bool last);
    void ForEachChild(int node, const std::function<bool(int)>& visit);
    L_CXmlField MakeField(int i);
    void ClearFields(ZdcDynarray& list);
    void FillMatches(const ZdcString& path);

    static bool ParsePath(std::string_view text, bool anchored, Path& path);
    static bool ParseStep(std::string_view text, Step& step);
    bool StepMatches(int node, const Step& step);
    bool ConditionHolds(int node, std::string_view condition);
    int Resolve(std::string_view path, int start, bool anchored);
    int ResolvePlain(const Path& path, int start);
    int ResolveDescendants(const Path& path, int start);
    bool MatchesDescendantPath(int node, const Path& path);
    int FindFirstImpl(std::string_view path, ZdcString& value, ZdcString& attributes, int start,
                      bool anchored);
    int SetMatch(int i, ZdcString& value, ZdcString& attributes);
    int ReplaceText(long long pos, long long length, std::string_view insert, int current);
    // "<p/>" has no room for a value: it becomes "<p>content</p>".
    int FillEmptyElement(int i, std::string_view content, int current);
    int InsertAfterChild(int parent, const ZdcString& xml, std::string_view position);

    std::vector<NodeDec> m_nodes; // all elements in document order
    std::vector<NodeAttributes> m_attributes;
    std::vector<NodeDec> m_childNodes; // Child: copies of the current node's children
    // The lists start without slots: most records never run a list query.
    ZdcDynarray m_fields{0};      // L_CXmlField* of the last list query, owned
    ZdcDynarray m_childFields{0}; // L_CXmlField* of Child, owned
    ZdcString m_text;             // the document
    int m_current = 0;            // index into m_nodes
    ZdcString m_lastPath;         // path of the last successful FindFirst
    L_CXmlField m_scratch;        // returned by Root and Last
    Path m_path;                  // the path being resolved (its steps reused)
    int m_error = 0;

    // Derived once per parse, on first need: the first node after each node's subtree, each
    // node's parent, each node's index among its same-name siblings.
    std::vector<int> m_subtreeEnd;
    std::vector<int> m_parent;
    std::vector<int> m_siblingIndex;
    bool m_structureReady = false;
    bool m_siblingIndexReady = false;
};
