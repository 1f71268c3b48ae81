// The calculation's results for LISP: a slope result file as a list per
// stake with each side's slope width and the components laid on it, and an
// earthwork file as a list per stake of its cut and fill areas by board
// kind. Each sets nil first and answers its list only when it has one.
#include "shell.h"

#include "sectionwork/calc/slopefields.h"

#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

// The layout of the old slope result file, one unit a side; layouts from
// kCurrentHdrLayout on list the side's components.
constexpr int kOldHdrLayout = 100;
constexpr int kCurrentHdrLayout = 200;

// The slope width of a side: every step of every unit, by its distance.
double ResultSideWidth(const HDM::CHdrUnitArray& units) {
    double width = 0;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        for (INT_PTR k = 0; k < units[i].m_outline.GetSize(); ++k)
            width += std::fabs(units[i].m_outline[k].m_dDist);
    return width;
}

// The slope ratio of a unit of one step: its distance over its height (the
// height's sign kept); none for another number of steps, nor for a level
// step (it has no ratio).
std::optional<double> ResultSlopeRatio(const HDM::CHdrUnit& unit) {
    if (unit.m_outline.GetSize() != 1) return std::nullopt;
    const HDM::CDist_High& step = unit.m_outline[0];
    if (step.m_dHigh == 0) return std::nullopt;
    return std::fabs(step.m_dDist) / step.m_dHigh;
}

// A parameter of a component list: a real, or nil where the list holds
// none.
struct ResultParam {
    bool isNil = false;
    double value = 0;
};

// (kind (p1 p2 ...)).
resbuf* ResultComponent(int kind, std::initializer_list<ResultParam> params) {
    modulekit::RbList list;
    list.Add(acutBuildList(RTLB, RTSHORT, kind, RTLB, 0));
    for (const ResultParam& p : params)
        list.Add(p.isNil ? acutBuildList(RTNIL, 0) : acutBuildList(RTREAL, p.value, 0));
    list.Add(acutBuildList(RTLE, RTLE, 0));
    return list.Release();
}

ResultParam Real(double value) {
    return ResultParam{false, value};
}

// The component list of a unit by the kind of its slope record; null for
// kinds without one and for kinds with a ratio whose unit has none.
resbuf* ResultUnitComponent(const HDM::CHdrUnit& unit) {
    const HDM::CSlpData& s = unit.m_slpData;
    const int kind = static_cast<int>(slp::Type(s));
    DebugPrintf(L"\nslp.m_eType = %d", kind);
    const std::optional<double> n = ResultSlopeRatio(unit);
    switch (slp::Type(s)) {
    case HDM::CSlpData::kShoulder:
        return ResultComponent(kind, {Real(slp::ShoulderWidth(s)), Real(slp::ShoulderGrade(s))});
    case HDM::CSlpData::kRectDitch:
        return ResultComponent(kind,
                               {Real(slp::RectInsideH(s)), Real(slp::RectBottomW(s)), Real(slp::RectOutsideH(s))});
    case HDM::CSlpData::kTrapDitch:
        return ResultComponent(kind, {Real(slp::TrapeInsideH(s)), Real(slp::TrapeInsideGrade(s)),
                                      Real(slp::TrapeBottomW(s)), Real(slp::TrapeOutsideH(s)),
                                      Real(slp::TrapeOutsideGrade(s))});
    case HDM::CSlpData::kFixedHeight:
        return n ? ResultComponent(kind, {Real(slp::LimitHight(s)), Real(*n)}) : nullptr;
    case HDM::CSlpData::kBerm:
        return ResultComponent(kind, {Real(slp::BermWidth(s)), Real(slp::BermGrade(s))});
    case HDM::CSlpData::kFree:
        return n ? ResultComponent(kind, {Real(*n)}) : nullptr;
    case HDM::CSlpData::kUpStraight:
        return ResultComponent(kind, {Real(slp::StraightUpHight(s))});
    case HDM::CSlpData::kDownStraight:
        return ResultComponent(kind, {Real(slp::StraightDownHight(s))});
    case HDM::CSlpData::kUpSlope:
        return n ? ResultComponent(kind, {Real(slp::UpSlopeHight(s)), Real(*n), ResultParam{true, 0}}) : nullptr;
    case HDM::CSlpData::kDownSlope:
        return n ? ResultComponent(kind, {Real(slp::DownSlopeHight(s)), Real(*n)}) : nullptr;
    case HDM::CSlpData::kFixedWidth:
        return n ? ResultComponent(kind, {Real(slp::LimitDistWidth(s)), Real(*n)}) : nullptr;
    default:
        return nullptr;
    }
}

// A side of the current layout: (w c1 c2 ...), (w nil) when no unit gives a
// component list.
resbuf* ResultSide(const HDM::CHdrUnitArray& units) {
    modulekit::RbList list;
    list.Add(acutBuildList(RTLB, RTREAL, ResultSideWidth(units), 0));
    bool any = false;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        if (resbuf* component = ResultUnitComponent(units[i])) {
            list.Add(component);
            any = true;
        }
    if (!any) list.Add(acutBuildList(RTNIL, 0));
    list.Add(acutBuildList(RTLE, 0));
    return list.Release();
}

} // namespace

int GetHdrFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (!modulekit::IsText(args)) {
        acutPrintf(L"\n函数<kv_read_hdr>需要一个字符串参数!");
        return RTERROR;
    }
    HDM::CHdrDataArray records;
    const int layout = HDM::ReadHdrFile(args->resval.rstring, records);
    if (layout != kOldHdrLayout && layout < kCurrentHdrLayout) {
        KV::MsgOk(adsw_acadMainWnd(), L"打开放坡结果文件错误_2！");
        return RTERROR;
    }
    modulekit::RbList list;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CHdrData& record = records[i];
        if (layout == kOldHdrLayout) {
            if (record.m_leftUnits.GetSize() != 1 || record.m_rightUnits.GetSize() != 1) return RTERROR;
            DebugPrintf(L"\n hdr.m_dblStk = %f", record.m_dStake);
            list.Add(acutBuildList(RTLB, RTREAL, record.m_dStake, RTLB, RTREAL, ResultSideWidth(record.m_leftUnits),
                                   RTNIL, RTLE, RTLB, RTREAL, ResultSideWidth(record.m_rightUnits), RTNIL, RTLE,
                                   RTLE, 0));
            continue;
        }
        list.Add(acutBuildList(RTLB, RTREAL, record.m_dStake, 0));
        list.Add(ResultSide(record.m_leftUnits));
        list.Add(ResultSide(record.m_rightUnits));
        list.Add(acutBuildList(RTLE, 0));
    }
    if (list.Empty()) return RTERROR;
    modulekit::RetList(list.Take());
    return RTNORM;
}

int GetEwkFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (!modulekit::IsText(args)) {
        acutPrintf(L"\n 函数 <KvReadEwk> 应该用文件名作为参数!");
        return RTERROR;
    }
    // The reader reports its own errors; a file that does not read has no
    // records.
    HDM::CEwkDataArray records;
    HDM::ReadEwkFile(args->resval.rstring, records);
    modulekit::RbList list;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CEwkData& e = records[i];
        double fill = 0, cut = 0;
        for (int k = 0; k < 6; ++k) {
            fill += e.m_dFillArea[k];
            cut += e.m_dCutArea[k];
        }
        list.Add(acutBuildList(RTLB, RTREAL, e.m_dStake, RTREAL, fill, RTREAL, cut, 0));
        for (int k = 0; k < 6; ++k)
            list.Add(acutBuildList(RTREAL, e.m_dFillArea[k], RTREAL, e.m_dCutArea[k], 0));
        list.Add(acutBuildList(RTREAL, e.m_dClearFill, RTREAL, e.m_dClearCut, RTSHORT, e.m_bValid ? 1 : 0, RTLE, 0));
    }
    if (list.Empty()) return RTERROR;
    modulekit::RetList(list.Take());
    return RTNORM;
}
