// The ground line file and the elevations along it.
#include "roadcore/sectiondata/groundline.h"

#include "profiletext.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"

#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"
#include "roadstore/sheetarray.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

namespace ZDM {

namespace {

constexpr const wchar_t* kGroundSheet = L"纵断面自然标高";
constexpr const wchar_t* kOtherProgramTag = L"HINTCAD";

bool IsGroundText(const CString& tail4) {
    return tail4 == L".bgz" || tail4 == L".dmx";
}

// Where one point of a ground line file stands: its line and its stake as
// written there.
struct PointLine {
    int line = 0;
    CString stakeText;
};

// The lines of a ground line file that hold something, each with its line
// in the file (the other program's first line dropped); false when the
// file is missing, does not read or is of no ground line kind.
bool GroundLines(const CString& path, CStringArray& lines, std::vector<int>& numbers) {
    const CString tail = profiletext::Tail4(path);
    if (IsGroundText(tail)) {
        if (profiletext::ReadLines(path, lines, &numbers) != profiletext::TextRead::kOk) return false;
        if (lines.GetSize() > 0 && lines[0].Find(kOtherProgramTag) >= 0) {
            lines.RemoveAt(0);
            numbers.erase(numbers.begin());
        }
        return true;
    }
    return profiletext::IsWorkbook(tail) && profiletext::ReadSheetRows(kGroundSheet, path, lines, numbers);
}

// The file's points as Read reads them, the lines left out told in
// `refused`; with `pointLines` each point's line too. With `stakeAlone` a
// line of fewer than two words is left out and told ("没有桩号或高程", its
// stake read where it has one) instead of passed over. The lines are rows
// of the plain row rule (commonkit/rowfile.h): a line of more words than a
// stake, an elevation and a second elevation is left out and told, as one
// with a word that is no number is.
bool ReadGround(const CString& path, CBrokenChain* chain, CBgzDataArray& points, std::vector<CBgzRefusal>& refused,
                std::vector<PointLine>* pointLines, bool stakeAlone) {
    points.RemoveAll();
    refused.clear();
    if (pointLines != nullptr) pointLines->clear();
    CStringArray lines;
    std::vector<int> numbers;
    if (!GroundLines(path, lines, numbers) || lines.GetSize() == 0) return false;
    CBrokenChain work;
    work.InitByReference(path, chain);
    KV::RowLayout layout;
    layout.words = {{L"桩号", [&work](const CString& word, double& stake) { return profiletext::ReadStake(work, word, stake); }},
                    {L"高程", {}},
                    {L"第二高程", {}}};
    layout.least = 2;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const int number = numbers[static_cast<std::size_t>(i)];
        CString line = lines[i];
        line.Trim();
        line.Remove(L'(');
        line.Remove(L')');
        line.Trim();
        CStringArray fields;
        if (KVOLD::DisSpaceString(line, fields) < 2) {
            if (!stakeAlone) continue;
            CBgzRefusal refusal;
            refusal.line = number;
            refusal.fault = L"没有桩号或高程";
            if (fields.GetSize() > 0) refusal.stakeRead = profiletext::ReadStake(work, fields[0], refusal.stake);
            refused.push_back(refusal);
            continue;
        }
        // A stake, an elevation and a second elevation by the plain row
        // rule: no word is read by its leading digits ("19.O12" is no 19),
        // and a line of more words (two points joined by a lost line end)
        // is no point, where its third word would be a second elevation.
        KV::RowRead row;
        if (!KV::ReadRow(line, layout, row)) {
            CBgzRefusal refusal;
            refusal.line = number;
            refusal.fault = row.fault;
            refusal.stakeRead = profiletext::ReadStake(work, fields[0], refusal.stake);
            refused.push_back(refusal);
            continue;
        }
        if (row.values.size() > 2)
            points.Add(CBgzData(row.values[0], row.values[1], row.values[2]));
        else
            points.Add(CBgzData(row.values[0], row.values[1]));
        if (pointLines != nullptr) pointLines->push_back({number, fields[0]});
    }
    return true;
}

} // namespace

bool IsEmptyGroundFile(const CString& path) {
    CStringArray lines;
    std::vector<int> numbers;
    return GroundLines(path, lines, numbers) && lines.GetSize() == 0;
}

CZdmZrgFile::CZdmZrgFile(const CBgzDataArray& points) {
    groundPoints.Copy(points);
}

CZdmZrgFile::CZdmZrgFile(const CString& path, CBrokenChain* chain) {
    Read(path, chain);
}

CZdmZrgFile::CZdmZrgFile(const CZdmZrgFile& other) {
    groundPoints.Copy(other.groundPoints);
}

CZdmZrgFile& CZdmZrgFile::operator=(const CZdmZrgFile& other) {
    if (this != &other) {
        groundPoints.RemoveAll();
        groundPoints.Copy(other.groundPoints);
    }
    return *this;
}

bool CZdmZrgFile::Read(const CString& path, CBrokenChain* chain) {
    std::vector<CBgzRefusal> refused;
    const bool read = Read(path, chain, refused);
    for (const CBgzRefusal& r : refused)
        acutPrintf(L"\n自然标高%s，该行未读入。", KV::RowFaultText(path, r.line, r.fault).GetString());
    return read;
}

bool CZdmZrgFile::Read(const CString& path, CBrokenChain* chain, std::vector<CBgzRefusal>& refused) {
    return ReadGround(path, chain, groundPoints, refused, nullptr, false);
}

bool CZdmZrgFile::Save(const CString& path, CBrokenChain* chain) const {
    const CString tail = profiletext::Tail4(path);
    const bool text = tail == L".bgz";
    if (!text && !profiletext::IsWorkbook(tail)) return false;
    CBrokenChain work;
    work.InitByReference(path, chain);
    CStringArray lines;
    for (INT_PTR i = 0; i < groundPoints.GetSize(); ++i) {
        const CBgzData& p = groundPoints[i];
        CString line = profiletext::StakeText(work, p.stake) + L" " + profiletext::Elevation3(p.elevation);
        if (p.hasElevation2 == 1) line += L" " + profiletext::Elevation3(p.elevation2);
        lines.Add(line);
    }
    return text ? profiletext::WriteLines(path, lines)
                : DL::WriteStringArrayToExcel(kGroundSheet, path, lines);
}

bool CZdmZrgFile::GetElevAtStake(double x, double& elevation, bool& hasElevation2, double& elevation2) const {
    const INT_PTR n = groundPoints.GetSize();
    if (n < 2) return false;
    auto whole = [&](const CBgzData& p) {
        elevation = p.elevation;
        hasElevation2 = p.hasElevation2 == 1;
        elevation2 = p.elevation2;
        return true;
    };
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const CBgzData& a = groundPoints[i];
        const CBgzData& b = groundPoints[i + 1];
        if (KV::IsDoubleEQ(x, a.stake, -1.0)) return whole(a);
        if (a.stake < x && x < b.stake) {
            elevation = KV::Interpolation(a.stake, a.elevation, b.stake, b.elevation, x);
            hasElevation2 = false;
            elevation2 = 0;
            return true;
        }
    }
    if (KV::IsDoubleEQ(x, groundPoints[n - 1].stake, -1.0)) return whole(groundPoints[n - 1]);
    return false;
}

bool CZdmZrgFile::ZdmCalZrElev(double x, CBgzData& point) const {
    const INT_PTR n = groundPoints.GetSize();
    if (n == 0) return false;
    if (x < groundPoints[0].stake) {
        point = groundPoints[0];
        return true;
    }
    if (x > groundPoints[n - 1].stake) {
        point = groundPoints[n - 1];
        return true;
    }
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const CBgzData& a = groundPoints[i];
        const CBgzData& b = groundPoints[i + 1];
        if (std::fabs(x - a.stake) < p) {
            point = a;
            return true;
        }
        if (std::fabs(x - b.stake) < p) {
            point = b;
            return true;
        }
        if (a.stake < x && x < b.stake) {
            point.stake = x;
            const double ds = b.stake - a.stake;
            if (!(ds > 0)) return false;
            const double start = a.hasElevation2 == 1 ? a.elevation2 : a.elevation;
            point.elevation = ((b.stake - x) * start + (x - a.stake) * b.elevation) / ds;
            point.hasElevation2 = 0;
            return true;
        }
    }
    return false;
}

bool CZdmZrgFile::ZdmCalZrElev(double x, double& elevation) const {
    CBgzData point;
    if (!ZdmCalZrElev(x, point)) return false;
    elevation = point.elevation;
    return true;
}

bool CZdmZrgFile::Reaches(double stake) const {
    if (groundPoints.GetSize() == 0) return false;
    double first = groundPoints[0].stake, last = first;
    for (INT_PTR i = 0; i < groundPoints.GetSize(); ++i) {
        first = std::min(first, groundPoints[i].stake);
        last = std::max(last, groundPoints[i].stake);
    }
    return stake > first - road::kSameStake && stake < last + road::kSameStake;
}

void CZdmZrgFile::SortBgzArray() {
    profiletext::StableSortByStake(groundPoints);
}

AcDbPolyline* CZdmZrgFile::GetNtrlPLine(const AcGePoint3d& origin, double xScale, double yScale,
                                        double startStake, int baseElevation) const {
    auto line = std::make_unique<AcDbPolyline>();
    auto add = [&](double stake, double elevation) {
        line->addVertexAt(line->numVerts(), AcGePoint2d((stake - startStake) * xScale + origin.x,
                                                        (elevation - baseElevation) * yScale + origin.y));
    };
    for (INT_PTR i = 0; i < groundPoints.GetSize(); ++i) {
        const CBgzData& p = groundPoints[i];
        add(p.stake, p.elevation);
        if (p.hasElevation2 == 1) add(p.stake, p.elevation2);
    }
    return line.release();
}

bool StakeRisesPastLast(const CBgzDataArray& points, double stake, const CString& stakeText, CString& fault) {
    if (points.GetSize() == 0) return true;
    const double last = points[points.GetSize() - 1].stake;
    if (stake > last + road::kSameStake) return true;
    if (std::fabs(stake - last) <= road::kSameStake) {
        fault = L"  桩号 " + stakeText + L" 重复";
    } else {
        CString lastText;
        lastText.Format(L"%.3f", last);
        fault = L"  桩号 " + stakeText + L" 小于前一桩号 " + lastText;
    }
    return false;
}

} // namespace ZDM

namespace HDM {

namespace {

void NameSection(CString& list, const CString& stake) {
    if (!list.IsEmpty()) list += L"、";
    list += stake;
}

// A side line's words after its first field: pairs of plain numbers, by
// the plain row rule.
bool PairsOfNumbers(const CStringArray& words) {
    KV::RowLayout pairs;
    pairs.words = {{L"距离", {}}, {L"高差", {}}};
    pairs.repeat = true;
    CString line;
    for (const CString& word : words) line += word + L" ";
    KV::RowRead row;
    return KV::ReadRow(line, pairs, row);
}

// Whether the stake is one of the ground line's left-out points where no
// point of it stands: a section there would take its centre from the
// points either side instead of its own.
bool OnLeftOutPoint(double stake, const std::vector<double>& leftOut, const ZDM::CZdmZrgFile& ground) {
    const auto near = [stake](double other) { return std::fabs(other - stake) <= road::kSameStake; };
    for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i)
        if (near(ground.groundPoints[i].stake)) return false;
    return std::any_of(leftOut.begin(), leftOut.end(), near);
}

} // namespace

bool InitFromHdm_DmxFile(const CString& sectionPath, const CString& groundPath, Bghn::HDMDataArray& sections,
                         Bghn::ElevMode mode, CBrokenChain* chain) {
    HdmDmxFaults faults;
    return InitFromHdm_DmxFile(sectionPath, groundPath, sections, mode, chain, faults);
}

bool InitFromHdm_DmxFile(const CString& sectionPath, const CString& groundPath, Bghn::HDMDataArray& sections,
                         Bghn::ElevMode mode, CBrokenChain* chain, HdmDmxFaults& faults) {
    sections.RemoveAll();
    faults = HdmDmxFaults();
    CStringArray lines;
    ZDM::profiletext::ReadLines(sectionPath, lines);
    if (lines.GetSize() == 0) return false;
    CBrokenChain work;
    if (chain != nullptr) {
        work = *chain;
    } else {
        CString mainRoad;
        if (DL::GetMainStake(mainRoad)) work.SetStakeCode(mainRoad);
    }
    // The ground line's lines in file order: one with a word that is no
    // number, a stake alone, or a stake that does not rise past the point
    // before it gives no point and is told by its line.
    ZDM::CBgzDataArray read;
    std::vector<ZDM::CBgzRefusal> refused;
    std::vector<ZDM::PointLine> pointLines;
    ZDM::ReadGround(groundPath, &work, read, refused, &pointLines, true);
    ZDM::CZdmZrgFile ground;
    std::vector<double> leftOut;
    std::size_t nextRefused = 0;
    const auto refusedBefore = [&](int line) {
        for (; nextRefused < refused.size() && refused[nextRefused].line < line; ++nextRefused) {
            faults.ground.Add(refused[nextRefused].Text());
            if (refused[nextRefused].stakeRead) leftOut.push_back(refused[nextRefused].stake);
        }
    };
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        const ZDM::PointLine& at = pointLines[static_cast<std::size_t>(i)];
        refusedBefore(at.line);
        ZDM::CBgzRefusal order;
        if (!ZDM::StakeRisesPastLast(ground.groundPoints, read[i].stake, at.stakeText, order.fault)) {
            order.line = at.line;
            faults.ground.Add(order.Text());
            leftOut.push_back(read[i].stake);
            continue;
        }
        ground.groundPoints.Add(read[i]);
    }
    refusedBefore(std::numeric_limits<int>::max());
    if (lines[0].Find(L"HINTCAD") >= 0) lines.RemoveAt(0);
    for (INT_PTR i = 0; i + 3 <= lines.GetSize(); i += 3) {
        CStringArray left, right;
        KVOLD::DisSpaceString(lines[i + 1], left);
        KVOLD::DisSpaceString(lines[i + 2], right);
        if (left.GetSize() > 0) left.RemoveAt(0);
        if (right.GetSize() > 0) right.RemoveAt(0);
        CString stakeText = lines[i];
        stakeText.Trim();
        // A section that is not a stake and two sides of distance and
        // height pairs is left out and named: read as it stands it would
        // be a section at stake 0, or every later point of a side moved.
        double stake = 0;
        if (!work.GetRealStake(stakeText, stake, true)) {
            NameSection(faults.badStakes, stakeText);
            continue;
        }
        if (!PairsOfNumbers(left) || !PairsOfNumbers(right)) {
            NameSection(faults.badSides, stakeText);
            continue;
        }
        if (OnLeftOutPoint(stake, leftOut, ground)) {
            NameSection(faults.refusedCentre, stakeText);
            continue;
        }
        ZDM::CBgzData point;
        if (!ground.Reaches(stake) || !ground.ZdmCalZrElev(stake, point)) {
            NameSection(faults.offLine, stakeText);
            continue;
        }
        CStringArray first;
        first.Add(lines[i]);
        CString elevation;
        elevation.Format(L"%f", point.elevation);
        first.Add(elevation);
        Bghn::OneHDMData section;
        section.InitBghn3Line(first, left, right, mode, &work);
        sections.Add(section);
    }
    return true;
}

} // namespace HDM
