// The wide string type of the library's interface. The Windows original took MFC's CString;
// this port takes QString, which holds the same UTF-16 units.
#pragma once

#include <QString>

// CString in every signature of the text conversions and message boxes.
using CString = QString;
