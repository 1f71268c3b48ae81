// The stake range the report table dialogs accept on OK: both ends typed in
// the road's broken-chain numbering, checked in this order against the
// chains (a written stake no chain carries), the road's first and last
// stake and each other, within the drawing's decimals.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CBrokenChain;
class CWnd;

namespace reporttables {

// A continuous stake as the dialogs show it: in the chains' numbering,
// rounded to the drawing's decimals.
CString RangeStakeText(const CBrokenChain& chain, double stake);

// True with the continuous ends in `start` and `end`; false with the tip to
// show and whether it belongs to the end's control (else the start's).
bool CheckStakeRange(const CBrokenChain& chain, const CString& startText, const CString& endText, double first,
                     double last, double& start, double& end, bool& atEnd, CString& tip);

// The report tables' balloon tip ("Tarvel提示", information, 4 s) at the
// dialog's control.
void ControlTip(CWnd& dialog, int control, const CString& text);

// The dialog's typed range checked as CheckStakeRange does: true with
// `first` and `last` replaced by the accepted ends; false, both unchanged,
// after the tip at the start's or the end's control.
bool AcceptStakeRange(CWnd& dialog, int startControl, int endControl, const CBrokenChain& chain,
                      const CString& startText, const CString& endText, double& first, double& last);

} // namespace reporttables

#pragma GCC visibility pop
