// The junction's road records: standard sections, grade lines and the
// junction road file.
#include "junctionwork/stakes/roadrecords.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/sectiondata/profiledata.h"

#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "ed/aced.h"
#include "mfc/archive.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "mfc/collections.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <cwchar>
#include <iterator>

namespace Cross {

// Loads standard sections from a binary archive and grade points from text, and works out
// elevations from both. Grade points with a radius become vertical curves; a design elevation is
// the straight interpolation between points plus the offset of the curve at that stake, so the
// curves must be built from the same points. The section lookup gives the height across the road
// separately. Grade points and curves are lists of raw pointers that the caller releases with
// FreeRecordList. A LISP function returns elevations for a list of stakes, and a settings file
// keeps one path per stake code.
IMPLEMENT_DYNAMIC(CBlkData, CObject)
IMPLEMENT_DYNAMIC(CSesData, CObject)
IMPLEMENT_DYNAMIC(CNodeUnit, CObject)

namespace {

constexpr int kBoardKinds = 6;
// A board's bytes in a file: its kind code and five reals.
constexpr ULONGLONG kBoardBytes = 4 + 5 * 8;

// The count comes first, then the boards. Loading fills a separate vector and moves it over at the
// end, so an exception part way leaves the caller's boards as they were.
void SerializeBoards(CArchive& ar, std::vector<CBlkData>& boards) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(boards.size());
        for (CBlkData& board : boards) board.Serialize(ar);
        return;
    }
    const int count = ar.ReadIntCount(kBoardBytes);
    std::vector<CBlkData> read(static_cast<size_t>(count));
    for (CBlkData& board : read) board.Serialize(ar);
    boards = std::move(read);
}

} // namespace

void CBlkData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Kinds 0 to 5 are stored as 1 to 6, so kind 2 is written as 3, and 0 stands for a kind
        // outside that range.
        ar << ((m_nType >= 0 && m_nType < kBoardKinds) ? m_nType + 1 : 0);
        ar << m_dWidth << m_dSlope << m_dReal1 << m_dReal2 << m_dReal3;
        return;
    }
    int code = 0;
    ar >> code;
    // Any other code leaves m_nType at the value it had before loading.
    if (code >= 1 && code <= kBoardKinds) m_nType = code - 1;
    ar >> m_dWidth >> m_dSlope >> m_dReal1 >> m_dReal2 >> m_dReal3;
}

void CSesData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dStartStake << m_dEndStake;
    else
        ar >> m_dStartStake >> m_dEndStake;
    // The helper asks the archive for its direction, so the same two calls save and load. Left
    // before right is part of the file layout and must not be swapped.
    SerializeBoards(ar, m_leftBoards);
    SerializeBoards(ar, m_rightBoards);
}

void CNodeUnit::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dReal1 << m_dReal2 << (m_bFlag ? 1 : 0) << m_dReal3;
        return;
    }
    int flag = 0;
    ar >> m_dReal1 >> m_dReal2 >> flag >> m_dReal3;
    // The flag travels as an integer, and only 1 reads back as true.
    m_bFlag = flag == 1;
}

} // namespace Cross

namespace junctionwork {
namespace {

// A section's least bytes in a file: two stakes and two counts.
constexpr ULONGLONG kSectionBytes = 2 * 8 + 2 * 4;
// Marks an elevation that could not be found; it also reaches LISP callers as a plain number.
constexpr double kUnknownElev = 9999.0;

bool ParseReal(const CString& field, double& value) {
    // A field of the records by the row rule.
    return KV::ReadPlainNumber(field, value);
}

} // namespace

// Appends to `sections` only after the whole file has loaded; on failure the user gets a message
// and the vector is unchanged.
bool ReadRoadStandardSection(const wchar_t* path, std::vector<Cross::CSesData>& sections) {
    std::vector<Cross::CSesData> read;
    bool ok = false;
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        try {
            CArchive ar(&file, CArchive::load);
            int ignored = 0;
            // This leading integer is not used, but it has to be consumed for the section count to
            // be read from the right place.
            ar >> ignored;
            const int count = ar.ReadIntCount(kSectionBytes);
            read.resize(static_cast<size_t>(count));
            for (Cross::CSesData& section : read) section.Serialize(ar);
            ok = true;
        } catch (CException* e) {
            e->Delete();
        }
        // The archive lives inside the try block, so it is already destroyed when the file under
        // it is closed, after an exception as well.
        file.Close();
    }
    if (!ok) {
        KV::MsgOk(adsw_acadMainWnd(), L"打开标准断面文件错误！");
        return false;
    }
    sections.insert(sections.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

// Treats a run of blanks or tabs as one separator, so "  10  5.2" adds two fields and no empty
// ones. The array is not cleared first; the result counts just the fields added here.
int SplitBySpaces(const CString& text, CStringArray& fields) {
    int added = 0;
    const int n = text.GetLength();
    int i = 0;
    while (i < n) {
        while (i < n && (text[i] == L' ' || text[i] == L'\t')) ++i;
        const int start = i;
        while (i < n && text[i] != L' ' && text[i] != L'\t') ++i;
        if (i > start) {
            fields.Add(text.Mid(start, i - start));
            ++added;
        }
    }
    return added;
}

// Takes one point per line as stake, elevation and optional radius, so "(100 12.5 2000)" is stake
// 100, elevation 12.5, radius 2000. Points are appended only if the whole file proves to be in
// rising order.
bool ReadBgsGradePoints(const wchar_t* path, GradePointList& points) {
    // The suite's text lines (base/textlines.h): LF, CR LF or a CR alone
    // ends a line, a UTF-8 mark is no part of the first.
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, false, nullptr, nullptr) != KV::FO_OK) return false;
    GradePointList read;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        if (!line.IsEmpty() && line[0] == L'(') line = line.Mid(1);
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L')') line = line.Left(line.GetLength() - 1);
        if (line.IsEmpty()) continue;
        CStringArray fields;
        const int count = SplitBySpaces(line, fields);
        // Lines with another number of fields are passed over without a trace message.
        if (count != 2 && count != 3) continue;
        // A line with two fields keeps radius 0, which later makes no vertical curve at that
        // point.
        double values[3] = {0, 0, 0};
        bool numbers = true;
        for (int k = 0; k < count; ++k) numbers = numbers && ParseReal(fields[k], values[k]);
        if (!numbers) {
            DebugPrintf(L"\nUnexpect junctionwork: grade point line \"%s\" skipped", line.GetString());
            continue;
        }
        read.push_back(new GradePoint{values[0], values[1], values[2]});
    }
    // Stakes must rise strictly, since interpolation divides by the difference of neighbouring
    // stakes. Two equal stakes reject the file, as does a file without any points.
    bool rising = !read.empty();
    for (auto it = read.begin(); rising && std::next(it) != read.end(); ++it)
        rising = (*std::next(it))->m_dStake > (*it)->m_dStake;
    if (!rising) {
        if (!read.empty()) DebugPrintf(L"\nUnexpect junctionwork: stakes of %s do not rise", path);
        FreeRecordList(read);
        return false;
    }
    // Splicing moves the list nodes, so the records now belong to the caller's list and `read`
    // ends up empty.
    points.splice(points.end(), read);
    return true;
}

bool BuildVerticalCurves(const GradePointList& points, VerticalCurveList& curves) {
    // A curve needs a point on either side, so fewer than three points give none, and that counts
    // as success.
    if (points.size() < 3) return true;
    // The tangent length as the grade functions give it, in the project's
    // vertical curve formula (parabolic or circular, "竖曲线公式").
    ZDM::CBgsDataArray rows;
    // Rows are added in list order, so the index counted below names the same point in both.
    for (const GradePoint* p : points) rows.Add(ZDM::CBgsData(p->m_dStake, p->m_dElev, p->m_dRadius));
    const ZDM::CZdmSjgFile line(rows);
    const int last = static_cast<int>(points.size()) - 1;
    int index = 0;
    for (const GradePoint* vertex : points) {
        const int i = index++;
        double t = 0;
        // The first and last points have no change of grade to round off, and a radius of 0 or
        // less asks for no curve.
        if (i == 0 || i == last || vertex->m_dRadius <= 0 || !line.BgsGetT(i, t)) continue;
        // T is positive at a crest, the curve's length at a sag.
        const double half = std::fabs(t);
        // The sign of the length tells crest from sag. At stake 100 with T = 20 the curve runs
        // from 80 to 120 with length -40; with T = -20 it has the same span and length 40.
        curves.push_back(new VerticalCurve{vertex->m_dStake - half, vertex->m_dStake + half, vertex->m_dRadius, -2 * t});
    }
    return true;
}

// Stakes outside the grade line take the elevation of the nearer end point; only an empty list
// gives the unknown mark straight away.
double InterpolateGradeElevation(double stake, const GradePointList& points) {
    if (points.empty()) return kUnknownElev;
    if (stake < points.front()->m_dStake) return points.front()->m_dElev;
    if (stake > points.back()->m_dStake) return points.back()->m_dElev;
    if (points.size() == 1) return points.front()->m_dElev;
    for (auto k = points.begin(); std::next(k) != points.end(); ++k) {
        const GradePoint& a = **k;
        const GradePoint& b = **std::next(k);
        // Within the stake tolerance the point's own elevation is returned without interpolating.
        if (std::fabs(stake - a.m_dStake) < road::kSameStake) return a.m_dElev;
        if (std::fabs(stake - b.m_dStake) < road::kSameStake) return b.m_dElev;
        // Each elevation is weighted by the distance to the other point. Between (0, 10) and (100,
        // 12), stake 25 gives (12 * 25 + 10 * 75) / 100 = 10.5.
        if (a.m_dStake < stake && stake < b.m_dStake)
            return (b.m_dElev * (stake - a.m_dStake) + a.m_dElev * (b.m_dStake - stake)) / (b.m_dStake - a.m_dStake);
    }
    return kUnknownElev;
}

void AddVerticalCurveOffset(double stake, const VerticalCurveList& curves, double& elev) {
    for (const VerticalCurve* curve : curves) {
        // Both ends are excluded, which loses nothing because the offset there is 0. The first
        // curve that contains the stake is the only one applied.
        if (!(curve->m_dStart < stake && stake < curve->m_dEnd)) continue;
        // This is the distance to the nearer end of the curve. On a curve from 80 to 120, stake 90
        // gives 20 - 10 = 10; with radius 2000 the offset is 100 / 4000 = 0.025, taken off at a
        // crest and added at a sag.
        const double x = std::fabs(curve->m_dLength / 2) - std::fabs(stake - (curve->m_dStart + curve->m_dEnd) / 2);
        const double y = x * x / (2 * curve->m_dRadius);
        elev += curve->m_dLength > 0 ? y : -y;
        return;
    }
}

bool GetDesignElevationAtStake(double stake, const GradePointList& points, const VerticalCurveList& curves,
                               double& elev) {
    elev = InterpolateGradeElevation(stake, points);
    if (IsUnknownElev(elev)) {
        // The output is set even on failure, and the LISP function relies on that because it lists
        // the value without testing the result.
        elev = kUnknownElev;
        return false;
    }
    AddVerticalCurveOffset(stake, curves, elev);
    return true;
}

namespace {

// Whole boards outward while their summed width is below d; the last one
// added then counts up to d only. `slopeOfPrevious` takes that part at the
// slope of the board before it. False when d lies beyond the boards.
bool Accumulate(const std::vector<Cross::CBlkData>& boards, double d, bool slopeOfPrevious, double& h) {
    double sum = 0;
    h = 0;
    size_t j = 0;
    bool any = false;
    for (size_t k = 0; k < boards.size() && sum < d; ++k) {
        h += boards[k].m_dWidth * boards[k].m_dSlope / 100;
        sum += boards[k].m_dWidth;
        j = k;
        any = true;
    }
    // Nothing is added when there are no boards or d is not positive. An offset past the last
    // board by no more than the tolerance still counts as on it.
    if (!any || d - sum > road::kSameLength) return false;
    const double slope = (slopeOfPrevious && j > 0) ? boards[j - 1].m_dSlope : boards[j].m_dSlope;
    // Takes the last board out again and puts back only its part up to d. With widths 3 and 4,
    // slopes -1.5 and -2 and d = 5, the sum -0.125 drops to -0.045, and 2 * -2 / 100 makes it
    // -0.085. At the previous slope it would be -0.075.
    h = h - boards[j].m_dWidth * boards[j].m_dSlope / 100 + (d - (sum - boards[j].m_dWidth)) * slope / 100;
    return true;
}

} // namespace

// Slopes are percentages and the height is relative to the centre line. Side 1 reads the left
// boards and side 2 the right; `height` has meaning only when the result is true.
bool GetSectionHeightAtOffset(double stake, double offset, int side, int roadForm,
                              const std::vector<Cross::CSesData>& sections, double& height) {
    if (side != 1 && side != 2) return false;
    if (roadForm < 1 || roadForm > 4) return false;
    const Cross::CSesData* section = nullptr;
    // Both ends of a section count as inside, so where 0 to 100 meets 100 to 200, stake 100 takes
    // whichever comes first in the list.
    for (const Cross::CSesData& s : sections)
        if (s.m_dStartStake <= stake && stake <= s.m_dEndStake) {
            section = &s;
            break;
        }
    if (section == nullptr) return false;
    const std::vector<Cross::CBlkData>& b = side == 1 ? section->m_leftBoards : section->m_rightBoards;
    const size_t n = b.size();
    const double d = offset;
    auto w = [&](size_t k) { return b[k].m_dWidth; };
    auto i = [&](size_t k) { return b[k].m_dSlope; };
    switch (roadForm) {
    // The first board's slope is carried over the full offset, whatever the board widths are.
    case 1:
        if (n < 1) return false;
        height = d * i(0) / 100;
        return true;
    case 2: {
        // Two carriageways: beyond the inner boards the slope of the last
        // but one carries on. Other board counts take the accumulation.
        if (n == 3 || n == 4) {
            const double e = n == 3 ? w(0) + w(1) : w(0) + w(1) + w(2);
            if (d - e > road::kSameLength) {
                double h = 0;
                // Sums every board but the last. Widths 2, 7, 3 with slopes 0 and -2 on the first
                // two give -0.14 at 9; at d = 11 the remaining 2 add -0.04, making -0.18. The
                // third board's slope is not used.
                for (size_t k = 0; k + 1 < n; ++k) h += w(k) * i(k) / 100;
                height = h + (d - e) * i(n - 2) / 100;
                return true;
            }
        }
        return Accumulate(b, d, false, height);
    }
    case 3:
        if (n < 2) return false;
        // Strictly inside the second board, the first board's slope runs on from the centre line:
        // widths 3 and 4, first slope -1.5 and d = 5 give -0.075. At either edge of that board and
        // elsewhere the boards are accumulated.
        if (d - w(0) > road::kSameLength && w(0) + w(1) - d > road::kSameLength) {
            height = d * i(0) / 100;
            return true;
        }
        return Accumulate(b, d, false, height);
    default: {
        if (n < 2) return false;
        // Crowned means that the second board rises and the third falls. The third board then
        // belongs to the inner part, and only beyond that part is the last board reached taken at
        // the slope before it.
        const bool crowned = i(1) > road::kSameLength && n >= 3 && i(2) < -road::kSameLength;
        const double e = crowned ? w(0) + w(1) + w(2) : w(0) + w(1);
        return Accumulate(b, d, d - e > road::kSameLength, height);
    }
    }
}

namespace {

// A stake of the argument list: a real or an integer.
bool StakeOf(const resbuf* rb, double& stake) {
    switch (rb->restype) {
    case RTREAL:
        stake = rb->resval.rreal;
        return true;
    case RTSHORT:
        stake = rb->resval.rint;
        return true;
    case RTLONG:
        stake = static_cast<double>(rb->resval.rlong);
        return true;
    default:
        return false;
    }
}

} // namespace

// Takes a grade file path and a list of stakes, and returns one (stake elevation elevation) list
// per stake. An unreadable file returns nothing, while missing stakes or a wrong argument return
// nil.
int GetZhBgsFn() {
    resbuf* args = acedGetArgs();
    CString path;
    const resbuf* rb = args;
    if (rb != nullptr) {
        if (rb->restype != RTSTR) {
            acutPrintf(L"\n 函数 <DlJck_GetZhBgs> 需要的第一个参数为bgs文件的路径 ");
            acedRetNil();
            return RTNORM;
        }
        path = rb->resval.rstring;
        rb = rb->rbnext;
    }
    std::vector<double> stakes;
    if (rb != nullptr) {
        // AutoLISP passes a list of two or three reals as a point, so short stake lists arrive in
        // this form and their coordinates are the stakes.
        if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
            for (int k = 0; k < (rb->restype == RTPOINT ? 2 : 3); ++k) stakes.push_back(rb->resval.rpoint[k]);
        } else if (rb->restype == RTLB) {
            for (rb = rb->rbnext; rb != nullptr && rb->restype != RTLE; rb = rb->rbnext) {
                double stake = 0;
                if (!StakeOf(rb, stake)) {
                    acutPrintf(L"\n 桩号列表中的桩号应为数");
                    acedRetNil();
                    return RTNORM;
                }
                stakes.push_back(stake);
            }
        } else if (rb->restype != RTNIL) {
            acutPrintf(L"\n 函数 <DlJck_GetZhBgs> 需要的第二个参数为桩号列表");
            acedRetNil();
            return RTNORM;
        }
    }
    GradePointList points;
    if (!ReadBgsGradePoints(path, points)) {
        acedRetVoid();
        return RTNORM;
    }
    VerticalCurveList curves;
    BuildVerticalCurves(points, curves);
    if (stakes.empty()) {
        acedRetNil();
    } else {
        // The empty head on the stack lets the first node be appended like the others; only the
        // chain behind it is returned and released.
        resbuf head{};
        resbuf* tail = &head;
        auto append = [&tail](resbuf* next) {
            tail->rbnext = next;
            tail = next;
        };
        for (const double stake : stakes) {
            double elev = 0;
            GetDesignElevationAtStake(stake, points, curves, elev);
            append(acutNewRb(RTLB));
            for (const double value : {stake, elev, elev}) {
                resbuf* real = acutNewRb(RTREAL);
                real->resval.rreal = value;
                append(real);
            }
            append(acutNewRb(RTLE));
        }
        // The result has to be handed over before the chain is released, since the chain remains
        // this function's to free.
        acedRetList(head.rbnext);
        acutRelRb(head.rbnext);
    }
    FreeRecordList(points);
    FreeRecordList(curves);
    return RTNORM;
}

namespace {

// Reading and writing share this section name; changing it would leave the paths already stored
// unfound.
constexpr const wchar_t* kRoadSection = L"交叉口桩号";

} // namespace

CString JunctionRoadFilePath() {
    CString dir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    return dir + L"\\JckZh.set";
}

// A path whose file is gone comes back empty, just like a missing entry, so callers need one test
// for both.
CString ReadJunctionRoadPath(const CString& stakeCode) {
    INISetting ini(JunctionRoadFilePath());
    const CString path = ini.GetSetting(stakeCode, L"", kRoadSection);
    return !path.IsEmpty() && KV::IsExist(path) ? path : CString();
}

bool WriteJunctionRoadPaths(const CStringArray& stakeCodes, const CStringArray& paths) {
    INISetting ini(JunctionRoadFilePath());
    bool ok = true;
    // Stops at the shorter array. The setting is written before `ok` is consulted, so one failed
    // entry does not keep the later ones from being stored.
    for (INT_PTR k = 0; k < stakeCodes.GetSize() && k < paths.GetSize(); ++k)
        ok = ini.SetSetting(stakeCodes[k], paths[k], kRoadSection) && ok;
    return ok;
}

} // namespace junctionwork
