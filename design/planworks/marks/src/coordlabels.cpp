// Survey coordinate and elevation labels (coordlabels.h).
#include "planworks/marks/coordlabels.h"
#include "planworks/boards/planhost.h"

#include "planworks/entries/roadcommands.h"
#include "planworks/marks/labeljig.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/sectiondata/terrainaccess.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

namespace planworks {
namespace {

// Labels points with their survey X and Y and, for the second command, an elevation. A settings
// dialog comes first and stores its choices in the ini file; the label object reads them back from
// there, so the dialog must be accepted before the run starts. The run loop then asks for a point,
// turns it into texts, finds the direction the current style calls for and draws texts and leader
// lines on one layer. Angles are radians in the label object and in the ini file but degrees in
// the dialog. Each point gets its own undo mark.
constexpr double kLabelPi = std::numbers::pi;
constexpr const wchar_t* kLabelLayer = L"pp-bz-zb";
constexpr const wchar_t* kLabelSection = L"测量坐标标注";
constexpr const wchar_t* kLabelSettingsDefault = L"1.5 0.25 1.5 0.15 2.0 0.25 0.5 0.5 0.5 1.0 1.0";
// A letter's position here is the position of its radio button in kLabelStyleIds, so the two must
// change together: D is dynamic, Z along the stakes, X horizontal, A a fixed angle and V square to
// the road.
constexpr const wchar_t* kLabelStyles = L"DZXAV";
constexpr int kLabelStyleIds[5] = {CZBDimDlg::IDC_DYNAMIC, CZBDimDlg::IDC_ALONG_STAKES,
                                   CZBDimDlg::IDC_HORIZONTAL, CZBDimDlg::IDC_FIXED_ANGLE,
                                   CZBDimDlg::IDC_SQUARE_TO_ROAD};
// In plotted millimetres; the constructor turns it into drawing units.
constexpr double kLabelDefaultHeight = 2.5;

using platform::dialogstyle::kChild;

const platform::ResourceRegistration kLabelResources({
    .dialogs =
        {{.id = CZBDimDlg::IDD,
          .caption = L"测量坐标标注",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 220, 150},
          .fontName = L"MS Shell Dlg",
          .fontSize = 9,
          .controls =
              {{0xFFFF, L"Button", L"标注方向", kChild | BS_GROUPBOX, {6, 4, 100, 100}},
               {CZBDimDlg::IDC_DYNAMIC,
                L"Button",
                L"动态标注",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                {12, 16, 80, 10}},
               {CZBDimDlg::IDC_ALONG_STAKES,
                L"Button",
                L"桩号方向",
                kChild | BS_AUTORADIOBUTTON,
                {12, 30, 80, 10}},
               {CZBDimDlg::IDC_HORIZONTAL,
                L"Button",
                L"水平方向",
                kChild | BS_AUTORADIOBUTTON,
                {12, 44, 80, 10}},
               {CZBDimDlg::IDC_FIXED_ANGLE,
                L"Button",
                L"定方向角",
                kChild | BS_AUTORADIOBUTTON,
                {12, 58, 50, 10}},
               {CZBDimDlg::IDC_ANGLE, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {62, 56, 40, 12}},
               {CZBDimDlg::IDC_SQUARE_TO_ROAD,
                L"Button",
                L"垂直道路",
                kChild | BS_AUTORADIOBUTTON,
                {12, 72, 80, 10}},
               {0xFFFF, L"Button", L"标注前缀", kChild | BS_GROUPBOX, {112, 4, 100, 100}},
               {0xFFFF, L"Static", L"X坐标:", kChild, {118, 18, 30, 8}},
               {CZBDimDlg::IDC_X_PREFIX, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {150, 16, 56, 12}},
               {0xFFFF, L"Static", L"Y坐标:", kChild, {118, 36, 30, 8}},
               {CZBDimDlg::IDC_Y_PREFIX, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {150, 34, 56, 12}},
               {CZBDimDlg::IDC_ELEVATION_LABEL, L"Static", L"标高:", kChild, {118, 54, 30, 8}},
               {CZBDimDlg::IDC_ELEVATION_PREFIX,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {150, 52, 56, 12}},
               {CZBDimDlg::IDC_FROM_TERRAIN,
                L"Button",
                L"自动提取标高",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {118, 72, 88, 10}},
               {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {100, 128, 54, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {160, 128, 54, 14}}}}},
});

// Accepts exactly one of the five letters and turns anything else, such as an empty setting or
// "DZ", into X. The length is tested first because wcschr also finds the terminating zero of the
// string it searches. OnInitDialog relies on the result when it uses the letter's position as an
// index.
CString ValidStyle(const CString& style) {
    return style.GetLength() == 1 && std::wcschr(kLabelStyles, style[0]) != nullptr ? style : CString(L"X");
}

// Gives 1.0 for a null id, a style that does not open or a factor that is not positive. The record
// is closed before the factor is tested, since a record left open for read would block later
// writes to it.
double StyleWidthFactor(AcDbObjectId style) {
    AcDbTextStyleTableRecord* record = nullptr;
    if (style.isNull() || acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk) return 1.0;
    const double factor = record->xScale();
    record->close();
    return factor > 0 ? factor : 1.0;
}

AcGePoint3d Along(const AcGePoint3d& from, const AcGeVector3d& direction, double distance) {
    return from + direction * distance;
}

} // namespace

// Takes scale, text height and decimals from the drawing where they are set and usable, and falls
// back on defaults otherwise. Sizes are plotted millimetres times scale / 1000: at 1:500 a text
// height of 2.5 becomes 1.25 and an offset of 0.5 becomes 0.25.
CMeasureCoordinateDim::CMeasureCoordinateDim() {
    int scale = 0;
    if (DL::GetDrawingScale(scale) && scale > 0) m_nScale = scale;
    double height = 0;
    // The scale has to be settled before this line, because the height is multiplied by it.
    m_dTextHeight =
        (DL::GetTextHeight(height) && height > 0 ? height : kLabelDefaultHeight) * m_nScale / 1000.0;
    int decimals = 0;
    if (DL::GetDimPrec(decimals) && decimals >= 0) m_nPrecision = decimals;
    m_textStyle = DL::GetTextStyleID();
    CStringArray numbers;
    KVOLD::DisSpaceString(DL::GetIniVal(L"标注设置", kLabelSettingsDefault, L"系统标注设置"), numbers);
    const double k = m_nScale / 1000.0;
    // Words 6, 7 and 8 are used, counted from 0, so nine words are the least that will do. A
    // shorter setting gives 0.5 mm for all three distances.
    if (numbers.GetSize() >= 9) {
        // Words of one setting: one that is no number is named (once) and
        // 0.5 mm taken.
        const auto word = [&numbers](int i) {
            double value = 0.5;
            if (!KV::ReadPlainNumber(numbers[i], value)) {
                KV::NameSettingFault(KV::SettingPlace(L"kvvrcfg.ini", L"系统标注设置", L"标注设置"), numbers[i], L"0.5");
                // Set again so that the result does not depend on what the failed read left in
                // value.
                value = 0.5;
            }
            return value;
        };
        m_dTextOffset = word(6) * k;
        m_dEndExtension = word(7) * k;
        m_dGap = word(8) * k;
    } else {
        m_dTextOffset = m_dEndExtension = m_dGap = 0.5 * k;
    }
}

// A negative index means that no terrain was built, so there is nothing to give back.
CMeasureCoordinateDim::~CMeasureCoordinateDim() {
    if (m_nTerrain >= 0) DL::Destory_Triangle(m_nTerrain);
}

// Reads what the dialog's OnOK stored, together with the input method kept by SaveSettings. The
// angle is stored in radians and needs no conversion. Whether elevations come from the terrain is
// not among these settings; the caller sets m_bTerrain before Run.
void CMeasureCoordinateDim::LoadSettings() {
    m_nInputMethod = KV::SettingInteger(DL::GetIniVal(L"标注方式", L"", kLabelSection), 0,
                                        KV::SettingPlace(L"kvvrcfg.ini", kLabelSection, L"标注方式"));
    m_strStyle = ValidStyle(DL::GetIniVal(L"标注样式", L"X", kLabelSection));
    m_dAngle = KV::SettingNumber(DL::GetIniVal(L"自定义角度", L"", kLabelSection), 0,
                                 KV::SettingPlace(L"kvvrcfg.ini", kLabelSection, L"自定义角度"));
    m_strXPrefix = DL::GetIniVal(L"X前缀", L"", kLabelSection);
    m_strYPrefix = DL::GetIniVal(L"Y前缀", L"", kLabelSection);
    // m_nElevation has to be set before this call, or the stored prefix is not read.
    if (m_nElevation) m_strElevationPrefix = DL::GetIniVal(L"标高前缀", L"", kLabelSection);
}

// Stores the input method alone, because the dialog writes the other settings itself when it is
// accepted.
void CMeasureCoordinateDim::SaveSettings() const {
    CString method;
    method.Format(L"%d", m_nInputMethod);
    DL::SetIniVal(L"标注方式", method, kLabelSection);
}

CString CMeasureCoordinateDim::GetStyleText() const {
    if (m_strStyle == L"D") return L"当前标注方式为动态标注";
    if (m_strStyle == L"Z") return L"当前标注方式为沿桩号前进方向";
    if (m_strStyle == L"A") {
        CString text;
        text.Format(L"当前标注方式为自定义方向标注,标注角度为 %.1f度", m_dAngle * 180.0 / kLabelPi);
        return text;
    }
    if (m_strStyle == L"V") return L"当前标注方式为垂直道路方向";
    // Style X has no test of its own and ends up here.
    return L"当前标注方式为水平标注";
}

// Builds the terrain once; while an index is held, a later call returns at once. On failure
// m_bTerrain is cleared, so GetElevationText asks the user for each elevation from then on.
void CMeasureCoordinateDim::BuildTerrain() {
    if (m_nTerrain >= 0) return;
    m_nTerrain = DL::Init_Triangle(L"ZRBG", L"PP-DX-PT");
    if (m_nTerrain < 0) {
        acutPrintf(L"\n 地形图提取标高失败，请手工输入标高!");
        m_bTerrain = false;
    }
}

// Shows the dialog again during a run and copies its choices over the current ones, with degrees
// turned into radians. Cancel returns false and leaves the members as they were. Choosing style Z
// or V here selects no road yet; that is left to EnsureStakeRoad and EnsureCentreLine.
bool CMeasureCoordinateDim::AskSettings() {
    CZBDimDlg dialog(m_nElevation != 0);
    {
        // The block ends the resource override as soon as the dialog has closed, before a terrain
        // is built.
        CAcModuleResourceOverride resources;
        if (dialog.DoModal() != IDOK) return false;
    }
    m_strStyle = ValidStyle(dialog.m_strStyle);
    m_dAngle = dialog.m_dAngle * kLabelPi / 180.0;
    m_strXPrefix = dialog.m_strXPrefix;
    m_strYPrefix = dialog.m_strYPrefix;
    m_strElevationPrefix = dialog.m_strElevationPrefix;
    m_bTerrain = dialog.m_bTerrain != 0;
    // A terrain turned on during the run is built now, so its elevations read.
    if (m_nElevation && m_bTerrain) BuildTerrain();
    return true;
}

// Lets the user pick one axis piece, gathers the pieces that carry the same DOZI_ application name
// and hands them to m_stake. False means that the user gave up or that the pieces could not be set
// up as a road; EnsureStakeRoad then offers the settings.
bool CMeasureCoordinateDim::SelectStakeRoad() {
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车退出 / 选择参照桩号线:", keywords, filter.get(), picked, at);
        if (rc == 4) return false;
        // ERRNO 52 stands for an empty answer, which ends the selection. Other failures with rc 3,
        // such as a pick that hit nothing, reach the next line and are asked again.
        if (rc == 3 && KV::GetCADIntVar(L"ERRNO") == 52) return false;
        if (rc != 2) continue;
        OxData data(picked);
        CStringArray apps;
        data.GetAllAppName(apps);
        CString app;
        for (INT_PTR i = 0; i < apps.GetSize() && app.IsEmpty(); ++i)
            if (apps[i].Left(5).CompareNoCase(L"DOZI_") == 0) app = apps[i];
        if (app.IsEmpty()) continue;
        // Wildcard characters in the name are escaped, so that the filter matches this name
        // literally. GetString is needed because acutBuildList takes variable arguments and
        // expects a plain string pointer.
        const modulekit::RbChain same(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001,
                                                    EscapeWildcards(app).GetString(), 0));
        Tarvel::CAcSelSet set;
        // Emptied first, so that a search without result does not leave the pieces of an earlier
        // road in place.
        m_stakeRoad.setLogicalLength(0);
        if (set.allSelect(same.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(m_stakeRoad);
        return !m_stakeRoad.isEmpty() && m_stake.Set(m_stakeRoad, false);
    }
}

// Follows the picked axis piece to its connected pieces and stores them, sorted, in m_centreLine
// for the jig of style V. Unlike SelectStakeRoad it does not repeat its prompt: anything but a
// pick returns false, and EnsureCentreLine decides what comes next.
bool CMeasureCoordinateDim::SelectCentreLine() {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    CString keywords;
    AcDbObjectId picked;
    AcGePoint3d at;
    if (DL::mentsel(L"\n 回车退出 / 选择道路中心线:", keywords, filter.get(), picked, at) != 2) return false;
    CArray<SptIdEpt, SptIdEpt&> chain;
    if (!CurvePub::CurveSearch(picked, chain, false, CString())) {
        DebugPrintf(L"\n搜索道路中心线出错");
        return false;
    }
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
        ids.append(chain[i].id);
    // A search that succeeds without listing a piece still leaves the picked curve to work with.
    if (ids.isEmpty()) ids.append(picked);
    return CRoadStake::SortSptEntEptArr(ids, m_centreLine, false, false, true);
}

// Style Z cannot label without a stake road. A failed selection opens the settings: choosing
// another style there ends the loop with true, keeping Z starts a new selection, and cancelling
// returns false, which ends the run. With any other style nothing is asked.
bool CMeasureCoordinateDim::EnsureStakeRoad() {
    while (m_strStyle == L"Z") {
        if (SelectStakeRoad()) return true;
        if (!AskSettings()) return false;
    }
    return true;
}

// The same loop for style V and its centre line.
bool CMeasureCoordinateDim::EnsureCentreLine() {
    while (m_strStyle == L"V") {
        if (SelectCentreLine()) return true;
        if (!AskSettings()) return false;
    }
    return true;
}

// False means that the user cancelled, and LabelPoint then drops the whole label. The terrain is
// queried only when it is switched on and an index is held, in that order, so a negative index is
// never passed on.
bool CMeasureCoordinateDim::GetElevationText(const AcGePoint3d& point, CString& text) {
    double elevation = 0;
    // A copy, because the height found is read back from the point handed to the terrain query.
    AcGePoint3d onTerrain = point;
    // A point the terrain covers takes its elevation; any other is asked for.
    if (!(m_bTerrain && m_nTerrain >= 0 && DL::GetPtElev_Triangle(m_nTerrain, onTerrain))) {
        double typed = 0;
        const int rc = acedGetReal(L"\n回车退出 / 输入该点标高值<0.0>", &typed);
        if (rc == RTCAN) return false;
        // An empty answer counts as 0.0, as the prompt offers.
        elevation = rc == RTNORM ? typed : 0.0;
    } else {
        elevation = onTerrain.z;
    }
    text = m_strElevationPrefix + KV::FloatToStr(elevation, m_nPrecision);
    return true;
}

// Makes one complete label: elevation, place, texts, direction, drawing. The prompts come before
// any entity is created, so giving up at one of them leaves the drawing unchanged. Run has set the
// undo mark by then, and that mark stays even when no label results.
void CMeasureCoordinateDim::LabelPoint(const AcGePoint3d& point) {
    CoordinateLabel label;
    label.point = point;
    label.withElevation = m_nElevation != 0;
    if (label.withElevation && !GetElevationText(point, label.elevationText)) return;
    // In style V the jig finds the place later on, so the point itself serves as a start value.
    if (m_strStyle != L"V") {
        const ads_point base = {point.x, point.y, point.z};
        ads_point at = {0, 0, 0};
        if (acedGetPoint(base, L"\n 回车退出 / 点取标注位置:", at) != RTNORM) return;
        label.position.set(at[0], at[1], at[2]);
    } else {
        label.position = point;
    }
    const double in[3] = {point.x, point.y, point.z};
    double survey[3] = {0, 0, 0};
    // Mode 0 turns drawing coordinates into survey coordinates; Run uses mode 1 for the opposite
    // direction.
    DL::TransCoord(in, survey, 0);
    label.xText = m_strXPrefix + KV::FloatToStr(survey[0], m_nPrecision);
    label.yText = m_strYPrefix + KV::FloatToStr(survey[1], m_nPrecision);
    double wx = 0, wy = 0;
    DL::GetTextWidth(label.xText, m_dTextHeight, wx);
    DL::GetTextWidth(label.yText, m_dTextHeight, wy);
    // The line covers the wider of the two texts and the room before and after it: widths of 12
    // and 14 with 0.5 on each side give 15. The elevation text is not measured.
    label.length = std::max(wx, wy) + m_dTextOffset + m_dEndExtension;

    if (m_strStyle == L"D") {
        ManyEntJig jig(point, label.position);
        jig.m_dTextHeight = m_dTextHeight;
        jig.m_strFirst = label.xText;
        jig.m_strSecond = label.yText;
        jig.m_strThird = label.elevationText;
        jig.m_dGap = m_dGap;
        jig.DoIt();
        // The label points from its place towards the final cursor position.
        m_dAngle = ge::planAngle(label.position, jig.m_ptCursor);
        if (!jig.m_nCancel) DrawRotatedLabel(label, m_dAngle);
    } else if (m_strStyle == L"Z") {
        // The direction is that of the road piece nearest to the label's place, not to the
        // labelled point. Each piece gives its closest point, the distance and the road angle
        // there. Pieces that fail a step are skipped, and when none is left no label is drawn.
        CArray<Dist_Ang, Dist_Ang&> records;
        for (int i = 0; i < m_stakeRoad.length(); ++i) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, m_stakeRoad[i], AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d nearest;
            const AcDbCurve* curve = AcDbCurve::cast(entity);
            const bool found =
                curve != nullptr && curve->getClosestPointTo(label.position, nearest, false) == Acad::eOk;
            // Closed on both outcomes and before GetRoadAng, which is given the id and not the
            // open object.
            entity->close();
            double angle = 0;
            if (!found || !m_stake.GetRoadAng(m_stakeRoad[i], nearest, angle)) continue;
            Dist_Ang record;
            record.dist = ge::planDistance(label.position, nearest);
            record.ang = angle;
            records.Add(record);
        }
        SortByDistance(records);
        if (records.IsEmpty()) return;
        m_dAngle = records[0].ang;
        DrawRotatedLabel(label, m_dAngle);
    } else if (m_strStyle == L"A") {
        DrawRotatedLabel(label, m_dAngle);
    } else if (m_strStyle == L"V") {
        ManyEntJig jig(point, point);
        jig.m_strMode = L"V";
        jig.m_dTextHeight = m_dTextHeight;
        jig.m_strFirst = label.xText;
        jig.m_strSecond = label.yText;
        jig.m_strThird = label.elevationText;
        jig.m_dGap = m_dGap;
        jig.m_dAngle = m_dAngle;
        jig.m_dLineLength = label.length;
        jig.m_pieces.Copy(m_centreLine);
        jig.DoIt();
        // Here the jig settles both the place and the angle, working from the centre line pieces
        // and the line length handed to it above.
        label.position = jig.m_ptCursor;
        m_dAngle = jig.m_dAngle;
        if (!jig.m_nCancel) DrawRotatedLabel(label, m_dAngle);
    } else {
        DrawHorizontalLabel(label);
    }
}

// Starts the line at the label's place and runs it along the angle. X stands above the line and Y
// hangs below it, each one gap away, which is why one is aligned at its bottom and the other at
// its top.
void CMeasureCoordinateDim::DrawRotatedLabel(const CoordinateLabel& label, double angle) {
    const AcGeVector3d u(std::cos(angle), std::sin(angle), 0.0);
    const AcGePoint3d end = Along(label.position, u, label.length);
    const AcGePoint3d q = Along(label.position, u, m_dTextOffset);
    const AcGeVector3d n = u.perpVector();
    DrawLabelText(label.xText, q + n * m_dGap, m_dTextHeight, angle, DL::kBottomLeft);
    DrawLabelText(label.yText, q - n * m_dGap, m_dTextHeight, angle, DL::kTopLeft);
    // The elevation starts below the Y text, which ends at one gap plus one text height. With a
    // gap of 0.5 and a height of 2.5 it starts at 4.0, leaving two gaps between the texts.
    if (label.withElevation)
        DrawLabelText(label.elevationText, q - n * (3 * m_dGap + m_dTextHeight), m_dTextHeight, angle,
                      DL::kTopLeft);
    DrawLabelLine(label.position, label.point);
    DrawLabelLine(end, label.position);
}

void CMeasureCoordinateDim::DrawHorizontalLabel(const CoordinateLabel& label) {
    // Left of the point the line runs left, its texts from its left end.
    const AcGeVector3d offset = label.position - label.point;
    // The z of Y cross offset is minus the offset's x, so it is positive when the label lies left
    // of the point. A label straight above or below the point gives 0 and runs right.
    const double side = AcGeVector3d::kYAxis.crossProduct(offset).z > 0 ? -1.0 : 1.0;
    const AcGePoint3d end = Along(label.position, AcGeVector3d::kXAxis, side * label.length);
    // Texts read from left to right, so they need the left end even when the line was drawn
    // leftwards.
    const AcGePoint3d leftEnd = side > 0 ? label.position : end;
    const AcGePoint3d q = Along(leftEnd, AcGeVector3d::kXAxis, m_dTextOffset);
    const AcGeVector3d n = AcGeVector3d::kYAxis;
    DrawLabelText(label.xText, q + n * m_dGap, m_dTextHeight, 0.0, DL::kBottomLeft);
    DrawLabelText(label.yText, q - n * m_dGap, m_dTextHeight, 0.0, DL::kTopLeft);
    if (label.withElevation)
        DrawLabelText(label.elevationText, q - n * (3 * m_dGap + m_dTextHeight), m_dTextHeight, 0.0,
                      DL::kTopLeft);
    DrawLabelLine(label.position, label.point);
    DrawLabelLine(end, label.position);
}

void CMeasureCoordinateDim::DrawLabelText(const CString& text, const AcGePoint3d& at, double height,
                                          double rotation, int justify) {
    auto* entity = new AcDbText(at, text.GetString(), m_textStyle, height, rotation);
    int horizontal = 0, vertical = 0;
    DL::JustifyModes(justify, horizontal, vertical);
    entity->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal));
    entity->setVerticalMode(static_cast<AcDb::TextVertMode>(vertical));
    // With a justification other than the default, the text is placed by its alignment point and
    // not by the position given to the constructor.
    entity->setAlignmentPoint(at);
    // A new text does not take over the width factor of its style, so it is set here.
    entity->setWidthFactor(StyleWidthFactor(m_textStyle));
    entity->setLayer(kLabelLayer);
    AcDbObjectId id;
    DL::postToDatabase(entity, true, id);
}

void CMeasureCoordinateDim::DrawLabelLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    auto* line = new AcDbLine(from, to);
    line->setLayer(kLabelLayer);
    AcDbObjectId id;
    DL::postToDatabase(line, true, id);
}

// Returns 1 when the user ends the prompt, after storing the input method, and 0 when a road
// needed by the style was given up. The terrain comes before the other settings because it depends
// solely on what the caller set.
int CMeasureCoordinateDim::Run() {
    if (m_nElevation && m_bTerrain) BuildTerrain();
    LoadSettings();
    if (!EnsureStakeRoad() || !EnsureCentreLine()) return 0;
    int labels = 0;
    for (;;) {
        acutPrintf(L"\n(%s):\n", GetStyleText().GetString());
        ads_point typed = {0, 0, 0};
        int rc = 0;
        if (m_nInputMethod == 1) {
            // Needed before each prompt, since keywords set by acedInitGet apply to the next input
            // call alone. The flag 0 lets an empty answer through as RTNONE, which ends the loop.
            acedInitGet(0, L"U G D");
            rc = acedGetPoint(nullptr, L"\n 回车退出/回退U/改标注方式G/点取或输入标注点D/输入测量坐标X,Y:",
                              typed);
        } else {
            acedInitGet(0, L"U G S");
            rc = acedGetPoint(nullptr, L"\n 回车退出/回退U/改标注方式G/输入测量坐标标注S/点取或输入标注点:",
                              typed);
        }
        if (rc == RTNONE || rc == RTCAN || (rc != RTNORM && rc != RTKWORD)) {
            SaveSettings();
            return 1;
        }
        if (rc == RTNORM) {
            AcGePoint3d point(typed[0], typed[1], typed[2]);
            if (m_nInputMethod == 1) {
                // Typed as survey coordinates (X northing, Y easting).
                const double in[3] = {typed[0], typed[1], typed[2]};
                double drawing[3] = {0, 0, 0};
                DL::TransCoord(in, drawing, 1);
                point.set(drawing[0], drawing[1], drawing[2]);
            }
            // One mark for each point, set before anything is drawn, so that one U takes back one
            // label. The counter follows the marks and not the labels drawn, which keeps UndoB
            // from going back beyond this run.
            KV::UndoM();
            ++labels;
            CadView::ozm_pan2v(point);
            LabelPoint(point);
            continue;
        }
        wchar_t keyword[512] = {};
        acedGetInput(keyword);
        if (std::wcscmp(keyword, L"U") == 0) {
            if (labels > 0) {
                KV::UndoB();
                --labels;
            } else {
                acutPrintf(L"\n本次所有标注已被Undo!");
            }
        } else if (std::wcscmp(keyword, L"S") == 0) {
            m_nInputMethod = 1;
        } else if (std::wcscmp(keyword, L"D") == 0) {
            m_nInputMethod = 0;
        } else if (std::wcscmp(keyword, L"G") == 0) {
            if (!AskSettings()) continue;
            // An accepted dialog asks for the road again in styles Z and V, even when the style
            // did not change.
            if (!EnsureStakeRoad() || !EnsureCentreLine()) return 0;
        }
    }
}

// ---- the settings dialog -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CZBDimDlg, CAcUiDialog)
ON_BN_CLICKED(CZBDimDlg::IDC_DYNAMIC, &CZBDimDlg::OnStyle)
ON_BN_CLICKED(CZBDimDlg::IDC_ALONG_STAKES, &CZBDimDlg::OnStyle)
ON_BN_CLICKED(CZBDimDlg::IDC_HORIZONTAL, &CZBDimDlg::OnStyle)
ON_BN_CLICKED(CZBDimDlg::IDC_FIXED_ANGLE, &CZBDimDlg::OnStyle)
ON_BN_CLICKED(CZBDimDlg::IDC_SQUARE_TO_ROAD, &CZBDimDlg::OnStyle)
END_MESSAGE_MAP()

CZBDimDlg::CZBDimDlg(bool elevation, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_elevation(elevation) {
    SetDialogName(L"planworks:ZBDimDlg");
}

// Fills the dialog from the stored settings each time it opens, so a second opening in the same
// run shows what was last accepted. The stored angle is in radians and is shown in degrees, with
// three decimals.
BOOL CZBDimDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    DWORD terrain = 0;
    m_bTerrain = GetDialogData(L"IfAutoBG", terrain) && terrain != 0 ? 1 : 0;
    SetWindowText(m_elevation ? L"坐标标高标注" : L"测量坐标标注");
    CString path;
    DL::CheckKvvrcfgIni(path);
    m_strStyle = ValidStyle(DL::GetIniVal(L"标注样式", L"X", kLabelSection));
    m_dAngle = KV::SettingNumber(DL::GetIniVal(L"自定义角度", L"", kLabelSection), 0,
                                 KV::SettingPlace(L"kvvrcfg.ini", kLabelSection, L"自定义角度")) *
               180.0 / kLabelPi;
    m_strXPrefix = DL::GetIniVal(L"X前缀", L"", kLabelSection);
    m_strYPrefix = DL::GetIniVal(L"Y前缀", L"", kLabelSection);
    if (m_elevation) m_strElevationPrefix = DL::GetIniVal(L"标高前缀", L"", kLabelSection);
    CString angle;
    angle.Format(L"%.3f", m_dAngle);
    SetDlgItemText(IDC_ANGLE, angle);
    SetDlgItemText(IDC_X_PREFIX, m_strXPrefix);
    SetDlgItemText(IDC_Y_PREFIX, m_strYPrefix);
    SetDlgItemText(IDC_ELEVATION_PREFIX, m_strElevationPrefix);
    CheckDlgButton(IDC_FROM_TERRAIN, m_bTerrain ? BST_CHECKED : BST_UNCHECKED);
    // The plain coordinate command has no use for the elevation controls and hides them.
    for (int id : {static_cast<int>(IDC_ELEVATION_PREFIX), static_cast<int>(IDC_ELEVATION_LABEL),
                   static_cast<int>(IDC_FROM_TERRAIN)})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_elevation ? SW_SHOW : SW_HIDE);
    // ValidStyle guarantees a letter of kLabelStyles, so wcschr finds it and the difference is an
    // index from 0 to 4.
    const int style = static_cast<int>(std::wcschr(kLabelStyles, m_strStyle[0]) - kLabelStyles);
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(kLabelStyleIds[i], i == style ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* edit = GetDlgItem(IDC_ANGLE)) edit->EnableWindow(m_strStyle == L"A");
    return TRUE;
}

// Reads the style back from the radio buttons; the angle can be edited in style A alone. OnOK
// calls it too, so the style is current whatever was clicked.
void CZBDimDlg::OnStyle() {
    for (int i = 0; i < 5; ++i)
        if (IsDlgButtonChecked(kLabelStyleIds[i]) == BST_CHECKED) m_strStyle = CString(kLabelStyles[i]);
    if (CWnd* edit = GetDlgItem(IDC_ANGLE)) edit->EnableWindow(m_strStyle == L"A");
}

void CZBDimDlg::OnOK() {
    OnStyle();
    // Returning before the base OnOK keeps the dialog open while the angle field holds no usable
    // number, and nothing has been stored yet.
    if (!ui::FieldNumber(this, IDC_ANGLE, m_dAngle)) return;
    GetDlgItemText(IDC_X_PREFIX, m_strXPrefix);
    GetDlgItemText(IDC_Y_PREFIX, m_strYPrefix);
    if (m_elevation) GetDlgItemText(IDC_ELEVATION_PREFIX, m_strElevationPrefix);
    m_bTerrain = IsDlgButtonChecked(IDC_FROM_TERRAIN) == BST_CHECKED ? 1 : 0;
    DL::SetIniVal(L"标注样式", m_strStyle, kLabelSection);
    // In style Z the stored angle is left as it was. Otherwise it is written in radians with six
    // decimals: 45 degrees becomes 0.785398.
    if (m_strStyle != L"Z") {
        CString radians;
        radians.Format(L"%f", m_dAngle * kLabelPi / 180.0);
        DL::SetIniVal(L"自定义角度", radians, kLabelSection);
    }
    DL::SetIniVal(L"X前缀", m_strXPrefix, kLabelSection);
    DL::SetIniVal(L"Y前缀", m_strYPrefix, kLabelSection);
    if (m_elevation) DL::SetIniVal(L"标高前缀", m_strElevationPrefix, kLabelSection);
    SetDialogData(L"IfAutoBG", static_cast<DWORD>(m_bTerrain));
    CAcUiDialog::OnOK();
}

namespace {

// Runs the dialog, then the labelling. OnOK has stored the settings by the time Run loads them.
// Both ways out call acedRetVoid, so the command leaves no value on the command line.
int RunCoordinateLabels(bool elevation) {
    acedGetArgs(); // read and ignored
    CZBDimDlg dialog(elevation);
    {
        CAcModuleResourceOverride resources;
        if (dialog.DoModal() != IDOK) {
            acedRetVoid();
            return RTNORM;
        }
    }
    MakePlanLayer(kLabelLayer, true);
    CMeasureCoordinateDim labels;
    // Set before Run, which tests it when building the terrain and when loading the elevation
    // prefix.
    labels.m_nElevation = elevation ? 1 : 0;
    // This choice is not in the ini section that LoadSettings reads, so it is handed over
    // directly.
    if (elevation) labels.m_bTerrain = dialog.m_bTerrain != 0;
    labels.Run();
    acedRetVoid();
    return RTNORM;
}

} // namespace

int MeasureCoordinateDimFn() {
    return RunCoordinateLabels(false);
}

int CoordElevDimFn() {
    return RunCoordinateLabels(true);
}

} // namespace planworks
