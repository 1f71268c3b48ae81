// What the channelising island dialog keeps and says apart from its window:
// the stored parameter values of each island type with their defaults, the
// norm minimums of the plan norm table, the norm check before a design and
// the texts shown while a parameter box has the focus.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/islands/islandchecks.h"
#include "planworks/junctiontools/junctiondims.h"

#include "mfc/cstring.h"

#include <functional>

namespace planworks {

// The dialog's six parameter slots (W1, W2, then the type's own).
inline constexpr int kIslandSlotCount = 6;

// How many slots the type uses (a 5, b1 4, b2 5, c and d 6; 0 for no type).
int IslandUsedSlots(int type);
// The settings key of a used slot (0-based) of the type ("DLDc_Val4" for c's
// fourth); empty for a slot the type does not use.
CString IslandSettingKey(int type, int slot);
// The value a used slot has when nothing is stored; 0 for an unused one.
double IslandSettingDefault(int type, int slot);
// A value as it is stored: "%f" without trailing zeros, then without a
// trailing point (40.0 "40", 0.25 "0.25").
CString IslandSettingText(double value);

// Reads a stored text by key; false when none is stored.
using IslandSettingReader = std::function<bool(const wchar_t* key, CString& text)>;
// Stores a text under a key.
using IslandSettingWriter = std::function<void(const wchar_t* key, const wchar_t* text)>;
// Fills the type's used slots from the stored texts (a missing key gives the
// default); the slots it does not use keep their values.
void LoadIslandTypeValues(int type, const IslandSettingReader& read, double values[kIslandSlotCount]);
// Stores the type's used slots under their keys.
void SaveIslandTypeValues(int type, const IslandSettingWriter& write, const double values[kIslandSlotCount]);

// The norm minimums the dialog compares with (metres, -1 without a row):
// type a's island width, length and corner radius (norm design 4), type
// b1's (5), type b2's length and corner radius (6) and type c's corner,
// entry and exit radii (7).
struct IslandNorms {
    double aWa = -1, aLa = -1, aRa = -1;
    double b1Wb = -1, b1Lb = -1, b1Rb = -1;
    double b2Lb = -1, b2Rb = -1;
    double cR0 = -1, cR1 = -1, cR2 = -1;
};
// The minimums of the loaded norm table's rows for either lane and any road
// grade; a minimum without a row stays -1.
IslandNorms ReadIslandNorms(const PMEditParam::CPMEditParamArray& rows);
// The text of a type's norm key with its minimum to one decimal ("Ra" of
// type a: "交会角半径Ra的最小值为10.0m"); empty for a key the type has not
// and for a minimum the table has no row for.
CString FormatIslandNormMessage(const IslandNorms& norms, int type, const wchar_t* key);
// The norm texts of the values below their minimums, each followed by
// ",设计值不符合规范;\n", appended to `text`; true when none is below (type d
// has no norms). A minimum of -1 never counts.
bool CheckIslandNorms(const IslandNorms& norms, int type, const double values[kIslandSlotCount], CString& text);

// The name of the slot in the type's preview drawing, which blinks while the
// slot's box has the focus; empty when the type does not use the slot.
CString IslandSlotPreviewName(int type, int slot);
// The norm text of the slot's box (empty when the slot has no norm).
CString IslandSlotNormText(const IslandNorms& norms, int type, int slot);
// The valid design values of the slot's box from an evaluation's limits;
// empty when the type shows none for the slot.
CString IslandSlotValidText(int type, int slot, const IslandSlotLimits& limits);
// What the slot's box shows: for W1 and W2 the valid text alone; for the
// others the norm text, the valid text after "有效设计值: ", or both as
// "规范: " norm, line break, "有效设计值: " valid. The line break is "\n" in
// a tooltip and "\r\n" in the prompt box.
CString IslandSlotFocusText(int slot, const CString& normText, const CString& validText, bool tooltip);

} // namespace planworks

#pragma GCC visibility pop
