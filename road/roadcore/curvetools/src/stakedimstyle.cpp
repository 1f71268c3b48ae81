// Stake label styles.
#include "roadcore/curvetools/stakedimstyle.h"

#include "roadcore/frame/settingsfile.h"

#include "commonkit/strtools.h"

#include <cstdlib>

namespace {

constexpr const wchar_t* kSection = L"桩号标注设置";

// One word of a blank-separated line; `empty` stands for a missing word.
CString Word(const CString& line, int index, const wchar_t* empty = L"") {
    CString word = KV::GetWordFromStr(line, index, L' ');
    return word.IsEmpty() ? CString(empty) : word;
}

int WordInt(const CString& line, int index) {
    return static_cast<int>(std::wcstol(Word(line, index).GetString(), nullptr, 10));
}

double WordDouble(const CString& line, int index, const wchar_t* empty = L"") {
    return std::wcstod(Word(line, index, empty).GetString(), nullptr);
}

} // namespace

void CStakeDimSet::GetSet() {
    m_BaseSet.GetSet();
    m_nDimStyle = m_BaseSet.m_nStyleTab;
    m_dMarkToText = 0.5;
    if (m_nDimStyle != 0) {
        m_nDimStyle = 7;
        const CString line = DL::GetIniVal(L"居中和引出", L"0 100 0 2.5 1", kSection);
        m_bLargeSide = WordInt(line, 0);
        m_dLeaderLen = WordDouble(line, 1);
        m_nLeaderDir = WordInt(line, 2);
        m_dLeaderTextHeight = WordDouble(line, 3);
        m_BaseSet.m_nStyleTab = m_nDimStyle;
        return;
    }

    const CString style = DL::GetIniVal(L"标注参数", L"0 0 2.5 0.25 1", kSection);
    const int kind = WordInt(style, 0);
    m_nMarkType = WordInt(style, 1);
    m_dMarkLen = WordDouble(style, 2, L"2.5");
    m_dMarkWidth = WordDouble(style, 3, L"0.25");
    m_dRadius = WordDouble(style, 4, L"1");

    if (kind == 0) {
        const CString line = DL::GetIniVal(L"路中", L"0 1 1 0 0 0.5 0", kSection);
        const int position = WordInt(line, 0);
        m_bLargeSide = WordInt(line, 1) == 0;
        if (position == 0) {
            m_nDimStyle = 0;
        } else {
            m_nDimStyle = position == 1 ? 1 : 2;
            m_bParallel = WordInt(line, 2) == 0;
            m_bAlignBottom = WordInt(line, 3) == 0;
            m_bUnderline = WordInt(line, 4) != 0;
            m_dMarkToText = WordDouble(line, 5);
            m_dMarkToStakeLine = WordDouble(line, 6);
        }
    } else if (kind == 1) {
        const CString line = DL::GetIniVal(L"路外", L"0 1 1 0.5 10", kSection);
        m_nDimStyle = WordInt(line, 0) == 0 ? 3 : 4;
        m_bLargeSide = WordInt(line, 1) == 0;
        m_bParallel = WordInt(line, 2) == 0;
        m_dMarkToText = WordDouble(line, 3);
        m_dMarkToEdge = WordDouble(line, 4);
    } else {
        const CString line = DL::GetIniVal(L"引出", L"0 1 1 0 100 10", kSection);
        m_nDimStyle = WordInt(line, 0) == 0 ? 5 : 6;
        m_bLargeSide = WordInt(line, 1) == 0;
        m_bParallel = WordInt(line, 2) == 0;
        m_bAddRoadWidth = WordInt(line, 3);
        m_dLeaderLen = WordDouble(line, 4);
        m_dLeaderOffset = WordDouble(line, 5);
    }
    m_BaseSet.m_nStyleTab = m_nDimStyle;
}
