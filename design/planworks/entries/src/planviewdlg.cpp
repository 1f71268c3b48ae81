// The road drawing dialog (planviewdlg.h).
#include "planworks/entries/planviewdlg.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"
#include "planworks/boards/stakesegments.h"
#include "planworks/entries/roaddraw.h"
#include "planworks/plandraw/drawpass.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/stkcd.h"
#include "setupdesk/project/newproject.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <cmath>
#include <utility>

namespace {

constexpr const wchar_t* kPlanviewDialogName = L"planworks:XzDlDlg";
constexpr const wchar_t* kPlanviewZhdFilter = L"线转道路数据文件(*.zhd)|*.zhd||";
constexpr double kPlanviewUnstakedRange = 9999.0;
constexpr double kPlanviewBoardWidthLimit = 50.0;
constexpr UINT kPlanviewTipDelayMs = 100;
constexpr DWORD kPlanviewCellEdits = 5;

struct PlanviewSwitch {
    const wchar_t* key;
    BOOL CPlanviewFiles::*member;
};

platform::DialogTemplate PlanviewTemplate() {
    using namespace platform::dialogstyle;
    using Dlg = CPlanviewDlg;
    const DWORD report = kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
    const UINT label = static_cast<UINT>(IDC_STATIC);
    return {.id = Dlg::IDD,
            .caption = L"线转道路",
            .style = kModal,
            .rect = {0, 0, 270, 214},
            .fontName = L"宋体",
            .fontSize = 9,
            .controls = {
                {label, L"Button", L"道路信息", kChild | BS_GROUPBOX, {5, 3, 260, 70}},
                {label, L"Static", L"道路名称：", kChild, {10, 15, 40, 8}},
                {Dlg::IDC_ROAD_NAME, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWN, {52, 13, 70, 80}},
                {Dlg::IDC_STAKE_LABEL, L"Static", L"桩号代号：", kChild, {130, 15, 40, 8}},
                {Dlg::IDC_STAKE_CODE, L"Edit", L"", kEdit | ES_READONLY, {172, 13, 85, 12}},
                {label, L"Static", L"道路等级：", kChild, {10, 31, 40, 8}},
                {Dlg::IDC_GRADE, L"ComboBox", L"", kDropList, {52, 29, 70, 80}},
                {label, L"Static", L"设计车速(km/h)：", kChild, {130, 31, 60, 8}},
                {Dlg::IDC_SPEED, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWN, {192, 29, 65, 80}},
                {Dlg::IDC_RANGE_LABEL, L"Static", L"桩号范围：", kChild, {10, 47, 150, 8}},
                {Dlg::IDC_SEGMENT_LIST, L"SysListView32", L"", report, {10, 58, 180, 12}},
                {Dlg::IDC_ADD_SEGMENT, L"Button", L"增加", kButton, {195, 45, 30, 12}},
                {Dlg::IDC_DELETE_SEGMENT, L"Button", L"删除", kButton, {228, 45, 30, 12}},
                {label, L"Button", L"板块参数", kChild | BS_GROUPBOX, {5, 76, 260, 112}},
                {label, L"Static", L"板块类型：", kChild, {10, 88, 40, 8}},
                {Dlg::IDC_SES_TYPE, L"ComboBox", L"", kDropList, {52, 86, 60, 80}},
                {Dlg::IDC_LEFT_SIDE, L"Button", L"左侧板块", kRadio | WS_GROUP, {118, 88, 45, 10}},
                {Dlg::IDC_RIGHT_SIDE, L"Button", L"右侧板块", kRadio, {165, 88, 45, 10}},
                {Dlg::IDC_SYMMETRIC, L"Button", L"左右对称", kCheck, {212, 88, 48, 10}},
                {Dlg::IDC_CROSSING, L"Button", L"交叉处理", kCheck, {10, 102, 48, 10}},
                {Dlg::IDC_TURNING, L"Button", L"转弯处理", kCheck, {62, 102, 48, 10}},
                {Dlg::IDC_BOARD_LIST, L"SysListView32", L"", report, {10, 115, 165, 70}},
                {Dlg::IDC_PREVIEW, L"Static", L"", kChild | SS_NOTIFY, {180, 115, 80, 70}},
                {Dlg::IDC_SAVE_FILE, L"Button", L"保存", kButton, {10, 194, 40, 14}},
                {Dlg::IDC_LOAD_FILE, L"Button", L"调入", kButton, {55, 194, 40, 14}},
                {IDOK, L"Button", L"线转道路", kButton | BS_DEFPUSHBUTTON, {120, 194, 45, 14}},
                {IDCANCEL, L"Button", L"取消", kButton, {170, 194, 40, 14}},
                {Dlg::IDC_HELP_NOTES, L"Button", L"帮助", kButton, {215, 194, 45, 14}},
            }};
}

platform::DialogTemplate PlanviewNotesTemplate() {
    using namespace platform::dialogstyle;
    const UINT label = static_cast<UINT>(IDC_STATIC);
    return {.id = CsmDlg::IDD,
            .caption = L"说明",
            .style = kModal,
            .rect = {0, 0, 160, 60},
            .fontName = L"宋体",
            .fontSize = 9,
            .controls = {
                {label, L"Static", L"1.在板块参数列表控件上单击右键，", kChild, {7, 7, 146, 8}},
                {label, L"Static", L"  可进行各种操作。", kChild, {7, 19, 146, 8}},
                {IDOK, L"Button", L"OK", kButton | BS_DEFPUSHBUTTON, {55, 38, 50, 14}},
            }};
}

const platform::ResourceRegistration kPlanviewResources({.dialogs = {PlanviewTemplate(), PlanviewNotesTemplate()}});

CString PlanviewRoadInfoText(AcDbObjectId id) {
    OxData info(id);
    CString name;
    if (info.GetxData(RoadPub::kRoadInfoApp, 1000, name) < 0) name.Empty();
    return name;
}

double PlanviewRounded3(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

} // namespace

CsmDlg::CsmDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kPlanviewResources.Module()) {}

BEGIN_MESSAGE_MAP(CPlanviewDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_SAVE_FILE, &CPlanviewDlg::OnSaveZhd)
ON_BN_CLICKED(IDC_LOAD_FILE, &CPlanviewDlg::OnLoadZhd)
ON_BN_CLICKED(IDC_ADD_SEGMENT, &CPlanviewDlg::OnAddSegment)
ON_BN_CLICKED(IDC_DELETE_SEGMENT, &CPlanviewDlg::OnDeleteSegment)
ON_BN_CLICKED(IDC_LEFT_SIDE, &CPlanviewDlg::OnLeftSide)
ON_BN_CLICKED(IDC_RIGHT_SIDE, &CPlanviewDlg::OnRightSide)
ON_BN_CLICKED(IDC_SYMMETRIC, &CPlanviewDlg::OnSymmetricClicked)
ON_BN_CLICKED(IDC_HELP_NOTES, &CPlanviewDlg::OnHelpNotes)
ON_CBN_SELCHANGE(IDC_SES_TYPE, &CPlanviewDlg::OnSesTypeSelected)
ON_CBN_SELCHANGE(IDC_GRADE, &CPlanviewDlg::OnGradeSelected)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SEGMENT_LIST, &CPlanviewDlg::OnSegmentItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_SEGMENT_LIST, &CPlanviewDlg::OnBeginSegmentEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_SEGMENT_LIST, &CPlanviewDlg::OnEndSegmentEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_BOARD_LIST, &CPlanviewDlg::OnBeginBoardEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_BOARD_LIST, &CPlanviewDlg::OnEndBoardEdit)
ON_NOTIFY(NM_RCLICK, IDC_BOARD_LIST, &CPlanviewDlg::OnBoardListMenu)
END_MESSAGE_MAP()

CPlanviewDlg::CPlanviewDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kPlanviewResources.Module()) {}

CPlanviewDlg::~CPlanviewDlg() = default;

void CPlanviewDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SEGMENT_LIST, m_segmentList);
    DDX_Control(dx, IDC_BOARD_LIST, m_boardList);
    DDX_Control(dx, IDC_GRADE, m_gradeBox);
    DDX_Control(dx, IDC_SPEED, m_speedBox);
    DDX_Control(dx, IDC_SES_TYPE, m_sesTypeBox);
    DDX_Control(dx, IDC_ROAD_NAME, m_nameBox);
    DDX_Control(dx, IDC_PREVIEW, m_preview);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    // The speed box's text: a number typed or chosen; other text keeps the
    // speed as it was.
    if (dx->m_bSaveAndValidate) {
        CString speed;
        GetDlgItemText(IDC_SPEED, speed);
        speed.Trim();
        if (!speed.IsEmpty()) ui::ReadTypedNumber(speed, m_dSpeed);
    } else {
        SetDlgItemText(IDC_SPEED, DL::FormatString(m_dSpeed, 0));
    }
    DDX_Check(dx, IDC_CROSSING, m_bCrossing);
    DDX_Check(dx, IDC_TURNING, m_bTurning);
    DDX_Check(dx, IDC_SYMMETRIC, m_bSymmetric);
}

void CPlanviewDlg::TakeControls() {
    if (GetSafeHwnd() == nullptr) return;
    UpdateData(TRUE);
    m_nGrade = m_gradeBox.GetCurSel();
    m_nSesType = m_sesTypeBox.GetCurSel();
    if (IsDlgButtonChecked(IDC_LEFT_SIDE) == BST_CHECKED) m_nSide = 0;
    else if (IsDlgButtonChecked(IDC_RIGHT_SIDE) == BST_CHECKED) m_nSide = 1;
    for (int row = 0; row < m_segmentList.GetItemCount() && row < static_cast<int>(m_segmentRows.size()); ++row)
        m_segmentRows[row] = {m_segmentList.GetItemText(row, 0), m_segmentList.GetItemText(row, 1)};
    m_rows.clear();
    for (int row = 0; row < m_boardList.GetItemCount(); ++row)
        m_rows.push_back({m_boardList.GetItemText(row, 0), m_boardList.GetItemText(row, 1)});
}

void CPlanviewDlg::ShowControls() {
    if (GetSafeHwnd() == nullptr) return;
    m_nShownCount = -1;
    m_segmentList.DeleteAllItems();
    for (size_t i = 0; i < m_segmentRows.size(); ++i) {
        const int row = m_segmentList.InsertItem(static_cast<int>(i), m_segmentRows[i].first);
        m_segmentList.SetItemText(row, 1, m_segmentRows[i].second);
    }
    if (m_nSegmentRow >= 0 && m_nSegmentRow < m_segmentList.GetItemCount())
        m_segmentList.SetItemState(m_nSegmentRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_nShownCount = m_segmentList.GetItemCount();
    m_boardList.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int row = m_boardList.InsertItem(static_cast<int>(i), m_rows[i].m_strName);
        m_boardList.SetItemText(row, 1, m_rows[i].m_strWidth);
    }
    if (m_nBoardRow >= 0 && m_nBoardRow < m_boardList.GetItemCount())
        m_boardList.SetItemState(m_nBoardRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_gradeBox.SetCurSel(m_nGrade);
    m_sesTypeBox.SetCurSel(m_nSesType);
    CheckDlgButton(IDC_LEFT_SIDE, m_nSide == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RIGHT_SIDE, m_nSide == 1 ? BST_CHECKED : BST_UNCHECKED);
    const bool radios = m_bSideRadios && !m_bSymmetric && m_nMode != kNetworkMode;
    for (UINT id : {IDC_LEFT_SIDE, IDC_RIGHT_SIDE})
        if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(radios ? TRUE : FALSE);
    UpdateData(FALSE);
}

void CPlanviewDlg::ShowPreview(const CRdSesData& segment) {
    if (m_preview.GetSafeHwnd() == nullptr) return;
    m_preview.SetRdRoadData(segment, true, 0.0, 0.0);
    m_preview.Invalidate();
}

void CPlanviewDlg::FocusSegmentList() {
    if (m_segmentList.GetSafeHwnd() == nullptr) return;
    ShowControls();
    m_segmentList.SetFocus();
}

void CPlanviewDlg::FocusBoardList() {
    if (m_boardList.GetSafeHwnd() == nullptr) return;
    ShowControls();
    m_boardList.SetFocus();
}

void CPlanviewDlg::FocusRoadName() {
    if (CWnd* name = GetDlgItem(IDC_ROAD_NAME)) name->SetFocus();
}

bool CPlanviewDlg::InitFromCenterLine() {
    if (m_pieces.IsEmpty()) return false;
    OxData info(m_pieces[0].id);
    CString name;
    if (info.GetxData(RoadPub::kRoadInfoApp, 1000, name) >= 0) m_strRoadName = name;
    double speed = 0.0;
    if (info.GetxData(RoadPub::kRoadInfoApp, 1040, speed) >= 0) m_dSpeed = speed;
    if (m_bStaked) {
        DL::GetRoadStakeCode(m_pieces[0].id, m_strStakeCode);
        double s0 = 0.0, e0 = 0.0, s1 = 0.0, e1 = 0.0;
        CRoadStake::GetEntZh(m_pieces[0].id, s0, e0, false);
        CRoadStake::GetEntZh(m_pieces[m_pieces.GetSize() - 1].id, s1, e1, false);
        m_dRoadStart = PlanviewRounded3(std::min(s0, s1));
        m_dRoadEnd = PlanviewRounded3(std::max(e0, e1));
        m_chains.SetStakeCode(m_strStakeCode);
    } else {
        m_strStakeCode.Empty();
        m_dRoadStart = -kPlanviewUnstakedRange;
        m_dRoadEnd = kPlanviewUnstakedRange;
    }
    return true;
}

bool CPlanviewDlg::CollectRoadNames(std::vector<CString>& names) const {
    AcDbBlockTable* table = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (opened != Acad::eOk) return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool axis = CString(entity->layer()).CompareNoCase(L"AXIS") == 0;
        entity->close();
        if (!axis) continue;
        CString name = PlanviewRoadInfoText(id);
        name.Trim();
        if (name.IsEmpty()) continue;
        bool known = false;
        for (const CString& seen : names)
            known = known || seen.CompareNoCase(name) == 0;
        if (!known) names.push_back(name);
    }
    delete it;
    space->close();
    return !names.empty();
}

bool CPlanviewDlg::GetRoadGrade(RoadPub::RoadGrade& grade) {
    const int at = m_gradeBox.GetSafeHwnd() != nullptr ? m_gradeBox.GetCurSel() : m_nGrade;
    if (at < 0 || at >= m_grades.GetSize()) {
        acutPrintf(L"\nUnexpect index -1");
        return false;
    }
    return RoadPub::GetRoadGradeFromText(m_grades[at].name, grade);
}

bool CPlanviewDlg::FillSpeedList(bool keep, double speed) {
    const int at = m_gradeBox.GetSafeHwnd() != nullptr ? m_gradeBox.GetCurSel() : m_nGrade;
    if (at < 0 || at >= m_grades.GetSize()) return false;
    RoadPub::RdGradeData grade;
    if (!RoadPub::FindRoadGradeItem(m_grades, m_grades[at].name, grade)) return false;
    if (m_speedBox.GetSafeHwnd() != nullptr) {
        m_speedBox.ResetContent();
        for (INT_PTR i = 0; i < grade.speeds.GetSize(); ++i)
            m_speedBox.AddString(DL::FormatString(grade.speeds[i], 0));
    }
    m_dSpeed = keep ? speed : grade.defaultSpeed;
    if (GetSafeHwnd() != nullptr) SetDlgItemText(IDC_SPEED, DL::FormatString(m_dSpeed, 0));
    return true;
}

bool CPlanviewDlg::CheckRoadName() {
    m_strRoadName.Trim();
    m_strRoadName.Remove(L' ');
    if (!m_strRoadName.IsEmpty()) return true;
    ShowPlanMessage(L"道路名称不能为空! 请重输!");
    FocusRoadName();
    return false;
}

void CPlanviewDlg::OneTemplateSegment(double start, double end) {
    CRdSesData segment = m_templates[kThreeBoardSes];
    segment.m_nLayoutType = kThreeBoardSes;
    segment.m_nSymmetry = 1;
    segment.m_dStartStake = start;
    segment.m_dEndStake = end;
    m_segments.RemoveAll();
    m_segments.Add(segment);
    m_nCurSegment = 0;
    m_nShownSesType = kThreeBoardSes;
    m_nSesType = kThreeBoardSes;
    m_bSymmetric = TRUE;
    m_nSide = 0;
}

void CPlanviewDlg::SetUpLists() {
    m_segmentList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_boardList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (CKVListCtrl* list : {&m_segmentList, &m_boardList}) {
        list->SetKVListCtrlStyle(kPlanviewCellEdits);
        list->EnableSort(0);
    }
    m_segmentList.InsertColumn(0, L"起始桩号", LVCFMT_LEFT, 87);
    m_segmentList.InsertColumn(1, L"结束桩号", LVCFMT_LEFT, 87);
    m_boardList.InsertColumn(0, L"板块名称", LVCFMT_CENTER, 80);
    m_boardList.InsertColumn(1, L"宽度(m)", LVCFMT_CENTER, 80);
}

void CPlanviewDlg::PrepareDrawingLayout() {
    for (UINT id : {IDC_STAKE_CODE, IDC_SEGMENT_LIST, IDC_ADD_SEGMENT, IDC_DELETE_SEGMENT})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    for (UINT id : {IDC_STAKE_LABEL, IDC_STAKE_CODE})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
    if (CWnd* preview = GetDlgItem(IDC_PREVIEW)) {
        preview->ShowWindow(SW_SHOW);
        preview->SetWindowText(L"Tarvel帮助");
    }
    SetDlgItemText(IDC_RANGE_LABEL, L"");
}

void CPlanviewDlg::ReadSwitches() {
    const PlanviewSwitch switches[] = {{L"m_bCheck_DJ", &CPlanviewFiles::m_bCrossing},
                                       {L"m_bCheck_ZhuanWan", &CPlanviewFiles::m_bTurning}};
    for (const PlanviewSwitch& entry : switches) {
        DWORD value = 0;
        this->*entry.member = GetDialogData(entry.key, value) && value != 0 ? TRUE : FALSE;
    }
    DWORD symmetric = 0;
    m_bSymmetric = GetDialogData(L"m_bCheck_zydc", symmetric) && symmetric != 0 ? TRUE : FALSE;
}

void CPlanviewDlg::StoreSwitches() {
    SetDialogData(L"m_bCheck_DJ", static_cast<DWORD>(m_bCrossing ? 1 : 0));
    SetDialogData(L"m_bCheck_zydc", static_cast<DWORD>(m_bSymmetric ? 1 : 0));
    SetDialogData(L"m_bCheck_ZhuanWan", static_cast<DWORD>(m_bTurning ? 1 : 0));
}

BOOL CPlanviewDlg::OnInitDialog() {
    SetDialogName(kPlanviewDialogName);
    CAcUiDialog::OnInitDialog();
    CAdoForDL db;
    RoadPub::CntToCriterion(db);
    RoadPub::GetRoadGradeList(m_grades, db); // the built-in grades without the database
    for (INT_PTR i = 0; i < m_grades.GetSize(); ++i)
        m_gradeBox.AddString(m_grades[i].name);
    for (int type = 0; type < kPlanSesTypeCount; ++type)
        m_sesTypeBox.AddString(SesTypeName(type));
    CollectRoadNames(m_roadNames);
    for (const CString& name : m_roadNames)
        m_nameBox.AddString(name);
    m_nGrade = 0;
    m_gradeBox.SetCurSel(0);
    if (!LoadBkTemplates(m_templates)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SetUpLists();
    if (m_nMode == kDrawingMode) {
        SetWindowText(L"绘制道路");
        SetDlgItemText(IDOK, L"绘制道路");
        PrepareDrawingLayout();
        OneTemplateSegment(m_dRoadStart, m_dRoadEnd);
        // Without a usable "hzdl.dat" the road is drawn with template 3,
        // whose boards the list shows.
        if (!LoadHzdlFile()) {
            OneTemplateSegment(0.0, 0.0);
            ShowSegmentBoards();
            ShowPreview(m_segments[0]);
        }
    } else {
        if (m_nMode == kNetworkMode) {
            SetWindowText(L"路网转路");
            SetDlgItemText(IDOK, L"路网转路");
        }
        if (CWnd* preview = GetDlgItem(IDC_PREVIEW)) {
            preview->ShowWindow(SW_HIDE);
            preview->EnableWindow(FALSE);
        }
        if (CWnd* turning = GetDlgItem(IDC_TURNING)) turning->EnableWindow(FALSE);
        CString range;
        if (m_bStaked)
            range.Format(L"桩号范围：%s～%s", SegmentStakeText(m_chains, m_dRoadStart).GetString(),
                         SegmentStakeText(m_chains, m_dRoadEnd).GetString());
        SetDlgItemText(IDC_RANGE_LABEL, range);
        OneTemplateSegment(m_dRoadStart, m_dRoadEnd);
        if (m_bStaked) FillSegmentList();
        for (UINT id : {IDC_ADD_SEGMENT, IDC_DELETE_SEGMENT})
            if (CWnd* button = GetDlgItem(id)) button->EnableWindow(m_bStaked ? TRUE : FALSE);
        ReadSwitches();
        if (m_nMode == kNetworkMode) {
            m_bSymmetric = TRUE;
            if (CWnd* symmetric = GetDlgItem(IDC_SYMMETRIC)) symmetric->EnableWindow(FALSE);
        }
        m_segments[0].m_nSymmetry = m_bSymmetric ? 1 : 0;
        ShowSegmentBoards();
        m_bSideRadios = m_nMode != kNetworkMode && !m_bSymmetric;
    }
    ShowControls();
    if (m_tip.Create(this)) {
        m_tip.AddTool(&m_boardList, L"单击右键进行操作");
        m_tip.Activate(TRUE);
        m_tip.SetDelayTime(kPlanviewTipDelayMs);
    }
    if (m_nFileGiven != 0) {
        m_nLoadStatus = LoadZhdFile(m_pszFilePath != nullptr ? CString(m_pszFilePath) : CString());
        if (m_nLoadStatus == -1) EndDialog(IDCANCEL);
    } else {
        FillSpeedList(true, m_dSpeed);
    }
    return TRUE;
}

BOOL CPlanviewDlg::PreTranslateMessage(MSG* msg) {
    if (m_tip.GetSafeHwnd() != nullptr) m_tip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CPlanviewDlg::OnOK() {
    TakeControls();
    CommitBoardList(m_nCurSegment, m_nSide);
    RoadPub::RoadGrade grade = RoadPub::kMainRoad;
    if (!GetRoadGrade(grade)) {
        acutPrintf(L"\nUnexpect Get RoadGrade failed...");
        grade = RoadPub::kMainRoad;
    }
    if (m_nMode == kDrawingMode) {
        if (!SaveHzdlFile()) return;
    } else {
        StoreSwitches();
        SaveBkTemplates(m_templates, RowBoards(), m_nSesType, m_nSide != 1, m_bSymmetric != FALSE);
    }
    if (!CheckRoadName()) return;
    UpdateData(FALSE);
    const bool valid = ValidateSegments(true);
    if (valid) {
        if (CWnd* frame = GetParent()) frame->EnableWindow(TRUE);
        ShowWindow(SW_HIDE);
        if (m_nMode == kDrawingMode) {
            DrawPlanInteractive(*this, grade);
        } else {
            KV::UndoM();
            PlanDrawState state;
            state.pieces.Copy(m_pieces);
            state.entities = m_entities;
            state.staked = m_bStaked;
            state.segments.Copy(m_segments);
            state.roadName = m_strRoadName;
            state.speed = m_dSpeed;
            state.crossing = m_bCrossing != FALSE;
            state.mode = m_nMode;
            DrawPlanFromLines(state, grade);
        }
    }
    if (m_nMode != kDrawingMode && m_bStaked && valid && setupdesk::IsPlainFileName(m_strStakeCode)) {
        DL::ConnectTokv_stkcd();
        DL::ModifyStkFile_Mdb(m_strStakeCode, m_strRoadName);
        DL::DisConnectkv_stkcd();
    }
    if (m_nMode != kDrawingMode && valid) {
        EndDialog(IDOK);
        return;
    }
    ShowWindow(SW_SHOW);
}

void CPlanviewDlg::OnSaveZhd() {
    if (m_nMode == kDrawingMode) {
        SaveRoadDataAs();
        return;
    }
    SaveZhdFile();
}

void CPlanviewDlg::OnLoadZhd() {
    if (m_nMode == kDrawingMode) {
        LoadRoadData();
        return;
    }
    CFileDialog dialog(TRUE, L"zhd", L"xzdl.zhd", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kPlanviewZhdFilter, this);
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    dialog.m_ofn.lpstrTitle = L"打开线转道路数据文件";
    if (dialog.DoModal() != IDOK) return;
    if (LoadZhdFile(dialog.GetPathName()) != 0) ShowPlanMessage(L"读取线转道路数据文件失败!");
    FillSpeedList(true, m_dSpeed);
}

void CPlanviewDlg::OnAddSegment() {
    if (CWnd* remove = GetDlgItem(IDC_DELETE_SEGMENT)) remove->EnableWindow(TRUE);
    if (m_segments.IsEmpty()) {
        OneTemplateSegment(m_dRoadStart, m_dRoadEnd);
    } else {
        CommitBoardList(m_nCurSegment, m_nSide);
        const int type = m_nSesType >= 0 && m_nSesType < kPlanSesTypeCount ? m_nSesType : kThreeBoardSes;
        CRdSesData segment = m_templates[type];
        segment.m_nLayoutType = kThreeBoardSes;
        segment.m_nSymmetry = 1;
        segment.m_dStartStake = m_dRoadStart;
        segment.m_dEndStake = m_dRoadEnd;
        m_segments.Add(segment);
    }
    m_nCurSegment = static_cast<int>(m_segments.GetSize()) - 1;
    m_nSegmentRow = m_nCurSegment;
    FillSegmentList();
    ShowSegmentBoards();
    FocusSegmentList();
}

void CPlanviewDlg::OnDeleteSegment() {
    if (m_segments.GetSize() <= 1 || m_nCurSegment < 0 || m_nCurSegment >= m_segments.GetSize()) return;
    TakeControls();
    m_segments.RemoveAt(m_nCurSegment);
    m_segmentRows.erase(m_segmentRows.begin() + m_nCurSegment);
    m_nCurSegment = std::min<int>(m_nCurSegment, static_cast<int>(m_segments.GetSize()) - 1);
    m_nSegmentRow = m_nCurSegment;
    FillSegmentList();
    ShowSegmentBoards();
    FocusSegmentList();
}

void CPlanviewDlg::OnSegmentSelected(int row) {
    if (row < 0 || row >= m_segments.GetSize()) return;
    CommitBoardList(m_nCurSegment, m_nSide);
    m_nCurSegment = row;
    m_nSegmentRow = row;
    ShowSegmentBoards();
}

void CPlanviewDlg::OnSegmentItemChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    if (m_nShownCount >= 0 && change != nullptr && (change->uNewState & LVIS_SELECTED) != 0 &&
        (change->uOldState & LVIS_SELECTED) == 0)
        OnSegmentSelected(change->iItem);
    if (result != nullptr) *result = 0;
}

void CPlanviewDlg::OnBeginSegmentEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (result != nullptr) *result = 0;
    const int row = info->item.iItem;
    if (row < 0 || row >= m_segmentList.GetItemCount() || info->item.iSubItem > 1) return;
    if (CSuperEdit* edit = m_segmentList.ShowInPlaceEdit(row, info->item.iSubItem,
                                                         m_segmentList.GetItemText(row, info->item.iSubItem)))
        edit->SetSel(0, -1);
}

void CPlanviewDlg::OnEndSegmentEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.pszText != nullptr) OnSegmentCellEdited(info->item.iItem, info->item.iSubItem, info->item.pszText);
    if (result != nullptr) *result = 0;
}

bool CPlanviewDlg::OnSegmentCellEdited(int row, int column, const CString& text) {
    if (row < 0 || row >= static_cast<int>(m_segmentRows.size()) || column < 0 || column > 1) return false;
    double stake = 0.0;
    const double p = DL::GetDoublePrec(-1);
    if (!m_chains.GetRealStake(text, stake, true) || !m_chains.IsHaveStake(ShownNumber(text)) ||
        stake < m_dRoadStart - p || stake > m_dRoadEnd + p)
        return false;
    const CString shown = SegmentStakeText(m_chains, stake);
    (column == 0 ? m_segmentRows[row].first : m_segmentRows[row].second) = shown;
    if (m_segmentList.GetSafeHwnd() != nullptr) m_segmentList.SetItemText(row, column, shown);
    return true;
}

void CPlanviewDlg::OnBeginBoardEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (result != nullptr) *result = 0;
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (row < 0 || row >= m_boardList.GetItemCount()) return;
    const CString text = m_boardList.GetItemText(row, column);
    if (column != 0) {
        if (CSuperEdit* edit = m_boardList.ShowInPlaceEdit(row, column, text)) {
            edit->SetInputFloat(ShownNumber(text), 0.0, kPlanviewBoardWidthLimit, 0, 1, L"");
            edit->SetSel(0, -1);
        }
        return;
    }
    TakeControls();
    std::vector<CString> choices;
    for (CBkData::BkType kind : OfferedBkTypes(RowBoards(), row))
        choices.push_back(BkTypeName(kind));
    CHdmSjDlg::ShowCellChoices(m_boardList, row, column, choices);
}

void CPlanviewDlg::OnEndBoardEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.pszText != nullptr) OnBoardCellEdited(info->item.iItem, info->item.iSubItem, info->item.pszText);
    if (result != nullptr) *result = 0;
}

void CPlanviewDlg::OnBoardCellEdited(int row, int column, const CString& text) {
    if (row < 0 || row >= m_boardList.GetItemCount()) return;
    m_boardList.SetItemText(row, column, text);
    if (m_nMode == kDrawingMode) RefreshPreview();
}

void CPlanviewDlg::MoveBoardRow(int from, int to) {
    const int count = static_cast<int>(m_rows.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    const BoardListRow moved = m_rows[from];
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, moved);
    m_nBoardRow = to;
}

void CPlanviewDlg::OnBoardCommand(UINT id) {
    TakeControls();
    const int count = static_cast<int>(m_rows.size());
    const int row = m_boardList.GetNextItem(-1, LVNI_SELECTED);
    switch (id) {
    case ID_ROW_NEW:
        m_rows.push_back({});
        SetNewBoardRow(count);
        m_nBoardRow = count;
        break;
    case ID_ROW_IMPORT:
        OnBoardImport();
        return;
    case ID_ROW_INSERT:
        if (row < 0) return;
        m_rows.insert(m_rows.begin() + row, BoardListRow{});
        SetNewBoardRow(row);
        m_nBoardRow = row;
        break;
    case ID_ROW_DELETE:
        for (int at = count - 1; at >= 0; --at)
            if (m_boardList.GetItemState(at, LVIS_SELECTED) != 0) m_rows.erase(m_rows.begin() + at);
        m_nBoardRow = -1;
        break;
    case ID_ROW_CLEAR:
        m_rows.clear();
        m_nBoardRow = -1;
        break;
    default:
        if (CHdmSjDlg::RowMoveTarget(id, row, count) < 0) return;
        MoveBoardRow(row, CHdmSjDlg::RowMoveTarget(id, row, count));
        break;
    }
    ShowControls();
    RefreshPreview();
}

void CPlanviewDlg::OnBoardListMenu(NMHDR*, LRESULT* result) {
    if (const UINT id = CHdmSjDlg::TrackBoardRowMenu(this, m_boardList.GetNextItem(-1, LVNI_SELECTED),
                                                     m_boardList.GetItemCount(), true))
        OnBoardCommand(id);
    if (result != nullptr) *result = 0;
}

void CPlanviewDlg::OnSide(int side) {
    const int shown = m_nSide;
    TakeControls();
    CommitBoardList(m_nCurSegment, shown);
    m_nSide = side;
    ShowSegmentBoards();
}

void CPlanviewDlg::OnSymmetricClicked() {
    TakeControls();
    if (m_bSymmetric) {
        CommitBoardList(m_nCurSegment, m_nSide);
        m_bSideRadios = false;
    } else {
        CommitBoardList(m_nCurSegment, 0);
        CommitBoardList(m_nCurSegment, 1);
        m_bSideRadios = true;
    }
    ShowControls();
    if (m_nMode == kDrawingMode) RefreshPreview();
}

void CPlanviewDlg::OnSesTypeSelected() {
    const int type = m_sesTypeBox.GetCurSel();
    const int kept = m_nSesType;
    TakeControls();
    m_nSesType = kept;
    OnSectionTypeChange(type);
}

void CPlanviewDlg::OnGradeSelected() {
    TakeControls();
    FillSpeedList(false, m_dSpeed);
}

void CPlanviewDlg::OnHelpNotes() {
    CsmDlg notes(this);
    notes.DoModal();
}
