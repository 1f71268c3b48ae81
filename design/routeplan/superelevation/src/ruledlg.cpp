/*
 * Drives a dialog that shows and edits the superelevation and widening rules of one road grade and
 * one design speed, and the command function that opens it. Each load follows the same path: the
 * grade fills the speed combo, the chosen speed gives m_speedCode, and that code selects the
 * minimum radii, the maximum superelevation and the superelevation rows, while the widening rows
 * depend on the grade. The two list pages collect deleted and modified row ids, which the save
 * steps match against the rows remembered at load time. OnOK checks the input, then runs the save
 * steps inside one transaction and reloads from the database whether or not they succeeded.
 */
#include "routeplan/superelevation/ruledlg.h"

#include "routeplan/superelevation/rulelisp.h"

#include "roadcore/model/roadgrade.h"
#include "roadstore/stkcd.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commctrl.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr int kNoLimit = 1000000; // NSM2 of the kinds without it

// The combo shows these in this order, but the grade is got back from the text through
// GetRoadGradeFromText, not from the index. A name that function cannot read can be picked but
// will not change the grade.
const wchar_t* const kGradeNames[] = {L"快速路",   L"主干路",       L"次干路",      L"支路",
                                      L"高速公路", L"一级公路",     L"二级公路",    L"三级公路",
                                      L"四级公路", L"城市立交匝道", L"公路立交匝道"};

using CgJkRule::Found;

// A number of the rules' own texts (the cells the dialog writes, an edit
// checked by the rules' message first, the database's values); 0 for none.
double Number(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// A list row whose column 0 is a number or the new-row marker.
bool IsLoadedRow(CKVListCtrl& list, int row) {
    return KV::IsNum(list.GetItemText(row, 0));
}

} // namespace

BEGIN_MESSAGE_MAP(CRuleDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_GRADE, &CRuleDlg::OnSelchangeGrade)
ON_CBN_SELCHANGE(IDC_SPEED, &CRuleDlg::OnSelchangeSpeed)
ON_BN_CLICKED(IDC_DELETE_SPEED, &CRuleDlg::OnDeleteSpeed)
END_MESSAGE_MAP()

CRuleDlg::CRuleDlg(CAdoForDL* db, CWnd* parent) : CAcUiDialog(IDD, parent), m_db(db) {}

// The sheet's window is a child of this dialog and may already be gone with it, so the handle is
// tested before the window is destroyed. This has to happen while the sheet object still exists.
CRuleDlg::~CRuleDlg() {
    if (m_sheet && m_sheet->m_hWnd) m_sheet->DestroyWindow();
}

// Call this before DoModal: OnInitDialog takes the first selection and the first load from these
// two values.
void CRuleDlg::SetGradeAndSpeed(int grade, int speed) {
    m_grade = grade;
    m_speed = speed;
}

void CRuleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRADE, m_gradeCombo);
    DDX_Control(dx, IDC_SPEED, m_speedCombo);
    DDX_Control(dx, IDC_LM, m_lm);
    DDX_Control(dx, IDC_NM, m_nm);
    DDX_Control(dx, IDC_MAX_SUPER, m_maxSuper);
    DDX_Control(dx, IDC_MAX_SUPER_SNOW, m_maxSuperSnow);
    DDX_Control(dx, IDC_NSM, m_nsm);
    DDX_Control(dx, IDC_NSM2, m_nsm2);
}

BOOL CRuleDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CRect frame;
    if (CWnd* place = GetDlgItem(IDC_FRAME)) {
        place->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    // The sheet is owned here, but the pages are members of the dialog and the sheet merely refers
    // to them. WS_EX_CONTROLPARENT lets the Tab key move into the pages' controls.
    m_sheet = std::make_unique<CPropertySheet>();
    m_sheet->AddPage(&m_cgPage);
    m_sheet->AddPage(&m_jkPage);
    m_sheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    m_sheet->MoveWindow(&frame);
    // A property page gets its window when it is first activated. Visiting page 1 and then page 0
    // creates both lists, which ApplyKindLayout and LoadRuleRows fill next; page 0 stays in front.
    m_sheet->SetActivePage(1);
    m_sheet->SetActivePage(0);

    m_maxSuper.SetAllValue(2, 0, 12);
    // Keeps the edit's original place in client coordinates. ArrangeMaxSuper stretches the edit
    // for city grades and needs this rectangle to restore it for highways, so it must be taken
    // before the first call.
    m_maxSuper.GetWindowRect(&m_maxSuperRect);
    ScreenToClient(&m_maxSuperRect);

    // The order matters: the layout decides the list columns before rows go in, and the speed
    // combo must be filled and selected before Reload looks up the speed code.
    FillGradeCombo();
    ApplyKindLayout();
    LoadSpeeds();
    ArrangeMaxSuper();
    CString speed;
    speed.Format(L"%d", m_speed);
    const int found = m_speedCombo.FindStringExact(-1, speed);
    // A speed that is not in the list falls back to the last entry. With an empty list that index
    // is -1, which simply leaves nothing selected.
    m_speedCombo.SetCurSel(found >= 0 ? found : m_speedCombo.GetCount() - 1);
    Reload();
    return TRUE;
}

void CRuleDlg::FillGradeCombo() {
    m_gradeCombo.ResetContent();
    int select = 0;
    bool chosen = false;
    for (int i = 0; i < static_cast<int>(std::size(kGradeNames)); ++i) {
        m_gradeCombo.AddString(kGradeNames[i]);
        RoadPub::RoadGrade grade = RoadPub::kMainRoad;
        // The first name that reads as m_grade wins; when none does, index 0 stays selected.
        if (!chosen && RoadPub::GetRoadGradeFromText(kGradeNames[i], grade) && grade == m_grade) {
            select = i;
            chosen = true;
        }
    }
    m_gradeCombo.SetCurSel(select);
}

// Renames columns 1 to 3 of the widening list in place. Column 0 holds the ID and column 4 the
// widening value, and both read the same for city and highway grades.
void CRuleDlg::SetWidenHeaders(const wchar_t* type, const wchar_t* maxRadius, const wchar_t* minRadius) {
    const wchar_t* texts[] = {type, maxRadius, minRadius};
    for (int c = 0; c < 3; ++c) {
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<wchar_t*>(texts[c]);
        m_jkPage.List().SetColumn(c + 1, &column);
    }
}

void CRuleDlg::ApplyKindLayout() {
    const bool city = CgJkRule::IsCityKind(m_grade);
    const bool high = RoadPub::IsHighRoad(m_grade);
    // Decides which type names the widening page offers when a cell of column 1 is edited, so it
    // has to follow the grade along with the headers.
    m_jkPage.m_vehicleTypes = city;
    // The codes' columns: CJJ 37-2012's hold their larger radius, JTG
    // D20-2006's their smaller one, the first (250 m) both.
    if (city)
        SetWidenHeaders(L"车型", L"最大半径(包括)", L"最小半径(不包括)");
    else
        SetWidenHeaders(L"加宽类别", L"最大半径(不包括,首行包括)", L"最小半径(包括)");
    CKVListCtrl& list = m_cgPage.List();
    // The area column exists for high roads alone. A count above 4 means columns 0 to 4 are
    // present, so the old one is dropped first; going from one high road grade to another
    // therefore does not add it twice.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header && header->GetItemCount() > 4)
        list.DeleteColumn(4);
    if (high) list.InsertColumn(4, L"地区情况", LVCFMT_CENTER, 70);
    m_nsm2.ShowWindow(high ? SW_SHOW : SW_HIDE);
    if (CWnd* label = GetDlgItem(IDC_NSM2_LABEL)) label->ShowWindow(high ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_NSM_LABEL, high ? L"路拱≤2%：" : L"最小半径：");
}

// City grades have one maximum superelevation, so its edit is widened over the place of the snow
// edit, which is hidden with its label. Highway grades show a general and a snow value side by
// side. OnInitDialog must have stored m_maxSuperRect before this runs.
void CRuleDlg::ArrangeMaxSuper() {
    CWnd* snowLabel = GetDlgItem(IDC_SNOW_LABEL);
    if (CgJkRule::IsCityKind(m_grade)) {
        CRect snow;
        m_maxSuperSnow.GetWindowRect(&snow);
        ScreenToClient(&snow);
        // The width runs from the left edge of the general edit to the right edge of the snow
        // edit: with the first at 100 and the second ending at 260, the edit becomes 160 wide.
        m_maxSuper.MoveWindow(m_maxSuperRect.left, m_maxSuperRect.top, snow.right - m_maxSuperRect.left,
                              m_maxSuperRect.Height());
        SetDlgItemText(IDC_MAX_SUPER_LABEL, L"最大超高横坡");
        if (snowLabel) snowLabel->ShowWindow(SW_HIDE);
        m_maxSuperSnow.ShowWindow(SW_HIDE);
        m_maxSuper.SetReadOnly(FALSE);
        return;
    }
    // Nothing writes Road_Max_Super: the highway values are shown only.
    m_maxSuper.MoveWindow(&m_maxSuperRect);
    SetDlgItemText(IDC_MAX_SUPER_LABEL, L"最大超高横坡(一般)");
    if (snowLabel) snowLabel->ShowWindow(SW_SHOW);
    m_maxSuperSnow.ShowWindow(SW_SHOW);
    m_maxSuper.SetReadOnly(TRUE);
    m_maxSuperSnow.SetReadOnly(TRUE);
}

// Rebuilds the combo and m_speeds together. SaveSpeed later uses m_speeds to tell a new speed from
// a stored one, so the two must stay in step. If the read finds nothing or fails, both are left
// empty.
void CRuleDlg::LoadSpeeds() {
    m_speeds.clear();
    m_speedCombo.ResetContent();
    std::vector<int> speeds;
    if (CgJkRule::ReadSpeeds(*m_db, m_grade, speeds) != Found::kFound) return;
    std::sort(speeds.begin(), speeds.end());
    for (int speed : speeds) {
        // A speed stored more than once for the grade is listed once.
        if (m_speeds.count(speed)) continue;
        m_speeds[speed] = speed;
        CString text;
        text.Format(L"%d", speed);
        m_speedCombo.AddString(text);
    }
}

// Turns the selected combo entry into m_speedCode. On false the member keeps its earlier value, so
// a caller that must not go on with an old code has to clear it or test the result.
bool CRuleDlg::FindSpeedCode() {
    const int selected = m_speedCombo.GetCurSel();
    if (selected < 0) return false;
    CString text;
    m_speedCombo.GetLBText(selected, text);
    if (text.IsEmpty()) return false;
    int code = 0;
    if (CgJkRule::FindSpeedCode(*m_db, m_grade, static_cast<int>(Number(text)), code) != Found::kFound)
        return false;
    m_speedCode = code;
    return true;
}

// Also refreshes m_speedCode, which LoadMaxSuper and LoadRuleRows read, so it must run before
// them.
void CRuleDlg::LoadMinRadius() {
    FindSpeedCode();
    CStringArray values;
    const Found found = CgJkRule::ReadMinRadRecord(*m_db, m_speedCode, values);
    // A failed read leaves the edits as they were, while a missing record clears them.
    if (found == Found::kFailed) return;
    for (CEdit* edit : {&m_lm, &m_nm, &m_nsm, &m_nsm2})
        edit->SetWindowText(L"");
    if (found != Found::kFound) return;
    m_lm.SetWindowText(values[1]);
    m_nm.SetWindowText(values[2]);
    // City ramps take the third radius from field 6 of the record, the other grades from field 3.
    // Field 4 is shown for high roads, the grades whose second edit is visible.
    if (RoadPub::IsCityRamp(m_grade)) {
        m_nsm.SetWindowText(values[6]);
    } else {
        m_nsm.SetWindowText(values[3]);
        if (RoadPub::IsHighRoad(m_grade)) m_nsm2.SetWindowText(values[4]);
    }
}

// Clears both edits first, so false leaves them blank. City grades read one value by speed code;
// highway grades read rows by grade alone.
bool CRuleDlg::LoadMaxSuper() {
    m_maxSuper.SetWindowText(L"");
    m_maxSuperSnow.SetWindowText(L"");
    if (CgJkRule::IsCityKind(m_grade)) {
        double value = 0;
        const Found found = CgJkRule::ReadMaxSuper(*m_db, m_grade, m_speedCode, 0, value);
        if (found == Found::kFailed) return false;
        if (found == Found::kNone) {
            DebugPrintf(L" \n消息： %s,文件 %s ,行 %d!", L"城市道路查不到超高横坡", L"ruledlg.cpp", __LINE__);
            return false;
        }
        CString text;
        text.Format(L"%.15g", value);
        m_maxSuper.SetWindowText(text);
        return true;
    }
    CStringArray rows;
    const Found found = CgJkRule::ReadRoadMaxSuperRows(*m_db, m_grade, rows);
    if (found == Found::kFailed) return false;
    if (found == Found::kNone) {
        DebugPrintf(L" \n消息： %s,文件 %s ,行 %d!", L"公路查不到超高横坡", L"ruledlg.cpp", __LINE__);
        return false;
    }
    // The array is flat, two entries per row: a condition code and its value. Two entries fill one
    // edit, four fill both. For example {"1", "6", "0", "8"} puts 8 in the general edit and 6 in
    // the snow edit, because "0" marks the general value and the rows may come in either order.
    if (rows.GetSize() == 2) {
        (rows[0] == L"0" ? m_maxSuper : m_maxSuperSnow).SetWindowText(rows[1]);
    } else if (rows.GetSize() == 4) {
        const bool firstGeneral = rows[0] == L"0";
        m_maxSuper.SetWindowText(firstGeneral ? rows[1] : rows[3]);
        m_maxSuperSnow.SetWindowText(firstGeneral ? rows[3] : rows[1]);
    }
    return true;
}

void CRuleDlg::ResetTracking() {
    m_cgPage.ResetTracking();
    m_jkPage.ResetTracking();
}

// Refills both lists and numbers the rows from 1. The same number is the key in m_loadedRows,
// where the values as read are kept, so that a later update or delete can name the stored row even
// after its cells were edited.
void CRuleDlg::LoadRuleRows() {
    ResetTracking();
    m_cgPage.List().DeleteAllItems();
    const bool high = RoadPub::IsHighRoad(m_grade);
    std::vector<_Road_Super_> super;
    // A failed read leaves this list empty but does not stop the widening rows from loading.
    if (CgJkRule::ReadSuperRows(*m_db, m_speedCode, super) != Found::kFailed) {
        CString code;
        code.Format(L"%d", m_speedCode);
        for (std::size_t i = 0; i < super.size(); ++i) {
            const _Road_Super_& r = super[i];
            CString id;
            id.Format(L"%d", static_cast<int>(i + 1));
            std::vector<CString> texts = {id, r.maxRadius, r.minRadius, r.superGrade};
            if (high) texts.push_back(AreaText(static_cast<int>(Number(r.areaCode))));
            m_cgPage.AddRow(texts);
            // Grades without the area column remember area code "0", the same code SaveSuperRows
            // passes for them.
            m_cgPage.m_loadedRows[static_cast<int>(i + 1)] =
                _Road_Super_{code, r.maxRadius, r.minRadius, r.superGrade, high ? r.areaCode : CString(L"0")};
        }
    }
    m_jkPage.List().DeleteAllItems();
    std::vector<_Widen_> widen;
    if (CgJkRule::ReadWidenRows(*m_db, m_grade, widen) == Found::kFailed) return;
    for (std::size_t i = 0; i < widen.size(); ++i) {
        const _Widen_& r = widen[i];
        CString id, type;
        id.Format(L"%d", static_cast<int>(i + 1));
        const int code = static_cast<int>(Number(r.widenType));
        type.Format(L"%d", code);
        m_jkPage.AddRow({id, WidenTypeText(code), r.maxRadius, r.minRadius, r.widenValue});
        // The type is remembered as its numeric code, whereas the cell shows the name from
        // WidenTypeText.
        m_jkPage.m_loadedRows[static_cast<int>(i + 1)] =
            _Widen_{type, r.maxRadius, r.minRadius, r.widenValue};
    }
}

// LoadMinRadius comes first because it sets the speed code the other loads use.
void CRuleDlg::Reload() {
    LoadMinRadius();
    LoadMaxSuper();
    ResetTracking();
    LoadRuleRows();
}

// Text that matches no entry is put back into the combo's edit field, so a typed speed that was
// not stored stays visible after a reload.
void CRuleDlg::SelectSpeed(const CString& text, bool prefix) {
    const int found = prefix ? m_speedCombo.FindString(-1, text) : m_speedCombo.FindStringExact(-1, text);
    m_speedCombo.SetCurSel(found);
    if (found < 0) m_speedCombo.SetWindowText(text);
}

void CRuleDlg::OnSelchangeGrade() {
    const int selected = m_gradeCombo.GetCurSel();
    if (selected < 0) return;
    CString name;
    m_gradeCombo.GetLBText(selected, name);
    RoadPub::RoadGrade grade = RoadPub::kMainRoad;
    if (!RoadPub::GetRoadGradeFromText(name, grade)) {
        DebugPrintf(L"\nUnexpect failed..");
        return;
    }
    m_grade = grade;
    m_speedCode = 0; // the old grade's speed code must not carry over
    ApplyKindLayout();
    LoadSpeeds();
    ArrangeMaxSuper();
    m_cgPage.List().DeleteAllItems();
    m_jkPage.List().DeleteAllItems();
    ResetTracking();
    // Setting the selection from code does not send CBN_SELCHANGE, so Reload has to be called
    // explicitly.
    m_speedCombo.SetCurSel(0);
    Reload();
}

void CRuleDlg::OnSelchangeSpeed() {
    Reload();
}

double CRuleDlg::EditNumber(CEdit& edit) const {
    CString text;
    edit.GetWindowText(text);
    return Number(text);
}

// The row is scrolled into view and selected before the modal message, so the user sees which row
// it is about.
void CRuleDlg::ShowRowError(CRulePage& page, int row, const CString& message) {
    CKVListCtrl& list = page.List();
    list.EnsureVisible(row, FALSE);
    list.SetFocus();
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    MessageBox(message, kCaption, MB_OK | MB_ICONERROR);
}

// Checks both lists and the radii, and shows a message at the first problem. It also rewrites the
// radius edits as whole numbers, so what is compared is what SaveMinRadius later reads.
bool CRuleDlg::CheckInput() {
    int radii[4] = {};
    CEdit* edits[4] = {&m_lm, &m_nm, &m_nsm, &m_nsm2};
    for (int i = 0; i < 4; ++i) {
        CString text;
        // Rounds to a whole number: "249.6" is written back as 250. An empty edit counts as 0 and
        // is written back as "0".
        text.Format(L"%.0f", EditNumber(*edits[i]));
        edits[i]->SetWindowText(text);
        radii[i] = static_cast<int>(Number(text));
    }
    const int lm = radii[0], nm = radii[1], nsm = radii[2];
    // Grades without the second limit get a bound that any smaller nsm passes, so the single chain
    // of comparisons below serves both cases.
    const int nsm2 = RoadPub::IsHighRoad(m_grade) ? radii[3] : kNoLimit;

    CKVListCtrl& super = m_cgPage.List();
    // Finishes an open cell editor before the cells are read.
    super.EndEdit();
    // Drops the old selection, so that a row reported by ShowRowError is the one that stands out.
    for (int r = 0; r < super.GetItemCount(); ++r)
        super.SetItemState(r, 0, LVIS_SELECTED);
    const int lastSuperColumn = RoadPub::IsHighRoad(m_grade) ? 4 : 3;
    for (int r = 0; r < super.GetItemCount(); ++r) {
        // Column 0 is skipped since the page writes it. Numbers in the message count from 1: an
        // empty cell at row 0, column 3 is reported as row 1, column 4.
        for (int c = 1; c <= lastSuperColumn; ++c) {
            if (!super.GetItemText(r, c).IsEmpty()) continue;
            CString message;
            message.Format(L"超高表中第%d行第%d列没有输入数据！", r + 1, c + 1);
            ShowRowError(m_cgPage, r, message);
            return false;
        }
        // The first row's larger radius must equal the radius above which no superelevation is
        // needed. With 600 in the edit, a first cell of 600 passes and 500 is refused. An empty
        // list skips this test.
        if (r == 0 && static_cast<int>(Number(super.GetItemText(0, 1))) != nsm) {
            ShowRowError(m_cgPage, 0, L"根据规范要求，建议修改不设超高的最小半径与表格中的最大半径相同！");
            return false;
        }
    }
    // The radii must rise strictly. For a grade without the second limit, 125, 250 and 600 give
    // 125 < 250 < 600 < 1000000 and pass, while 250, 250 and 600 are refused.
    if (!(lm < nm && nm < nsm && nsm < nsm2)) {
        AfxMessageBox(L"输入半径的相对关系有误!!!", MB_OK);
        return false;
    }
    CKVListCtrl& widen = m_jkPage.List();
    widen.EndEdit();
    for (int r = 0; r < widen.GetItemCount(); ++r)
        widen.SetItemState(r, 0, LVIS_SELECTED);
    for (int r = 0; r < widen.GetItemCount(); ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (!widen.GetItemText(r, c).IsEmpty()) continue;
            // The widening page may be behind the other one, so it is brought to the front before
            // its row is shown.
            m_sheet->SetActivePage(&m_jkPage);
            CString message;
            message.Format(L"加宽表中第%d行第%d列没有输入数据！", r + 1, c + 1);
            ShowRowError(m_jkPage, r, message);
            return false;
        }
    }
    return true;
}

// The first save step, as a new speed gets its code here and the following steps write under
// m_speedCode. kRefused makes OnOK roll back without the failed-table message; kFailed makes it
// name m_failedTable.
CRuleDlg::Step CRuleDlg::SaveSpeed() {
    CString text;
    m_speedCombo.GetWindowText(text);
    if (!KV::IsNum(text)) {
        AfxMessageBox(L"输入的车速有误!!", MB_OK);
        return Step::kRefused;
    }
    const int speed = static_cast<int>(std::lround(Number(text)));
    if (m_speeds.count(speed)) return Step::kDone;
    m_failedTable = L"Speed";
    if (!CgJkRule::InsertSpeed(*m_db, m_grade, speed)) return Step::kFailed;
    int code = 0;
    // The insert does not hand back the code, so the new row is looked up again within the same
    // transaction.
    const Found found = CgJkRule::FindSpeedCode(*m_db, m_grade, speed, code);
    if (found == Found::kFailed) return Step::kFailed;
    if (found == Found::kNone) return Step::kRefused;
    m_speedCode = code;
    return Step::kDone;
}

CRuleDlg::Step CRuleDlg::SaveMinRadius() {
    m_failedTable = L"Road_Min_Rad";
    CStringArray values;
    const Found found = CgJkRule::ReadMinRadRecord(*m_db, m_speedCode, values);
    if (found == Found::kFailed) return Step::kFailed;
    // Whether a record was found is passed on, so that the write can tell an existing record from
    // a new one.
    const bool ok =
        CgJkRule::WriteMinRadii(*m_db, m_grade, m_speedCode, found == Found::kFound, EditNumber(m_lm),
                                EditNumber(m_nm), EditNumber(m_nsm), EditNumber(m_nsm2));
    return ok ? Step::kDone : Step::kFailed;
}

CRuleDlg::Step CRuleDlg::SaveCityMaxSuper() {
    // Highway values are read-only in the dialog, so there is nothing to write for them.
    if (!CgJkRule::IsCityKind(m_grade)) return Step::kDone;
    m_failedTable = L"City_Max_Super";
    double old = 0;
    const Found found = CgJkRule::ReadMaxSuper(*m_db, m_grade, m_speedCode, 0, old);
    if (found == Found::kFailed) return Step::kFailed;
    return CgJkRule::WriteCityMaxSuper(*m_db, m_speedCode, found == Found::kFound, EditNumber(m_maxSuper))
               ? Step::kDone
               : Step::kFailed;
}

// Writes the list back in three passes: deleted rows, modified loaded rows, then new rows. Rows
// neither changed nor new are not written. The first failure ends the step and OnOK rolls
// everything back.
CRuleDlg::Step CRuleDlg::SaveSuperRows() {
    m_failedTable = L"Road_Super";
    const bool high = RoadPub::IsHighRoad(m_grade);
    for (int id : m_cgPage.DeletedIds()) {
        const auto loaded = m_cgPage.m_loadedRows.find(id);
        // Deleting a row that was never stored records id 0. Loaded ids start at 1, so it finds no
        // entry and is passed over.
        if (loaded == m_cgPage.m_loadedRows.end()) continue;
        if (!CgJkRule::DeleteSuperRow(*m_db, m_speedCode, loaded->second)) return Step::kFailed;
    }
    CKVListCtrl& list = m_cgPage.List();
    auto area = [&](int row) { return high ? AreaCode(list.GetItemText(row, 4)) : 0; };
    for (int r = 0; r < list.GetItemCount(); ++r) {
        if (!IsLoadedRow(list, r)) continue;
        const int id = m_cgPage.RowId(r);
        const auto loaded = m_cgPage.m_loadedRows.find(id);
        // A new row cannot be updated here, even when its cells were edited, because its id 0 is
        // not among the loaded rows; the next loop inserts it.
        if (!m_cgPage.ModifiedIds().count(id) || loaded == m_cgPage.m_loadedRows.end()) continue;
        if (!CgJkRule::UpdateSuperRow(*m_db, m_speedCode, loaded->second, Number(list.GetItemText(r, 1)),
                                      Number(list.GetItemText(r, 2)), Number(list.GetItemText(r, 3)),
                                      area(r)))
            return Step::kFailed;
    }
    for (int r = 0; r < list.GetItemCount(); ++r) {
        if (list.GetItemText(r, 0) != L"＋") continue;
        if (!CgJkRule::InsertSuperRow(*m_db, m_speedCode, Number(list.GetItemText(r, 1)),
                                      Number(list.GetItemText(r, 2)), Number(list.GetItemText(r, 3)),
                                      area(r)))
            return Step::kFailed;
    }
    return Step::kDone;
}

// Works like SaveSuperRows, but the table is chosen by grade rather than by speed code, and the
// type name in column 1 is turned back into its code.
CRuleDlg::Step CRuleDlg::SaveWidenRows() {
    m_failedTable = CgJkRule::WidenTable(m_grade);
    for (int id : m_jkPage.DeletedIds()) {
        const auto loaded = m_jkPage.m_loadedRows.find(id);
        if (loaded == m_jkPage.m_loadedRows.end()) continue;
        if (!CgJkRule::DeleteWidenRow(*m_db, m_grade, loaded->second)) return Step::kFailed;
    }
    CKVListCtrl& list = m_jkPage.List();
    for (int r = 0; r < list.GetItemCount(); ++r) {
        if (!IsLoadedRow(list, r)) continue;
        const int id = m_jkPage.RowId(r);
        const auto loaded = m_jkPage.m_loadedRows.find(id);
        if (!m_jkPage.ModifiedIds().count(id) || loaded == m_jkPage.m_loadedRows.end()) continue;
        if (!CgJkRule::UpdateWidenRow(*m_db, m_grade, loaded->second, WidenTypeCode(list.GetItemText(r, 1)),
                                      Number(list.GetItemText(r, 2)), Number(list.GetItemText(r, 3)),
                                      Number(list.GetItemText(r, 4))))
            return Step::kFailed;
    }
    for (int r = 0; r < list.GetItemCount(); ++r) {
        if (list.GetItemText(r, 0) != L"＋") continue;
        if (!CgJkRule::InsertWidenRow(*m_db, m_grade, WidenTypeCode(list.GetItemText(r, 1)),
                                      Number(list.GetItemText(r, 2)), Number(list.GetItemText(r, 3)),
                                      Number(list.GetItemText(r, 4))))
            return Step::kFailed;
    }
    return Step::kDone;
}

void CRuleDlg::ReportFailedTable() {
    CString message;
    message.Format(L"规范数据库写入%s表失败,未作任何修改", m_failedTable);
    MessageBox(message, kCaption, MB_OK | MB_ICONERROR);
}

// On false no transaction is open, so the caller must neither commit nor roll back.
bool CRuleDlg::Begin() {
    if (m_db->BeginTrans()) return true;
    m_failedTable = L"Speed";
    ReportFailedTable();
    return false;
}

// Does not call the base class, so the dialog stays open after saving. Failed validation returns
// early and keeps the user's edits; after that point both lists and the edits are reloaded from
// the database, even when the save failed.
void CRuleDlg::OnOK() {
    if (!CheckInput()) return;
    // SaveSpeed may set m_speedCode to the code of a row that a rollback removes again, so the old
    // one is kept for that case.
    const int oldCode = m_speedCode;
    if (Begin()) {
        Step step = SaveSpeed();
        if (step == Step::kDone) step = SaveMinRadius();
        if (step == Step::kDone) step = SaveCityMaxSuper();
        if (step == Step::kDone) step = SaveSuperRows();
        if (step == Step::kDone) step = SaveWidenRows();
        // The commit is tried only when each step is done; a commit that fails is rolled back and
        // reported like a failed step.
        if (step == Step::kDone && m_db->CommitTrans()) {
            // written
        } else {
            m_db->RollbackTrans();
            m_speedCode = oldCode;
            if (step != Step::kRefused) ReportFailedTable();
        }
    }
    ResetTracking();
    CString kept;
    // LoadSpeeds empties the combo, so its text is read first and selected again afterwards.
    m_speedCombo.GetWindowText(kept);
    LoadSpeeds();
    SelectSpeed(kept, true);
    LoadMinRadius();
    LoadMaxSuper();
    LoadRuleRows();
}

void CRuleDlg::OnDeleteSpeed() {
    // Nothing selected, or a speed without a code, means there is nothing to delete.
    if (!FindSpeedCode()) return;
    if (!KV::MsgYesNo(m_hWnd, L"真的要删除车速相关信息？", false)) return;
    if (Begin()) {
        // DeleteSpeedRows is given m_failedTable so that the report can name the table it stopped
        // at.
        if (CgJkRule::DeleteSpeedRows(*m_db, m_grade, m_speedCode, &m_failedTable) && m_db->CommitTrans()) {
            // removed
        } else {
            m_db->RollbackTrans();
            ReportFailedTable();
        }
    }
    ResetTracking();
    m_speedCode = 0; // gone with its speed
    LoadSpeeds();
    m_speedCombo.SetCurSel(0);
    // Sets the code for the newly selected speed. When no speed is left the code stays 0 and the
    // loads below run with that.
    LoadMinRadius();
    LoadMaxSuper();
    LoadRuleRows();
}

// Returns nil to the AutoLISP caller and reports the outcome through RTNORM or RTERROR. The dialog
// keeps a pointer to db, so db is declared first and outlives it.
int AddCgJkRuleFn() {
    acedRetNil();
    CAdoForDL db;
    if (!RoadPub::CntToCriterion(db)) {
        DebugPrintf(L"\nUnexpect get data failed...");
        return RTERROR;
    }
    // Makes this module's resources current until the function returns, so the dialog template is
    // looked up here rather than in the host.
    CAcModuleResourceOverride resources;
    CRuleDlg dlg(&db, CWnd::FromHandle(adsw_acadMainWnd()));
    dlg.SetGradeAndSpeed(RoadPub::kMainRoad, 60);
    dlg.DoModal();
    return RTNORM;
}
