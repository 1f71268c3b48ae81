// The slope indication lines' run: the road's data read and checked, the
// stations set out along the centre line, the slope units of every station
// interpolated between the slope-result sections around it, then the old
// lines erased and the new ones drawn in one transaction; and the dynamic
// update's redraw.
#include "sectionwork/slopelines/shipoxian.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/modulecalls.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/cgjkfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <exception>
#include <vector>

namespace {

// Runs a whole drawing of slope lines for one road, from the project's files to the entities in
// the drawing. Draw loads the axis, the slope-result sections and the design sections, sets out
// stations and fills their left and right unit lists, then erases the old lines and draws one pair
// of stations after another. The stages share members, so InitData must come first: the
// calculation reads m_results and m_stations, and the drawing reads the unit lists. Nothing is
// erased until the calculation has finished whole. _UpdateSlopeLine is the entry that redraws a
// road which already has lines.
enum SpxLogKind { kSpxLogDone = 0, kSpxLogError = 2 };

// The status bar's progress meter for the scope (nothing without progress).
class SpxProgress {
public:
    SpxProgress(bool shown, const wchar_t* label, int count) : m_shown(shown) {
        // Positions count from 0, so 5 stations run from 0 to 4. A count of 0 or 1 gives a maximum
        // of 0, never a negative one.
        if (m_shown) acedSetStatusBarProgressMeter(label, 0, count > 1 ? count - 1 : 0);
    }
    ~SpxProgress() {
        if (m_shown) acedRestoreStatusBar();
    }
    // A copy's destructor would restore the status bar a second time, so copying is barred.
    SpxProgress(const SpxProgress&) = delete;
    SpxProgress& operator=(const SpxProgress&) = delete;
    void Step(int position) const {
        if (m_shown) acedSetStatusBarProgressMeterPos(position);
    }

private:
    bool m_shown;
};

// A transaction of the current document, ended however the scope ends.
class SpxTransaction {
public:
    SpxTransaction() { actrTransactionManager->startTransaction(); }
    // The transaction is ended, not aborted, so what was erased or added before a break stays that
    // way.
    ~SpxTransaction() { actrTransactionManager->endTransaction(); }
    SpxTransaction(const SpxTransaction&) = delete;
    SpxTransaction& operator=(const SpxTransaction&) = delete;
};

// The format must hold exactly one %s, which takes the path.
void SpxMessage(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    KV::MsgOk(adsw_acadMainWnd(), text);
}

// Whether a slope component of the kind gives slope units (a wall only
// when it was placed).
bool SpxGivesUnits(const HDM::CHdrUnit& unit) {
    switch (unit.m_slpData.m_nComType) {
    case HDM::CSlpData::kRectDitch:
    case HDM::CSlpData::kTrapDitch:
    case HDM::CSlpData::kFixedHeight:
    case HDM::CSlpData::kBerm:
    case HDM::CSlpData::kFree:
    case HDM::CSlpData::kUpSlope:
    case HDM::CSlpData::kDownSlope:
    case HDM::CSlpData::kFixedWidth:
    case HDM::CSlpData::kUserDefined:
    case HDM::CSlpData::kBenched: return true;
    case HDM::CSlpData::kWall: return unit.m_nDtqFlag != 0;
    // Other kinds give no unit, but SpxStartOf still counts their outline, so slopes beyond them
    // keep their distance from the road.
    default: return false;
    }
}

bool SpxIsBerm(const HDM::CHdrUnit& unit) {
    return unit.m_slpData.m_nComType == HDM::CSlpData::kBerm;
}

bool SpxIsWall(const HDM::CHdrUnit& unit) {
    return unit.m_slpData.m_nComType == HDM::CSlpData::kWall;
}

// Works on the raw component list, so unplaced walls and kinds that SpxGivesUnits turns down are
// counted too. CalcStation compares these counts to choose what to interpolate between.
int SpxCountNonBerms(const HDM::CHdrUnitArray& units) {
    int count = 0;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        if (!SpxIsBerm(units[i])) ++count;
    return count;
}

// The horizontal distance of every point of the units before `index`.
double SpxStartOf(const HDM::CHdrUnitArray& units, INT_PTR index) {
    double start = 0;
    for (INT_PTR i = 0; i < index; ++i)
        for (INT_PTR j = 0; j < units[i].m_outline.GetSize(); ++j)
            start += units[i].m_outline[j].m_dDist;
    return start;
}

// A number of the settings (the row rule), its whole part ("4.5" is 4);
// false for a value that is no number.
bool SpxWholeNumber(CString text, long& value) {
    text.Trim();
    double read = 0;
    // The range is checked before the cast, since converting a double that does not fit a long is
    // undefined.
    if (!KV::ReadPlainNumber(text, read) || std::fabs(read) > static_cast<double>(INT_MAX)) return false;
    value = static_cast<long>(read);
    return true;
}

} // namespace

// The order must match the index constants (kHdm, kHdr, kCg, kJk and so on), because the same
// index picks the type here and the path in m_paths.
const CProjManager::EFileType CShiPoXianFiles::kTypes[kFileCount] = {
    CProjManager::eHdm,  CProjManager::eHdr, CProjManager::eCg,   CProjManager::eJk,
    CProjManager::eBghn, CProjManager::eBgs, CProjManager::eSpd,  CProjManager::eDtq,
    CProjManager::eDtqLM, CProjManager::eHthn, CProjManager::eZbg, CProjManager::eYbg};

// A lookup that fails leaves an empty path and is not reported; InitData decides which files it
// can do without.
void CShiPoXianFiles::FromProject(const wchar_t* stakeCode) {
    for (int i = 0; i < kFileCount; ++i)
        if (!CProjManager::GetFilePath(kTypes[i], stakeCode, m_paths[i], true)) m_paths[i].Empty();
}

// Returns true when both the calculation and the drawing ran to the end. An empty road code, an
// update of a road without lines, data that cannot be read, a break or a standard exception gives
// false.
bool CDrawShiPoXian::Draw(const wchar_t* stakeCode, const CShiPoXianFiles& files, bool showProgress,
                          bool isUpdate, CDynUpdate* update) {
    m_strStakeCode = stakeCode != nullptr ? stakeCode : L"";
    m_files = files;
    const bool logged = isUpdate && update != nullptr;
    if (m_strStakeCode.IsEmpty()) return false;
    // An update redraws existing lines and never adds them to a road that has none; it stops here
    // before any backup, message or layer is made.
    if (isUpdate) {
        AcDbObjectIdArray old;
        FindOld(old);
        if (old.isEmpty()) return false;
    }
    // The backup is asked for before InitData and the layer calls, thus before the drawing is
    // touched.
    if (update != nullptr) {
        update->BackUpDwg();
        update->SetTipMsg(L"动态更新：\n正在更新 示坡线");
    }
    if (!InitData()) {
        if (logged) update->AddUpdateLog(kSpxLogError, L"更新示坡线失败，初始化数据失败");
        return false;
    }
    // A layer standard that does not list the slope line layer still gets
    // the lines on it, never on the current layer.
    if (!DL::MakeLayer(kLineLayer, true)) KV::CreateLayer(kLineLayer, L"CONTINUOUS", -1, true);
    KV::CreateLayer(kToeLayer, L"CONTINUOUS", -1, false);
    KV::CreateLayer(kToothLayer, L"CONTINUOUS", -1, false);

    const int count = static_cast<int>(m_stations.size());
    bool whole = true;
    {
        // The block ends the first transaction and its meter before the drawing stage starts its
        // own.
        SpxProgress meter(showProgress, L"正在计算，ESC取消", count);
        SpxTransaction transaction;
        try {
            for (int k = 0; k < count; ++k) {
                // A skipped station keeps empty unit lists but stays in m_stations, so pairs with
                // it draw no slope and wall chains break there.
                if (IsSkipped(m_stations[static_cast<size_t>(k)].m_dStake)) continue;
                if (showProgress && acedUsrBrk()) {
                    whole = false;
                    break;
                }
                // CalcSideUnits finds its station through m_nCurStation, not through an argument,
                // so this must be set before the call.
                m_nCurStation = k;
                CalcStation(k);
                meter.Step(k);
            }
        } catch (const std::exception&) {
            acutPrintf(L"未知错误！");
            whole = false;
        }
    }
    // A break in the calculation draws nothing: the old lines stay.
    if (whole) {
        SpxProgress meter(showProgress, L"正在绘制示坡线，ESC取消", count);
        SpxTransaction transaction;
        // The old lines go before the first new one is added, because the new ones carry the same
        // layers and tag and FindOld would pick them up as well.
        EraseOld();
        // DrawSide carries these flags from one pair to the next, so they start clear and the
        // pairs must be drawn in station order.
        m_bFirstTickLeft = m_bFirstTickRight = false;
        try {
            for (int k = 0; k + 1 < count; ++k) {
                if (acedUsrBrk()) {
                    whole = false;
                    break;
                }
                // The long ticks at a pair's first station are normally left by the pair before
                // it; pair 0 has none before it and draws its own.
                DrawPair(m_stations[static_cast<size_t>(k)], m_stations[static_cast<size_t>(k + 1)], k == 0);
                meter.Step(k);
                // Flushing after each pair shows the lines while the command is still running.
                actrTransactionManager->queueForGraphicsFlush();
                actrTransactionManager->flushGraphics();
                acedUpdateDisplay();
            }
            // Walls are drawn last and in one go, since a chain can run over many stations.
            if (whole) DrawWalls();
        } catch (const std::exception&) {
            acutPrintf(L"未知错误！");
            whole = false;
        }
    }
    if (logged) update->AddUpdateLog(whole ? kSpxLogDone : kSpxLogError, whole ? L"更新示坡线成功" : L"更新示坡线失败");
    return whole;
}

// Matches entities on the three slope layers that carry extended data under this road's code, so
// the lines of other roads are left out.
void CDrawShiPoXian::FindOld(AcDbObjectIdArray& ids) const {
    // Filter strings are wildcard patterns: a code containing # or * would otherwise match other
    // names too.
    const CString app = DL::EscapeWildcards(m_strStakeCode);
    const CString layers = CString(kLineLayer) + L"," + kToeLayer + L"," + kToothLayer;
    modulekit::RbChain filter(acutBuildList(8, layers.GetString(), -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    // Without a match ids is left as it came, which the callers read as empty.
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
}

bool CDrawShiPoXian::EraseOld() {
    AcDbObjectIdArray ids;
    FindOld(ids);
    if (ids.isEmpty()) return false;
    Tarvel::eraseEntities(ids);
    return true;
}

// Loads what the later stages need and returns false at the first required input that fails. The
// order matters: m_chain gets its code before the file readers use it, and the stations need the
// axis, the sections and the spacing.
bool CDrawShiPoXian::InitData() {
    if (m_strStakeCode.IsEmpty()) return false;
    m_chain.SetStakeCode(m_strStakeCode);
    acdbRegApp(m_strStakeCode);

    // The axis curves carry extended data under the road code with a DOZI_ prefix, unlike the
    // slope lines, which use the bare code.
    const CString axisApp = DL::EscapeWildcards(L"DOZI_" + m_strStakeCode);
    modulekit::RbChain filter(
        acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, axisApp.GetString(), 0));
    Tarvel::CAcSelSet set;
    m_axisIds.setLogicalLength(0);
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(m_axisIds);
    if (m_axisIds.isEmpty()) {
        MessageBox(adsw_acadMainWnd(), L"\n请检查主道路是否存在!!!", L"Tarvel提示", MB_OK);
        return false;
    }
    AcDbExtents extents;
    // A default AcDbExtents is inverted (minimum above maximum), so it may be used only once a
    // curve has been added to it.
    bool anyExtents = false;
    for (const AcDbObjectId id : m_axisIds) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is passed over; one that was opened must be closed again
        // whatever it turns out to be.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents own;
        if (AcDbCurve::cast(entity) != nullptr && entity->getGeomExtents(own) == Acad::eOk) {
            extents.addExt(own);
            anyExtents = true;
        }
        entity->close();
    }
    if (anyExtents) CadView::ozm_zm2pt(extents.minPoint(), extents.maxPoint());

    m_results.RemoveAll();
    if (HDM::ReadHdrFile(m_files.m_paths[CShiPoXianFiles::kHdr], m_results) == 0) return false;

    // The sections are appended further down, so data from an earlier run has to go first.
    m_elev.ClearData();
    const CString& hdm = m_files.m_paths[CShiPoXianFiles::kHdm];
    HDM::CHdmDataFile sections;
    // The design sections are required: a missing, unreadable or unsortable file ends the run with
    // a message.
    if (!DL::CoreIsExist(hdm) || !sections.ReadSesFile(hdm, &m_chain)) {
        SpxMessage(L"打开标准断面文件%s错误！", hdm);
        return false;
    }
    if (!sections.SesArrSort(nullptr, false)) {
        SpxMessage(L"标准断面文件%s数据定义有错误!", hdm);
        return false;
    }
    m_elev.m_designSections.Append(sections.m_SesArr);
    CString header;
    const CString& cg = m_files.m_paths[CShiPoXianFiles::kCg];
    // Superelevation is optional. No file means none, a file that cannot be read ends the run, and
    // data that fails the check is dropped so that the run goes on without it. Widening below
    // follows the same rule.
    if (DL::CoreIsExist(cg)) {
        if (!CgJk::ReadSupFile(cg, header, m_elev.m_superelevation, &m_chain)) {
            KV::MsgOk(adsw_acadMainWnd(), L"打开超高文件错误！");
            return false;
        }
        if (!m_elev.CgFileIsValid()) m_elev.m_superelevation.RemoveAll();
    }
    const CString& jk = m_files.m_paths[CShiPoXianFiles::kJk];
    if (DL::CoreIsExist(jk)) {
        if (!CgJk::ReadWidenFile(jk, header, m_elev.m_widening, &m_chain)) {
            KV::MsgOk(adsw_acadMainWnd(), L"打开加宽文件错误！");
            return false;
        }
        if (!m_elev.JkFileIsValid()) m_elev.m_widening.RemoveAll();
    }
    int widen = 0;
    m_elev.m_nWidenKind = DL::GetWidenType(widen) ? widen : 0;
    if (!ReadSpacing()) return false;

    m_road.Set(m_axisIds, false);
    // Needs m_road, m_nSpacing and the sections in m_elev, all set above.
    InitStations();
    InitSkipRanges();
    return true;
}

bool CDrawShiPoXian::ReadSpacing() {
    CString ini;
    DL::CheckKvvrcfgIni(ini);
    const CString text = DL::GetIniVal(kSpacingKey, L"4", kSpacingSection);
    long value = 0;
    // The fraction is cut off first, so "4.5" gives a spacing of 4 while "0.9" becomes 0 and is
    // refused. A positive value matters because the spacing is also the step of the dash loop in
    // DrawWallChain, which would not advance with 0.
    if (!SpxWholeNumber(text, value) || value <= 0 || value > INT_MAX) {
        CString message;
        message.Format(L"示坡线设置中\"%s\"的值\"%s\"不是正整数,不能绘制示坡线!", kSpacingKey, text.GetString());
        KV::MsgOk(adsw_acadMainWnd(), message);
        return false;
    }
    m_nSpacing = static_cast<int>(value);
    return true;
}

// Sets out stations at the spacing along the road. One without a design section is left out, so
// indices in m_stations can differ from those in m_stationStakes.
void CDrawShiPoXian::InitStations() {
    m_stations.clear();
    m_stationStakes.RemoveAll();
    if (m_results.IsEmpty()) return;
    CArray<double, double> angles;
    AcGePoint3dArray points;
    if (!m_road.GetZhArr_AngArr(m_nSpacing, m_stationStakes, angles, points, nullptr, false)) {
        m_stationStakes.RemoveAll();
        return;
    }
    const INT_PTR n = m_stationStakes.GetSize();
    // The three arrays are read with one index, so unequal lengths leave the road without
    // stations.
    if (n != angles.GetSize() || n != points.length()) return;
    // CalcStation needs a result section strictly beyond the station, so one exactly on the last
    // section would get no units. Pulling the end back by 0.001 avoids that. With spacing 4 this
    // happens when the last gap is more than 1.
    if (n >= 2 && m_stationStakes[n - 1] - m_stationStakes[n - 2] > m_nSpacing / 4.0)
        m_stationStakes[n - 1] -= 0.001;
    SpxProgress meter(true, L"数据初始化", static_cast<int>(n));
    for (INT_PTR k = 0; k < n; ++k) {
        meter.Step(static_cast<int>(k));
        HDM::CSesData section;
        if (!HDM::GetSesDataBy_HDM_Cg_Jk(m_elev.m_designSections, m_elev.m_superelevation, m_elev.m_widening,
                                         m_stationStakes[k], section, m_elev.m_nWidenKind))
            continue;
        CShiPoXianData station;
        station.m_dStake = m_stationStakes[k];
        station.m_pt = points[static_cast<int>(k)];
        station.m_dAngle = angles[k];
        // Without a road width the slopes are measured from the centre line.
        if (!section.GetRoadWid(station.m_dLeftWidth, station.m_dRightWidth))
            station.m_dLeftWidth = station.m_dRightWidth = 0;
        m_stations.push_back(station);
    }
}

// Collects the stretches where at least two neighbouring result sections have m_bFlag clear. With
// sections at 0, 20, 40, 60 and 80 and the flag clear at 20, 40 and 60, the range is 20 to 60. A
// single clear section between flagged ones gives no range.
void CDrawShiPoXian::InitSkipRanges() {
    m_skipRanges.m_ranges.setLogicalLength(0);
    m_skipRanges.m_restricted = TRUE;
    const INT_PTR count = m_results.GetSize();
    bool open = false;
    double from = 0;
    for (INT_PTR i = 0; i + 1 < count; ++i) {
        if (m_results[i].m_bFlag) continue;
        if (!m_results[i + 1].m_bFlag) {
            if (!open) {
                open = true;
                from = m_results[i].m_dStake;
            }
            // No flagged section follows to close the run, so it is closed at the last section.
            if (i + 1 == count - 1) {
                m_skipRanges.m_ranges.append(CStakeRange(from, m_results[count - 1].m_dStake));
                open = false;
            }
        } else if (open) {
            m_skipRanges.m_ranges.append(CStakeRange(from, m_results[i].m_dStake));
            open = false;
        }
    }
}

// Takes the result sections on either side of the station, which relies on m_results being in
// ascending order of stake.
void CDrawShiPoXian::CalcStation(int k) {
    const double s = m_stations[static_cast<size_t>(k)].m_dStake;
    INT_PTR i = 1;
    // The strict comparison makes a station on a section start the next interval: with sections at
    // 0, 50 and 100, station 50 lies between 50 and 100. Starting at 1 keeps i - 1 valid.
    while (i < m_results.GetSize() && !(m_results[i].m_dStake > s))
        ++i;
    // At or beyond the last section, or with fewer than two sections, the station gets no units.
    if (i >= m_results.GetSize()) return;
    const HDM::CHdrData& q = m_results[i - 1];
    const HDM::CHdrData& r = m_results[i];
    const bool last = k + 1 == static_cast<int>(m_stations.size());
    for (const bool left : {true, false}) {
        const HDM::CHdrUnitArray& qUnits = left ? q.m_leftUnits : q.m_rightUnits;
        const HDM::CHdrUnitArray& rUnits = left ? r.m_leftUnits : r.m_rightUnits;
        // With as many or more components ahead, the two lists are interpolated in pairs. With
        // fewer ahead, the section behind serves as both ends, so its slopes run on unchanged
        // instead of being paired with the wrong ones; the last station then gets none.
        if (SpxCountNonBerms(rUnits) >= SpxCountNonBerms(qUnits))
            CalcSideUnits(q.m_dStake, r.m_dStake, qUnits, rUnits, left);
        else if (!last)
            CalcSideUnits(q.m_dStake, r.m_dStake, qUnits, qUnits, left);
    }
}

// Pairs the nth non-berm unit of p, at stake a, with the nth of g, at stake b, and appends what
// lies at the current station. Pairing stops when the shorter list runs out.
void CDrawShiPoXian::CalcSideUnits(double a, double b, const HDM::CHdrUnitArray& p, const HDM::CHdrUnitArray& g,
                                   bool left) {
    CShiPoXianData& station = m_stations[static_cast<size_t>(m_nCurStation)];
    std::vector<CShiPoXianUnit>& out = station.Units(left);
    const double s = station.m_dStake;
    // Linear interpolation by stake: with a = 100, b = 120 and s = 105, the values 2 and 6 give (5
    // * 6 + 15 * 2) / 20 = 3. A zero span gives 0 instead of a division by zero.
    const auto interp = [a, b, s](double first, double second) {
        const double span = (s - a) + (b - s);
        if (KV::IsDoubleEQ(span, 0)) return 0.0;
        return ((s - a) * second + (b - s) * first) / span;
    };
    std::vector<INT_PTR> pIndex, gIndex;
    for (INT_PTR i = 0; i < p.GetSize(); ++i)
        if (SpxGivesUnits(p[i])) pIndex.push_back(i);
    for (INT_PTR i = 0; i < g.GetSize(); ++i)
        if (SpxGivesUnits(g[i])) gIndex.push_back(i);
    const double precision = DL::GetDoublePrec(-1);
    const auto wallMark = [](const HDM::CHdrUnit& unit, double start) {
        CShiPoXianUnit mark;
        mark.m_dStart = start;
        mark.m_nWallMark = unit.m_dtq.m_bFill ? CShiPoXianUnit::kFillWall : CShiPoXianUnit::kCutWall;
        mark.m_nKind = HDM::CSlpData::kWall;
        return mark;
    };
    size_t li = 0, gi = 0;
    while (li < pIndex.size() && gi < gIndex.size()) {
        const HDM::CHdrUnit& pu = p[pIndex[li]];
        const HDM::CHdrUnit& gu = g[gIndex[gi]];
        // Berms are stepped over on each side separately, so they never shift the pairing; their
        // width still counts in SpxStartOf.
        if (SpxIsBerm(pu)) {
            ++li;
            continue;
        }
        if (SpxIsBerm(gu)) {
            ++gi;
            continue;
        }
        const double pStart = SpxStartOf(p, pIndex[li]);
        const double gStart = SpxStartOf(g, gIndex[gi]);
        const bool pWall = SpxIsWall(pu), gWall = SpxIsWall(gu);
        bool pNone = false, gNone = false, segments = true;
        // Two walls give a mark at the interpolated distance and no slope segments.
        if (pWall && gWall) {
            if (b - a >= kNoWidth) out.push_back(wallMark(pu, std::fabs(interp(pStart, gStart))));
            segments = false;
        } else if (pWall) {
            // A wall at a facing a slope at b is marked only at a itself. Further on its outline
            // counts as empty, so the slope widens from nothing: 6 wide at b = 120 with a = 100 is
            // 1.5 wide at 105.
            if (std::fabs(s - a) < precision) {
                out.push_back(wallMark(pu, std::fabs(pStart)));
                segments = false;
            } else {
                pNone = true;
            }
        } else if (gWall) {
            // The mirror case: the slope narrows towards b and the wall is marked at b.
            if (std::fabs(s - b) < precision) {
                out.push_back(wallMark(gu, std::fabs(gStart)));
                segments = false;
            } else {
                gNone = true;
            }
        } else if (pu.m_outline.IsEmpty() && gu.m_outline.IsEmpty()) {
            segments = false;
        }
        if (segments && b - a >= kNoWidth) {
            const INT_PTR pCount = pNone ? 0 : pu.m_outline.GetSize();
            const INT_PTR gCount = gNone ? 0 : gu.m_outline.GetSize();
            double aP = 0, aG = 0;
            // Outline points are paired by index; a point missing on one side counts as zero
            // distance and height, so that segment tapers out.
            for (INT_PTR i = 0; i < std::max(pCount, gCount); ++i) {
                const double dP = i < pCount ? pu.m_outline[i].m_dDist : 0;
                const double hP = i < pCount ? pu.m_outline[i].m_dHigh : 0;
                const double dG = i < gCount ? gu.m_outline[i].m_dDist : 0;
                const double hG = i < gCount ? gu.m_outline[i].m_dHigh : 0;
                CShiPoXianUnit unit;
                unit.m_dStart = std::fabs(interp(pStart + aP, gStart + aG));
                // The running distances grow before the width test, so a segment too narrow to
                // keep still pushes the later ones outwards.
                aP += dP;
                aG += dG;
                unit.m_dWidth = std::fabs(interp(dP, dG));
                if (unit.m_dWidth < kNoWidth) continue;
                // The height is picked from one end and not interpolated, because DrawSide uses
                // just its sign and whether it is level. A level end gives way to the other end's
                // height.
                unit.m_dHeight = hP;
                if (hP * hG <= 0) {
                    if (std::fabs(hP) < kLevelHeight) {
                        unit.m_dHeight = hG;
                    } else if (std::fabs(hG) >= kLevelHeight) {
                        // For opposite signs the change-over divides the interval by the two
                        // widths. With a = 100, b = 120, dP = 3 and dG = 1 it lies at 115, so
                        // station 110 takes hP and station 116 takes hG.
                        const double x = KV::IsDoubleEQ(dP + dG, 0) ? a : a + dP * (b - a) / (dP + dG);
                        unit.m_dHeight = x < s ? hG : hP;
                    }
                }
                unit.m_nKind = pu.m_slpData.m_nComType;
                out.push_back(unit);
            }
        }
        ++li;
        ++gi;
    }
}

// Redraws without a progress meter for the two main stages. A missing required file returns false
// before Draw is called, so nothing is written to the update log.
extern "C" bool _UpdateSlopeLine(const wchar_t* stakeCode, CDynUpdate* update) {
    CShiPoXianFiles files;
    for (const int index : {CShiPoXianFiles::kHdm, CShiPoXianFiles::kHdr})
        if (!CProjManager::GetFilePath(CShiPoXianFiles::kTypes[index], stakeCode, files.m_paths[index], true) ||
            files.m_paths[index].IsEmpty()) {
            DebugPrintf(L"\nUnexpect necessary files not exist...");
            return false;
        }
    // The remaining files are optional here, and a failed lookup leaves an empty path.
    for (int index = CShiPoXianFiles::kCg; index < CShiPoXianFiles::kFileCount; ++index)
        if (!CProjManager::GetFilePath(CShiPoXianFiles::kTypes[index], stakeCode, files.m_paths[index], true))
            files.m_paths[index].Empty();
    CDrawShiPoXian job;
    return job.Draw(stakeCode, files, false, true, update);
}
