/*
 * Keeps the figures of the island types: their settings keys and defaults, the minimums the norms
 * demand, and the texts shown for each value. The type and a slot counted from 0 index constant
 * tables, so both are range-checked before a lookup. Values travel through the caller's reader and
 * writer under the keys built here, while ReadIslandNorms fills an IslandNorms from the norm rows.
 * That struct has to be filled before the checks and norm texts can use it, and -1 in it means
 * that no norm was found. Nothing is remembered between calls.
 */
#include "planworks/islands/islandsettings.h"

#include "planworks/junctiontools/toolbox.h"

#include "base/format.h"
#include "roadcore/frame/numlists.h"
#include "commonkit/inisetting.h"

#include <cwchar>
#include <cwctype>

namespace planworks {

namespace {

// The type's letters in the settings keys.
const wchar_t* const kIslandKeyNames[] = {L"a", L"b1", L"b2", L"c", L"d"};
// The used slots' defaults of each type; 0 marks an unused slot.
const double kIslandSlotDefaults[][kIslandSlotCount] = {
    {3, 3, 3, 40, 20, 0},
    {3, 3, 3, 40, 0, 0},
    {3, 3, 3, 20, 3, 0},
    {3, 3, 3, 1, 1, 3},
    {3, 3, 3, 3, 3, 5},
};

// Passing this test is what allows a type to be used as a table index, so the types must run from
// 0 without a gap in the order a, b1, b2, c, d.
bool IsIslandType(int type) { return type >= kIslandA && type <= kIslandD; }

bool IsUsedIslandSlot(int type, int slot) { return IsIslandType(type) && slot >= 0 && slot < IslandUsedSlots(type); }

// The key goes in with the search fields and comes back with Min_Value filled when a row is found.
// The -1 for a missing row is what the message code later reads as no norm.
double IslandNormMinimum(const PMEditParam::CPMEditParamArray& rows, int design, const wchar_t* param) {
    PMEditParam::CPMEditParamUnit key;
    key.PM_Type = design;
    key.Param = param;
    key.InOut_Type = -1;
    key.Road_Grade = -1;
    return FindNormValue(rows, key) ? key.Min_Value : -1;
}

struct IslandNormText {
    int type;
    const wchar_t* key;
    const wchar_t* format;
    // A pointer to the member, not a value, so one constant table serves whichever IslandNorms is
    // passed in.
    double IslandNorms::*minimum;
};

// Type and key together pick a row; the key alone would not do, as Lb and Rb occur for both b1 and
// b2. Type d has no rows and so no norm texts.
const IslandNormText kIslandNormTexts[] = {
    {kIslandA, L"Wa", L"导流岛宽度Wa的最小值为%.1fm", &IslandNorms::aWa},
    {kIslandA, L"La", L"导流岛长度La的最小值为%.1fm", &IslandNorms::aLa},
    {kIslandA, L"Ra", L"交会角半径Ra的最小值为%.1fm", &IslandNorms::aRa},
    {kIslandB1, L"Wb", L"导流岛宽度Wb的最小值为%.1fm", &IslandNorms::b1Wb},
    {kIslandB1, L"Lb", L"导流岛长度Lb的最小值为%.1fm", &IslandNorms::b1Lb},
    {kIslandB1, L"Rb", L"交会角半径Rb的最小值为%.1fm", &IslandNorms::b1Rb},
    {kIslandB2, L"Lb", L"导流岛长度Lb的最小值为%.1fm", &IslandNorms::b2Lb},
    {kIslandB2, L"Rb", L"交会角半径Rb的最小值为%.1fm", &IslandNorms::b2Rb},
    {kIslandC, L"R1", L"进口道半径R1的最小值为%.1fm", &IslandNorms::cR1},
    {kIslandC, L"R2", L"出口道半径R2的最小值为%.1fm", &IslandNorms::cR2},
    {kIslandC, L"R0", L"交会角半径R的最小值为%.1fm", &IslandNorms::cR0},
};

// A value below its norm: the slot's value against the minimum.
struct IslandNormComparison {
    // Each type and key listed below must also have a row in kIslandNormTexts, because
    // CheckIslandNorms uses the found row without a null test. Wb of b1 is not compared here, as
    // none of that type's slots holds it.
    int type;
    int slot;
    const wchar_t* key;
};

// In the order the texts are listed.
const IslandNormComparison kIslandNormComparisons[] = {
    {kIslandA, 2, L"Ra"},  {kIslandA, 3, L"La"},  {kIslandA, 4, L"Wa"},  {kIslandB1, 2, L"Rb"},
    {kIslandB1, 3, L"Lb"}, {kIslandB2, 3, L"Lb"}, {kIslandB2, 4, L"Rb"}, {kIslandC, 3, L"R1"},
    {kIslandC, 4, L"R2"},  {kIslandC, 5, L"R0"},
};

const IslandNormText* FindIslandNormText(int type, const wchar_t* key) {
    // Null comes from kIslandSlotNormKeys for a box without a norm, and wcscmp must not be given
    // it.
    if (key == nullptr) return nullptr;
    for (const IslandNormText& row : kIslandNormTexts)
        if (row.type == type && std::wcscmp(row.key, key) == 0) return &row;
    return nullptr;
}

// The norm key of each slot's box by type (a, b1, b2, c, d); null for none.
const wchar_t* const kIslandSlotNormKeys[kIslandSlotCount][5] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {L"Ra", L"Rb", nullptr, nullptr, nullptr},
    {L"La", L"Lb", L"Lb", L"R1", nullptr},
    {L"Wa", nullptr, L"Rb", L"R2", nullptr},
    {nullptr, nullptr, nullptr, L"R0", nullptr},
};

// The preview drawing's name of each slot by type (a, b1, b2, c, d).
const wchar_t* const kIslandSlotPreviewNames[kIslandSlotCount][5] = {
    {L"W1", L"W1", L"W1", L"W1", L"W1"}, {L"W2", L"W2", L"W2", L"W2", L"W2"}, {L"Ra", L"Rb", L"W", L"W", L"W"},
    {L"La", L"Lb", L"Lb", L"R1", L"R1"}, {L"Wa", L"", L"Rb", L"R2", L"R2"},  {L"", L"", L"", L"R", L"R"},
};

CString IslandSettingsValueText(const wchar_t* format, double value) { return CString(platform::Format(format, value).c_str()); }

CString IslandSettingsRangeText(const wchar_t* format, double minimum, double maximum) {
    return CString(platform::Format(format, minimum, maximum).c_str());
}

} // namespace

int IslandUsedSlots(int type) {
    static const int counts[] = {5, 4, 5, 6, 6};
    // An unknown type has 0 slots, so the loading and saving loops do nothing for it.
    return IsIslandType(type) ? counts[type] : 0;
}

CString IslandSettingKey(int type, int slot) {
    if (!IsUsedIslandSlot(type, slot)) return CString();
    // The key counts slots from 1: type b1, slot 3 gives DLDb1_Val4. Values already stored are
    // found only under these exact names.
    return CString(platform::Format(L"DLD%s_Val%d", kIslandKeyNames[type], slot + 1).c_str());
}

double IslandSettingDefault(int type, int slot) {
    return IsUsedIslandSlot(type, slot) ? kIslandSlotDefaults[type][slot] : 0;
}

CString IslandSettingText(double value) { return DL::ConvertDoubleToString(value, 6); }

// Only the used slots are written. For type b1 that is values[0] to values[3]; the last two keep
// what the caller had in them.
void LoadIslandTypeValues(int type, const IslandSettingReader& read, double values[kIslandSlotCount]) {
    for (int slot = 0; slot < IslandUsedSlots(type); ++slot) {
        // The settings' rule: a value that is no number is named once and
        // the slot's default taken.
        CString text;
        read(IslandSettingKey(type, slot), text);
        values[slot] = KV::SettingNumber(text, IslandSettingDefault(type, slot), IslandSettingKey(type, slot));
    }
}

// Uses the same keys and slot count as the loading, so what is saved here is what the next load
// reads.
void SaveIslandTypeValues(int type, const IslandSettingWriter& write, const double values[kIslandSlotCount]) {
    for (int slot = 0; slot < IslandUsedSlots(type); ++slot)
        write(IslandSettingKey(type, slot), IslandSettingText(values[slot]));
}

IslandNorms ReadIslandNorms(const PMEditParam::CPMEditParamArray& rows) {
    IslandNorms norms;
    // The norm rows number the designs 4 to 7 for types a, b1, b2 and c. A norm that is missing
    // leaves -1 in its field only.
    norms.aWa = IslandNormMinimum(rows, 4, L"Wa");
    norms.aLa = IslandNormMinimum(rows, 4, L"La");
    norms.aRa = IslandNormMinimum(rows, 4, L"Ra");
    norms.b1Wb = IslandNormMinimum(rows, 5, L"Wb");
    norms.b1Lb = IslandNormMinimum(rows, 5, L"Lb");
    norms.b1Rb = IslandNormMinimum(rows, 5, L"Rb");
    norms.b2Lb = IslandNormMinimum(rows, 6, L"Lb");
    norms.b2Rb = IslandNormMinimum(rows, 6, L"Rb");
    norms.cR0 = IslandNormMinimum(rows, 7, L"R0");
    norms.cR1 = IslandNormMinimum(rows, 7, L"R1");
    norms.cR2 = IslandNormMinimum(rows, 7, L"R2");
    return norms;
}

CString FormatIslandNormMessage(const IslandNorms& norms, int type, const wchar_t* key) {
    const IslandNormText* row = FindIslandNormText(type, key);
    // The row has to be tested first, since the second test reads through it. The exact comparison
    // with -1 works because that value is assigned as it stands and not calculated.
    if (row == nullptr || norms.*(row->minimum) == -1) return CString();
    return IslandSettingsValueText(row->format, norms.*(row->minimum));
}

// Messages are added to text, which is not cleared here, so one call can report several values.
// All rows of the type are gone through even after a failure.
bool CheckIslandNorms(const IslandNorms& norms, int type, const double values[kIslandSlotCount], CString& text) {
    bool passed = true;
    for (const IslandNormComparison& row : kIslandNormComparisons) {
        if (row.type != type) continue;
        const double minimum = norms.*(FindIslandNormText(type, row.key)->minimum);
        // A value equal to its minimum passes: with a minimum of 20, 20 is accepted and 19.9 is
        // not. A missing norm is -1 and so refuses no value from 0 up.
        if (minimum > values[row.slot]) {
            text += FormatIslandNormMessage(norms, type, row.key) + L",设计值不符合规范;\n";
            passed = false;
        }
    }
    return passed;
}

CString IslandSlotPreviewName(int type, int slot) {
    // This table is indexed by slot first and then type, the other way round from
    // kIslandSlotDefaults.
    return IsUsedIslandSlot(type, slot) ? CString(kIslandSlotPreviewNames[slot][type]) : CString();
}

CString IslandSlotNormText(const IslandNorms& norms, int type, int slot) {
    // The slot is checked against the table's size and not the type's used slots; an unused one
    // has a null key and ends in an empty text anyway.
    if (!IsIslandType(type) || slot < 0 || slot >= kIslandSlotCount) return CString();
    return FormatIslandNormMessage(norms, type, kIslandSlotNormKeys[slot][type]);
}

// Words the limits found for a slot; type d has no such texts. For the radii of type c a maximum
// of -1 means that there is no upper limit, and the wording changes with it.
CString IslandSlotValidText(int type, int slot, const IslandSlotLimits& limits) {
    if (!IsIslandType(type) || slot < 0 || slot >= kIslandSlotCount || type == kIslandD) return CString();
    const double minimum = limits.minimum[slot];
    const double maximum = limits.maximum[slot];
    switch (slot) {
    case 0: return IslandSettingsValueText(L"有效设计值: 进口道宽度的最大设计值为%.3f", maximum);
    case 1: return IslandSettingsValueText(L"有效设计值: 出口道宽度的最大设计值为%.3f", maximum);
    case 2:
        return IslandSettingsValueText(type == kIslandA || type == kIslandB1 ? L"交会角半径的最大设计值为%.3f"
                                                                : L"右转车道宽度的最大设计值为%.3f",
                          maximum);
    case 3:
        // For types a, b1 and b2 the fourth slot is the island's length, which has both limits;
        // for type c it is the entry radius.
        if (type != kIslandC) return IslandSettingsRangeText(L"导流岛长度的有效设计值为%.3f ~ %.3f", minimum, maximum);
        if (maximum == -1) return IslandSettingsValueText(L"进口道半径的最小设计值为%.3f", minimum);
        return IslandSettingsRangeText(L"进口道半径的有效设计值为%.3f ~ %.3f", minimum, maximum);
    case 4:
        if (type == kIslandA) return IslandSettingsRangeText(L"导流岛宽度的有效设计值为%.3f ~ %.3f", minimum, maximum);
        if (type == kIslandB2) return IslandSettingsValueText(L"导流岛交会角半径的最大设计值为%.3f", maximum);
        // Type b1 has no fifth slot, so only type c is left after this.
        if (type != kIslandC) return CString();
        if (maximum == -1) return IslandSettingsValueText(L"出口道半径的最小设计值为%.3f", minimum);
        return IslandSettingsRangeText(L"出口道半径的有效设计值为%.3f ~ %.3f", minimum, maximum);
    default:
        // This text names nothing but an upper limit, so without one there is nothing to say.
        if (type != kIslandC || maximum == -1) return CString();
        return IslandSettingsValueText(L"导流岛交会角半径的最大设计值为%.3f", maximum);
    }
}

CString IslandSlotFocusText(int slot, const CString& normText, const CString& validText, bool tooltip) {
    // The valid texts of the two width slots already begin with the words that are put in front
    // below, so they are returned as they are. Their norm text is not used.
    if (slot < 2) return validText;
    if (validText.IsEmpty()) return normText;
    if (normText.IsEmpty()) return CString(L"有效设计值: ") + validText;
    // With both texts present they go on two lines, split by \n in a tooltip and by \r\n
    // elsewhere.
    return CString(L"规范: ") + normText + (tooltip ? L"\n" : L"\r\n") + L"有效设计值: " + validText;
}

} // namespace planworks

