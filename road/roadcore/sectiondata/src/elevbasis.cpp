// The elevation basis of one road and its pipeline condition file
// (elevbasis.h).
#include "roadcore/sectiondata/elevbasis.h"

#include "roadcore/model/corecalls.h"

#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"

#include "roadstore/cgjkfile.h"

#include "commonkit/debugtrace.h"

#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"

#include <cmath>
#include <utility>

namespace {

CString Fixed(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// The text padded with blanks to the width; a longer text stays whole.
CString Column(const CString& text, int width) {
    CString out = text;
    while (out.GetLength() < width)
        out += L' ';
    return out;
}

// The field order is type, width, slope, two-way flag, thickness, kerb height, kerb width,
// widening.
CString BoardRow(const HDM::CBlkData& b) {
    CString row;
    row.Format(L"%d %.3f %.3f %d %.3f %.3f %.3f %d", b.m_nType, b.m_dWidth, b.m_dCrossSlope,
               b.m_bTwoWay ? 1 : 0, b.m_dThick, b.m_dCurbHeight, b.m_dCurbWidth, b.m_nWiden);
    return row;
}

// The second elevation is written only where the point has one, so a row has two or three numbers.
CString GroundRow(double offset, const Bghn::CDhhData& p) {
    CString row = Fixed(offset) + L"   " + Fixed(p.m_dGaoCheng1);
    if (p.m_bTwoGaoCheng) row += L"   " + Fixed(p.m_dGaoCheng2);
    return row;
}

// A superelevation or widening row: the stake in 12 columns, the left values
// from the last to the first, " = ", the right values, each " %.3f" in
// `width` columns.
CString ControlRow(double stake, const CgJk::DoubleArray& left, const CgJk::DoubleArray& right, int width) {
    CString row = Column(Fixed(stake), 12);
    // Left values 1.5 and 2.0 are written as 2.000 and then 1.500, so the first value of either
    // side stands next to the equals sign.
    for (INT_PTR i = left.GetSize() - 1; i >= 0; --i)
        row += Column(L" " + Fixed(left[i]), width);
    row += L" = ";
    for (INT_PTR i = 0; i < right.GetSize(); ++i)
        row += Column(L" " + Fixed(right[i]), width);
    return row;
}

} // namespace

// Values from the settings are brought into range: a design line position outside 0 to 2 becomes
// 0, and a widening kind other than 1 becomes 0. The divider setting is taken as read.
CRoadElevTotal::CRoadElevTotal() {
    CString ini;
    if (!DL::CheckKvvrcfgIni(ini)) return; // the defaults 1, 0, 0
    int position = 0, onDivider = 1, widen = 0;
    if (DL::GetDesignLinePos(position, onDivider)) {
        m_nDesignLinePos = position >= 0 && position <= 2 ? position : 0;
        m_nOnCentralDivider = onDivider;
    }
    if (DL::GetWidenType(widen)) m_nWidenKind = widen == 1 ? 1 : 0;
}

CRoadElevTotal::CRoadElevTotal(const CRoadElevTotal& other) {
    ForOne(other);
}

CRoadElevTotal& CRoadElevTotal::operator=(const CRoadElevTotal& other) {
    // ForOne empties its own arrays before it appends, so assigning an object to itself would lose
    // the data without this test.
    if (this != &other) ForOne(other);
    return *this;
}

// Both the copy constructor and the assignment go through here, so a new member has to be added to
// this list or copies will lack it.
void CRoadElevTotal::ForOne(const CRoadElevTotal& other) {
    m_nOnCentralDivider = other.m_nOnCentralDivider;
    m_nDesignLinePos = other.m_nDesignLinePos;
    m_nWidenKind = other.m_nWidenKind;
    m_designElev = other.m_designElev;
    m_groundSections.RemoveAll();
    m_groundSections.Append(other.m_groundSections);
    m_designSections.RemoveAll();
    m_designSections.Append(other.m_designSections);
    m_superelevation.RemoveAll();
    m_superelevation.Append(other.m_superelevation);
    m_widening.RemoveAll();
    m_widening.Append(other.m_widening);
    m_leftGutter = other.m_leftGutter;
    m_rightGutter = other.m_rightGutter;
}

// Empties the data read from files; the design line position, the divider flag and the widening
// kind stay as set.
void CRoadElevTotal::ClearData() {
    m_designElev.RemoveAll();
    m_groundSections.RemoveAll();
    m_designSections.RemoveAll();
    m_superelevation.RemoveAll();
    m_widening.RemoveAll();
    m_leftGutter.RemoveAll();
    m_rightGutter.RemoveAll();
}

// Ground (unless optional), design elevations and sections are required; the other files may be
// absent. Design sections are appended to those already held, so a reused object needs ClearData
// first. After a false return the parts read up to then are still in place.
bool CRoadElevTotal::InitByBasisFiles(const BasisFiles& files, CBrokenChain* chain, bool groundOptional) {
    if (!Bghn::ReadBghnFile(files.ground.GetString(), m_groundSections, chain) && !groundOptional)
        return false;
    if (!m_designElev.Read(files.designElev, chain)) return false;
    // The sections are loaded ahead of superelevation and widening because both validity checks
    // compare with them.
    HDM::CHdmDataFile sectionFile;
    if (!sectionFile.ReadSesFile(files.sections.GetString(), chain) || !sectionFile.SesArrSort(nullptr, true))
        return false;
    m_designSections.Append(sectionFile.m_SesArr);
    CString header;
    // A file that is there and does not read (its reader names it) is not
    // gone without: the load fails.
    if (DL::CoreIsExist(files.superelevation.GetString()) &&
        !CgJk::ReadSupFile(files.superelevation, header, m_superelevation, chain))
        return false;
    // A file that reads but does not fit the sections is dropped and the load goes on, unlike one
    // that cannot be read.
    if (!CgFileIsValid()) {
        DebugPrintf(L"\nUnexpect data error, will Ignore cg file...");
        m_superelevation.RemoveAll();
    }
    if (DL::CoreIsExist(files.widening.GetString()) && !CgJk::ReadWidenFile(files.widening, header, m_widening, chain))
        return false;
    if (!JkFileIsValid()) {
        DebugPrintf(L"\nUnexpect data error, will Ignore jk file...");
        m_widening.RemoveAll();
    }
    for (const auto& [path, gutter] : {std::pair{&files.leftGutter, &m_leftGutter}, std::pair{&files.rightGutter, &m_rightGutter}})
        if (DL::CoreIsExist(path->GetString()) && !gutter->Read(*path, chain)) return false;
    return true;
}

bool CRoadElevTotal::CgFileIsValid() const {
    return HDM::CgFileIsValid(m_superelevation, m_designSections);
}

bool CRoadElevTotal::JkFileIsValid() const {
    return HDM::JkFileIsValid(m_widening, m_designSections);
}

// Gives the design and the ground elevation at a stake and offset, where a negative offset lies on
// the left. The ground is set first and may already be changed when a later step returns false;
// design is written only on success.
bool CRoadElevTotal::GetSjgZrg(double stake, double offset, double& design, double& ground) const {
    Bghn::CBghData groundSection;
    GetBgnData(stake, groundSection);
    if (!groundSection.GetElev(offset, ground)) return false;
    double z = 0;
    if (!m_designElev.ZdmCalSjElev(stake, z, true)) return false;
    // A local section receives the one found for the stake, so the superelevation and widening
    // steps below work on it and leave m_designSections alone.
    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(m_designSections, section, stake) < 0) return false;
    double leftRise = 0, rightRise = 0;
    int resolved = 0;
    HDM::FindCgData(section, m_superelevation);
    HDM::FindJkData(section, m_nWidenKind, m_widening, leftRise, rightRise);
    HDM::CalSupDesignLinePos(m_nDesignLinePos, m_superelevation, section, resolved);
    // For the resolved positions 11 and 12 the design line elevation takes the rise of its side:
    // with z 50.00 and a left rise of 0.12, position 11 starts from 50.12. Other positions start
    // from z itself.
    double e = resolved == 11 ? z + leftRise : resolved == 12 ? z + rightRise : z;
    HDM::CalAixsSJBGFromDesignLine(e, resolved, m_nOnCentralDivider, section);

    AcArray<AcGePoint2d> outline;
    // Only the side of the offset is outlined, starting from elevation e at offset 0; an offset of
    // exactly 0 takes the right side.
    section.GetFacePtArr(AcGePoint2d(0, e), outline, offset < 0, 1.0, 1.0, false);
    const double reach = outline.length() > 0 ? std::fabs(outline.last().x - outline.first().x) : 0.0;
    // The reach is the plan width of that side. An offset beyond it by more than the tolerance is
    // reported and refused; one on the outer edge still passes.
    if (std::fabs(offset) - reach > kOutlineTol) {
        acutPrintf(L"\n距离大于路宽。");
        return false;
    }
    if (outline.length() < 2) return false;
    double low = outline[0].y, high = outline[0].y;
    for (int i = 1; i < outline.length(); ++i) {
        low = std::min(low, outline[i].y);
        high = std::max(high, outline[i].y);
    }
    const AcGeTol tol(kOutlineTol, kOutlineTol);
    // The vertical test line overshoots the outline by 1 at both ends, so it crosses every segment
    // at this offset: an outline from 49.2 to 50.1 is cut from 48.2 to 51.1.
    const AcGePoint2d bottom(offset, low - 1.0), top(offset, high + 1.0);
    std::vector<AcGePoint2d> hits;
    for (int i = 0; i + 1 < outline.length(); ++i) {
        AcGePoint2d at;
        if (!ge::intersectSegments(outline[i], outline[i + 1], bottom, top, tol, at)) continue;
        // Neighbouring segments both report a hit at their common point; counting it twice would
        // upset the two-hit case below.
        if (!hits.empty() && hits.back().isEqualTo(at, tol)) continue; // a shared vertex
        hits.push_back(at);
    }
    if (hits.empty()) return false;
    // Two separate hits mean that the outline has two heights at this offset, and the lower one is
    // taken: 50.00 and 50.18 give 50.00. With any other number the first along the outline counts.
    design = hits.size() == 2 ? std::min(hits[0].y, hits[1].y) : hits[0].y;
    return true;
}

// With sections at 100 and 120, stake 100 returns the stored section, 110 an interpolated one, and
// 90 or 130 false, since nothing is extrapolated. The output is written only on success.
bool CRoadElevTotal::GetBgnData(double stake, Bghn::CBghData& out) const {
    const double precision = DL::GetDoublePrec(-1);
    // The sections lie in stake order, and the distance to a section grows
    // away from the stake on either side: the sections below the stake and
    // farther than the precision come first, and the next one is the first
    // within the precision if any is.
    const auto at = std::partition_point(m_groundSections.begin(), m_groundSections.end(),
                                         [&](const Bghn::CBghData& g) {
                                             // The condition must be true for a leading run of
                                             // sections and false for the rest, which holds only
                                             // while m_groundSections is sorted by stake.
                                             return g.m_dZh < stake && !(std::fabs(stake - g.m_dZh) < precision);
                                         });
    if (at == m_groundSections.end()) return false;
    if (std::fabs(stake - at->m_dZh) < precision) {
        out = *at;
        return true;
    }
    // No section lies before the stake, so there is no left neighbour to interpolate from, and
    // std::prev below would step off the array.
    if (at == m_groundSections.begin()) return false;
    // Strictly between two neighbours: interpolated.
    const Bghn::CBghData& a = *std::prev(at);
    Bghn::CBghData section(stake);
    section.NeiCha(a, *at);
    // Set again after the interpolation so that the result carries the requested stake whatever
    // NeiCha has left there.
    section.m_dZh = stake;
    out = section;
    return true;
}

// The first and last entries are the limits only because the sections are kept in stake order.
bool CRoadElevTotal::GetMinZh_MaxZhByBghnData(double& first, double& last) const {
    if (m_groundSections.IsEmpty()) return false;
    first = m_groundSections[0].m_dZh;
    last = m_groundSections[m_groundSections.GetSize() - 1].m_dZh;
    return true;
}

bool CRoadElevTotal::DefaultGxPath(const CString& stakeCode, CString& path) {
    // The stake code becomes a file name, so separators, a colon and ".." are refused; otherwise
    // the path could lead out of the project folder. Code A1 in folder D:\Prj gives D:\Prj\A1.gx.
    if (stakeCode.IsEmpty() || stakeCode.FindOneOf(L"\\/:") >= 0 || stakeCode.Find(L"..") >= 0) return false;
    if (g_pVorlAppInfo == nullptr) return false;
    CString folder = g_pVorlAppInfo->CurPrjDir();
    if (folder.IsEmpty()) return false;
    if (folder.Right(1) != L"\\") folder += L"\\";
    path = folder + stakeCode + L".gx";
    return true;
}

// Passes the members on to the static overload. Of the design elevations only the grade points go
// in, and the gutters are not written.
bool CRoadElevTotal::SaveRoadElevTotalFile(const CString& path) const {
    return SaveRoadElevTotalFile(path, m_designSections, m_groundSections, m_designElev.gradePoints,
                                 m_superelevation, m_widening, m_nDesignLinePos, m_nWidenKind,
                                 m_nOnCentralDivider);
}

// Gathers the whole text in memory and writes it in one call at the end, whose result is returned.
// Three settings lines come first, followed by five bracketed blocks; a block without data still
// gets its start and end lines.
bool CRoadElevTotal::SaveRoadElevTotalFile(const CString& path, const HDM::CSesDataArray& sections,
                                           const Bghn::BghArray& ground,
                                           const ZDM::CBgsDataArray& gradePoints,
                                           const CgJk::RoadSuperArray& superelevation,
                                           const CgJk::RoadWidenArray& widening, int designLinePos,
                                           int widenKind, int onCentralDivider) {
    CStringArray lines;
    CString line;
    line.Format(L"设计高程线位置=%d", designLinePos);
    lines.Add(line);
    line.Format(L"中分带两侧车道延长线交点=%d", onCentralDivider);
    lines.Add(line);
    line.Format(L"加宽类型=%d", widenKind);
    lines.Add(line);

    lines.Add(L"[横断面文件开始]");
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        // A stake of 1250.5 is written as K1250.500.
        lines.Add(L"K" + Fixed(sections[i].m_dStake));
        lines.Add(L"Left");
        for (INT_PTR b = 0; b < sections[i].m_LeftBlkArr.GetSize(); ++b)
            lines.Add(BoardRow(sections[i].m_LeftBlkArr[b]));
        lines.Add(L"Right");
        for (INT_PTR b = 0; b < sections[i].m_RightBlkArr.GetSize(); ++b)
            lines.Add(BoardRow(sections[i].m_RightBlkArr[b]));
    }
    lines.Add(L"[横断面文件结束]");

    lines.Add(L"[横断面自然标高文件开始]");
    for (INT_PTR i = 0; i < ground.GetSize(); ++i) {
        const Bghn::CBghData& g = ground[i];
        lines.Add(L"K" + Fixed(g.m_dZh));
        // The stored centre elevation is used when there is one; otherwise GetMidElev is asked,
        // and centre keeps its starting value if that call does not change it.
        double centre = g.m_dMidElev1;
        if (!g.m_bHasMidElev) g.GetMidElev(centre, true);
        CString row = L"0.000   " + Fixed(centre);
        if (g.m_bHasMidElev2) row += L"   " + Fixed(g.m_dMidElev2);
        lines.Add(row);
        // Left distances are written as negative offsets whatever sign they are stored with, so 5
        // and -5 both become -5.000. Right distances keep their stored sign.
        for (INT_PTR p = 0; p < g.m_LeftArr.GetSize(); ++p)
            lines.Add(GroundRow(-std::fabs(g.m_LeftArr[p].m_dPingJu), g.m_LeftArr[p]));
        for (INT_PTR p = 0; p < g.m_RightArr.GetSize(); ++p)
            lines.Add(GroundRow(g.m_RightArr[p].m_dPingJu, g.m_RightArr[p]));
        lines.Add(L"   ");
    }
    lines.Add(L"[横断面自然标高文件结束]");

    lines.Add(L"[设计标高文件开始]");
    // Each grade point is one bracketed row of stake, elevation and radius.
    for (INT_PTR i = 0; i < gradePoints.GetSize(); ++i)
        lines.Add(L"(" + Fixed(gradePoints[i].stake) + L" " + Fixed(gradePoints[i].elevation) + L" " +
                  Fixed(gradePoints[i].radius) + L")");
    lines.Add(L"[设计标高文件结束]");

    lines.Add(L"[超高文件开始]");
    for (INT_PTR k = 0; k < superelevation.GetSize(); ++k) {
        // The JD number is the position in the array counted from 1, so it changes when an earlier
        // entry is added or removed.
        line.Format(L"JD%d %d", static_cast<int>(k + 1), superelevation[k].m_axisPos);
        lines.Add(line);
        for (INT_PTR r = 0; r < superelevation[k].m_rows.GetSize(); ++r) {
            const CgJk::Superelevation& row = superelevation[k].m_rows[r];
            lines.Add(ControlRow(row.m_stake, row.m_leftSlopes, row.m_rightSlopes, 9));
        }
    }
    lines.Add(L"[超高文件结束]");

    lines.Add(L"[加宽文件开始]");
    for (INT_PTR k = 0; k < widening.GetSize(); ++k) {
        line.Format(L"JD%d", static_cast<int>(k + 1));
        lines.Add(line);
        for (INT_PTR r = 0; r < widening[k].m_rows.GetSize(); ++r) {
            const CgJk::HdmWiden& row = widening[k].m_rows[r];
            // Widening values get columns of 8 characters where superelevation uses 9; the blank
            // that ControlRow puts before each value keeps longer numbers apart.
            lines.Add(ControlRow(row.m_stake, row.m_leftWidths, row.m_rightWidths, 8));
        }
    }
    lines.Add(L"[加宽文件结束]");
    return DL::CoreWriteLines(path.GetString(), lines);
}
