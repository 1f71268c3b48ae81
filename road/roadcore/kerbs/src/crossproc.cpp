// The intersection processing driver (crossproc.h).
#include "roadcore/kerbs/crossproc.h"
#include "crosswatch.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/edgetools.h"
#include "roadcore/model/crossing.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

namespace {

constexpr const wchar_t* kProgress = L"正在进行交叉处理,请稍等...";

// One watcher for the whole module, null when none is set.
roadkerbs::CrossingWatch g_watch = nullptr;

// The intersection of two centre lines, the first the one processed.
JckPub::CCrossOneProc Candidate(AcDbObjectId first, AcDbObjectId second, const JckPub::BDataArray& widths,
                                const JckPub::BDataArray& speeds) {
    JckPub::AxisIdsArray axes;
    JckPub::CAxisIds one, two;
    one.m_ids.append(first);
    two.m_ids.append(second);
    axes.Add(one);
    axes.Add(two);
    JckPub::CCrossOneProc crossing;
    crossing.SetAxisIds(axes);
    crossing.SetLkbCsb(widths, speeds);
    return crossing;
}

// The intersection's corner regions each do their work, then the central
// green strip ends they left are closed.
void Process(JckPub::CCrossOneProc& crossing, bool trace) {
    // The watcher sees the intersection before CrossProc has worked out its centre, arms and
    // regions.
    if (g_watch != nullptr) g_watch(crossing);
    JckPub::CrossRegionArray regions;
    crossing.CrossProc(regions);
    JckPub::CenterGreenArray greens;
    for (INT_PTR i = 0; i < regions.GetSize(); ++i) {
        JckPub::CenterGreenArray found;
        regions[i].CrossRegionProc(found);
        // The ends are collected over all corners first, because the two sides of one arm's
        // central strip come from different regions: its right side from one corner, its left side
        // from the neighbouring one. CenterGreenProc pairs them by angle.
        greens.Append(found);
    }
    if (trace) DebugPrintf(L"\n中心绿化带处理 nSize = %d", static_cast<int>(greens.GetSize()));
    KV::FlushAcadGraphicsQueue();
    JckPub::CCrossOneProc::CenterGreenProc(greens);
    KV::FlushAcadGraphicsQueue();
}

} // namespace

namespace roadkerbs {

// The previous watcher is returned so that the caller can put it back.
CrossingWatch SetCrossingWatch(CrossingWatch watch) {
    const CrossingWatch before = g_watch;
    g_watch = watch;
    return before;
}

} // namespace roadkerbs

namespace JckPub {

void CCrossProc::InitValue() {
    m_crosses.RemoveAll();
    m_lkb.RemoveAll();
    m_csb.RemoveAll();
    // Clearing the flag makes the next CrossProc read the project settings again.
    m_bSetFileRead = false;
}

void CCrossProc::ForOne(const CCrossProc& other) {
    m_crosses = other.m_crosses;
    m_crossId = other.m_crossId;
    m_lineIds = other.m_lineIds;
    m_lkb = other.m_lkb;
    m_csb = other.m_csb;
    // The flag goes along with the tables, so a copy whose source has read the settings does not
    // read them again.
    m_bSetFileRead = other.m_bSetFileRead;
}

void CCrossProc::LWCrossProc(const AcDbObjectIdArray& lines) {
    const int n = lines.length();
    if (n < 2) {
        acutPrintf(L"\n选择交叉中心线需大于两条!");
        return;
    }
    acedSetStatusBarProgressMeter(kProgress, 0, n - 1);
    BDataArray widths, speeds;
    bool loaded = false;
    int position = 0;
    // Visits each unordered pair once: with three lines the pairs are (2,1), (2,0) and (1,0).
    for (int i = n - 1; i >= 1; --i) {
        for (int j = i - 1; j >= 0; --j) {
            // Lines joined at their ends carry on as one road and make no intersection. The
            // settings are read only once a pair gets past this test.
            if (EntsIsConnect(lines[j], lines[i], kAxisJoinTol)) continue;
            if (!loaded) {
                LoadProjectSetFile(widths, speeds);
                loaded = true;
            }
            CCrossOneProc crossing = Candidate(lines[i], lines[j], widths, speeds);
            Process(crossing, true);
        }
        acedSetStatusBarProgressMeterPos(position++);
    }
    acedRestoreStatusBar();
}

void CCrossProc::XZDLCrossProc(const AcDbObjectIdArray& lines) {
    DebugPrintf(L"\n开始线转道路后的交叉处理........");
    // Kept for GetAllCrossRegionAxis, which drops these lines from what it finds. The given lines
    // are thus processed against the other centre lines of the drawing, not against one another.
    m_lineIds = lines;
    const int n = lines.length();
    acedSetStatusBarProgressMeter(kProgress, 0, n - 1);
    for (int i = 0; i < n; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        if (SetCrossId(lines[i])) CrossProc();
    }
    acedRestoreStatusBar();
}

bool CCrossProc::SetCrossId(const AcDbObjectId& id) {
    // An invalid id leaves the previous one in place; XZDLCrossProc then skips that line.
    if (!id.isValid()) return false;
    m_crossId = id;
    return true;
}

bool CCrossProc::CrossProc() {
    if (!m_bSetFileRead) {
        LoadProjectSetFile(m_lkb, m_csb);
        m_bSetFileRead = true;
    }
    // Emptied for each line, since GetAllCrossRegionAxis only appends and Process would otherwise
    // repeat the previous line's intersections.
    m_crosses.RemoveAll();
    if (!GetAllCrossRegionAxis()) return false;
    for (INT_PTR i = 0; i < m_crosses.GetSize(); ++i)
        Process(m_crosses[i], false);
    return true;
}

bool CCrossProc::GetAllCrossRegionAxis() {
    // Selects lines, arcs and polylines (group 0) on the layer "Axis" (group 8); the last 0 ends
    // the argument list.
    const modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    CArray<IntEnt, IntEnt&> found;
    RoadPub::GetIntEntArray(m_crossId, filter.get(), found, false, AcGePoint3d::kOrigin);
    // Backwards, so that a removal does not shift entries still to be tested.
    for (INT_PTR i = found.GetSize() - 1; i >= 0; --i)
        if (m_lineIds.contains(found[i].id)) found.RemoveAt(i);
    if (found.GetSize() == 0) return false;
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        if (EntsIsConnect(m_crossId, found[i].id, kAxisJoinTol)) continue;
        CCrossOneProc crossing = Candidate(m_crossId, found[i].id, m_lkb, m_csb);
        m_crosses.Add(crossing);
    }
    return m_crosses.GetSize() > 0;
}

} // namespace JckPub
