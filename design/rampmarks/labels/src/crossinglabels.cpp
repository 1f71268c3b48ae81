// Route crossing stations: the command, the dialog with its angle text, the
// station texts and the drawing.
#include "rampmarks/labels/crossinglabels.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/brokenchain.h"

#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rampmarks {
namespace {

using ge::kPi;
using CrossDlgIds = CDimRouteInterPtDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// Marks a station or angle that the road selection did not supply. NaN compares unequal even to
// itself, so the tests for it have to go through std::isnan.
constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();
constexpr int kSecondsPerDegree = 3600;

// WS_GROUP sits on the first direction button alone: it starts the radio group, and the second
// button must follow it directly to belong to the same group.
platform::ResourceTable CrossingTemplate() {
    platform::DialogTemplate d{.id = CrossDlgIds::IDD,
                               .caption = L"标注路线交叉点桩号",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 230, 160},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Button", L"路线一", kGroup, {6, 4, 218, 40}},
        {0xFFFF, L"Static", L"名称：", kChild, {12, 16, 28, 8}},
        {CrossDlgIds::IDC_NAME1, L"Edit", L"", kEdit, {42, 14, 70, 12}},
        {0xFFFF, L"Static", L"桩号：", kChild, {120, 16, 28, 8}},
        {CrossDlgIds::IDC_STAKE1, L"Edit", L"", kEdit, {150, 14, 68, 12}},
        {0xFFFF, L"Button", L"路线二", kGroup, {6, 48, 218, 40}},
        {0xFFFF, L"Static", L"名称：", kChild, {12, 60, 28, 8}},
        {CrossDlgIds::IDC_NAME2, L"Edit", L"", kEdit, {42, 58, 70, 12}},
        {0xFFFF, L"Static", L"桩号：", kChild, {120, 60, 28, 8}},
        {CrossDlgIds::IDC_STAKE2, L"Edit", L"", kEdit, {150, 58, 68, 12}},
        {0xFFFF, L"Static", L"标注方向：", kChild, {12, 98, 44, 8}},
        {CrossDlgIds::IDC_FORWARD, L"Button", L"正向", kRadio | WS_GROUP, {60, 98, 40, 10}},
        {CrossDlgIds::IDC_BACKWARD, L"Button", L"反向", kRadio, {104, 98, 40, 10}},
        {CrossDlgIds::IDC_DIM_ANGLE, L"Button", L"标注路线夹角", kCheck, {12, 116, 70, 10}},
        {CrossDlgIds::IDC_ANGLE, L"Edit", L"", kEdit, {90, 114, 70, 12}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {110, 138, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {170, 138, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built during static initialisation, before a dialog can be constructed; its Module() feeds both
// the dialog constructor and the resource override in RouteInterPtFn.
const platform::ResourceRegistration kCrossingResources(CrossingTemplate());

CString StationField(double station) {
    return KV::FloatToStr(station, 3);
}

// The route's line: its name, its station or both; "= " before route 2's.
CString RouteText(const CString& name, const CString& station, bool second) {
    // With both parts given they are joined by a space, so "A" and "K1+200" become "A K1+200", or
    // "= A K1+200" for the second route.
    CString text;
    if (name.IsEmpty())
        text = station;
    else if (station.IsEmpty())
        text = name;
    else
        text = name + L" " + station;
    // An empty text returns before the "= " is added, so DrawRouteCrossing can tell by IsEmpty
    // that there is nothing to write.
    if (text.IsEmpty()) return text;
    return second ? L"= " + text : text;
}

} // namespace

CString AngleDmsText(double degrees) {
    // The angle is rounded to whole seconds before it is split, so a carry reaches minutes and
    // degrees: 29.99999 gives 107999.964, rounds to 108000 and shows 030°00’00” instead of a 60 in
    // the seconds place.
    const long long total = std::llround(degrees * kSecondsPerDegree);
    const long long d = total / kSecondsPerDegree;
    const long long m = (total % kSecondsPerDegree) / 60;
    const long long s = total % 60;
    CString text;
    text.Format(L"%03d°%02d’%02d”", static_cast<int>(d), static_cast<int>(m), static_cast<int>(s));
    return text;
}

// Reverses AngleDmsText for text the user may have edited. On failure the message is filled and
// degrees keeps its old value; on success the message is empty.
bool ReadAngleDmsText(const CString& text, double& degrees, CString& message) {
    // Without a degree sign the entire text counts as degrees, so a plain "45" is accepted as
    // 45°00’00”.
    const int degreeAt = text.Find(L'°');
    const int minuteAt = text.Find(L'’');
    const CString dPart = degreeAt >= 0 ? text.Left(degreeAt) : text;
    // Minutes are taken only when both marks are there in the right order; otherwise the part
    // stays empty and counts as 0.
    const CString mPart = degreeAt >= 0 && minuteAt > degreeAt ? text.Mid(degreeAt + 1, minuteAt - degreeAt - 1)
                                                               : CString();
    // The seconds run from the minute mark to the second mark, or to the end of the text when the
    // closing mark has been left out.
    CString sPart = minuteAt >= 0 ? text.Mid(minuteAt + 1) : CString();
    const int secondAt = sPart.Find(L'”');
    if (secondAt >= 0) sPart = sPart.Left(secondAt);
    // Each group a whole number by the typed rule (an empty one 0).
    int groups[3] = {};
    const CString* parts[3] = {&dPart, &mPart, &sPart};
    for (int k = 0; k < 3; ++k) {
        const CString part = CString(*parts[k]).Trim();
        if (!part.IsEmpty() && !ui::ReadTypedInteger(part, groups[k])) {
            message = L"输入的角度数值不合法，度、分、秒必须为整数。";
            return false;
        }
    }
    // The tests form one chain, so only the first broken limit is reported. Exactly 360 degrees
    // passes, but 360°00’30” is refused and reported as (30 / 60 + 0) / 60 + 360 = 360.008.
    const int d = groups[0], m = groups[1], s = groups[2];
    message.Empty();
    if (d > 360)
        message.Format(L"输入的角度数值不合法，“度”必须小于等于360，而当前值=%d。", d);
    else if (d == 360 && (m >= 1 || s >= 1))
        message.Format(L"输入的角度数值不合法，必须小于等于360度，而当前值=%.3f。", (s / 60.0 + m) / 60.0 + 360);
    else if (m >= 60)
        message.Format(L"输入的角度数值不合法，“分”必须小于60，而当前值=%d。", m);
    else if (s >= 60)
        message.Format(L"输入的角度数值不合法，“秒”必须小于60，而当前值=%d。", s);
    if (!message.IsEmpty()) return false;
    // For example 12°30’36” becomes 12 + 0.5 + 0.01 = 12.51 degrees.
    degrees = d + m / 60.0 + s / 3600.0;
    return true;
}

// The station passes through the chain's AdjustStake before it is formatted. Without a stake code
// the chain is used as constructed.
CString CrossingStationText(double station, const CString& stakeCode) {
    CBrokenChain chain;
    if (!stakeCode.IsEmpty()) chain.SetStakeCode(stakeCode);
    CString letter;
    return DL::StakeToDimStr(chain.AdjustStake(station, letter), nullptr, CString(), CString());
}

// Draws a leader from the crossing to the label point, then a line along the label direction with
// one route text on each side of it. The angle, if wanted, follows beyond the line's end.
void DrawRouteCrossing(const RouteCrossing& label) {
    double height = 0, a = 0, b = 0, c = 0;
    int precision = 3;
    CString style;
    // The argument order is a, c, b, not alphabetical. Below, a is the gap before the texts, b the
    // length of line left after the wider one, and c the distance of the texts from the line.
    YUXDimPub::GetDimParam(height, precision, a, c, b, style, 0);
    // A height that is zero or negative cannot be drawn, so 2.5 times the drawing scale factor
    // takes its place.
    if (height <= 0) height = 2.5 * ScaleFactor();
    DL::MakeLayer(kCrossingLayer, true);
    // An empty text keeps width 0, so the other one alone decides how long the line gets.
    double w1 = 0, w2 = 0;
    if (!label.text1.IsEmpty()) DL::GetTextWidth(label.text1.GetString(), height, w1, nullptr, style.GetString());
    if (!label.text2.IsEmpty()) DL::GetTextWidth(label.text2.GetString(), height, w2, nullptr, style.GetString());
    const double w = std::max(w1, w2);
    const AcGeVector3d d = ge::directionAt(label.direction);
    const AcGeVector3d n = ge::directionAt(label.direction + kPi / 2);
    // With a = 1, b = 2 and text widths 20 and 15 the line is 2 + 1 + 20 = 23 long.
    const AcGePoint3d end = label.labelPoint + d * (b + a + w);
    AcDbObjectId id;
    YUXDimPub::CreateLine(label.crossPoint, label.labelPoint, kCrossingLayer, id);
    YUXDimPub::CreateLine(label.labelPoint, end, kCrossingLayer, id);
    // n points 90 degrees to the left of the direction, so q1 lies c to the left of the line and
    // q2, stepped back by 2c, lies c to its right.
    const AcGePoint3d q1 = label.labelPoint + d * a + n * c;
    const AcGePoint3d q2 = q1 - n * (2 * c);
    const AcGePoint3d q3 = end + d * a;
    const auto text = [&](const CString& value, const AcGePoint3d& at, DL::Justify justify, double rotation) {
        if (!value.IsEmpty()) DL::Text(value.GetString(), at, height, justify, rotation, kCrossingLayer);
    };
    if (label.forward == 0) {
        text(label.text1, q1, DL::kBottomLeft, label.direction);
        text(label.text2, q2, DL::kTopLeft, label.direction);
        if (label.withAngle) text(label.angleText, q3, DL::kMidLeft, label.direction);
    } else {
        // Turned by 180 degrees the reader's upper side is the side of q2, so the two texts swap
        // places and route 1 still reads above route 2. Right justification pins the end of each
        // text near the label point, so it still runs over the line.
        const double turned = label.direction + kPi;
        text(label.text2, q1, DL::kTopRight, turned);
        text(label.text1, q2, DL::kBottomRight, turned);
        if (label.withAngle) text(label.angleText, q3, DL::kMidRight, turned);
    }
}

// Runs the command: select the crossing, let the dialog adjust the values, then draw. A failed
// selection or a cancelled dialog also returns RTNORM, with nothing drawn.
int RouteInterPtFn() {
    acedRetNil();
    CString road1, road2, code1, code2;
    double stake1 = kNotGiven, stake2 = kNotGiven, angle = kNotGiven, direction = 0;
    AcGePoint3d crossPoint, labelPoint;
    if (!YUXDimPub::SelInterRoads(road1, road2, stake1, stake2, angle, direction, crossPoint, labelPoint, code1,
                                  code2))
        return RTNORM;
    // Must be in force before the dialog is created and stay so until it closes, so that the
    // template is looked up in this module.
    CAcModuleResourceOverride resources(kCrossingResources.Module());
    CDimRouteInterPtDlg dialog;
    dialog.m_strName1 = road1;
    dialog.m_strName2 = road2;
    // The flags record which stations exist; the dialog disables the fields of the missing ones
    // and OnOK leaves them unread.
    dialog.m_bHasStake1 = !std::isnan(stake1);
    dialog.m_bHasStake2 = !std::isnan(stake2);
    // The stakes as StationField formats them.
    if (dialog.m_bHasStake1) KV::ReadPlainNumber(StationField(stake1), dialog.m_dStake1);
    // Going through the text rounds the value to what the edit field will show: 1234.56789 is held
    // as 1234.568.
    if (dialog.m_bHasStake2) KV::ReadPlainNumber(StationField(stake2), dialog.m_dStake2);
    dialog.m_bHasAngle = !std::isnan(angle);
    // The selection gives radians, while the dialog shows and parses degrees.
    if (dialog.m_bHasAngle) dialog.m_dAngle = angle / kPi * 180;
    if (dialog.DoModal() != IDOK) return RTNORM;
    RouteCrossing label;
    // Formatting waits until the dialog has closed, so a station the user changed is the one that
    // is drawn. A missing station gives an empty text and leaves just the route name.
    const CString station1 = dialog.m_bHasStake1 ? CrossingStationText(dialog.m_dStake1, code1) : CString();
    const CString station2 = dialog.m_bHasStake2 ? CrossingStationText(dialog.m_dStake2, code2) : CString();
    label.text1 = RouteText(dialog.m_strName1, station1, false);
    label.text2 = RouteText(dialog.m_strName2, station2, true);
    label.angleText = dialog.m_strAngleText;
    label.withAngle = dialog.m_bDimAng != FALSE;
    label.forward = dialog.m_nForward;
    label.crossPoint = crossPoint;
    label.labelPoint = labelPoint;
    label.direction = direction;
    DrawRouteCrossing(label);
    return RTNORM;
}

// --- CDimRouteInterPtDlg ------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimRouteInterPtDlg, CAcUiDialog)
ON_BN_CLICKED(CDimRouteInterPtDlg::IDC_DIM_ANGLE, &CDimRouteInterPtDlg::OnDimAngle)
END_MESSAGE_MAP()

CDimRouteInterPtDlg::CDimRouteInterPtDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kCrossingResources.Module()) {
    // Where a lookup fails, the member keeps the default it already has.
    int form = 1, precision = 6;
    if (DL::GetAngForm(form)) m_nAngForm = form;
    if (DL::GetAngPrec(precision)) m_nAngPrec = precision;
}

CDimRouteInterPtDlg::~CDimRouteInterPtDlg() = default;

// The names travel by data exchange, while the station edits are merely attached here;
// OnInitDialog and OnOK move their text themselves because a station may be missing.
void CDimRouteInterPtDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE1, m_stake1);
    DDX_Control(dx, IDC_STAKE2, m_stake2);
    DDX_Text(dx, IDC_NAME1, m_strName1);
    DDX_Text(dx, IDC_NAME2, m_strName2);
}

BOOL CDimRouteInterPtDlg::OnInitDialog() {
    // GetDialogData and SetDialogData file their values under this name, so it is set before the
    // first read.
    SetDialogName(L"rampmarks:CDimRouteInterPtDlg");
    CAcUiDialog::OnInitDialog();
    DWORD value = 0;
    if (GetDialogData(L"m_nForward", value)) m_nForward = static_cast<int>(value);
    if (GetDialogData(L"m_bDimAng", value)) m_bDimAng = value == 1 ? TRUE : FALSE;
    // A remembered tick is dropped when there is no angle to label. OnOK then stores the box as
    // unticked.
    if (!m_bHasAngle) m_bDimAng = FALSE;
    UpdateData(FALSE);
    // The edits accept SetInputFloat only once the data exchange has attached them to their
    // windows.
    for (CSuperEdit* edit : {&m_stake1, &m_stake2})
        edit->SetInputFloat(0, -1e30, 1e30, 0, 1, L"请输入桩号");
    SetDlgItemText(IDC_STAKE1, m_bHasStake1 ? StationField(m_dStake1) : CString());
    SetDlgItemText(IDC_STAKE2, m_bHasStake2 ? StationField(m_dStake2) : CString());
    EnableItem(*this, IDC_STAKE1, m_bHasStake1);
    EnableItem(*this, IDC_STAKE2, m_bHasStake2);
    // A remembered value other than 0 or 1 ticks neither button, and OnOK then leaves it as it is
    // unless the user chooses one.
    CheckDlgButton(IDC_FORWARD, m_nForward == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BACKWARD, m_nForward == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DIM_ANGLE, m_bDimAng ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(*this, IDC_DIM_ANGLE, m_bHasAngle);
    // The field is filled even without an angle, because OnOK parses it whether or not the box is
    // ticked; the zero angle gives it text that parses.
    SetDlgItemText(IDC_ANGLE, AngleDmsText(m_bHasAngle ? m_dAngle : 0));
    EnableItem(*this, IDC_ANGLE, m_bDimAng != FALSE);
    return TRUE;
}

void CDimRouteInterPtDlg::OnDimAngle() {
    EnableItem(*this, IDC_ANGLE, IsDlgButtonChecked(IDC_DIM_ANGLE) == BST_CHECKED);
}

void CDimRouteInterPtDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString text;
    if (m_bHasStake1) {
        GetDlgItemText(IDC_STAKE1, text);
        m_dStake1 = platform::ParseDouble(text.GetString());
    }
    if (m_bHasStake2) {
        GetDlgItemText(IDC_STAKE2, text);
        m_dStake2 = platform::ParseDouble(text.GetString());
    }
    if (IsDlgButtonChecked(IDC_FORWARD) == BST_CHECKED) m_nForward = 0;
    if (IsDlgButtonChecked(IDC_BACKWARD) == BST_CHECKED) m_nForward = 1;
    m_bDimAng = IsDlgButtonChecked(IDC_DIM_ANGLE) == BST_CHECKED ? TRUE : FALSE;
    // Stored before the angle is checked, so the choices are remembered even when a bad angle
    // keeps the dialog open.
    SetDialogData(L"m_nForward", static_cast<DWORD>(m_nForward));
    SetDialogData(L"m_bDimAng", static_cast<DWORD>(m_bDimAng ? 1 : 0));
    GetDlgItemText(IDC_ANGLE, text);
    double degrees = 0;
    CString message;
    // Returning without the base OnOK leaves the dialog open for the user to correct the angle.
    if (!ReadAngleDmsText(text, degrees, message)) {
        MessageBox(message, L"Tarvel提示", MB_OK | MB_ICONERROR);
        return;
    }
    wchar_t shown[64] = {};
    // acdbAngToS expects radians, so the parsed degrees are converted back before the unit format
    // and precision are applied.
    acdbAngToS(degrees * kPi / 180, m_nAngForm, m_nAngPrec, shown, 64);
    CString angle(shown);
    // Format 0 is decimal degrees, which come without a unit letter. Adding the "d" first lets one
    // replacement serve all formats: "45.25" becomes "45.25d" and then "45.25%%d", which AutoCAD
    // text draws as a degree sign.
    if (m_nAngForm == 0) angle += L"d";
    angle.Replace(L"d", L"%%d");
    m_strAngleText = angle;
    CAcUiDialog::OnOK();
}

} // namespace rampmarks
