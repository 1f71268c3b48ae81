// The terrain extraction of a road's cross-section ground: set-up, samples,
// extraction and the hand-over to levelsheet.
#include "sectionwork/groundtools/dxttiqubghn.h"
#include "sectionwork/groundtools/dxttbgdlg.h"
#include "sectionwork/groundtools/groundeditor.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/terrainaccess.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <cmath>
#include <limits>

namespace {

// The tag and the layer go to both Init_Triangle and p_ptbg, so the triangulation and the fallback
// lookup are asked for the same ground points. Change them together.
constexpr const wchar_t* kTerrainTag = L"ZRBG";
constexpr const wchar_t* kTerrainLayer = L"PP-DX-PT";

// The road's centre-line entities on "AXIS" carrying the application.
bool SelectTerrainRoad(const CString& app, AcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    // Filter strings are wildcard patterns, so the name is escaped: unescaped, the "#" in a code
    // such as "A#1" would match any digit and bring in pieces of other roads. The closing 0 ends
    // the argument list.
    modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, DL::EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    set.asArray(ids);
    return !ids.isEmpty();
}

// One side's samples: the pairs that got an elevation.
void SampleSide(const CDxtTiQuBghn& work, const AcGePoint3d& centre, double angle, Bghn::PingJuArray& side) {
    // Points without an elevation are dropped, since the 0 that PrepareSamples put in would
    // otherwise pass for real ground. The others keep their order, innermost first.
    Bghn::PingJuArray kept;
    for (const Bghn::PingJu_GaoChen& sample : side) {
        // The offset is a distance along `angle`: from a centre at (100, 50) with angle π/2,
        // offset 4 lands on (100, 54).
        const AcGePoint3d at = ge::polar(centre, angle, sample.PingJu);
        double elev = 0;
        if (work.TerrainElevation(at.x, at.y, elev)) kept.Add(Bghn::PingJu_GaoChen(sample.PingJu, elev));
    }
    side.Copy(kept);
}

} // namespace

CDxtTiQuBghn::CDxtTiQuBghn(UpdateOffer offer) : m_offer(offer) {}

// The triangulation made in SelectAndSetUp belongs to this object and lives as long as it does,
// which covers every early return of Run. A negative index means there is nothing to release.
CDxtTiQuBghn::~CDxtTiQuBghn() {
    if (m_nTinIndex >= 0) DL::Destory_Triangle(m_nTinIndex);
}

// The order is fixed, as each step reads members that the one before has filled: the stakes and
// widths, then records with offsets only, then their elevations, then the file for levelsheet.
void CDxtTiQuBghn::Run() {
    if (!SelectAndSetUp()) return;
    PrepareSamples();
    if (Extract() == 0) {
        acutPrintf(L"\n 没有提取到自然标高!");
        return;
    }
    HandOver();
}

// Multiples of the interval up to the limit, with the limit itself as the last offset. Interval 4
// gives 4, 8, 12, 16, 20, 24, 26 for limit 26, and for limit 24 it ends with a single 24. An
// interval beyond the limit gives the limit alone. Offset 0 is left out because the centre has its
// own elevation in the record.
void CDxtTiQuBghn::SampleOffsets(double interval, double limit, CArray<double, double>& offsets) {
    offsets.RemoveAll();
    // An interval of 0 or less would never reach the limit, so the list stays empty.
    if (interval <= 0) return;
    double offset = interval;
    // The tolerance absorbs the error of repeated addition. Without it, a sum just short of the
    // limit would be added and then followed by the limit, two samples at practically one place.
    while (offset < limit && !KV::IsDoubleEQ(offset, limit, Bghn::kGroundTol)) {
        offsets.Add(offset);
        offset += interval;
    }
    offsets.Add(KV::IsDoubleEQ(offset, limit, Bghn::kGroundTol) ? offset : limit);
}

// Asks the triangulation first and turns to p_ptbg only where that has no answer. On false `elev`
// is left unchanged.
bool CDxtTiQuBghn::TerrainElevation(double x, double y, double& elev) const {
    AcGePoint3d point(x, y, 0);
    if (DL::GetPtElev_Triangle(m_nTinIndex, point)) {
        elev = point.z;
        return true;
    }
    // The lookup leaves an elevation it did not find as it was.
    double at[3] = {x, y, 0};
    double design = 0;
    // NaN marks "not found", because any ordinary number, 0 included, could be a real elevation.
    double natural = std::numeric_limits<double>::quiet_NaN();
    Dtm::p_ptbg(at, kTerrainTag, kTerrainLayer, design, natural);
    if (std::isnan(natural)) return false;
    elev = natural;
    return true;
}

// Repeats until a road is picked or the prompt ends otherwise. The user picks one entity, but the
// result holds the pieces that SelectTerrainRoad finds under the same application name.
bool CDxtTiQuBghn::PickRoad(AcDbObjectIdArray& pieces) {
    modulekit::RbChain filter(acutBuildList(0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc =
            DL::mentsel(L"\n 回车退出 / 请选择已经定义桩号的道路中心线:", keywords, filter.get(), picked, at);
        if (rc == 1) continue; // a keyword
        if (rc != 2) return false;
        CString app = L"DOZI_*";
        if (!KV::GetEntAppName(picked, app) || app.Left(5).CompareNoCase(L"DOZI_") != 0) {
            acutPrintf(L"\n 没有选中定义桩号的道路中心线,请重选!");
            continue;
        }
        // Trimmed before the prefix is cut, so no blank reaches the stake code, which later serves
        // for lookups and as part of a file name. "DOZI_K1" gives "K1".
        app.Trim();
        m_strStakeCode = app.Mid(5);
        return SelectTerrainRoad(app, pieces);
    }
}

// Puts the road's two ends in first, then hands the same array to each source of stakes.
// Duplicates are removed within the drawing's rounding step before sorting. m_chain must already
// have its stake code, since GetIntZhArr receives it.
void CDxtTiQuBghn::ProposedStakes(double start, double end, const AcDbObjectIdArray& pieces) {
    m_arrStakes.RemoveAll();
    m_arrStakes.Add(start);
    m_arrStakes.Add(end);
    const CString app = L"DOZI_" + m_strStakeCode;
    CRoadStake::GetPQXZhArr(app, m_arrStakes);
    for (int i = 0; i < pieces.length(); ++i)
        CRoadStake::GetCrossZhArr(pieces[i], m_arrStakes);
    CRoadStake::GetCGZhArr(app, m_arrStakes);
    CRoadStake::GetJKZhArr(app, m_arrStakes, false);
    CRoadStake::GetIntZhArr(start, end, m_arrStakes, &m_chain);
    CRoadStake::DelSameZh(m_arrStakes, DL::GetDoublePrec(-1));
    SortStakes(m_arrStakes);
}

bool CDxtTiQuBghn::SelectAndSetUp() {
    DL::GetCurPrjDir(m_strPrjDir);
    // Done before any prompt, so a drawing without enough ground points is reported before the
    // user has picked anything.
    m_nTinIndex = DL::Init_Triangle(kTerrainTag, kTerrainLayer);
    if (m_nTinIndex < 0) {
        acutPrintf(L"\n 当前图中自然标高离散点小于三个,不能自动提取标高!");
        return false;
    }
    AcDbObjectIdArray pieces;
    if (!PickRoad(pieces)) return false;
    if (!m_road.Set(pieces, false)) return false;
    m_chain.SetStakeCode(m_strStakeCode);
    m_road.m_brokenChain.SetStakeCode(m_strStakeCode);
    double start = 0, end = 0;
    if (!m_road.GetStakeRange(start, end)) return false;
    ProposedStakes(start, end, pieces);

    CDxtTbgDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = m_strStakeCode;
    dialog.m_dStartStake = start;
    dialog.m_dEndStake = end;
    // The dialog works on its own copy. Its values are taken over only after IDOK, and a cancel
    // ends the run.
    dialog.m_arrStakes.Copy(m_arrStakes);
    if (dialog.DoModal() != IDOK) return false;
    m_dInterval = dialog.m_dInterval;
    m_dExtension = dialog.m_dExtension;
    m_nWidthSource = dialog.m_nWidthSource;
    m_dLeftWidth = dialog.m_dLeftWidth;
    m_dRightWidth = dialog.m_dRightWidth;
    m_arrStakes.Copy(dialog.m_arrStakes);

    if (m_nWidthSource == CDxtTbgDlg::kWidthFromSections) {
        CString path;
        CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, path, false);
        HDM::CHdmDataFile sections;
        // A file that cannot be read ends the run here, so PrepareSamples can rely on m_arrSes
        // whenever this width source is chosen.
        if (!sections.ReadSesFile(path, &m_chain)) {
            const CString text = L"读取文件:" + path + L" 时发生错误,请检查文件是否正确.";
            CWnd* frame = acedGetAcadFrame();
            MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, text, L"Tarvel提示", MB_OK | MB_ICONERROR);
            return false;
        }
        m_arrSes.Copy(sections.m_SesArr);
    }
    return true;
}

// Builds one record per stake with its sample offsets. The elevations are 0 for now and are filled
// in by Extract.
void CDxtTiQuBghn::PrepareSamples() {
    m_ground.Purge();
    DebugPrintf(L"\n stake.len:%d", static_cast<int>(m_arrStakes.GetSize()));
    for (INT_PTR i = 0; i < m_arrStakes.GetSize(); ++i) {
        const double stake = m_arrStakes[i];
        Bghn::OneHDMData record;
        record.Zh = stake;
        // Can be set ahead of the lookup, because Extract drops a record whose centre gets no
        // elevation.
        record.bHasMidElev = true;
        double left = 0, right = 0;
        if (m_nWidthSource == CDxtTbgDlg::kWidthFromSections) {
            // The widths found are stored in the members, so they carry over: a stake without a
            // width of its own uses the last one found, and before the first find the dialog's.
            // With 20 from the dialog, 12 found at the first stake and none at the second, the
            // second is sampled with 12.
            if (CRoadStake::GetRoadWid(m_arrSes, stake, left, right)) {
                m_dLeftWidth = left;
                m_dRightWidth = right;
            }
        } else if (m_nWidthSource == CDxtTbgDlg::kWidthFromPlan) {
            AcGePoint3d point;
            AcDbObjectId piece;
            if (m_road.Zh_GetPt(stake, point, piece)) {
                if (CRoadStake::GetRoadWid(piece, point, left, right)) {
                    m_dLeftWidth = left;
                    m_dRightWidth = right;
                } else {
                    DebugPrintf(L"\n Unexpect get road width failed...at stake:%.3f", stake);
                }
            }
        }
        CArray<double, double> offsets;
        // The samples reach past the road edge by the extension: width 20 and extension 6 give the
        // limit 26. Offsets are positive on both sides; the array they go into tells left from
        // right.
        SampleOffsets(m_dInterval, m_dLeftWidth + m_dExtension, offsets);
        for (INT_PTR k = 0; k < offsets.GetSize(); ++k)
            record.LeftArr.Add(Bghn::PingJu_GaoChen(offsets[k], 0));
        SampleOffsets(m_dInterval, m_dRightWidth + m_dExtension, offsets);
        for (INT_PTR k = 0; k < offsets.GetSize(); ++k)
            record.RightArr.Add(Bghn::PingJu_GaoChen(offsets[k], 0));
        m_ground.Add(record);
    }
}

// Collects the finished records in a list of its own and replaces m_ground only at the end. The
// result is the number of stakes extracted, and 0 makes Run stop before the hand-over.
int CDxtTiQuBghn::Extract() {
    const int count = static_cast<int>(m_ground.GetSize());
    acedSetStatusBarProgressMeter(L"正在提取横断标高 , ESC退出", 0, count - 1);
    Bghn::HDMDataArray extracted;
    int reached = 0;
    try {
        for (int i = 0; i < count; ++i) {
            acedSetStatusBarProgressMeterPos(i);
            Bghn::OneHDMData record = m_ground[i];
            // Counts stakes begun, whether or not they yield a record. A break at the fourth of
            // ten leaves 4 and is reported as an interruption; a break after the last leaves the
            // full count and is not.
            ++reached;
            AcGePoint3d centre;
            AcDbObjectId piece;
            double angle = 0;
            // A stake off the road or without a centre elevation is left out.
            if (m_road.Zh_GetPt(record.Zh, centre, piece) &&
                TerrainElevation(centre.x, centre.y, record.MidElev1)) {
                // Without a road direction the sides cannot be placed, so the record keeps its
                // centre elevation alone.
                if (m_road.GetRoadAng(piece, centre, angle)) {
                    // Left is a quarter turn counter-clockwise from the road's direction, right a
                    // quarter turn clockwise. For a road heading along +x, left samples have the
                    // larger y.
                    SampleSide(*this, centre, angle + ge::kPi / 2, record.LeftArr);
                    SampleSide(*this, centre, angle - ge::kPi / 2, record.RightArr);
                } else {
                    record.LeftArr.RemoveAll();
                    record.RightArr.RemoveAll();
                }
                extracted.Add(record);
            }
            // Tested after the record is added, so breaking off keeps the stake just finished.
            if (acedUsrBrk()) break;
        }
    } catch (...) {
        acutPrintf(L"未知错误！");
    }
    // Reached after a normal end, a break and an exception alike, so the progress meter does not
    // stay on screen. Records finished before an exception go on to the hand-over.
    acedRestoreStatusBar();
    if (reached < count)
        acutPrintf(L"\n 提取已中断,已提取%d个桩号的横断面自然标高。", static_cast<int>(extracted.GetSize()));
    m_ground = std::move(extracted);
    return static_cast<int>(m_ground.GetSize());
}

void CDxtTiQuBghn::HandOver() {
    // Comes first because the stake code becomes part of the name of the file created below.
    if (!setupdesk::IsPlainFileName(m_strStakeCode)) {
        acutPrintf(L"\n 桩号代号\"%s\"不能用作文件名,无法写出提取结果!", m_strStakeCode.GetString());
        return;
    }
    const CString folder = m_strPrjDir + L"\\kvvrtemp";
    KV::MkMDir(folder);
    // A name of this run's own (created here, "<code><hex>.TMP"): two
    // extractions in the shared project folder never write one file.
    wchar_t reserved[MAX_PATH] = {};
    if (GetTempFileName(folder, m_strStakeCode, 0, reserved) == 0) {
        acutPrintf(L"\n 写入文件%s失败!", folder.GetString());
        return;
    }
    const CString work(reserved);
    const CBrokenChain noChains;
    if (!m_ground.SaveDataToFile(Bghn::JueDuiGaoCheng, work, &noChains)) {
        acutPrintf(L"\n 写入文件%s失败!", work.GetString());
        return;
    }
    // Passing false keeps the extracted file in the project folder after levelsheet has closed.
    sectionwork::groundtools::RunGroundHandOverLoop(m_strStakeCode, work, false);
    // The loop returns nothing; its outcome is in the window's record. This call reads and removes
    // that record, so it has to come after the loop and can be made only once.
    const CString ground = sectionwork::groundtools::TakeEditorGroundFile();
    if (ground.IsEmpty()) return;
    // The update is offered only when the returned file is the road's own ground file. A road that
    // already has a different one ends here.
    if (!sectionwork::groundtools::RecordRoadGroundFile(m_strStakeCode, ground)) return;
    if (m_offer != nullptr) m_offer(CDynUpdate::eHengDuanZiRan, m_strStakeCode, L"横断地形图提取自然标高");
}
