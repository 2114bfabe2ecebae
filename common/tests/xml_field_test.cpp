/*
 * Checks L_CXmlField, which holds a name, a value, an attribute text and a position. The value can
 * be assigned and appended to, and CleanAll empties the value and attributes but keeps the name.
 */
#include "common/xml_field.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Bytes(const ZdcString& s) {
    return std::string(static_cast<const char*>(s), static_cast<size_t>(s.Length()));
}

TEST(XmlFieldTest, ConstructionAndCopies) {
    L_CXmlField byText("Name");
    EXPECT_EQ(Bytes(byText.ID()), "Name");
    EXPECT_EQ(Bytes(byText.Value()), "");
    EXPECT_EQ(byText.GetParentPos(), 0);

    byText = ZdcString("v");
    byText += ZdcString("w");
    byText.SetProperty(ZdcString("<a>1</a>"));
    byText.SetParentPos(7);
    EXPECT_EQ(Bytes(byText.Value()), "vw");

    L_CXmlField copy(byText);
    EXPECT_EQ(Bytes(copy.ID()), "Name");
    EXPECT_EQ(Bytes(copy.Value()), "vw");
    EXPECT_EQ(Bytes(copy.GetProperty()), "<a>1</a>");
    // The copy takes the name, value and attributes, but its position starts at 0, not 7.
    EXPECT_EQ(copy.GetParentPos(), 0);

    L_CXmlField other(ZdcString("Other"));
    other.SetParentPos(3);
    other = byText;
    EXPECT_EQ(Bytes(other.ID()), "Name");
    // Assigning another field takes its name but keeps this field's own position.
    EXPECT_EQ(other.GetParentPos(), 3);

    other.CleanAll();
    EXPECT_EQ(Bytes(other.ID()), "Name");
    EXPECT_EQ(Bytes(other.Value()), "");
    EXPECT_EQ(Bytes(other.GetProperty()), "");

    L_CXmlField nothing(static_cast<const char*>(nullptr));
    EXPECT_EQ(Bytes(nothing.ID()), "");
    nothing.SetID(ZdcString("x"));
    EXPECT_EQ(Bytes(nothing.ID()), "x");
}

} // namespace
