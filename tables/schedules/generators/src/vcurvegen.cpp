#include "schedules/generators/vcurvegen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "win/files.h"

#include <cmath>

CDrawVCurveTable::CDrawVCurveTable() : CDrawTable(nullptr) {
    m_nTableType = kVCurveTable;
}

CDrawTable::ErrorCode CDrawVCurveTable::GetDataArr() {
    m_rows.RemoveAll();
    m_stakeArr.setLogicalLength(0);
    return GetTableDataVcurveTable();
}

CDrawTable::ErrorCode CDrawVCurveTable::GetTableDataVcurveTable() {
    // Absolute even when missing, so a missing file is told as such.
    const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, false);
    CString stakeCode;
    CProjManager::GetStakeCode(path, stakeCode);
    m_strStakeCode = stakeCode;
    if (path.IsEmpty() || !PathFileExists(path)) return FileMissing;
    CBrokenChain chains;
    chains.SetStakeCode(m_strStakeCode);
    ZDM::CZdmSjgFile grades;
    if (!grades.Read(path, &chains)) return ReadError;
    CStakeDimBaseSet stakeTexts;
    stakeTexts.GetSet();

    const auto number = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    const auto withoutSign = [&number](double value) {
        CString text = number(value);
        if (text.GetLength() > 0 && text[0] == L'-') text = text.Mid(1);
        return text;
    };
    const auto stakeText = [&](double stake) {
        CString letter;
        return DL::StakeToFullDimStr(stakeTexts, chains.AdjustStake(stake, letter), nullptr, m_strStakeCode);
    };
    const int n = static_cast<int>(grades.gradePoints.GetSize());
    for (int p = 0; p < n; ++p) {
        const ZDM::CBgsData& point = grades.gradePoints[p];
        const double s = point.stake;
        VCURVE_STRUCT row;
        row.m_text[0].Format(L"%d", p + 1);
        row.m_text[1] = stakeText(s);
        row.m_text[2] = number(point.elevation);
        if (p == 0) {
            row.m_text[1] = L"起点" + row.m_text[1];
        } else if (p == n - 1) {
            double grade = 0.0;
            if (!grades.BgsGetPreSlp(p, grade)) grade = 0.0;
            grade *= 100.0;
            if (grade >= 0) row.m_text[9] = number(grade);
            else row.m_text[10] = withoutSign(grade);
            row.m_text[11] = number(s - grades.gradePoints[p - 1].stake);
            double before = 0.0, after = 0.0;
            if (grades.BgsGetPreSuccLen(p, before, after)) row.m_text[12] = number(before);
            row.m_text[1] = L"终点" + row.m_text[1];
        } else {
            double r = 0.0, e = 0.0, t = 0.0, in = 0.0, out = 0.0;
            grades.ZdmGetRET(p, r, e, t);
            if (!grades.BgsGetPreSlp(p, in)) in = 0.0;
            if (!grades.BgsGetSuccSlp(p, out)) out = 0.0;
            const double spacing = s - grades.gradePoints[p - 1].stake;
            double from = s, to = s;
            if (std::fabs(point.radius) < road::kSameRadius) {
                r = e = t = 0.0;
            } else if (!grades.BgsGetRange(p, from, to)) {
                from = to = s;
            }
            in *= 100.0;
            out *= 100.0;
            double before = 0.0, after = 0.0;
            if (grades.BgsGetVCurveLen(p, before, after)) row.m_text[17] = number(before + after);
            double straight = 0.0, next = 0.0;
            if (grades.BgsGetPreSuccLen(p, straight, next)) straight = std::fabs(straight);
            else straight = 0.0;
            if (in > 0) row.m_text[9] = number(in);
            else row.m_text[10] = withoutSign(in);
            row.m_text[11] = number(spacing);
            row.m_text[16] = number(in - out);
            row.m_text[14] = number(r);
            if (e > 0) row.m_text[3] = number(r);
            else row.m_text[4] = withoutSign(r);
            row.m_text[5] = number(std::fabs(t));
            row.m_text[6] = number(std::fabs(e));
            row.m_text[7] = stakeText(from);
            row.m_text[8] = stakeText(to);
            row.m_text[12] = number(straight);
        }
        m_rows.Add(row);
        m_stakeArr.append(s);
    }
    return m_rows.GetSize() == 0 ? EmptyTable : Success;
}

AcDbObjectId CDrawVCurveTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDVCurveTblEnt, CVCurveTableStyle>(
        page, point,
        [this](CRDVCurveTblEnt& entity) {
            SetRangeOfStakes(entity);
            entity.SetData(m_rows);
        },
        false);
}

void CDrawVCurveTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.vCurve, m_rows);
}
