/*
 * Checks a road's vertical profile against the design criteria in a database and returns the
 * findings as text. CheckProfile obtains the road's data, chooses the items to judge and runs
 * Check, which loads the criteria for the road grade and speed and then walks the segments between
 * neighbouring grade-change points. The rule methods share the loaded limits, m_nCurIndex and
 * m_strRange, so these must be set before a rule is called. Findings collect in one list per item,
 * which AddSection numbers into m_resultArr, while failures to load criteria go to m_errorArr.
 */
#include "gradeworks/profilecheck/zdmcheck.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakemodel.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/stkcd.h"
#include "roadstore/roadtol.h"

#include "base/crt.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Grades, lengths and radii compare to the thousandth; the tabulated
// grades to the ten-thousandth.
constexpr double kZdmCheckTol = 0.001;
constexpr double kZdmTableGradeTol = 0.0001;
// The value given for a grade that cannot be computed (a vertical step).
constexpr double kZdmNoGrade = 9999;
constexpr double kZdmPercent = 100;
constexpr double kZdmMinGrade = 0.3;
constexpr double kZdmColdExpresswayGrade = 3.5;
constexpr double kZdmColdCityGrade = 6.0;
constexpr int kZdmFourthClassCap = 8;
constexpr int kZdmLeastReducedGrade = 4;
constexpr int kZdmPlateauSpeed = 80;
constexpr double kZdmPlateauAltitude = 3000;
constexpr double kZdmHighAltitude = 2000;
constexpr double kZdmBand1Altitude = 4000;
constexpr double kZdmBand2Altitude = 5000;
// The ramp kind of a highway interchange ramp that leaves the highway (the
// other, 1, joins it).
constexpr int kZdmExitRamp = 0;

constexpr const wchar_t* kZdmQueryFailed = L"查询数据库失败，请重试。";
constexpr const wchar_t* kZdmUnloaded = L"（缺少规范数据，该项未检查）";

// The tolerance favours the design: against a limit of 6, a value of 6.0005 is not above it and
// 6.002 is. Both helpers expect a magnitude, so callers pass the absolute value of a grade.
bool ZdmAbove(double magnitude, double limit) { return magnitude - limit > kZdmCheckTol; }
bool ZdmBelow(double magnitude, double limit) { return magnitude - limit < -kZdmCheckTol; }
// The speeds in km/h for which the highway rule words its 1 % allowance for rebuilt roads.
bool ZdmSlowSpeed(int speed) { return speed == 40 || speed == 30 || speed == 20; }

DbParams ZdmKey(int value) { return {DbParam::Integer(value)}; }

} // namespace

CZDMGuiFanJianCha::CZDMGuiFanJianCha() : m_ado(std::make_unique<CAdoForDL>()) {}

CZDMGuiFanJianCha::~CZDMGuiFanJianCha() = default;

// Stores the inputs without reading any criteria. Check loads the limits afresh, so a change made
// here takes effect at its next run.
void CZDMGuiFanJianCha::SetRoadInfo(int grade, int speed, bool plateau, bool cold, double altitude, int rampKind) {
    m_nRoadGrade = grade;
    m_nSpeed = speed;
    m_bPlateau = plateau;
    m_bCold = cold;
    m_dAltitude = altitude;
    m_nRampKind = rampKind;
}

void CZDMGuiFanJianCha::SetCheckItem(bool grade, bool length, bool curve) {
    m_bGrade = grade;
    m_bLength = length;
    m_bCurve = curve;
}

// Appends to the caller's array, so lines already in it stay in front.
void CZDMGuiFanJianCha::GetResultStrArr(CStringArray& lines) const { lines.Append(m_resultArr); }

void CZDMGuiFanJianCha::GetErrorStrArr(CStringArray& errors) const { errors.Append(m_errorArr); }

void CZDMGuiFanJianCha::ZdmCheckError(const wchar_t* text) { m_errorArr.Add(text); }

// Reads one cell of the criteria. A cell that is not a number is recorded as an error that quotes
// m_strSQL, so it has to be called before another Query replaces that text.
bool CZDMGuiFanJianCha::CriterionNumber(const CString& text, double& value) {
    // An empty cell (no value in the table) is 0.
    if (CString(text).Trim().IsEmpty()) {
        value = 0;
        return true;
    }
    if (KV::ReadPlainNumber(text, value)) return true;
    ZdmCheckError(L"设计规范数据库的值" + text + L"不是数（" + m_strSQL + L"）");
    return false;
}

// The fraction is cut off, not rounded: a cell of 5.5 gives 5. The target keeps its old value when
// the cell cannot be read.
bool CZDMGuiFanJianCha::CriterionNumber(const CString& text, int& value) {
    double read = 0;
    if (!CriterionNumber(text, read)) return false;
    value = static_cast<int>(read);
    return true;
}

// ---------------------------------------------------------------- the criteria

int CZDMGuiFanJianCha::Query(const wchar_t* sql, const DbParams& parameters, CStringArray& values) {
    m_strSQL = sql;
    const int rows = m_ado->GetRecordFromDB(sql, parameters, values);
    if (rows < 0) ZdmCheckError(kZdmQueryFailed);
    return rows;
}

bool CZDMGuiFanJianCha::OpenCriterionDb() { return RoadPub::CntToCriterion(*m_ado); }

// Turns the road grade and speed into m_nSpeedCode, the key of the speed-based tables below. It
// must succeed before any of those are queried.
bool CZDMGuiFanJianCha::GetSpeedCode() {
    CStringArray values;
    if (Query(L"select Speed_Code from Speed where Road_Grade=? and Speed=?",
              {DbParam::Integer(m_nRoadGrade), DbParam::Integer(m_nSpeed)}, values) < 0)
        return false;
    if (values.GetSize() == 0) {
        ZdmCheckError(L"指定的车速在《各级公路计算行车速度》规范中不存在！");
        return false;
    }
    return CriterionNumber(values[0], m_nSpeedCode);
}

// True for a highway of at most 80 km/h in a plateau area from 3000 m upwards, with 3000 m itself
// included. Both the reduction of the maximum grade and the note in the report depend on it, so
// the two agree.
bool CZDMGuiFanJianCha::PlateauReduces() const {
    return RoadPub::IsHighRoad(m_nRoadGrade) && m_nSpeed <= kZdmPlateauSpeed && m_bPlateau &&
           m_dAltitude - kZdmPlateauAltitude > -kZdmCheckTol;
}

bool CZDMGuiFanJianCha::GetRoadMaxGrade() {
    CStringArray values;
    if (Query(L"select * from Road_MaxVGrade where Speed_Code=?", ZdmKey(m_nSpeedCode), values) < 0) return false;
    // The count covers the columns of one row: cell 1 is the road's maximum grade and cells 2 to 5
    // are the four ramp maxima. No row fails the same test.
    if (values.GetSize() != 6) {
        ZdmCheckError(L"指定的车速在《各级公路最大纵坡》规范中不存在！");
        return false;
    }
    int maximum = 0;
    if (!CriterionNumber(values[1], maximum)) return false;
    if (PlateauReduces()) {
        // The upper end of a band belongs to it: 4000 m is band 1, 4500 m and 5000 m are band 2,
        // and 5200 m is band 3.
        int band = 3;
        if (m_dAltitude - kZdmBand1Altitude < kZdmCheckTol)
            band = 1;
        else if (m_dAltitude - kZdmBand2Altitude < kZdmCheckTol)
            band = 2;
        CStringArray reduction;
        if (Query(L"select * from Road_VG_GYZHJ where Hight_Code=?", ZdmKey(band), reduction) < 0) return false;
        if (reduction.GetSize() != 2) {
            ZdmCheckError(L"指定的海拔高度在《高原纵坡折减值表》规范中不存在！");
            return false;
        }
        int reduced = 0;
        if (!CriterionNumber(reduction[1], reduced)) return false;
        maximum -= reduced;
        // The reduction stops at 4 %: a maximum of 5 less a reduction of 2 gives 3, which is
        // raised to 4.
        if (maximum < kZdmLeastReducedGrade) maximum = kZdmLeastReducedGrade;
    }
    m_nRoadMaxGrade = maximum;
    // The order of the cells matters, because CheckGrade computes its index from the ramp kind and
    // the direction of the grade.
    for (int k = 0; k < 4; ++k)
        if (!CriterionNumber(values[2 + k], m_dRampMaxGrade[k])) return false;
    return true;
}

// Also used for city ramps, where CheckGrade reads the two values as the maximum for ordinary
// areas and the one for snowy and icy areas, instead of general and limit values.
bool CZDMGuiFanJianCha::GetCityMaxGrade() {
    CStringArray values;
    if (Query(L"select * from City_MaxVGrade where Speed_Code=?", ZdmKey(m_nSpeedCode), values) < 0) return false;
    if (values.GetSize() != 3) {
        ZdmCheckError(L"指定的车速在《城市道路最大纵坡》规范中不存在！");
        return false;
    }
    return CriterionNumber(values[1], m_dCityMaxGrade) && CriterionNumber(values[2], m_dCityLimitGrade);
}

bool CZDMGuiFanJianCha::GetMinGradeLength() {
    CStringArray values;
    if (Query(L"select * from Road_MinVLen where Speed_Code=?", ZdmKey(m_nSpeedCode), values) < 0) return false;
    if (values.GetSize() != 2) {
        ZdmCheckError(L"指定的车速在《各级公路最小坡长》规范中不存在！");
        return false;
    }
    return CriterionNumber(values[1], m_dMinGradeLen);
}

// Keeps the grades as text for GetMaxGradeLength to parse. An empty list counts as success and
// means that no maximum length applies.
bool CZDMGuiFanJianCha::GetMaxLengthGrades() {
    m_lengthGrades.RemoveAll();
    return Query(L"select VGrade from Road_MaxVLen where Speed_Code=?", ZdmKey(m_nSpeedCode), m_lengthGrades) >= 0;
}

// Finds the longest length allowed for a grade by taking the first tabulated grade that is not
// gentler than it. With 3, 4, 5 and 6 tabulated, 4.5 uses the row of 5 and -4.5 does the same. The
// scan relies on the grades being listed in rising order. False means that there is no maximum to
// judge against or that a value could not be read, and length is then not to be used.
bool CZDMGuiFanJianCha::GetMaxGradeLength(double grade, double& length) {
    const INT_PTR count = m_lengthGrades.GetSize();
    if (count == 0) return false;
    std::vector<double> grades(static_cast<std::size_t>(count));
    for (INT_PTR k = 0; k < count; ++k)
        if (!CriterionNumber(m_lengthGrades[k], grades[static_cast<std::size_t>(k)])) return false;
    double sought = std::fabs(grade);
    const double last = grades.back();
    // A grade steeper than the last one takes the last one's length: 7 is looked up as 6 in a
    // table ending at 6. Without this the scan would pass over every row and find no limit.
    if (sought - last > kZdmTableGradeTol) sought = last;
    // The highway standard limits the length of the tabulated grades and of
    // the steeper ones only: a gentler grade has no maximum length. (A city
    // road's rule starts above its general maximum grade, and a grade
    // between that and the least tabulated one takes the least one's.)
    if (RoadPub::IsHighRoad(m_nRoadGrade)) {
        double least = last;
        for (double tabulated : grades) least = std::min(least, tabulated);
        if (sought - least < -kZdmTableGradeTol) return false;
    }
    for (INT_PTR k = 0; k < count; ++k) {
        const double tabulated = grades[static_cast<std::size_t>(k)];
        // The tolerance lets a computed grade such as 4.00005 match the tabulated 4 instead of
        // moving on to 5.
        if (tabulated - sought <= -kZdmTableGradeTol) continue;
        CStringArray values;
        // The tabulated grade goes back as it was read, so it matches its row.
        if (Query(L"select MaxVLen from Road_MaxVLen where Speed_Code=? and VGrade=?",
                  {DbParam::Integer(m_nSpeedCode), DbParam::Real(tabulated)}, values) < 0)
            return false;
        // A grade without a length row falls through to the next steeper one.
        if (values.GetSize() > 0) return CriterionNumber(values[0], length);
    }
    return false;
}

// Loads the general and the least curve length. A failure here, as in GetVCurveMinRadius, makes
// the whole check fail, unlike a missing maximum grade.
bool CZDMGuiFanJianCha::GetMinVCurveLength() {
    CStringArray values;
    if (Query(L"select * from Road_MinVCurve_Len where Speed_Code=?", ZdmKey(m_nSpeedCode), values) < 0)
        return false;
    if (values.GetSize() != 3) {
        ZdmCheckError(L"指定的车速在《各级公路竖曲线最小长度》规范中不存在！");
        return false;
    }
    return CriterionNumber(values[1], m_dCurveLenGeneral) && CriterionNumber(values[2], m_dCurveLenMin);
}

// Reads the crest and sag tables in turn. The four members are written after both rows are
// present, so a missing row leaves the earlier values untouched.
bool CZDMGuiFanJianCha::GetVCurveMinRadius() {
    CStringArray crest;
    if (Query(L"select * from Road_VCurve_MinRad_T where Speed_Code=?", ZdmKey(m_nSpeedCode), crest) < 0)
        return false;
    if (crest.GetSize() != 3) {
        ZdmCheckError(L"指定的车速在《各级公路凸形竖曲线最小半径》规范中不存在！");
        return false;
    }
    CStringArray sag;
    if (Query(L"select * from Road_VCurve_MinRad_A where Speed_Code=?", ZdmKey(m_nSpeedCode), sag) < 0) return false;
    if (sag.GetSize() != 3) {
        ZdmCheckError(L"指定的车速在《各级公路凹形竖曲线最小半径》规范中不存在！");
        return false;
    }
    return CriterionNumber(crest[1], m_dCrestRadGeneral) && CriterionNumber(crest[2], m_dCrestRadLimit) &&
           CriterionNumber(sag[1], m_dSagRadGeneral) && CriterionNumber(sag[2], m_dSagRadLimit);
}

// Loads what the chosen items need, with the speed code first because the other queries use it as
// their key. A missing maximum grade or minimum length is tolerated and noted in a flag, so the
// rest of the check can go on. Failure to read the speed code, the list of length grades or the
// curve tables ends the check.
bool CZDMGuiFanJianCha::GetAllGuiFanData() {
    if (!GetSpeedCode()) return false;
    const int grade = m_nRoadGrade;
    const bool city = RoadPub::IsCityRoad(grade), highway = RoadPub::IsHighRoad(grade);
    if (city || RoadPub::IsCityRamp(grade))
        m_bMaxGradeLoaded = GetCityMaxGrade();
    else if (highway || RoadPub::IsRoadRamp(grade))
        m_bMaxGradeLoaded = GetRoadMaxGrade();
    // A getter may fail after it has stored part of its values. Zeroing them gives CheckGrade one
    // sign for an absent limit on city roads and highways.
    if (!m_bMaxGradeLoaded) {
        m_nRoadMaxGrade = 0;
        m_dCityMaxGrade = m_dCityLimitGrade = 0;
        for (double& r : m_dRampMaxGrade) r = 0;
    }
    if (m_bLength && (city || highway)) {
        m_bMinLengthLoaded = GetMinGradeLength();
        // No length falls below -1, so the minimum length rule stays silent while the maximum
        // length is still judged.
        if (!m_bMinLengthLoaded) m_dMinGradeLen = -1;
        if (!GetMaxLengthGrades()) return false;
    }
    if (m_bCurve && !(GetMinVCurveLength() && GetVCurveMinRadius())) return false;
    return true;
}

// ---------------------------------------------------------------- the rules

void CZDMGuiFanJianCha::CheckGrade(double g, CStringArray& messages) {
    // Segments are counted from 1 in the messages, while m_nCurIndex counts from 0.
    const int n = m_nCurIndex + 1;
    const wchar_t* range = m_strRange.GetString();
    const double a = std::fabs(g);
    CString text;
    const int grade = m_nRoadGrade;
    if (RoadPub::IsCityRoad(grade)) {
        const bool expressway = grade == RoadPub::kExpressway;
        // Judged before the test for absent limits, because 0.3 % is a constant and needs no
        // table. A flat segment is thus reported even when the maximum grade was not loaded.
        if (ZdmBelow(a, kZdmMinGrade)) {
            text.Format(L"提示：第%d个坡段%s的坡度（=%.3f%%）小于0.3%%。规范规定，城市道路遇特殊困难纵坡度小于0.3%%时，"
                        L"应设置锯齿形街沟或采取其他排水措施。（规范18页 6.3.2）",
                        n, range, g);
            messages.Add(text);
            return;
        }
        // Zero stands for a limit that is absent, and judging against it would report nearly every
        // grade.
        if (std::fabs(m_dCityMaxGrade) < kZdmTableGradeTol || std::fabs(m_dCityLimitGrade) < kZdmTableGradeTol) return;
        // In a snowy and icy area the snow cap is a limit besides the
        // table's: a grade above it is told so, and the limit and general
        // values are judged as anywhere else.
        if (m_bCold && ZdmAbove(a, expressway ? kZdmColdExpresswayGrade : kZdmColdCityGrade)) {
            text.Format(expressway ? L"警告：第%d个坡段%s的坡度（=%.3f%%）大于3.5%%。规范规定，积雪冰冻地区的快速路最大纵坡不应大于"
                                     L"3.5%%，其他等级道路最大纵坡不应大于6.0%%。（规范18页 6.3.1 3）"
                                   : L"警告：第%d个坡段%s的坡度（=%.3f%%）大于6.0%%。规范规定，积雪冰冻地区的快速路最大纵坡不应大于"
                                     L"3.5%%，其他等级道路最大纵坡不应大于6.0%%。（规范18页 6.3.1 3）",
                        n, range, g);
            messages.Add(text);
            // The snow message is already in the list. The text is cleared for a possible second
            // message on the same segment.
            text.Empty();
        }
        if (ZdmAbove(a, m_dCityLimitGrade)) {
            // City roads other than expressways get 1 % above the limit value as a hint. With a
            // limit of 6, a grade of 6.5 is a hint and 7.5 a warning, while an expressway gets the
            // warning at 6.5 already.
            const double raised = m_dCityLimitGrade + 1;
            if (expressway)
                text.Format(L"警告：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的最大纵坡度极限值（=%.3f%%）。（规范17页 表6.3.1）",
                            n, range, g, m_dCityLimitGrade);
            else if (a - raised < kZdmCheckTol)
                text.Format(L"提示：除快速路外的其它等级道路，受地形条件或其他特殊情况限制时，经技术经济论证后，最大纵坡极限值可增加"
                            L"1.0%%。在最大纵坡增加1%%以后,第%d个坡段%s的坡度（=%.3f%%）小于或等于最大纵坡（=%.3f%%），满足规范。"
                            L"（规范18页 6.3.1 2）",
                            n, range, g, raised);
            else
                text.Format(L"警告：除快速路外的其它等级道路，受地形条件或其他特殊情况限制时，经技术经济论证后，最大纵坡极限值可增加"
                            L"1.0%%。在最大纵坡增加1%%以后,第%d个坡段%s的坡度（=%.3f%%）大于最大纵坡（=%.3f%%）。（规范18页 6.3.1 2）",
                            n, range, g, raised);
        } else if (ZdmAbove(a, m_dCityMaxGrade)) {
            text.Format(L"提示：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的最大纵坡度一般值（=%.3f%%）。（规范17页 表6.3.1）", n,
                        range, g, m_dCityMaxGrade);
        } else {
            return;
        }
    } else if (RoadPub::IsHighRoad(grade)) {
        // A reference, so the cap of 8 for fourth-class highways is written back to the member.
        // Repeating it on later segments changes nothing, and the next check reloads the value.
        int& m = m_nRoadMaxGrade;
        if (ZdmBelow(a, kZdmMinGrade)) {
            text.Format(L"提示：第%d个坡段%s的坡度（=%.3f%%）小于0.3%%。规范规定，公路的纵坡不宜小于0.3%%。(规范44页 9.3.2)", n,
                        range, g);
        } else if (m == 0) {
            return;
        } else if (grade == RoadPub::kFourthClassHighway &&
                   ((m_bPlateau && m_dAltitude - kZdmHighAltitude > kZdmCheckTol) || m_bCold)) {
            // A tabulated 9 becomes 8 here, and a grade of 8.5 is a warning. This branch comes
            // before the allowance of 1 %, so a fourth-class road that is high or icy does not get
            // it.
            if (m > kZdmFourthClassCap) m = kZdmFourthClassCap;
            if (!ZdmAbove(a, m)) return;
            text.Format(L"警告：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的最大纵坡（=%d%%）。四级公路位于海拔2000m以上或积雪冰冻地区的"
                        L"路段，最大纵坡不应大于8%%。(规范36页 8.2.1 (3))",
                        n, range, g, m);
        } else if (ZdmAbove(a, m) && a - (m + 1) < kZdmCheckTol) {
            if (grade == RoadPub::kExpressHighway)
                text.Format(L"提示：高速公路受地形条件或其它特殊情况限制时，经技术经济论证合理，最大纵坡可增加1%%。在最大纵坡增加1%%以后,"
                            L"第%d个坡段%s的坡度（=%.3f%%）小于或等于最大纵坡（=%d%%），满足规范。(规范37页 8.2.1 (2))",
                            n, range, g, m + 1);
            else if (ZdmSlowSpeed(m_nSpeed))
                text.Format(L"提示：设计速度为40km/h、30km/h、20km/h的公路，改建工程利用原有公路的路段，经技术经济论证，最大纵坡可增加"
                            L"1%%。在最大纵坡增加1%%以后,第%d个坡段%s的坡度（=%.3f%%）小于或等于最大纵坡（=%d%%），满足规范。"
                            L"(规范37页 8.2.1 (2))",
                            n, range, g, m + 1);
            else
                text.Format(L"警告：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的最大纵坡（=%d%%）。(规范36页 8.2.1)", n, range, g, m);
        } else if (ZdmAbove(a, m + 1)) {
            if (ZdmSlowSpeed(m_nSpeed))
                text.Format(L"警告：设计速度为40km/h、30km/h、20km/h的公路，改建工程利用原有公路的路段，经技术经济论证，最大纵坡可增加"
                            L"1%%。在最大纵坡增加1%%以后,第%d个坡段%s的坡度（=%.3f%%）大于最大纵坡（=%d%%）。(规范37页 8.2.1 (2))",
                            n, range, g, m + 1);
            else
                text.Format(L"警告：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的最大纵坡（=%d%%）。(规范36页 8.2.1)", n, range, g, m);
        } else {
            return;
        }
    } else if (RoadPub::IsCityRamp(grade)) {
        // The area's maximum is the ramp's limit: the table grants no
        // allowance above it.
        if (!m_bMaxGradeLoaded) return;
        // For ramps the limit member holds the snowy-area maximum and the general member the
        // ordinary one, so the area selects which of the two applies.
        if (m_bCold && ZdmAbove(a, m_dCityLimitGrade))
            text.Format(L"警告：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的积雪冰冻地区最大纵坡值（=%.3f%%）。（规范35页 表5.3.3-1）", n,
                        range, g, m_dCityLimitGrade);
        else if (!m_bCold && ZdmAbove(a, m_dCityMaxGrade))
            text.Format(L"警告：第%d个坡段%s的坡度（=%.3f%%）大于规范规定的一般地区最大纵坡度值（=%.3f%%）。（规范35页 表5.3.3-1）", n,
                        range, g, m_dCityMaxGrade);
        else
            return;
    } else if (RoadPub::IsRoadRamp(grade)) {
        // The ramp branch tests the flag because it has no zero test on the limit. Level ramps
        // have no direction, and a kind other than 0 or 1 would index outside the four maxima.
        if (!m_bMaxGradeLoaded || g == 0 || (m_nRampKind != 0 && m_nRampKind != 1)) return;
        const bool rising = g > 0;
        // Index 0 is an exit ramp rising, 1 an exit ramp falling, 2 an entrance ramp rising and 3
        // an entrance ramp falling.
        const double r = m_dRampMaxGrade[m_nRampKind * 2 + (rising ? 0 : 1)];
        if (!ZdmAbove(a, r)) return;
        // Above the maximum the table allows 1 % more where the ground or the
        // land is tight, and 2 % on exit ramps rising and entrance ramps
        // falling outside snowy and icy areas: a grade within that is a hint,
        // one beyond it a warning.
        const bool twoMore = !m_bCold && (m_nRampKind == kZdmExitRamp) == rising;
        // With a maximum of 4 outside icy areas, a grade of 5.5 on a rising exit ramp is within 6
        // and gives a hint. On a falling exit ramp the bound is 5 and the same grade is a warning.
        const bool allowed = !ZdmAbove(a, r + (twoMore ? 2 : 1));
        text.Format(L"%s第%d个坡段%s的坡度（=%.3f%%）大于规范规定的最大纵坡（=%.3f%%），因地形困难或用地紧张时可增大1%%，增大后的"
                    L"最大纵坡为%.3f%%，其中非冰冻积雪地区的出口上坡和入口下坡匝道，在特殊困难情况下可增加2%%，增加后的最大纵坡为"
                    L"%.3f%%。（规范63页 表11.3.4-1）",
                    allowed ? L"提示：" : L"警告：", n, range, g, r, r + 1, r + 2);
    } else {
        return;
    }
    messages.Add(text);
}

// Adds at most one message per segment: a length below the minimum returns before the maximum is
// looked up. The tolerance is a thousandth of a metre.
void CZDMGuiFanJianCha::CheckGradeLength(double length, double g, CStringArray& messages) {
    const int n = m_nCurIndex + 1;
    const bool city = RoadPub::IsCityRoad(m_nRoadGrade);
    CString text;
    if (length - m_dMinGradeLen < -kZdmCheckTol) {
        text.Format(L"警告：第%d段纵坡%s，坡长(=%.3f m)小于规范规定的最小坡长(=%.3f m)。", n, m_strRange.GetString(), length,
                    m_dMinGradeLen);
        text += city ? L"(规范18页 表6.3.3)" : L"(规范38页 表8.3.1)";
        messages.Add(text);
        return;
    }
    double most = 0;
    if (!GetMaxGradeLength(g, most)) return;
    if (city) {
        // On a city road the maximum length applies just to grades above the general maximum. The
        // table lookup alone does not ensure this, since it also answers for gentler city grades.
        if (ZdmAbove(std::fabs(g), m_dCityMaxGrade) && length - most > kZdmCheckTol) {
            text.Format(L"警告：第%d段纵坡%s，坡度(=%.3f%%)大于最大纵坡一般值(=%.3f%%)时，坡长(=%.3f m)应小于规范规定的纵坡最大坡长"
                        L"(=%.3f m)。（规范18页 表6.3.4）",
                        n, m_strRange.GetString(), g, m_dCityMaxGrade, length, most);
            messages.Add(text);
        }
    } else if (length - most > kZdmCheckTol) {
        text.Format(L"警告：第%d段纵坡%s，坡度=%.3f%%，坡长(=%.3f m)大于规范规定的最大坡长(=%.3f m)。(规范38页 8.3.2)", n,
                    m_strRange.GetString(), g, length, most);
        messages.Add(text);
    }
}

// Judges radius and length separately, so one curve can give two messages. In each pair the
// stricter finding is tested first: with a limit radius of 3000 and a general one of 4500, 2800 is
// a warning and 4000 a hint.
void CZDMGuiFanJianCha::CheckVCurve(bool crest, double radius, double length, CStringArray& messages) {
    const int grade = m_nRoadGrade;
    const wchar_t* reference = RoadPub::IsCityRoad(grade)   ? L"（规范18页 表6.3.6）"
                               : RoadPub::IsHighRoad(grade) ? L"(规范40页 表8.6.1)"
                               : RoadPub::IsCityRamp(grade) ? L"（规范35页 表5.3.3-2）"
                                                            : L"（规范63页 表11.3.4-2）";
    const double general = crest ? m_dCrestRadGeneral : m_dSagRadGeneral;
    const double limit = crest ? m_dCrestRadLimit : m_dSagRadLimit;
    // A negative crest radius means that the rule does not apply, and the length of that crest
    // curve is then not judged either.
    if (crest && (m_dCrestRadGeneral < 0 || m_dCrestRadLimit < 0)) return;
    const wchar_t* range = m_strRange.GetString();
    CString text;
    if (ZdmBelow(radius, limit))
        text.Format(crest ? L"警告：第%d个变坡点处的竖曲线%s半径（=%.3f m）小于规范规定的凸形竖曲线极限最小半径（=%.3f m）。"
                          : L"警告：第%d个变坡点处的竖曲线%s半径（=%.3f m）小于规范规定的凹形竖曲线极限最小半径（=%.3f m）。",
                    m_nCurIndex, range, radius, limit);
    else if (ZdmBelow(radius, general))
        text.Format(crest ? L"提示：第%d个变坡点处的竖曲线%s半径（=%.3f m）小于规范规定的凸形竖曲线一般最小半径（=%.3f m）。"
                          : L"提示：第%d个变坡点处的竖曲线%s半径（=%.3f m）小于规范规定的凹形竖曲线一般最小半径（=%.3f m）。",
                    m_nCurIndex, range, radius, general);
    if (!text.IsEmpty()) messages.Add(text + reference);
    // Without clearing, a curve with a short radius and a sufficient length would have its radius
    // message added twice.
    text.Empty();
    if (ZdmBelow(length, m_dCurveLenMin))
        text.Format(L"警告：第%d个变坡点处的竖曲线%s长度（=%.3f m）小于规范规定的竖曲线长度最小值（=%.3f m）。", m_nCurIndex, range,
                    length, m_dCurveLenMin);
    else if (ZdmBelow(length, m_dCurveLenGeneral))
        text.Format(L"提示：第%d个变坡点处的竖曲线%s长度（=%.3f m）小于规范规定的竖曲线长度一般值（=%.3f m）。", m_nCurIndex, range,
                    length, m_dCurveLenGeneral);
    if (!text.IsEmpty()) messages.Add(text + reference);
}

// ---------------------------------------------------------------- the check

void CZDMGuiFanJianCha::StakeText(const CStakeDimBaseSet& dims, double stake, CString& prefix, CString& text) const {
    prefix.Empty();
    if (m_pBrokenChain != nullptr) stake = m_pBrokenChain->AdjustStake(stake, prefix);
    text = dims.StakeToDimStr(stake, nullptr, nullptr, nullptr);
}

CString CZDMGuiFanJianCha::RangeText(const CStakeDimBaseSet& dims, double from, double to) const {
    CString fromPrefix, fromText, toPrefix, toText, range;
    StakeText(dims, from, fromPrefix, fromText);
    StakeText(dims, to, toPrefix, toText);
    if (m_pBrokenChain != nullptr)
        range.Format(L"(%s%s~%s%s)", fromPrefix.GetString(), fromText.GetString(), toPrefix.GetString(),
                     toText.GetString());
    else
        range.Format(L"(%s~%s)", fromText.GetString(), toText.GetString());
    return range;
}

// Writes a heading and then the numbered findings. When first is given it takes number 1 and the
// messages start at 2, but it is dropped if there are no messages. The unloaded notice likewise
// appears just when the list is empty, since findings that need no table may exist without the
// criteria.
void CZDMGuiFanJianCha::AddSection(const wchar_t* heading, const wchar_t* allClear, const CStringArray& messages,
                                   bool unloaded, const wchar_t* first) {
    m_resultArr.Add(heading);
    if (messages.GetSize() == 0) {
        m_resultArr.Add(unloaded ? kZdmUnloaded : allClear);
        return;
    }
    int k = 0;
    CString line;
    if (first != nullptr) {
        line.Format(L"\r\n%d.%s", ++k, first);
        m_resultArr.Add(line);
    }
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) {
        line.Format(L"\r\n%d.%s", ++k, messages[i].GetString());
        m_resultArr.Add(line);
    }
}

// Runs the chosen checks and builds the report. Old results, errors and load flags are cleared
// first, because the loader sets a flag just for the items it handles. False leaves m_resultArr
// empty.
bool CZDMGuiFanJianCha::Check() {
    m_resultArr.RemoveAll();
    m_errorArr.RemoveAll();
    m_bMaxGradeLoaded = m_bMinLengthLoaded = false;
    // The order counts: the database has to be open before the criteria are queried.
    if (m_pSjgFile == nullptr || !OpenCriterionDb() || !GetAllGuiFanData()) return false;
    CStakeDimBaseSet dims;
    dims.GetSet();
    CStringArray gradeMessages, lengthMessages, curveMessages;
    const ZDM::CZdmSjgFile& line = *m_pSjgFile;
    const int n = static_cast<int>(line.gradePoints.GetSize());
    const bool lengthRoad = RoadPub::IsCityRoad(m_nRoadGrade) || RoadPub::IsHighRoad(m_nRoadGrade);
    // Segment i runs from point i to point i + 1, so 4 points give 3 segments. The last point is
    // not visited as a curve point, as no grade follows it.
    for (int i = 0; i + 1 < n; ++i) {
        const double from = line.gradePoints[i].stake, to = line.gradePoints[i + 1].stake;
        m_strRange = RangeText(dims, from, to);
        m_nCurIndex = i;
        double pre = 0, succ = 0;
        if (!line.BgsGetPreSlp(i, pre)) pre = kZdmNoGrade;
        if (!line.BgsGetSuccSlp(i, succ)) succ = kZdmNoGrade;
        // Compared before the scaling below, which would turn the marker 9999 into 999900 and hide
        // it.
        const bool hasPre = pre != kZdmNoGrade, hasSucc = succ != kZdmNoGrade;
        pre *= kZdmPercent;
        succ *= kZdmPercent;
        // A segment without a grade (a vertical step) has no grade or length to judge.
        if (m_bGrade && hasSucc) CheckGrade(succ, gradeMessages);
        // Stakes that do not increase give no length to judge, and ramps have no length criteria.
        if (m_bLength && hasSucc && to - from > 0 && lengthRoad) CheckGradeLength(to - from, succ, lengthMessages);
        // A curve needs a grade on both sides. The first point has none before it and is let
        // through here; the branch below then leaves it out of the reports on missing curves.
        if (!m_bCurve || (i > 0 && !hasPre) || !hasSucc) continue;
        const double radius = line.gradePoints[i].radius;
        if (radius > road::kSameRadius) {
            double start = 0, end = 0, k = 0;
            line.BgsGetRange(i, start, end);
            line.BgsGetK(i, k);
            // Replaces the segment's range with that of the curve, so the grade and length checks
            // must have run by now.
            m_strRange = RangeText(dims, start, end);
            // A drop in grade is a crest: from 2 to -1 the difference is 3. From -2 to 1 it is -3,
            // a sag.
            CheckVCurve(pre - succ >= 0, radius, std::fabs(k), curveMessages);
        } else if (i > 0) {
            CString prefix, text, message;
            StakeText(dims, from, prefix, text);
            // Point i is numbered without adding 1, because point 0 is the start of the profile
            // and the first real grade change is number 1.
            message.Format(L"提示：第%d个变坡点处(%s%s)没有设计竖曲线。", i, prefix.GetString(), text.GetString());
            curveMessages.Add(message);
        }
    }
    if (m_bGrade)
        AddSection(L"\r\n纵坡坡度部分：", L"纵坡坡度完全满足规范要求。", gradeMessages, !m_bMaxGradeLoaded,
                   PlateauReduces() && gradeMessages.GetSize() > 0
                       ? L"提示：设计速度小于或等于80km/h位于海拔3000m以上高原地区的公路，最大纵坡应按规定予以折减。"
                         L"最大纵坡折减后若小于4%，则仍采用4%。(规范37页 表8.2.2)"
                       : nullptr);
    if (m_bLength && lengthRoad)
        AddSection(L"\r\n纵坡坡长部分：", L"纵坡坡长完全满足规范要求。", lengthMessages, !m_bMinLengthLoaded, nullptr);
    if (m_bCurve) AddSection(L"\r\n竖曲线部分：", L"竖曲线各项指标均完全满足规范要求。", curveMessages, false, nullptr);
    const int grade = m_nRoadGrade;
    // Inserted in front once the sections are complete. Both highways and highway ramps take the
    // last title.
    m_resultArr.InsertAt(0, RoadPub::IsCityRoad(grade) ? L"设计规范：《城市道路设计规范》 CJJ 37-2012"
                            : RoadPub::IsCityRamp(grade) ? L"设计规范：《城市道路交叉口设计规范》 CJJ 152-2010"
                                                         : L"设计规范：《公路路线设计规范》 JTG D20-2006");
    return true;
}

// Returns the report as one string, or an empty one when the road information is not obtained or
// the check fails; errors recorded by the check can then be read with GetErrorStrArr. The grade,
// speed and ramp kind are in-out values, so the caller sees what was used.
CString CZDMGuiFanJianCha::CheckProfile(ZDM::CZdmSjgFile* grades, int& grade, int& speed, int& rampKind, bool plateau,
                                        bool cold, double altitude, CBrokenChain* chain) {
    // GetRoadInfo works on this typed copy, and the caller's grade is updated after it succeeds.
    RoadPub::RoadGrade roadGrade = static_cast<RoadPub::RoadGrade>(grade);
    CSetRoadInfo info;
    if (!info.GetRoadInfo(roadGrade, speed, rampKind)) return CString();
    grade = roadGrade;
    SetRoadInfo(grade, speed, plateau, cold, altitude, rampKind);
    SetCheckData(grades);
    m_pBrokenChain = chain;
    if (RoadPub::IsCityRoad(grade) || RoadPub::IsHighRoad(grade))
        SetCheckItem(true, true, true);
    else if (RoadPub::IsCityRamp(grade) || RoadPub::IsRoadRamp(grade))
        SetCheckItem(true, false, true);
    else
        SetCheckItem(false, false, false);
    if (!Check()) return CString();
    CString text;
    // The headings and numbered lines carry their own line breaks, so plain joining gives a
    // readable text.
    for (INT_PTR i = 0; i < m_resultArr.GetSize(); ++i) text += m_resultArr[i];
    return text;
}

// Takes the road kind and design speed from the extended data of the centre line's pieces. The
// first piece with both values present and not negative wins, so the pair comes from one piece.
// When none qualifies it returns false and leaves both outputs unchanged.
bool ReadCentreLineRoad(const CString& stakeCode, int& roadKind, double& designSpeed) {
    if (stakeCode.IsEmpty()) return false;
    const AcDbObjectIdArray pieces =
        stakemodel::SelectByApp(L"DOZI_" + stakeCode, L"Axis", L"LINE,ARC,*POLYLINE", false);
    for (const AcDbObjectId& piece : pieces) {
        int grade = -1;
        double speed = -1;
        // Group code 1070 is a 16-bit integer and 1040 a real number in AutoCAD extended data,
        // which matches the types read here.
        if (!KV::EntGetData(piece, 1070, grade, RoadPub::kRoadInfoApp) || grade < 0) continue;
        if (!KV::EntGetData(piece, 1040, speed, RoadPub::kRoadInfoApp) || speed < 0) continue;
        roadKind = grade;
        designSpeed = speed;
        return true;
    }
    return false;
}
