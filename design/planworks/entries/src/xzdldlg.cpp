// The line-to-road dialog (xzdldlg.h).
#include "planworks/entries/xzdldlg.h"

#include "planworks/boards/boardcheck.h"
#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"
#include "planworks/boards/stakesegments.h"
#include "planworks/junctiontools/kerbsetdlg.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/kerbs/crossproc.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadjoin.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/stkcd.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/newproject.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "ui/menu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// The name under which the dialog's remembered settings are filed. Changing it makes ReadSettings
// miss what earlier runs stored and fall back to the defaults.
constexpr const wchar_t* kXzdlDialogName = L"planworks:XzDlDlgNew";
constexpr const wchar_t* kXzdlNewRoad = L"新建道路";
// These two texts are data as well as display: the cell list offers them, and OnStakeCellEdited
// and OnBeginStakeEdit compare cell text with them to tell a transition segment from a plain one.
constexpr const wchar_t* kXzdlYes = L"是";
constexpr const wchar_t* kXzdlNo = L"否";
constexpr const wchar_t* kXzdlBdmFilter = L"标准横断面数据文件(*.bdm)|*.bdm|";
constexpr const wchar_t* kXzdlReadFilter = L"线转道路数据文件(*.zhd)|*.zhd|标准土方断面数据文件(*.hdm)|*.hdm|";
constexpr double kXzdlOrderTol = 0.0001; // segment order and continuity
// Width given to a board row that has just been added, in the metres of the list's width column.
constexpr double kXzdlNewBoardWidth = 3.0;
// A click on a cell asks the dialog for an editor.
constexpr DWORD kXzdlCellEdits = 5;

// Pairs a stored key with the check box member it belongs to. Reading and storing both walk the
// table below, so a new remembered option needs one more row there and no further code.
struct XzdlSetting {
    const wchar_t* key;
    BOOL CXzdlRoadSave::*member;
};
constexpr XzdlSetting kXzdlSettings[] = {{L"IfJC_ChuLi", &CXzdlRoadSave::m_bCrossing},
                                         {L"IfSaveHdm", &CXzdlRoadSave::m_bSaveHdm},
                                         {L"IfUpdate", &CXzdlRoadSave::m_bUpdate}};

// Builds the dialog's layout in code. The left radio button carries WS_GROUP and is followed by
// the right one; DDX_Radio counts from the group's start, so this order is what makes m_nSide 0
// for left and 1 for right.
platform::DialogTemplate XzdlTemplate() {
    using namespace platform::dialogstyle;
    using Dlg = CXZDLDlg;
    // LVS_SHOWSELALWAYS keeps the selected row marked while the focus is in another control, so
    // the user still sees which segment the board list belongs to.
    const DWORD report = kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
    const UINT label = static_cast<UINT>(IDC_STATIC);
    return {.id = Dlg::IDD,
            .caption = L"线转道路",
            .style = kModal,
            .rect = {0, 0, 420, 300},
            .fontName = L"宋体",
            .fontSize = 9,
            .controls = {
                {label, L"Static", L"道路名称:", kChild, {7, 9, 40, 8}},
                {Dlg::IDC_ROAD_NAME, L"Edit", L"", kEdit, {50, 7, 90, 14}},
                {label, L"Static", L"道路等级:", kChild, {150, 9, 40, 8}},
                {Dlg::IDC_GRADE, L"ComboBox", L"", kDropList, {192, 7, 80, 90}},
                {label, L"Static", L"设计车速(km/h):", kChild, {7, 27, 60, 8}},
                {Dlg::IDC_SPEED, L"ComboBox", L"", kDropList, {70, 25, 70, 90}},
                {label, L"Static", L"桩号代号:", kChild, {150, 27, 40, 8}},
                {Dlg::IDC_STAKE_CODE, L"Edit", L"", kEdit | ES_READONLY, {192, 25, 80, 14}},
                {Dlg::IDC_CROSSING, L"Button", L"交叉处理", kCheck, {285, 9, 50, 10}},
                {Dlg::IDC_FILLET_SET, L"Button", L"倒角设置...", kButton, {340, 7, 60, 14}},
                {Dlg::IDC_DEFAULT_SET, L"Button", L"缺省设置...", kButton, {340, 25, 60, 14}},
                {label, L"Button", L"桩号列表", kChild | BS_GROUPBOX, {7, 44, 200, 200}},
                {Dlg::IDC_STAKE_LIST, L"SysListView32", L"", report, {12, 56, 190, 160}},
                {Dlg::IDC_OPEN_STAKES, L"Button", L"打开桩号文件", kButton, {12, 222, 60, 14}},
                {Dlg::IDC_PICK_STAKES, L"Button", L"图面点取桩号", kButton, {80, 222, 60, 14}},
                {label, L"Static", L"板块形式:", kChild, {215, 48, 40, 8}},
                {Dlg::IDC_BOARD_FORM, L"ComboBox", L"", kDropList, {258, 46, 70, 90}},
                {Dlg::IDC_SYMMETRIC, L"Button", L"左右对称", kCheck, {335, 48, 50, 10}},
                {Dlg::IDC_LEFT_SIDE, L"Button", L"左板块", kRadio | WS_GROUP, {215, 64, 40, 10}},
                {Dlg::IDC_RIGHT_SIDE, L"Button", L"右板块", kRadio, {260, 64, 40, 10}},
                {Dlg::IDC_BOARD_LIST, L"SysListView32", L"", report, {215, 78, 198, 140}},
                {Dlg::IDC_IMPORT_BOARDS, L"Button", L"导入", kButton, {215, 222, 40, 14}},
                {Dlg::IDC_EXPORT_BOARDS, L"Button", L"导出", kButton, {260, 222, 40, 14}},
                {Dlg::IDC_SAVE_HDM, L"Button", L"保存横断", kCheck, {7, 252, 50, 10}},
                {Dlg::IDC_SECTION_PATH, L"Edit", L"", kEdit | ES_READONLY, {60, 250, 220, 14}},
                {Dlg::IDC_PATH_BUTTON, L"Button", L"...", kButton, {284, 250, 16, 14}},
                {Dlg::IDC_LINKED_UPDATE, L"Button", L"关联更新", kCheck, {310, 252, 50, 10}},
                {Dlg::IDC_UPDATE_SET, L"Button", L"设置", kButton, {364, 250, 40, 14}},
                {Dlg::IDC_READ_DATA, L"Button", L"读取", kButton, {150, 278, 50, 14}},
                {Dlg::IDC_SAVE, L"Button", L"保存", kButton, {205, 278, 50, 14}},
                {Dlg::IDC_CONVERT, L"Button", L"线转道路", kButton | BS_DEFPUSHBUTTON, {260, 278, 70, 14}},
                {Dlg::IDC_CLOSE, L"Button", L"取消", kButton, {335, 278, 70, 14}},
            }};
}

// Registers the template while the program's static objects are set up. The constructor passes
// this object's module to the base class, so the registration must exist before a dialog is
// created.
const platform::ResourceRegistration kXzdlResources({.dialogs = {XzdlTemplate()}});

// Tests the ending alone, ignoring case; the length test keeps shorter texts away from the
// comparison.
bool XzdlIsHdmPath(const CString& path) {
    return path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".hdm") == 0;
}

bool XzdlIsZhdPath(const CString& path) {
    return path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".zhd") == 0;
}

// A section's board form and symmetry worked out again from its boards.
void XzdlRecomputeForm(HDM::CSesData& section) {
    // Both fields are derived from the boards and replace what a file reader left in them, so the
    // shown form agrees with the boards of the section.
    section.m_nSymmetric = IsSymmetricSection(section) ? 1 : 0;
    section.m_nRoadType = RoadPub::GetBklxIndex(section);
}

} // namespace

// The crossing, save and linked update boxes share one handler, because a click on them changes
// nothing but which other controls are usable. Both lists send their cell edits through the label
// edit notifications, and kKVListDeleting brings the stake rows being deleted.
BEGIN_MESSAGE_MAP(CXZDLDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_READ_DATA, &CXZDLDlg::OnReadData)
ON_BN_CLICKED(IDC_CONVERT, &CXZDLDlg::OnConvert)
ON_BN_CLICKED(IDC_CLOSE, &CXZDLDlg::OnCancel)
ON_BN_CLICKED(IDC_CROSSING, &CXZDLDlg::OnCrossingClicked)
ON_BN_CLICKED(IDC_SAVE_HDM, &CXZDLDlg::OnCrossingClicked)
ON_BN_CLICKED(IDC_LINKED_UPDATE, &CXZDLDlg::OnCrossingClicked)
ON_BN_CLICKED(IDC_FILLET_SET, &CXZDLDlg::OnFilletSettings)
ON_BN_CLICKED(IDC_UPDATE_SET, &CXZDLDlg::OnUpdateSettings)
ON_BN_CLICKED(IDC_IMPORT_BOARDS, &CXZDLDlg::OnImportBoards)
ON_BN_CLICKED(IDC_EXPORT_BOARDS, &CXZDLDlg::OnExportBoards)
ON_BN_CLICKED(IDC_SYMMETRIC, &CXZDLDlg::OnSymmetric)
ON_BN_CLICKED(IDC_LEFT_SIDE, &CXZDLDlg::OnLeftSide)
ON_BN_CLICKED(IDC_RIGHT_SIDE, &CXZDLDlg::OnRightSide)
ON_CBN_SELCHANGE(IDC_BOARD_FORM, &CXZDLDlg::OnBoardFormChange)
ON_CBN_SELCHANGE(IDC_GRADE, &CXZDLDlg::OnGradeChange)
ON_NOTIFY(NM_RCLICK, IDC_STAKE_LIST, &CXZDLDlg::OnStakeListMenu)
ON_NOTIFY(NM_RCLICK, IDC_BOARD_LIST, &CXZDLDlg::OnBoardListMenu)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_STAKE_LIST, &CXZDLDlg::OnBeginStakeEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_STAKE_LIST, &CXZDLDlg::OnEndStakeEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_BOARD_LIST, &CXZDLDlg::OnBeginBoardEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_BOARD_LIST, &CXZDLDlg::OnEndBoardEdit)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_STAKE_LIST, &CXZDLDlg::OnStakeItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_STAKE_LIST, &CXZDLDlg::OnStakeColumnClick)
ON_MESSAGE(kKVListDeleting, &CXZDLDlg::OnStakeRowsDeleting)
END_MESSAGE_MAP()

CXZDLDlg::CXZDLDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kXzdlResources.Module()) {
    // Stands until OnInitDialog finds a piece with complete road information.
    m_strRoadName = kXzdlNewRoad;
}

CXZDLDlg::~CXZDLDlg() = default;

// The first exchange, made by the base class in OnInitDialog, attaches the list and combo members
// to their windows; before it they must not be used. Combo selections are not exchanged here but
// by index in TakeControls and ShowControls.
void CXZDLDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE_LIST, m_stakeList);
    DDX_Control(dx, IDC_BOARD_LIST, m_boardList);
    DDX_Control(dx, IDC_GRADE, m_gradeBox);
    DDX_Control(dx, IDC_SPEED, m_speedBox);
    DDX_Control(dx, IDC_BOARD_FORM, m_formBox);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_SECTION_PATH, m_strSectionPath);
    DDX_Check(dx, IDC_CROSSING, m_bCrossing);
    DDX_Check(dx, IDC_SAVE_HDM, m_bSaveHdm);
    DDX_Check(dx, IDC_LINKED_UPDATE, m_bUpdate);
    DDX_Check(dx, IDC_SYMMETRIC, m_bSymmetric);
    DDX_Radio(dx, IDC_LEFT_SIDE, m_nSide);
}

// Copies the screen into the members. Without a window it leaves the members as they are, so the
// methods that call it can also work on members set directly.
void CXZDLDlg::TakeControls() {
    if (GetSafeHwnd() == nullptr) return;
    UpdateData(TRUE);
    m_nGrade = m_gradeBox.GetCurSel();
    m_nSpeed = m_speedBox.GetCurSel();
    m_nBoardForm = m_formBox.GetCurSel();
    // The rows are rebuilt from the list's texts on each call, so a change made to m_rows alone is
    // lost unless ShowControls has put it on the screen first.
    m_rows.clear();
    for (int row = 0; row < m_boardList.GetItemCount(); ++row)
        m_rows.push_back({m_boardList.GetItemText(row, 0), m_boardList.GetItemText(row, 1)});
}

// The reverse of TakeControls: members overwrite the screen. Call TakeControls before it when the
// user may have typed something, or that input is lost.
void CXZDLDlg::ShowControls() {
    if (GetSafeHwnd() == nullptr) return;
    m_gradeBox.SetCurSel(m_nGrade);
    // Emptying the box also drops its selection, so the selection is set after the refill.
    m_speedBox.ResetContent();
    for (const CString& speed : m_speeds)
        m_speedBox.AddString(speed);
    m_speedBox.SetCurSel(m_nSpeed);
    m_formBox.SetCurSel(m_nBoardForm);
    m_boardList.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int row = m_boardList.InsertItem(static_cast<int>(i), m_rows[i].m_strName);
        m_boardList.SetItemText(row, 1, m_rows[i].m_strWidth);
    }
    UpdateData(FALSE);
    UpdateControls();
}

void CXZDLDlg::FocusSectionPath() {
    if (CWnd* path = GetDlgItem(IDC_SECTION_PATH)) path->SetFocus();
}

// An option that was not stored before counts as switched on.
void CXZDLDlg::ReadSettings() {
    for (const XzdlSetting& setting : kXzdlSettings) {
        DWORD value = 1;
        // The default is set again on failure, so the result does not depend on what the failed
        // read left in value.
        if (!GetDialogData(setting.key, value)) value = 1;
        this->*setting.member = value != 0 ? TRUE : FALSE;
    }
}

// Writes plain 0 or 1. OnConvert calls this before its checks, so the choices are remembered even
// if the conversion is refused.
void CXZDLDlg::StoreSettings() {
    for (const XzdlSetting& setting : kXzdlSettings)
        SetDialogData(setting.key, static_cast<DWORD>(this->*setting.member != FALSE ? 1 : 0));
}

// The order matters: the base class attaches the controls, the road and its stakes are read, the
// defaults and templates are loaded, and then InitSegments can use them all. ShowControls comes
// last and puts the collected members on the screen.
BOOL CXZDLDlg::OnInitDialog() {
    // Set before the base class and ReadSettings run, since the stored settings are looked up by
    // this name.
    SetDialogName(kXzdlDialogName);
    CAcUiDialog::OnInitDialog();
    ReadSettings();

    // The road's information: the first piece with a name, a grade and a
    // speed in its road information.
    int gradeRead = -1;
    double speedRead = -1.0;
    // Stops at the first piece that yields a grade; the pieces after it are not looked at.
    for (INT_PTR i = 0; i < m_pieces.GetSize() && gradeRead < 0; ++i) {
        OxData info(m_pieces[i].id);
        CString name;
        int grade = -1;
        double speed = -1.0;
        // Name, grade and speed are taken together or not at all, so values from two different
        // pieces are not mixed.
        if (info.GetxData(RoadPub::kRoadInfoApp, 1000, name) < 0 || info.GetxData(RoadPub::kRoadInfoApp, 1070, grade) < 0 ||
            info.GetxData(RoadPub::kRoadInfoApp, 1040, speed) < 0 || grade < 0 || speed < 0.0)
            continue;
        m_strRoadName = name;
        gradeRead = grade;
        speedRead = speed;
    }
    if (m_strRoadName.IsEmpty()) m_strRoadName = kXzdlNewRoad;
    // The stake code comes from the first piece, but the road is set up from all of them. This has
    // to be done before InitSegments, which asks the road for its stake range and reads the
    // section file against its chain.
    if (m_bStaked && !m_pieces.IsEmpty()) {
        DL::GetRoadStakeCode(m_pieces[0].id, m_strStakeCode);
        AcDbObjectIdArray ids;
        for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i)
            ids.append(m_pieces[i].id);
        m_road.Set(ids, false);
        m_road.m_brokenChain.SetStakeCode(m_strStakeCode);
    } else {
        m_strStakeCode.Empty();
    }

    CAdoForDL db;
    RoadPub::CntToCriterion(db);
    RoadPub::GetRoadGradeList(m_grades, db); // the built-in grades without the database
    m_nGrade = 0;
    const CString gradeName =
        gradeRead >= 0 ? RoadPub::ConvertToGradeName(static_cast<RoadPub::RoadGrade>(gradeRead)) : CString();
    // Find must return 0, so a list entry matches when it begins with the grade's name, whatever
    // text follows it.
    for (INT_PTR i = 0; i < m_grades.GetSize(); ++i) {
        m_gradeBox.AddString(m_grades[i].name);
        if (!gradeName.IsEmpty() && m_nGrade == 0 && m_grades[i].name.Find(gradeName) == 0)
            m_nGrade = static_cast<int>(i);
    }
    // A null pointer tells that no piece supplied a speed.
    FillSpeedList(speedRead >= 0.0 ? &speedRead : nullptr);

    // The default boards go in first because reading the templates takes them as an argument.
    RoadPub::GetDefaultBlkValue(m_defaults);
    RoadPub::ReadDefaultBKXS(m_templates, m_defaults);
    // The forms are added in number order, so the box index is the form number and also the index
    // into m_templates used by OnBoardFormChange.
    for (int form = 0; form < kPlanSesTypeCount; ++form)
        m_formBox.AddString(SesTypeName(form));

    InitSegments();
    // Row numbers of the stake list are used directly as indexes into m_segments, so the list's
    // own sorting is switched off. OnStakeColumnClick sorts the array instead and fills the list
    // again.
    for (CKVListCtrl* list : {&m_stakeList, &m_boardList}) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list->SetKVListCtrlStyle(kXzdlCellEdits);
        list->EnableSort(0);
    }
    const std::pair<const wchar_t*, int> stakeColumns[] = {
        {L"起始桩号", 90}, {L"结束桩号", 60}, {L"渐变段", 50}, {L"过渡方式", 80}};
    // An index beyond the last column appends, so the columns stand in the order of the table:
    // start, end, transition, transition type. The cell handlers rely on these numbers 0 to 3.
    for (const auto& [heading, width] : stakeColumns)
        m_stakeList.InsertColumn(99, heading, LVCFMT_LEFT, width);
    m_boardList.InsertColumn(0, L"板块名称", LVCFMT_CENTER, 80);
    m_boardList.InsertColumn(1, L"宽度(m)", LVCFMT_CENTER, 80);
    for (UINT hidden : {IDC_OPEN_STAKES, IDC_PICK_STAKES, IDC_DEFAULT_SET, IDC_PATH_BUTTON, IDC_SAVE})
        if (CWnd* button = GetDlgItem(hidden)) button->ShowWindow(SW_HIDE);
    ShowSegmentList(m_segments.IsEmpty() ? -1 : 0);
    // Without segments, as with a road that has no stakes, the one-board template becomes the
    // current section. For such a road that section is what RunConversion later draws from.
    if (m_segments.IsEmpty() && m_templates.GetSize() > kOneBoardSes) {
        m_curSection = m_templates[kOneBoardSes];
        ShowSectionBoards(m_curSection);
    }
    ShowControls();
    return TRUE;
}

// Fills m_segments for a staked road from its section file, or from the one-board template if no
// usable file is found. A road without stakes ends with an empty path and no segments.
void CXZDLDlg::InitSegments() {
    HDM::CSesDataArray sections;
    m_strSectionPath.Empty();
    if (m_bStaked) {
        m_road.GetStakeRange(m_dRoadStartStake, m_dRoadEndStake);
        // Two equal sections at the ends of the road stand for one layout over its full length: a
        // road from 0 to 500 gets one at 0 and one at 500. If the template is not loaded, no
        // sections result and the segment list stays empty.
        const auto templateSections = [&] {
            sections.RemoveAll();
            if (m_templates.GetSize() <= kOneBoardSes) return;
            for (double stake : {m_dRoadStartStake, m_dRoadEndStake}) {
                HDM::CSesData section = m_templates[kOneBoardSes];
                section.m_dStake = stake;
                section.m_nRoadType = kOneBoardSes;
                sections.Add(section);
            }
        };
        CString path;
        // The stake code serves as a file name, so it is tested first; the short-circuit keeps an
        // unsuitable code from reaching the path lookup.
        if (setupdesk::IsPlainFileName(m_strStakeCode) &&
            CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, path, true) && !path.IsEmpty()) {
            HDM::CHdmDataFile file;
            // Reading and sorting must both succeed. If one fails, whatever was read is ignored
            // and the template sections are used.
            if (file.ReadSesFile(path, &m_road.m_brokenChain) && file.SesArrSort(&m_road.m_brokenChain, false)) {
                sections.Copy(file.m_SesArr);
                for (INT_PTR i = 0; i < sections.GetSize(); ++i)
                    XzdlRecomputeForm(sections[i]);
            } else {
                templateSections();
            }
            // The found path is kept even when the file could not be read, so the path field names
            // the existing file and not a newly composed one.
            m_strSectionPath = path;
        } else {
            templateSections();
            m_strSectionPath.Format(L"%s\\%s.hdm", ProjectFolder().GetString(), m_strStakeCode.GetString());
        }
        // Loads the linked update choices for this stake code, which OnUpdateSettings shows and
        // OnConvert uses.
        m_update.GetDynUpdateContent(CDynUpdate::eXianZhuanDaoLu, m_strStakeCode);
    }
    // Cleared for both kinds of road, so segments from an earlier call do not remain.
    m_segments.RemoveAll();
    if (!sections.IsEmpty()) SectionsToSegments(sections, m_segments);
}

CString CXZDLDlg::StakeText(double stake) const {
    return SegmentStakeText(m_road.m_brokenChain, stake);
}

// Rebuilds the list from m_segments and then shows one segment. A select value outside the array,
// such as -1, means that no segment is current.
void CXZDLDlg::ShowSegmentList(int select) {
    // The flag silences OnStakeItemChanged while rows come and go. Otherwise a selection change
    // during the refill would store the board list into a segment the user had not chosen.
    m_bFilling = true;
    m_stakeList.DeleteAllItems();
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        const CXzdlSegment& segment = m_segments[i];
        const int row = m_stakeList.InsertItem(static_cast<int>(i), StakeText(segment.m_dStartStake));
        m_stakeList.SetItemText(row, 1, StakeText(segment.m_dEndStake));
        m_stakeList.SetItemText(row, 2, segment.m_bTransition ? kXzdlYes : kXzdlNo);
        m_stakeList.SetItemText(row, 3, segment.m_bTransition ? BroadenTypeName(segment.m_eBroadenType) : CString());
    }
    m_bFilling = false;
    // Selecting the row is silent too, so its boards have to be loaded by an explicit call.
    if (select >= 0 && select < m_segments.GetSize()) {
        SelectSegmentRow(select);
        ShowSegment(select);
    } else {
        // With no current segment, StoreBoardList changes just m_curSection and leaves the
        // segments alone.
        m_nCurSegment = -1;
    }
    UpdateSegmentControls();
}

// Leaves exactly the given row selected, or none for -1. It moves the marking alone: m_nCurSegment
// and the board list stay as they were, and the caller follows with ShowSegment when they should
// change.
void CXZDLDlg::SelectSegmentRow(int row) {
    m_bFilling = true;
    for (int i = 0; i < m_stakeList.GetItemCount(); ++i)
        m_stakeList.SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0) {
        m_stakeList.SetSelectionMark(row);
        m_stakeList.EnsureVisible(row, FALSE);
    }
    m_bFilling = false;
}

void CXZDLDlg::SelectBoardRow(int row) {
    if (row < 0 || row >= m_boardList.GetItemCount()) return;
    m_boardList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_boardList.SetSelectionMark(row);
    m_boardList.EnsureVisible(row, FALSE);
}

// The first selected row, or -1 if there is none or the list has no window yet.
int CXZDLDlg::SelectedSegment() const {
    return m_stakeList.GetSafeHwnd() != nullptr ? m_stakeList.GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Makes a segment current and loads its boards into m_curSection and the board list. The row must
// be valid, and edits to the boards shown before must already be stored, because they are
// overwritten here.
void CXZDLDlg::ShowSegment(int row) {
    m_nCurSegment = row;
    // Works on a copy, so emptying the boards of a transition for display does not touch the
    // stored segment.
    CXzdlSegment segment = m_segments[row];
    if (segment.m_bTransition) {
        segment.m_leftBks.RemoveAll();
        segment.m_rightBks.RemoveAll();
    }
    // A layout that cannot be turned into a section is shown as an empty one, and the dialog stays
    // usable.
    try {
        SegmentToSection(segment, m_defaults, m_curSection);
    } catch (const std::invalid_argument&) {
        m_curSection = HDM::CSesData();
    }
    ShowSectionBoards(m_curSection);
    UpdateSegmentControls();
}

// Takes the boards from the screen into m_curSection and, if a segment is current, on into that
// segment. Methods that switch the segment or change the array call it first, otherwise edits in
// the list would be lost.
void CXZDLDlg::StoreBoardList() {
    TakeControls();
    const HDM::CBlkDataArray boards = BoardsOfRows();
    HDM::CBlkDataArray completed;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        HDM::CBlkData board = boards[i];
        const int type = board.m_nType;
        // The list holds just name and width, so the other values come from the defaults. Types
        // count from 1 and the array from 0: a row of type 3 with width 2.5 takes m_defaults[2]
        // and then gets its own width back.
        if (type >= 1 && type <= m_defaults.GetSize()) {
            board = m_defaults[type - 1];
            board.m_nType = type;
            board.m_dWidth = boards[i].m_dWidth;
        }
        completed.Add(board);
    }
    // In symmetric mode one list stands for both sides, so the same boards are written left and
    // right.
    if (m_bSymmetric) {
        m_curSection.m_LeftBlkArr.Copy(completed);
        m_curSection.m_RightBlkArr.Copy(completed);
    } else {
        (m_nSide == 1 ? m_curSection.m_RightBlkArr : m_curSection.m_LeftBlkArr).Copy(completed);
    }
    m_curSection.m_nSymmetric = m_bSymmetric ? 1 : 0;
    m_curSection.m_nRoadType = m_nBoardForm;
    if (m_nCurSegment < 0 || m_nCurSegment >= m_segments.GetSize()) return;
    CXzdlSegment& segment = m_segments[m_nCurSegment];
    // A transition has no boards of its own, so nothing may be written into it.
    if (segment.m_bTransition) return;
    CXzdlSegment layout;
    // Passing the same section as start and end describes a layout that does not change along the
    // segment. If it cannot be converted, the segment keeps its former boards.
    if (SectionPairToSegment(m_curSection, m_curSection, layout)) {
        segment.m_leftBks.Copy(layout.m_leftBks);
        segment.m_rightBks.Copy(layout.m_rightBks);
        segment.m_nLayoutType = m_nBoardForm;
        segment.m_nSymmetry = m_bSymmetric ? 1 : 0;
    }
}

// Storing comes before showing, because ShowSegment replaces the list that still holds the edits
// of the segment being left. Choosing the current row again does nothing.
void CXZDLDlg::OnSegmentSelected(int row) {
    if (row < 0 || row >= m_segments.GetSize() || row == m_nCurSegment) return;
    StoreBoardList();
    ShowSegment(row);
}

// Works from the members, so a handler must fetch the check boxes first. The options build on each
// other: the path and linked update need stakes and saving, and the update settings also need
// linked update to be on.
void CXZDLDlg::UpdateControls() {
    const auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_FILLET_SET, m_bCrossing != FALSE);
    enable(IDC_LEFT_SIDE, !m_bSymmetric);
    enable(IDC_RIGHT_SIDE, !m_bSymmetric);
    enable(IDC_SAVE_HDM, m_bStaked);
    enable(IDC_SECTION_PATH, m_bStaked && m_bSaveHdm);
    enable(IDC_LINKED_UPDATE, m_bStaked && m_bSaveHdm);
    enable(IDC_UPDATE_SET, m_bStaked && m_bSaveHdm && m_bUpdate);
}

// A transition gets its shape from its neighbours, so the board controls are off while one is
// current. The side buttons are also set by UpdateControls; where both run, this call comes second
// so that the transition rule has the last word.
void CXZDLDlg::UpdateSegmentControls() {
    const bool transition =
        m_nCurSegment >= 0 && m_nCurSegment < m_segments.GetSize() && m_segments[m_nCurSegment].m_bTransition;
    for (UINT id : {IDC_BOARD_FORM, IDC_SYMMETRIC, IDC_BOARD_LIST, IDC_IMPORT_BOARDS, IDC_EXPORT_BOARDS})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!transition);
    for (UINT id : {IDC_LEFT_SIDE, IDC_RIGHT_SIDE})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!transition && !m_bSymmetric);
}

void CXZDLDlg::OnCrossingClicked() {
    // Must come first: UpdateControls reads the members, which still hold the state from before
    // the click.
    UpdateData(TRUE);
    UpdateControls();
}

void CXZDLDlg::OnFilletSettings() {
    planworks::CRdSetDlg settings(this);
    settings.DoModal();
}

void CXZDLDlg::OnUpdateSettings() {
    m_update.ShowDynUpdateUI(this);
}

// The controls are read before the speeds are rebuilt because ShowControls writes everything back,
// including board rows the user has edited.
void CXZDLDlg::OnGradeChange() {
    TakeControls();
    FillSpeedList(nullptr);
    ShowControls();
}

// Replaces the boards with those of the chosen form's template while keeping the stake and the
// symmetry choice. No selection in the box gives -1 and is refused.
void CXZDLDlg::OnBoardFormChange() {
    TakeControls();
    if (m_nBoardForm < 0 || m_nBoardForm >= m_templates.GetSize()) return;
    // A copy, so that later edits do not alter the template itself.
    HDM::CSesData shown = m_templates[m_nBoardForm];
    shown.m_nRoadType = m_nBoardForm;
    shown.m_nSymmetric = m_bSymmetric ? 1 : 0;
    shown.m_dStake = m_curSection.m_dStake;
    m_curSection = shown;
    // The list must be filled before StoreBoardList runs, as that method reads the boards back
    // from the screen and would otherwise store the old ones.
    ShowSectionBoards(m_curSection);
    StoreBoardList();
}

// StoreBoardList already sees the new state of the box: ticking it copies the shown boards to both
// sides, while clearing it leaves both sides as they are until one is edited.
void CXZDLDlg::OnSymmetric() {
    StoreBoardList();
    UpdateControls();
    UpdateSegmentControls();
}

void CXZDLDlg::OnSide(int side) {
    const int shown = m_nSide;
    TakeControls();
    m_nSide = shown;
    StoreBoardList();
    m_nSide = side;
    ShowSectionBoards(m_curSection);
}

// The stake list.

void CXZDLDlg::OnStakeItemChanged(NMHDR* header, LRESULT* result) {
    // Reacts to a row becoming selected, not to one losing its selection or changing in another
    // way, and ignores changes the dialog makes itself under m_bFilling.
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    if (!m_bFilling && change != nullptr && (change->uNewState & LVIS_SELECTED) != 0 &&
        (change->uOldState & LVIS_SELECTED) == 0)
        OnSegmentSelected(change->iItem);
    if (result != nullptr) *result = 0;
}

// Edits are stored before sorting, since m_nCurSegment is an index and points to another segment
// once the order changes. Each click turns the direction round.
void CXZDLDlg::OnStakeColumnClick(NMHDR*, LRESULT* result) {
    StoreBoardList();
    SortSegments(m_segments, m_bAscending = !m_bAscending);
    ShowSegmentList(m_segments.IsEmpty() ? -1 : 0);
    if (result != nullptr) *result = 0;
}

void CXZDLDlg::OnBeginStakeEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (result != nullptr) *result = 0;
    if (!m_bStaked || row < 0 || row >= m_stakeList.GetItemCount()) return;
    const CString text = m_stakeList.GetItemText(row, column);
    // Stakes are typed freely, with the whole text selected so that typing replaces it; the two
    // other columns are choices.
    if (column <= 1) {
        if (CSuperEdit* edit = m_stakeList.ShowInPlaceEdit(row, column, text)) edit->SetSel(0, -1);
        return;
    }
    // A row must have both stakes before it can be made a transition.
    if (m_stakeList.GetItemText(row, 0).IsEmpty() || m_stakeList.GetItemText(row, 1).IsEmpty()) return;
    std::vector<CString> choices;
    // The transition type can be chosen just for a row marked as a transition; otherwise no
    // choices exist and no list opens.
    if (column == 2) choices = {kXzdlYes, kXzdlNo};
    else if (m_stakeList.GetItemText(row, 2) == kXzdlYes) choices = {L"线性", L"高次抛物线"};
    if (!choices.empty()) CHdmSjDlg::ShowCellChoices(m_stakeList, row, column, choices);
}

void CXZDLDlg::OnEndStakeEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // The text is null when the edit was cancelled, and the cell then stays as it is.
    if (info->item.pszText != nullptr) OnStakeCellEdited(info->item.iItem, info->item.iSubItem, info->item.pszText);
    if (result != nullptr) *result = 0;
}

// Applies one edited cell to the segment and then to the list. A refused value returns false
// before either is changed, so the two stay in step.
bool CXZDLDlg::OnStakeCellEdited(int row, int column, const CString& text) {
    if (row < 0 || row >= m_segments.GetSize()) return false;
    CXzdlSegment& segment = m_segments[row];
    if (column <= 1) {
        const CBrokenChain& chains = m_road.m_brokenChain;
        double stake = 0.0;
        const double p = DL::GetDoublePrec(-1);
        // The text must convert to a stake, exist on the chain and lie within the road's range,
        // widened by p at both ends so that rounding in the shown text does not exclude the end
        // stakes.
        if (!chains.GetRealStake(text, stake, true) || !chains.IsHaveStake(ShownNumber(text)) ||
            stake < m_dRoadStartStake - p || stake > m_dRoadEndStake + p)
            return false;
        (column == 0 ? segment.m_dStartStake : segment.m_dEndStake) = stake;
        // The cell is written from the stored number, so it shows the dialog's own spelling of the
        // stake and not what was typed.
        m_stakeList.SetItemText(row, column, StakeText(stake));
        return true;
    }
    if (column == 2) {
        // Becoming a transition drops the segment's boards and starts with the linear type.
        // Turning it back later does not restore those boards.
        if (text == kXzdlYes) {
            segment.m_bTransition = true;
            segment.m_eBroadenType = CRdSesData::kLinearBroaden;
            segment.m_leftBks.RemoveAll();
            segment.m_rightBks.RemoveAll();
        } else if (text == kXzdlNo) {
            segment.m_bTransition = false;
            segment.m_eBroadenType = BroadenTypeFromName(CString());
        } else {
            return false;
        }
        m_stakeList.SetItemText(row, 2, text);
        m_stakeList.SetItemText(row, 3, segment.m_bTransition ? BroadenTypeName(segment.m_eBroadenType) : CString());
        // The board list and its controls belong to the current row, so they are reloaded when its
        // kind changes.
        if (row == m_nCurSegment) ShowSegment(row);
        return true;
    }
    // These texts must equal the choices offered in OnBeginStakeEdit, or a chosen type would be
    // refused.
    if (column == 3 && segment.m_bTransition && (text == L"线性" || text == L"高次抛物线")) {
        segment.m_eBroadenType = BroadenTypeFromName(text);
        m_stakeList.SetItemText(row, 3, text);
        return true;
    }
    return false;
}

// A new segment covers the full length of the road with the one-board layout, and the user then
// narrows it. Next to other segments it overlaps at first, which CheckSegments refuses until the
// stakes are corrected.
CXzdlSegment CXZDLDlg::NewSegment() const {
    CXzdlSegment segment(m_dRoadStartStake, m_dRoadEndStake);
    if (m_templates.GetSize() > kOneBoardSes) {
        HDM::CSesData section = m_templates[kOneBoardSes];
        section.m_nRoadType = kOneBoardSes;
        CXzdlSegment layout;
        if (SectionPairToSegment(section, section, layout)) {
            // Copies the layout part alone, leaving what CXzdlSegment adds as constructed.
            static_cast<CRdSesData&>(segment) = layout;
        }
    }
    // Set after the layout was copied, so the road's range holds whatever the copied part
    // contained.
    segment.m_dStartStake = m_dRoadStartStake;
    segment.m_dEndStake = m_dRoadEndStake;
    return segment;
}

// Removes the segments but does not touch the list. Rows must be distinct; those outside the array
// are skipped.
void CXZDLDlg::DeleteSegmentRows(const std::vector<int>& rows) {
    std::vector<int> sorted = rows;
    // Highest first, so a removal does not shift rows still to come: for rows 1 and 3, taking out
    // 3 leaves 1 in its place.
    std::sort(sorted.rbegin(), sorted.rend());
    for (int row : sorted)
        if (row >= 0 && row < m_segments.GetSize()) m_segments.RemoveAt(row);
    // The old index may now point to another segment, so it is dropped before a later
    // StoreBoardList could write there.
    m_nCurSegment = -1;
}

LRESULT CXZDLDlg::OnStakeRowsDeleting(WPARAM rows, LPARAM list) {
    // The message carries pointers to the sending list and to its row numbers. Rows of another
    // list must not remove segments, so the sender is compared first.
    if (reinterpret_cast<CWnd*>(list) != &m_stakeList || rows == 0) return 0;
    const auto* deleted = reinterpret_cast<const CArray<int, int>*>(rows);
    std::vector<int> at;
    for (INT_PTR i = 0; i < deleted->GetSize(); ++i)
        at.push_back((*deleted)[i]);
    DeleteSegmentRows(at);
    return 0;
}

// Without stakes the whole menu is grey; without a selected row just new and clear remain, and
// pasting also needs an earlier copy. OnStakeCommand tests these conditions again for itself.
void CXZDLDlg::GrayStakeMenuItems(CMenu* menu) const {
    if (menu == nullptr) return;
    const int row = SelectedSegment();
    std::vector<UINT> grey;
    if (!m_bStaked) {
        grey = {ID_ROW_NEW,      ID_ROW_INSERT,    ID_ROW_DELETE,    ID_COPY_SECTION,
                ID_PASTE_SECTION, ID_SAME_STANDARD, ID_SET_STANDARD, ID_ROW_CLEAR};
    } else {
        if (row < 0) grey = {ID_ROW_DELETE, ID_ROW_INSERT, ID_COPY_SECTION, ID_PASTE_SECTION, ID_SAME_STANDARD,
                             ID_SET_STANDARD};
        if (!m_bCopied) grey.push_back(ID_PASTE_SECTION);
    }
    for (UINT id : grey)
        menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
}

// Returns false on cancel and leaves path unchanged. OFN_NOCHANGEDIR keeps browsing from moving
// the program's working folder.
bool CXZDLDlg::AskStandardFile(bool open, CString& path) {
    const DWORD flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dialog(open ? TRUE : FALSE, L"bdm", L"bzhd001.bdm", flags, kXzdlBdmFilter, this);
    // The dialog structure holds a bare pointer into this string, so the string has to live until
    // DoModal returns.
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

void CXZDLDlg::OnStakeCommand(UINT id) {
    if (!m_bStaked) return;
    // Stored first, so that copying, pasting and saving work with the boards as the user sees
    // them.
    StoreBoardList();
    std::vector<int> selected;
    // Gathers all selected rows from top to bottom. Deleting, pasting and applying a standard
    // section act on all of them, the other row commands on the first.
    for (int row = m_stakeList.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_stakeList.GetNextItem(row, LVNI_SELECTED))
        selected.push_back(row);
    const int row = selected.empty() ? -1 : selected.front();
    // Gives the selected segments a layout without touching their stakes. Transitions are skipped
    // because they may not hold boards. The list is then rebuilt on the first selected row.
    const auto layoutToSelected = [&](const CRdSesData& layout) {
        for (int at : selected) {
            if (at >= m_segments.GetSize() || m_segments[at].m_bTransition) continue;
            CXzdlSegment& segment = m_segments[at];
            segment.m_nLayoutType = layout.m_nLayoutType;
            segment.m_nSymmetry = layout.m_nSymmetry;
            segment.m_leftBks.Copy(layout.m_leftBks);
            segment.m_rightBks.Copy(layout.m_rightBks);
        }
        m_nCurSegment = -1;
        ShowSegmentList(row);
    };
    switch (id) {
    case ID_ROW_NEW:
        m_segments.Add(NewSegment());
        ShowSegmentList(static_cast<int>(m_segments.GetSize()) - 1);
        break;
    case ID_ROW_INSERT:
        if (row < 0) return;
        m_segments.InsertAt(row, NewSegment());
        ShowSegmentList(row);
        break;
    case ID_ROW_DELETE:
        if (row < 0) return;
        DeleteSegmentRows(selected);
        // Keeps the selection near the deleted place: removing row 3 of four segments selects row
        // 2, and removing all gives -1, meaning none.
        ShowSegmentList(std::min<int>(row, static_cast<int>(m_segments.GetSize()) - 1));
        break;
    case ID_ROW_CLEAR:
        m_segments.RemoveAll();
        ShowSegmentList(-1);
        break;
    case ID_COPY_SECTION:
        if (row < 0) return;
        if (m_segments[row].m_bTransition) {
            ShowPlanMessage(L"选择行是渐变段,不能复制断面.");
            return;
        }
        // The whole segment is kept, but pasting uses its layout alone, so the stakes of the
        // target stay.
        m_copied = m_segments[row];
        m_bCopied = true;
        break;
    case ID_PASTE_SECTION:
        if (row < 0 || !m_bCopied) return;
        layoutToSelected(m_copied);
        break;
    case ID_SAME_STANDARD: {
        if (row < 0) return;
        CString path;
        HDM::CSesData section;
        CXzdlSegment layout;
        // Cancelling, an unreadable file or a section without a usable layout ends the command
        // before a segment is changed.
        if (!AskStandardFile(true, path) || !ReadStandardSection(path, section) ||
            !SectionPairToSegment(section, section, layout))
            return;
        layoutToSelected(layout);
        break;
    }
    case ID_SET_STANDARD: {
        if (row < 0) return;
        if (m_segments[row].m_bTransition) {
            ShowPlanMessage(L"选择行是渐变段，不能设为标准断面.");
            return;
        }
        HDM::CSesData section;
        // The section is built before the user is asked for a file name, so no file is asked for
        // when there is nothing to write.
        try {
            SegmentToSection(m_segments[row], m_defaults, section);
        } catch (const std::invalid_argument&) {
            return;
        }
        CString path;
        if (AskStandardFile(false, path)) WriteStandardSection(path, section);
        break;
    }
    default:
        return;
    }
}

void CXZDLDlg::OnStakeListMenu(NMHDR*, LRESULT* result) {
    // Records which list the menu was opened for: 1 for the stakes, 0 for the boards.
    m_nMenuList = 1;
    CMenu menu;
    menu.CreatePopupMenu();
    const std::pair<UINT, const wchar_t*> items[] = {
        {ID_ROW_NEW, L"新建"},           {ID_ROW_INSERT, L"插入"},         {ID_ROW_DELETE, L"删除"},
        {ID_COPY_SECTION, L"复制断面"},  {ID_PASTE_SECTION, L"粘贴断面"}, {ID_SAME_STANDARD, L"同标准断面"},
        {ID_SET_STANDARD, L"设为标准断面"}, {ID_ROW_CLEAR, L"清空"}};
    for (const auto& [id, text] : items)
        menu.AppendMenu(MF_STRING, id, text);
    GrayStakeMenuItems(&menu);
    CPoint at;
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message; 0
    // means the menu was closed without a choice.
    if (const UINT id = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this)) OnStakeCommand(id);
    if (result != nullptr) *result = 0;
}

// The board list.

void CXZDLDlg::SetNewBoardRow(int row) {
    // Collects the types of the rows above the new one, from which NewBoardAt picks the new type.
    // The row itself must already be in the list, since its cells are filled here.
    CBkDataArray inside;
    for (int i = 0; i < row; ++i) {
        CBkData board;
        board.m_nType = BkTypeFromName(m_boardList.GetItemText(i, 0));
        inside.Add(board);
    }
    m_boardList.SetItemText(row, 0, BkTypeName(NewBoardAt(inside, row).m_nType));
    m_boardList.SetItemText(row, 1, DL::FormatString(kXzdlNewBoardWidth, 3, true));
    SelectBoardRow(row);
}

// The target is the row's final position, so no correction is needed after the deletion: moving
// row 0 of A, B, C to 2 leaves B, C and then gives B, C, A. Positions outside the list are
// ignored.
void CXZDLDlg::MoveBoardRow(int from, int to) {
    const int count = m_boardList.GetItemCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    // Both texts are read before the row is deleted, as the list is their only holder here.
    const CString name = m_boardList.GetItemText(from, 0);
    const CString width = m_boardList.GetItemText(from, 1);
    m_boardList.DeleteItem(from);
    m_boardList.InsertItem(to, name);
    m_boardList.SetItemText(to, 1, width);
    SelectBoardRow(to);
}

// Changes the list first and stores it at the end, so m_curSection and the current segment follow
// each completed command. A command that does not apply returns early and stores nothing.
void CXZDLDlg::OnBoardCommand(UINT id) {
    const int count = m_boardList.GetItemCount();
    const int row = m_boardList.GetNextItem(-1, LVNI_SELECTED);
    switch (id) {
    case ID_ROW_NEW:
        SetNewBoardRow(m_boardList.InsertItem(count, L""));
        break;
    case ID_ROW_INSERT:
        if (row < 0) return;
        m_boardList.InsertItem(row, L"");
        SetNewBoardRow(row);
        break;
    case ID_ROW_DELETE:
        if (row < 0) return;
        // Runs from the bottom up, so deleting a row does not change the numbers of those still to
        // be tested.
        for (int at = count - 1; at >= 0; --at)
            if (m_boardList.GetItemState(at, LVIS_SELECTED) != 0) m_boardList.DeleteItem(at);
        break;
    case ID_ROW_CLEAR:
        m_boardList.DeleteAllItems();
        break;
    default:
        // Other ids are taken as row moves; a negative target means that the id is no move or that
        // the row cannot go there.
        if (CHdmSjDlg::RowMoveTarget(id, row, count) < 0) return;
        MoveBoardRow(row, CHdmSjDlg::RowMoveTarget(id, row, count));
        break;
    }
    StoreBoardList();
}

void CXZDLDlg::OnBoardListMenu(NMHDR*, LRESULT* result) {
    m_nMenuList = 0;
    if (const UINT id = CHdmSjDlg::TrackBoardRowMenu(this, m_boardList.GetNextItem(-1, LVNI_SELECTED),
                                                     m_boardList.GetItemCount(), false))
        OnBoardCommand(id);
    if (result != nullptr) *result = 0;
}

void CXZDLDlg::OnBeginBoardEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (result != nullptr) *result = 0;
    if (row < 0 || row >= m_boardList.GetItemCount()) return;
    const CString text = m_boardList.GetItemText(row, column);
    if (column != 0) {
        if (CSuperEdit* edit = m_boardList.ShowInPlaceEdit(row, column, text)) {
            edit->SetInputFloat(ShownNumber(text), 0.0, 100.0, 0, 1, L"");
            edit->SetSel(0, -1);
        }
        return;
    }
    // The choice of types depends on the whole arrangement, so all rows are handed over together
    // with the position being edited.
    CBkDataArray inside;
    for (int i = 0; i < m_boardList.GetItemCount(); ++i) {
        CBkData board;
        board.m_nType = BkTypeFromName(m_boardList.GetItemText(i, 0));
        inside.Add(board);
    }
    std::vector<CString> choices;
    for (CBkData::BkType kind : OfferedBkTypes(inside, row))
        choices.push_back(BkTypeName(kind));
    CHdmSjDlg::ShowCellChoices(m_boardList, row, column, choices);
}

void CXZDLDlg::OnEndBoardEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.pszText != nullptr) OnBoardCellEdited(info->item.iItem, info->item.iSubItem, info->item.pszText);
    if (result != nullptr) *result = 0;
}

void CXZDLDlg::OnBoardCellEdited(int row, int column, const CString& text) {
    if (row < 0 || row >= m_boardList.GetItemCount()) return;
    // A width goes through a number and back, so the list shows one format however it was typed.
    // The name is taken as chosen.
    m_boardList.SetItemText(row, column, column == 0 ? text : DL::FormatString(ShownNumber(text), 3, true));
    StoreBoardList();
}

// Reading, checking and converting.

void CXZDLDlg::OnReadData() {
    TakeControls();
    CFileDialog dialog(TRUE, L"zhd", m_strStakeCode, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       kXzdlReadFilter, this);
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    HDM::CSesDataArray sections;
    if (XzdlIsZhdPath(path)) {
        // A malformed file is reported by an exception, whereas a plain false ends the command
        // without a message.
        try {
            if (!ReadZhdFile(path, m_road.m_brokenChain, sections)) return;
        } catch (const std::invalid_argument&) {
            ShowPlanMessage(L"线转道路数据文件格式错误!");
            return;
        }
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            sections[i].m_nLeftBroadenType = 3;
            sections[i].m_nRightBroadenType = 3;
        }
    } else if (XzdlIsHdmPath(path)) {
        HDM::CHdmDataFile file;
        if (!file.ReadSesFile(path, &m_road.m_brokenChain) || !file.SesArrSort(&m_road.m_brokenChain, true)) return;
        sections.Copy(file.m_SesArr);
        // The form and symmetry are worked out from the boards read, as InitSegments does for the
        // road's own file.
        for (INT_PTR i = 0; i < sections.GetSize(); ++i)
            XzdlRecomputeForm(sections[i]);
    }
    m_segments.RemoveAll();
    if (!sections.IsEmpty()) SectionsToSegments(sections, m_segments);
    // The old index belonged to the replaced array; without this reset a store could write into an
    // unrelated new segment.
    m_nCurSegment = -1;
    ShowSegmentList(m_segments.IsEmpty() ? -1 : 0);
}

// Expects the segments in ascending order, as OnConvert sorts them, because the transition and
// continuity tests compare neighbours. On failure it shows one message and returns the row in
// faulty, or -1 if no row can be named. A road without stakes has nothing to check.
bool CXZDLDlg::CheckSegments(int& faulty) {
    if (!m_bStaked) return true;
    const auto fail = [&](const wchar_t* message, int index) {
        ShowPlanMessage(message);
        faulty = index;
        return false;
    };
    const int count = static_cast<int>(m_segments.GetSize());
    if (count == 0) return fail(L"没有定义桩号段!", -1);
    const double p = DL::GetDoublePrec(-1);
    // The ends may pass the road's range by the tolerance p, the same allowance that
    // OnStakeCellEdited makes.
    for (int i = 0; i < count; ++i)
        if (m_segments[i].m_dStartStake + p < m_dRoadStartStake || m_segments[i].m_dEndStake - p > m_dRoadEndStake)
            return fail(L"所有桩号段的起止桩号都应在最大最小桩号范围之内!", i);
    for (int i = 0; i < count; ++i)
        if (m_segments[i].m_dStartStake - m_segments[i].m_dEndStake >= kXzdlOrderTol)
            return fail(L"桩号段的起始桩号应 < 终止桩号!", i);
    // Segments may touch but not overlap: 0 to 100 and 100 to 200 pass, 0 to 100 and 90 to 200 do
    // not. The later of the two is reported.
    for (int j = 0; j < count; ++j)
        for (int k = j + 1; k < count; ++k) {
            const CXzdlSegment& a = m_segments[j];
            const CXzdlSegment& b = m_segments[k];
            if (!(a.m_dEndStake <= b.m_dStartStake || b.m_dEndStake <= a.m_dStartStake))
                return fail(L"所有桩号段的起止桩号不能有交叉!", k);
        }
    for (int j = 0; j < count; ++j) {
        if (!m_segments[j].m_bTransition) continue;
        // This test also protects the accesses to j - 1 and j + 1 below. The next one keeps two
        // transitions from meeting, so both neighbours have boards when they are turned into
        // sections.
        if (j == 0 || j == count - 1) return fail(L"首尾桩号段不能是渐变段!", j);
        if (m_segments[j + 1].m_bTransition) return fail(L"桩号段中不能有两个连续的渐变段!", j);
        HDM::CSesData before, after;
        try {
            SegmentToSection(m_segments[j - 1], m_defaults, before);
            SegmentToSection(m_segments[j + 1], m_defaults, after);
        } catch (const std::invalid_argument&) {
            return fail(L"渐变段前后的横断形式没有发生变化,请修改前后的横断形式!", j);
        }
        // A transition between equal sections would have nothing to change, so it is refused.
        if (IsSameSection(before, after))
            return fail(L"渐变段前后的横断形式没有发生变化,请修改前后的横断形式!", j);
    }
    // Neighbours must meet within kXzdlOrderTol: an end of 100 and a start of 100.00005 pass, a
    // start of 100.01 is reported as a gap.
    for (int i = 0; i + 1 < count; ++i)
        if (std::fabs(m_segments[i].m_dEndStake - m_segments[i + 1].m_dStartStake) > kXzdlOrderTol)
            return fail(L"桩号段不连续,请修改.", i);
    return true;
}

// Checks the boards of each plain segment and stops at the first fault, giving its row, board and
// side. Without stakes it checks m_curSection and gives row -1, since no list row belongs to it.
bool CXZDLDlg::CheckBoardLayouts(int& row, int& board, bool& left, bool select) {
    const bool symmetric = m_bSymmetric != FALSE;
    if (!m_bStaked) {
        CXzdlSegment layout;
        // A section without a usable layout passes here; ConvertPlainLines makes the same
        // conversion and fails on it.
        if (!SectionPairToSegment(m_curSection, m_curSection, layout)) return true;
        if (CheckBoards(layout, symmetric, board, left, select)) return true;
        row = -1;
        return false;
    }
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        if (m_segments[i].m_bTransition) continue;
        if (CheckBoards(m_segments[i], symmetric, board, left, select)) continue;
        row = static_cast<int>(i);
        return false;
    }
    return true;
}

// Checks the segments first and the boards second, as the board check reports rows of a list that
// should already be in order. With select set, the faulty place is marked and gets the focus.
bool CXZDLDlg::CheckInput(bool select) {
    // Clears the marking so that afterwards just the faulty row stands out.
    SelectSegmentRow(-1);
    int faulty = -1;
    if (!CheckSegments(faulty)) {
        if (select && faulty >= 0) {
            SelectSegmentRow(faulty);
            m_stakeList.SetFocus();
        }
        return false;
    }
    int row = -1, board = -1;
    bool left = true;
    if (CheckBoardLayouts(row, board, left, select)) return true;
    if (select) {
        if (row >= 0) {
            SelectSegmentRow(row);
            // Selecting the row is silent, so its boards must be loaded explicitly before a board
            // in them can be marked.
            ShowSegment(row);
        }
        // Switches when the faulty side is not the one shown: with the right side shown (1) and a
        // fault on the left, both comparisons are true and side 0 is opened. The board row is
        // selected afterwards because switching refills the list.
        if (!m_bSymmetric && (m_nSide == 1) == left) OnSide(left ? 0 : 1);
        SelectBoardRow(board);
        m_boardList.SetFocus();
    }
    return false;
}

// Draws the same layout along each picked line and then joins the results. No pieces or an
// unusable section returns false before anything is drawn.
bool CXZDLDlg::ConvertPlainLines(const HDM::CSesData& section, RoadPub::RoadGrade grade, double speed) {
    CXzdlSegment layout;
    if (m_pieces.IsEmpty() || !SectionPairToSegment(section, section, layout)) return false;
    bool drawn = true;
    // The call stands before the && so that the remaining pieces are still drawn after one has
    // failed; the result is true when all succeeded.
    for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i)
        drawn = RoadPub::LineToRoad(m_pieces[i], layout, grade, speed, m_strRoadName, true) && drawn;
    KV::SetCADVar(L"VIEWRES", 10000);
    // Joining starts once all roads exist, as it needs both partners. Three pieces are joined as 0
    // with 1 and 1 with 2, so the order of m_pieces decides which roads meet.
    for (INT_PTR i = 0; i + 1 < m_pieces.GetSize(); ++i)
        RoadPub::RoadConnect(m_pieces[i], m_pieces[i + 1]);
    KV::SetCADVar(L"VIEWRES", 100);
    return drawn;
}

// Converts by stakes through the base class or by plain lines, then treats crossings if asked. The
// caller must have set an undo mark, because a failed plain conversion is rolled back to it here.
bool CXZDLDlg::RunConversion(RoadPub::RoadGrade grade, double speed) {
    bool built = false;
    if (m_bStaked) {
        built = CXzdlRoadSave::RunConversion(grade, speed);
        // The crossing step below works on m_pieces, so the list is replaced by the pieces the
        // staked road now has.
        if (built) m_pieces.Copy(m_road.m_arrPiece);
    } else {
        for (const wchar_t* layer : {L"AXIS", L"Road-1", L"Road", L"XRoad"})
            DL::MakeLayer(layer, true);
        built = ConvertPlainLines(m_curSection, grade, speed);
        if (!built) KV::UndoB();
    }
    if (built && m_bCrossing) {
        AcDbObjectIdArray ids;
        for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i)
            ids.append(m_pieces[i].id);
        // A failure at the crossings is printed and goes no further: the roads already drawn stay
        // and the conversion still counts as successful.
        try {
            JckPub::CCrossProc().XZDLCrossProc(ids);
        } catch (...) {
            acutPrintf(L"未知错误！");
        }
    }
    return built;
}

// Gathers the input, checks it, and draws just when all checks pass. A refused check or a failed
// conversion leaves the dialog open with the user's entries.
void CXZDLDlg::OnConvert() {
    TakeControls();
    // Without a current segment there is none to write to; m_curSection was already brought up to
    // date when the boards were edited.
    if (m_nCurSegment >= 0) StoreBoardList();
    RoadPub::RoadGrade grade = RoadPub::kMainRoad;
    // An unusable grade does not stop the conversion: main road is used and the command line says
    // so. The speed below is treated alike, with 60 as its fallback.
    if (m_nGrade < 0 || m_nGrade >= m_grades.GetSize() ||
        !RoadPub::GetRoadGradeFromText(m_grades[m_nGrade].name, grade)) {
        grade = RoadPub::kMainRoad;
        acutPrintf(L"\n获取道路等级失败,默认道路等级为主干路.");
    }
    double speed = 60.0;
    if (m_nSpeed < 0 || m_nSpeed >= static_cast<int>(m_speeds.size())) acutPrintf(L"\n获取道路设计速度失败,默认道路设计速度为60 km/h.");
    else speed = ShownNumber(m_speeds[m_nSpeed]);
    // The board templates and options are saved before the checks, so they are kept even if the
    // conversion is refused.
    SaveBoardTemplates();
    StoreSettings();
    // CheckSegments compares neighbours and needs ascending stakes. The list is rebuilt right
    // after, so that a faulty index it returns marks the matching row.
    SortSegments(m_segments, true);
    ShowSegmentList(m_nCurSegment >= 0 ? 0 : -1);
    if (!CheckNameAndSectionPath()) return;
    UpdateData(FALSE);
    if (!CheckInput(true)) return;
    // A modal dialog disables its parent window; enabling it and hiding the dialog leaves the
    // drawing in view while the roads are made.
    if (CWnd* frame = GetParent()) frame->EnableWindow(TRUE);
    ShowWindow(SW_HIDE);
    // The backup is taken before the drawing changes, and just when stakes, saving and linked
    // update are all in force.
    if (m_bStaked && m_bSaveHdm && m_bUpdate) m_update.BackUpDwg();
    // Sets the mark to which UndoB in RunConversion goes back, so it must come before the first
    // drawing step.
    KV::UndoM();
    const bool built = RunConversion(grade, speed);
    if (!built) {
        // Undone back to the mark: nothing is saved and the dialog comes
        // back for another try.
        ShowWindow(SW_SHOW);
        ShowPlanMessage(L"线转道路失败, 图面已回退!");
        return;
    }
    // Results are written while the dialog and its members still exist, and only then is it
    // closed.
    SaveConversionResults(built);
    EndDialog(IDOK);
}

