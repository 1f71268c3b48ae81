// Loading a profile drawing: the band table, the grade point table and the
// lowest point of the design line, the drawing factors, the stakes with
// their ground and design elevations, the elevation model and the centre
// line's curves.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/startup.h"
#include "roadcore/model/stakemodel.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/zddata.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gradeworks {

namespace {

// Grade points closer than this form a step.
constexpr double kSteepStepTol = 0.0001;
// A grade point whose radius is below this has no vertical curve.
constexpr double kPlainGradeRadiusTol = 0.00001;
// A radius this close to 0 has no curve for the lowest point.
constexpr double kLowestRadiusTol = 0.01;
constexpr double kLowestUnset = 1e10;
constexpr int kDefaultDrawingScale = 1000;

// A message box over the CAD frame window.
void LoadMessage(const CString& text) {
    if (CWnd* frame = acedGetAcadFrame()) frame->MessageBox(text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

} // namespace

bool CZdmDraw::ReadBandTable() {
    CString path;
    if (!FindBandTableFile(path)) return false;
    if (!ReadBandTableFile(path, m_Table, m_arrBands)) {
        DebugPrintf(L"\nmyError:%d", 1);
        return false;
    }
    return true;
}

bool CZdmDraw::BuildGradePointTable(const ZDM::CZdmSjgFile& design, std::vector<SQXSjBg>& table) const {
    const int n = static_cast<int>(design.gradePoints.GetSize());
    CString steps;
    for (int i = 0; i + 1 < n; ++i) {
        if (std::fabs(design.gradePoints[i + 1].stake - design.gradePoints[i].stake) >= kSteepStepTol) continue;
        steps += DL::SetBCStakePrec(m_BrokenChain.GetBCStake(design.gradePoints[i].stake, true), m_nDimPrec, false);
        steps += L",";
    }
    if (!steps.IsEmpty()) {
        steps.TrimRight(L',');
        acutPrintf(L"\n 设计标高文件中(%s)桩有陡坎！", steps.GetString());
    }
    for (int i = 0; i < n; ++i) {
        const ZDM::CBgsData& point = design.gradePoints[i];
        SQXSjBg row;
        row.bHasPrev = i != 0;
        row.bHasNext = i != n - 1;
        row.bHasCurve = point.radius > road::kSameRadius;
        row.nIndex = i;
        row.dStake = point.stake;
        row.dElev = point.elevation;
        row.dRadius = point.radius;
        if (i > 0) {
            row.dPrevStake = design.gradePoints[i - 1].stake;
            row.dPrevElev = design.gradePoints[i - 1].elevation;
        }
        if (i < n - 1) {
            row.dNextStake = design.gradePoints[i + 1].stake;
            row.dNextElev = design.gradePoints[i + 1].elevation;
        }
        double r = 0;
        if (!design.ZdmGetRET(i, r, row.dExternal, row.dTangent)) row.dExternal = row.dTangent = 0;
        if (!design.BgsGetRange(i, row.dCurveStart, row.dCurveEnd)) row.dCurveStart = row.dCurveEnd = point.stake;
        double before = 0;
        double after = 0;
        row.dGradeDiff =
            design.BgsGetPreSlp(i, before) && design.BgsGetSuccSlp(i, after) ? before - after : 0;
        table.push_back(row);
    }
    return true;
}

bool CZdmDraw::SagLowestPoint(const SQXSjBg& previous, const SQXSjBg& current, const SQXSjBg& next,
                              double& stake, double& elevation) {
    const AcGePoint2d p0(previous.dStake, previous.dElev);
    const AcGePoint2d p1(current.dStake, current.dElev);
    const AcGePoint2d p2(next.dStake, next.dElev);
    const double r = current.dRadius;
    if (p1.y > p0.y || p1.y > p2.y) return false;
    if (!(p1.x > p0.x) || !(p2.x > p1.x)) return false;
    if (g_nVerticalCurveFormula == 1) {
        // The parabola y = x²/2R from the curve's start has the grade g1 + x/R:
        // level R·|g1| after the start, on the curve the grade line gives.
        ZDM::CZdmSjgFile curve;
        curve.gradePoints.Add(ZDM::CBgsData(p0.x, p0.y, 0));
        curve.gradePoints.Add(ZDM::CBgsData(p1.x, p1.y, r));
        curve.gradePoints.Add(ZDM::CBgsData(p2.x, p2.y, 0));
        double from = 0, to = 0, g1 = 0, z = 0;
        if (!curve.BgsGetRange(1, from, to) || !curve.BgsGetPreSlp(1, g1)) return false;
        const double at = from + std::fabs(r * g1);
        if (at < from || at > to || !curve.ZdmCalSjElev(at, z, true)) return false;
        stake = at;
        elevation = z;
        return true;
    }
    const double a1 = std::atan(std::fabs(p0.y - p1.y) / (p1.x - p0.x));
    const double a2 = std::atan(std::fabs(p2.y - p1.y) / (p2.x - p1.x));
    const double h = (std::numbers::pi - a1 - a2) / 2;
    const AcGePoint2d q = ge::polar(p1, a2 + h, r / std::sin(h));
    const double xs = p1.x - std::cos(a1) * r / std::tan(h);
    const double xe = p1.x + std::cos(a2) * r / std::tan(h);
    if (q.x < xs || q.x > xe) return false;
    stake = q.x;
    elevation = q.y - r;
    return true;
}

void CZdmDraw::FindLowestPoint() {
    if (m_strDesignPath.IsEmpty()) return;
    m_arrPlainGradeStakes.clear();
    const size_t n = m_arrGradePoints.size();
    for (size_t i = 1; i + 1 < n; ++i)
        if (std::fabs(m_arrGradePoints[i].dRadius) < kPlainGradeRadiusTol)
            m_arrPlainGradeStakes.push_back(m_arrGradePoints[i].dStake);
    m_dLowestElev = kLowestUnset;
    for (size_t i = 0; i < n; ++i) {
        const SQXSjBg& point = m_arrGradePoints[i];
        double stake = point.dStake;
        double elevation = point.dElev;
        const bool plain = i == 0 || i + 1 == n || KV::IsDoubleEQ(point.dRadius, 0, kLowestRadiusTol);
        if (!plain && !SagLowestPoint(m_arrGradePoints[i - 1], point, m_arrGradePoints[i + 1], stake, elevation))
            continue;
        if (elevation < m_dLowestElev) {
            m_dLowestStake = stake;
            m_dLowestElev = elevation;
        }
    }
}

bool CZdmDraw::CalcGroundPoints(const ZDM::CZdmZrgFile& ground, const std::vector<double>& stakes,
                                std::vector<ZDM::CBgzData>& records) const {
    if (m_strGroundPath.IsEmpty()) return false;
    records.reserve(records.size() + stakes.size());
    for (double stake : stakes) {
        ZDM::CBgzData record;
        ground.ZdmCalZrElev(stake, record);
        records.push_back(record);
    }
    return true;
}

bool CZdmDraw::CalcDesignPoints(const CString& path, const std::vector<double>& stakes,
                                std::vector<ZDM::CBgsData>& records) {
    ZDM::CZdmSjgFile other;
    const ZDM::CZdmSjgFile* design = &m_DesignFile;
    if (path.CompareNoCase(m_strDesignPath) != 0) {
        if (!other.Read(path, &m_BrokenChain)) return false;
        design = &other;
    }
    records.reserve(records.size() + stakes.size());
    for (double stake : stakes) {
        double elevation = 0;
        if (!design->ZdmCalSjElev(stake, elevation, false)) elevation = 0;
        records.emplace_back(stake, elevation, 0);
    }
    return true;
}

bool CZdmDraw::PrepareStructures() {
    m_pFormation.reset();
    if (m_strGroundPath.IsEmpty() || m_strDesignPath.IsEmpty()) return false;
    if (m_strZdDataFile.IsEmpty() || !corelib::FileExists(m_strZdDataFile)) return false;
    ZDM::CXMLReadDZGZ composite;
    if (!composite.ReadFile(m_strZdDataFile, &m_BrokenChain)) return false;
    const ProfileLineDrawers& drawers = GetProfileLineDrawers();
    if (drawers.structures == nullptr) return false;
    m_pFormation = drawers.structures(*this, composite);
    return m_pFormation != nullptr;
}

bool CZdmDraw::ReadCentreLineCurves(const CString& jdFile, HhQx::CurveArray& curves) const {
    curves.RemoveAll();
    CString code = m_strStakeCode;
    if (!jdFile.IsEmpty() && corelib::FileExists(jdFile) && HhQx::ReadJdFile(jdFile, curves, true, code)) return true;
    curves.RemoveAll();
    const CString app = L"DOZI_" + stakemodel::EscapeWildcards(m_strStakeCode);
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
    ads_name set{};
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return false;
    ads_name first{};
    const bool found = acedSSName(set, 0, first) == RTNORM;
    bool read = false;
    if (found) read = HhQx::GetQxDataArr_DefineZh(first, curves, L"DOZI_" + m_strStakeCode);
    acedSSFree(set);
    return read;
}

bool CZdmDraw::LoadData(const std::vector<double>& breaks) {
    for (const wchar_t* layer : kProfileLayers)
        if (!DL::MakeLayer(layer, false)) DebugPrintf(L"\n不存在图层:%s", layer);
    if (m_arrGroundFiles.GetSize() > 0) m_strGroundPath = m_arrGroundFiles[0];
    if (m_arrDesignFiles.GetSize() > 0) m_strDesignPath = m_arrDesignFiles[0];
    if (m_GroundFile.groundPoints.GetSize() < 2) m_strGroundPath.Empty();
    if (m_DesignFile.gradePoints.GetSize() < 2) m_strDesignPath.Empty();
    if (m_strGroundPath.IsEmpty() && m_strDesignPath.IsEmpty()) {
        DebugPrintf(L"\n自然标高文件,设计标高文件同时不存在");
        return false;
    }
    m_arrGradePoints.clear();
    if (!m_strDesignPath.IsEmpty() && !BuildGradePointTable(m_DesignFile, m_arrGradePoints)) {
        DebugPrintf(L"\n读取设计标高文件出错");
        return false;
    }
    FindLowestPoint();
    if (!ReadBandTable()) return false;

    int scale = kDefaultDrawingScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultDrawingScale;
    const double n = scale;
    m_dScale = n / 1000.0;
    m_dHFactor = m_Set.m_nHScale != 0 ? n / m_Set.m_nHScale : 0;
    m_dVFactor = m_Set.m_nVScale != 0 ? n / m_Set.m_nVScale : 0;

    // A listed stake on a sheet break is the break's own column, drawn once
    // on each of the two sheets: the break is taken, the listed stake not.
    const double step = DL::GetDoublePrec(-1);
    m_arrStakes = breaks;
    for (size_t i = 1; i + 1 < m_arrStakeList.size(); ++i) {
        const double stake = m_arrStakeList[i].m_stake;
        if (std::none_of(breaks.begin(), breaks.end(), [&](double b) { return KV::IsDoubleEQ(b, stake, step); }))
            m_arrStakes.push_back(stake);
    }
    std::stable_sort(m_arrStakes.begin(), m_arrStakes.end());

    m_ElevTotal.m_designSections.RemoveAll();
    m_ElevTotal.m_superelevation.RemoveAll();
    m_ElevTotal.m_widening.RemoveAll();
    if (!m_strSectionFile.IsEmpty()) {
        HDM::CHdmDataFile sections;
        if (!sections.ReadSesFile(m_strSectionFile, &m_BrokenChain)) {
            CString text;
            text.Format(L"打开标准断面文件%s错误!", m_strSectionFile.GetString());
            LoadMessage(text);
            return false;
        }
        if (!sections.SesArrSort(nullptr, false)) {
            LoadMessage(L"横断面数据排序错误!");
            return false;
        }
        m_ElevTotal.m_designSections.Copy(sections.m_SesArr);
        CString header;
        if (!m_strSuperFile.IsEmpty()) {
            if (!CgJk::ReadSupFile(m_strSuperFile, header, m_ElevTotal.m_superelevation, &m_BrokenChain)) {
                LoadMessage(L"打开超高文件错误!");
                return false;
            }
            if (!m_ElevTotal.CgFileIsValid()) m_ElevTotal.m_superelevation.RemoveAll();
        }
        if (!m_strWidenFile.IsEmpty()) {
            if (!CgJk::ReadWidenFile(m_strWidenFile, header, m_ElevTotal.m_widening, &m_BrokenChain)) {
                LoadMessage(L"打开加宽文件错误!");
                return false;
            }
            if (!m_ElevTotal.JkFileIsValid()) {
                LoadMessage(L"提示：横断面文件和加宽文件的板块个数不相同，加宽文件将会被忽略!");
                m_ElevTotal.m_widening.RemoveAll();
            }
        }
    }
    DL::GetDesignLinePos(m_ElevTotal.m_nDesignLinePos, m_ElevTotal.m_nOnCentralDivider);

    m_arrGroundPoints.clear();
    m_arrDesignPoints.clear();
    if (!m_strGroundPath.IsEmpty() && !CalcGroundPoints(m_GroundFile, m_arrStakes, m_arrGroundPoints)) {
        DebugPrintf(L"\n计算自然标高出错");
        return false;
    }
    if (!m_strDesignPath.IsEmpty() && !CalcDesignPoints(m_strDesignPath, m_arrStakes, m_arrDesignPoints)) {
        DebugPrintf(L"\n计算设计标高出错");
        return false;
    }
    if (m_Set.m_nRulerStyle == 0 && !m_bUpdating && !EnsureRulerSpan(breaks, m_arrStakes)) return false;
    m_StakeDimSet.GetSet();
    m_arrGeology.clear();
    m_arrJunctions.clear();
    m_arrCustomStakes.clear();
    if (!m_strZdDataFile.IsEmpty()) {
        ZDM::CXMLReadDZGZ composite;
        if (composite.ReadFile(m_strZdDataFile, &m_BrokenChain)) {
            m_arrGeology.assign(composite.m_geology.GetData(), composite.m_geology.GetData() + composite.m_geology.GetSize());
            m_arrJunctions.assign(composite.m_junctions.GetData(),
                                  composite.m_junctions.GetData() + composite.m_junctions.GetSize());
            m_arrCustomStakes.assign(composite.m_stakeNotes.GetData(),
                                     composite.m_stakeNotes.GetData() + composite.m_stakeNotes.GetSize());
        } else {
            DebugPrintf(L"\n读取纵断面综合数据文件出错");
        }
    }
    int decimals = 0;
    if (DL::GetDimPrec(decimals)) m_nDimPrec = decimals;
    double height = 0;
    if (DL::GetTextHeight(height)) m_dTextHeight = height;
    m_dTextHeight *= m_dScale;
    return true;
}

} // namespace gradeworks
