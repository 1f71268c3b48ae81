// Reading a road's files for the point elevations, and the natural and
// design elevation of one point.
#include "sectionwork/pointelev/elevcalutil.h"
#include "sectionwork/calc/grounddata.h"

#include "sectionwork/calc/designelev.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/dltools.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "ge/planpoint.h"
#include "win/files.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// Loads one road's ground, grade, section, superelevation, widening and slope files and works out
// natural and design elevations for points given by stake and offset. ReadInputs comes first: it
// fills the road data and sets the flags that say which elevations can be calculated. Calculate
// then passes the points within the road's stake range to CalNaturalElev and CalDesignElev, which
// write their results into the point itself. Offsets are negative on the left and positive on the
// right, and the tolerance from CalPntStep decides when two stakes or offsets match.
constexpr double kElevNearestStart = 99999999.0;

// The last `n` characters of the path, any case.
bool PathEndsWithCalPnt(const CString& path, const wchar_t* ending) {
    const int n = static_cast<int>(std::wcslen(ending));
    return path.GetLength() >= n && path.Right(n).CompareNoCase(ending) == 0;
}

// Excel endings are accepted here and by IsProfileGroundPath, so the ending alone does not tell
// the two kinds of ground file apart; what counts is which path member is tested.
bool IsCrossGroundPath(const CString& path) {
    return PathEndsWithCalPnt(path, L"bghn") || PathEndsWithCalPnt(path, L".xls") ||
           PathEndsWithCalPnt(path, L"xlsx");
}

bool IsProfileGroundPath(const CString& path) {
    return PathEndsWithCalPnt(path, L"bgz") || PathEndsWithCalPnt(path, L"xls") || PathEndsWithCalPnt(path, L"xlsx");
}

// One point of a side's ground list: |offset| and its elevations.
struct SideGroundPoint {
    double distance;
    double elev1;
    double elev2;
    bool hasElev2;
    // Beyond a vertical step the ground continues outward from the second elevation, so
    // interpolation away from the centre line starts there.
    double Outer() const { return hasElev2 ? elev2 : elev1; }
};

// The ground files write a vertical step as two points at one offset: made
// one point with two elevations (the inner one first), as the calculation
// reads them.
void MergeGroundSteps(Bghn::DhhArray& side, double step) {
    Bghn::DhhArray merged;
    for (const Bghn::CDhhData& p : side) {
        if (!merged.IsEmpty()) {
            Bghn::CDhhData& last = merged[merged.GetSize() - 1];
            // Only the previous point is compared, so the two halves of a step must be adjacent.
            // Points (5, 10.0) and (5, 8.0) become one point at 5 with elevations 10.0 and 8.0; a
            // third point at 5 stays separate because `last` already holds two.
            if (!last.m_bTwoGaoCheng && KV::IsDoubleEQ(last.m_dPingJu, p.m_dPingJu, step)) {
                last.m_dGaoCheng2 = p.m_dGaoCheng1;
                last.m_bTwoGaoCheng = true;
                continue;
            }
        }
        merged.Add(p);
    }
    side.Copy(merged);
}

} // namespace

double CalPntStep() {
    return DL::GetDoublePrec(-1);
}

bool IsSameCalPnt(const CalPnt& a, const CalPnt& b) {
    const double step = CalPntStep();
    return KV::IsDoubleEQ(a.m_dStake, b.m_dStake, step) && KV::IsDoubleEQ(a.m_dOffset, b.m_dOffset, step);
}

// Returns 0 with the plan point, or -1 when the stake or the road's direction there cannot be
// found.
int StakeOffsetToPoint(double stake, double offset, const CRoadStake& road, AcGePoint3d& point) {
    AcGePoint3d centre;
    AcDbObjectId piece;
    if (!road.Zh_GetPt(stake, centre, piece)) return -1;
    // An offset within the tolerance is the centre point itself, so no road direction is needed.
    if (std::fabs(offset) < CalPntStep()) {
        point = centre;
        return 0;
    }
    double angle = 0;
    if (!road.GetRoadAng(piece, centre, angle)) return -1;
    // Angles grow anticlockwise, so adding a quarter turn goes to the left of the road. With the
    // road at angle 0, offset -3 lands 3 units above the centre and offset 3 lands 3 below.
    angle += offset < 0 ? ge::kPi / 2 : -ge::kPi / 2;
    point = ge::polar(centre, angle, std::fabs(offset));
    return 0;
}

CElevCalUtil::CElevCalUtil() = default;
CElevCalUtil::~CElevCalUtil() = default;

// Without a stake chain the plain number with three decimals is shown.
CString CElevCalUtil::StakeText(double stake) const {
    if (m_pBC == nullptr) return KV::FloatToStr(stake, 3);
    return DL::SetBCStakePrec(m_pBC->GetBCStake(stake, false), -1, false);
}

bool CElevCalUtil::ReadCrossGround() {
    if (!KV::IsExist(m_strCrossGroundPath) || !IsCrossGroundPath(m_strCrossGroundPath)) return false;
    m_roadData.m_groundSections.RemoveAll();
    if (!ReadSectionGround(m_strCrossGroundPath, m_roadData.m_groundSections, nullptr)) return false;
    for (Bghn::CBghData& section : m_roadData.m_groundSections) {
        MergeGroundSteps(section.m_LeftArr, CalPntStep());
        MergeGroundSteps(section.m_RightArr, CalPntStep());
    }
    // A file that reads without error but yields no section still counts as failed.
    return m_roadData.m_groundSections.GetSize() > 0;
}

// Turns a ground profile into level cross sections, so that the rest of the calculation works on
// sections whichever ground file was given.
bool CElevCalUtil::ReadProfileGround() {
    if (!KV::IsExist(m_strProfileGroundPath) || !IsProfileGroundPath(m_strProfileGroundPath)) return false;
    ZDM::CZdmZrgFile profile;
    if (!profile.Read(m_strProfileGroundPath, m_pBC) || profile.groundPoints.GetSize() < 1) return false;
    m_roadData.m_groundSections.RemoveAll();
    if (g_pVorlAppInfo == nullptr) return false;
    CString settings;
    settings.Format(L"%s\\kvvrcfg.ini", g_pVorlAppInfo->CurPrjDir());
    // A project without its own settings file gets a copy of the system one. The TRUE argument
    // makes CopyFile fail instead of overwriting.
    if (!KV::IsExist(settings)) {
        CString system;
        system.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
        if (!KV::IsExist(system) || !CopyFile(system, settings, TRUE)) return false;
    }
    INISetting ini;
    ini.SetFilePath(settings);
    const double left = KV::GetSettingNumber(ini, L"左侧地形宽", 1, L"横断面绘制参数");
    const double right = KV::GetSettingNumber(ini, L"右侧地形宽", 1, L"横断面绘制参数");
    for (INT_PTR i = 0; i < profile.groundPoints.GetSize(); ++i) {
        const double s = profile.groundPoints[i].stake, e = profile.groundPoints[i].elevation;
        // The text holds stake and centre elevation, then pairs of offset and elevation. Stake 100
        // at elevation 5 with widths 20 and 30 gives "100 5 -20 5 30 5".
        const CString line = DL::TrimRight0(s) + L" " + DL::TrimRight0(e) + L" " + DL::TrimRight0(-left) + L" " +
                             DL::TrimRight0(e) + L" " + DL::TrimRight0(right) + L" " + DL::TrimRight0(e);
        Bghn::OneHDMData one;
        one.InitBghnOneLine(line, nullptr);
        Bghn::CBghData section;
        one.ToBgh(section);
        section.Sort();
        m_roadData.m_groundSections.Add(section);
    }
    return true;
}

// Returns the flags of what can be calculated, 0 when nothing can, or -1 with an error text when a
// named superelevation or widening file cannot be read. Earlier data, flags and messages are
// cleared first, so it can be called again after the paths change.
int CElevCalUtil::ReadInputs() {
    double start = 0, end = 0;
    if (m_pRoad != nullptr && m_pRoad->GetStakeRange(start, end)) {
        m_dStartStake = start;
        m_dEndStake = end;
    } else {
        // Marks the range as unknown; IsInStakeRange then accepts any stake.
        m_dStartStake = m_dEndStake = kCalPntNoElev;
    }
    m_roadData.ClearData();
    m_hdrData.RemoveAll();
    m_nFlags = 0;
    m_strError.Empty();
    m_strRange.Empty();
    m_strWarning.Empty();
    // The new message is put after the earlier ones, so a natural and a design failure can both be
    // reported in one text.
    const auto warn = [this](const CString& path, const wchar_t* what) {
        CString text;
        text.Format(L"%s\"%s\"读取失败,%s无法计算!", m_strWarning.GetString(), path.GetString(), what);
        m_strWarning = text + L"\n";
    };

    // The cross section ground has priority. The profile is considered only when the cross ground
    // path has no accepted ending, so a cross ground file that fails to read does not fall back to
    // the profile.
    if (IsCrossGroundPath(m_strCrossGroundPath)) {
        if (ReadCrossGround())
            m_nFlags |= kNaturalElev;
        else
            warn(m_strCrossGroundPath, L"自然标高");
    } else if (IsProfileGroundPath(m_strProfileGroundPath)) {
        if (ReadProfileGround())
            m_nFlags |= kNaturalElev;
        else
            warn(m_strProfileGroundPath, L"自然标高");
    }

    // A design failure ends the reading but returns the flags set so far, so natural elevations
    // can still be calculated.
    const auto designFailed = [this]() {
        m_strWarning = L"警告:\n\t" + m_strWarning;
        return m_nFlags;
    };
    ZDM::CZdmSjgFile grade;
    if (!grade.Read(m_strDesignElevPath, m_pBC) || grade.gradePoints.GetSize() == 0) {
        warn(m_strDesignElevPath, L"设计标高");
        return designFailed();
    }
    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(m_strSectionPath, m_pBC)) {
        warn(m_strSectionPath, L"设计标高");
        return designFailed();
    }
    if (!sections.SesArrSort(nullptr, false)) {
        CString text;
        text.Format(L"%s横断面数据排序失败,设计标高无法计算!", m_strWarning.GetString());
        m_strWarning = text + L"\n";
        return designFailed();
    }
    // Stored only after both files have been read and the sections sorted, so kDesignElev is not
    // set for half of the design data.
    m_roadData.m_designElev = grade;
    m_roadData.m_designSections.Copy(sections.m_SesArr);
    m_nFlags |= kDesignElev;

    CString header;
    if (!m_strSuperPath.IsEmpty()) {
        if (!CgJk::ReadSupFile(m_strSuperPath, header, m_roadData.m_superelevation, m_pBC)) {
            m_strError = L"超高文件读取失败!";
            return -1;
        }
        // Superelevation that reads but does not pass its check is dropped without a message, and
        // the calculation continues without it. Widening is treated the same way below.
        if (!m_roadData.CgFileIsValid()) m_roadData.m_superelevation.RemoveAll();
    }
    if (!m_strWidenPath.IsEmpty()) {
        if (!CgJk::ReadWidenFile(m_strWidenPath, header, m_roadData.m_widening, m_pBC)) {
            m_strError = L"加宽文件读取失败!";
            return -1;
        }
        if (!m_roadData.JkFileIsValid()) m_roadData.m_widening.RemoveAll();
    }
    // Slope results are optional: without them the flag stays off and CalDesignElev uses the
    // road's edge for points farther out.
    if (KV::IsExist(m_strSlopeResultPath) && HDM::ReadHdrFile(m_strSlopeResultPath, m_hdrData, false) != 0) {
        HDM::SortHdrData(m_hdrData);
        m_nFlags |= kSlopeResults;
    }
    if (!m_strWarning.IsEmpty()) m_strWarning = L"警告:\n\t" + m_strWarning;
    return m_nFlags;
}

bool CElevCalUtil::IsInStakeRange(double stake) const {
    if (!CalPntHasElev(m_dStartStake) || !CalPntHasElev(m_dEndStake)) return true;
    const double step = CalPntStep();
    return m_dStartStake - step <= stake && stake <= m_dEndStake + step;
}

// Points outside the stake range are listed in the range text and keep whatever elevations they
// had. The results of the two calculations are not checked here, so a point may end with only one
// kind of elevation.
int CElevCalUtil::Calculate(CalPntArray& points, const CString&) {
    m_strRange.Empty();
    m_strError.Empty();
    CString outside;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        CalPnt& point = points[i];
        if (!IsInStakeRange(point.m_dStake)) {
            CString line;
            line.Format(L"(%s,%g)\n", StakeText(point.m_dStake).GetString(), point.m_dOffset);
            outside += line;
            continue;
        }
        if ((m_nFlags & kNaturalElev) != 0) CalNaturalElev(point);
        if ((m_nFlags & kDesignElev) != 0) CalDesignElev(point);
    }
    if (!outside.IsEmpty())
        m_strRange = L"提示：下列计算点超出了所选道路的桩号范围。\n" + outside + L"\n这些计算点将被忽略。";
    return 0;
}

// Returns 1 when a section lies at the stake, 2 when the stake lies between `first` and `first +
// 1`, and 0 otherwise. With sections at 100 and 120, stake 110 gives 2 with `first` 0, and stake
// 130 gives 0. The sections must be in ascending order of stake.
int CElevCalUtil::FindGroundSections(double stake, int& first) const {
    const Bghn::BghArray& sections = m_roadData.m_groundSections;
    const int n = static_cast<int>(sections.GetSize());
    const double step = CalPntStep();
    for (int i = 0; i < n; ++i) {
        if (KV::IsDoubleEQ(stake, sections[i].m_dZh, step)) {
            first = i;
            return 1;
        }
        if (stake < sections[i].m_dZh) return 0;
        if (i + 1 < n && stake < sections[i + 1].m_dZh && !KV::IsDoubleEQ(stake, sections[i + 1].m_dZh, step)) {
            first = i;
            return 2;
        }
    }
    return 0;
}

bool CElevCalUtil::GroundElevAtOffset(const Bghn::CBghData& section, double x, CalPnt& point) const {
    const double step = CalPntStep();
    if (KV::IsDoubleEQ(x, 0, step)) {
        double mid = 0;
        if (!section.GetMidElev(mid, true)) return false;
        point.m_dNaturalElev1 = mid;
        if (section.m_bHasMidElev2) point.m_dNaturalElev2 = section.m_dMidElev2;
        return true;
    }
    const bool right = x > 0;
    x = std::fabs(x);
    double mid = 0;
    if (!section.GetMidElev(mid, !right)) return false;
    // The centre elevation goes in first at distance 0, so the list is not empty even for a side
    // without ground points.
    std::vector<SideGroundPoint> side{{0, mid, 0, false}};
    for (const Bghn::CDhhData& p : right ? section.m_RightArr : section.m_LeftArr)
        side.push_back({std::fabs(p.m_dPingJu), p.m_dGaoCheng1, p.m_dGaoCheng2, p.m_bTwoGaoCheng});
    const SideGroundPoint& last = side.back();
    // Beyond the outermost ground point the ground is taken as level, with that point's
    // elevations.
    if (x >= last.distance) {
        point.m_dNaturalElev1 = last.elev1;
        if (last.hasElev2) point.m_dNaturalElev2 = last.elev2;
        return true;
    }
    // Going inward, the first point nearer than x starts the span and side[i + 1] ends it; that
    // index exists because x is below the last distance here. With elevations 9 and 7 at distance
    // 5 and 6 at distance 10, x = 8 runs from the outer 7 to 6 and gives 6.4.
    for (std::size_t i = side.size(); i-- > 0;) {
        const SideGroundPoint& p = side[i];
        if (KV::IsDoubleEQ(p.distance, x, step)) {
            point.m_dNaturalElev1 = p.elev1;
            if (p.hasElev2) point.m_dNaturalElev2 = p.elev2;
            return true;
        }
        if (p.distance < x) {
            const SideGroundPoint& next = side[i + 1];
            point.m_dNaturalElev1 = KV::Interpolation(p.distance, p.Outer(), next.distance, next.elev1, x);
            return true;
        }
    }
    return false;
}

// Finds the ground point of one section closest in plan to `at`. Both sides need at least one
// point that can be placed on the road, otherwise it fails; at equal distances the right side
// wins.
bool CElevCalUtil::NearestGroundElev(const AcGePoint3d& at, const Bghn::CBghData& section, double offset,
                                     double& elev, double& distance) const {
    struct Nearest {
        const Bghn::CDhhData* point = nullptr;
        double distance = kElevNearestStart;
    };
    Nearest sides[2]; // left, right
    for (int s = 0; s < 2; ++s) {
        for (const Bghn::CDhhData& p : s == 0 ? section.m_LeftArr : section.m_RightArr) {
            AcGePoint3d placed;
            if (StakeOffsetToPoint(section.m_dZh, p.m_dPingJu, *m_pRoad, placed) != 0) continue;
            const double d = ge::planDistance(at, placed);
            if (d < sides[s].distance) sides[s] = {&p, d};
        }
        if (sides[s].point == nullptr) return false;
    }
    if (sides[1].distance <= sides[0].distance) {
        const Bghn::CDhhData& p = *sides[1].point;
        // A step gives its second elevation only when the calculated point lies farther out than
        // the step. Left offsets are negative, so the comparison is turned round in the other
        // branch.
        elev = p.m_bTwoGaoCheng && p.m_dPingJu < offset ? p.m_dGaoCheng2 : p.m_dGaoCheng1;
        distance = sides[1].distance;
    } else {
        const Bghn::CDhhData& p = *sides[0].point;
        elev = p.m_bTwoGaoCheng && offset < p.m_dPingJu ? p.m_dGaoCheng2 : p.m_dGaoCheng1;
        distance = sides[0].distance;
    }
    return true;
}

int CElevCalUtil::CalNaturalElev(CalPnt& point) const {
    const Bghn::BghArray& sections = m_roadData.m_groundSections;
    int first = 0;
    const int found = FindGroundSections(point.m_dStake, first);
    if (found == 0) return -1;
    if (found == 1) return GroundElevAtOffset(sections[first], point.m_dOffset, point) ? 0 : -1;
    if (m_pRoad == nullptr) return -1;
    const Bghn::CBghData& a = sections[first];
    const Bghn::CBghData& b = sections[first + 1];
    AcGePoint3d at;
    if (StakeOffsetToPoint(point.m_dStake, point.m_dOffset, *m_pRoad, at) != 0) return -1;
    const bool left = point.m_dOffset <= 0;
    double midA = 0, midB = 0;
    if (!a.GetMidElev(midA, left) || !b.GetMidElev(midB, left)) return -1;
    const double centre = KV::Interpolation(a.m_dZh, midA, b.m_dZh, midB, point.m_dStake);
    const double away = std::fabs(point.m_dOffset);
    const double step = CalPntStep();
    // Must return before the weighting below, where `away` is a divisor.
    if (away < step) {
        point.m_dNaturalElev1 = centre;
        return 0;
    }
    double elevA = 0, distA = 0, elevB = 0, distB = 0;
    if (!NearestGroundElev(at, a, point.m_dOffset, elevA, distA) ||
        !NearestGroundElev(at, b, point.m_dOffset, elevB, distB))
        return -1;
    // A point on a ground point in plan takes its elevation.
    if (distA < step || distB < step) {
        point.m_dNaturalElev1 = distA <= distB ? elevA : elevB;
        return 0;
    }
    // Averages the centre line and the nearest ground point of each section, weighted by inverse
    // distance. Elevations 100, 102 and 104 at distances 2, 4 and 4 have weights 0.5, 0.25 and
    // 0.25 and give 101.5.
    point.m_dNaturalElev1 = (centre / away + elevA / distA + elevB / distB) / (1 / away + 1 / distA + 1 / distB);
    return 0;
}

// Returns 0 for a point on the road surface, 1 for one on the slope outline, 2 when the outermost
// known elevation is held, and a negative number on failure.
int CElevCalUtil::CalDesignElev(CalPnt& point) const {
    double e = 0;
    HDM::CSesData section;
    if (!GradeElevAt(m_roadData, point.m_dStake, e) || !SectionDesignAt(m_roadData, point.m_dStake, e, section))
        return -1;
    double widthLeft = 0, widthRight = 0;
    section.GetRoadWid(widthLeft, widthRight);
    const double offset = point.m_dOffset;
    const double width = offset < 0 ? widthLeft : widthRight;
    const double step = CalPntStep();
    // The tolerance keeps a point on the road's edge with the surface instead of the slope.
    const bool outside = std::fabs(offset) > width && !KV::IsDoubleEQ(std::fabs(offset), width, step);
    if (!outside) return CalSurfaceElev(section, e, point);
    if ((m_nFlags & kSlopeResults) != 0) return CalSlopeElev(e, point);
    const bool left = offset < 0;
    const int boards = section.GetBlkNum(left);
    if (boards <= 0) return -1;
    HDM::CNodeUnit mid, end;
    bool twoWay = false;
    if (!section.GetFaceNode(boards - 1, mid, end, twoWay, left)) return -1;
    // Without slope results, a point beyond the road takes the elevation at the end of the
    // outermost board, and a curb there adds the second elevation.
    point.m_dDesignElev1 = e + end.m_dHigh;
    if (end.m_bCurb) point.m_dDesignElev2 = e + end.m_dHighAfter;
    return 2;
}

int CElevCalUtil::CalSurfaceElev(const HDM::CSesData& section, double e, CalPnt& point) const {
    AcArray<AcGePoint2d> surface;
    section.GetFacePtArr(AcGePoint2d(0, e), surface, point.m_dOffset < 0, 1.0, 1.0, false);
    const double x = std::fabs(point.m_dOffset);
    const double step = CalPntStep();
    for (int i = 0; i < surface.length(); ++i) {
        const double d = std::fabs(surface[i].x);
        if (KV::IsDoubleEQ(d, x, step)) {
            point.m_dDesignElev1 = surface[i].y;
            // Two successive surface points at one offset form a vertical face, so the point gets
            // both elevations.
            if (i + 1 < surface.length() && KV::IsDoubleEQ(std::fabs(surface[i + 1].x), x, step))
                point.m_dDesignElev2 = surface[i + 1].y;
            return 0;
        }
        if (d > x) return -1;
        if (i + 1 < surface.length() && std::fabs(surface[i + 1].x) > x) {
            point.m_dDesignElev1 =
                KV::Interpolation(d, surface[i].y, std::fabs(surface[i + 1].x), surface[i + 1].y, x);
            return 0;
        }
    }
    return -2;
}

// Takes the record at the stake or the last one before it, without interpolating: with records at
// 100 and 120, stake 115 uses the one at 100. Stakes before the first or beyond the last record
// give -1.
int CElevCalUtil::FindHdrIndex(double stake) const {
    const int n = static_cast<int>(m_hdrData.GetSize());
    const double step = CalPntStep();
    for (int i = 0; i < n; ++i) {
        if (KV::IsDoubleEQ(stake, m_hdrData[i].m_dStake, step)) return i;
        if (i + 1 < n && m_hdrData[i].m_dStake < stake && stake < m_hdrData[i + 1].m_dStake &&
            !KV::IsDoubleEQ(stake, m_hdrData[i + 1].m_dStake, step))
            return i;
    }
    return -1;
}

int CElevCalUtil::CalSlopeElev(double e, CalPnt& point) const {
    const int index = FindHdrIndex(point.m_dStake);
    if (index < 0) return -1;
    const HDM::CHdrData& record = m_hdrData[index];
    const HDM::CHdrUnitArray& units = point.m_dOffset >= 0 ? record.m_rightUnits : record.m_leftUnits;
    const double x = std::fabs(point.m_dOffset);
    const double step = CalPntStep();
    double prevX = 0, prevY = 0, sumX = 0, sumY = 0;
    bool reached = false;
    for (INT_PTR u = 0; u < units.GetSize() && !reached; ++u) {
        // Outline entries are increments, so running sums give distance and height from the start.
        // Entries (5, -0.1) and (2, -1) reach (7, -1.1), and x = 6 interpolates to -0.6. The sums
        // continue from one unit into the next.
        for (INT_PTR s = 0; s < units[u].m_outline.GetSize(); ++s) {
            sumX += units[u].m_outline[s].m_dDist;
            sumY += units[u].m_outline[s].m_dHigh;
            if (KV::IsDoubleEQ(sumX, x, step)) {
                reached = true;
                break;
            }
            if (sumX > x) {
                sumY = KV::Interpolation(prevX, prevY, sumX, sumY, x);
                reached = true;
                break;
            }
            prevX = sumX;
            prevY = sumY;
        }
    }
    // When the outline ends before x, the sum still holds its last height, and the result 2 tells
    // this apart from a point that was reached.
    point.m_dDesignElev1 = e + sumY;
    return reached ? 1 : 2;
}
