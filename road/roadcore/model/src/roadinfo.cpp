// Road information: the record, the editor of a picked road and the
// question before the real-time standards check.
#include "roadcore/model/roadinfo.h"

#include "roadcore/model/modelspace.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/model/stakemodel.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "roadstore/roadtol.h"
#include "roadstore/stkcd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace platform::dialogstyle;
constexpr UINT kRoadInfoStatic = static_cast<UINT>(IDC_STATIC);
constexpr DWORD kLabel = kChild | SS_LEFT;

// Both templates are built in code and registered under the IDD of their dialog class. The speed
// box of the first is a CBS_DROPDOWN, so a speed outside the grade's list can be typed there. Its
// stake code box is disabled and serves for display. The second dialog has no cancel button, yet
// it can still be closed without IDOK, which AskRoadInfo handles.
const platform::ResourceRegistration kRoadInfoResources({
    .dialogs =
        {{.id = CChangeRoadInfoDlg::IDD,
          .caption = L"修改道路信息",
          .style = kModal,
          .rect = {0, 0, 180, 89},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kRoadInfoStatic, L"Static", L"道路名称:", kLabel, {10, 10, 40, 10}},
               {CChangeRoadInfoDlg::IDC_NAME,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                {55, 8, 115, 13}},
               {kRoadInfoStatic, L"Static", L"道路等级:", kLabel, {10, 26, 40, 10}},
               {CChangeRoadInfoDlg::IDC_GRADE, L"ComboBox", L"", kDropList, {55, 24, 115, 80}},
               {kRoadInfoStatic, L"Static", L"设计车速:", kLabel, {10, 42, 40, 10}},
               {CChangeRoadInfoDlg::IDC_SPEED,
                L"ComboBox",
                L"",
                kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                {55, 40, 115, 80}},
               {kRoadInfoStatic, L"Static", L"桩号代号:", kLabel, {10, 58, 40, 10}},
               {CChangeRoadInfoDlg::IDC_CODE,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_DISABLED,
                {55, 56, 115, 13}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {40, 72, 45, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {95, 72, 45, 14}}}},
         {.id = CSetRoadInfoDlg::IDD,
          .caption = L"实时规范检查",
          .style = kModal,
          .rect = {0, 0, 126, 110},
          .fontName = L"MS Shell Dlg",
          .fontSize = 8,
          .controls =
              {{kRoadInfoStatic, L"Button", L"道路信息设置", kChild | BS_GROUPBOX, {5, 5, 116, 76}},
               {kRoadInfoStatic, L"Static", L"道路等级:", kLabel, {12, 20, 40, 10}},
               {CSetRoadInfoDlg::IDC_GRADE, L"ComboBox", L"", kDropList, {55, 18, 60, 80}},
               {kRoadInfoStatic, L"Static", L"设计车速:", kLabel, {12, 40, 40, 10}},
               {CSetRoadInfoDlg::IDC_SPEED, L"ComboBox", L"", kDropList, {55, 38, 60, 80}},
               {CSetRoadInfoDlg::IDC_THIRD_LABEL, L"Static", L"路拱坡度:", kLabel, {12, 60, 40, 10}},
               {CSetRoadInfoDlg::IDC_THIRD, L"ComboBox", L"", kDropList, {55, 58, 60, 80}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {38, 88, 50, 14}}}}},
});

// Coinciding ends of the road walk.
constexpr double kDefaultSpeed = 60;

using RoadPub::kRoadInfoApp;

// An entity without a stored name gives an empty string. Unnamed pieces therefore compare equal to
// each other, and a walk from an unnamed road follows unnamed neighbours.
CString RoadName(AcDbObjectId piece) {
    CString name;
    if (!KV::EntGetData(piece, 1000, name, kRoadInfoApp)) name.Empty();
    return name;
}

// The pattern is a local copy because the lookup takes it by reference; ChangeRoadInfo uses the
// same call to obtain the name that matched.
bool HasStakeDef(AcDbObjectId piece) {
    CString app = DL::StakeDefPattern(false);
    return KV::GetEntAppName(piece, app);
}

bool Ends(AcDbObjectId piece, AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(piece, start, end, middle);
}

// The piece joined at the point to the current one with the road's name;
// null when there is none or it is staked (the walk ends on that side).
AcDbObjectId NextPiece(const AcGePoint3d& at, AcDbObjectId current, const CString& name) {
    modulekit::RbChain filter(acutBuildList(0, L"ARC,LINE,*POLYLINE", 8, L"AXIS", 0));
    const double point[3] = {at.x, at.y, at.z};
    ads_name near;
    if (!RoadPub::GetSsNearPt(filter.get(), point, RoadPub::kNearEndTol, near)) return AcDbObjectId();
    AcDbObjectId next;
    std::int32_t count = 0;
    acedSSLength(near, &count);
    // The first neighbour with the road's name decides, whether or not it is staked. If it is
    // staked, the result stays null and later candidates are not tried.
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(near, i, entity) != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk) continue;
        // The current piece touches the point itself, so it turns up in the selection and has to
        // be passed over.
        if (id == current || RoadName(id) != name) continue;
        if (!HasStakeDef(id)) next = id;
        break;
    }
    // The selection set must be released here, on the one path that has filled it.
    acedSSFree(near);
    return next;
}

// Walks from the point away from the picked piece, appending the pieces.
void RoadInfoWalk(AcGePoint3d at, AcDbObjectId picked, const AcGePoint3d& pickedStart, const AcGePoint3d& pickedEnd,
          const CString& name, AcDbObjectIdArray& pieces) {
    const AcGeTol same(road::kJoinedEnds, road::kJoinedEnds);
    AcDbObjectId current = picked;
    for (;;) {
        const AcDbObjectId next = NextPiece(at, current, name);
        // Stops a ring of pieces from being walked forever. The picked piece is already in the
        // array, and so are the pieces of the first walk when the second one runs.
        if (next.isNull() || pieces.contains(next)) return;
        AcGePoint3d start, end;
        if (!Ends(next, start, end)) return;
        // A piece with the same two ends as the picked one, in either direction, also ends the
        // walk.
        if ((start.isEqualTo(pickedStart, same) && end.isEqualTo(pickedEnd, same)) ||
            (start.isEqualTo(pickedEnd, same) && end.isEqualTo(pickedStart, same)))
            return;
        pieces.append(next);
        // Goes on from the far end of the new piece. With the walk at 0 and a piece running from
        // 50 to 0, the distances are 50 and 0, so the next point is the start, at 50.
        at = start.distanceTo(at) > end.distanceTo(at) ? start : end;
        current = next;
    }
}

// The pieces as a selection set for highlighting; the caller frees it.
bool AsSet(const AcDbObjectIdArray& ids, ads_name set) {
    // Starts from an empty set; an id that gives no entity name is left out, and the rest are
    // still added.
    if (acedSSAdd(nullptr, nullptr, set) != RTNORM) return false;
    for (const AcDbObjectId& id : ids) {
        ads_name name;
        if (acdbGetAdsName(name, id) == Acad::eOk) acedSSAdd(name, set, set);
    }
    return true;
}

// Builds and frees its own set on each call, so nothing remembers what is lit. The caller has to
// switch the highlight off with the same ids it was switched on with.
void Highlight(const AcDbObjectIdArray& ids, bool on) {
    ads_name set;
    if (!AsSet(ids, set)) return;
    KV::RedrawSS(set, on ? 3 : 4);
    if (on) KV::FlushAcadGraphicsQueue();
    acedSSFree(set);
}

// Asks for a centre line until one is picked; false on Esc or Enter.
bool PickCentreLine(AcDbObjectId& picked) {
    modulekit::RbChain filter(acutBuildList(0, L"Line,Arc,*Polyline", 8, L"Axis", 0));
    for (;;) {
        CString keywords;
        AcGePoint3d point;
        const int rc = DL::mentsel(L"\n 选择需修改的道路(中心线):", keywords, filter.get(), picked, point);
        // Result 2 is a pick and 4 ends the question. Result 3 ends it when ERRNO is 52 and
        // otherwise counts as a miss. Result 1 asks again without the message.
        if (rc == 2) return true;
        if (rc == 4) return false;
        if (rc == 3) {
            // Enter answers the pick with error 52; a miss has another.
            resbuf errno_{};
            if (acedGetVar(L"ERRNO", &errno_) == RTNORM && errno_.restype == RTSHORT &&
                errno_.resval.rint == 52)
                return false;
        }
        if (rc != 1) acutPrintf(L"\n 没选中指定中心线实体,请重选!");
    }
}

// The result of GetRoadGradeList can be ignored because the list is filled either way. Connection
// errors are silenced first, since falling back to the built-in grades is an ordinary outcome
// here.
void LoadGrades(RoadPub::RdGradeList& list) {
    CAdoForDL db;
    db.AllowShowCntErr(false);
    RoadPub::GetRoadGradeList(list, db);
}

// The cast drops the fraction, so 59.9 gives 59; for the positive speeds shown here that is
// rounding down.
int RoundedDown(double value) {
    return static_cast<int>(value);
}

} // namespace

// ---------------------------------------------------------------------------
// The record

namespace HhqxGlobe {

// Stores the name as a string (1000), the speed as a real (1040) and the grade as a 16-bit integer
// (1070). RoadName and ChangeRoadInfo read them back by the same codes, so the codes must change
// together.
void SetRoadInfo(AcDbObjectId entity, const CString& name, double speed, int grade) {
    OxData data(entity);
    data.SetxData(kRoadInfoApp, 1000, name.GetString());
    data.SetxData(kRoadInfoApp, 1040, speed);
    data.SetxData(kRoadInfoApp, 1070, grade);
}

// Does nothing, and reports nothing, when the entity name does not resolve to an id.
void SetRoadInfo(const ads_name entity, const CString& name, double speed, int grade) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk || id.isNull()) return;
    SetRoadInfo(id, name, speed, grade);
}

} // namespace HhqxGlobe

// ---------------------------------------------------------------------------
// The editor of a picked road

namespace RoadPub {

// Edits the name, speed and grade of a whole road from one of its pieces. The piece is taken from
// the argument if that is an entity name and is asked for otherwise. The pieces are gathered by
// stake application or by walking along the joined ends, and the dialog's values are then written
// to them all. The id stays null unless the change was made.
bool ChangeRoadInfo(const resbuf* entity, AcDbObjectId& id) {
    id = AcDbObjectId();
    AcDbObjectId picked;
    if (entity != nullptr && entity->restype == RTENAME) {
        if (acdbGetObjectId(picked, entity->resval.rlname) != Acad::eOk) return false;
    } else if (!PickCentreLine(picked)) {
        return false;
    }
    const CString name = RoadName(picked);

    AcDbObjectIdArray pieces;
    CString app = DL::StakeDefPattern(false), stakeCode;
    if (KV::GetEntAppName(picked, app)) {
        app.Trim();
        // The matched application name carries the stake code from its sixth character on. A code
        // that is not empty marks the road as staked in the steps below.
        stakeCode = app.Mid(5);
        pieces = stakemodel::SelectByApp(app, L"Axis", L"Line,Arc,*Polyline", false);
        // Makes sure the picked piece is edited even if the selection did not return it. It also
        // keeps the array from being empty, which the last element read at the end relies on.
        if (!pieces.contains(picked)) pieces.insertAt(0, picked);
    } else {
        AcGePoint3d start, end;
        if (!Ends(picked, start, end)) return false;
        // The picked piece goes in before the walks, because they use the array to recognise
        // pieces already visited. One walk leaves from each end.
        pieces.append(picked);
        RoadInfoWalk(start, picked, start, end, name, pieces);
        RoadInfoWalk(end, picked, start, end, name, pieces);
    }
    // From here on, every way out has to switch the highlight off again.
    Highlight(pieces, true);

    RoadGrade grade = kMainRoad;
    double speed = kDefaultSpeed;
    // The first piece with a stored grade supplies both starting values. If no piece has one, the
    // dialog opens with the main road and 60.
    for (const AcDbObjectId& piece : pieces) {
        int stored = 0;
        if (!KV::EntGetData(piece, 1070, stored, kRoadInfoApp)) continue;
        grade = static_cast<RoadGrade>(stored);
        // Sets the default again instead of relying on a failed read to leave the variable alone.
        if (!KV::EntGetData(piece, 1040, speed, kRoadInfoApp)) speed = kDefaultSpeed;
        break;
    }

    CChangeRoadInfoDlg dialog(acedGetAcadFrame(), kRoadInfoResources.Module());
    dialog.SetData(grade, name, speed, stakeCode);
    if (dialog.DoModal() != IDOK) {
        Highlight(pieces, false);
        return false;
    }
    CString newName;
    dialog.GetData(newName, speed, grade);
    // A staked road's name lives in the stake-code database as well: it is
    // renamed there first, so that a refused write leaves drawing and
    // database agreeing.
    if (!stakeCode.IsEmpty()) {
        DL::ConnectTokv_stkcd();
        const bool renamed = DL::ModifyStkFile_Mdb(stakeCode, newName);
        // Disconnects before the result is looked at, so success and failure both close the
        // connection.
        DL::DisConnectkv_stkcd();
        if (!renamed) {
            acutPrintf(L"\n 桩号代号数据库写入失败, 道路 %s 的信息未修改!", name.GetString());
            Highlight(pieces, false);
            return false;
        }
    }
    for (const AcDbObjectId& piece : pieces) {
        HhqxGlobe::SetRoadInfo(piece, newName, speed, grade);
        // A staked piece also carries the road name under its stake application, so that copy is
        // changed along with the road information.
        if (!stakeCode.IsEmpty()) OxData(piece).SetxData(app, 1000, newName.GetString());
    }
    Highlight(pieces, false);
    id = pieces[pieces.length() - 1];
    return true;
}

} // namespace RoadPub

// ---------------------------------------------------------------------------
// CChangeRoadInfoDlg

BEGIN_MESSAGE_MAP(CChangeRoadInfoDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CChangeRoadInfoDlg::IDC_GRADE, &CChangeRoadInfoDlg::OnSelchangeGrade)
END_MESSAGE_MAP()

CChangeRoadInfoDlg::CChangeRoadInfoDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kRoadInfoResources.Module()) {}

// Must be called before DoModal, since OnInitDialog selects the grade and shows the texts from
// these members.
void CChangeRoadInfoDlg::SetData(RoadPub::RoadGrade grade, const CString& name, double speed,
                                 const CString& stakeCode) {
    m_grade = grade;
    m_strName = name;
    m_dSpeed = speed;
    m_strStakeCode = stakeCode;
}

// Meant for use after IDOK, when OnOK has moved the checked input into the members.
void CChangeRoadInfoDlg::GetData(CString& name, double& speed, RoadPub::RoadGrade& grade) const {
    name = m_strName;
    speed = m_dSpeed;
    grade = m_grade;
}

// The name and speed travel as values, but the grade combo is just attached; OnOK reads its
// selection. Text that is not a number in the speed box makes UpdateData(TRUE) fail, and the
// callers stop there.
void CChangeRoadInfoDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NAME, m_editName);
    DDX_Control(dx, IDC_GRADE, m_comboGrade);
    DDX_Control(dx, IDC_SPEED, m_comboSpeed);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_SPEED, m_dSpeed);
    DDX_Text(dx, IDC_CODE, m_strStakeCode);
}

BOOL CChangeRoadInfoDlg::OnInitDialog() {
    // The base call attaches the controls through DoDataExchange, so the combo boxes cannot be
    // filled before it.
    CAcUiDialog::OnInitDialog();
    LoadGrades(m_gradeList);
    if (m_gradeList.GetSize() > 0) {
        for (INT_PTR i = 0; i < m_gradeList.GetSize(); ++i)
            m_comboGrade.AddString(m_gradeList[i].name);
        const int found = m_comboGrade.FindStringExact(-1, RoadPub::ConvertToGradeName(m_grade));
        // A stored grade that the list does not name falls back to the first entry.
        m_comboGrade.SetCurSel(found >= 0 ? found : 0);
    }
    // Keeps the road's own speed, even one the grade does not list.
    RefreshSpeeds(true);
    UpdateData(FALSE);
    return TRUE;
}

// Refills the speed box for the selected grade. If nothing is selected or the name is not in the
// list, the box stays as it is. With keepSpeed false the grade's default replaces the speed:
// choosing 支路 from the built-in list offers 20, 30 and 40 and sets 40.
void CChangeRoadInfoDlg::RefreshSpeeds(bool keepSpeed) {
    const int selected = m_comboGrade.GetCurSel();
    if (selected < 0) return;
    CString gradeName;
    m_comboGrade.GetLBText(selected, gradeName);
    RoadPub::RdGradeData item;
    if (!RoadPub::FindRoadGradeItem(m_gradeList, gradeName, item)) return;
    m_comboSpeed.ResetContent();
    for (INT_PTR i = 0; i < item.speeds.GetSize(); ++i)
        m_comboSpeed.AddString(DL::FormatString(item.speeds[i], 0));
    if (!keepSpeed) m_dSpeed = item.defaultSpeed;
    // ResetContent has also emptied the edit part of the combo box, so the speed must be put back
    // from the member. This rewrites the name box too, from m_strName.
    UpdateData(FALSE);
}

void CChangeRoadInfoDlg::OnSelchangeGrade() {
    // Saves what has been typed so far; without it, the UpdateData(FALSE) in RefreshSpeeds would
    // replace a freshly typed name with the old one.
    if (!UpdateData(TRUE)) return;
    RefreshSpeeds(false);
}

// Ends the dialog itself, and does so only after the input has been converted and checked. Each
// refusal leaves the dialog open with the focus on the box concerned.
void CChangeRoadInfoDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_strName.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"道路名称不能为空!");
        m_editName.SetFocus();
        m_editName.SetSel(0, -1);
        return;
    }
    // Zero is refused along with negative speeds.
    if (m_dSpeed <= 0) {
        KV::MsgOk(GetSafeHwnd(), L"数值错误,车速值必须为正数!");
        m_comboSpeed.SetFocus();
        return;
    }
    const int selected = m_comboGrade.GetCurSel();
    if (selected >= 0) {
        CString text;
        m_comboGrade.GetLBText(selected, text);
        RoadPub::RoadGrade grade = m_grade;
        // A list name that matches no known grade keeps the grade the dialog was opened with.
        if (RoadPub::GetRoadGradeFromText(text, grade)) m_grade = grade;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CSetRoadInfoDlg

BEGIN_MESSAGE_MAP(CSetRoadInfoDlg, CDialog)
ON_CBN_SELCHANGE(CSetRoadInfoDlg::IDC_GRADE, &CSetRoadInfoDlg::OnSelchangeGrade)
END_MESSAGE_MAP()

CSetRoadInfoDlg::CSetRoadInfoDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Attaches the controls without exchanging values; SelectedGrade and TypedSpeed read them directly
// when needed.
void CSetRoadInfoDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRADE, m_comboGrade);
    DDX_Control(dx, IDC_SPEED, m_comboSpeed);
    DDX_Control(dx, IDC_THIRD, m_comboThird);
}

BOOL CSetRoadInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadGrades(m_gradeList);
    int found = -1;
    for (INT_PTR i = 0; i < m_gradeList.GetSize(); ++i) {
        m_comboGrade.AddString(m_gradeList[i].name);
        RoadPub::RoadGrade grade = RoadPub::kMainRoad;
        // The position in the list is later used as the position in the combo box, so the two must
        // keep the same order.
        if (RoadPub::GetRoadGradeFromText(m_gradeList[i].name, grade) && grade == m_nGrade)
            found = static_cast<int>(i);
    }
    int grade = m_nGrade;
    // A grade that is not in the list, such as -1, shows the first entry, while the other two
    // boxes are filled as for kExpressway.
    if (found < 0) {
        if (m_comboGrade.GetCount() > 0) m_comboGrade.SetCurSel(0);
        grade = RoadPub::kExpressway;
    } else {
        m_comboGrade.SetCurSel(found);
    }
    FillSpeeds(grade, m_nSpeed);
    FillThird(grade);
    return TRUE;
}

// Finds the grade by value and offers its speeds. The given speed is selected if the grade lists
// it, otherwise the last one, which is the highest because the list is ascending. For the built-in
// 主干路 with 40, 50 and 60, a speed of 80 selects 60. A grade with no entry or no speeds leaves the
// box unchanged.
void CSetRoadInfoDlg::FillSpeeds(int grade, int speed) {
    const RoadPub::RdGradeData* entry = nullptr;
    for (INT_PTR i = 0; i < m_gradeList.GetSize() && entry == nullptr; ++i) {
        RoadPub::RoadGrade named = RoadPub::kMainRoad;
        if (RoadPub::GetRoadGradeFromText(m_gradeList[i].name, named) && named == grade)
            entry = &m_gradeList[i];
    }
    if (entry == nullptr || entry->speeds.GetSize() == 0) return;
    m_comboSpeed.ResetContent();
    int selected = -1;
    for (INT_PTR i = 0; i < entry->speeds.GetSize(); ++i) {
        CString text;
        // Written as a whole number because TypedSpeed reads the text back as an integer.
        text.Format(L"%d", RoundedDown(entry->speeds[i]));
        m_comboSpeed.AddString(text);
        if (selected < 0 && KV::IsDoubleEQ(entry->speeds[i], speed)) selected = static_cast<int>(i);
    }
    m_comboSpeed.SetCurSel(selected >= 0 ? selected : m_comboSpeed.GetCount() - 1);
}

// The third box depends on the mode and the grade. Mode 0 asks for a slope: a city ramp gets three
// superelevation values, another grade two crown slope ranges. Other modes ask for exit or
// entrance. The box is filled even when the question does not apply to the grade, and is then
// merely disabled.
void CSetRoadInfoDlg::FillThird(int grade) {
    CWnd* label = GetDlgItem(IDC_THIRD_LABEL);
    m_comboThird.ResetContent();
    const auto items = [this](std::initializer_list<const wchar_t*> texts) {
        for (const wchar_t* text : texts)
            m_comboThird.AddString(text);
    };
    bool enable = false;
    const wchar_t* caption = L"路拱坡度:";
    if (m_nMode == 0) {
        if (RoadPub::IsCityRamp(grade)) {
            caption = L"超高横坡:";
            items({L"坡度=2%", L"坡度=4%", L"坡度=6%"});
            int cold = 0;
            DL::GetColdArea(cold);
            // The superelevation choice is open to the user just when the cold area setting is 0.
            enable = cold == 0;
        } else {
            items({L"坡度≤2%", L"坡度＞2%"});
            enable = RoadPub::IsHighRoad(grade);
        }
    } else {
        caption = L"出入类型:";
        items({L"出口", L"入口"});
        enable = RoadPub::IsRoadRamp(grade);
    }
    if (label != nullptr) label->SetWindowText(caption);
    m_comboThird.EnableWindow(enable ? TRUE : FALSE);
    // The first item is selected even in a disabled box, so OnOK then reports 0 as the choice.
    m_comboThird.SetCurSel(0);
}

// Falls back to kMainRoad when nothing is selected or the name is not recognised, so the result is
// always a real grade and not an error value.
int CSetRoadInfoDlg::SelectedGrade() const {
    const int selected = m_comboGrade.GetCurSel();
    if (selected < 0) return RoadPub::kMainRoad;
    CString text;
    m_comboGrade.GetLBText(selected, text);
    RoadPub::RoadGrade grade = RoadPub::kMainRoad;
    if (!RoadPub::GetRoadGradeFromText(text, grade)) {
        DebugPrintf(L"\nUnexpect get road grade failed..");
        return RoadPub::kMainRoad;
    }
    return grade;
}

int CSetRoadInfoDlg::TypedSpeed() const {
    CString text;
    m_comboSpeed.GetWindowText(text);
    int speed = 0; // the speed typed or chosen (no number: none)
    ui::ReadTypedInteger(text, speed);
    return speed;
}

void CSetRoadInfoDlg::OnSelchangeGrade() {
    const int grade = SelectedGrade();
    // The speed is read before FillSpeeds empties the box, so it survives a change of grade that
    // also lists it. With the built-in grades, 50 stays 50 on going from 主干路 to 次干路, but becomes
    // 80 on going to 二级公路, which has 60 and 80.
    FillSpeeds(grade, TypedSpeed());
    FillThird(grade);
}

void CSetRoadInfoDlg::OnOK() {
    // The controls are gone once DoModal returns, so the answers are copied to members that
    // AskRoadInfo can still read.
    m_nGrade = SelectedGrade();
    m_nSpeed = TypedSpeed();
    m_nThird = m_comboThird.GetCurSel();
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CSetRoadInfo

bool CSetRoadInfo::AskRoadInfo(int mode, RoadPub::RoadGrade& grade, int& speed, int& choice) {
    // CSetRoadInfoDlg is given no resource handle, unlike CChangeRoadInfoDlg. The override must
    // therefore exist before the dialog is built and last until it has closed.
    CAcModuleResourceOverride resources(kRoadInfoResources.Module());
    CSetRoadInfoDlg dialog;
    dialog.m_nMode = mode;
    dialog.m_nGrade = grade;
    dialog.m_nSpeed = speed;
    // Leaving without IDOK keeps all three of the caller's values unchanged.
    if (dialog.DoModal() != IDOK) return false;
    grade = static_cast<RoadPub::RoadGrade>(dialog.m_nGrade);
    speed = dialog.m_nSpeed;
    choice = dialog.m_nThird;
    return true;
}

// Here -1 means not yet known. If both grade and speed are known the dialog is skipped and choice
// is not touched; if one is missing, the question is asked in mode 1, with the exit or entrance
// box.
bool CSetRoadInfo::GetRoadInfo(RoadPub::RoadGrade& grade, int& speed, int& choice) {
    if (grade != -1 && speed != -1) return true;
    return AskRoadInfo(1, grade, speed, choice);
}
