// The drafting settings a drawing carries with it: extended records in the
// drawing's dictionary "KV_VR_DATA_DICT" (scale, text height and width
// factor, decimals, angle format and precision, text style, road width
// ranges, the drawing/survey coordinate relation), and the number formatting
// that depends on them.
//
// Getters answer false and leave their output alone when the drawing holds
// no usable value (no current drawing, no record, no item of the group);
// setters answer true when the record was written.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

class CStakeDimBaseSet;

namespace DL {

// The scale denominator (1000 is 1:1000): the first group 70 or 90 item of
// "ENV_SCALE". A stored value of 0 or less counts as missing, so nothing
// divides by it.
bool GetDrawingScale(int& scale);
// Refuses 0 or less. Writes the group 90 item (keeping the record's other
// items) and shows the scale in the status bar (MODEMACRO "==比例 1:%d==").
bool SetDrawingScale(int scale);

bool GetTextHeight(double& height);
bool SetTextHeight(double height);
bool GetTextWidthFactor(double& factor);
bool SetTextWidthFactor(double factor);
bool GetLRoadWidRange(double& range);
bool SetLRoadWidRange(double range);
bool GetRRoadWidRange(double& range);
bool SetRRoadWidRange(double range);

// Number of decimals of dimensions ("DIM_DOT_KEEP"), as stored.
bool GetDimPrec(int& decimals);
// The decimals numbers of the drawing are shown with: the stored ones from 0
// to 10, road::kDefaultDecimals when the drawing stores none (or another).
int DrawingDecimals();
bool SetDimPrec(int decimals);
bool GetAngForm(int& form);
bool SetAngForm(int form);
bool GetAngPrec(int& precision);
bool SetAngPrec(int precision);

// The style named by "TEXT_STYLE" when the drawing has it; otherwise false
// with the host's current style ("textstyle") in `name`.
bool GetTextStyle(CString& name);
// Stores the name; it is not checked against the style table.
bool SetTextStyle(const wchar_t* name);
// The id of GetTextStyle's name, else the host's current style.
AcDbObjectId GetTextStyleID();
// The id of the host's current text style; null when it is not in the table.
AcDbObjectId GetCurTextStyleID();

// Drawing point <-> survey coordinates by the relation "KVVR_COORD_XY"
// (the items (1 . "KV_PDXY"), (10 X0 Y0 ...) and (50 . N), N the north
// direction in degrees). Direction 0: drawing (easting, northing) to survey
// (X northing, Y easting); any other: back. Without a complete relation x and
// y are exchanged. z is kept. Always 1.
int TransCoord(const double in[3], double out[3], int direction);
// N of the relation; 90 without one.
double GetNorthDirection();

// The rounding step of n decimals: 1 for 0, 0.1^n otherwise. A negative n
// takes the drawing's decimals (DrawingDecimals).
double GetDoublePrec(int decimals);
// The value with n decimals (negative: the drawing's, as above); for n > 0
// trailing zeros, then a trailing point, are removed.
void SetDblPrec(double value, CString& text, int decimals);
double SetDblPrec(double value, int decimals);
// The same for a number text (a text that is no number reads as 0).
void SetDblPrec(const CString& number, CString& text, int decimals);
double SetDblPrec(const CString& number, int decimals);
// A stake text with an optional chain prefix ("K", "AK") before the number,
// the number formatted by SetDblPrec: "K1234.5678", 2 -> "K1234.57";
// "-K12.5", 1, two letters -> "K-12.5". An empty text or a lone "-" is
// returned as it is.
CString SetBCStakePrec(const CString& stake, int decimals, bool twoLetterPrefix);
// The angle (radians) brought into [0, 2π); a non-finite one gives 0 and a
// trace.
double FormatAngle(double angle);
// The stake as dimension text by the stake labelling settings
// (CStakeDimBaseSet, roadcore/frame/stakedimtext.h): `second` is the
// largest stake, or null; empty texts are not put in front.
CString StakeToDimStr(double stake, const double* second, const CString& text1, const CString& text2);
// The stake as a title or a table writes it: the label of the same
// settings in its full form, the kilometre always there, between whole
// kilometres too ("K1+080.466" where a label along the road reads
// "+080.466"); `largest` as above. On a road with broken chains the caller
// gives the stake in its chain's numbering (CBrokenChain::AdjustStake).
CString StakeToFullDimStr(double stake, const double* largest = nullptr);
// The same by a table's own settings (loaded once, some words changed by the
// table): those words as they are, only the kilometre always there;
// `stakeCode` as CStakeDimBaseSet::StakeToDimStr puts it in front.
CString StakeToFullDimStr(const CStakeDimBaseSet& settings, double stake, const double* largest = nullptr,
                          const wchar_t* stakeCode = nullptr);
// A title's stake range in that form, "K0+870 ~ K1+160", or the one stake
// ("K1+000") when the two are one within the drawing's stake step
// (GetDoublePrec(-1)).
CString StakeRangeStr(double start, double end);

} // namespace DL

#pragma GCC visibility pop
