// Curve parameter tables: settings, the three commands, the update entry,
// the arc pair split, the values of the table and the table itself.
#include "roadcore/curvetools/curveparamlabel.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "modulekit/rbchain.h"
#include "win/files.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using ge::kPi;
// The table turns by π when its angle lies in (π/2, 3π/2], by this slack.
constexpr double kTableFlipSlack = 0.001;
// A spiral shift or tangent offset at most this is not shown.
constexpr double kShownShift = 0.001;
// Distance of an automatically placed table from the chord's middle, paper
// millimetres; the table then moves left by 3.5 caption cells.
constexpr double kTableDistance = 160.0;
constexpr double kTableShiftCells = 3.5;
constexpr const wchar_t* kIpNumberApp = L"ICDIM_INTERPT";
constexpr const wchar_t* kIpNumberKey = L"序号";
// Together with kDeflectionKey this names the cells that hold two values on a curve with two IPs.
// GetDimStr matches them to build the text and DimOne matches them to widen the column, so both
// places must know any further key of this sort.
constexpr const wchar_t* kIpStakeKey = L"交点桩号";
constexpr const wchar_t* kDeflectionKey = L"转角";
constexpr const wchar_t* kCurvePick = L"\n 回车退出 / 请选择要标注的平曲线:";
constexpr const wchar_t* kWrongPick = L"\n没有选中指定实体,请重新选择.";

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The IP number the IP labels stored on the entity; -1 without one.
int IpTag(AcDbObjectId id) {
    if (id.isNull()) return -1;
    int value = -1;
    OxData data(id);
    // A negative result from GetxData means no such value is stored, and a stored negative number
    // passes through unchanged; callers treat anything below zero as no tag.
    return data.GetxData(kIpNumberApp, 1070, value) < 0 ? -1 : value;
}

CString Fixed(double value, int decimals) {
    return DL::FormatString(value, decimals, true);
}

AcGeVector3d Turned(double x, double y, double angle) {
    // Counterclockwise rotation about the origin with z dropped: (1, 0) turned by π/2 becomes (0,
    // 1).
    const double c = std::cos(angle), s = std::sin(angle);
    return AcGeVector3d(x * c - y * s, x * s + y * c, 0);
}

// A cell "key;caption" as its key and caption without surrounding blanks; false
// when it does not yield both.
bool SplitCell(const CString& cell, CString& key, CString& caption) {
    const int at = cell.Find(L';');
    if (at < 0) return false;
    key = cell.Left(at);
    caption = cell.Mid(at + 1);
    // Only the text between the first and second semicolon is the caption. "T1;Tangent;x" gives
    // the key "T1" and the caption "Tangent".
    const int more = caption.Find(L';');
    if (more >= 0) caption = caption.Left(more);
    key.Trim();
    caption.Trim();
    return !key.IsEmpty() && !caption.IsEmpty();
}

// The road's parameter label application for a curve: from its first
// drawn element's road (stake code, else road name), else the element's
// handle.
CString LabelApp(const HhQx::CQxData& curve) {
    // The first element is tried before the curve as a whole. An empty result means that neither
    // gave a name, and tables then go without extended data.
    wchar_t name[256] = {};
    if (curve.m_qxdyArr.GetSize() > 0 &&
        YUXDimPub::GetAppName(YUXDimPub::DimSpiralParam, curve.m_qxdyArr[0].entId, name, false))
        return name;
    if (YUXDimPub::GetAppName(YUXDimPub::DimSpiralParam, curve, name)) return name;
    return CString();
}

// Whether the entity carries extended data of exactly that application.
bool HasApp(AcDbObjectId id, const wchar_t* app) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    // The caller owns the chain that xData returns, so it is released here even though only its
    // presence matters.
    resbuf* data = entity->xData(app);
    const bool found = data != nullptr;
    acutRelRb(data);
    return found;
}

modulekit::RbChain AxisFilter(const wchar_t* types) {
    // Group code 0 takes a comma separated list of type names with wildcards, code 8 the layer; an
    // entity must match both to be accepted.
    return modulekit::RbChain(acutBuildList(RTDXF0, types, 8, L"AXIS", 0));
}

// One entity of the types on "AXIS": a pick of anything else is asked
// again; false for empty space, Enter or cancel.
bool PickAxis(const wchar_t* types, const wchar_t* prompt, AcDbObjectId& picked) {
    const modulekit::RbChain filter = AxisFilter(types);
    for (;;) {
        CString keywords;
        AcGePoint3d point;
        const int rc = DL::mentsel(prompt, keywords, filter.get(), picked, point);
        if (rc == 2) return true;
        if (rc != 0) return false;
        acutPrintf(kWrongPick);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Settings

CDimPCCParam::CDimPCCParam() = default;

void CDimPCCParam::SetDimStyle(int mode) {
    m_nMode = mode;
}

// A setting that can't be read gets its fallback and a trace line, so the result is true in every
// case. The fallbacks are 1:1000, three decimals, and zero for both the angle format and the angle
// precision.
bool CDimPCCParam::ForDraw() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) {
        scale = 1000;
        DebugPrintf(L"\n 取出图比例失败!");
    }
    if (!DL::GetDimPrec(m_nDecimals)) {
        m_nDecimals = 3;
        DebugPrintf(L"\n 取标注精度失败!");
    }
    if (!DL::GetAngForm(m_nAngleFormat)) {
        m_nAngleFormat = 0;
        DebugPrintf(L"\n 取角度格式失败!");
    }
    if (!DL::GetAngPrec(m_nAnglePrecision)) {
        m_nAnglePrecision = 0;
        DebugPrintf(L"\n 取角度精度失败!");
    }
    // Lengths are configured for 1:1000 and multiplied by this factor: 1:500 gives 0.5, 1:2000
    // gives 2.
    m_dScaleFactor = scale / 1000.0;
    // Clears a style from an earlier Init, so that a name that isn't found below leaves no stale
    // id behind.
    m_textStyleId = AcDbObjectId::kNull;
    return true;
}

void CDimPCCParam::Init(int direction, int doubleFrame, int groupTable,
                        const std::vector<PCCParamStyle>& styles, const wchar_t* threeCellStyle,
                        const wchar_t* fiveCellStyle, const wchar_t* defaultStyle, int position, int drawGrid,
                        double textHeight, const wchar_t* textStyle) {
    // Has to come first: the text height below is multiplied by the scale factor that ForDraw
    // sets, and the text style id it resets is filled in at the end. A height of 3 at 1:2000 is
    // stored as 6.
    ForDraw();
    m_nDirection = direction;
    m_nDoubleFrame = doubleFrame;
    m_nGroupTable = groupTable;
    m_styles = styles;
    m_sThreeCellStyle = threeCellStyle ? threeCellStyle : L"";
    m_sFiveCellStyle = fiveCellStyle ? fiveCellStyle : L"";
    m_sDefaultStyle = defaultStyle ? defaultStyle : L"";
    m_nPosition = position;
    m_nDrawGrid = drawGrid;
    m_dTextHeight = textHeight * m_dScaleFactor;
    m_sTextStyle = textStyle ? textStyle : L"";
    AcDbDatabase* db = WorkingDb();
    AcDbTextStyleTable* table = nullptr;
    // Without a database, a style name or an open table the null style id from ForDraw stands.
    // Nothing is open yet at this point, so there is nothing to close.
    if (db == nullptr || m_sTextStyle.IsEmpty() || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbObjectId id;
    if (table->getAt(m_sTextStyle, id) == Acad::eOk) m_textStyleId = id;
    // The table is a plain pointer opened for reading, so it must be closed by hand whether or not
    // the name was found.
    table->close();
}

bool CDimPCCParam::Draw() {
    // Mode 0 takes a selection set, 1 a single pick with a given corner, 2 a whole centre line.
    // The results of the commands are dropped, so the return value does not tell whether a table
    // was drawn.
    switch (m_nMode) {
    case 0:
        AutoDim();
        break;
    case 1:
        SelDim();
        break;
    case 2:
        RouteDim();
        break;
    default:
        break;
    }
    return true;
}

// Besides returning the sizes, this sets the IP prefix and the first IP number in the object. It
// therefore has to run before any number is worked out and before DimOne builds its texts.
CDimPCCParam::Measures CDimPCCParam::ReadMeasures() {
    Measures m;
    CString path;
    INISetting ini;
    if (DL::CheckKvvrcfgIni(path)) ini.SetFilePath(path);
    constexpr const wchar_t* section = L"互通式立交标注";
    auto value = [&](const wchar_t* key, double fallback) {
        // The fallback is scaled as well as the configured value: the caption width of 20 becomes
        // 40 at 1:2000.
        return KV::GetSettingNumber(ini, key, fallback, section) * m_dScaleFactor;
    };
    m.frameGap = value(L"双线边框间距", 0.75);
    m.thickWidth = value(L"粗线宽度", 0.2);
    m.textGap = value(L"文字与边框距离", 1.0);
    m.captionWidth = value(L"字段宽", 20.0);
    m.valueWidth = value(L"标注内容宽", 20.0);
    m_sIpPrefix = ini.GetSetting(L"交点前缀", L"JD", L"交点标注");
    m_nFirstIpNumber = KV::GetSettingInteger(ini, L"起始交点序号", 1, L"交点标注");
    return m;
}

// ---------------------------------------------------------------------------
// Commands

bool CDimPCCParam::IsExist(const HhQx::CQxData& curve, const HhQx::CurveArray& curves) {
    // One shared element entity is enough to call two curves the same. Null ids are passed over,
    // since elements without an entity would otherwise match each other.
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = curve.m_qxdyArr[i].entId;
        if (id.isNull()) continue;
        for (INT_PTR j = 0; j < curves.GetSize(); ++j)
            for (INT_PTR k = 0; k < curves[j].m_qxdyArr.GetSize(); ++k)
                if (curves[j].m_qxdyArr[k].entId == id) return true;
    }
    return false;
}

bool CDimPCCParam::AutoDim() {
    const modulekit::RbChain filter = AxisFilter(L"Arc,*POLYLINE");
    const wchar_t* prompts[2] = {kCurvePick, kCurvePick};
    ads_name set;
    // With the ":$" option the two strings are the prompts for adding and for removing entities,
    // which is why the same text is passed twice.
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    HhQx::CurveArray curves;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity;
        if (acedSSName(set, i, entity) != RTNORM) continue;
        HhQx::CQxData curve;
        // Any selected element leads to its whole curve, so picking the spirals and the arc of one
        // curve yields the same record several times; only the first is kept. Entities that give
        // no curve are skipped silently.
        if (!curve.GetQxData(entity, true) || IsExist(curve, curves)) continue;
        curves.Add(curve);
    }
    // Selection sets are a limited resource that must be freed; the loop above has no early
    // return, so this is reached once the set exists.
    acedSSFree(set);
    if (curves.IsEmpty()) return false;
    // The list keeps the order of the selection, and the position in it sets the number of a curve
    // whose entities carry no IP tag.
    Dim_Ror_One(curves);
    return true;
}

bool CDimPCCParam::SelDim() {
    AcDbObjectId picked;
    // Both the curve and the corner are asked for before anything is computed, so a cancel at
    // either prompt leaves the drawing as it was.
    if (!PickAxis(L"Arc,*POLYLINE", kCurvePick, picked)) return false;
    ads_point corner;
    if (acedGetPoint(nullptr, L"\n 请选择左上角点", corner) != RTNORM) return false;
    HhQx::CQxData curve;
    if (!curve.GetQxData(picked, true)) {
        DebugPrintf(L"\n 计算平曲线失败!");
        return false;
    }
    const Measures m = ReadMeasures();
    wchar_t app[256] = {};
    // The picked entity's own road is asked first, the curve's label application second. At most
    // 255 characters are copied into the zeroed buffer, which keeps the terminator in place.
    if (!YUXDimPub::GetAppName(YUXDimPub::DimSpiralParam, picked, app, false))
        std::wcsncpy(app, LabelApp(curve).GetString(), 255);
    const AcGePoint3d at(corner[0], corner[1], corner[2]);
    // Types 7 and 8 are two arcs with an IP each. They are split so that each arc can have a table
    // of its own.
    if (curve.nQxType == 7 || curve.nQxType == 8) {
        HhQx::CQxData first, second;
        int n1 = -1, n2 = -1;
        if (!SplitArcPair(curve, first, second, n1, n2)) {
            DebugPrintf(L"\n 不能拆分圆圆曲线!");
            return false;
        }
        if (n1 == -1) n1 = m_nFirstIpNumber - 1;
        if (n2 == -1) n2 = m_nFirstIpNumber;
        // Only the half whose arc was picked gets its table. A pick that matches neither half
        // draws nothing.
        if (first.m_qxdyArr[0].entId == picked)
            DimOne(n1, first, app, m.captionWidth, m.frameGap, m.textGap, m.valueWidth, m.thickWidth, false,
                   at);
        else if (second.m_qxdyArr[0].entId == picked)
            DimOne(n2, second, app, m.captionWidth, m.frameGap, m.textGap, m.valueWidth, m.thickWidth, false,
                   at);
        return true;
    }
    DimOne(m_nFirstIpNumber, curve, app, m.captionWidth, m.frameGap, m.textGap, m.valueWidth, m.thickWidth,
           false, at);
    return true;
}

void CDimPCCParam::DimIndexed(int index, const HhQx::CQxData& curve, const wchar_t* appName,
                              const Measures& m) {
    // DimOne works out its own anchor when it places automatically, so this corner serves only to
    // fill the argument.
    const AcGePoint3d none;
    if (curve.nQxType == 7 || curve.nQxType == 8) {
        HhQx::CQxData first, second;
        int n1 = -1, n2 = -1;
        if (!SplitArcPair(curve, first, second, n1, n2)) {
            DebugPrintf(L"\n 不能拆分圆圆曲线!");
            return;
        }
        // Numbers from the entity tags win; -1 means untagged. The second arc then takes the
        // number of its position and the first arc one less: with a first number of 1 and index 2
        // the arcs become 2 and 3.
        if (n1 == -1) n1 = m_nFirstIpNumber + index - 1;
        if (n2 == -1) n2 = m_nFirstIpNumber + index;
        DimOne(n1, first, appName, m.captionWidth, m.frameGap, m.textGap, m.valueWidth, m.thickWidth, true,
               none);
        DimOne(n2, second, appName, m.captionWidth, m.frameGap, m.textGap, m.valueWidth, m.thickWidth, true,
               none);
        return;
    }
    DimOne(m_nFirstIpNumber + index, curve, appName, m.captionWidth, m.frameGap, m.textGap, m.valueWidth,
           m.thickWidth, true, none);
}

bool CDimPCCParam::RouteDim() {
    AcDbObjectId picked;
    if (!PickAxis(L"LINE,ARC,*POLYLINE", L"\n 回车退出 / 请选择道路中心线:", picked)) return false;
    HhQx::CurveArray all;
    // Collects the curves of the whole road from the one picked element, which may also be a line,
    // unlike in the other two commands.
    if (!HhQx::GetQxDataArr_NoDefineZh(picked, all, true)) {
        DebugPrintf(L"\n GetQxDataArr_NoDefineZh 失败!");
        return false;
    }
    HhQx::CurveArray kept;
    // Type 0 records are dropped before numbering, so the index passed to DimIndexed counts only
    // the curves that get tables and the numbers run on without gaps.
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i].nQxType != 0) kept.Add(all[i]);
    const Measures m = ReadMeasures();
    wchar_t app[256] = {};
    // One application name serves all tables of the road. The first kept curve stands in when the
    // picked entity has none, hence the check for an empty list.
    if (!YUXDimPub::GetAppName(YUXDimPub::DimSpiralParam, picked, app, false) && !kept.IsEmpty())
        std::wcsncpy(app, LabelApp(kept[0]).GetString(), 255);
    for (INT_PTR i = 0; i < kept.GetSize(); ++i)
        DimIndexed(static_cast<int>(i), kept[i], app, m);
    return true;
}

void CDimPCCParam::Dim_Ror_One(const HhQx::CurveArray& curves) {
    // Read once for the whole batch, so that all its tables share the same sizes, prefix and first
    // number.
    const Measures m = ReadMeasures();
    CString app;
    // The first curve names the application for the entire list. If it stays empty, DimOne looks
    // for a name for each curve by itself.
    if (!curves.IsEmpty() && curves[0].m_qxdyArr.GetSize() > 0) app = LabelApp(curves[0]);
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        DimIndexed(static_cast<int>(i), curves[i], app, m);
}

void CDimPCCParam::RealTimeDim(const HhQx::CurveArray& curves) {
    int direction = 0, position = 0, mode = 0, doubleFrame = 0, group = 1, grid = 1;
    CString three, five, other, textStyle;
    double height = 0;
    // The settings come from the stored configuration and not from a dialog; the values above are
    // what stays when the call leaves an argument untouched.
    HhQx::GetPqxParamDim(direction, position, mode, doubleFrame, group, grid, three, five, other, textStyle,
                         height);
    if (g_pVorlAppInfo == nullptr) return;
    const CVorlAppInfo& info = *g_pVorlAppInfo;
    CString path, system;
    path.Format(L"%s\\PCCParamDimStyle.xml", info.UserSettingsDir());
    // The user's own style file comes first; the installed one is only a template to copy from. If
    // both are absent no table is touched, because the return comes before any erasing.
    if (!PathFileExists(path)) {
        system.Format(L"%s\\Interchange\\sys\\PCCParamDimStyle.xml", info.Location());
        if (!PathFileExists(system)) {
            DebugPrintf(L"\nunexpect file NotExist:%s", system.GetString());
            return;
        }
        // TRUE makes the copy fail if the target exists, so a user's edited styles can't be
        // overwritten.
        CopyFile(system, path, TRUE);
    }
    std::vector<PCCParamStyle> styles;
    YUXDimPub::ReadFromXmlFile(path, styles);
    SetDimStyle(0);
    Init(direction, doubleFrame, group, styles, three, five, other, position, grid, height, textStyle);
    // Called directly and not through Draw, as mode 0 would ask the user for a selection.
    Dim_Ror_One(curves);
}

// ---------------------------------------------------------------------------
// Erasing

bool CDimPCCParam::DelOldDim(const HhQx::CQxData& curve, ads_name group, ads_name firstElement,
                             CString& handle, CString linkApp) {
    // The outputs are cleared before the first test, so a caller that ignores the result still
    // finds null names and an empty handle after an early return.
    group[0] = group[1] = 0;
    firstElement[0] = firstElement[1] = 0;
    handle.Empty();
    if (curve.m_qxdyArr.GetSize() < 1) return false;
    const AcDbObjectId first = curve.m_qxdyArr[0].entId;
    if (first.isNull()) return false;
    // Set before the link is looked up, so the first element is returned even for a curve that has
    // no table yet.
    Tarvel::objIdToAdsName(first, firstElement);
    OxData link(first);
    // The link is a handle string on the first element, written by DimOne. The way back is
    // element, handle, group, group members.
    if (link.GetxData(linkApp, 1000, handle) < 0 || handle.IsEmpty()) return false;
    AcDbObjectId groupId;
    if (Tarvel::handleStrToObjId(WorkingDb(), handle, groupId, false) != Acad::eOk) return false;
    AcDbObjectIdArray members;
    {
        // The inner scope closes the group before the first member is erased; only the collected
        // ids are needed from then on.
        AcDbObjectPointer<AcDbGroup> opened(groupId, AcDb::kForRead);
        if (opened.openStatus() != Acad::eOk) return false; // not a group: left alone
        opened->allEntityIds(members);
    }
    Tarvel::objIdToAdsName(groupId, group);
    // The road's own label application; a road named by neither stake code
    // nor road name tags its tables by an element's handle, so any
    // parameter label counts there.
    wchar_t roadApp[256] = {};
    const bool named = YUXDimPub::GetAppName(YUXDimPub::DimSpiralParam, first, roadApp, false);
    bool erased = false;
    for (int i = 0; i < members.length(); ++i) {
        // Entities that were put into the group without the label application stay in the drawing;
        // with a road name it must be exactly that road's application.
        if (named ? !HasApp(members[i], roadApp) : !DL::IsHaveApp(members[i], L"DimSpiralParam_*")) continue;
        // The call stands left of the || so that it runs for each member; the other way round the
        // first success would stop all further erasing.
        erased = KV::Erase(members[i]) || erased;
    }
    return erased;
}

bool CDimPCCParam::DelOldDim(const HhQx::CurveArray& curves) {
    bool erased = false;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        ads_name group, first;
        CString handle;
        // Here too the call must come first, or the tables after the first erased one would
        // remain.
        erased = DelOldDim(curves[i], group, first, handle, kCurveTableLinkApp) || erased;
    }
    return erased;
}

// ---------------------------------------------------------------------------
// Splitting an arc pair

bool SplitArcPair(const HhQx::CQxData& pair, HhQx::CQxData& first, HhQx::CQxData& second, int& firstNumber,
                  int& secondNumber) {
    if (pair.nQxType != 7 && pair.nQxType != 8) return false;
    if (pair.m_qxdyArr.GetSize() < 2) return false;
    HhQx::CQxData copy = pair;
    double t1 = 0, t2 = 0;
    // Only success matters here, and t1 and t2 are not used further. The calculation runs on a
    // copy, so the record that the halves are built from stays as it came in.
    if (!copy.CalcCurveT(t1, t2)) return false;
    // The tag on the second arc is the number of the second IP, and the first IP is one less: tag
    // 5 gives 4 and 5. Untagged pairs return -1 twice and leave the numbering to the caller.
    const int tag = IpTag(pair.m_qxdyArr[1].entId);
    firstNumber = tag < 0 ? -1 : tag - 1;
    secondNumber = tag < 0 ? -1 : tag;

    // Turns one arc into a record of its own with a single IP. Everything not set here, such as
    // the start angle, start stake and turn of the pair, is carried over, which is right for the
    // first arc and is replaced below for the second.
    auto half = [](const HhQx::CQxData& from, const HhQx::CQxdy& element, const AcGePoint3d& ip) {
        HhQx::CQxData out = from;
        out.m_qxdyArr.RemoveAll();
        HhQx::CQxdy only = element;
        only.nIndex = -1;
        out.m_qxdyArr.Add(only);
        out.m_spt = element.spt;
        out.m_ept = element.ept;
        out.nQxType = 10;
        out.nJdType = 1;
        out.m_jd = ip;
        out.m_traversePts.removeAll();
        out.m_traversePts.append(element.spt);
        // The IP goes in twice, which keeps the traverse at four points: start, IP, IP, end.
        out.m_traversePts.append(ip);
        out.m_traversePts.append(ip);
        out.m_traversePts.append(element.ept);
        return out;
    };
    first = half(pair, pair.m_qxdyArr[0], pair.m_jd1);
    second = half(pair, pair.m_qxdyArr[1], pair.m_jd2);
    HhQx::CQxData endOfFirst = first;
    // The second arc begins in the direction in which the first one ends, so the first half must
    // be complete before this step.
    second.dAng0 = ge::normalizeAngle(endOfFirst.CalcEndAngle());
    // With a pair starting at 1000 and a first arc 120 long, the second arc starts at 1120.
    second.dStartStk = pair.dStartStk + pair.m_qxdyArr[0].L;
    // The second arc may turn the other way, so its side is taken from its own element and not
    // from the pair.
    second.k = pair.ElementTurn(1);
    // A record with one IP is read through dTurnAng1, so the pair's second angle moves there.
    second.dTurnAng1 = pair.dTurnAng2;
    return true;
}

// ---------------------------------------------------------------------------
// Values

CString CDimPCCParam::GetDimStr(int number, const wchar_t* key, const HhQx::CQxData& source) {
    // Each call works out all the values of the curve and then picks one by key. The stake branch
    // reads element 0, so a curve without elements has to leave here.
    if (source.m_qxdyArr.GetSize() < 1 || key == nullptr) return CString();
    // The tangent calculation may rework the record: it runs on a copy.
    const HhQx::CQxData& curve = source;
    HhQx::CQxData work = source;
    double T1 = 0, T2 = 0;
    // A failed calculation blanks only the cells that show tangents or IP stakes; radii, lengths
    // and angles are still given.
    const bool tangents = work.CalcCurveT(T1, T2);
    T1 = std::fabs(T1);
    T2 = std::fabs(T2);

    double R1 = 0, R2 = 0, A1 = 0, A2 = 0, A3 = 0, Ls1 = 0, Ls2 = 0, Ls3 = 0, L = 0;
    int arcs = 0, spirals = 0, tag = -1;
    bool secondShift = false;
    // Collects the elements in road order. The first arc fills R1 and later ones R2; the first two
    // spirals fill their own slots and any further one goes to the third.
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const HhQx::CQxdy& e = curve.m_qxdyArr[i];
        if (e.nType == 1) {
            (arcs++ == 0 ? R1 : R2) = e.R1;
        } else if (e.nType == 2) {
            ++spirals;
            if (spirals == 1) {
                A1 = e.A;
                Ls1 = e.L;
            } else if (spirals == 2) {
                A2 = e.A;
                Ls2 = e.L;
            } else {
                A3 = e.A;
                Ls3 = e.L;
            }
            // Looks for the closing spiral: the second one with one IP, the third or later with
            // two. It counts only if the radius at one of its ends is 1e8 within the tolerance.
            const bool marks = (curve.nJdType == 1 && spirals == 2) || (curve.nJdType == 2 && spirals >= 3);
            if (marks && (std::fabs(e.R1 - 1e8) < road::kSameRadius || std::fabs(e.R2 - 1e8) < road::kSameRadius))
                secondShift = true;
        }
        L += e.L;
        // Overwritten on each pass, so the tag of the last element is the one that counts.
        tag = IpTag(e.entId);
    }
    if (curve.nQxType == 2 && curve.m_qxdyArr.GetSize() == 2) R1 = curve.m_qxdyArr[0].R2;

    double P1 = HhQx::Cal_HHQX_P(R1, Ls1), Q1 = HhQx::Cal_HHQX_Q(R1, Ls1);
    double P2 = HhQx::Cal_HHQX_P(R2, Ls2), Q2 = HhQx::Cal_HHQX_Q(R2, Ls2);
    // The closing spiral of a curve with one IP joins the only arc, whose radius is in R1 while R2
    // is still 0. For a spiral of 50, an arc of radius 300 and a spiral of 60, P2 and Q2 are
    // therefore taken again from 300 and 60. With two IPs the third spiral goes with R2.
    if (secondShift && curve.nJdType == 1) {
        P2 = HhQx::Cal_HHQX_P(R1, Ls2);
        Q2 = HhQx::Cal_HHQX_Q(R1, Ls2);
    } else if (secondShift && curve.nJdType == 2) {
        P2 = HhQx::Cal_HHQX_P(R2, Ls3);
        Q2 = HhQx::Cal_HHQX_Q(R2, Ls3);
    }

    bool hasPoint = false;
    AcGePoint3d labelPoint;
    double d1 = 0, d2 = 0, d12 = 0;
    // With two IPs the coordinates shown are those of the first one, m_jd1. The distances d1 and
    // d2 run from m_jd to each IP and are what T1 and T2 exceed the single tangents by.
    if (curve.nJdType == 1) {
        hasPoint = true;
        labelPoint = curve.m_jd;
    } else if (curve.nJdType == 2) {
        hasPoint = true;
        d1 = curve.m_jd.distanceTo(curve.m_jd1);
        d2 = curve.m_jd.distanceTo(curve.m_jd2);
        d12 = curve.m_jd1.distanceTo(curve.m_jd2);
        labelPoint = curve.m_jd1;
    }
    double survey[3] = {0, 0, 0};
    if (hasPoint) {
        const double drawing[3] = {labelPoint.x, labelPoint.y, labelPoint.z};
        DL::TransCoord(drawing, survey, 0);
    }
    // Path along the tangents minus the path along the curve. One IP: T1 = T2 = 100 and L = 190
    // give 10. Two IPs: T1 = T2 = 150, d1 = d2 = 50, d12 = 80 and L = 270 give 100 + 100 + 80 -
    // 270 = 10.
    double D = 0;
    if (arcs + spirals > 0)
        D = curve.nJdType == 2 ? std::fabs(T1 + T2 - d1 - d2 + d12 - L) : std::fabs(T1 + T2 - L);

    const CString k = key;
    auto is = [&k](const wchar_t* name) { return k.CompareNoCase(name) == 0; };
    auto shown = [this](double value) { return value > kShownShift ? Fixed(value, m_nDecimals) : CString(); };
    const bool twoIps = curve.nJdType == 2;

    if (is(kIpNumberKey)) {
        // A tag on the entity wins over the number handed in by the caller. Two IPs show
        // consecutive numbers, such as "JD5  JD6".
        const int n = tag < 0 ? number : tag;
        CString text;
        text.Format(L"%s%d", m_sIpPrefix.GetString(), n);
        if (twoIps) {
            CString next;
            next.Format(L"  %s%d", m_sIpPrefix.GetString(), n + 1);
            text += next;
        }
        return text;
    }
    if (is(kIpStakeKey)) {
        CString code;
        if (!DL::GetRoadStakeCode(curve.m_qxdyArr[0].entId, code) || code.IsEmpty()) return CString();
        CBrokenChain chain;
        chain.SetStakeCode(code);
        // Tested before the tangents, so these two types show the fixed text even when the tangent
        // calculation failed.
        if (curve.nQxType == 12 || curve.nQxType == 14) return L"忽略回头曲线";
        if (!tangents) return CString();
        CString letter;
        if (curve.nJdType == 1)
            return DL::StakeToDimStr(chain.AdjustStake(curve.dStartStk + T1, letter), nullptr, CString(),
                                     CString());
        if (!twoIps) return CString();
        // T1 is measured to m_jd, so d1 is taken off to reach the first IP. With a start of 1000,
        // T1 = 150, d1 = 60 and d12 = 100 the stakes are 1090 and 1190. Each raw stake is adjusted
        // for broken chainage separately, as a break may lie between the two.
        const double s1 = curve.dStartStk + (T1 - d1);
        const double s2 = s1 + d12;
        return DL::StakeToDimStr(chain.AdjustStake(s1, letter), nullptr, CString(), CString()) + L"  " +
               DL::StakeToDimStr(chain.AdjustStake(s2, letter), nullptr, CString(), CString());
    }
    if (is(L"X坐标")) return hasPoint ? Fixed(survey[0], m_nDecimals) : CString();
    if (is(L"Y坐标")) return hasPoint ? Fixed(survey[1], m_nDecimals) : CString();
    if (is(kDeflectionKey)) {
        auto angle = [this, &curve](double value) {
            wchar_t buffer[64] = {};
            acdbAngToS(value, m_nAngleFormat, m_nAnglePrecision, buffer, 64);
            CString text;
            const bool left = curve.k == -1;
            // Format 0 is plain decimal degrees without a unit, so the "d" is added here; degrees,
            // minutes and seconds already contain one.
            if (m_nAngleFormat == 0)
                text.Format(left ? L"%sd(L)" : L"%sd(R)", buffer);
            else
                text.Format(left ? L"%s(L)" : L"%s(R)", buffer);
            return text;
        };
        CString text = angle(curve.dTurnAng1);
        if (twoIps) text += L"  " + angle(curve.dTurnAng2);
        // Turns the "d" into the degree sign code of drawing text: "12.50d(R)" becomes
        // "12.50%%d(R)". Done once at the end, so it covers both angles.
        text.Replace(L"d", L"%%d");
        return text;
    }
    if (is(L"外距E") || is(L"外距E1") || is(L"外距E2")) {
        double E1 = 0, E2 = 0;
        if (!curve.CalcCurveE(E1, E2)) return CString();
        return Fixed(is(L"外距E2") ? E2 : E1, m_nDecimals);
    }
    if (is(L"曲线总长")) return Fixed(L, m_nDecimals);
    if (is(L"T1") || is(L"T2")) {
        if (!tangents || (curve.nJdType != 1 && !twoIps)) return CString();
        const bool first = is(L"T1");
        const double t = first ? T1 : T2;
        // With two IPs the tangent shown runs to the nearer IP: T1 = 150 and d1 = 60 give 90.
        return Fixed(twoIps ? t - (first ? d1 : d2) : t, m_nDecimals);
    }
    // Parameters, spiral lengths and radii the curve lacks are shown as zero, whereas shifts and
    // tangent offsets are left blank.
    if (is(L"参数A1")) return Fixed(A1, m_nDecimals);
    if (is(L"参数A2")) return Fixed(A2, m_nDecimals);
    if (is(L"参数A3")) return Fixed(A3, m_nDecimals);
    if (is(L"Ls1")) return Fixed(Ls1, m_nDecimals);
    if (is(L"Ls2")) return Fixed(Ls2, m_nDecimals);
    if (is(L"Ls3")) return Fixed(Ls3, m_nDecimals);
    if (is(L"半径R") || is(L"半径R1")) return Fixed(R1, m_nDecimals);
    if (is(L"半径R2")) return Fixed(R2, m_nDecimals);
    if (is(L"校正值D")) return Fixed(D, m_nDecimals);
    if (is(L"P1")) return shown(P1);
    if (is(L"P2")) return shown(P2);
    if (is(L"Q1")) return shown(Q1);
    if (is(L"Q2")) return shown(Q2);
    // An unknown key is not an error: the cell keeps its caption and its value stays empty.
    return CString();
}

// ---------------------------------------------------------------------------
// Placement

namespace {

// The curve's element entities as a chain from the road's start.
bool CurveChain(const HhQx::CQxData& curve, CArray<SptIdEpt, SptIdEpt&>& links) {
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) ids.append(curve.m_qxdyArr[i].entId);
    if (ids.isEmpty()) return false;
    const bool staked = DL::IsHaveApp(ids[0], L"DOZI_*");
    return CRoadStake::SortSptEntEptArr(ids, links, staked, false, true);
}

} // namespace

// Sets side to -1 for left of the road, 1 for right and 0 for on the curve. When it returns false,
// side keeps what the caller put in.
bool CDimPCCParam::PosFromRoad(const HhQx::CQxData& curve, const AcGePoint3d& point, int& side) {
    if (curve.m_qxdyArr.GetSize() < 1) {
        DebugPrintf(L"\n曲线信息错误!");
        return false;
    }
    CArray<SptIdEpt, SptIdEpt&> links;
    if (!CurveChain(curve, links)) {
        DebugPrintf(L"\n bFind = false!");
        return false;
    }
    AcDbObjectId nearestId;
    AcGePoint3d nearest;
    const int at = CurvePub::GetClosestObj_Pt(links, point, nearestId, nearest);
    if (at < 0) {
        DebugPrintf(L"\n GetClosestObj_Pt() return -1!");
        return false;
    }
    if (CurvePub::IsPtOnCurve(point, nearestId)) {
        side = 0;
        return true;
    }
    double direction = 0;
    if (!CurvePub::GetAngAtPt(links[at], nearest, direction)) {
        DebugPrintf(L"\n 判断标注点在道路的左侧还是右侧失败!");
        return false;
    }
    // The point projected onto the normal through the nearest point: to the
    // left of the direction or to its right.
    const double normal =
        (point.x - nearest.x) * -std::sin(direction) + (point.y - nearest.y) * std::cos(direction);
    // Heading along +x with the point 5 above the road, the normal part is +5, which is left. The
    // tolerance keeps rounding from deciding the side.
    if (normal > ge::kOnCurveTol) {
        side = -1;
        return true;
    }
    if (normal < -ge::kOnCurveTol) {
        side = 1;
        return true;
    }
    // Reached when the point is off the curve but has no sideways distance, for example straight
    // ahead of the curve's end.
    DebugPrintf(L"\n 判断标注点在道路的左侧还是右侧失败!");
    return false;
}

bool CDimPCCParam::GetMirrorPt(const HhQx::CQxData& curve, const AcGePoint3d& point, AcGePoint3d& mirror) {
    // Preset to the point itself, so a failed call still leaves a usable value.
    mirror = point;
    if (curve.m_qxdyArr.GetSize() < 1) {
        DebugPrintf(L"\n曲线信息错误!");
        return false;
    }
    CArray<SptIdEpt, SptIdEpt&> links;
    AcDbObjectId nearestId;
    AcGePoint3d nearest;
    if (!CurveChain(curve, links) || CurvePub::GetClosestObj_Pt(links, point, nearestId, nearest) < 0) {
        DebugPrintf(L"\n GetClosestObj_Pt() return -1!");
        return false;
    }
    // Reflection through the nearest point of the curve: nearest (10, 0) and point (10, 3) give
    // (10, -3). The height is kept.
    mirror = AcGePoint3d(2 * nearest.x - point.x, 2 * nearest.y - point.y, point.z);
    return true;
}

// ---------------------------------------------------------------------------
// The table

bool CDimPCCParam::DimOne(int number, const HhQx::CQxData& curve, const wchar_t* appName, double a, double b,
                          double c, double d, double e, bool automatic, const AcGePoint3d& corner) {
    // Held until the return, so it covers erasing the old table, drawing the new one and writing
    // the link.
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return false;
    if (!DL::MakeLayer(kCurveTableLayer, true)) DebugPrintf(L"\n 创建图层失败! %s", kCurveTableLayer);

    // The style first: a missing or empty one leaves the earlier table.
    CString styleName = m_sDefaultStyle;
    const int kind = curve.nQxType;
    const INT_PTR elements = curve.m_qxdyArr.GetSize();
    // The style follows the curve type: 1 and 12 use the three cell style, 5 and the five element
    // forms of 13 and 14 the five cell style, everything else the default.
    if (kind == 1 || kind == 12)
        styleName = m_sThreeCellStyle;
    else if (kind == 5 || ((kind == 13 || kind == 14) && elements == 5))
        styleName = m_sFiveCellStyle;
    const auto style = YUXDimPub::GetStyle(m_styles, styleName);
    if (style == m_styles.end()) {
        DebugPrintf(L"\n DimOne(),样式:%s 不存在!", styleName.GetString());
        return false;
    }
    if (style->cells[0][0].IsEmpty()) {
        DebugPrintf(L"\n 样式内容为空 %s", styleName.GetString());
        return false;
    }

    ads_name oldGroup, firstElement;
    CString oldHandle;
    DelOldDim(curve, oldGroup, firstElement, oldHandle, kCurveTableLinkApp);
    const AcDbObjectId firstId = elements > 0 ? curve.m_qxdyArr[0].entId : AcDbObjectId::kNull;

    // Height of one text line with the gap above and below: a gap of 1 and a height of 3 give 5.
    // In the arguments a is the caption width, b the distance between the frames, c the gap
    // between text and frame, d the value width and e the width of the thick frame.
    const double r = 2 * c + m_dTextHeight;
    const bool twoIps = curve.nJdType == 2;
    const bool parallel = m_nDirection == 2;
    const bool vertical = m_nDirection == 1;

    // Anchor: the outer frame's upper-left corner.
    AcGePoint3d anchor = corner;
    if (automatic) {
        AcGePoint3d m((curve.m_spt.x + curve.m_ept.x) / 2, (curve.m_spt.y + curve.m_ept.y) / 2, 0);
        AcGeVector3d v((curve.m_ept.x - curve.m_spt.x) / 2, (curve.m_ept.y - curve.m_spt.y) / 2, 0);
        // Stays -1 if PosFromRoad can't decide, so an undecided curve is handled as lying left of
        // the road.
        int side = -1;
        PosFromRoad(curve, m, side);
        const int t = curve.k;
        double turn = 0;
        AcGePoint3d mirrored;
        // Position 0 puts the table left of the road and 1 right of it; the chord's middle is
        // mirrored first if it lies on the other side. Position 2 goes to the inside of the bend,
        // where the middle already lies, and 3 to the outside. For a left curve t is -1, so
        // position 2 turns by +π/2 and position 3 by -π/2.
        switch (m_nPosition) {
        case 0:
            if (side >= 1 && GetMirrorPt(curve, m, mirrored)) m = mirrored;
            turn = kPi / 2;
            break;
        case 1:
            if (side < 0 && GetMirrorPt(curve, m, mirrored)) m = mirrored;
            turn = -kPi / 2;
            break;
        case 2:
            turn = -t * kPi / 2;
            break;
        case 3:
            if (GetMirrorPt(curve, m, mirrored)) m = mirrored;
            turn = t * kPi / 2;
            break;
        default:
            break;
        }
        v = Turned(v.x, v.y, turn);
        const double length = v.length();
        // A curve whose ends coincide has no chord direction; the zero vector avoids the division
        // and leaves only the shift to the left.
        const AcGeVector3d unit = length > ge::kZeroLength ? v / length : AcGeVector3d(0, 0, 0);
        // At 1:1000 with captions of 20 this is 160 away from the middle and 70 towards -x; the
        // shift follows the drawing's axis even if the table is turned.
        anchor = m + unit * (kTableDistance * m_dScaleFactor) + AcGeVector3d(-kTableShiftCells * a, 0, 0);
    }

    // The table's angle in the parallel direction.
    double theta = 0;
    // Direction of the road halfway through the turn. A left curve has t = -1, so starting at 0
    // and turning 60° gives +30°. Other values of nJdType leave the table horizontal.
    if (parallel) {
        const int t = curve.k;
        if (curve.nJdType == 1)
            theta = curve.dAng0 - t * curve.dTurnAng1 / 2;
        else if (twoIps)
            theta = curve.dAng0 - t * (curve.dTurnAng1 + curve.dTurnAng2) / 2;
        theta = ge::normalizeAngle(theta);
        // Keeps the text from standing on its head: 120° becomes -60° and 270° becomes 90°, while
        // 90° stays as it is.
        if (theta > kPi / 2 + kTableFlipSlack && theta < 3 * kPi / 2 + kTableFlipSlack) theta -= kPi;
    }
    const double rot = parallel ? theta : 0;
    // Takes an offset in the table's own axes, x along a row and y upwards, to the drawing. The
    // offsets below go through it, so that text, grid and frames turn together.
    auto off = [rot](double x, double y) { return Turned(x, y, rot); };

    // Upper-left point of the first text: in from the outer frame by the frame distance, if there
    // are two frames, and then by the text gap.
    AcGePoint3d p0 = anchor;
    if (m_nDoubleFrame) p0 += off(b, -b);
    p0 += off(c, -c);

    // Columns holding two values on a curve with two IPs.
    const int size = PCCParamStyle::kSize;
    std::vector<bool> doubled(size, false);
    // The widths have to be known before drawing, because one cell with two values widens its
    // column in the grid for all rows.
    if (twoIps) {
        // Columns are counted over the cells that draw (a cell without a
        // caption takes no room).
        for (int i = 0; i < size && !style->cells[i][0].IsEmpty(); ++i) {
            int column = 0;
            for (int j = 0; j < size && !style->cells[i][j].IsEmpty(); ++j) {
                CString key, caption;
                // The drawing loop skips the same cells without advancing the column, which keeps
                // both passes in step; a difference would put the widths on the wrong columns.
                if (!SplitCell(style->cells[i][j], key, caption)) continue;
                if (key.CompareNoCase(kIpStakeKey) == 0 || key.CompareNoCase(kDeflectionKey) == 0)
                    doubled[column] = true;
                ++column;
            }
        }
    }

    AcDbObjectIdArray drawn;
    auto text = [&](const wchar_t* value, const AcGePoint3d& at) {
        const AcDbObjectId id =
            DL::Text(value, at, m_dTextHeight, DL::kTopLeft, rot, kCurveTableLayer, m_textStyleId);
        // Entities that could not be created are kept out of the list, since it is used below for
        // the extended data and the group.
        if (!id.isNull()) drawn.append(id);
    };
    int lastRow = 0, lastColumn = 0;
    for (int i = 0; i < size && !style->cells[i][0].IsEmpty(); ++i) {
        // In the vertical layout a row takes two text lines, caption above value, so it starts
        // twice as far down.
        AcGePoint3d at = p0 + off(0, -(vertical ? 2 * r : r) * i);
        int column = 0;
        for (int j = 0; j < size && !style->cells[i][j].IsEmpty(); ++j) {
            CString key, caption;
            if (!SplitCell(style->cells[i][j], key, caption)) continue;
            text(caption, at);
            at += vertical ? AcGeVector3d(0, -r, 0) : off(a, 0);
            text(GetDimStr(number, key, curve), at);
            const double factor = doubled[column] ? 2.0 : 1.0;
            // The vertical layout has gone one line down for the value and comes back up here
            // while moving right. In the other layouts the caption width is already behind, so
            // only the value width is added.
            at += vertical ? AcGeVector3d(factor * a, r, 0) : off(factor * d, 0);
            lastColumn = std::max(lastColumn, column);
            ++column;
        }
        lastRow = std::max(lastRow, i);
    }

    int doubledCount = 0;
    for (int j = 0; j <= lastColumn; ++j)
        doubledCount += doubled[j] ? 1 : 0;
    // Width from the first to the last column that drew, plus the extra of the doubled ones. Three
    // columns with a = d = 20, one of them doubled, give 3 * 40 + 20 = 140, or 3 * 20 + 20 = 80 in
    // the vertical layout.
    const double W =
        vertical ? (lastColumn + 1) * a + doubledCount * a : (lastColumn + 1) * (a + d) + doubledCount * d;
    const double H = vertical ? 2 * r * (lastRow + 1) : r * (lastRow + 1);

    auto line = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
        AcDbObjectId id;
        YUXDimPub::CreateLine(from, to, kCurveTableLayer, id);
        if (!id.isNull()) drawn.append(id);
    };
    if (m_nDrawGrid) {
        // Steps back out of the text gap to the corner of the inner frame, from which the grid is
        // measured.
        const AcGePoint3d top = p0 + off(-c, c);
        // Only the lines between text lines are drawn, as the frame closes the outside. Three rows
        // need 2 lines, or 5 in the vertical layout with its 6 text lines.
        const int rowLines = vertical ? 2 * lastRow + 1 : lastRow;
        for (int k = 1; k <= rowLines; ++k) {
            const AcGePoint3d from = top + off(0, -r * k);
            line(from, from + off(W, 0));
        }
        AcGePoint3d at = top;
        if (vertical) {
            for (int k = 1; k <= lastColumn; ++k) {
                at += off(doubled[k - 1] ? 2 * a : a, 0);
                line(at, at + off(0, -H));
            }
        } else {
            for (int k = 1; k <= 2 * lastColumn + 1; ++k) {
                // Odd steps cross a caption and even ones the value of column k / 2 - 1. For three
                // columns k runs from 1 to 5 and the right edge is left to the frame.
                const double step = k % 2 ? a : (doubled[k / 2 - 1] ? 2 * d : d);
                at += off(step, 0);
                line(at, at + off(0, -H));
            }
        }
    }

    // Draws a rectangle from its upper-left corner, enlarged by grow in both directions. The first
    // point is repeated at the end to close the outline.
    auto frame = [&](const AcGePoint3d& c1, double grow, double width) {
        AcGePoint3dArray points;
        const AcGePoint3d c2 = c1 + off(W + grow, 0);
        const AcGePoint3d c3 = c1 + off(W + grow, -H - grow);
        const AcGePoint3d c4 = c1 + off(0, -H - grow);
        points.append(c1);
        points.append(c2);
        points.append(c3);
        points.append(c4);
        points.append(c1);
        AcDbObjectId id;
        DL::CreatePline(points, width, kCurveTableLayer, id);
        if (!id.isNull()) drawn.append(id);
    };
    // The outer frame starts at the anchor and is larger by b on each side, hence 2 * b. The inner
    // one, moved in by b, takes the thick line; a single frame is drawn with width 0.
    frame(anchor, m_nDoubleFrame ? 2 * b : 0, 0);
    if (m_nDoubleFrame) frame(anchor + off(b, -b), 0, e);

    CString app = appName ? appName : L"";
    // DelOldDim recognises the parts of a table by this application when the table is drawn again,
    // so an empty name from the caller is replaced by the curve's own.
    if (app.IsEmpty()) app = LabelApp(curve);
    if (!app.IsEmpty())
        for (int i = 0; i < drawn.length(); ++i)
            YUXDimPub::WriteXData(drawn[i], app);

    // The group's handle goes onto the curve's first element, which is where DelOldDim starts its
    // search. Link application and group code 1000 must stay the same in both places. The link is
    // written only once the group exists.
    if (m_nGroupTable && !firstId.isNull()) {
        AcDbObjectId groupId;
        if (DL::CreateGroup(drawn, nullptr, groupId)) {
            OxData link(firstId);
            link.SetxData(kCurveTableLinkApp, 1000, Tarvel::objIdToHandleStr(groupId).GetString());
        }
    }
    return true;
}
