// The channelising island dialog's stored values, norm check and focus texts.
#include "planworks/islands/islandsettings.h"

#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using planworks::kIslandA;
using planworks::kIslandB1;
using planworks::kIslandB2;
using planworks::kIslandC;
using planworks::kIslandD;

// A settings store kept in a map.
struct IslandStore {
    std::map<std::wstring, std::wstring> texts;
    // The closure points at this store, so the store must outlive the reader; it looks the map up
    // at each call and so sees texts changed later.
    planworks::IslandSettingReader Reader() {
        return [this](const wchar_t* key, CString& text) {
            auto found = texts.find(key);
            // An absent key answers false, while a key stored with an empty text answers true, so
            // the loader meets an empty text as a stored value.
            if (found == texts.end()) return false;
            text = found->second.c_str();
            return true;
        };
    }
    planworks::IslandSettingWriter Writer() {
        return [this](const wchar_t* key, const wchar_t* text) { texts[key] = text; };
    }
};

PMEditParam::CPMEditParamArray IslandNormRows(std::initializer_list<PMEditParam::CPMEditParamUnit> units) {
    PMEditParam::CPMEditParamArray rows;
    for (PMEditParam::CPMEditParamUnit unit : units) rows.Add(unit);
    return rows;
}

// Ten times the minimum keeps the maximum above it for the positive minimums used here. The design
// number ties a row to an island type: 4 is type a, 5 b1, 6 b2 and 7 c.
PMEditParam::CPMEditParamUnit IslandNormRow(int design, const wchar_t* param, double minimum) {
    PMEditParam::CPMEditParamUnit row;
    row.PM_Type = design;
    row.Param = param;
    row.Min_Value = minimum;
    row.Max_Value = minimum * 10;
    return row;
}

TEST(IslandSettingsTest, ValuesAreStoredWithoutTrailingZeros) {
    struct Row {
        double value;
        const wchar_t* text;
    } const rows[] = {{40.0, L"40"}, {0.25, L"0.25"}, {3.5, L"3.5"}, {3.0, L"3"}, {100, L"100"}, {0.001, L"0.001"}};
    for (const Row& row : rows) EXPECT_EQ(std::wstring(planworks::IslandSettingText(row.value)), row.text) << row.value;
}

TEST(IslandSettingsTest, FirstRunGivesEachTypesDefaults) {
    // -7 marks the slots a type does not use. The array below starts out filled with it, so a
    // loader that wrote a default into an unused slot, such as slot 4 of type b1, would be caught.
    struct Row {
        int type;
        double values[planworks::kIslandSlotCount];
    } const rows[] = {
        {kIslandA, {3, 3, 3, 40, 20, -7}}, {kIslandB1, {3, 3, 3, 40, -7, -7}}, {kIslandB2, {3, 3, 3, 20, 3, -7}},
        {kIslandC, {3, 3, 3, 1, 1, 3}},    {kIslandD, {3, 3, 3, 3, 3, 5}},
    };
    IslandStore empty;
    for (const Row& row : rows) {
        double values[planworks::kIslandSlotCount] = {-7, -7, -7, -7, -7, -7};
        planworks::LoadIslandTypeValues(row.type, empty.Reader(), values);
        for (int slot = 0; slot < planworks::kIslandSlotCount; ++slot)
            EXPECT_EQ(values[slot], row.values[slot]) << "type " << row.type << " slot " << slot;
    }
}

TEST(IslandSettingsTest, StoredValuesComeBackAndAMalformedOneGivesTheDefault) {
    IslandStore store;
    // Type a has five slots, so the sixth value, 99, must not be written. Comparing the whole map
    // below also catches a surplus key. Keys count from 1: slot 3 is stored as DLDa_Val4.
    const double saved[planworks::kIslandSlotCount] = {3.25, 4, 3.5, 40, 0.25, 99};
    planworks::SaveIslandTypeValues(kIslandA, store.Writer(), saved);
    EXPECT_EQ(store.texts, (std::map<std::wstring, std::wstring>{{L"DLDa_Val1", L"3.25"},
                                                                  {L"DLDa_Val2", L"4"},
                                                                  {L"DLDa_Val3", L"3.5"},
                                                                  {L"DLDa_Val4", L"40"},
                                                                  {L"DLDa_Val5", L"0.25"}}));
    // A number followed by other characters is rejected as a whole: "4x" gives the default 3, not
    // 4. The empty text gives its slot's default in the same way, and the values around the two
    // still load.
    store.texts[L"DLDa_Val2"] = L"4x";
    store.texts[L"DLDa_Val3"] = L"";
    // The 8 stands in the slot type a does not use and has to survive the load.
    double values[planworks::kIslandSlotCount] = {0, 0, 0, 0, 0, 8};
    planworks::LoadIslandTypeValues(kIslandA, store.Reader(), values);
    const double expected[planworks::kIslandSlotCount] = {3.25, 3, 3, 40, 0.25, 8};
    for (int slot = 0; slot < planworks::kIslandSlotCount; ++slot) EXPECT_EQ(values[slot], expected[slot]) << slot;
}

TEST(IslandSettingsTest, WithoutNormRowsNoNormTextAndEveryValuePasses) {
    const planworks::IslandNorms norms = planworks::ReadIslandNorms(IslandNormRows({}));
    EXPECT_EQ(norms.aRa, -1);
    EXPECT_EQ(norms.cR0, -1);
    // Values this small would fall below any norm in use, so a pass shows that -1 counts as no
    // norm.
    const double values[planworks::kIslandSlotCount] = {0.001, 0.001, 0.001, 0.001, 0.001, 0.001};
    // The loop relies on the type constants being consecutive integers from kIslandA to kIslandD.
    for (int type = kIslandA; type <= kIslandD; ++type) {
        CString text;
        EXPECT_TRUE(planworks::CheckIslandNorms(norms, type, values, text)) << type;
        EXPECT_TRUE(text.IsEmpty()) << type;
        for (int slot = 0; slot < planworks::kIslandSlotCount; ++slot)
            EXPECT_TRUE(planworks::IslandSlotNormText(norms, type, slot).IsEmpty()) << type << " " << slot;
    }
}

TEST(IslandSettingsTest, ValuesBelowTheirNormsAreListedInOrder) {
    // Design 6's Lb must not answer for type b1 (design 5).
    const planworks::IslandNorms norms = planworks::ReadIslandNorms(
        IslandNormRows({IslandNormRow(4, L"Ra", 10), IslandNormRow(4, L"La", 30), IslandNormRow(4, L"Wa", 5),
                        IslandNormRow(6, L"Lb", 15), IslandNormRow(7, L"R0", 4), IslandNormRow(7, L"R2", 2)}));
    EXPECT_EQ(norms.b1Lb, -1);
    EXPECT_EQ(norms.b2Lb, 15);
    // A value equal to its minimum passes: Ra 10, La 30 and Wa 5 do, Wa 4.9 does not. Messages
    // follow the slots, not the norm rows: type c lists R2 (1 under 2) before R (3 under 4),
    // though R0 was added first. Its R1 has no row and is not checked, nor is anything of types b1
    // and d.
    struct Row {
        int type;
        double values[planworks::kIslandSlotCount];
        bool passes;
        const wchar_t* text;
    } const rows[] = {
        {kIslandA, {3, 3, 9.99, 29, 6, 0}, false,
         L"交会角半径Ra的最小值为10.0m,设计值不符合规范;\n导流岛长度La的最小值为30.0m,设计值不符合规范;\n"},
        {kIslandA, {3, 3, 10, 30, 5, 0}, true, L""},
        {kIslandA, {3, 3, 10, 30, 4.9, 0}, false, L"导流岛宽度Wa的最小值为5.0m,设计值不符合规范;\n"},
        {kIslandB1, {3, 3, 1, 1, 0, 0}, true, L""},
        {kIslandB2, {3, 3, 3, 14, 3, 0}, false, L"导流岛长度Lb的最小值为15.0m,设计值不符合规范;\n"},
        {kIslandC, {3, 3, 3, 1, 1, 3}, false,
         L"出口道半径R2的最小值为2.0m,设计值不符合规范;\n交会角半径R的最小值为4.0m,设计值不符合规范;\n"},
        {kIslandD, {0.001, 0.001, 0.001, 0.001, 0.001, 0.001}, true, L""},
    };
    for (const Row& row : rows) {
        CString text;
        EXPECT_EQ(planworks::CheckIslandNorms(norms, row.type, row.values, text), row.passes) << row.type;
        EXPECT_EQ(std::wstring(text), row.text) << row.type;
    }
    // The type limits the lookup: Ra has a norm for type a, but asked for under type c it gives no
    // text. The slot text below is the bare norm sentence, without the verdict and line end that
    // the check appends.
    EXPECT_EQ(std::wstring(planworks::FormatIslandNormMessage(norms, kIslandC, L"Ra")), L"");
    EXPECT_EQ(std::wstring(planworks::IslandSlotNormText(norms, kIslandC, 5)), L"交会角半径R的最小值为4.0m");
}

TEST(IslandSettingsTest, FocusTextsJoinNormAndValidValues) {
    // Slot 3 gets both limits and so a range, slot 4 only a minimum and slot 5 only a maximum.
    // Slots 0 to 2 keep the struct's defaults. A limit alone does not produce a text: type d's
    // slot 3 stays empty although both its limits are set.
    planworks::IslandSlotLimits limits;
    limits.minimum[3] = 0.5;
    limits.maximum[3] = 12.25;
    limits.minimum[4] = 0.75;
    limits.maximum[5] = 6;
    struct Row {
        int type, slot;
        const wchar_t* valid;
    } const rows[] = {
        {kIslandC, 0, L"有效设计值: 进口道宽度的最大设计值为-1.000"},
        {kIslandC, 3, L"进口道半径的有效设计值为0.500 ~ 12.250"},
        {kIslandC, 4, L"出口道半径的最小设计值为0.750"},
        {kIslandC, 5, L"导流岛交会角半径的最大设计值为6.000"},
        {kIslandA, 5, L""},
        {kIslandB2, 2, L"右转车道宽度的最大设计值为-1.000"},
        {kIslandB1, 3, L"导流岛长度的有效设计值为0.500 ~ 12.250"},
        {kIslandD, 3, L""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::wstring(planworks::IslandSlotValidText(row.type, row.slot, limits)), row.valid)
            << row.type << " " << row.slot;
    // With its maximum back at -1 and no minimum set, slot 5 has nothing to state.
    limits.maximum[5] = -1;
    EXPECT_EQ(std::wstring(planworks::IslandSlotValidText(kIslandC, 5, limits)), L"");

    const CString norm = L"交会角半径R的最小值为4.0m";
    const CString valid = L"导流岛交会角半径的最大设计值为6.000";
    // The flag picks the line break between the two parts: "\n" when true, "\r\n" when false.
    EXPECT_EQ(std::wstring(planworks::IslandSlotFocusText(5, norm, valid, true)),
              L"规范: 交会角半径R的最小值为4.0m\n有效设计值: 导流岛交会角半径的最大设计值为6.000");
    EXPECT_EQ(std::wstring(planworks::IslandSlotFocusText(5, norm, valid, false)),
              L"规范: 交会角半径R的最小值为4.0m\r\n有效设计值: 导流岛交会角半径的最大设计值为6.000");
    // A valid text standing alone still gets its prefix, but a norm standing alone comes back
    // bare. Slot 0's valid text already carries the prefix, which must not be added twice.
    EXPECT_EQ(std::wstring(planworks::IslandSlotFocusText(5, CString(), valid, true)),
              L"有效设计值: 导流岛交会角半径的最大设计值为6.000");
    EXPECT_EQ(std::wstring(planworks::IslandSlotFocusText(5, norm, CString(), false)), std::wstring(norm));
    EXPECT_EQ(std::wstring(planworks::IslandSlotFocusText(0, CString(), L"有效设计值: x", false)), L"有效设计值: x");
}

TEST(IslandSettingsTest, PreviewNamesOfEachTypesSlots) {
    // An empty name marks an unused slot. The preview drawings test lists these same names as tags
    // of the DLD drawings, so a name changed here has to change there and in the drawing.
    struct Row {
        int type;
        const wchar_t* names[planworks::kIslandSlotCount];
    } const rows[] = {
        {kIslandA, {L"W1", L"W2", L"Ra", L"La", L"Wa", L""}}, {kIslandB1, {L"W1", L"W2", L"Rb", L"Lb", L"", L""}},
        {kIslandB2, {L"W1", L"W2", L"W", L"Lb", L"Rb", L""}}, {kIslandC, {L"W1", L"W2", L"W", L"R1", L"R2", L"R"}},
        {kIslandD, {L"W1", L"W2", L"W", L"R1", L"R2", L"R"}},
    };
    for (const Row& row : rows)
        for (int slot = 0; slot < planworks::kIslandSlotCount; ++slot)
            EXPECT_EQ(std::wstring(planworks::IslandSlotPreviewName(row.type, slot)), row.names[slot])
                << row.type << " " << slot;
}

} // namespace
