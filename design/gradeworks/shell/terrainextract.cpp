// (zdm_dxttiquzrg): a road's ground line from the terrain drawn in the
// drawing, at the stakes the user confirms, into the elevation editor pane.
#include "shell.h"
#include "smalldialogs.h"

#include "gradeworks/elevations/elevationpane.h"
#include "gradeworks/elevations/stakelines.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/terrainaccess.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "editorkit/edutil.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Both names go to the triangle network and to the fallback search around a point, so the two look
// at the same terrain data.
constexpr const wchar_t* kNaturalTag = L"ZRBG";
constexpr const wchar_t* kTerrainPointLayer = L"PP-DX-PT";

// Rounds by way of text: 12.34567 becomes "12.346" and is read back as that number.
double Round3Value(double value) {
    CString text;
    text.Format(L"%.3f", value);
    double rounded = 0;
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

// CMDECHO off while the extraction runs, as it was afterwards.
class EchoOff {
public:
    EchoOff() {
        // If the current value cannot be read, 1 is what the destructor will set.
        if (Tarvel::getSysVar(L"CMDECHO", m_echo) != RTNORM) m_echo = 1;
        Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    }
    ~EchoOff() { Tarvel::setSysVar(L"CMDECHO", m_echo); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    short m_echo = 1;
};

// The listed terrain, removed on every way out.
class ListedTerrain {
public:
    // A negative handle means the listing failed; the destructor then has nothing to remove.
    ListedTerrain() : m_handle(DL::Init_Triangle(kNaturalTag, kTerrainPointLayer)) {}
    ~ListedTerrain() {
        if (m_handle >= 0) DL::Destory_Triangle(m_handle);
    }
    // Two objects with one handle would remove the same listing twice.
    ListedTerrain(const ListedTerrain&) = delete;
    ListedTerrain& operator=(const ListedTerrain&) = delete;
    bool Ok() const { return m_handle >= 0; }
    int Handle() const { return m_handle; }

private:
    int m_handle;
};

} // namespace

int ZdmDxttiquzrgFn() {
    // Declared first and so destroyed last: CMDECHO comes back after the other locals are gone, on
    // every return.
    EchoOff echo;
    modulekit::RbChain filter(RoadPickFilter());
    CBrokenChain chain;
    CRoadStake road;
    CString stakeApp;
    AcDbObjectIdArray pieces;
    CArray<double, double> stakes;
    for (;;) {
        CString keywords;
        ads_name picked;
        ads_point at;
        const int rc = DL::mentsel(L"\n 点取要提取标高的桩号线<主道路桩号线>:", keywords, filter.get(), picked, at);
        if (rc == 2) {
            CString app = L"DOZI_*";
            // The pattern passed in is replaced by the name found, whose first five characters
            // must be the road prefix; otherwise the user picks again.
            if (!KV::GetEntAppName(picked, app) || app.Left(5).CompareNoCase(L"DOZI_") != 0) {
                acutPrintf(L"\n 没有选中定义桩号的道路中心线,请重选!");
                continue;
            }
            stakeApp = app;
            SelectRoadPieces(stakeApp, pieces);
            road.Set(pieces, false);
            chain.SetStakeCode(stakeApp.Mid(5));
            break;
        }
        if (rc == 3 && KV::GetCADIntVar(L"ERRNO") == 52) { // Enter: the main road with its stake list
            CString mainCode;
            DL::GetMainStake(mainCode);
            road.Set(mainCode, false);
            chain.SetStakeCode(mainCode);
            CString listPath;
            // The list file is optional. Without it the stakes come from the road alone, as they
            // do for a picked road.
            if (CProjManager::GetFilePath(CProjManager::eSl, mainCode, listPath, false) && KV::IsExist(listPath))
                ReadStakeListStakes(listPath, chain, stakes);
            stakeApp = L"DOZI_" + mainCode;
            SelectRoadPieces(stakeApp, pieces);
            break;
        }
        return RTCAN;
    }
    // Both ways of choosing a road meet here, and a road that did not initialise ends the command
    // before anything is shown.
    if (!road.InitStatus()) return RTCAN;

    // Adds to the stakes already read from a list file. The two sources are not in one common
    // order, and the dialog's list does not sort, hence the sort that follows.
    AppendRoadStakeList(road, pieces, stakeApp, chain, stakes);
    std::sort(stakes.GetData(), stakes.GetData() + stakes.GetSize());

    AcAxDocLock lock;
    const CString stakeCode = stakeApp.Mid(5);
    double start = 0.0, end = 0.0;
    road.GetStakeRange(start, end);
    {
        acDocManager->pushResourceHandle(gradeworks::shell::ModuleInstance());
        CDxtbgzDlg dialog(acedGetAcadFrame());
        dialog.m_strStakeCode = stakeCode;
        // The range is held in continuous stakes and shown in broken chain form.
        dialog.m_strMinStake = DL::SetBCStakePrec(chain.GetBCStake(start, false), -1, false);
        dialog.m_strMaxStake = DL::SetBCStakePrec(chain.GetBCStake(end, false), -1, false);
        dialog.m_stakes.Copy(stakes);
        const INT_PTR answer = dialog.DoModal();
        // Popped before the answer is tested, so that cancelling does not leave the module's
        // resources pushed.
        acDocManager->popResourceHandle();
        if (answer != IDOK) return RTNORM;
        // The dialog's stakes replace the ones prepared above, since the user may have changed the
        // list.
        stakes.Copy(dialog.m_stakes);
    }

    // One point is appended per stake, so points[i] and stakes[i] belong together; the extraction
    // loop relies on that shared index.
    AcGePoint3dArray points;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        AcGePoint3d point;
        AcDbObjectId piece;
        road.Zh_GetPt(stakes[i], point, piece);
        points.append(point);
    }
    // Built after the dialog, so a cancelled command never lists the terrain.
    ListedTerrain terrain;
    if (!terrain.Ok()) return RTERROR; // the road library said why

    ZDM::CZdmZrgFile ground;
    CString missing;
    // The loop reports positions from 0, so the last one is the count less one.
    acedSetStatusBarProgressMeter(L"正在提取自然标高，请稍后", 0, points.length() - 1);
    for (int i = 0; i < points.length(); ++i) {
        // A copy, because the lookup returns the elevation in the point's z.
        AcGePoint3d point = points[i];
        double elevation = 0.0;
        bool found = DL::GetPtElev_Triangle(terrain.Handle(), point);
        if (found) {
            elevation = point.z;
        } else {
            // Outside the network: from the points around. p_ptbg leaves an
            // output it did not compute as it was, so NaN means nothing found.
            double at[3] = {point.x, point.y, 0.0};
            // Needed for the call alone; its value is not used afterwards.
            double design = 0.0;
            double natural = std::numeric_limits<double>::quiet_NaN();
            Dtm::p_ptbg(at, kNaturalTag, kTerrainPointLayer, design, natural);
            found = !std::isnan(natural);
            elevation = natural;
        }
        // Moved on before the test below, so the bar also advances for stakes without an
        // elevation.
        acedSetStatusBarProgressMeterPos(i);
        if (!found) {
            // Such a stake is left out of the table and reported at the end; adding it would put a
            // NaN elevation into the ground line.
            missing += L" " + DL::SetBCStakePrec(chain.GetBCStake(stakes[i], false), -1, false);
            continue;
        }
        // Stake and elevation are both rounded: 1250.12345 and 36.78951 are entered as 1250.123
        // and 36.79.
        ground.groundPoints.Add(ZDM::CBgzData(Round3Value(stakes[i]), Round3Value(elevation)));
    }
    // The loop contains no return, so the status bar is restored whenever the meter was started.
    acedRestoreStatusBar();
    if (!missing.IsEmpty()) acutPrintf(L"\n以下桩号取不到自然标高,未列入:%s", missing.GetString());
    ground.SortBgzArray();
    ShowGroundData(ground, stakeCode, false);
    return RTNORM;
}
