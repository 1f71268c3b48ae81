// The wall type selection page: the four kinds' sets read from the size
// database, the size rows edited there in place, the derived sizes and
// slopes, and the preview of the focused row.
#include "sectionwork/walldesign/dqxsseldlg.h"

#include "walldialogs.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/dltools.h"
#include "roadstore/htmlview.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"
#include "win/files.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using DqPage = CDqxsSelDlg;

constexpr UINT kDqTipIcon = 64;
constexpr int kDqTipTime = 4000;
// The order is the slope index. DoDataExchange binds entry i to m_editN[i], and Slope, ShowSet and
// RefreshWall then treat index i as slope Ni.
constexpr int kDqNEdits[] = {DqPage::IDC_DQ_N0, DqPage::IDC_DQ_N1, DqPage::IDC_DQ_N2, DqPage::IDC_DQ_N3};

platform::ResourceTable DqxsSelTemplate() {
    platform::DialogTemplate d{.id = DqPage::IDD,
                               .caption = L"挡墙型式",
                               .style = platform::dialogstyle::kPage | WS_DISABLED,
                               .rect = {0, 0, 330, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kDropList;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kReportList;
    // The lambda fills d by reference, so all add calls must come before d is moved into the
    // table.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Static", L"挡墙型式：", kChild, {5, 7, 40, 8});
    add(DqPage::IDC_DQ_TYPE, L"ComboBox", L"", kDropList, {46, 5, 60, 80});
    add(DqPage::IDC_DQ_DEPTH_LABEL, L"Static", L"埋深mm：", kChild, {112, 7, 34, 8});
    add(DqPage::IDC_DQ_DEPTH, L"Edit", L"", kEdit, {148, 5, 40, 12});
    add(DqPage::IDC_DQ_MAXH_LABEL, L"Static", L"最大墙高mm：", kChild, {192, 7, 48, 8});
    add(DqPage::IDC_DQ_MAXH, L"Edit", L"", kEdit, {242, 5, 40, 12});
    // The button lies over the maximum height label and edit, which start at the same x of 192.
    // OnInitDialog shows one or the other, or neither, so they do not cover each other on screen.
    add(DqPage::IDC_DQ_DINGWEI, L"Button", L"接入点定位", kButton, {192, 4, 60, 14});
    add(0xFFFF, L"Static", L"N0：", kChild, {5, 24, 16, 8});
    add(DqPage::IDC_DQ_N0, L"Edit", L"", kEdit, {22, 22, 40, 12});
    add(0xFFFF, L"Static", L"N1：", kChild, {68, 24, 16, 8});
    add(DqPage::IDC_DQ_N1, L"Edit", L"", kEdit, {85, 22, 40, 12});
    add(0xFFFF, L"Static", L"N2：", kChild, {131, 24, 16, 8});
    add(DqPage::IDC_DQ_N2, L"Edit", L"", kEdit, {148, 22, 40, 12});
    // This label has an id of its own, unlike those of N0 to N2, because SetReadOnlyEdits hides it
    // together with its edit.
    add(DqPage::IDC_DQ_N3_LABEL, L"Static", L"N3：", kChild, {194, 24, 16, 8});
    add(DqPage::IDC_DQ_N3, L"Edit", L"", kEdit, {211, 22, 40, 12});
    add(DqPage::IDC_DQ_LIST, L"SysListView32", L"",
        kReportList | LVS_SINGLESEL, {5, 40, 200, 155});
    add(DqPage::IDC_DQ_PREVIEW, L"Static", L"挡墙图片预览", kChild, {210, 40, 115, 155});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The registration is built during static initialisation. The page's constructor names it so that
// the object counts as used.
const platform::ResourceRegistration kDqxsSelResources(DqxsSelTemplate());

// A size row's field by its column name.
double* DqField(Dtq::DtqSizeNoN& row, const CString& column) {
    if (column == L"h") return &row.h;
    if (column == L"b1") return &row.b1;
    if (column == L"b") return &row.b;
    if (column == L"b2") return &row.b2;
    if (column == L"h1") return &row.h1;
    if (column == L"h2") return &row.h2;
    if (column == L"b3") return &row.b3;
    if (column == L"b4") return &row.b4;
    if (column == L"h4") return &row.h4;
    // The callers dereference the result without a test, so a column name added to DtqSizeColumns
    // needs a branch here too.
    return nullptr;
}

// The preview's label of a size column.
int DqColumnLabel(const CString& column) {
    return CDtqDrawingStatic::LabelIndex(column);
}

CString DqSizeText(double value) {
    // The cell texts are the page's working copy of the sizes. StoreInto and RefreshWall parse
    // them back with DqNumber, so digits lost here are lost to the wall as well.
    return DL::FormatString(value, 3);
}

// A number of the dialog's own text (a size cell written by DqSizeText, a
// slope edit); a typed cell is read by the typed rule when its edit ends.
double DqNumber(const CString& text) {
    // The reader's verdict is dropped; when it stores nothing, the starting 0 is the result.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The derived slopes of a kind: a flag per slope N0 to N3.
void DqDerivedSlopes(int type, bool derived[4]) {
    // All flags are cleared first, so a type outside the four kinds has no derived slope and the
    // caller's array need not be initialised.
    for (int i = 0; i < 4; ++i) derived[i] = false;
    switch (type) {
    case Dtq::kYXS:
        derived[2] = true;
        break;
    case Dtq::kFXS:
        derived[1] = derived[3] = true;
        break;
    case Dtq::kZLS:
        derived[2] = derived[3] = true;
        break;
    case Dtq::kHZS:
        derived[1] = true;
        break;
    default:
        break;
    }
}

} // namespace

namespace sectionwork::walldesign {

// The user's own copy comes first and the shipped one is copied there at need, so the page's edits
// go to the user's folder and not to the installation. An empty result means no database could be
// provided.
CString DtqSizeDbPath() {
    // Without application info both folders are empty, the tests below fail and the function ends
    // in the message.
    const CString user = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->UserSettingsDir()) : CString();
    const CString install = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
    const CString path = user + L"\\KvDtqSize.mdb";
    if (!user.IsEmpty() && KV::IsExist(path)) return path;
    const CString shipped = install + L"\\sys\\KvDtqSize.mdb";
    // The conditions run in order: both folders known, the shipped file present, the copy made,
    // the copy really there. TRUE makes CopyFile fail instead of overwriting a file that already
    // exists at the target.
    if (!user.IsEmpty() && !install.IsEmpty() && KV::IsExist(shipped) && CopyFile(shipped, path, TRUE) &&
        KV::IsExist(path))
        return path;
    // This is reached for any failed route, including a copy that could not be made, not just for
    // a missing shipped file.
    KV::MsgOk(nullptr, L"sys下挡土墙尺寸数据库已丢失!");
    return {};
}

// The callers here format the result into SQL unchecked, so they must pass one of the four kinds;
// any other type gives null.
const wchar_t* DtqSizeTable(int type) {
    switch (type) {
    case Dtq::kYXS:
        return Dtq::TableName::YxSize;
    case Dtq::kFXS:
        return Dtq::TableName::FxSize;
    case Dtq::kZLS:
        return Dtq::TableName::ZlSize;
    case Dtq::kHZS:
        return Dtq::TableName::HzSize;
    default:
        return nullptr;
    }
}

// The order is shared by the list columns, the SELECT and INSERT column lists and the fixed column
// numbers used elsewhere in the page. Column 0 must stay h, since ShowRows, the duplicate check
// and the database key all take the height from there. An unknown type gives no columns.
CStringArray DtqSizeColumns(int type) {
    CStringArray columns;
    const wchar_t* const yx[] = {L"h", L"b1", L"b", L"b2", L"h1", L"h2"};
    // The derived b3 is at index 2 and b1 at index 1; IsDerivedColumn, RefreshWall and OnEndEdit
    // use these numbers directly.
    const wchar_t* const fx[] = {L"h", L"b1", L"b3", L"b", L"b2", L"h1", L"h2"};
    // The derived b2 and b3 are at indexes 4 and 5, which IsDerivedColumn and RefreshWall repeat
    // as numbers.
    const wchar_t* const hz[] = {L"h", L"h1", L"b1", L"b", L"b2", L"b3", L"b4", L"h4"};
    switch (type) {
    case Dtq::kYXS:
        for (const wchar_t* c : yx) columns.Add(c);
        break;
    case Dtq::kFXS:
    case Dtq::kZLS:
        for (const wchar_t* c : fx) columns.Add(c);
        break;
    case Dtq::kHZS:
        for (const wchar_t* c : hz) columns.Add(c);
        break;
    default:
        break;
    }
    return columns;
}

} // namespace sectionwork::walldesign

IMPLEMENT_DYNAMIC(CDqxsSelDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CDqxsSelDlg, CPropertyPage)
ON_CBN_SELCHANGE(CDqxsSelDlg::IDC_DQ_TYPE, &CDqxsSelDlg::OnTypeChange)
ON_EN_SETFOCUS(CDqxsSelDlg::IDC_DQ_N0, &CDqxsSelDlg::OnN0Focus)
ON_EN_SETFOCUS(CDqxsSelDlg::IDC_DQ_N1, &CDqxsSelDlg::OnN1Focus)
ON_EN_SETFOCUS(CDqxsSelDlg::IDC_DQ_N2, &CDqxsSelDlg::OnN2Focus)
ON_EN_SETFOCUS(CDqxsSelDlg::IDC_DQ_N3, &CDqxsSelDlg::OnN3Focus)
ON_NOTIFY(NM_CLICK, CDqxsSelDlg::IDC_DQ_LIST, &CDqxsSelDlg::OnListClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDqxsSelDlg::IDC_DQ_LIST, &CDqxsSelDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDqxsSelDlg::IDC_DQ_LIST, &CDqxsSelDlg::OnEndEdit)
ON_COMMAND(CDqxsSelDlg::IDM_DQ_ADD, &CDqxsSelDlg::OnAddRow)
ON_COMMAND(CDqxsSelDlg::IDM_DQ_DELETE, &CDqxsSelDlg::OnDeleteRow)
ON_BN_CLICKED(CDqxsSelDlg::IDC_DQ_DINGWEI, &CDqxsSelDlg::OnDingWei)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CDqxsSelDlg::CDqxsSelDlg() : CPropertyPage(IDD) {
    (void)kDqxsSelResources;
}

CDqxsSelDlg::~CDqxsSelDlg() = default;

// The members have no window until this has run from the base OnInitDialog, so nothing may use the
// list or the edits before that.
void CDqxsSelDlg::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_DQ_TYPE, m_comboType);
    DDX_Control(dx, IDC_DQ_DEPTH, m_editDepth);
    DDX_Control(dx, IDC_DQ_MAXH, m_editMaxH);
    for (int i = 0; i < 4; ++i) DDX_Control(dx, kDqNEdits[i], m_editN[i]);
    DDX_Control(dx, IDC_DQ_LIST, m_list);
    DDX_Control(dx, IDC_DQ_PREVIEW, m_preview);
}

BOOL CDqxsSelDlg::OnInitDialog() {
    // This must come first, because it attaches the control members that all the following steps
    // use.
    CPropertyPage::OnInitDialog();
    int decimals = 3;
    // Slopes show at least three decimals whatever the drawing setting: a setting of 2 gives 3, a
    // setting of 5 stays 5, and an unreadable setting falls back to 3.
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    m_nSlopePrec = std::max(decimals, 3);
    // The values 500 and 5000 do not last: ShowSet below writes the first set's burial depth and
    // maximum height over them.
    m_editDepth.SetInputInt(500, 0, 1000000000, 1, 0, L"");
    m_editMaxH.SetInputInt(5000, 0, 1000000000, 1, 0, L"");
    m_nDingWeiC = 0;
    m_dDingWeiCB = 0;
    m_nDingWeiMode = 0;
    // The position in the combo box plus one is the wall type, in ShowSet, StoreInto and
    // OnTypeChange alike, so the order of these names must follow the type numbers.
    for (const wchar_t* name : {L"仰斜式", L"俯斜式", L"直立式", L"衡重式"}) m_comboType.AddString(name);

    // The types are set before the database is tried, so that ShowSet has a valid kind to show
    // even when ReadSets is skipped.
    for (int type = 1; type <= 4; ++type) m_sets[type - 1].m_nType = static_cast<Dtq::DtqType>(type);
    const CString path = sectionwork::walldesign::DtqSizeDbPath();
    // An empty path is not opened. Without a connection the page still shows, but Execute then
    // returns false, and with it cell edits, new rows and deletions are refused.
    m_bConnected = !path.IsEmpty() && m_db.OpenAccess(path) == 1;
    if (m_bConnected) ReadSets();

    m_list.SetKVListCtrlStyle(5);
    DWORD extended = m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    // In expand mode there are no check boxes; ShowRows then sets no checks and StoreInto counts
    // each row as used.
    if (!m_bExpand) extended |= LVS_EX_CHECKBOXES;
    m_list.SetExtendedStyle(extended);
    m_list.EnableSort(0);

    const double defaults[] = {0.1, 0.2, 0.2, 0.2};
    for (int i = 0; i < 4; ++i) m_editN[i].SetInputFloat(defaults[i], -1, 1, 1, 1, L"");
    m_nShown = 1;
    ShowSet(m_sets[0]);
    // ShowSet has put the first set's slopes into the edits, so the input settings are given again
    // with those values in place of the defaults above.
    for (int i = 0; i < 4; ++i) m_editN[i].SetInputFloat(Slope(i), -1, 1, 1, 1, L"");

    // There are three layouts. Expand mode hides the button, the maximum height and the burial
    // depth; otherwise the burial depth stays, with the button when m_bDingWei is set and the
    // maximum height when it is not.
    const bool showDingWei = m_bDingWei && !m_bExpand;
    const bool showMaxH = !m_bDingWei && !m_bExpand;
    GetDlgItem(IDC_DQ_DINGWEI)->ShowWindow(showDingWei ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_DQ_MAXH_LABEL)->ShowWindow(showMaxH ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_DQ_MAXH)->ShowWindow(showMaxH ? SW_SHOW : SW_HIDE);
    if (m_bExpand) {
        GetDlgItem(IDC_DQ_DEPTH_LABEL)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_DQ_DEPTH)->ShowWindow(SW_HIDE);
    }
    // The order matters: RefreshWall computes from the focused row, so a row must have the focus
    // before it runs.
    FocusRow(0);
    RefreshWall();
    SetReadOnlyEdits();
    return TRUE;
}

// The slopes of all kinds are read once and handed to each set together with that kind's size
// rows. The calls in this page give every set its m_nType beforehand.
void CDqxsSelDlg::ReadSets() {
    CStringArray podu;
    CString sql;
    sql.Format(L"SELECT [DtqType], [N0], [N1], [N2], [N3] FROM [%s]", Dtq::TableName::PoDu);
    // A failed query leaves an empty array, so no partial result is passed on.
    if (m_db.GetRecordFromDB(sql, DbParams{}, podu) < 0) podu.RemoveAll();
    for (int type = 1; type <= 4; ++type) {
        const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(type);
        CString list;
        // The names are joined as "[h], [b1], ..." in DtqSizeColumns order, so the values arrive
        // in the same order as the list columns.
        for (INT_PTR i = 0; i < columns.GetSize(); ++i) list += (i > 0 ? L", [" : L"[") + columns[i] + L"]";
        sql.Format(L"SELECT %s FROM [%s]", list.GetString(), sectionwork::walldesign::DtqSizeTable(type));
        CStringArray values;
        if (m_db.GetRecordFromDB(sql, DbParams{}, values) < 0) values.RemoveAll();
        m_sets[type - 1].InitDtqSizeArr(values, podu);
    }
}

int CDqxsSelDlg::FocusedRow() const {
    // The result is -1 when no row has the focus, which RefreshWall tests for.
    return m_list.GetNextItem(-1, LVNI_FOCUSED);
}

void CDqxsSelDlg::FocusRow(int row, UINT state) {
    sectionwork::walldesign::SelectListRow(m_list, row, state);
}

// The edit's text is the one store of a shown slope, so its precision is that of SlopeText or of
// what was typed.
double CDqxsSelDlg::Slope(int index) const {
    CString text;
    m_editN[index].GetWindowText(text);
    return DqNumber(text);
}

CString CDqxsSelDlg::SlopeText(double value) const {
    return DL::FormatString(value, m_nSlopePrec);
}

void CDqxsSelDlg::ShowRows(const Dtq::CDtqData& set) {
    const int type = set.m_nType;
    const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(type);
    // The columns differ by kind, so the rows and then the whole header are removed and built
    // anew.
    m_list.DeleteAllItems();
    while (m_list.GetHeaderCtrl() != nullptr && m_list.GetHeaderCtrl()->GetItemCount() > 0) m_list.DeleteColumn(0);
    // The widths keep the total nearly constant while the column count changes: 60 + 5 * 51 = 315
    // for six columns, 57 + 6 * 43 = 315 for seven and 52 + 7 * 38 = 318 for eight.
    const int hWidth = type == Dtq::kYXS ? 60 : type == Dtq::kHZS ? 52 : 57;
    const int width = type == Dtq::kYXS ? 51 : type == Dtq::kHZS ? 38 : 43;
    for (INT_PTR c = 0; c < columns.GetSize(); ++c)
        m_list.InsertColumn(static_cast<int>(c), columns[c], LVCFMT_CENTER, c == 0 ? hWidth : width);
    for (INT_PTR r = 0; r < set.m_sizeArr.GetSize(); ++r) {
        // A copy is taken because DqField needs a row it may hand out a writable pointer into, and
        // the set is const here.
        Dtq::DtqSizeNoN row = set.m_sizeArr[r];
        // InsertItem fills column 0 with h, so the loop over the other cells starts at 1.
        const int at = m_list.InsertItem(static_cast<int>(r), DqSizeText(row.h));
        for (INT_PTR c = 1; c < columns.GetSize(); ++c)
            m_list.SetItemText(at, static_cast<int>(c), DqSizeText(*DqField(row, columns[c])));
        if (!m_bExpand) m_list.SetCheck(at, row.nUse == 1);
    }
}

void CDqxsSelDlg::ShowSet(const Dtq::CDtqData& set) {
    m_nShown = set.m_nType;
    // Setting the selection from code sends no CBN_SELCHANGE, so OnTypeChange does not run again
    // from here.
    m_comboType.SetCurSel(m_nShown - 1);
    SetDlgItemInt(IDC_DQ_DEPTH, static_cast<UINT>(set.m_nMaiShen));
    SetDlgItemInt(IDC_DQ_MAXH, static_cast<UINT>(set.m_nMaxH));
    const double slopes[] = {set.m_dN0, set.m_dN1, set.m_dN2, set.m_dN3};
    for (int i = 0; i < 4; ++i) m_editN[i].SetWindowText(SlopeText(slopes[i]));
    ShowRows(set);
}

void CDqxsSelDlg::StoreInto(Dtq::CDtqData& set) {
    set.m_nType = static_cast<Dtq::DtqType>(m_comboType.GetCurSel() + 1);
    set.m_nMaiShen = static_cast<int>(GetDlgItemInt(IDC_DQ_DEPTH));
    set.m_nMaxH = static_cast<int>(GetDlgItemInt(IDC_DQ_MAXH));
    set.m_dN0 = Slope(0);
    set.m_dN1 = Slope(1);
    set.m_dN2 = Slope(2);
    set.m_dN3 = Slope(3);
    const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(set.m_nType);
    // The rows are replaced as a whole by those in the list. Fields that are not columns of the
    // kind keep the values a new DtqSizeNoN starts with.
    set.m_sizeArr.RemoveAll();
    for (int r = 0; r < m_list.GetItemCount(); ++r) {
        Dtq::DtqSizeNoN row;
        for (INT_PTR c = 0; c < columns.GetSize(); ++c)
            *DqField(row, columns[c]) = DqNumber(m_list.GetItemText(r, static_cast<int>(c)));
        // The condition reads as (m_bExpand or checked): with no check boxes in expand mode, each
        // row is stored as used.
        row.nUse = m_bExpand || m_list.GetCheck(r) ? 1 : 0;
        set.m_sizeArr.Add(row);
    }
}

void CDqxsSelDlg::LoadDtqData() {
    // The type becomes an index into m_sets, so a value outside the kinds is pulled to the nearest
    // one; 0 becomes 1 and 7 becomes 4.
    const int type = std::clamp(static_cast<int>(m_DtqData.m_nType), 1, 4);
    if (m_DtqData.m_sizeArr.GetSize() == 0 && m_bConnected) {
        // A wall never given size rows (a new height band's) offers the
        // library's sets as the database holds them, its own burial depth
        // and maximum height kept.
        for (int kind = 1; kind <= 4; ++kind) {
            // Fresh sets drop whatever was edited or loaded for an earlier wall before the
            // database rows are read again.
            m_sets[kind - 1] = Dtq::CDtqData();
            m_sets[kind - 1].m_nType = static_cast<Dtq::DtqType>(kind);
        }
        ReadSets();
        // These come after ReadSets so that nothing done while reading can replace the wall's own
        // values.
        m_sets[type - 1].m_nMaiShen = m_DtqData.m_nMaiShen;
        m_sets[type - 1].m_nMaxH = m_DtqData.m_nMaxH;
    } else {
        m_sets[type - 1] = m_DtqData;
    }
    // The copy above brings the wall's type with it, which may be the unclamped one; ShowSet needs
    // the type that matches the set's index.
    m_sets[type - 1].m_nType = static_cast<Dtq::DtqType>(type);
    ShowSet(m_sets[type - 1]);
    FocusRow(0);
    RefreshWall();
    SetReadOnlyEdits();
}

// One set goes to the wall, the one on screen. What was entered for the other kinds stays in
// m_sets.
void CDqxsSelDlg::SaveDtqData() {
    const CString name = m_DtqData.m_strName;
    StoreInto(m_DtqData);
    m_DtqData.m_strName = name;
}

void CDqxsSelDlg::OnTypeChange() {
    StoreInto(m_sets[m_nShown - 1]);
    m_sets[m_nShown - 1].m_nType = static_cast<Dtq::DtqType>(m_nShown);
    const int type = m_comboType.GetCurSel() + 1;
    // With nothing selected GetCurSel gives -1, so type is 0 and there is no set to show.
    if (type < 1 || type > 4) return;
    // This is just the starting value for the kind; ShowSet then writes the set's own N0 into the
    // edit.
    m_editN[0].SetInputFloat(type == Dtq::kYXS ? 0.1 : 0.2, -1, 1, 1, 1, L"");
    ShowSet(m_sets[type - 1]);
    FocusRow(0);
    RefreshWall();
    SetReadOnlyEdits();
}

void CDqxsSelDlg::SetReadOnlyEdits() {
    // Everything the previous kind may have locked or hidden is undone first, so the rules below
    // start from four open edits.
    for (CSuperEdit& edit : m_editN) {
        edit.SetReadOnly(FALSE);
        edit.EnableWindow(TRUE);
        edit.ShowWindow(SW_SHOW);
    }
    GetDlgItem(IDC_DQ_N3_LABEL)->ShowWindow(SW_SHOW);
    bool derived[4];
    DqDerivedSlopes(m_nShown, derived);
    // RefreshWall overwrites the derived slopes with computed values, so typing in them would have
    // no lasting effect.
    for (int i = 0; i < 4; ++i)
        if (derived[i]) m_editN[i].SetReadOnly(TRUE);
    if (m_nShown == Dtq::kYXS) {
        m_editN[3].EnableWindow(FALSE);
        m_editN[3].ShowWindow(SW_HIDE);
        GetDlgItem(IDC_DQ_N3_LABEL)->ShowWindow(SW_HIDE);
    }
}

// The numbers are positions in DtqSizeColumns: 2 is b3, and for kHZS 4 is b2 and 5 is b3. They
// must match the cells RefreshWall writes.
bool CDqxsSelDlg::IsDerivedColumn(int column) const {
    if (m_nShown == Dtq::kFXS || m_nShown == Dtq::kZLS) return column == 2;
    if (m_nShown == Dtq::kHZS) return column == 4 || column == 5;
    return false;
}

// This is the one place where derived values are computed. It takes the slopes from the edits and
// the sizes from the focused row, lets ResetSizeData work out the rest, passes the result to the
// preview, and writes the derived slopes and cells back.
void CDqxsSelDlg::RefreshWall() {
    const double slopes[] = {Slope(0), Slope(1), Slope(2), Slope(3)};
    m_preview.m_nDtqType = m_nShown;
    const int row = FocusedRow();
    // Without a focused row the preview gets the new kind but no new sizes, and nothing is written
    // back.
    if (row >= 0) {
        const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(m_nShown);
        Dtq::DtqSizeNoN sizes;
        for (INT_PTR c = 0; c < columns.GetSize(); ++c)
            *DqField(sizes, columns[c]) = DqNumber(m_list.GetItemText(row, static_cast<int>(c)));
        Dtq::DtqSize size;
        size.N0 = slopes[0];
        size.N1 = slopes[1];
        size.N2 = slopes[2];
        size.N3 = slopes[3];
        sizes.GetDtqSize(size);
        const bool reset = Dtq::ResetSizeData(m_nShown, size);
        // The preview receives the sizes even when ResetSizeData returns false; just the writing
        // back depends on that result.
        m_preview.m_DtqSize = size;
        if (m_preview.GetSafeHwnd() != nullptr) m_preview.Invalidate();
        if (reset) {
            bool derived[4];
            DqDerivedSlopes(m_nShown, derived);
            const double computed[] = {size.N0, size.N1, size.N2, size.N3};
            const wchar_t* const names[] = {L"N0", L"N1", L"N2", L"N3"};
            for (int i = 0; i < 4; ++i) {
                if (!derived[i]) continue;
                // The value is formatted first and the database gets the number parsed from that
                // text, so the edit and the stored slope agree. With three decimals a computed
                // 0.12345 is stored as the shown three-decimal number.
                const CString text = SlopeText(computed[i]);
                m_editN[i].SetWindowText(text);
                CString sql;
                // The slope table is addressed by kind, not by height, so the stored derived
                // slopes are those of the row last computed. The column name comes from the fixed
                // array above; the value and the kind are bound to the marks in that order.
                sql.Format(L"UPDATE [%s] SET [%s] = ? WHERE [DtqType] = ?", Dtq::TableName::PoDu, names[i]);
                if (m_bConnected)
                    Execute(sql, {DbParam::Real(DqNumber(text)), DbParam::Text(Dtq::TypeChange(m_nShown, true))});
            }
            CString cell;
            if (m_nShown == Dtq::kFXS || m_nShown == Dtq::kZLS) {
                // With h1 practically zero, b3 is shown as 0 whatever was computed. The cell holds
                // a whole number, and it is changed in the list without a database update.
                cell.Format(L"%.0f", std::fabs(size.h1) < 0.01 ? 0.0 : size.b3);
                m_list.SetItemText(row, 2, cell);
            } else if (m_nShown == Dtq::kHZS) {
                cell.Format(L"%.0f", size.b2);
                m_list.SetItemText(row, 4, cell);
                cell.Format(L"%.0f", size.b3);
                m_list.SetItemText(row, 5, cell);
            }
        }
    }
}

void CDqxsSelDlg::ActiveSlope(int index) {
    // The label numbers 0 to 3 stand for N0 to N3. Refreshing on focus also takes in what was
    // typed in the slope edit just left.
    m_preview.m_nActiveLabel = index;
    RefreshWall();
}

void CDqxsSelDlg::OnN0Focus() {
    ActiveSlope(0);
}
void CDqxsSelDlg::OnN1Focus() {
    ActiveSlope(1);
}
void CDqxsSelDlg::OnN2Focus() {
    ActiveSlope(2);
}
void CDqxsSelDlg::OnN3Focus() {
    ActiveSlope(3);
}

BOOL CDqxsSelDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Enter applies a typed slope at once. The message still goes to the base class
        // afterwards, so the key keeps its usual meaning for the sheet.
        for (const CSuperEdit& edit : m_editN)
            if (msg->hwnd == edit.GetSafeHwnd()) RefreshWall();
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

void CDqxsSelDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    RefreshWall();
}

void CDqxsSelDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(m_nShown);
    if (row < 0 || column < 0 || column >= columns.GetSize()) return;
    // The preview marks the size being edited, even for a derived column that cannot be changed.
    m_preview.m_nActiveLabel = DqColumnLabel(columns[column]);
    if (m_preview.GetSafeHwnd() != nullptr) m_preview.Invalidate();
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    if (edit == nullptr) return;
    edit->SetInputFloat(0, 0, 1e30, 0, 1, L"");
    edit->SetSel(0, -1);
    // A derived cell still opens, so its value can be looked at or copied, but it takes no typing.
    if (IsDerivedColumn(column)) edit->SetReadOnly(TRUE);
}

void CDqxsSelDlg::Tip(const wchar_t* text) {
    DL::ShowToolTip(&m_list, L"Tarvel提示", text, kDqTipIcon, kDqTipTime);
}

bool CDqxsSelDlg::Execute(const CString& sql, const DbParams& parameters) {
    // A missing connection counts as failure, so callers that test the result leave the list
    // unchanged.
    return m_bConnected && m_db.ExecuteSQL(sql, parameters) != 0;
}

// A size row has no key but its height, so rowH must be the height the database holds at this
// moment. This is why heights may not repeat within a kind.
bool CDqxsSelDlg::UpdateCell(const CString& column, double value, double rowH) {
    CString sql;
    sql.Format(L"UPDATE [%s] SET [%s] = ? WHERE [h] = ?", sectionwork::walldesign::DtqSizeTable(m_nShown),
               column.GetString());
    return Execute(sql, {DbParam::Real(value), DbParam::Real(rowH)});
}

void CDqxsSelDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(m_nShown);
    // A null text is how the list reports a cancelled edit; the cell then stays as it was.
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= columns.GetSize() ||
        info->item.pszText == nullptr)
        return;
    const CString text = info->item.pszText;
    const CString old = m_list.GetItemText(row, column);
    const CString name = columns[column];
    double value = 0;
    if (!ui::TypedNumber(&m_list, text, value)) return;
    // Reads another cell of the edited row by column name; a column the kind lacks counts as 0.
    auto cellOf = [&](const wchar_t* col) {
        for (INT_PTR c = 0; c < columns.GetSize(); ++c)
            if (columns[c] == col) return DqNumber(m_list.GetItemText(row, static_cast<int>(c)));
        return 0.0;
    };
    if (m_nShown == Dtq::kHZS) {
        // The height may not fall below h1 or h4, and the next test keeps those two from rising
        // above h. With h1 at 3000, a new h of 2500 is dropped without a message and the old cell
        // remains.
        if (name == L"h" && (value < cellOf(L"h1") || value < cellOf(L"h4"))) return;
        if ((name == L"h1" || name == L"h4") && value > cellOf(L"h")) return;
    }
    // An unchanged text needs no database write, but the derived values are still brought up to
    // date.
    if (text.CompareNoCase(old) == 0) {
        RefreshWall();
        return;
    }
    const double rowH = DqNumber(m_list.GetItemText(row, 0));
    if (name == L"h") {
        for (int r = 0; r < m_list.GetItemCount(); ++r) {
            // The edited row is left out of the comparison, since it would otherwise clash with
            // its own height when it is retyped in another form.
            if (r != row && std::fabs(DqNumber(m_list.GetItemText(r, 0)) - value) < road::kSameLength) {
                Tip(L"已有该墙高的尺寸行,墙高不能重复");
                return;
            }
        }
    }
    // When h itself changes, the row must be found by its old height. The database goes first, so
    // a failed update leaves the list showing what is stored.
    if (!UpdateCell(name, value, name == L"h" ? DqNumber(old) : rowH)) return;
    m_list.SetItemText(row, column, text);
    if (name == L"h" && (m_nShown == Dtq::kFXS || m_nShown == Dtq::kZLS)) {
        // A changed height shifts b1 by the height difference times the sum of N1 and N2. With h
        // from 3000 to 4000, both slopes 0.2 and b1 1500, the new b1 is 1500 - 1000 * 0.4 = 1100.
        const double b1 = cellOf(L"b1") - (value - DqNumber(old)) * (Slope(1) + Slope(2));
        CString b1Text;
        b1Text.Format(L"%.0f", b1);
        // The row is now found by the new height, because the update above has already changed h
        // in the database.
        if (UpdateCell(L"b1", DqNumber(b1Text), value)) m_list.SetItemText(row, 1, b1Text);
    }
    RefreshWall();
}

void CDqxsSelDlg::OnAddRow() {
    const int count = m_list.GetItemCount();
    // The new height is the last row's plus 1000, or 2000 in an empty list.
    double h = count == 0 ? 2000 : DqNumber(m_list.GetItemText(count - 1, 0)) + 1000;
    // The rows need not be in order of height, so the proposal climbs until it is free: with 3000,
    // 4000 and 2000 listed, 3000 and 4000 are taken and 5000 is used.
    for (bool taken = true; taken;) {
        taken = false;
        for (int r = 0; r < count && !taken; ++r)
            taken = std::fabs(DqNumber(m_list.GetItemText(r, 0)) - h) < road::kSameLength;
        if (taken) h += 1000;
    }
    const CStringArray columns = sectionwork::walldesign::DtqSizeColumns(m_nShown);
    CString names, marks;
    DbParams values;
    // Names, marks and values grow in the same pass, so each mark matches its column. Column 0
    // gets the height and the others 0.
    for (INT_PTR c = 0; c < columns.GetSize(); ++c) {
        names += (c > 0 ? L", [" : L"[") + columns[c] + L"]";
        marks += c > 0 ? L", ?" : L"?";
        values.push_back(DbParam::Real(c == 0 ? h : 0.0));
    }
    CString sql;
    sql.Format(L"INSERT INTO [%s] (%s) VALUES (%s)", sectionwork::walldesign::DtqSizeTable(m_nShown),
               names.GetString(), marks.GetString());
    // The row appears in the list after the database has accepted it.
    if (!Execute(sql, values)) return;
    const int row = m_list.InsertItem(count, DL::TrimRight0(h));
    if (!m_bExpand) m_list.SetCheck(row, TRUE);
    FocusRow(row);
}

void CDqxsSelDlg::OnDeleteRow() {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos == nullptr) {
        Tip(L"请选择要删除的行");
        return;
    }
    const int row = m_list.GetNextSelectedItem(pos);
    CString sql;
    sql.Format(L"DELETE FROM [%s] WHERE [h] = ?", sectionwork::walldesign::DtqSizeTable(m_nShown));
    // The height is read and the record deleted while the row is still in the list, because the
    // height is the key.
    if (!Execute(sql, {DbParam::Real(DqNumber(m_list.GetItemText(row, 0)))})) return;
    // The state must be taken before the row goes, so that the row chosen next gets the same
    // selection and focus.
    const UINT state = m_list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.DeleteItem(row);
    const int count = m_list.GetItemCount();
    // The row that moves up takes over, or the new last one: of three rows, deleting index 1
    // selects index 1 again, and deleting index 2 selects index 1.
    if (count > 0) FocusRow(row < count ? row : count - 1, state);
}

void CDqxsSelDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // Menus asked for on other controls keep their normal handling.
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) {
        CPropertyPage::OnContextMenu(wnd, point);
        return;
    }
    sectionwork::walldesign::ShowRowMenu(*this, m_list, point, IDM_DQ_ADD, IDM_DQ_DELETE);
}

void CDqxsSelDlg::OnDingWei() {
    if (!m_bDingWei) return;
    // The dialog starts from the values last accepted, and a cancel leaves them as they were.
    CDtqDingWei dialog(this);
    dialog.m_nC = m_nDingWeiC;
    dialog.m_dCB = m_dDingWeiCB;
    dialog.m_nMode = m_nDingWeiMode;
    if (dialog.DoModal() != IDOK) return;
    m_nDingWeiC = dialog.m_nC;
    m_dDingWeiCB = dialog.m_dCB;
    m_nDingWeiMode = dialog.m_nMode;
}
