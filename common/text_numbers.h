// Numbers read from wide text and integers formatted into a shared buffer.
#pragma once

#include "common/cstring_compat.h"
#include "common/tavicore_export.h"

// C atoi of the wide text (leading blanks, sign, digits; 0 when none; null gives 0). Only the
// first 511 bytes of its GB18030 form are read (the library reads numbers through a 512-byte
// buffer). Out-of-range values saturate at the int range. Never depends on the locale.
TAVICORE_EXPORT int atoiW(const unsigned short* wide);
// C atof of the wide text ("." point, optional exponent; no nan/inf/hex; 0 when no digits);
// first 511 bytes, as atoiW.
TAVICORE_EXPORT double atofW(const unsigned short* wide);
// atoiW of the string's units.
TAVICORE_EXPORT int atoiCS(const CString& s);
// atofW of the string's units.
TAVICORE_EXPORT double atofCS(const CString& s);

// n formatted with format (one integer conversion such as "%d", "%05d", "%x", with any literal
// text around it) into one static 16-byte buffer that the next call overwrites; text past 15
// bytes is cut. A null format or one that does not take exactly one int gives "". Single-threaded
// by design: the buffer is shared by every caller.
TAVICORE_EXPORT char* Int2Str(int n, const char* format);
