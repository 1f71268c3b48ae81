// Stake label styles.
#include "roadcore/curvetools/stakedimstyle.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/settingsfile.h"

#include "commonkit/strtools.h"

#include <cstdlib>

namespace {

constexpr const wchar_t* kDimStyleSection = L"桩号标注设置";

// One word of a blank-separated line; `empty` stands for a missing word.
CString DimStyleWord(const CString& line, int index, const wchar_t* empty = L"") {
    CString word = KV::GetWordFromStr(line, index, L' ');
    return word.IsEmpty() ? CString(empty) : word;
}

// A word of a setting's line (a value that is no number is named, 0 used).
int DimStyleWordInt(const CString& line, int index) {
    return KV::SettingInteger(DimStyleWord(line, index), 0, kDimStyleSection);
}

double DimStyleWordDouble(const CString& line, int index, const wchar_t* empty = L"") {
    return KV::SettingNumber(DimStyleWord(line, index, empty), 0.0, kDimStyleSection);
}

} // namespace

void CStakeDimSet::GetSet() {
    m_BaseSet.GetSet();
    m_nDimStyle = m_BaseSet.m_nStyleTab;
    m_dMarkToText = 0.5;
    if (m_nDimStyle != 0) {
        m_nDimStyle = 7;
        const CString line = DL::GetIniVal(L"居中和引出", L"0 100 0 2.5 1", kDimStyleSection);
        m_bLargeSide = DimStyleWordInt(line, 0);
        m_dLeaderLen = DimStyleWordDouble(line, 1);
        m_nLeaderDir = DimStyleWordInt(line, 2);
        m_dLeaderTextHeight = DimStyleWordDouble(line, 3);
        m_BaseSet.m_nStyleTab = m_nDimStyle;
        return;
    }

    const CString style = DL::GetIniVal(L"标注参数", L"0 0 2.5 0.25 1", kDimStyleSection);
    const int kind = DimStyleWordInt(style, 0);
    m_nMarkType = DimStyleWordInt(style, 1);
    m_dMarkLen = DimStyleWordDouble(style, 2, L"2.5");
    m_dMarkWidth = DimStyleWordDouble(style, 3, L"0.25");
    m_dRadius = DimStyleWordDouble(style, 4, L"1");

    if (kind == 0) {
        const CString line = DL::GetIniVal(L"路中", L"0 1 1 0 0 0.5 0", kDimStyleSection);
        const int position = DimStyleWordInt(line, 0);
        m_bLargeSide = DimStyleWordInt(line, 1) == 0;
        if (position == 0) {
            m_nDimStyle = 0;
        } else {
            m_nDimStyle = position == 1 ? 1 : 2;
            m_bParallel = DimStyleWordInt(line, 2) == 0;
            m_bAlignBottom = DimStyleWordInt(line, 3) == 0;
            m_bUnderline = DimStyleWordInt(line, 4) != 0;
            m_dMarkToText = DimStyleWordDouble(line, 5);
            m_dMarkToStakeLine = DimStyleWordDouble(line, 6);
        }
    } else if (kind == 1) {
        const CString line = DL::GetIniVal(L"路外", L"0 1 1 0.5 10", kDimStyleSection);
        m_nDimStyle = DimStyleWordInt(line, 0) == 0 ? 3 : 4;
        m_bLargeSide = DimStyleWordInt(line, 1) == 0;
        m_bParallel = DimStyleWordInt(line, 2) == 0;
        m_dMarkToText = DimStyleWordDouble(line, 3);
        m_dMarkToEdge = DimStyleWordDouble(line, 4);
    } else {
        const CString line = DL::GetIniVal(L"引出", L"0 1 1 0 100 10", kDimStyleSection);
        m_nDimStyle = DimStyleWordInt(line, 0) == 0 ? 5 : 6;
        m_bLargeSide = DimStyleWordInt(line, 1) == 0;
        m_bParallel = DimStyleWordInt(line, 2) == 0;
        m_bAddRoadWidth = DimStyleWordInt(line, 3);
        m_dLeaderLen = DimStyleWordDouble(line, 4);
        m_dLeaderOffset = DimStyleWordDouble(line, 5);
    }
    m_BaseSet.m_nStyleTab = m_nDimStyle;
}
