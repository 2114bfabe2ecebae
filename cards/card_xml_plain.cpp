/*
 * Checks in one pass that card XML has the plain shape the reader expects and, when given a
 * visitor, reports its groups and cards while walking. A stack of open elements fixes which
 * children each element may hold: CardGroups as the only root, then either Card directly (version
 * 1) or CardGroup holding GroupName and GroupMember. A member holds CardInfo, and a card holds
 * leaf elements with bare text. The visitor gets calls up to the point where the walk fails.
 */
#include "cards/card_xml_plain.h"

#include "cards/xml_escape.h"

#include <cstring>

namespace varokin::cards {
namespace {

// An empty name is refused, so "<>" or "</>" makes the text not plain.
bool IsName(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s) {
        if (!IsXmlNameByte(c))
            return false;
    }
    return true;
}

// The elements of the card file's tree; Leaf is any element inside a card.
enum class Kind { Root, Group, GroupName, Member, Card, Leaf };

// valueStart is the offset just after the start tag's '>'. At the end tag, the value is the raw
// text up to that tag's '<', with no entity decoded.
struct Open {
    Kind kind;
    std::string_view name;
    std::size_t valueStart = 0;
    bool active = true; // Member: the group's first one, whose cards are read
};

class Walker {
public:
    Walker(std::string_view text, bool version1, const PlainCardVisitor* visitor)
        : m_text(text), m_version1(version1), m_visitor(visitor) {}

    bool Run() {
        // The XML record keeps its text in a string that may stop at a zero byte.
        if (std::memchr(m_text.data(), '\0', m_text.size()) != nullptr)
            return false;
        std::size_t pos = 0;
        for (;;) {
            const void* hit = std::memchr(m_text.data() + pos, '<', m_text.size() - pos);
            if (hit == nullptr)
                break;
            const std::size_t lt = static_cast<const char*>(hit) - m_text.data();
            // Each '<' is paired with the next '>'. Text between tags is never inspected here, and
            // a '<' with no later '>' means a cut tag.
            const void* gtHit = std::memchr(m_text.data() + lt, '>', m_text.size() - lt);
            if (gtHit == nullptr)
                return false;
            const std::size_t gt = static_cast<const char*>(gtHit) - m_text.data();
            const std::string_view inside = m_text.substr(lt + 1, gt - lt - 1);
            bool ok = false;
            if (inside.starts_with('?'))
                ok = Declaration(inside);
            else if (inside.starts_with('/'))
                ok = End(inside.substr(1), lt);
            else if (inside.ends_with('/'))
                ok = Start(inside.substr(0, inside.size() - 1), gt + 1, true);
            else
                ok = Start(inside, gt + 1, false);
            if (!ok)
                return false;
            pos = gt + 1;
        }
        // A text with no tag at all also passes, since nothing was ever opened.
        return m_open.empty();
    }

private:
    // Only before the root, and never with the length attribute that makes the XML record skip
    // the bytes after the tag.
    bool Declaration(std::string_view inside) const {
        return !m_rootSeen && inside.find("LENGTH") == std::string_view::npos;
    }

    bool Start(std::string_view name, std::size_t valueStart, bool empty) {
        if (!IsName(name))
            return false;
        if (m_open.empty()) {
            // m_rootSeen stays set after the root closes, so a second root is refused.
            if (m_rootSeen || name != "CardGroups")
                return false;
            m_rootSeen = true;
            return empty || Push(Kind::Root, name, valueStart);
        }
        Open& parent = m_open.back();
        switch (parent.kind) {
        case Kind::Root:
            if (m_version1) {
                if (name != "Card")
                    return false;
                return StartCard(name, valueStart, empty, true);
            }
            if (name != "CardGroup")
                return false;
            // Within a group, only the first GroupName names it, and only the first GroupMember's
            // cards are reported.
            m_groupNamed = false;
            m_memberSeen = false;
            if (m_visitor)
                m_visitor->GroupStart();
            // An empty group still gives a GroupStart and GroupEnd pair.
            if (empty) {
                if (m_visitor)
                    m_visitor->GroupEnd();
                return true;
            }
            return Push(Kind::Group, name, valueStart);
        case Kind::Group:
            if (name == "GroupName") {
                if (empty) {
                    NameGroup({});
                    return true;
                }
                return Push(Kind::GroupName, name, valueStart);
            }
            if (name == "GroupMember") {
                const bool first = !m_memberSeen;
                m_memberSeen = true;
                if (empty)
                    return true;
                // Push always returns true. Later members are pushed inactive, so their cards are
                // checked but never reported.
                Push(Kind::Member, name, valueStart);
                m_open.back().active = first;
                return true;
            }
            return false;
        case Kind::Member:
            if (name != "CardInfo")
                return false;
            return StartCard(name, valueStart, empty, parent.active);
        case Kind::Card:
            if (empty) {
                // An empty leaf such as "<x/>" is recorded with an empty value.
                m_leaves.emplace_back(name, std::string_view());
                return true;
            }
            return Push(Kind::Leaf, name, valueStart);
        case Kind::GroupName:
        case Kind::Leaf:
            return false; // values hold no elements in a plain text
        }
        return false;
    }

    bool StartCard(std::string_view name, std::size_t valueStart, bool empty, bool read) {
        // Leaves collect from here until the card's end tag, so each card reports only its own.
        m_leaves.clear();
        if (empty) {
            if (read && m_visitor)
                m_visitor->Card(m_leaves);
            return true;
        }
        Push(Kind::Card, name, valueStart);
        m_open.back().active = read;
        return true;
    }

    bool End(std::string_view name, std::size_t lt) {
        // The end tag must match the innermost open element; an outer one does not close inner
        // ones.
        if (m_open.empty() || m_open.back().name != name)
            return false;
        const Open element = m_open.back();
        m_open.pop_back();
        const std::string_view value = m_text.substr(element.valueStart, lt - element.valueStart);
        switch (element.kind) {
        case Kind::Leaf:
            // Leaves keep their text order, duplicates included.
            m_leaves.emplace_back(name, value);
            break;
        case Kind::GroupName:
            NameGroup(value);
            break;
        case Kind::Card:
            // A card under a later member is dropped here.
            if (element.active && m_visitor)
                m_visitor->Card(m_leaves);
            break;
        case Kind::Group:
            if (m_visitor)
                m_visitor->GroupEnd();
            break;
        case Kind::Root:
        case Kind::Member:
            break;
        }
        return true;
    }

    void NameGroup(std::string_view value) {
        // A second GroupName in the same group is checked but ignored.
        if (m_groupNamed)
            return;
        m_groupNamed = true;
        if (m_visitor)
            m_visitor->GroupName(value);
    }

    bool Push(Kind kind, std::string_view name, std::size_t valueStart) {
        m_open.push_back(Open{kind, name, valueStart});
        return true;
    }

    std::string_view m_text;
    bool m_version1;
    const PlainCardVisitor* m_visitor;
    std::vector<Open> m_open;
    CardLeaves m_leaves;
    bool m_rootSeen = false;
    bool m_groupNamed = false;
    bool m_memberSeen = false;
};

} // namespace

bool IsPlainCardText(std::string_view text, bool version1) {
    return Walker(text, version1, nullptr).Run();
}

void WalkPlainCardText(std::string_view text, bool version1, const PlainCardVisitor& visitor) {
    // The walk's result is not returned. On text that is not plain, the visitor simply stops
    // receiving calls where the walk failed.
    Walker(text, version1, &visitor).Run();
}

} // namespace varokin::cards
