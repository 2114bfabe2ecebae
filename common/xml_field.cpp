/*
 * Holds a node's name, value and attribute text plus its position in the record. The copy
 * constructor and copy assignment take only the three strings: a copy starts at position 0, and
 * assignment keeps the target's own position.
 */
#include "common/xml_field.h"

L_CXmlField::L_CXmlField() = default;

L_CXmlField::L_CXmlField(const ZdcString& name) : m_name(name) {}

L_CXmlField::L_CXmlField(const char* name) : m_name(name) {}

L_CXmlField::L_CXmlField(const L_CXmlField& other)
    : m_name(other.m_name), m_value(other.m_value), m_attributes(other.m_attributes) {}

L_CXmlField::~L_CXmlField() = default;

void L_CXmlField::SetID(const char* name) {
    m_name = name;
}

void L_CXmlField::SetID(const ZdcString& name) {
    m_name = name;
}

void L_CXmlField::SetProperty(const ZdcString& attributes) {
    m_attributes = attributes;
}

L_CXmlField& L_CXmlField::operator=(const ZdcString& value) {
    m_value = value;
    return *this;
}

// Appends rather than replaces, so repeated += builds a value in pieces.
L_CXmlField& L_CXmlField::operator+=(const ZdcString& value) {
    m_value += value;
    return *this;
}

L_CXmlField& L_CXmlField::operator=(const L_CXmlField& other) {
    // The guard skips copying a field onto itself.
    if (this != &other) {
        m_name = other.m_name;
        m_value = other.m_value;
        m_attributes = other.m_attributes;
    }
    return *this;
}

// Leaves m_name and m_position as they were, so only the content is reset.
void L_CXmlField::CleanAll() {
    m_value = "";
    m_attributes = "";
}
