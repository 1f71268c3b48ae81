// The stake dimensioner: preparing for a road, choosing its stakes and the
// modes that label them; the curve point name file.
#include "roadcore/curvetools/stakedim.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/stakedimsetdlg.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakedef.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "modulekit/rbchain.h"
#include "win/files.h"
#include "xml/markupio.h"

#include "roadcore/model/stakemodel.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Turns a road's axis entities into stake labels in the drawing. The Set overloads converge on the
// one taking an array of ids, which loads the road, its range, settings, elevation files and point
// names, and records success in m_bInit; the labelling modes return at once while that is false. A
// mode gathers CStakeDimUnit records, thins them against one another, and passes the survivors to
// Draw, which completes and draws them. RefreshExist runs the other way first, rebuilding the
// units from extended data on existing labels before it erases and redraws them. The XML functions
// at the end load and store the tables of point names.
constexpr const wchar_t* kAutoPrefix = L"AUTO_STK_";
// Marks labels that were picked or typed, and also the road ends that DimPPCStake adds.
// LeaveOutChainPoints tests for the automatic prefix, so labels under this one survive it.
constexpr const wchar_t* kManualPrefix = L"MANU_STK_";
// Ends in a space, like the fallback names built by JointName.
constexpr const wchar_t* kMiddleName = L"QZ ";
constexpr const wchar_t* kRoot = L"CharacterTables";
// The attributes of a table, in the order of the file.
constexpr const wchar_t* kPointKeys[9] = {L"起点", L"终点", L"公切点", L"直缓", L"缓直",
                                          L"直圆", L"圆直", L"圆缓",   L"缓圆"};
constexpr int kDefaultScale = 1000;
constexpr double kDefaultTextHeight = 2.5;
// Two stakes of one label compare with the configured tolerance.
constexpr double kConfiguredTol = -1;

// The whole stakes at a broken chain's point left out: the chain's label
// names both its stakes there (the whole stakes before and after the chain
// stand at one continuous stake). Labels of a feature point and those typed
// in stay.
void LeaveOutChainPoints(const CBrokenChain& chain, CArray<CStakeDimUnit, CStakeDimUnit&>& units) {
    // m_before and m_after are stakes as the chain counts them, while units hold continuous
    // stakes, so the differences of earlier breaks are summed in correction. With breaks 500 to
    // 520 and 800 to 790, the first lies at 500; correction becomes -20 and the second lies at
    // 780; correction then becomes -10 for whatever follows.
    CBCDataArray breaks;
    chain.GetBCData(breaks);
    const double same = DL::GetDoublePrec(kConfiguredTol);
    double correction = 0;
    for (INT_PTR i = 0; i < breaks.GetSize(); ++i) {
        const double at = breaks[i].m_before + correction;
        correction -= breaks[i].m_after - breaks[i].m_before;
        // Runs from the back so that RemoveAt does not shift units still to be visited.
        for (INT_PTR j = units.GetSize(); j-- > 0;) {
            const CString prefix = units[j].m_sAppName.Left(static_cast<int>(std::wcslen(kAutoPrefix)));
            const bool whole = units[j].m_sPointName.IsEmpty() && prefix.CompareNoCase(kAutoPrefix) == 0;
            if (whole && std::fabs(units[j].m_dStake - at) < same) units.RemoveAt(j);
        }
    }
}

// Gives access to the nine names by index. The order has to match kPointKeys: SaveToXmlFile pairs
// the two by index, and ReadFromXmlFile fills the fields by attribute position alone.
CString* Field(PPCPointDimStr& table, int i) {
    CString* fields[9] = {&table.m_sQD, &table.m_sZD, &table.m_sGQD, &table.m_sZH, &table.m_sHZ,
                          &table.m_sZY, &table.m_sYZ, &table.m_sYH,  &table.m_sHY};
    return fields[i];
}

const CString& Field(const PPCPointDimStr& table, int i) {
    // The cast only lets both overloads share one field list; the result is handed out as const
    // again.
    return *Field(const_cast<PPCPointDimStr&>(table), i);
}

bool Exists(const wchar_t* path) {
    return path != nullptr && *path != 0 && KV::IsExist(path);
}

// The first extended-data application of the entity that starts with the
// prefix (and names something after it); empty when none.
CString StakeApp(AcDbObjectId id, const CString& prefix) {
    CStringArray names;
    OxData(id).GetAllAppName(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        if (name.GetLength() > prefix.GetLength() && name.Left(prefix.GetLength()).CompareNoCase(prefix) == 0)
            return name;
    }
    return CString();
}

const wchar_t* AxisLayer(bool junction) {
    return junction ? CRoadStake::m_cpRRoadLayer : CRoadStake::m_cpAxisLayer;
}

// The joint's name by the kinds of the two elements.
CString JointName(const CString& first, const CString& second, const PPCPointDimStr& names) {
    // The letters come from GetCurveTypeStr: Z for a line, Y for an arc, H for a polyline. A line
    // followed by an arc gives ZY and takes that name from the table; two arcs in a row give YY,
    // which has no entry, so the label reads "YY" and a space.
    const CString pair = first + second;
    if (pair == L"ZH") return names.m_sZH;
    if (pair == L"HZ") return names.m_sHZ;
    if (pair == L"ZY") return names.m_sZY;
    if (pair == L"YZ") return names.m_sYZ;
    if (pair == L"YH") return names.m_sYH;
    if (pair == L"HY") return names.m_sHY;
    return pair + L" ";
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and preparation.

CStakeDim::CStakeDim(const AcDbObjectIdArray& ids, bool junction) {
    Set(ids, junction);
}

CStakeDim::CStakeDim(AcDbObjectId entity, bool junction) {
    Set(entity, junction);
}

CStakeDim::CStakeDim(const ads_name entity, bool junction) {
    Set(entity, junction);
}

CStakeDim::CStakeDim(const CString& stakeCode, bool junction) {
    Set(stakeCode, junction);
}

// Takes nothing from the source: a copy does not carry the road over and has to go through Set
// before it can label.
CStakeDim::CStakeDim(const CStakeDim&) {}

CStakeDim& CStakeDim::operator=(const CStakeDim& other) {
    // Assignment resets this object instead of copying the other one. m_bInit is false afterwards,
    // so the modes do nothing until Set is called.
    if (this != &other) InitVar();
    return *this;
}

void CStakeDim::InitVar() {
    m_bJunction = false;
    m_bInit = false;
    m_curves.clear();
}

bool CStakeDim::Set(const AcDbObjectIdArray& ids, bool junction) {
    InitVar();
    // InitVar has just cleared the flag, and FindCurves, AxisLayer lookups and LoadBrokenChain
    // depend on it, so it is stored before anything else runs.
    m_bJunction = junction;
    m_bInit = m_roadStake.Set(ids, junction);
    if (!m_bInit) {
        acutPrintf(L"\n道路不连续或者中心线实体有UCS拉伸,请检查中心线.");
        return false;
    }
    // Needs the pieces that m_roadStake.Set has just loaded. Place later reads the result for each
    // label.
    FindCurves();
    m_bInit = m_roadStake.GetStakeRange(m_dStartStake, m_dEndStake);
    // Comes before InitSjg_ZrgData, which consults the elevation switches that StakeDimInit reads
    // into m_set.
    if (m_bInit) m_bInit = StakeDimInit();
    if (m_bInit) {
        // The stake code is recovered from the extended data of the first entity, so the ids
        // passed in must all belong to one road. An empty array or an entity without such data
        // ends the preparation.
        const CString app = ids.length() > 0 ? StakeApp(ids[0], DL::StakeDefPrefix(junction)) : CString();
        if (app.IsEmpty()) {
            m_bInit = false;
            return false;
        }
        m_sStakeCode = DL::StakeCodeOfApp(app, junction);
        m_bInit = InitSjg_ZrgData();
    }

    // The point name tables: the user's copy, made from the system copy.
    if (g_pVorlAppInfo == nullptr) {
        m_bInit = false;
        return false;
    }
    CString userXml, systemXml;
    userXml.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
    systemXml.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
    // Without them no label can be named: the user is told which is missing.
    if (!Exists(userXml)) {
        if (!Exists(systemXml)) {
            acutPrintf(L"\n不能标注桩号：没有特征点名称表“%s”。", systemXml.GetString());
            m_bInit = false;
            return false;
        }
        // FALSE lets CopyFile overwrite. The copy is made just when the user has no table yet, so
        // edited names are kept.
        if (!CopyFile(systemXml, userXml, FALSE)) {
            acutPrintf(L"\n不能标注桩号：特征点名称表不能复制到“%s”。", userXml.GetString());
            m_bInit = false;
            return false;
        }
    }
    m_sXmlPath = userXml;

    m_sIniPath = CString(g_pVorlAppInfo->CurPrjDir()) + L"\\" + L"kvvrcfg.ini";
    if (!Exists(m_sIniPath)) {
        CString systemIni;
        systemIni.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
        if (Exists(systemIni)) CopyFile(systemIni, m_sIniPath, FALSE);
    }
    INISetting ini;
    // Stays 0, the Chinese table, when the settings file cannot be opened or holds no value.
    int kind = 0;
    if (ini.SetFilePath(m_sIniPath))
        kind = KV::GetSettingInteger(ini, L"字符类型", 0, L"特征点标注字符设置");
    // A kind other than 0, 1 or 2 selects no table and leaves m_pointChars as it was.
    const wchar_t* wanted = kind == 0 ? L"Chinese" : kind == 1 ? L"English" : kind == 2 ? L"Custom" : nullptr;
    if (wanted != nullptr) {
        std::vector<PPCPointDimStr> tables;
        ReadFromXmlFile(m_sXmlPath, tables);
        // Cleared first, so a table that is not found leaves blank names rather than those of the
        // previous road. If two tables share the wanted name, the later one wins.
        m_pointChars = PPCPointDimStr();
        for (const PPCPointDimStr& table : tables)
            if (table.m_sName.CompareNoCase(wanted) == 0) m_pointChars = table;
    }
    return m_bInit;
}

// A name that does not resolve to an object returns before InitVar is reached, so the object keeps
// the state it had.
bool CStakeDim::Set(const ads_name entity, bool junction) {
    AcDbObjectId id;
    if (entity == nullptr || acdbGetObjectId(id, entity) != Acad::eOk) return false;
    return Set(id, junction);
}

// One entity stands for its whole road: its application name is used to select the entities on the
// axis layer that carry the same name, and that set is prepared.
bool CStakeDim::Set(AcDbObjectId entity, bool junction) {
    const CString app = StakeApp(entity, DL::StakeDefPrefix(junction));
    if (app.IsEmpty()) return false;
    return Set(stakemodel::SelectByApp(app, AxisLayer(junction), nullptr, false), junction);
}

bool CStakeDim::Set(const CString& stakeCode, bool junction) {
    const CString app = DL::StakeDefPrefix(junction) + stakeCode;
    return Set(stakemodel::SelectByApp(app, AxisLayer(junction), nullptr, false), junction);
}

bool CStakeDim::StakeDimInit() {
    // Defaults go in first and are replaced by a stored value only if it can be read and is
    // positive, which keeps the text height above zero.
    m_nScale = kDefaultScale;
    double height = kDefaultTextHeight;
    int scale = 0;
    if (DL::GetDrawingScale(scale) && scale > 0) m_nScale = scale;
    double stored = 0;
    if (DL::GetTextHeight(stored) && stored > 0) height = stored;
    // The height in drawing units: at scale 1000 a height of 2.5 gives 2.5, at scale 500 it gives
    // 1.25. The same number serves as the minimum distance between neighbouring stakes in AutoDim,
    // GetZhengZhuang and DimPPCStake, so changing it also changes which stakes are labelled.
    m_dTextHeight = m_nScale * height / 1000.0;
    m_nPrec = road::kDefaultDecimals;
    int prec = 0;
    if (DL::GetDimPrec(prec)) m_nPrec = prec;
    m_set.GetSet();
    return true;
}

bool CStakeDim::InitSjg_ZrgData() {
    // The chain gets its code before the elevation files are read, because both readers are handed
    // a pointer to it.
    m_roadStake.m_brokenChain.SetStakeCode(m_sStakeCode);
    CString groundPath, designPath;
    CProjManager::GetFilePath(CProjManager::eBgz, m_sStakeCode, groundPath, false);
    CProjManager::GetFilePath(CProjManager::eBgs, m_sStakeCode, designPath, false);
    if (m_set.m_BaseSet.m_bGroundElev != 0) {
        if (Exists(groundPath)) {
            m_zrgFile.Read(groundPath, &m_roadStake.m_brokenChain);
        } else {
            acutPrintf(L"\n 没有定义自然标高文件,不能标注自然标高!");
            // Switches the elevation off in this object's settings, so Draw does not query a file
            // that was not read. A missing file costs the elevation but not the labels: the
            // function still returns true.
            m_set.m_BaseSet.m_bGroundElev = 0;
        }
    }
    if (m_set.m_BaseSet.m_bDesignElev != 0) {
        if (Exists(designPath)) {
            m_sjgFile.Read(designPath, &m_roadStake.m_brokenChain);
        } else {
            acutPrintf(L"\n 没有定义设计标高文件,不能标注设计标高!");
            m_set.m_BaseSet.m_bDesignElev = 0;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Units.

CString CStakeDim::AutoApp() const {
    return kAutoPrefix + m_sStakeCode;
}

CString CStakeDim::ManualApp() const {
    return kManualPrefix + m_sStakeCode;
}

void CStakeDim::LoadBrokenChain() {
    // Run at the start of each mode to set the chain's code afresh; for a junction the chain stays
    // as Set left it.
    if (!m_bJunction) m_roadStake.m_brokenChain.SetStakeCode(m_sStakeCode);
}

// Finds the point, element and road direction for the unit's stake. The unit is written only after
// both lookups succeed, so on false it is unchanged.
bool CStakeDim::Locate(CStakeDimUnit& unit) const {
    AcGePoint3d point;
    AcDbObjectId element;
    double angle = 0;
    if (!m_roadStake.Zh_GetPt(unit.m_dStake, point, element) ||
        !m_roadStake.GetRoadAng(element, point, angle))
        return false;
    unit.m_pt = point;
    unit.m_idAxis = element;
    unit.m_dAng = angle;
    return true;
}

void CStakeDim::FindCurves() {
    m_curves.clear();
    for (INT_PTR i = 0; i < m_roadStake.m_arrPiece.GetSize(); ++i) {
        const SptIdEpt& piece = m_roadStake.m_arrPiece[i];
        double start = 0, end = 0;
        // A piece without stakes or without a direction at either end is passed over, and
        // CurveSide then reports 0 along it.
        if (!CRoadStake::GetEntZh(piece.id, start, end, m_bJunction)) continue;
        double from = 0, to = 0;
        if (!m_roadStake.GetRoadAng(piece.id, piece.spt, from) || !m_roadStake.GetRoadAng(piece.id, piece.ept, to))
            continue;
        // Reduces the change of direction to at most half a turn before its size is tested.
        // Directions of 10 and 350 degrees differ by 340, which becomes -20, so a slight bend
        // across zero is not taken for a large one. The sign is not used; the side is found
        // separately below.
        double turn = ge::normalizeAngle(to - from);
        if (turn > ge::kPi) turn -= 2 * ge::kPi;
        if (std::fabs(turn) < road::kSameDirection) continue;
        // The side of the start tangent the piece ends on: the direction of
        // the turn, also for a switchback turning more than half round.
        const AcGePoint2d begin = ge::to2d(piece.spt), ahead = begin + ge::to2d(ge::directionAt(from));
        const int side = ge::sideOfLine(begin, ahead, ge::to2d(piece.ept));
        // The smaller stake is stored as low whichever way the piece runs, since CurveSide tests
        // low to high.
        if (side != 0) m_curves.push_back({std::min(start, end), std::max(start, end), side});
    }
}

// Returns the side of the first recorded curve that contains the stake, or 0 on a straight. The
// range is widened by kSameStake at both ends, so at a joint of two curves the earlier one in
// m_curves decides.
int CStakeDim::CurveSide(double stake) const {
    const double reach = road::kSameStake;
    for (const CurvedPiece& curve : m_curves) {
        if (stake < curve.low - reach || stake > curve.high + reach) continue;
        return curve.side;
    }
    return 0;
}

// Sets what depends on the stake's position along the road: the side of the curve, and the full
// stake flag for the road's start and end. KeepClearOf and Draw both call it, so the boxes tested
// are based on the same values as the labels drawn.
void CStakeDim::Place(CStakeDimUnit& unit) const {
    unit.m_nSide = CurveSide(unit.m_dStake);
    const double step = DL::GetDoublePrec(-1);
    unit.m_bFullStake =
        std::fabs(unit.m_dStake - m_dStartStake) < step || std::fabs(unit.m_dStake - m_dEndStake) < step;
}

void CStakeDim::KeepClearOf(const CArray<CStakeDimUnit, CStakeDimUnit&>& reference,
                            CArray<CStakeDimUnit, CStakeDimUnit&>& units) const {
    std::vector<StakeLabelBox> taken;
    for (INT_PTR i = 0; i < reference.GetSize(); ++i) {
        // Works on a copy, because Place writes to the unit and the reference list is const.
        CStakeDimUnit unit(reference[i]);
        Place(unit);
        for (const StakeLabelBox& box : unit.Footprint(m_set, m_dEndStake, m_dTextHeight))
            taken.push_back(box);
    }
    const double gap = m_set.m_dMarkToText;
    // Leaves out the first and last unit, so the labels at the road's ends stay even if they meet
    // another. Going backwards keeps the remaining indices valid after a removal; with fewer than
    // three units nothing is tested.
    for (INT_PTR i = units.GetSize() - 2; i >= 1; --i) {
        CStakeDimUnit unit(units[i]);
        Place(unit);
        const std::vector<StakeLabelBox> boxes = unit.Footprint(m_set, m_dEndStake, m_dTextHeight);
        const bool meets = std::any_of(boxes.begin(), boxes.end(), [&](const StakeLabelBox& box) {
            return std::any_of(taken.begin(), taken.end(), [&](const StakeLabelBox& other) {
                return CStakeDimUnit::BoxesMeet(box, other, gap);
            });
        });
        if (meets) units.RemoveAt(i);
    }
}

// The last step for every label. It needs m_dStake, m_pt, m_idAxis and m_dAng already set, by
// Locate or by the caller, and adds side, chain and elevations.
void CStakeDim::Draw(CStakeDimUnit& unit) {
    Place(unit);
    // Points into this object, so the unit must not be used after the dimensioner is gone.
    unit.m_pBrokenChain = &m_roadStake.m_brokenChain;
    // With an elevation switched off, the unit carries 0 and not a value left from earlier use.
    unit.m_dDesignElev = 0;
    unit.m_dGroundElev = 0;
    if (m_set.m_BaseSet.m_bDesignElev != 0) m_sjgFile.ZdmCalSjElev(unit.m_dStake, unit.m_dDesignElev, true);
    if (m_set.m_BaseSet.m_bGroundElev != 0) m_zrgFile.ZdmCalZrElev(unit.m_dStake, unit.m_dGroundElev);
    unit.Dim(m_set, m_dEndStake, m_dTextHeight);
}

bool CStakeDim::DimAt(double stake, const CString& app, const CString& pointName) {
    CStakeDimUnit unit;
    unit.m_dStake = stake;
    unit.m_sAppName = app;
    unit.m_sPointName = pointName;
    if (!Locate(unit)) return false;
    Draw(unit);
    return true;
}

// Classifies an element by its entity class. A null id, an entity that cannot be opened or any
// other class gives an empty string, and GetPqxTeZhengZhuang then forms no joint with it.
CString CStakeDim::GetCurveTypeStr(AcDbObjectId element) {
    AcDbEntity* entity = nullptr;
    if (element.isNull() || acdbOpenObject(entity, element, AcDb::kForRead) != Acad::eOk) return CString();
    CString kind;
    if (AcDbArc::cast(entity) != nullptr)
        kind = L"Y";
    else if (AcDbLine::cast(entity) != nullptr)
        kind = L"Z";
    else if (AcDbPolyline::cast(entity) != nullptr)
        kind = L"H";
    // An opened entity must be closed again, or later attempts to open it for writing fail.
    entity->close();
    return kind;
}

// Collects the middle of each arc and the joint between each two neighbouring elements, walking
// the elements in order so that an arc's middle precedes its end joint. The road's own start and
// end get no unit here; GetZhengZhuang or DimPPCStake supplies them.
bool CStakeDim::GetPqxTeZhengZhuang(const CArray<SptIdEpt, SptIdEpt&>& elements,
                                    CArray<CStakeDimUnit, CStakeDimUnit&>& units,
                                    const PPCPointDimStr& names) {
    const INT_PTR count = elements.GetSize();
    if (count == 0) return false;
    acedSetStatusBarProgressMeter(L"正在提取特征桩，请稍后...", 0, static_cast<int>(count));
    for (INT_PTR i = 0; i < count; ++i) {
        acedSetStatusBarProgressMeterPos(static_cast<int>(i));
        const SptIdEpt& element = elements[i];
        const CString kind = GetCurveTypeStr(element.id);
        if (kind == L"Y") {
            double start = 0, end = 0;
            if (CRoadStake::GetEntZh(element.id, start, end, m_bJunction)) {
                CStakeDimUnit unit;
                // An arc from stake 100 to 160 is labelled at 130.
                unit.m_dStake = (start + end) / 2;
                unit.m_sAppName = AutoApp();
                unit.m_sPointName = kMiddleName;
                if (Locate(unit)) units.Add(unit);
            }
        }
        // The last element has no successor, so it can add an arc middle but no joint.
        if (i + 1 >= count) continue;
        const CString next = GetCurveTypeStr(elements[i + 1].id);
        if (kind.IsEmpty() || next.IsEmpty()) continue;
        CStakeDimUnit unit;
        unit.m_sAppName = AutoApp();
        unit.m_sPointName = JointName(kind, next, names);
        // A joint takes its point from the element's end and derives the stake from that, the
        // reverse of Locate, which starts from a stake.
        unit.m_pt = element.ept;
        unit.m_idAxis = element.id;
        if (!m_roadStake.Pt_GetZh(element.id, element.ept, unit.m_dStake) ||
            !m_roadStake.GetRoadAng(element.id, element.ept, unit.m_dAng))
            continue;
        units.Add(unit);
    }
    acedRestoreStatusBar();
    return true;
}

// Builds the stakes at the configured interval, with the road's start in front. DelCloserStake and
// KeepClearOf recognise the road's ends by their place in this list, so its order matters.
bool CStakeDim::GetZhengZhuang(CArray<CStakeDimUnit, CStakeDimUnit&>& units) {
    acedSetStatusBarProgressMeter(L"正在提取整桩，请稍后...", 0, 1);
    CArray<double, double> stakes;
    CRoadStake::GetIntZhArr(m_dStartStake, m_dEndStake, stakes, m_set.m_BaseSet.m_nWholeInterval,
                            &m_roadStake.m_brokenChain);
    CArray<CStakeDimUnit, CStakeDimUnit&> found;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        CStakeDimUnit unit;
        unit.m_dStake = stakes[i];
        unit.m_sAppName = AutoApp();
        if (Locate(unit)) found.Add(unit);
    }
    const INT_PTR n = found.GetSize();
    // If the last two stand closer than a text height, the one before the last gives way. With a
    // height of 2.5 and stakes 1000 and 1001.2, 1000 is dropped. Should that be the road's start,
    // it is added back below.
    if (n >= 2 && std::fabs(found[n - 1].m_dStake - found[n - 2].m_dStake) < m_dTextHeight)
        found.RemoveAt(n - 2);
    // The start once, then the rest.
    const double same = DL::GetDoublePrec(-1);
    CStakeDimUnit start;
    start.m_dStake = m_dStartStake;
    start.m_sAppName = AutoApp();
    if (Locate(start)) units.Add(start);
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        if (std::fabs(found[i].m_dStake - m_dStartStake) >= same) units.Add(found[i]);
    acedRestoreStatusBar();
    return units.GetSize() > 0;
}

// Removes units that stand too near a reference stake. With a tolerance of 2.5 and a reference at
// 103, a unit at 101 goes and one at 100 stays. The first and last unit are held to the stake
// precision instead, so they go only where the reference has practically the same stake.
void CStakeDim::DelCloserStake(const CArray<CStakeDimUnit, CStakeDimUnit&>& reference,
                               CArray<CStakeDimUnit, CStakeDimUnit&>& units, double tolerance) {
    const double step = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < units.GetSize();) {
        const bool end = i == 0 || i == units.GetSize() - 1;
        const double t = end ? step : tolerance;
        bool close = false;
        for (INT_PTR j = 0; j < reference.GetSize() && !close; ++j)
            close = std::fabs(units[i].m_dStake - reference[j].m_dStake) < t;
        // After a removal the next unit has moved to index i, so i advances only when the unit is
        // kept.
        if (close)
            units.RemoveAt(i);
        else
            ++i;
    }
}

// ---------------------------------------------------------------------------
// Modes.

bool CStakeDim::AutoDim() {
    if (!m_bInit) return false;
    LoadBrokenChain();
    // Sets the undo mark before the old labels are erased, so that UndoB on the failure paths can
    // bring them back.
    KV::UndoM();
    CRoadStake::DelZhDim(m_sStakeCode);
    acedUpdateDisplay();
    CArray<CStakeDimUnit, CStakeDimUnit&> features;
    // Fails only for a road without elements; a single straight succeeds with an empty list.
    if (!GetPqxTeZhengZhuang(m_roadStake.m_arrPiece, features, m_pointChars)) {
        KV::UndoB();
        return false;
    }
    CArray<double, double> crossStakes;
    m_roadStake.GetCrossZhArr(crossStakes);
    CArray<CStakeDimUnit, CStakeDimUnit&> crossings;
    for (INT_PTR i = 0; i < crossStakes.GetSize(); ++i) {
        CStakeDimUnit unit;
        unit.m_dStake = crossStakes[i];
        unit.m_sAppName = AutoApp();
        if (Locate(unit)) crossings.Add(unit);
    }
    // Crossings outrank feature points, and both outrank whole stakes. Each list is thinned
    // against the stronger one before it is merged or drawn.
    DelCloserStake(crossings, features, m_dTextHeight);
    features.Append(crossings);
    CArray<CStakeDimUnit, CStakeDimUnit&> whole;
    if (!GetZhengZhuang(whole)) {
        KV::UndoB();
        return false;
    }
    DelCloserStake(features, whole, m_dTextHeight);
    // The distance test along the road cannot tell whether texts overlap, for instance on a curve,
    // so the label boxes are compared as well.
    KeepClearOf(features, whole);
    // Runs after the two tests above, because they identify the road's ends by position and this
    // step may remove any whole stake.
    LeaveOutChainPoints(m_roadStake.m_brokenChain, whole);
    for (INT_PTR i = 0; i < features.GetSize(); ++i)
        Draw(features[i]);
    for (INT_PTR i = 0; i < whole.GetSize(); ++i)
        Draw(whole[i]);
    // The chain's own labels take the place of the whole stakes just left out at its points.
    m_roadStake.DimBCStake(AutoApp());
    return true;
}

// Labels feature points only, plus the road's two ends where no feature label is near.
bool CStakeDim::DimPPCStake() {
    if (!m_bInit) return false;
    LoadBrokenChain();
    KV::UndoM();
    CRoadStake::DelZhDim(m_sStakeCode);
    acedUpdateDisplay();
    CArray<CStakeDimUnit, CStakeDimUnit&> features;
    if (!GetPqxTeZhengZhuang(m_roadStake.m_arrPiece, features, m_pointChars)) {
        KV::UndoB();
        return false;
    }
    for (INT_PTR i = 0; i < features.GetSize(); ++i)
        Draw(features[i]);
    const INT_PTR n = features.GetSize();
    // Relies on the features being in road order, so that the first and last lie nearest the ends.
    // With a text height of 2.5, a first feature 1.8 from the start suppresses the start label.
    if (n == 0 || std::fabs(features[0].m_dStake - m_dStartStake) > m_dTextHeight) SpeStkDim(m_dStartStake);
    if (n == 0 || std::fabs(m_dEndStake - features[n - 1].m_dStake) > m_dTextHeight) SpeStkDim(m_dEndStake);
    m_roadStake.DimBCStake(AutoApp());
    return true;
}

// Labels one continuous stake as a manual label. A stake off the road is ignored without a
// message. No undo mark is set here, so when DimPPCStake calls it the labels fall under that
// mode's mark.
void CStakeDim::SpeStkDim(double stake) {
    if (!m_bInit) return;
    LoadBrokenChain();
    const double step = DL::GetDoublePrec(-1);
    if (stake < m_dStartStake - step || stake > m_dEndStake + step) return;
    DimAt(stake, ManualApp(), CString());
}

void CStakeDim::PickDim() {
    if (!m_bInit) return;
    LoadBrokenChain();
    KV::UndoM();
    resbuf saved;
    // Remembered because the O keyword changes the user's object snap; it is written back after
    // the loop only if it could be read.
    const bool haveMode = acedGetVar(L"OSMODE", &saved) == RTNORM;
    for (;;) {
        // Applies to the next input call alone, so it is repeated in each round.
        acedInitGet(0, L"O o");
        ads_point picked;
        const int rc = acedGetPoint(nullptr, L"\n 回车退出 / 设定捕捉O / 点取桩号标注点:", picked);
        if (rc == RTKWORD) {
            resbuf snap;
            snap.restype = RTSHORT;
            // Snap to endpoints.
            snap.resval.rint = 1;
            acedSetVar(L"OSMODE", &snap);
            continue;
        }
        // Enter, Escape or an error ends the loop; labels already drawn remain.
        if (rc != RTNORM) break;
        AcDbObjectId element;
        const AcGePoint3d at(picked[0], picked[1], picked[2]);
        AcGePoint3d onRoad;
        // The pick need not lie on the axis: the closest point on the road is what gets labelled.
        if (CurvePub::GetClosestObj_Pt(m_roadStake.m_arrPiece, at, element, onRoad) < 0 || element.isNull())
            continue;
        CStakeDimUnit unit;
        unit.m_sAppName = ManualApp();
        unit.m_pt = onRoad;
        unit.m_idAxis = element;
        if (!m_roadStake.Pt_GetZh(element, onRoad, unit.m_dStake) ||
            !m_roadStake.GetRoadAng(element, onRoad, unit.m_dAng))
            continue;
        Draw(unit);
    }
    if (haveMode) acedSetVar(L"OSMODE", &saved);
}

void CStakeDim::InputDim() {
    if (!m_bInit) return;
    LoadBrokenChain();
    KV::UndoM();
    CString letters;
    // The user reads and types stakes as the chain numbers them, so the continuous range is
    // converted for the prompt.
    const double start = m_roadStake.m_brokenChain.AdjustStake(m_dStartStake, letters);
    const double end = m_roadStake.m_brokenChain.AdjustStake(m_dEndStake, letters);
    CString format, startText, endText;
    // Builds the format from the precision: 3 gives "%.3f".
    format.Format(L"%%.%df", m_nPrec);
    startText.Format(format, start);
    endText.Format(format, end);
    const CString prompt = L"\n 回车退出/输入要标注的桩号(" + startText + L"--" + endText + L")" + L":";
    double shownStart = start, shownEnd = end; // the stakes as the prompt shows them
    // Typed values are checked against the rounded limits. An end of 812.3456 is shown as 812.346,
    // and a user who types exactly that is measured against 812.346.
    KV::ReadPlainNumber(startText, shownStart);
    KV::ReadPlainNumber(endText, shownEnd);
    const double step = DL::GetDoublePrec(-1);
    for (;;) {
        ads_real value = 0;
        if (acedGetReal(prompt, &value) != RTNORM) break;
        if (value <= shownStart - step || value >= shownEnd + step) continue;
        if (!m_roadStake.m_brokenChain.IsHaveStake(value)) {
            acutPrintf(L"\n 错误:受断链影响,桩号%.3f不存在,请重试", value);
            continue;
        }
        CArray<double, double> stakes;
        // Where a chain makes numbers repeat, one typed stake can stand for several places on the
        // road; each of them is labelled.
        m_roadStake.m_brokenChain.GetRealStake(value, stakes);
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            DimAt(stakes[i], ManualApp(), CString());
    }
}

// ---------------------------------------------------------------------------
// Refreshing existing labels.

bool CStakeDim::GetStakeXData(const wchar_t* stakeCode, CStakeDimUnit& unit, AcDbObjectId entity) const {
    // Reads a label back from its extended data. The whole application name is compared, so code A
    // does not pick up labels of A1, and an automatic entry is preferred to a manual one. On false
    // the unit is unchanged.
    OxData data(entity);
    CStringArray names;
    data.GetAllAppName(names);
    const CString code = stakeCode != nullptr ? stakeCode : L"";
    const CString automatic = kAutoPrefix + code, manual = kManualPrefix + code;
    CString app;
    for (INT_PTR i = 0; i < names.GetSize() && app.IsEmpty(); ++i)
        if (names[i].CompareNoCase(automatic) == 0) app = automatic;
    for (INT_PTR i = 0; i < names.GetSize() && app.IsEmpty(); ++i)
        if (names[i].CompareNoCase(manual) == 0) app = manual;
    if (app.IsEmpty()) {
        DebugPrintf(L"\n find app failed...:%s", static_cast<const wchar_t*>(code));
        return false;
    }
    double stake = 0;
    // A lead line carries the style only: no stake, no label of its own.
    if (data.GetxData(app, 1040, stake) < 0) return false;
    CString name;
    // The name is optional: without it the string stays empty, which marks a label that is not a
    // feature point.
    data.GetxData(app, 1000, name);
    unit.m_sAppName = app;
    unit.m_dStake = stake;
    unit.m_sPointName = name;
    return true;
}

// Several entities can carry the same stake; this lets SearchStakeEnt make one unit of them.
bool CStakeDim::IsElementExist(const CArray<CStakeDimUnit, CStakeDimUnit&>& units, double stake) {
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        if (KV::IsDoubleEQ(units[i].m_dStake, stake, kConfiguredTol)) return true;
    return false;
}

// Rebuilds units from the labels in the drawing, one per stake, the first entity found supplying
// application and name. Point and angle are computed from the given road and not read from the old
// label, so labels follow an axis that has moved. Stakes no longer on the road are dropped.
bool CStakeDim::SearchStakeEnt(const wchar_t* stakeCode, const CRoadStake& road,
                               CArray<CStakeDimUnit, CStakeDimUnit&>& units) {
    const CString apps = DL::StakeLabelApps(stakeCode);
    modulekit::RbList filter;
    // Matches by entity type, layer and extended data: -3 opens the extended data part and 1001
    // names the applications.
    filter.Add(acutBuildList(0, L"LWPOLYLINE,LINE,CIRCLE", 8, CStakeDimUnit::m_sLayer, -3, 1001,
                             static_cast<const wchar_t*>(apps), 0));
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), set) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        CStakeDimUnit unit;
        if (!GetStakeXData(stakeCode, unit, id)) {
            DebugPrintf(L"\nUnexpect continue:%d", static_cast<int>(i));
            continue;
        }
        if (IsElementExist(units, unit.m_dStake)) continue;
        AcGePoint3d point;
        AcDbObjectId element;
        double angle = 0;
        if (!road.Zh_GetPt(unit.m_dStake, point, element) || !road.GetRoadAng(element, point, angle))
            continue;
        unit.m_pt = point;
        unit.m_idAxis = element;
        unit.m_dAng = angle;
        unit.m_pBrokenChain = const_cast<CBrokenChain*>(&road.m_brokenChain);
        units.Add(unit);
    }
    // Selection sets are a limited resource; every path after a successful acedSSGet comes through
    // here.
    acedSSFree(set);
    return units.GetSize() > 0;
}

// Redraws the existing labels of one road; junctions are not handled, as Set is called with false.
// The last flag changes the messages only: the labels are erased and drawn again in full either
// way.
bool CStakeDim::RefreshExist(const wchar_t* stakeCode, CStakeDimUpdate& update, bool elevationOnly) {
    const CString code = stakeCode != nullptr ? stakeCode : L"";
    if (!Set(code, false)) return false;
    LoadBrokenChain();
    CArray<CStakeDimUnit, CStakeDimUnit&> units;
    // Must come before DelZhDim, since the labels are the only record of which stakes were marked.
    // If none is found, the drawing is left untouched.
    if (!SearchStakeEnt(code, m_roadStake, units)) {
        DebugPrintf(L"\nUnexpect search old failed...");
        return false;
    }
    update.BackUpDwg();
    update.SetTipMsg(elevationOnly ? L"动态更新：\n正在更新桩号标注高程值" : L"动态更新：\n正在更新桩号标注");
    update.AddUpdateLog(0, elevationOnly ? L"更新桩号标注高程值" : L"更新桩号标注");
    CRoadStake::DelZhDim(code);
    acedUpdateDisplay();
    // Automatic unnamed stakes at a chain point are dropped here too, because DimBCStake labels
    // those points again below.
    LeaveOutChainPoints(m_roadStake.m_brokenChain, units);
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        Draw(units[i]);
    m_roadStake.DimBCStake(AutoApp());
    return true;
}

// ---------------------------------------------------------------------------
// Choosing the line; the settings.

void CStakeDim::DimStyleSet() {
    CStakeDimSetingDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
}

// Finds the road to label, asking the user only when the drawing holds more than one. ids is
// emptied at the start, and stakeCode is set only on success.
bool CStakeDim::SelectDimAxis(AcDbObjectIdArray& ids, CString& stakeCode, bool junction) {
    ids.setLogicalLength(0);
    const CString prefix = DL::StakeDefPrefix(junction);
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, L"Line,Arc,*Polyline", 8, AxisLayer(junction), -3, 1001,
                             static_cast<const wchar_t*>(DL::StakeDefPattern(junction)), 0));
    ads_name all;
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), all) != RTNORM) {
        KV::MsgOk(nullptr, L"当前图中没有桩号线,请定义桩号线后再用标注桩号命令!");
        return false;
    }
    std::int32_t total = 0;
    acedSSLength(all, &total);
    ads_name first;
    AcDbObjectId firstId;
    const bool haveFirst =
        total > 0 && acedSSName(all, 0, first) == RTNORM && acdbGetObjectId(firstId, first) == Acad::eOk;
    acedSSFree(all);
    if (!haveFirst) return false;
    CString app = StakeApp(firstId, prefix);
    AcDbObjectIdArray road = stakemodel::SelectByApp(app, AxisLayer(junction), nullptr, false);
    // Compares the entities of the first road with the total. If 12 axis entities exist and all 12
    // belong to it, there is no choice to offer; if 7 do, the user picks.
    if (road.length() != total) {
        const wchar_t* prompts[2] = {junction ? L"\n 回车退出 / 选择要标注交叉口路脊线:"
                                              : L"\n 回车退出 / 选择要标注的道路中心线:",
                                     L""};
        ads_name picked;
        // ":S" limits the selection to a single pick and ":$" makes the call use the two prompts
        // given. The filter is the same as above, so only axis entities can be picked.
        if (acedSSGet(L":S:$", prompts, nullptr, filter.Head(), picked) != RTNORM) return false;
        ads_name one;
        AcDbObjectId pickedId;
        std::int32_t n = 0;
        acedSSLength(picked, &n);
        const bool ok =
            n > 0 && acedSSName(picked, 0, one) == RTNORM && acdbGetObjectId(pickedId, one) == Acad::eOk;
        acedSSFree(picked);
        if (!ok) return false;
        app = StakeApp(pickedId, prefix);
        if (app.IsEmpty()) return false;
        road = stakemodel::SelectByApp(app, AxisLayer(junction), nullptr, false);
    }
    if (road.length() == 0) return false;
    ids = road;
    stakeCode = DL::StakeCodeOfApp(app, junction);
    return true;
}

// ---------------------------------------------------------------------------
// PCCPointChar.xml.

bool CStakeDim::ReadFromXmlFile(const wchar_t* path, std::vector<PPCPointDimStr>& tables) {
    if (!Exists(path)) return false;
    try {
        XmlReader reader(path);
        while (reader.Read()) {
            // An element counts as a table if it has at least nine attributes. The root written by
            // SaveToXmlFile has just its version, so it is passed over.
            if (reader.NodeType() != XmlNodeType_Element || reader.AttributeCount() < 9) continue;
            PPCPointDimStr table;
            table.m_sName = reader.Name();
            // The keys are not checked; a file with its attributes in another order would fill the
            // wrong fields.
            for (int i = 0; i < 9; ++i)
                *Field(table, i) = reader.GetAttributeAt(i);
            tables.push_back(table);
        }
        reader.Close();
    } catch (CXmlException* e) {
        // The exception is thrown by pointer and has to be deleted by whoever catches it.
        e->Delete();
        KV::ShowMessage(L"读取文件失败，请检查文件格式是否正确!", L"");
        return false;
    }
    return true;
}

bool CStakeDim::SaveToXmlFile(const wchar_t* path, const std::vector<PPCPointDimStr>& tables) {
    // Rewrites an existing file but does not create one; Set puts the user's copy in place
    // beforehand.
    if (!Exists(path)) return false;
    try {
        XmlWriter writer(path);
        writer.SetIndent(1);
        writer.SetIndentation(4);
        writer.WriteStartDocument();
        writer.WriteStartElement(kRoot);
        writer.WriteAttribute(L"version", L"1");
        for (const PPCPointDimStr& table : tables) {
            // The table's name becomes the element's name, so it has to be a valid XML name.
            // ReadFromXmlFile takes it back from there.
            writer.WriteStartElement(table.m_sName);
            for (int i = 0; i < 9; ++i)
                writer.WriteAttribute(kPointKeys[i], Field(table, i));
            writer.WriteEndElement();
        }
        writer.WriteEndElement();
        writer.WriteEndDocument();
        writer.Flush();
        writer.Close();
    } catch (CXmlException* e) {
        e->Delete();
        return false;
    }
    return true;
}
