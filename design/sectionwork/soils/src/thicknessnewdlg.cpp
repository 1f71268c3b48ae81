// The soil replacement layer thickness dialog: its segments, the width rows
// of a side, the checks, the files it opens and the save with its dynamic
// update.
#include "sectionwork/soils/thicknessnewdlg.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/soils/thicknessrules.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// Edits soil replacement thickness per stake segment, either one value or rows of widths for each
// side. m_segments is the data and the two lists are views of it, but edited width rows live in
// their list until StoreSideRows writes them back. m_nCurSeg and m_nSide say which segment and
// side those rows belong to, so storing must come before either changes. Selecting a segment
// therefore stores through the changing notification and loads through the changed one. OK stores
// the rows, then checks, sorts, writes the file and may start the dynamic update.
constexpr wchar_t kTnOpenFilter[] = L"换土层厚度定义文件(*.hth,*.hthn)|*.hth;*.hthn|Excel文件(*.xls)|*.xls|";
constexpr wchar_t kTnSaveFilter[] = L"换土层厚度定义文件(*.hthn)|*.hthn|Excel文件(*.xls)|*.xls|";
constexpr wchar_t kTnBoardFilter[] = L"横断面文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|";
constexpr wchar_t kTnCheckTitle[] = L"输入的数据有错误";
constexpr UINT kTnTipIcon = 64;
constexpr int kTnTipTime = 4000;

// The controls editing the current segment, disabled without one.
constexpr int kTnSegmentControls[] = {
    CThicknessNewDlg::IDC_TN_BY_RANGE, CThicknessNewDlg::IDC_TN_BY_FORM,  CThicknessNewDlg::IDC_TN_THICK,
    CThicknessNewDlg::IDC_TN_BOARDS,   CThicknessNewDlg::IDC_TN_LEFT,     CThicknessNewDlg::IDC_TN_RIGHT,
    CThicknessNewDlg::IDC_TN_SYMMETRIC, CThicknessNewDlg::IDC_TN_ROWS,    CThicknessNewDlg::IDC_TN_ROW_ADD,
    CThicknessNewDlg::IDC_TN_ROW_DELETE};
// The controls of the section-form mode.
constexpr int kTnFormControls[] = {CThicknessNewDlg::IDC_TN_BOARDS,    CThicknessNewDlg::IDC_TN_LEFT,
                                   CThicknessNewDlg::IDC_TN_RIGHT,     CThicknessNewDlg::IDC_TN_SYMMETRIC,
                                   CThicknessNewDlg::IDC_TN_ROWS,      CThicknessNewDlg::IDC_TN_ROW_ADD,
                                   CThicknessNewDlg::IDC_TN_ROW_DELETE};

// Controls are created in the order they are added here, which also sets the tab order and the
// extent of the radio button groups.
platform::ResourceTable ThicknessNewTemplate() {
    using Dlg = CThicknessNewDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = Dlg::kTitle,
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 285, 272},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    using platform::dialogstyle::kReportList;
    // Shortens the entries below; it captures `d` by reference, so every call appends to the
    // template returned at the end.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Static", L"桩号代号:", kChild, {7, 7, 36, 8});
    add(Dlg::IDC_TN_CODE, L"Static", L"", kChild, {45, 7, 40, 8});
    add(0xFFFF, L"Static", L"最小桩号:", kChild, {90, 7, 36, 8});
    add(Dlg::IDC_TN_MIN, L"Static", L"", kChild, {128, 7, 55, 8});
    add(0xFFFF, L"Static", L"最大桩号:", kChild, {186, 7, 36, 8});
    add(Dlg::IDC_TN_MAX, L"Static", L"", kChild, {224, 7, 55, 8});
    add(0xFFFF, L"Button", L"桩号段", kGroup, {7, 18, 90, 200});
    add(Dlg::IDC_TN_SEGMENTS, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {12, 28, 80, 165});
    add(Dlg::IDC_TN_SEG_ADD, L"Button", L"增加", kButton, {12, 198, 38, 14});
    add(Dlg::IDC_TN_SEG_DELETE, L"Button", L"删除", kButton, {54, 198, 38, 14});
    // WS_GROUP opens the pair of mode buttons; the second one further down carries no such flag
    // and so belongs to the same group.
    add(Dlg::IDC_TN_BY_RANGE, L"Button", L"按桩号范围设置", kRadio | WS_GROUP, {104, 22, 80, 10});
    add(0xFFFF, L"Static", L"换土厚度(米):", kChild, {114, 36, 52, 8});
    add(Dlg::IDC_TN_THICK, L"Edit", L"", kEdit, {168, 34, 50, 12});
    add(Dlg::IDC_TN_BY_FORM, L"Button", L"按横断面形式设置", kRadio, {104, 52, 80, 10});
    add(0xFFFF, L"Static", L"可以手工输入也可以从横断面文件中读取宽度", kChild, {114, 64, 160, 8});
    add(Dlg::IDC_TN_BOARDS, L"Button", L"打开", kButton, {250, 50, 28, 14});
    // A new group, so choosing a side does not clear the mode buttons. The check box after the
    // pair starts another group and thereby ends this one.
    add(Dlg::IDC_TN_LEFT, L"Button", L"左侧", kRadio | WS_GROUP, {114, 78, 34, 10});
    add(Dlg::IDC_TN_RIGHT, L"Button", L"右侧", kRadio, {152, 78, 34, 10});
    add(Dlg::IDC_TN_SYMMETRIC, L"Button", L"左右对称", kCheck | WS_GROUP,
        {200, 78, 50, 10});
    add(0xFFFF, L"Button", L"换土层厚度数据", kGroup, {104, 90, 174, 128});
    add(Dlg::IDC_TN_ROWS, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {109, 100, 164, 93});
    add(Dlg::IDC_TN_ROW_ADD, L"Button", L"增加", kButton, {109, 198, 38, 14});
    add(Dlg::IDC_TN_ROW_DELETE, L"Button", L"删除", kButton, {151, 198, 38, 14});
    add(0xFFFF, L"Static", L"换土层厚度定义文件:", kChild, {7, 226, 76, 8});
    // Read-only: the path changes through the file dialogs, never by typing.
    add(Dlg::IDC_TN_PATH, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, {84, 224, 160, 12});
    add(Dlg::IDC_TN_OPEN, L"Button", L"打开", kButton, {248, 223, 14, 14});
    add(Dlg::IDC_TN_SAVE_AS, L"Button", L"存为", kButton, {264, 223, 14, 14});
    add(Dlg::IDC_TN_UPDATE, L"Button", L"关联更新", kCheck, {7, 250, 48, 10});
    add(Dlg::IDC_TN_UPDATE_SET, L"Button", L"设置", kButton, {58, 248, 34, 14});
    add(Dlg::IDC_TN_OK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {180, 248, 46, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {232, 248, 46, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Must outlive every dialog object that falls back on its module in the constructor.
const platform::ResourceRegistration kThicknessNewResources(ThicknessNewTemplate());

void SetUpThicknessList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.EnableSort(0);
}

// A number of the rows list (written by ThicknessRowText, an edit only once
// it reads); 0 for an empty cell.
double ThicknessCell(const CKVListCtrl& list, int row, int column) {
    double value = 0;
    ui::ReadTypedNumber(list.GetItemText(row, column), value);
    return value;
}

CString ThicknessRowText(double value) {
    return FloatToStrTrimZero(value, 3);
}

} // namespace

IMPLEMENT_DYNAMIC(CThicknessNewDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CThicknessNewDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CThicknessNewDlg::IDC_TN_SEGMENTS, &CThicknessNewDlg::OnSegmentBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CThicknessNewDlg::IDC_TN_SEGMENTS, &CThicknessNewDlg::OnSegmentEndEdit)
ON_NOTIFY(LVN_ITEMCHANGING, CThicknessNewDlg::IDC_TN_SEGMENTS, &CThicknessNewDlg::OnSegmentChanging)
ON_NOTIFY(LVN_ITEMCHANGED, CThicknessNewDlg::IDC_TN_SEGMENTS, &CThicknessNewDlg::OnSegmentChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CThicknessNewDlg::IDC_TN_ROWS, &CThicknessNewDlg::OnRowBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CThicknessNewDlg::IDC_TN_ROWS, &CThicknessNewDlg::OnRowEndEdit)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_SEG_ADD, &CThicknessNewDlg::OnAddSegment)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_SEG_DELETE, &CThicknessNewDlg::OnDeleteSegment)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_OPEN, &CThicknessNewDlg::OnOpenFile)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_SAVE_AS, &CThicknessNewDlg::OnSaveAs)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_BOARDS, &CThicknessNewDlg::OnOpenBoards)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_ROW_ADD, &CThicknessNewDlg::OnAddRow)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_ROW_DELETE, &CThicknessNewDlg::OnDeleteRow)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_BY_RANGE, &CThicknessNewDlg::OnByRange)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_BY_FORM, &CThicknessNewDlg::OnByForm)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_LEFT, &CThicknessNewDlg::OnLeft)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_RIGHT, &CThicknessNewDlg::OnRight)
ON_EN_KILLFOCUS(CThicknessNewDlg::IDC_TN_THICK, &CThicknessNewDlg::OnThickKillFocus)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_SYMMETRIC, &CThicknessNewDlg::OnSymmetric)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_UPDATE, &CThicknessNewDlg::OnUpdateCheck)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_UPDATE_SET, &CThicknessNewDlg::OnUpdateSettings)
ON_BN_CLICKED(CThicknessNewDlg::IDC_TN_OK, &CThicknessNewDlg::OnOk)
END_MESSAGE_MAP()

CThicknessNewDlg::CThicknessNewDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kThicknessNewResources.Module()) {}

CThicknessNewDlg::~CThicknessNewDlg() = default;

// To be called before the dialog opens: OnInitDialog fills the list from m_segments, and nothing
// here refreshes it.
void CThicknessNewDlg::SetThicknessData(const HDM::CHthnDataArray& records) {
    m_segments.Copy(records);
}

void CThicknessNewDlg::ClearThicknessData() {
    m_segments.RemoveAll();
}

// Also needed before the dialog opens, because the labels and the first segment are made from it.
// Later it limits edited stakes and goes into the segment check.
void CThicknessNewDlg::SetStakeRange(double minStake, double maxStake) {
    m_dMinStake = minStake;
    m_dMaxStake = maxStake;
}

// The one stake tolerance of this dialog, used for texts near zero, for edits that change nothing,
// for the range limits and for the segment check.
double CThicknessNewDlg::Step() const {
    return DL::GetDoublePrec(-1);
}

// The lists show stakes in the broken chain's notation while m_segments holds continuous ones;
// OnSegmentEndEdit converts the other way. A value within one step of 0 is shown as 0, and just
// the local copy is altered.
CString CThicknessNewDlg::StakeText(double stake) const {
    if (std::fabs(stake) < Step()) stake = 0;
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

void CThicknessNewDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TN_THICK, m_editThick);
    DDX_Control(dx, IDC_TN_ROWS, m_listRows);
    DDX_Control(dx, IDC_TN_SEGMENTS, m_listSegments);
    // The path and the stake code travel both ways. After code sets one of these members,
    // UpdateData(FALSE) must come before the next UpdateData(TRUE), or the control's old text
    // overwrites it.
    DDX_Text(dx, IDC_TN_PATH, m_strPath);
    DDX_Text(dx, IDC_TN_CODE, m_strStakeCode);
}

BOOL CThicknessNewDlg::PreTranslateMessage(MSG* msg) {
    // A tooltip control sees no mouse messages by itself and has to be fed them from here. The
    // window test covers messages that arrive before OnInitDialog has created it.
    if (m_tips.GetSafeHwnd() != nullptr && msg->message >= WM_MOUSEMOVE && msg->message <= WM_MOUSEWHEEL)
        m_tips.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

BOOL CThicknessNewDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetUpThicknessList(m_listSegments);
    m_listSegments.InsertColumn(kSegStart, L"起始", LVCFMT_LEFT, 65);
    m_listSegments.InsertColumn(kSegEnd, L"结束", LVCFMT_LEFT, 65);
    m_listSegments.InsertColumn(2, L"", LVCFMT_LEFT, 12);
    SetUpThicknessList(m_listRows);
    m_listRows.InsertColumn(kRowStart, L"起始宽度", LVCFMT_LEFT, 90);
    m_listRows.InsertColumn(kRowEnd, L"结束宽度", LVCFMT_LEFT, 70);
    m_listRows.InsertColumn(kRowThick, L"换土厚度", LVCFMT_LEFT, 60);
    m_editThick.SetInputFloat(0, 0, 1e30, 0, 1, L"");
    m_listSegments.SetFocus();

    if (!m_strStakeCode.IsEmpty()) {
        // The chain needs its stake code before the first StakeText call, as that converts through
        // it. Without a code both range labels stay empty.
        m_chain.SetStakeCode(m_strStakeCode);
        SetDlgItemText(IDC_TN_MIN, StakeText(m_dMinStake));
        SetDlgItemText(IDC_TN_MAX, StakeText(m_dMaxStake));
    }
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eHuanTu, m_strStakeCode);
    CheckDlgButton(IDC_TN_UPDATE, BST_CHECKED);

    bool appended = false;
    // A road without data starts with one segment over its whole range; `appended` makes the title
    // say that it is not saved yet.
    if (m_segments.IsEmpty() && !m_strStakeCode.IsEmpty()) {
        HDM::CHthnData segment;
        segment.m_dStartStake = m_dMinStake;
        segment.m_dEndStake = m_dMaxStake;
        m_segments.Add(segment);
        appended = true;
    }
    FillSegmentRows();
    // Sorting comes before the first selection, because selecting turns m_nCurSeg into an index
    // into m_segments. With no segment the editing controls are disabled without the hint, as the
    // user has done nothing to earn it.
    if (m_segments.IsEmpty()) NoSegment(false);
    else SortSegments();
    if (m_listSegments.GetItemCount() > 0) {
        SelectSegment(0);
        m_listSegments.SetFocus();
    }

    m_tips.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    m_tips.SetDelayTime(TTDT_INITIAL, 400);
    m_tips.SetDelayTime(TTDT_AUTOPOP, 16960);
    m_tips.SetMaxTipWidth(300);
    const struct {
        int id;
        const wchar_t* text;
    } tips[] = {{IDC_TN_SEG_ADD, L"添加桩号段。"},      {IDC_TN_SEG_DELETE, L"删除桩号段。"},
                {IDC_TN_ROW_ADD, L"添加宽度-厚度数据。"}, {IDC_TN_ROW_DELETE, L"删除宽度-厚度数据。"},
                {IDC_TN_OPEN, L"打开文件。"},           {IDC_TN_SAVE_AS, L"保存文件。"},
                {IDC_TN_BOARDS, L"打开横断面文件。"}};
    // An id without a control is passed over.
    for (const auto& tip : tips)
        if (CWnd* control = GetDlgItem(tip.id)) m_tips.AddTool(control, tip.text);
    m_tips.Activate(TRUE);

    // Set this late on purpose: the SelectSegment call above leads to Unsaved, which changes the
    // title.
    SetWindowText(appended ? kTitleUnsaved : kTitle);
    // The state SaveData compares against to decide whether anything changed. It is taken after
    // sorting, so putting the segments in order does not count as a change.
    m_saved.Copy(m_segments);
    UpdateData(FALSE);
    // Brings the settings button in line with the box checked above.
    OnUpdateCheck();
    return FALSE;
}

// Rebuilds the list so that row i stands for m_segments[i], the pairing all handlers rely on. The
// flag keeps the selection handlers quiet meanwhile, and m_nCurSeg = -1 prevents old width rows
// from being stored into a new segment. Nothing is selected afterwards.
void CThicknessNewDlg::FillSegmentRows() {
    m_bRefilling = true;
    m_nCurSeg = -1;
    m_listSegments.DeleteAllItems();
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        const int row = m_listSegments.InsertItem(static_cast<int>(i), StakeText(m_segments[i].m_dStartStake));
        m_listSegments.SetItemText(row, kSegEnd, StakeText(m_segments[i].m_dEndStake));
    }
    m_bRefilling = false;
}

// Gives -1 when nothing is selected; both lists allow a single selection, so the first one found
// is the one.
int CThicknessNewDlg::SelectedRow(const CKVListCtrl& list) const {
    POSITION pos = list.GetFirstSelectedItemPosition();
    return pos != nullptr ? list.GetNextSelectedItem(pos) : -1;
}

// More than a display step: a real change of selection fires the notifications that store the rows
// of the segment being left and load this one. If the row is already selected, nothing is
// reloaded. An index outside the list is ignored.
void CThicknessNewDlg::SelectSegment(int row) {
    if (row < 0 || row >= m_listSegments.GetItemCount()) return;
    m_listSegments.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listSegments.SetSelectionMark(row);
    m_listSegments.EnsureVisible(row, FALSE);
}

void CThicknessNewDlg::Unsaved() {
    SetWindowText(kTitleUnsaved);
}

// Form mode enables the left and right buttons as well, so for a symmetric record the callers
// disable them after this call. Range mode empties the rows list but leaves the strips in the
// record.
void CThicknessNewDlg::EnableByMode(bool byRange) {
    GetDlgItem(IDC_TN_THICK)->EnableWindow(byRange);
    for (int id : kTnFormControls)
        GetDlgItem(id)->EnableWindow(!byRange);
    if (byRange) m_listRows.DeleteAllItems();
}

// m_nCurSeg goes to -1 first, which makes the editing handlers return without touching any record.
// The mode buttons are disabled too; OnSegmentChanged enables them again. `hint` is for the case
// where the selection was lost in the list.
void CThicknessNewDlg::NoSegment(bool hint) {
    m_nCurSeg = -1;
    m_listRows.DeleteAllItems();
    for (int id : kTnSegmentControls)
        GetDlgItem(id)->EnableWindow(FALSE);
    if (hint) DL::ShowToolTip(&m_listSegments, L"Tarvel提示", L"必须选中某一桩号段才能进行操作。", kTnTipIcon, kTnTipTime);
}

// Changes the side number and the buttons, not the rows. A caller leaving a side stores its rows
// before this call and shows the new side's rows after it.
void CThicknessNewDlg::ChooseSide(int side) {
    m_nSide = side;
    CheckRadioButton(IDC_TN_LEFT, IDC_TN_RIGHT, side == 0 ? IDC_TN_LEFT : IDC_TN_RIGHT);
}

// Converts one side's strips into rows with start, end and thickness. A record in stake-range mode
// is left alone, so m_bUniform must already be false when a segment switches to form mode.
void CThicknessNewDlg::ShowSideRows(const HDM::CHthnData& record, int side) {
    if (record.m_bUniform) return;
    m_listRows.DeleteAllItems();
    for (const sectionwork::ThicknessRow& r :
         sectionwork::ThicknessRowsFromStrips(side == 0 ? record.m_left : record.m_right)) {
        const int row = m_listRows.InsertItem(m_listRows.GetItemCount(), ThicknessRowText(r.start));
        m_listRows.SetItemText(row, kRowEnd, ThicknessRowText(r.end));
        m_listRows.SetItemText(row, kRowThick, ThicknessRowText(r.thick));
    }
}

// Writes the rows list back into one segment and thereby defines its strips for the side. The list
// must still show exactly that segment and side, since nothing in the rows tells where they came
// from.
void CThicknessNewDlg::StoreSideRows(int segment, int side) {
    if (segment < 0 || segment >= m_segments.GetSize()) return;
    HDM::CHthnData& record = m_segments[segment];
    // A segment in stake-range mode shows no rows: its strips stay.
    if (record.m_bUniform) return;
    // The strips are built from rows in order of start width, so the list is sorted before it is
    // read.
    m_listRows.SortColumn(kRowStart, 1, 1);
    std::vector<sectionwork::ThicknessRow> rows;
    // Read from the bottom because rows may be deleted on the way; inserting at the front of
    // `rows` restores ascending order.
    for (int i = m_listRows.GetItemCount() - 1; i >= 0; --i) {
        const sectionwork::ThicknessRow r{ThicknessCell(m_listRows, i, kRowStart),
                                          ThicknessCell(m_listRows, i, kRowEnd),
                                          ThicknessCell(m_listRows, i, kRowThick)};
        // A row without width or without thickness is dropped from both list and data. An
        // untouched new row "0, 0, 0" vanishes here, as does 0 to 3.5 with thickness 0, while 0 to
        // 3.5 with a thickness above the tolerance stays.
        const bool noWidth = r.start < sectionwork::kThicknessTol && r.end < sectionwork::kThicknessTol;
        if (noWidth || r.thick < sectionwork::kThicknessTol) m_listRows.DeleteItem(i);
        else rows.insert(rows.begin(), r);
    }
    const HDM::CDistHighArray strips = sectionwork::ThicknessStripsFromRows(rows);
    // The check box decides, not the record's old flag. That is why OnSymmetric can call this
    // method to make both sides equal: when checked, the rows shown go to left and right,
    // otherwise just to `side`.
    record.m_bSymmetric = IsDlgButtonChecked(IDC_TN_SYMMETRIC) == BST_CHECKED;
    if (record.m_bSymmetric || side == 0) record.m_left.Copy(strips);
    if (record.m_bSymmetric || side == 1) record.m_right.Copy(strips);
}

// Bubble sort by start stake that swaps whole records. Starts 300, 100, 200 become 100, 300, 200
// after the first pass and 100, 200, 300 after the second. The strict comparison leaves segments
// with equal starts in their order.
void CThicknessNewDlg::SortSegments() {
    const INT_PTR n = m_segments.GetSize();
    bool moved = false;
    for (INT_PTR i = 1; i < n; ++i) {
        for (INT_PTR j = n - 1; j >= i; --j) {
            if (m_segments[j - 1].m_dStartStake > m_segments[j].m_dStartStake) {
                const HDM::CHthnData kept = m_segments[j - 1];
                m_segments[j - 1] = m_segments[j];
                m_segments[j] = kept;
                moved = true;
            }
        }
    }
    // The list texts are rewritten just when a record moved; the number of rows does not change,
    // so replacing the texts restores the pairing by index.
    if (!moved) return;
    for (int i = 0; i < m_listSegments.GetItemCount() && i < m_segments.GetSize(); ++i) {
        m_listSegments.SetItemText(i, kSegStart, StakeText(m_segments[i].m_dStartStake));
        m_listSegments.SetItemText(i, kSegEnd, StakeText(m_segments[i].m_dEndStake));
    }
}

void CThicknessNewDlg::ShowCheckFault(CWnd& at, const CString& text) {
    DL::ShowToolTip(&at, kTnCheckTitle, text, kTnTipIcon, kTnTipTime);
}

// Checks m_segments, not the lists, so the rows shown must have been stored before. It stops at
// the first fault, brings the segment or side concerned into view and shows the reason as a tip.
bool CThicknessNewDlg::CheckData() {
    const CString emptyList = L"桩号列表为空，\n请使用“增加”按钮设置桩号段。";
    if (m_segments.IsEmpty()) {
        ShowCheckFault(m_listSegments, emptyList);
        return false;
    }
    CString error;
    int bad = -1;
    // The segment check can change the number of segments. The list is then rebuilt before
    // anything is selected, because `bad` has to match the list's rows.
    const INT_PTR before = m_segments.GetSize();
    const bool passed =
        sectionwork::CheckThicknessSegments(error, bad, m_segments, m_dMinStake, m_dMaxStake, Step());
    if (m_segments.GetSize() != before) FillSegmentRows();
    if (!passed) {
        SelectSegment(bad);
        ShowCheckFault(m_listSegments, error);
        return false;
    }
    // Asked a second time since the check may have removed the last segment.
    if (m_segments.IsEmpty()) {
        NoSegment(false);
        ShowCheckFault(m_listSegments, emptyList);
        return false;
    }
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        const HDM::CHthnData& record = m_segments[i];
        // In stake-range mode the strips are not in use, so faults in them must not block the
        // save.
        if (record.m_bUniform) continue;
        for (int side = 0; side < 2; ++side) {
            if (sectionwork::CheckThicknessStrips(error, side == 0 ? record.m_left : record.m_right)) continue;
            const int row = static_cast<int>(i);
            // Selecting loads the left side, so the side and its rows are set explicitly
            // afterwards to show the faulty one.
            if (SelectedRow(m_listSegments) != row) SelectSegment(row);
            // A symmetric record shows its left rows, the same as its right.
            const int shown = record.m_bSymmetric ? 0 : side;
            ChooseSide(shown);
            ShowSideRows(record, shown);
            ShowCheckFault(m_listRows, error);
            return false;
        }
    }
    return true;
}

// Replaces the strips of both sides of the current segment by the board widths of the
// cross-section found for its start stake. Each failure returns before the record is touched, so
// the old strips survive an unreadable file or a stake without a section.
void CThicknessNewDlg::ReadBoardWidths(const CString& path) {
    if (m_nCurSeg < 0 || m_nCurSeg >= m_segments.GetSize()) return;
    HDM::CHthnData& record = m_segments[m_nCurSeg];
    CString text;
    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(path, &m_chain)) {
        text.Format(L"打开横断面文件%s错误！", path.GetString());
        KV::MsgOk(GetSafeHwnd(), text);
        return;
    }
    // Done before the lookup by stake; a file whose sections cannot be ordered is refused.
    if (!sections.SesArrSort(nullptr, true)) {
        text.Format(L"横断面文件%s不能排序！", path.GetString());
        KV::MsgOk(GetSafeHwnd(), text);
        return;
    }
    HDM::CSesData section;
    if (sections.FindSesData(section, record.m_dStartStake) < 0) {
        text.Format(L"无法获取%s～%s桩号段的板块宽度！", StakeText(record.m_dStartStake).GetString(),
                    StakeText(record.m_dEndStake).GetString());
        KV::MsgOk(GetSafeHwnd(), text);
        return;
    }
    // Just the widths are taken from the boards, in their order in the section; the previous
    // strips with their thicknesses are replaced on both sides, whichever is shown.
    for (int side = 0; side < 2; ++side) {
        const HDM::CBlkDataArray& boards = side == 0 ? section.m_LeftBlkArr : section.m_RightBlkArr;
        std::vector<double> widths;
        for (INT_PTR i = 0; i < boards.GetSize(); ++i)
            widths.push_back(boards[i].m_dWidth);
        (side == 0 ? record.m_left : record.m_right).Copy(sectionwork::ThicknessStripsFromBoards(widths));
    }
    ShowSideRows(record, m_nSide);
}

// Compares position by position, so the same segments in another order count as different.
bool CThicknessNewDlg::IsSameData(const HDM::CHthnDataArray& first, const HDM::CHthnDataArray& second) {
    if (first.GetSize() != second.GetSize()) return false;
    for (INT_PTR i = 0; i < first.GetSize(); ++i)
        if (first[i] != second[i]) return false;
    return true;
}

bool CThicknessNewDlg::ChooseSavePath() {
    // The current control texts are read before m_strPath is set. In the reverse order the old
    // text of the path box would overwrite the new path. Cancelling leaves the path unchanged.
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(FALSE, L"hthn", m_strStakeCode, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTnSaveFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    m_strPath = dialog.GetPathName();
    UpdateData(FALSE);
    return true;
}

// The dialog closes at the very end, so every earlier return leaves it open with the data still
// there. The width rows shown must have been stored before the call, as OnOk does.
void CThicknessNewDlg::SaveData() {
    if (!CheckData()) return;
    SortSegments();
    // Without a file there is nothing to write to: the user names one.
    if (m_strPath.IsEmpty() && !ChooseSavePath()) return;

    // Stakes may be converted below for the file; working on a copy leaves m_segments in the
    // stakes the dialog shows.
    HDM::CHthnDataArray written;
    written.Copy(m_segments);
    CBrokenChain mainChain;
    // The writer gets the chain that fits the stakes in `written`: the dialog's own, or the main
    // road's after the conversion below.
    CBrokenChain* chain = &m_chain;
    CString stakeCode = m_strStakeCode;
    bool changed = false;
    // The code is empty after OnOpenFile, for example. The road is then derived from the file's
    // path, and just a match with the main road, ignoring case, starts the conversion.
    if (stakeCode.IsEmpty()) {
        CString fileRoad, mainRoad;
        CProjManager::GetStakeCode(m_strPath, fileRoad);
        DL::GetMainStake(mainRoad);
        if (!mainRoad.IsEmpty() && fileRoad.CompareNoCase(mainRoad) == 0) {
            // The file is the main road's: its stakes become the main road's.
            mainChain.SetStakeCode(mainRoad);
            written.RemoveAll();
            CString dropped;
            for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
                HDM::CHthnData record = m_segments[i];
                CArray<double, double> starts, ends;
                // A stake may correspond to several continuous stakes or to none. The first one is
                // taken; a segment with either end unmatched is collected for the question below
                // instead of being written.
                mainChain.GetRealStake(record.m_dStartStake, starts);
                mainChain.GetRealStake(record.m_dEndStake, ends);
                if (starts.IsEmpty() || ends.IsEmpty()) {
                    dropped += L"\n" + StakeText(record.m_dStartStake) + L" ~ " + StakeText(record.m_dEndStake);
                    continue;
                }
                record.m_dStartStake = starts[0];
                record.m_dEndStake = ends[0];
                written.Add(record);
            }
            // Asked only if a segment would be lost. Any answer but Yes returns before the file is
            // touched.
            if (!dropped.IsEmpty() &&
                ::MessageBox(GetSafeHwnd(), L"以下桩号段在主线上没有对应的桩号，保存时将被舍去：" + dropped + L"\n\n是否继续保存？",
                           L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            stakeCode = mainRoad;
            chain = &mainChain;
            // A file taken over for the main road counts as changed without any comparison, so the
            // update is not skipped.
            changed = true;
        }
    } else {
        // Just the file registered for this road matters to the update. Saving under another name
        // leaves `changed` false; if the registered file does not exist yet it is true; otherwise
        // the data is compared with the state at opening.
        CString registered;
        CProjManager::GetFilePath(CProjManager::eHthn, stakeCode, registered, false);
        if (registered.CompareNoCase(m_strPath) != 0) changed = false;
        else if (KV::IsExist(registered)) changed = !IsSameData(m_saved, m_segments);
        else changed = true;
    }
    if (!HDM::WriteHthnFile(m_strPath, written, chain)) {
        KV::MsgOk(GetSafeHwnd(), CString(L"无法写入文件") + m_strPath + L"，数据没有保存。");
        return;
    }
    // Taken over once the file is written, so a failed write leaves the old flag.
    m_bChanged = changed;
    if (stakeCode != m_strStakeCode) {
        m_strStakeCode = stakeCode;
        // The update settings loaded at the start belonged to another stake code, so they are
        // fetched again before the update can run.
        m_dynUpdate.GetDynUpdateContent(CDynUpdate::eHuanTu, m_strStakeCode);
    }
    SelectSegment(0);
    SetWindowText(kTitleSaved);
    // Registers the path only when the project finds no file for this road; an existing
    // registration is not replaced.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eHthn, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eHthn, m_strStakeCode, m_strPath);
    DL::AddToProject(m_strPath);
    // Comes after writing and registering, and needs both the check box and a real change.
    if (IsDlgButtonChecked(IDC_TN_UPDATE) == BST_CHECKED && m_bChanged) m_dynUpdate.UpDate(L"换图层厚度定义");
    EndDialog(IDOK);
}

// A tip stays up for a while on its own, so it is taken down before the dialog goes.
void CThicknessNewDlg::OnCancel() {
    DL::HideToolTip();
    CAcUiDialog::OnCancel();
}

void CThicknessNewDlg::OnOk() {
    // The last edits of the rows exist just in the list. Without this step they would be neither
    // checked nor written; with no current segment the call does nothing.
    StoreSideRows(m_nCurSeg, m_nSide);
    SaveData();
}

void CThicknessNewDlg::OnSegmentBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The narrow third column holds no data and gets no editor.
    if (column != kSegStart && column != kSegEnd) return;
    if (CSuperEdit* edit = m_listSegments.ShowInPlaceEdit(row, column, m_listSegments.GetItemText(row, column)))
        edit->SetSel(0, -1);
}

// Takes a typed stake into the segment. Each refusal leaves the cell as it was, because the text
// is set here and not by the control. A null text means that the edit was cancelled.
void CThicknessNewDlg::OnSegmentEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_segments.GetSize() || info->item.pszText == nullptr) return;
    if (column != kSegStart && column != kSegEnd) return;
    const CString text = info->item.pszText;
    // Unchanged text must not be read back: the cell shows a rounded stake, and converting it
    // again would replace the finer stored value.
    if (text.CompareNoCase(m_listSegments.GetItemText(row, column)) == 0) return;
    // A stake that the broken chain does not know is ignored.
    if (!m_chain.IsHaveStake(text)) return;
    double& stake = column == kSegStart ? m_segments[row].m_dStartStake : m_segments[row].m_dEndStake;
    double value = m_chain.GetRealStake(text, false);
    const double step = Step();
    if (std::fabs(value - stake) < step) return;
    // Values more than a step outside the range are pulled to its end. With a range from 0 to 1000
    // and a step of 0.001, 1000.5 becomes 1000, whereas 1000.0005 is kept.
    if (value < m_dMinStake - step) value = m_dMinStake;
    else if (value > m_dMaxStake + step) value = m_dMaxStake;
    stake = value;
    m_listSegments.SetItemText(row, column, StakeText(value));
    Unsaved();
}

// Sent while the old segment is still selected, which is the moment to store its rows: m_nCurSeg,
// the side and the symmetry box still describe it. The result 0 lets the change go ahead.
void CThicknessNewDlg::OnSegmentChanging(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (m_bRefilling || !(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    if ((nm->uOldState & LVIS_SELECTED) && !(nm->uNewState & LVIS_SELECTED) && nm->iItem == m_nCurSeg)
        StoreSideRows(m_nCurSeg, m_nSide);
}

// Loads the segment that gained the selection. One that lost it matters only if no other is
// selected now; then editing is switched off and the hint shown.
void CThicknessNewDlg::OnSegmentChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (m_bRefilling || !(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    const bool was = (nm->uOldState & LVIS_SELECTED) != 0;
    const bool is = (nm->uNewState & LVIS_SELECTED) != 0;
    if (!was && is) {
        if (nm->iItem >= m_segments.GetSize()) return;
        // Removes the hint that NoSegment may have shown when the previous row was deselected.
        DL::HideToolTip();
        m_nCurSeg = nm->iItem;
        const HDM::CHthnData& record = m_segments[m_nCurSeg];
        // NoSegment may have disabled these two, and EnableByMode does not cover them.
        GetDlgItem(IDC_TN_BY_RANGE)->EnableWindow(TRUE);
        GetDlgItem(IDC_TN_BY_FORM)->EnableWindow(TRUE);
        CheckRadioButton(IDC_TN_BY_RANGE, IDC_TN_BY_FORM, record.m_bUniform ? IDC_TN_BY_RANGE : IDC_TN_BY_FORM);
        EnableByMode(record.m_bUniform);
        if (record.m_bUniform) {
            m_editThick.SetWindowValue(record.m_dThick);
        } else {
            CheckDlgButton(IDC_TN_SYMMETRIC, record.m_bSymmetric ? BST_CHECKED : BST_UNCHECKED);
            // Must follow EnableByMode, which has just enabled both side buttons. A symmetric
            // segment offers no choice of side and shows its left rows.
            GetDlgItem(IDC_TN_LEFT)->EnableWindow(!record.m_bSymmetric);
            GetDlgItem(IDC_TN_RIGHT)->EnableWindow(!record.m_bSymmetric);
            ChooseSide(0);
            ShowSideRows(record, 0);
        }
        // Selecting alone marks the title, so code that wants another title sets it after
        // SelectSegment.
        Unsaved();
    } else if (was && !is && SelectedRow(m_listSegments) < 0) {
        NoSegment(true);
    }
}

void CThicknessNewDlg::OnRowBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    CSuperEdit* edit = m_listRows.ShowInPlaceEdit(row, column, m_listRows.GetItemText(row, column));
    if (edit == nullptr) return;
    edit->SetInputFloat(0, 0, 1e30, 0, 1, L"");
    edit->SetSel(0, -1);
}

// Changes the list only; the record follows when StoreSideRows runs. An emptied cell is accepted
// and later read as 0, while text that is not a number leaves the cell unchanged.
void CThicknessNewDlg::OnRowEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_listRows.GetItemCount() || info->item.pszText == nullptr) return;
    const CString text = info->item.pszText;
    double typed = 0;
    if (!text.IsEmpty() && !ui::TypedNumber(&m_listRows, text, typed)) return;
    if (text.CompareNoCase(m_listRows.GetItemText(row, column)) != 0) {
        m_listRows.SetItemText(row, column, text);
        Unsaved();
    }
    // Sorted after each accepted edit, so the edited row may move to another index.
    m_listRows.SortColumn(kRowStart, 1, 1);
}

void CThicknessNewDlg::OnAddSegment() {
    HDM::CHthnData record;
    if (!m_segments.IsEmpty()) {
        // A further segment begins and ends where the last one in the array ends: after 0 to 500
        // comes 500 to 500, and its end is left to the user. The first segment covers the whole
        // range instead.
        record.m_dStartStake = record.m_dEndStake = m_segments[m_segments.GetSize() - 1].m_dEndStake;
    } else {
        record.m_dStartStake = m_dMinStake;
        record.m_dEndStake = m_dMaxStake;
    }
    // The record must exist before its row is selected, as OnSegmentChanged ignores a row beyond
    // the end of m_segments.
    m_segments.Add(record);
    const int row = m_listSegments.InsertItem(m_listSegments.GetItemCount(), StakeText(record.m_dStartStake));
    m_listSegments.SetItemText(row, kSegEnd, StakeText(record.m_dEndStake));
    m_listSegments.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SelectSegment(row);
    m_listSegments.SetFocus();
    Unsaved();
}

void CThicknessNewDlg::OnDeleteSegment() {
    const int row = SelectedRow(m_listSegments);
    if (row < 0 || row >= m_segments.GetSize()) {
        KV::MsgOk(GetSafeHwnd(), L"请先选择后再删除!");
        return;
    }
    // Read before the deletion, so that the neighbour gets the same selection and focus.
    const UINT state = m_listSegments.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    m_nCurSeg = -1; // the rows shown belong to the segment deleted
    // Between the two removals the list and m_segments are out of step by one, so the handlers
    // must not act on notifications in that time.
    m_bRefilling = true;
    m_listSegments.DeleteItem(row);
    m_bRefilling = false;
    m_segments.RemoveAt(row);
    const int count = m_listSegments.GetItemCount();
    // Selecting the neighbour happens with the flag off again, so its data is loaded by the normal
    // route. Deleting index 2 of three rows selects index 1.
    if (count == 0) NoSegment(false);
    else m_listSegments.SetItemState(row < count ? row : count - 1, state, LVIS_SELECTED | LVIS_FOCUSED);
    Unsaved();
}

void CThicknessNewDlg::OnOpenFile() {
    UpdateData(TRUE);
    CString registered;
    CProjManager::GetFilePath(CProjManager::eHthn, m_strStakeCode, registered, true);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"hthn", registered, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kTnOpenFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // Read into a local array, so a refused file leaves the segments, the path and the title as
    // they were.
    HDM::CHthnDataArray records;
    CString error;
    if (!HDM::ReadHthnFile(path, records, &m_chain, error)) {
        // A missing file the reader reports itself; other faults come back.
        if (!error.IsEmpty()) KV::MsgOk(GetSafeHwnd(), error);
        return;
    }
    m_strPath = path;
    m_segments.Copy(records);
    FillSegmentRows();
    // The data now belongs to the file, not to the road the dialog was opened for. SaveData sees
    // the empty code and works out the road from the path.
    m_strStakeCode.Empty();
    SetDlgItemText(IDC_TN_MIN, L"");
    SetDlgItemText(IDC_TN_MAX, L"");
    UpdateData(FALSE);
    // The new baseline for the comparison in SaveData.
    m_saved.Copy(m_segments);
    m_bChanged = false;
    if (m_listSegments.GetItemCount() > 0) SelectSegment(0);
    else NoSegment(false);
    // Set last, because selecting the first segment marks the title as unsaved.
    SetWindowText(kTitle);
}

// Picks the path and shows it; writing is left to OnOk, which checks the data first.
void CThicknessNewDlg::OnSaveAs() {
    ChooseSavePath();
}

void CThicknessNewDlg::OnOpenBoards() {
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"hdm", m_strStakeCode, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kTnBoardFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    // Works on the current segment, so the widths replace its strips at once.
    ReadBoardWidths(dialog.GetPathName());
}

// Adds an empty strip to the record and a matching row to the list, on both sides if symmetric. A
// row still at zero is dropped by the next StoreSideRows.
void CThicknessNewDlg::OnAddRow() {
    if (m_nCurSeg < 0) return;
    HDM::CHthnData& record = m_segments[m_nCurSeg];
    const bool both = IsDlgButtonChecked(IDC_TN_SYMMETRIC) == BST_CHECKED;
    if (both || m_nSide == 0) record.m_left.Add(HDM::CDist_High(0, 0));
    if (both || m_nSide == 1) record.m_right.Add(HDM::CDist_High(0, 0));
    const int row = m_listRows.InsertItem(m_listRows.GetItemCount(), L"0");
    m_listRows.SetItemText(row, kRowEnd, L"0");
    m_listRows.SetItemText(row, kRowThick, L"0");
    Unsaved();
}

void CThicknessNewDlg::OnDeleteRow() {
    if (m_nCurSeg < 0) return;
    const int row = SelectedRow(m_listRows);
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请先选择后再删除!");
        return;
    }
    HDM::CHthnData& record = m_segments[m_nCurSeg];
    const bool both = IsDlgButtonChecked(IDC_TN_SYMMETRIC) == BST_CHECKED;
    // The bounds tests cover a strip array shorter than the list. The next StoreSideRows rebuilds
    // the strips from the remaining rows anyway.
    if ((both || m_nSide == 0) && row < record.m_left.GetSize()) record.m_left.RemoveAt(row);
    if ((both || m_nSide == 1) && row < record.m_right.GetSize()) record.m_right.RemoveAt(row);
    m_listRows.DeleteItem(row);
    const int count = m_listRows.GetItemCount();
    // The row that moved up is selected, or the new last one, so repeated deletion needs no new
    // click.
    if (count > 0) m_listRows.SetItemState(row < count ? row : count - 1, LVIS_SELECTED, LVIS_SELECTED);
    Unsaved();
}

void CThicknessNewDlg::OnByRange() {
    if (m_nCurSeg < 0) return;
    HDM::CHthnData& record = m_segments[m_nCurSeg];
    // Only a real switch resets the thickness to 0; clicking the mode already chosen keeps the
    // value. The strips stay in the record and come back when form mode is chosen again.
    if (!record.m_bUniform) {
        record.m_bUniform = true;
        record.m_dThick = 0;
        m_editThick.SetWindowValue(record.m_dThick);
        Unsaved();
    }
    EnableByMode(true);
}

void CThicknessNewDlg::OnByForm() {
    if (m_nCurSeg < 0) return;
    HDM::CHthnData& record = m_segments[m_nCurSeg];
    // Cleared before the rows are shown, since ShowSideRows returns at once for a record in
    // stake-range mode.
    record.m_bUniform = false;
    EnableByMode(false);
    if (record.m_bSymmetric) {
        CheckDlgButton(IDC_TN_SYMMETRIC, BST_CHECKED);
        GetDlgItem(IDC_TN_LEFT)->EnableWindow(FALSE);
        GetDlgItem(IDC_TN_RIGHT)->EnableWindow(FALSE);
        // For a symmetric record the side in m_nSide is taken as the valid one and copied over the
        // other, so the left rows shown next are right for both.
        if (m_nSide == 0) record.m_right.Copy(record.m_left);
        else record.m_left.Copy(record.m_right);
        ShowSideRows(record, 0);
    } else {
        CheckDlgButton(IDC_TN_SYMMETRIC, BST_UNCHECKED);
        GetDlgItem(IDC_TN_LEFT)->EnableWindow(TRUE);
        GetDlgItem(IDC_TN_RIGHT)->EnableWindow(TRUE);
        ShowSideRows(record, m_nSide);
    }
    Unsaved();
}

void CThicknessNewDlg::OnLeft() {
    if (m_nSide == 0) return;
    // Stored while m_nSide still names the right side. After ChooseSide the same rows would be
    // written over the left strips.
    StoreSideRows(m_nCurSeg, m_nSide);
    ChooseSide(0);
    if (m_nCurSeg >= 0) ShowSideRows(m_segments[m_nCurSeg], 0);
}

void CThicknessNewDlg::OnRight() {
    if (m_nSide == 1) return;
    // The mirror case of OnLeft, with the same order: store, change side, show.
    StoreSideRows(m_nCurSeg, m_nSide);
    ChooseSide(1);
    if (m_nCurSeg >= 0) ShowSideRows(m_segments[m_nCurSeg], 1);
}

// The single thickness goes straight into the record when the box loses the focus, unlike the
// width rows, which wait for StoreSideRows. Input that cannot be read leaves the old value.
void CThicknessNewDlg::OnThickKillFocus() {
    if (m_nCurSeg < 0) return;
    double value = 0;
    if (!m_editThick.GetWindowValue(value)) return;
    m_segments[m_nCurSeg].m_dThick = value;
    Unsaved();
}

void CThicknessNewDlg::OnSymmetric() {
    const bool on = IsDlgButtonChecked(IDC_TN_SYMMETRIC) == BST_CHECKED;
    GetDlgItem(IDC_TN_LEFT)->EnableWindow(!on);
    GetDlgItem(IDC_TN_RIGHT)->EnableWindow(!on);
    if (m_nCurSeg >= 0) {
        // Switching on copies the rows shown to both sides, since StoreSideRows reads the box just
        // checked. Switching off clears the flag alone: both sides start out equal and can then be
        // edited separately.
        if (on) StoreSideRows(m_nCurSeg, m_nSide);
        else m_segments[m_nCurSeg].m_bSymmetric = false;
    }
    Unsaved();
}

// Called by OnInitDialog as well, so the settings button matches the box from the start.
void CThicknessNewDlg::OnUpdateCheck() {
    GetDlgItem(IDC_TN_UPDATE_SET)->EnableWindow(IsDlgButtonChecked(IDC_TN_UPDATE) == BST_CHECKED);
}

void CThicknessNewDlg::OnUpdateSettings() {
    m_dynUpdate.ShowDynUpdateUI(this);
}
