// The vertical curve table's rows: one a grade point, its fields in the
// table's column order.
#include "gradeworks/profilenotes/vcurvetable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include "ed/aced.h"

#include <cmath>
#include <vector>

const wchar_t* const VCurveTableBlank = L"空格";

namespace {

// The fields 5 to 12 an end row leaves blank.
constexpr int kVCurveTableEndBlanks = 8;

class VCurveRowWriter {
public:
    VCurveRowWriter(CBrokenChain* chain, const wchar_t* stakeCode) : m_chain(chain) {
        if (stakeCode != nullptr && *stakeCode != 0)
            m_code = stakeCode;
        else if (chain != nullptr && !chain->GetStakeCode().IsEmpty())
            m_code = chain->GetStakeCode();
        else
            DL::GetMainStake(m_code);
        if (!DL::GetDimPrec(m_decimals) || m_decimals < 0) m_decimals = 3;
        m_dims.GetSet();
    }
    CString Number(double value) const { return DL::FormatString(value, m_decimals, true); }
    CString Stake(double stake) const {
        double written = stake;
        if (m_chain != nullptr) {
            CString letter;
            written = m_chain->AdjustStake(stake, letter);
        }
        return DL::StakeToFullDimStr(m_dims, written, nullptr, m_code);
    }

private:
    CBrokenChain* m_chain;
    CString m_code;
    int m_decimals = 3;
    CStakeDimBaseSet m_dims;
};

CString JoinVCurveFields(const std::vector<CString>& fields) {
    CString row;
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) row += L",";
        row += fields[k];
    }
    return row;
}

CString VCurveIndex(int index) {
    CString text;
    text.Format(L"%d ", index);
    return text;
}

} // namespace

int BuildVCurveTableRows(const ZDM::CZdmSjgFile& grades, CStringArray& rows, CBrokenChain* chain,
                         const wchar_t* stakeCode) {
    const VCurveRowWriter writer(chain, stakeCode);
    const ZDM::CBgsDataArray& points = grades.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    const CString blank = VCurveTableBlank;
    for (int i = 0; i < n; ++i) {
        const ZDM::CBgsData& point = points[i];
        std::vector<CString> fields{VCurveIndex(i), writer.Stake(point.stake), writer.Number(point.elevation)};
        if (i == 0) {
            fields[1] = L"起点" + fields[1];
            rows.Add(JoinVCurveFields(fields));
            continue;
        }
        double before = 0;
        const bool hasBefore = grades.BgsGetPreSlp(i, before);
        double straight = 0, straightAfter = 0;
        const bool hasStraight = grades.BgsGetPreSuccLen(i, straight, straightAfter);
        const CString grade = hasBefore ? writer.Number(before * 100) : blank;
        const CString length = hasBefore ? writer.Number(point.stake - points[i - 1].stake) : blank;
        const CString straightText = hasBefore && hasStraight ? writer.Number(std::fabs(straight)) : blank;
        bool computed = hasBefore && hasStraight;
        if (i == n - 1) {
            fields[1] = L"终点" + fields[1];
            fields.push_back(grade);
            fields.push_back(length);
            for (int k = 0; k < kVCurveTableEndBlanks; ++k) fields.push_back(blank);
            fields.push_back(straightText);
        } else {
            double after = 0;
            const bool hasAfter = grades.BgsGetSuccSlp(i, after);
            double r = 0, e = 0, t = 0;
            bool hasCurve = hasBefore && hasAfter && grades.ZdmGetRET(i, r, e, t);
            if (e < 0) r = -r;
            double from = point.stake, to = point.stake, l = 0;
            if (std::fabs(point.radius) < road::kSameRadius) {
                r = e = t = 0;
            } else if (hasCurve) {
                hasCurve = grades.BgsGetRange(i, from, to) && grades.BgsGetK(i, l);
            }
            computed = computed && hasAfter && hasCurve;
            fields.push_back(grade);
            fields.push_back(length);
            fields.push_back(hasBefore && hasAfter ? writer.Number(before * 100 - after * 100) : blank);
            if (!hasCurve) {
                for (int k = 0; k < 7; ++k) fields.push_back(blank);
            } else {
                fields.push_back(r > 0 ? writer.Number(r) : blank);
                fields.push_back(r > 0 ? blank : writer.Number(std::fabs(r)));
                fields.push_back(writer.Number(std::fabs(t)));
                fields.push_back(writer.Number(std::fabs(l)));
                fields.push_back(writer.Number(std::fabs(e)));
                fields.push_back(writer.Stake(from));
                fields.push_back(writer.Stake(to));
            }
            fields.push_back(straightText);
        }
        if (!computed)
            acutPrintf(L"\n变坡点 %d (%s) 与相邻变坡点的桩号不递增，无法计算的栏目留空。", i,
                       writer.Stake(point.stake).GetString());
        rows.Add(JoinVCurveFields(fields));
    }
    return 1;
}
