// Cross-section extraction runs: the stakes where the drawn board layout
// changes, junction ranges, the stakes given by the caller or picked by the
// user, and the two other sources of a section (the board layout found
// around a point, the centre line's board text).
#include "extractcommon.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/sharedconsts.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/stationjig.h"
#include "roadcore/sectiondata/crossrange.h"
#include "roadcore/sectiondata/sescheck.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>

using namespace extraction;

namespace {

// The margin for comparing stakes with range ends, read from the settings at each use. Duplicates
// among the stakes are judged by kSameStakeTol instead.
double StakePrec() {
    return DL::GetDoublePrec(-1);
}

} // namespace

CTransectionExtract::CTransectionExtract(const CString& stakeCode)
    : m_strStakeCode(stakeCode), m_road(stakeCode, false) {
    m_road.m_brokenChain.SetStakeCode(stakeCode);
}

// The edges refer to their curves by raw pointers, so the list goes through its own clean-up
// routine here and not just through the array's destructor.
CTransectionExtract::~CTransectionExtract() {
    ClearRoadEdgesPtr(m_edges);
}

void CTransectionExtract::SetDefaultBlockData(const HDM::CBlkDataArray& boards) {
    m_defaultBlocks.SetDefaultBlockData(boards);
}

// Junctions take part in the search, so new ones return the object to the unsearched state. The
// next Init then runs in full, even after an earlier failure.
void CTransectionExtract::SetCrossData(const JckDataArray& junctions) {
    m_junctions.Copy(junctions);
    m_nInitStatus = kNotSearched;
}

bool CTransectionExtract::TestCross(const JckDataArray& junctions, const wchar_t* label) {
    static const wchar_t* const names[] = {L"同道路段", L"扣除", L"采样"};
    DebugPrintf(L"\n -------------pos:%s,cross.len:%d", label != nullptr ? label : L"",
                static_cast<int>(junctions.GetSize()));
    for (int i = 0; i < junctions.GetSize(); ++i) {
        const ZDM::JckData& j = junctions[i];
        // A mode outside 0 to 2 prints an empty name, which keeps the index inside the table.
        const wchar_t* name = j.m_mode >= 0 && j.m_mode <= 2 ? names[j.m_mode] : L"";
        DebugPrintf(L"\n[%d,%.3f]:%s %.3f,%.3f, %.3f,%.3f, %.3f", i, j.m_centerStake, name, j.m_frontDist,
                    j.m_backDist, j.m_leftDist, j.m_rightDist, j.m_sampleStep);
    }
    return true;
}

// Runs the search once and remembers the outcome, failure included. Later calls return that
// outcome and ignore their arguments, so parseCross and autoWidth count only in the first call
// after SetCrossData or construction.
bool CTransectionExtract::Init(bool parseCross, bool autoWidth) {
    if (m_nInitStatus != kNotSearched) return m_nInitStatus == kReady;
    if (!m_road.InitStatus()) {
        m_nInitStatus = kFailed;
        return false;
    }
    // Must come before the edge search, and needs m_road to be initialised, because the parser is
    // handed a pointer to it.
    if (parseCross) {
        CParseCrossRange parser(m_strStakeCode, &m_road);
        parser.ParseAll(m_junctions, ZDM::eSampling);
    }
    if (SearchRoadEnt(m_strStakeCode, autoWidth)) {
        m_nInitStatus = kReady;
    } else {
        DebugPrintf(L"\nUnexpect Error when search roadEnt at Auto Extract...");
        m_nInitStatus = kFailed;
    }
    return m_nInitStatus == kReady;
}

bool CTransectionExtract::GetStakeAtPoint(const AcGePoint3d& point, double& stake) {
    const double tol = KV::GetPointEQ();
    // The cell size is fixed at the first call, because changing it later would make the stored
    // keys meaningless. The lower bound keeps the division in the cell function away from zero.
    if (m_cacheCell <= 0) m_cacheCell = std::max(tol, ge::kZeroLength);
    const auto cell = [this](double v) { return static_cast<std::int64_t>(std::floor(v / m_cacheCell)); };
    const auto key = [](std::int64_t x, std::int64_t y) {
        // Packs the low 32 bits of both cell numbers into one key. Two distant cells may share a
        // key, which does no harm: the candidates found are still compared with the point itself.
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(x) << 32) ^
                                         (static_cast<std::uint64_t>(y) & 0xffffffffu));
    };
    const std::int64_t cx = cell(point.x), cy = cell(point.y);
    int newest = -1;
    if (tol <= m_cacheCell) {
        // Equal points lie in the same or a neighbouring cell.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = m_cacheIndex.find(key(cx + dx, cy + dy));
                if (it == m_cacheIndex.end()) continue;
                // Among several matching entries the one stored last wins, the same choice the
                // linear search below makes.
                for (int i : it->second)
                    if (i > newest && KV::IsPointEQ(m_stakeCache[i].first, point, tol)) newest = i;
            }
    } else {
        // The tolerance has grown beyond the cell size since the grid was set up, so neighbouring
        // cells no longer cover all equal points. The whole cache is searched instead, newest
        // first.
        for (int i = static_cast<int>(m_stakeCache.size()) - 1; i >= 0 && newest < 0; --i)
            if (KV::IsPointEQ(m_stakeCache[i].first, point, tol)) newest = i;
    }
    if (newest >= 0) {
        stake = m_stakeCache[newest].second;
        return true;
    }
    // Failures are not stored, so a point that has no stake is projected again each time it is
    // asked for.
    if (!m_road.Pt_GetZh(point, stake)) return false;
    m_cacheIndex[key(cx, cy)].push_back(static_cast<int>(m_stakeCache.size()));
    m_stakeCache.emplace_back(point, stake);
    return true;
}

// Adds a stake to extract at, and notes in m_stakeMap the real stake it stands for. Stakes outside
// the range, or too close to one already listed, are dropped without notice; the first one listed
// keeps its mapping.
void CTransectionExtract::MapExtractStake(double extract, double stake, CArray<double, double>& stakes,
                                          const CStakeRange* range) {
    const double p = StakePrec();
    // The start is included and the end excluded, each widened by the precision, so a stake that
    // misses the range only by rounding is still taken.
    if (range != nullptr && !(range->m_start - p <= extract && extract < range->m_end + p)) return;
    for (int i = 0; i < stakes.GetSize(); ++i)
        if (std::fabs(stakes[i] - extract) < kSameStakeTol) return;
    m_stakeMap[extract] = stake;
    stakes.Add(extract);
}

// The layout changes exactly at this stake, so a section taken on it would be ambiguous. Taking
// one just after and one just before captures both layouts, and both map back to the same stake.
void CTransectionExtract::MapMiniOffStake(double stake, CArray<double, double>& stakes,
                                          const CStakeRange* range) {
    MapExtractStake(stake + kStakeOffset, stake, stakes, range);
    MapExtractStake(stake - kStakeOffset, stake, stakes, range);
}

// Collects the stakes where the layout may change: edge ends, crossings of the axis by green
// edges, junction limits and range ends. It relies on m_edges being filled by an earlier search,
// and it empties both the list and the stake map first.
bool CTransectionExtract::AutoGetStakeList(CArray<double, double>& stakes, const CStakeRange* range) {
    if (!m_road.InitStatus()) {
        DebugPrintf(L"\n road stake init failed...");
        return false;
    }
    m_stakeMap.clear();
    stakes.RemoveAll();
    for (int i = 0; i < m_edges.GetSize(); ++i) {
        const RoadEdge& edge = m_edges[i];
        if (edge.m_pCurve == nullptr) continue;
        if (edge.m_nType == RoadEdge::kCrossedGreen) {
            for (int k = 0; k < m_road.m_arrPiece.GetSize(); ++k) {
                AcDbObjectPointer<AcDbCurve> piece(m_road.m_arrPiece[k].id, AcDb::kForRead);
                if (piece.openStatus() != Acad::eOk) continue;
                AcGePoint3dArray meets;
                CurvePub::intersectWith(piece.object(), edge.m_pCurve, meets, ge::kOnCurveTol);
                if (meets.isEmpty()) continue;
                for (int m = 0; m < meets.length(); ++m) {
                    double s = 0;
                    if (GetStakeAtPoint(meets[m], s)) MapMiniOffStake(s, stakes, range);
                }
                // The first axis piece that the edge meets settles it; the remaining pieces are
                // not tried.
                break;
            }
        }
        // A mark on the curve picks which ends count: 0 both, 1 only the start, 2 only the end. A
        // curve without a readable mark is treated as 0.
        int mark = 0;
        if (!ReadMark(edge.m_pCurve, g_strExtractPointMark, mark, nullptr, nullptr)) mark = 0;
        AcGePoint3dArray points;
        AcGePoint3d a, b;
        const bool haveA = edge.m_pCurve->getStartPoint(a) == Acad::eOk;
        const bool haveB = edge.m_pCurve->getEndPoint(b) == Acad::eOk;
        if ((mark == 0 || mark == 1) && haveA) points.append(a);
        if ((mark == 0 || mark == 2) && haveB) points.append(b);
        for (int k = 0; k < points.length(); ++k) {
            double s = 0;
            if (GetStakeAtPoint(points[k], s))
                MapMiniOffStake(s, stakes, range);
            else
                DebugPrintf(L"\nUnexpect get stake failed...:(%.3f,%.3f)", points[k].x, points[k].y);
        }
    }
    for (int i = 0; i < m_junctions.GetSize(); ++i) {
        const ZDM::JckData& j = m_junctions[i];
        // The front distance is taken off the centre stake and the back distance added. A centre
        // of 500 with 20 in front and 30 behind gives 480 to 530.
        const double from = j.m_centerStake - j.m_frontDist, to = j.m_centerStake + j.m_backDist;
        if (j.m_mode == ZDM::eAsRoad || j.m_mode == ZDM::eDeduction) {
            MapExtractStake(from, from, stakes, range);
            MapExtractStake(to, to, stakes, range);
        } else if (j.m_mode == ZDM::eSampling && j.m_sampleStep >= kMinSampleStep) {
            for (int k = 0;; ++k) {
                // Each stake is computed from the start and not by adding up steps, so rounding
                // does not build up. From 100 to 110 by 5 this yields 100 and 105; the end is left
                // out. The minimum step tested above keeps the loop finite.
                const double s = from + k * j.m_sampleStep;
                if (!(s < to) || KV::IsDoubleEQ(s, to)) break;
                MapExtractStake(s, s, stakes, range);
            }
        }
    }
    if (range != nullptr) {
        // Passed without the range on purpose: the stake just before the start and the one just
        // after the end may lie outside it and would be filtered out.
        MapMiniOffStake(range->m_start, stakes, nullptr);
        MapMiniOffStake(range->m_end, stakes, nullptr);
    }
    DL::SortDoubleArray(stakes, -1);
    if (range == nullptr) {
        // Without a range the outermost stakes are dropped, as the offsets push them past the ends
        // of the layout. Changes at 0, 40 and 100 give six stakes, of which the four inner ones
        // remain. Sorting must come first for this to hit the right two.
        if (stakes.GetSize() <= 2) return false;
        stakes.RemoveAt(stakes.GetSize() - 1);
        stakes.RemoveAt(0);
    }
    return stakes.GetSize() > 1;
}

// Reads one section per stake from the drawing. Sections and failures are added to what the
// caller's arrays already hold, so old entries stay and an old failure makes the result false.
bool CTransectionExtract::ExtractByStakeList(const CArray<double, double>& stakes,
                                             HDM::CSesDataArray& sections, bool direct, bool simplify,
                                             CArray<double, double>& failed) {
    m_defaultBlocks.CheckInitStatus();
    if (m_bShowProgress)
        acedSetStatusBarProgressMeter(L"正在提取断面形式，请稍候……", 0, static_cast<int>(stakes.GetSize()));
    for (int i = 0; i < stakes.GetSize(); ++i) {
        if (m_bShowProgress) acedSetStatusBarProgressMeterPos(i);
        const double stake = stakes[i];
        // A stake inside a junction is passed over on purpose, so it is not counted as failed.
        if (HDM::IsInCrossRange(stake, m_junctions, true)) continue;
        HDM::CSesData section;
        if (!ExtractFromDwg(stake, section, direct)) {
            failed.Add(stake);
            continue;
        }
        // Inserting by stake keeps the sections in order whatever the order of the input, so
        // neighbours in the array are neighbours on the road when SimplifyData compares them.
        sections.InsertAt(FindInsertPos(section.m_dStake, sections), section);
    }
    if (m_bShowProgress) acedRestoreStatusBar();
    if (simplify) HDM::SimplifyData(sections, kWidthTol);
    ResetBroadenType(sections);
    return failed.GetSize() == 0;
}

// Extracts along the whole road. Unlike the other runs it searches the edges anew each time
// without asking Init, then marks the object ready so that later runs can use the result.
bool CTransectionExtract::AutoExtract(HDM::CSesDataArray& sections, bool autoWidth) {
    m_bUserCancel = false;
    if (!m_road.InitStatus() || !SearchRoadEnt(m_strStakeCode, autoWidth)) {
        DebugPrintf(L"\nUnexpect Error when search roadEnt at Auto Extract...");
        return false;
    }
    m_nInitStatus = kReady;
    CArray<double, double> stakes;
    if (!AutoGetStakeList(stakes, nullptr)) {
        DebugPrintf(L"\nUnexpect get stakeList failed...");
        return false;
    }
    CArray<double, double> failed;
    // Single failed stakes do not fail the run; the list of them is dropped here, and at least two
    // sections are enough for success.
    ExtractByStakeList(stakes, sections, false, true, failed);
    HDM::AdjustData(sections);
    return sections.GetSize() > 1;
}

// Extracts between two stakes, either given or picked by the user. m_bUserCancel lets the caller
// tell a cancelled prompt from an error, since both return false.
bool CTransectionExtract::ExtractPart(HDM::CSesDataArray& sections, CStakeRange* given) {
    m_bUserCancel = false;
    if (!m_road.InitStatus()) return false;
    const double p = StakePrec();
    CStakeRange range;
    if (given != nullptr) {
        range = *given;
    } else {
        for (;;) {
            GetStationJig jig(&m_road, false);
            double from = 0, to = 0;
            if (!jig.GetStation(from, L"\n输入需要提取的开始桩号:") ||
                !jig.GetStation(to, L"\n输入需要提取的结束桩号:")) {
                m_bUserCancel = true;
                return false;
            }
            // The end must lie beyond the start by more than the precision; otherwise the user is
            // told and asked for both stakes again.
            if (to <= from + p) {
                acutPrintf(L"\n输入的开始桩号必须小于结束桩号，请重新输入!");
                continue;
            }
            bool inside = false;
            for (int i = 0; i < m_junctions.GetSize() && !inside; ++i)
                inside =
                    HDM::IsInCross(from, m_junctions[i], true) && HDM::IsInCross(to, m_junctions[i], true);
            if (inside) {
                acutPrintf(L"\n输入无效，起止桩号位于交叉口范围之内，请重新输入!");
                continue;
            }
            range.Set(from, to);
            break;
        }
    }
    // Works on the local copy, so the range passed in by the caller is not changed.
    for (int i = 0; i < m_junctions.GetSize(); ++i) {
        CStakeRange cross;
        m_junctions[i].GetCrossRange(cross);
        range.AddRange(cross);
    }
    CArray<double, double> stakes;
    // Init has to run first, because the stake list is built from the edges it finds. Junctions
    // are not parsed here; those already set are used.
    if (!Init(false, true) || !AutoGetStakeList(stakes, &range)) {
        DebugPrintf(L"\nUnexpect Error when search roadEnt at Extract part...");
        return false;
    }
    CArray<double, double> failed;
    ExtractByStakeList(stakes, sections, false, true, failed);
    HDM::AdjustData(sections);
    return sections.GetSize() > 1;
}

// Turns the caller's stakes into pairs just before and just after each, recorded in m_stakeMap.
// The caller's array is copied before sorting and so keeps its order.
void CTransectionExtract::SetMapStakeList(const CArray<double, double>& stakes,
                                          CArray<double, double>& extract) {
    m_stakeMap.clear();
    extract.RemoveAll();
    CArray<double, double> sorted;
    sorted.Copy(stakes);
    DL::SortDoubleArray(sorted, -1);
    for (int i = 0; i < sorted.GetSize(); ++i)
        MapMiniOffStake(sorted[i], extract, nullptr);
    DL::SortDoubleArray(extract, -1);
}

// With map set, each stake is read on both sides and the result simplified; without it, the stakes
// are read exactly where given and every section is kept.
bool CTransectionExtract::ExtractStakeList(const CArray<double, double>& stakes, HDM::CSesDataArray& sections,
                                           bool map, bool parseCross) {
    if (!Init(parseCross, true)) return false;
    CArray<double, double> list;
    if (map) {
        SetMapStakeList(stakes, list);
        double first = 0, last = 0;
        if (m_road.GetStakeRange(first, last)) {
            const double p = StakePrec();
            // Walks backwards so that removing an entry does not shift those still to be checked.
            // It drops offsets that fall beyond the road, such as the one before its first stake.
            for (int i = static_cast<int>(list.GetSize()) - 1; i >= 0; --i)
                if (list[i] < first - p || list[i] > last + p) list.RemoveAt(i);
        }
    } else {
        list.Copy(stakes);
    }
    CArray<double, double> failed;
    return ExtractByStakeList(list, sections, !map, map, failed);
}

// Extracts a single stake into an emptied array. With map set the result can hold two sections,
// one for each side of a change.
bool CTransectionExtract::ExtractStake(double stake, HDM::CSesDataArray& sections, bool map,
                                       bool parseCross) {
    if (!Init(parseCross, true)) return false;
    sections.RemoveAll();
    CArray<double, double> list;
    if (map) {
        CArray<double, double> one;
        one.Add(stake);
        SetMapStakeList(one, list);
    } else {
        list.Add(stake);
    }
    CArray<double, double> failed;
    const bool ok = ExtractByStakeList(list, sections, !map, false, failed);
    if (sections.GetSize() == 2) {
        HDM::SesChangeType kind = HDM::kSesSame;
        // When both sides show the same layout there is no change at the stake, and the second
        // section alone stands for it.
        if (!HDM::CheckIfSesChanged(sections[0], sections[1], kind, kWidthTol)) sections.RemoveAt(0);
    }
    return ok;
}

// Takes the section from the board layout found around the road point, bypassing the edge search;
// Init is therefore not needed.
bool CTransectionExtract::ExtractTransect(double stake, HDM::CSesData& section) {
    AcGePoint3d p;
    AcDbObjectId piece;
    if (!m_road.Zh_GetPt(stake, p, piece)) {
        DebugPrintf(L"\n unexpect get point failed...");
        return false;
    }
    ads_name name;
    Road road;
    CRdSesData layout;
    // The road lookup works with an ads_name, so the piece's object id has to be converted first.
    if (acdbGetAdsName(name, piece) != Acad::eOk || !road.GetRoadEnt(name, true, p, false, -1, -1) ||
        RoadPub::GetRdSesData(road, layout) != 1) {
        DebugPrintf(L"\n Unexpect get rd ses data ent failed...");
        return false;
    }
    m_defaultBlocks.CheckInitStatus();
    if (!m_defaultBlocks.TransByDefaultValue(layout, section)) return false;
    // Set after the conversion, so that the section carries the requested stake whatever the
    // conversion wrote.
    section.m_dStake = stake;
    return true;
}

bool CTransectionExtract::ParseBoardText(const CString& text, HDM::CSesData& section) {
    CRdSesData layout;
    bool right = false, any = false;
    int start = 0;
    const int n = text.GetLength();
    while (start <= n) {
        int end = text.Find(L' ', start);
        if (end < 0) end = n;
        const CString piece = text.Mid(start, end - start);
        start = end + 1;
        // A lone equals sign ends the left side, and so does an empty piece, as two spaces in a
        // row produce. There is no way back to the left after that.
        if (piece.IsEmpty() || piece == L"=") {
            right = true;
            continue;
        }
        if (piece.GetLength() <= 1) continue;
        double width = 0; // a board text the drawing holds: one that is no number is no board
        // The last character is the type, so only what stands before it must read as a number.
        // Widths at or below the tolerance are skipped too.
        if (!KV::ReadPlainNumber(piece.Left(piece.GetLength() - 1), width) || width <= kNearPointTol) continue;
        CBkData board;
        board.m_dWidth = width;
        switch (towupper(piece[piece.GetLength() - 1])) {
        case L'K':
            board.m_nType = CBkData::kFast;
            break;
        case L'M':
            board.m_nType = CBkData::kSlow;
            break;
        case L'L':
            board.m_nType = CBkData::kGreen;
            break;
        case L'R':
            board.m_nType = CBkData::kWalk;
            break;
        default:
            DebugPrintf(L"\nUnexpect type Key:%s", piece.GetString());
            continue;
        }
        any = true;
        if (right)
            layout.m_rightBks.Add(board);
        else
            layout.m_leftBks.InsertAt(0, board);
    }
    // Text without one usable board leaves the section untouched.
    if (!any) return false;
    m_defaultBlocks.CheckInitStatus();
    // The stake is kept aside during the conversion and put back afterwards, because the text says
    // nothing about it.
    const double stake = section.m_dStake;
    if (!m_defaultBlocks.TransByDefaultValue(layout, section)) return false;
    section.m_dStake = stake;
    return true;
}

// Reads the board text stored on the axis piece at this stake, under string group 1000. The stake
// goes into the section before parsing because ParseBoardText preserves whatever stake it finds
// there.
bool CTransectionExtract::ExtractFromXData(double stake, HDM::CSesData& section) {
    AcDbObjectId piece;
    if (!m_road.Zh_GetId(stake, piece)) {
        DebugPrintf(L"\nUnexpect get axis at stake %.3f failed...", stake);
        return false;
    }
    CString text;
    if (OxData(piece).GetxData(L"PP-AXIS", 1000, text) < 0) return false;
    section.m_dStake = stake;
    return ParseBoardText(text, section);
}
