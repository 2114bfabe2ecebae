// L_CXmlField: one XML node handed out by the XML record (L_CXmlRec) — name, value, attribute
// text in the record's internal form ("<a>1</a><b>x</b>") and the node's index in the record.
#pragma once

#include "common/tavicore_export.h"
#include "common/zdc_string.h"

class TAVICORE_EXPORT L_CXmlField {
public:
    // All strings empty, position 0.
    L_CXmlField();
    // Name set, the rest empty.
    explicit L_CXmlField(const ZdcString& name);
    // Name set from a text (null: empty), the rest empty.
    explicit L_CXmlField(const char* name);
    // Takes name, value and attributes; the position is 0.
    L_CXmlField(const L_CXmlField& other);
    virtual ~L_CXmlField();

    // A copy of the name.
    ZdcString ID() const { return m_name; }
    // A copy of the value.
    ZdcString Value() const { return m_value; }
    // A copy of the attributes (internal form).
    ZdcString GetProperty() const { return m_attributes; }
    // The node's index in the record it came from; 0 when made by hand.
    int GetParentPos() const { return m_position; }

    // Sets the name (null: empty).
    void SetID(const char* name);
    // Sets the name.
    void SetID(const ZdcString& name);
    // Sets the attributes (internal form).
    void SetProperty(const ZdcString& attributes);
    // Sets the position.
    void SetParentPos(int position) { m_position = position; }

    // Sets the value.
    L_CXmlField& operator=(const ZdcString& value);
    // Appends to the value.
    L_CXmlField& operator+=(const ZdcString& value);
    // Copies name, value and attributes; the position stays.
    L_CXmlField& operator=(const L_CXmlField& other);
    // Empties value and attributes (the name and position stay).
    void CleanAll();

private:
    ZdcString m_name;
    ZdcString m_value;
    ZdcString m_attributes;
    int m_position = 0;
};
