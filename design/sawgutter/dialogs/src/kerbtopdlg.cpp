// The kerb top line source dialog and its two pages (kerbtopdlg.h).
#include "sawgutter/dialogs/kerbtopdlg.h"
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/gutterfile.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cwchar>

namespace sawgutter {

namespace {

using DataPage = CSelPreDataPage;
using HandPage = CGernerateKerbTopLinePage;
using SourceDlg = CGetKerbTopLineDlg;

constexpr double kMostStake = 1e30;
constexpr int kMostHeight = 100000;
constexpr int kStakeColumn = 68;
// A range of one stake tolerance is a range: the subtraction's last bits
// do not take it below.
constexpr double kStakeBits = 1e-9;

struct FileKind {
    const wchar_t* caption;
    const wchar_t* description;
    const wchar_t* ext;
    const wchar_t* filter;
    int type; // CProjManager type, -1 for none
};
const FileKind kFiles[] = {
    {L"*纵断设计标高文件", L"纵断设计标高文件(必需文件)", L"bgs", L"纵断设计标高文件(*.bgs)|*.bgs|", CProjManager::eBgs},
    {L"*横断面文件", L"横断面文件(必需文件)", L"hdm", L"横断面文件(*.hdm)|*.hdm|", CProjManager::eHdm},
    {L"超高文件", L"超高文件", L"cg", L"超高文件(*.cg)|*.cg|", CProjManager::eCg},
    {L"加宽文件", L"加宽文件", L"jk", L"加宽文件(*.jk)|*.jk|", CProjManager::eJk},
    {L"锯齿形街沟设计结果文件", L"锯齿形街沟设计结果文件", L"jg", L"锯齿形街沟设计结果文件(*.jg)|*.jg|", -1},
};

platform::ResourceTable SourceTemplates() {
    using namespace platform::dialogstyle;
    platform::ResourceTable table;
    {
        platform::DialogTemplate d{.id = SourceDlg::IDD,
                                   .caption = L"获取缘石顶线",
                                   .style = kModal,
                                   .rect = {0, 0, 320, 260},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        d.controls.push_back({static_cast<UINT>(-1), L"Button", L"选择道路", kChild | BS_GROUPBOX, {7, 4, 306, 36}});
        d.controls.push_back({static_cast<UINT>(-1), L"Static", L"选择道路:", kChild, {12, 19, 36, 8}});
        d.controls.push_back({SourceDlg::IDC_PICK, L"Button", L"", kButton, {50, 16, 16, 14}});
        d.controls.push_back({static_cast<UINT>(-1), L"Static", L"桩号代号:", kChild, {72, 19, 36, 8}});
        d.controls.push_back({SourceDlg::IDC_CODE, L"Edit", L"", kEdit | ES_READONLY, {110, 16, 60, 13}});
        d.controls.push_back({static_cast<UINT>(-1), L"Static", L"道路名称:", kChild, {176, 19, 36, 8}});
        d.controls.push_back({SourceDlg::IDC_NAME, L"Edit", L"", kEdit | ES_READONLY, {214, 16, 94, 13}});
        d.controls.push_back({SourceDlg::IDC_SHEET_FRAME, L"Button", L"", kChild | BS_GROUPBOX, {7, 44, 306, 190}});
        d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {200, 240, 50, 14}});
        d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {260, 240, 50, 14}});
        table.dialogs.push_back(std::move(d));
    }
    {
        platform::DialogTemplate d{.id = DataPage::IDD,
                                   .caption = L"根据文件计算缘石顶线",
                                   .style = kChild,
                                   .rect = {0, 0, 300, 170},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        d.controls.push_back({DataPage::IDC_GRID_FRAME, L"Button", L"数据文件", kChild | BS_GROUPBOX, {4, 4, 292, 70}});
        d.controls.push_back({DataPage::IDC_SECTIONS, L"SysListView32", L"",
                              kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                              {4, 80, 80, 86}});
        d.controls.push_back({DataPage::IDC_PREVIEW, L"Static", L"", kChild | WS_BORDER, {90, 80, 206, 66}});
        d.controls.push_back({static_cast<UINT>(-1), L"Static", L"请选择序号以便确定街沟设计位置:", kChild, {90, 153, 130, 8}});
        d.controls.push_back({DataPage::IDC_POSITIONS, L"ComboBox", L"",
                              kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, {222, 151, 74, 60}});
        table.dialogs.push_back(std::move(d));
    }
    {
        platform::DialogTemplate d{.id = HandPage::IDD,
                                   .caption = L"手工生成缘石顶线",
                                   .style = kChild,
                                   .rect = {0, 0, 300, 170},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
            d.controls.push_back({id, cls, text, style, r});
        };
        add(static_cast<UINT>(-1), L"Static", L"桩号范围：", kChild, {10, 12, 44, 8});
        add(HandPage::IDC_START, L"Edit", L"", kEdit, {56, 10, 60, 13});
        add(static_cast<UINT>(-1), L"Static", L"~", kChild, {120, 12, 8, 8});
        add(HandPage::IDC_END, L"Edit", L"", kEdit, {130, 10, 60, 13});
        add(static_cast<UINT>(-1), L"Static", L"(m)", kChild, {194, 12, 16, 8});
        add(static_cast<UINT>(-1), L"Static", L"高度范围：", kChild, {10, 32, 44, 8});
        add(HandPage::IDC_BOTTOM, L"Edit", L"", kEdit, {56, 30, 60, 13});
        add(static_cast<UINT>(-1), L"Static", L"~", kChild, {120, 32, 8, 8});
        add(HandPage::IDC_TOP, L"Edit", L"", kEdit, {130, 30, 60, 13});
        add(static_cast<UINT>(-1), L"Static", L"(m)", kChild, {194, 32, 16, 8});
        add(static_cast<UINT>(-1), L"Static", L"操作提示：", kChild, {10, 56, 44, 8});
        add(static_cast<UINT>(-1), L"Static",
            L"输入完参数后，即可绘制草图。之后使用“工具”菜单下的“编辑缘石顶线”功能，可以输入参数或者手工编辑缘石顶线。",
            kChild, {10, 68, 280, 24});
        table.dialogs.push_back(std::move(d));
    }
    return table;
}

const platform::ResourceRegistration kSourceResources(SourceTemplates());

void PageBox(const wchar_t* text, UINT icon = MB_ICONINFORMATION) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | icon);
}

// Records the path for the road in the project index when the index holds
// no existing file of that kind; only a non-empty path of an existing file.
void Record(int type, const CString& code, const CString& path) {
    if (type < 0 || path.IsEmpty() || !KV::IsExist(path)) return;
    const auto kind = static_cast<CProjManager::EFileType>(type);
    if (CProjManager::FileExist(kind, code)) return;
    CProjManager::SetFilePath(kind, code, path);
    DL::AddToProject(path);
}

} // namespace

// A data file item: its in-place button chooses an existing file.
class DataFileItem : public CXTPPropertyGridItem {
public:
    DataFileItem(CSelPreDataPage* page, const FileKind& kind, const CString& value)
        : CXTPPropertyGridItem(kind.caption, value), m_page(page) {
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
        SetDescription(kind.description);
    }

protected:
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override { m_page->PickFile(this); }
    void OnValueChanged(CString value) override {
        CXTPPropertyGridItem::OnValueChanged(value);
        m_page->PathOf(static_cast<int>(GetID())) = value;
    }

private:
    CSelPreDataPage* m_page;
};

BEGIN_MESSAGE_MAP(CSelPreDataPage, CPropertyPage)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CSelPreDataPage::OnGridNotify)
END_MESSAGE_MAP()

CSelPreDataPage::CSelPreDataPage() : CPropertyPage(IDD) {}
CSelPreDataPage::~CSelPreDataPage() = default;

CString& CSelPreDataPage::PathOf(int item) {
    switch (item) {
    case 1: return m_strBgs;
    case 2: return m_strHdm;
    case 3: return m_strCg;
    case 4: return m_strJk;
    default: return m_strJg;
    }
}

void CSelPreDataPage::LoadDefaults() {
    CProjManager::GetFilePath(CProjManager::eBgs, m_strStakeCode, m_strBgs, false);
    CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, m_strHdm, false);
    // The optional files only when they exist: a default name of a file the
    // road does not have would fail the page's check.
    m_strCg.Empty();
    m_strJk.Empty();
    CProjManager::GetFilePath(CProjManager::eCg, m_strStakeCode, m_strCg, true);
    CProjManager::GetFilePath(CProjManager::eJk, m_strStakeCode, m_strJk, true);
    CString folder;
    DL::GetCurPrjDir(folder);
    const CString result = folder + L"\\" + m_strStakeCode + L".jg";
    m_strJg = KV::IsExist(result) ? result : CString();
    m_arrCross.RemoveAll();
    CRoadStake road;
    if (!road.Set(m_strStakeCode, false)) return;
    CArray<double, double> found;
    road.GetCrossZhArr(found);
    std::vector<double> kept;
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        if (std::none_of(kept.begin(), kept.end(), [&](double k) { return KV::IsDoubleEQ(k, found[i]); }))
            kept.push_back(found[i]);
    std::sort(kept.begin(), kept.end());
    for (double stake : kept)
        m_arrCross.Add(stake);
}

void CSelPreDataPage::FillGrid() {
    m_grid.ResetContent();
    CXTPPropertyGridItem* category = m_grid.AddCategory(L"数据文件");
    for (int i = 0; i < 5; ++i) {
        CXTPPropertyGridItem* item = category->AddChildItem(new DataFileItem(this, kFiles[i], PathOf(i + 1)));
        item->SetID(static_cast<UINT>(i + 1));
    }
    category->Expand();
}

BOOL CSelPreDataPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CString code;
    if (!m_bValuesGiven && DL::GetMainStake(code) && !code.IsEmpty()) {
        m_strStakeCode = code;
        LoadDefaults();
    }
    CRect frame;
    if (CWnd* box = GetDlgItem(IDC_GRID_FRAME)) {
        box->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    m_grid.Create(frame, this, IDC_GRID);
    m_grid.ShowHelp(TRUE);
    FillGrid();
    m_list.SubclassDlgItem(IDC_SECTIONS, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_list.InsertColumn(0, L"桩号", LVCFMT_CENTER, kStakeColumn);
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    m_preview.m_bDrawHDM = true;
    m_preview.m_bShowZZCIndex = true;
    m_positions.SubclassDlgItem(IDC_POSITIONS, this);
    m_bOpen = true;
    BuildSections();
    return TRUE;
}

void CSelPreDataPage::RoadChanged(const CString& stakeCode) {
    m_strStakeCode = stakeCode;
    LoadDefaults();
    if (!m_bOpen) return;
    FillGrid();
    BuildSections();
}

void CSelPreDataPage::BuildSections() {
    m_list.DeleteAllItems();
    m_positions.ResetContent();
    m_preview.SetNull();
    m_arrSections.RemoveAll();
    m_strBuiltHdm = m_strHdm;
    CBrokenChain chains;
    chains.SetStakeCode(m_strStakeCode);
    HDM::CHdmDataFile file;
    if (m_strHdm.IsEmpty() || !KV::IsExist(m_strHdm) || !file.ReadSesFile(m_strHdm, &chains) ||
        !file.SesArrSort(nullptr, false))
        return;
    HDM::CHdmDataFile::CalBlkIndex(file.m_SesArr);
    m_arrSections.Copy(file.m_SesArr);
    for (INT_PTR i = 0; i < m_arrSections.GetSize(); ++i) {
        CString stake;
        stake.Format(L"%.3f", m_arrSections[i].m_dStake);
        m_list.InsertItem(static_cast<int>(i), stake);
    }
    if (!m_arrSections.IsEmpty()) {
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ShowSection(0);
    }
    std::vector<int> numbers;
    const auto add = [&](int n) {
        if (n != 0 && std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
    };
    for (INT_PTR i = 0; i < m_arrSections.GetSize(); ++i)
        for (const HDM::CBlkDataArray* side : {&m_arrSections[i].m_LeftBlkArr, &m_arrSections[i].m_RightBlkArr})
            for (INT_PTR b = 0; b < side->GetSize(); ++b) {
                add((*side)[b].m_nMark1);
                if ((*side)[b].m_bTwoWay) add((*side)[b].m_nMark2);
            }
    for (int n : numbers) {
        CString text;
        text.Format(L"%d", n);
        m_positions.AddString(text);
    }
    // The entry equal to the stored number, else the first.
    CString wanted;
    wanted.Format(L"%d", m_nPosition);
    const int at = m_positions.FindStringExact(-1, wanted);
    if (m_positions.GetCount() > 0) m_positions.SetCurSel(at >= 0 ? at : 0);
}

std::vector<CString> CSelPreDataPage::PositionEntries() const {
    std::vector<CString> entries;
    for (int i = 0; i < m_positions.GetCount(); ++i) {
        CString text;
        m_positions.GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

void CSelPreDataPage::ShowSection(int row) {
    if (row < 0 || row >= m_arrSections.GetSize()) return;
    m_preview.SetSesRoadData(m_arrSections[row]);
    m_preview.Invalidate();
}

BOOL CSelPreDataPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_SECTIONS && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) != 0) ShowSection(change->iItem);
    }
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

LRESULT CSelPreDataPage::OnGridNotify(WPARAM, LPARAM) {
    return 0;
}

CXTPPropertyGridItem* CSelPreDataPage::Item(const wchar_t* caption) const {
    for (int c = 0; c < m_grid.GetCategoryCount(); ++c) {
        CXTPPropertyGridItem* category = m_grid.GetCategory(c);
        for (int i = 0; i < category->GetChildCount(); ++i) {
            CString name = category->GetChild(i)->GetCaption();
            name.Trim();
            if (name.CompareNoCase(caption) == 0) return category->GetChild(i);
        }
    }
    return nullptr;
}

void CSelPreDataPage::PickFile(CXTPPropertyGridItem* item) {
    const int n = static_cast<int>(item->GetID());
    if (n < 1 || n > 5) return;
    const FileKind& kind = kFiles[n - 1];
    CString chosen;
    if (KV::GetFileD(kind.filter, m_strStakeCode, kind.ext, 0, chosen) != 1) return;
    item->SetValue(chosen);
    const CString previous = PathOf(n);
    PathOf(n) = chosen;
    Record(kind.type, m_strStakeCode, chosen);
    if (n == 2 && chosen.CompareNoCase(previous) != 0) BuildSections();
}

bool CSelPreDataPage::ValidateAndRecord() {
    // Every item's value is the page's path.
    for (int i = 0; i < 5; ++i)
        if (CXTPPropertyGridItem* item = Item(kFiles[i].caption)) {
            CString value = item->GetValue();
            value.Trim();
            PathOf(i + 1) = value;
        }
    // A cross-section path other than the one the list was built from
    // rebuilds the list and the position numbers first.
    if (m_strHdm.CompareNoCase(m_strBuiltHdm) != 0) BuildSections();
    if (m_positions.GetCount() == 0) {
        PageBox(L"请选择横断面文件。");
        return false;
    }
    const int selected = m_positions.GetCurSel();
    if (selected < 0) {
        PageBox(L"请选择街沟序号。");
        return false;
    }
    CString entry;
    m_positions.GetLBText(selected, entry);
    KV::ReadWholeInt(entry.Trim(), m_nPosition);
    for (int i = 0; i < 4; ++i)
        Record(kFiles[i].type, m_strStakeCode, PathOf(i + 1));
    if (m_strBgs.IsEmpty()) {
        PageBox(L"请选择纵断设计标高文件。");
        return false;
    }
    if (!KV::IsExist(m_strBgs)) {
        PageBox(L"纵断设计标高文件不存在！");
        return false;
    }
    if (m_strHdm.IsEmpty() || !KV::IsExist(m_strHdm)) {
        PageBox(L"横断面文件不存在！");
        return false;
    }
    if (!m_strJg.IsEmpty()) {
        ZDM::CZZCData data;
        CString reason;
        if (!data.ReadFile(m_strJg, reason)) {
            PageBox(reason, MB_ICONERROR);
            return false;
        }
    }
    if (!m_strCg.IsEmpty() && !KV::IsExist(m_strCg)) {
        PageBox(L"超高文件不存在！");
        return false;
    }
    if (!m_strJk.IsEmpty() && !KV::IsExist(m_strJk)) {
        PageBox(L"加宽文件不存在！");
        return false;
    }
    return true;
}

CGernerateKerbTopLinePage::CGernerateKerbTopLinePage() : CPropertyPage(IDD) {}
CGernerateKerbTopLinePage::~CGernerateKerbTopLinePage() = default;

BOOL CGernerateKerbTopLinePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_editStart.SubclassDlgItem(IDC_START, this);
    m_editEnd.SubclassDlgItem(IDC_END, this);
    m_editBottom.SubclassDlgItem(IDC_BOTTOM, this);
    m_editTop.SubclassDlgItem(IDC_TOP, this);
    m_editStart.SetInputFloat(m_dStartStake, -kMostStake, kMostStake, 0, 1, nullptr);
    m_editEnd.SetInputFloat(m_dEndStake, -kMostStake, kMostStake, 0, 1, nullptr);
    m_editBottom.SetInputSInt(m_nBottom, -kMostHeight, kMostHeight, 0, 1, nullptr);
    m_editTop.SetInputSInt(m_nTop, -kMostHeight, kMostHeight, 0, 1, nullptr);
    CString text;
    text.Format(L"%g", m_dStartStake);
    m_editStart.SetWindowText(text);
    text.Format(L"%g", m_dEndStake);
    m_editEnd.SetWindowText(text);
    text.Format(L"%d", m_nBottom);
    m_editBottom.SetWindowText(text);
    text.Format(L"%d", m_nTop);
    m_editTop.SetWindowText(text);
    return TRUE;
}

// A typed number's whole part (the typed rule); none keeps the value.
static void ReadWholePart(const CString& text, int& value) {
    double read = 0;
    if (ui::ReadTypedNumber(text, read)) value = static_cast<int>(read);
}

void CGernerateKerbTopLinePage::ReadValues() {
    if (m_editStart.GetSafeHwnd() == nullptr) return;
    CString text;
    m_editStart.GetWindowText(text);
    ui::ReadTypedNumber(text, m_dStartStake);
    m_editEnd.GetWindowText(text);
    ui::ReadTypedNumber(text, m_dEndStake);
    m_editBottom.GetWindowText(text);
    ReadWholePart(text, m_nBottom);
    m_editTop.GetWindowText(text);
    ReadWholePart(text, m_nTop);
}

CGetKerbTopLineDlg::CGetKerbTopLineDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kSourceResources.Module()) {}
CGetKerbTopLineDlg::~CGetKerbTopLineDlg() = default;

BOOL CGetKerbTopLineDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (m_dataPage.m_strStakeCode.IsEmpty()) m_dataPage.m_strStakeCode = m_strStakeCode;
    m_sheet.AddPage(&m_dataPage);
    m_sheet.AddPage(&m_handPage);
    m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    if (CWnd* frame = GetDlgItem(IDC_SHEET_FRAME)) {
        CRect rect;
        frame->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_sheet.MoveWindow(&rect);
    }
    m_sheet.SetActivePage(m_bFromFiles ? 0 : 1);
    if (CWnd* code = GetDlgItem(IDC_CODE)) code->SetWindowText(m_strStakeCode);
    if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetWindowText(m_strRoadName);
    return TRUE;
}

void CGetKerbTopLineDlg::PickRoad() {
    BeginEditorCommand();
    resbuf* filter = acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI*", 0);
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车主道路 / 点取定义过桩号的道路中心线:", keywords, filter, picked, at);
        if (rc == 4) break;
        if (rc == 2) {
            CString app = L"DOZI_*";
            if (!KV::GetEntAppName(picked, app)) continue;
            m_strStakeCode = app.Mid(5);
            m_strRoadName.Empty();
            DL::GetRoadName(picked, m_strRoadName);
        } else if (rc == 3) {
            CString code, name;
            if (!DL::GetMainStake(code) || code.IsEmpty()) {
                acutPrintf(L"\n 提示：当前工程没有定义主道路,请重选。");
                continue;
            }
            DL::GetMainRoad(name);
            m_strStakeCode = code;
            m_strRoadName = name;
        } else {
            acutPrintf(L"\n 提示：请选择已定义过桩号的中心线。");
            continue;
        }
        if (CWnd* code = GetDlgItem(IDC_CODE)) code->SetWindowText(m_strStakeCode);
        if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetWindowText(m_strRoadName);
        m_dataPage.RoadChanged(m_strStakeCode);
        break;
    }
    acutRelRb(filter);
    CompleteEditorCommand();
}

BOOL CGetKerbTopLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PICK && HIWORD(wParam) == BN_CLICKED) {
        PickRoad();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CGetKerbTopLineDlg::OnOK() {
    if (m_sheet.GetActiveIndex() == 1) {
        m_handPage.ReadValues();
        if (m_handPage.m_dEndStake - m_handPage.m_dStartStake < StakeTolerance() - kStakeBits) {
            PageBox(L"结束桩号必须大于起始桩号，请重新输入。", MB_ICONWARNING);
            return;
        }
        if (m_handPage.m_nBottom >= m_handPage.m_nTop) {
            PageBox(L"标尺顶高必须大于标尺底高，请重新输入。", MB_ICONWARNING);
            return;
        }
        m_bFromFiles = false;
        m_dataPage.m_strBgs.Empty();
        m_dataPage.m_strHdm.Empty();
        m_dataPage.m_strCg.Empty();
        m_dataPage.m_strJk.Empty();
        m_dataPage.m_strJg.Empty();
    } else {
        if (!m_dataPage.ValidateAndRecord()) return;
        m_bFromFiles = true;
    }
    CAcUiDialog::OnOK();
}

} // namespace sawgutter
