// "纵断技术指标": a design line's profile technical indicators in one text
// block (lengths and shares of straight grades and vertical curves, the
// extreme grades, radii and curve length), followed by a note for every
// grade point where the line steps vertically.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CBrokenChain;

namespace ZDM {
class CZdmSjgFile;
}

// `grades` must hold at least two grade points (the callers check). The
// titled form heads the standards check report, the untitled one fills the
// technical indicators dialog. With a chain the step notes carry chained
// stake texts. A line of no length gives shares and a mean length of 0.
void FormatProfileIndicators(ZDM::CZdmSjgFile& grades, CString& text, bool titled, CBrokenChain* chain);

#pragma GCC visibility pop
