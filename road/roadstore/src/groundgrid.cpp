// The ground data as the editor's grid: three rows per section (stake row,
// left row, right row), cells shown and taken in the array's ElevMode.
#include "roadstore/groundmodel.h"
#include "ui/dialog.h"

#include "roadstore/dltools.h"

#include "base/crt.h"

#include <algorithm>
#include <cmath>

namespace Bghn {
namespace {

CString Fixed4(double v) {
    CString text;
    text.Format(L"%.4f", v);
    return text;
}

} // namespace

// Each pair takes two columns, offset then elevation, so the longest side of all sections sets the
// width: 10 sections whose longest side has 7 pairs give 30 rows and 14 columns.
void HDMDataArray::GetTotalRow_TotalCol(unsigned& rows, unsigned& cols) const {
    rows = static_cast<unsigned>(3 * GetSize());
    INT_PTR widest = 0;
    for (const OneHDMData& s : *this)
        widest = std::max({widest, s.LeftArr.GetSize(), s.RightArr.GetSize()});
    cols = static_cast<unsigned>(2 * widest);
}

unsigned HDMDataArray::GetTotalColAtRow(unsigned row) const {
    if (row % 3 == 0) return 4;
    const INT_PTR section = row / 3;
    if (section >= GetSize()) return 0;
    const OneHDMData& s = (*this)[section];
    return static_cast<unsigned>(2 * (row % 3 == 1 ? s.LeftArr.GetSize() : s.RightArr.GetSize()));
}

// In XiangDuiQianDian mode a cell shows the step from the pair before: held offsets 3 and 5.5 show
// as 3 and 2.5.
CString HDMDataArray::For_GetValue_PingJu(unsigned k, const PingJuArray& pairs) {
    if (k >= static_cast<unsigned>(pairs.GetSize())) return L"0";
    double v = pairs[k].PingJu;
    if (m_ElevMode == XiangDuiQianDian && k > 0) v -= pairs[k - 1].PingJu;
    return Fixed4(v);
}

CString HDMDataArray::For_GetValue_GaoCheng(unsigned k, double base, const PingJuArray& pairs) {
    if (k >= static_cast<unsigned>(pairs.GetSize())) return L"0";
    const double e = pairs[k].GaoCheng;
    // The first pair has none before it, so both relative modes measure it from the centre; this
    // also keeps k - 1 below from reaching under the array.
    if (k == 0) return Fixed4(m_ElevMode == JueDuiGaoCheng ? e : e - base);
    switch (m_ElevMode) {
    case JueDuiGaoCheng:
        return Fixed4(e);
    case XiangDuiMidZh:
        return Fixed4(e - base);
    case XiangDuiQianDian:
        return Fixed4(e - pairs[k - 1].GaoCheng);
    }
    return L"0";
}

CString HDMDataArray::GetValue(int row, int col, int stakeCell) {
    const int section = row / 3;
    if (section < 0 || section >= GetSize()) return CString();
    const OneHDMData& s = (*this)[section];
    const int kind = row % 3;
    if (kind == 0) {
        if (stakeCell == 1) return DL::TrimRight0(s.MidElev1);
        if (stakeCell == 2) return DL::TrimRight0(s.MidElev2);
        return DL::TrimRight0(s.Zh);
    }
    // Division rounds towards zero, so rows -1 and -2 come out as section 0 and pass the check
    // above; their negative remainder is caught here.
    if (kind != 1 && kind != 2) return L"Err";
    if (col < 0) return CString();
    const bool left = kind == 1;
    const PingJuArray& pairs = left ? s.LeftArr : s.RightArr;
    const unsigned k = static_cast<unsigned>(col / 2);
    if (col % 2 == 0) {
        if (k >= static_cast<unsigned>(pairs.GetSize())) return left ? L"左侧" : L"右侧";
        CString text = For_GetValue_PingJu(k, pairs);
        // Left offsets may be held negative. The sign goes only after the step has been worked out
        // from the signed values.
        if (text.Left(1) == L"-") text = text.Mid(1);
        return DL::TrimRight0(text);
    }
    return DL::TrimRight0(For_GetValue_GaoCheng(k, left ? s.MidElev1 : s.RightCentreElev(), pairs));
}

void HDMDataArray::UpdataHdmData_Zh(int section, int col, CString text) {
    if (section < 0 || section >= GetSize()) return;
    OneHDMData& s = (*this)[section];
    // A typed cell that is no number changes nothing.
    double v = 0;
    if (!ui::ReadTypedNumber(text, v)) return;
    if (col == 0) {
        s.Zh = v;
    } else if (col == 1) {
        const double change = v - s.MidElev1;
        s.MidElev1 = v;
        s.bHasMidElev = true;
        // Pairs hold absolute elevations but this mode shows them relative to the centre, so they
        // move with it: when the centre goes from 100 to 102, a pair at 101.5 becomes 103.5 and
        // its cell still reads 1.5.
        if (std::fabs(change) > kGroundTol && m_ElevMode == XiangDuiMidZh) {
            for (PingJu_GaoChen& p : s.LeftArr)
                p.GaoCheng += change;
            if (std::fabs(s.MidElev2) < kGroundTol)
                for (PingJu_GaoChen& p : s.RightArr)
                    p.GaoCheng += change;
        }
    } else if (col == 2) {
        const double change = v - s.MidElev2;
        s.MidElev2 = v;
        // A value under kGroundTol stands for no second centre elevation, so typing 0 takes it
        // away.
        s.bHasMidElev2 = std::fabs(v) >= kGroundTol;
        if (std::fabs(change) > kGroundTol && m_ElevMode == XiangDuiMidZh &&
            std::fabs(s.MidElev2) > kGroundTol)
            for (PingJu_GaoChen& p : s.RightArr)
                p.GaoCheng += change;
    }
}

// Takes left and right rows only: a stake row would be handled as the right side. Column 5 gives k
// = 2 with remainder 1, the elevation of the third pair. A cell past the last pair is ignored, so
// typing adds no points.
void HDMDataArray::UpdataHdmData_LeftOrRight(int row, int col, CString text) {
    if (row < 0 || col < 0) return;
    const int section = row / 3;
    if (section >= GetSize()) return;
    OneHDMData& s = (*this)[section];
    const bool left = row % 3 == 1;
    PingJuArray& pairs = left ? s.LeftArr : s.RightArr;
    const INT_PTR k = col / 2;
    if (k >= pairs.GetSize()) return;
    if (col % 2 == 0) {
        UpdataPingjuByElevMode(&pairs[k], text, k == 0 ? 0 : pairs[k - 1].PingJu);
        return;
    }
    const double base1 = (!left && std::fabs(s.MidElev2) > kGroundTol) ? s.MidElev2 : s.MidElev1;
    const double base2 = k == 0 ? base1 : pairs[k - 1].GaoCheng;
    UpdataGaoChengByElevMode(&pairs[k], text, base1, base2);
}

// Changes this pair alone. After a previous offset of -3, a typed step of 2.5 turns a negative
// offset into -5.5; the pairs further out keep their offsets, so the next cell's step changes.
void HDMDataArray::UpdataPingjuByElevMode(PingJu_GaoChen* pair, CString text, double previousOffset) {
    if (!pair) return;
    // Offset cells show distances; a pair held with a negative offset (a left
    // pair read from the one-line form) keeps its side.
    const double sign = pair->PingJu < 0 ? -1 : 1;
    double v = 0;
    if (!ui::ReadTypedNumber(text, v)) return;
    if (m_ElevMode == JueDuiGaoCheng || m_ElevMode == XiangDuiMidZh)
        pair->PingJu = sign * std::fabs(v);
    else if (m_ElevMode == XiangDuiQianDian)
        pair->PingJu = sign * (std::fabs(previousOffset) + v);
}

// Undoes For_GetValue_GaoCheng, so that the section always holds absolute elevations: -0.5 typed
// with base1 100 and base2 101.5 is stored as 99.5 from the centre or 101 from the previous pair.
void HDMDataArray::UpdataGaoChengByElevMode(PingJu_GaoChen* pair, CString text, double base1, double base2) {
    if (!pair) return;
    double v = 0;
    if (!ui::ReadTypedNumber(text, v)) return;
    if (m_ElevMode == JueDuiGaoCheng)
        pair->GaoCheng = v;
    else if (m_ElevMode == XiangDuiMidZh)
        pair->GaoCheng = v + base1;
    else if (m_ElevMode == XiangDuiQianDian)
        pair->GaoCheng = v + base2;
}

} // namespace Bghn
