// The superelevation and widening settings table and its curve data file.
#include "routeplan/superelevation/cgjksetdlg.h"

#include "routeplan/superelevation/ruletables.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadstore/superedit.h"

#include "commonkit/excelexport.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/officereport.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commctrl.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kFileFilter = L"超高加宽弯道数据文件(*.WD)|*.WD||";
constexpr const wchar_t* kFileTag = L"VORL40&";
constexpr const wchar_t* kByRate = L"超高渐变率";
constexpr const wchar_t* kByLength = L"超高缓和段";
constexpr const wchar_t* kLinear = L"线性";
constexpr const wchar_t* kParabola = L"高次抛物线";
constexpr const wchar_t* kCityClasses[3] = {L"小型汽车", L"普通汽车", L"铰接车"};
constexpr const wchar_t* kRoadClasses[3] = {L"一类", L"二类", L"三类"};
// A file line matches a curve when both stakes differ by less than this.
constexpr double kStakeMatch = 1.0;
constexpr int kFileFields = 14;
// The lanes of a road whose owner tells none.
constexpr int kTwoLanes = 2;

using platform::dialogstyle::kButton;
using platform::dialogstyle::kModal;
using platform::dialogstyle::kReportList;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CCgJkSetDlg::IDD,
          .caption = L"超高加宽设置",
          .style = kModal | WS_THICKFRAME,
          .rect = {0, 0, 520, 240},
          .fontName = L"MS Shell Dlg",
          .fontSize = 9,
          .controls = {{CCgJkSetDlg::IDC_LIST,
                        L"SysListView32",
                        L"",
                        kReportList,
                        {7, 7, 506, 200}},
                       {CCgJkSetDlg::IDC_OPEN, L"Button", L"打开", kButton, {150, 218, 50, 14}},
                       {CCgJkSetDlg::IDC_SAVE, L"Button", L"保存", kButton, {205, 218, 50, 14}},
                       {CCgJkSetDlg::IDC_EXCEL, L"Button", L"导出到Excel", kButton, {260, 218, 60, 14}},
                       {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {325, 218, 50, 14}},
                       {IDCANCEL, L"Button", L"退出", kButton, {380, 218, 50, 14}}}}},
});

struct Column {
    const wchar_t* header;
    int width;
};
constexpr Column kColumnInfo[CCgJkSetDlg::kColumns] = {{L"序号", 40},
                                                       {L"半径", 40},
                                                       {L"超高横坡%", 80},
                                                       {L"控制方式", 80},
                                                       {L"超高渐变率1(1/X)", 110},
                                                       {L"超高渐变率2(1/X)", 110},
                                                       {L"超高缓和段1", 80},
                                                       {L"超高缓和段2", 80},
                                                       {L"加宽方式", 70},
                                                       {L"加宽类别", 70},
                                                       {L"加宽宽度", 80},
                                                       {L"加宽缓和段1", 80},
                                                       {L"加宽缓和段2", 80}};

// A number with `decimals` decimals, trailing zeros and a trailing point removed.
CString Trimmed(double value, int decimals) {
    CString text;
    text.Format(L"%.*f", decimals, value);
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    if (text == L"-0") text = L"0";
    return text;
}

CString TrimmedText(const CString& field) {
    CString text = field;
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

// A number of the rules' own texts (the cells the dialog writes, an edit
// checked by the rules' message first, the database's values); 0 for none.
double Number(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The rules the cells and the stored values share; the message of the first
// fault, or nullptr.
struct Values {
    double slopePercent, rate1, rate2, length1, length2, width, widen1, widen2;
    bool byRate;
};

const wchar_t* Fault(const CgJk::CWanDaoData& curve, const Values& v) {
    if (curve.m_bNeedCG) {
        if (!(v.slopePercent > 0 && v.slopePercent <= 20)) return L"超高横坡值不合适";
        if (v.byRate) {
            if (!(v.rate1 > 0 && v.rate1 <= 330)) return L"超高渐变率1不合适";
            if (!(v.rate2 > 0 && v.rate2 <= 330)) return L"超高渐变率2不合适";
        } else {
            if (!(v.length1 > 0)) return L"超高缓和段1不合适";
            if (!(v.length2 > 0)) return L"超高缓和段2不合适";
        }
    }
    if (curve.m_bNeedJK) {
        if (!(v.width > 0 && v.width <= 50)) return L"加宽宽度不合适";
        if (!(v.widen1 > 0)) return L"加宽缓和段1不合适";
        if (!(v.widen2 > 0)) return L"加宽缓和段2不合适";
    }
    return nullptr;
}

CString StakeField(const CBrokenChain& chain, double stake) {
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

CString ProjectFolder() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

} // namespace

bool CheckStakeCodeFileName(const CString& stakeCode) {
    bool ok = !stakeCode.IsEmpty() && stakeCode.Find(L'/') < 0 && stakeCode.Find(L'\\') < 0 &&
              stakeCode.Find(L"..") < 0;
    for (int i = 0; ok && i < stakeCode.GetLength(); ++i)
        if (std::iswcntrl(static_cast<wint_t>(stakeCode[i]))) ok = false;
    if (ok) return true;
    CString text;
    text.Format(L"桩号代号%s不能用作文件名", stakeCode.GetString());
    KV::ShowMessage(text, L"");
    return false;
}

BEGIN_MESSAGE_MAP(CCgJkSetDlg, CAcUiDialog)
ON_BN_CLICKED(CCgJkSetDlg::IDC_SAVE, &CCgJkSetDlg::OnSave)
ON_BN_CLICKED(CCgJkSetDlg::IDC_OPEN, &CCgJkSetDlg::OnOpen)
ON_BN_CLICKED(CCgJkSetDlg::IDC_EXCEL, &CCgJkSetDlg::OnExcel)
ON_NOTIFY(LVN_BEGINLABELEDIT, CCgJkSetDlg::IDC_LIST, &CCgJkSetDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CCgJkSetDlg::IDC_LIST, &CCgJkSetDlg::OnEndEdit)
ON_NOTIFY(NM_CLICK, CCgJkSetDlg::IDC_LIST, &CCgJkSetDlg::OnClickList)
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CCgJkSetDlg::CCgJkSetDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kResources.Module()) {
    SetDialogName(L"PM:CCgJkSetDlg");
}

CCgJkSetDlg::~CCgJkSetDlg() = default;

double CCgJkSetDlg::CurveRadius(const CgJk::CWanDaoData& curve) {
    return curve.m_bIsHHQX ? curve.GetHHQXRadius() : curve.m_dRadius;
}

bool CCgJkSetDlg::IsCity() const {
    return CgJkRule::IsCityKind(m_nGrade);
}

CString CCgJkSetDlg::ClassText(int index) const {
    const wchar_t* const* texts = IsCity() ? kCityClasses : kRoadClasses;
    return texts[index == 0 ? 0 : index == 1 ? 1 : 2];
}

void CCgJkSetDlg::GetHeaders(CStringArray& headers) const {
    headers.RemoveAll();
    for (int c = 0; c < kColumns; ++c)
        headers.Add(c == 9 && IsCity() ? L"车型" : kColumnInfo[c].header);
}

void CCgJkSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CCgJkSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The list stretches with the dialog; the buttons keep to the bottom and
    // move across by half the change of width.
    m_resize.InitDlg(this);
    m_resize.AddCtrl(IDC_LIST, 0, 0, 1, 1);
    for (int id : {int(IDOK), int(IDCANCEL), int(IDC_EXCEL), int(IDC_SAVE), int(IDC_OPEN)})
        m_resize.AddCtrl(id, 0.5, 1, 0, 0);
    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    CStringArray headers;
    GetHeaders(headers);
    for (int c = 0; c < kColumns; ++c)
        m_list.InsertColumn(c, headers[c], LVCFMT_CENTER, kColumnInfo[c].width);
    if (m_images.GetSafeHandle() == nullptr && !m_images.Create(IDB_ROWS, 16, 0, RGB(255, 0, 255)))
        m_images.Create(16, 13, ILC_COLOR24 | ILC_MASK, 3, 0);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    FillCurveList();
    if (m_tip.GetSafeHwnd() == nullptr) {
        m_tip.Create(this, TTS_ALWAYSTIP);
        m_tip.Activate(FALSE);
        m_tip.SetMaxTipWidth(400);
    }
    m_chain.SetStakeCode(m_strStakeCode);
    return TRUE;
}

void CCgJkSetDlg::FillCurveList() {
    m_list.DeleteAllItems();
    for (int i = 0; i < m_arrWanDao.GetSize(); ++i) {
        const CgJk::CWanDaoData& curve = m_arrWanDao[i];
        if (!curve.m_bNeedCG && !curve.m_bNeedJK) continue;
        const int image = curve.m_bNeedCG && curve.m_bNeedJK ? 2 : curve.m_bNeedCG ? 0 : 1;
        CString number;
        number.Format(L"%d", i + 1);
        const int row = m_list.InsertItem(m_list.GetItemCount(), number, image);
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i + 1));
        const CgJk::CGBaseData& cg = curve.m_cgBaseData;
        const CgJk::JKBaseData& jk = curve.m_jkBaseData;
        m_list.SetItemText(row, 1, Trimmed(CurveRadius(curve), 3));
        m_list.SetItemText(row, 2, Trimmed(cg.m_superSlope * 100, 4));
        m_list.SetItemText(row, 3, cg.m_controlMode == 0 ? kByRate : kByLength);
        m_list.SetItemText(row, 4, Trimmed(cg.m_gradient1, 3));
        m_list.SetItemText(row, 5, Trimmed(cg.m_gradient2, 3));
        m_list.SetItemText(row, 6, Trimmed(cg.m_superLength1, 3));
        m_list.SetItemText(row, 7, Trimmed(cg.m_superLength2, 3));
        m_list.SetItemText(row, 8, jk.m_widenMode == 0 ? kLinear : kParabola);
        m_list.SetItemText(row, 9, ClassText(jk.m_widenClass));
        m_list.SetItemText(row, 10, Trimmed(jk.m_widenWidth, 3));
        m_list.SetItemText(row, 11, Trimmed(jk.m_widenLength1, 3));
        m_list.SetItemText(row, 12, Trimmed(jk.m_widenLength2, 3));
    }
}

CgJk::CWanDaoData* CCgJkSetDlg::RowCurve(int row) const {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    const auto index = static_cast<INT_PTR>(m_list.GetItemData(row)) - 1;
    if (index < 0 || index >= m_arrWanDao.GetSize()) return nullptr;
    return const_cast<CgJk::CWanDaoData*>(&m_arrWanDao[index]);
}

bool CCgJkSetDlg::CheckCurveData() const {
    for (int i = 0; i < m_arrWanDao.GetSize(); ++i) {
        const CgJk::CWanDaoData& c = m_arrWanDao[i];
        const CgJk::CGBaseData& cg = c.m_cgBaseData;
        const CgJk::JKBaseData& jk = c.m_jkBaseData;
        const Values v{cg.m_superSlope * 100, cg.m_gradient1,    cg.m_gradient2,
                       cg.m_superLength1,     cg.m_superLength2, jk.m_widenWidth,
                       jk.m_widenLength1,     jk.m_widenLength2, cg.m_controlMode == 0};
        if (Fault(c, v) != nullptr) return false;
    }
    return true;
}

bool CCgJkSetDlg::FailRow(int row, const wchar_t* message) {
    m_list.EnsureVisible(row, FALSE);
    m_list.SetFocus();
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    KV::ShowMessage(message, L"");
    return false;
}

bool CCgJkSetDlg::CheckCells() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const CgJk::CWanDaoData* curve = RowCurve(row);
        if (curve == nullptr) continue;
        auto cell = [&](int c) { return Number(m_list.GetItemText(row, c)); };
        const Values v{cell(2),  cell(4),  cell(5),
                       cell(6),  cell(7),  cell(10),
                       cell(11), cell(12), m_list.GetItemText(row, 3).CompareNoCase(kByRate) == 0};
        if (const wchar_t* message = Fault(*curve, v)) return FailRow(row, message);
    }
    return true;
}

void CCgJkSetDlg::CellsToCurves() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CgJk::CWanDaoData* curve = RowCurve(row);
        if (curve == nullptr) continue;
        auto cell = [&](int c) { return Number(m_list.GetItemText(row, c)); };
        if (curve->m_bNeedCG) {
            CgJk::CGBaseData& cg = curve->m_cgBaseData;
            cg.m_superSlope = cell(2) * 0.01;
            cg.m_controlMode = m_list.GetItemText(row, 3).CompareNoCase(kByRate) == 0 ? 0 : 1;
            if (cg.m_controlMode == 0) {
                cg.m_gradient1 = cell(4);
                cg.m_gradient2 = cell(5);
            } else {
                cg.m_superLength1 = cell(6);
                cg.m_superLength2 = cell(7);
            }
        }
        if (curve->m_bNeedJK) {
            CgJk::JKBaseData& jk = curve->m_jkBaseData;
            jk.m_widenMode = m_list.GetItemText(row, 8).CompareNoCase(kLinear) == 0 ? 0 : 1;
            const CString cls = m_list.GetItemText(row, 9);
            jk.m_widenClass = cls == kCityClasses[0] || cls == kRoadClasses[0]   ? 0
                              : cls == kCityClasses[1] || cls == kRoadClasses[1] ? 1
                                                                                 : 2;
            jk.m_widenWidth = cell(10);
            jk.m_widenLength1 = cell(11);
            jk.m_widenLength2 = cell(12);
        }
    }
}

bool CCgJkSetDlg::LookupWidenValue(const CgJk::CWanDaoData& curve, int index, CString& value) const {
    if (m_pAdo == nullptr) return false;
    double found = 0;
    const int lanes = m_curveLanes ? m_curveLanes(curve) : kTwoLanes;
    if (CgJkRule::CurveWidening(*m_pAdo, m_nGrade, CgJkRule::WidenCode(m_nGrade, index), CurveRadius(curve),
                                lanes, found) != CgJkRule::Found::kFound)
        return false;
    value = Trimmed(found, 6);
    return true;
}

void CCgJkSetDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = m_list.GetItemText(row, column);
    auto number = [&](double max) {
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text)) {
            edit->SetInputFloat(0, 0, max, 0, 1, nullptr);
            edit->SetSel(0, -1);
        }
    };
    auto list = [&](std::initializer_list<CString> entries) {
        CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
        if (combo == nullptr) return;
        for (const CString& e : entries)
            combo->AddString(e);
        const int at = combo->FindStringExact(-1, text);
        combo->SetCurSel(at >= 0 ? at : 0);
    };
    switch (column) {
    case 2:
    case 4:
    case 5:
        number(500);
        break;
    case 6:
    case 7:
    case 11:
    case 12:
        number(5000000);
        break;
    case 10:
        number(50);
        break;
    case 3:
        list({kByRate, kByLength});
        break;
    case 8:
        list({kLinear, kParabola});
        break;
    case 9:
        list({ClassText(0), ClassText(1), ClassText(2)});
        break;
    default:
        break;
    }
}

void CCgJkSetDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column < 1 || column >= kColumns) return;
    if (column == 9 && info->item.pszText != nullptr) {
        const CString text = info->item.pszText;
        const int index = text == ClassText(1) ? 1 : text == ClassText(2) ? 2 : 0;
        CString value;
        if (const CgJk::CWanDaoData* curve = RowCurve(row); curve && LookupWidenValue(*curve, index, value))
            m_list.SetItemText(row, 10, value);
    }
    if (info->item.pszText != nullptr) m_list.SetItemText(row, column, info->item.pszText);
}

void CCgJkSetDlg::OnOK() {
    if (!CheckCells()) return;
    CellsToCurves();
    EndDialog(IDOK);
}

void CCgJkSetDlg::OnSave() {
    if (!CheckCells()) return;
    CellsToCurves();
    SaveCurveFile(m_strStakeCode, m_arrWanDao, m_chain);
}

void CCgJkSetDlg::BuildCurveFileLines(const CString& stakeCode, const CWanDaoDataArray& curves,
                                      const CBrokenChain& chain, CStringArray& lines) {
    lines.RemoveAll();
    lines.Add(CString(kFileTag) + stakeCode);
    for (int i = 0; i < curves.GetSize(); ++i) {
        const CgJk::CWanDaoData& c = curves[i];
        const CgJk::CGBaseData& cg = c.m_cgBaseData;
        const CgJk::JKBaseData& jk = c.m_jkBaseData;
        CString line;
        line.Format(L"%s %s %.3f %.3f %d %.3f %.3f %.3f %.3f %d %d %.3f %.3f %.3f",
                    StakeField(chain, c.m_dStartZh).GetString(), StakeField(chain, c.m_dEndZh).GetString(),
                    CurveRadius(c), cg.m_superSlope * 100, cg.m_controlMode, cg.m_gradient1, cg.m_gradient2,
                    cg.m_superLength1, cg.m_superLength2, jk.m_widenMode, jk.m_widenClass, jk.m_widenWidth,
                    jk.m_widenLength1, jk.m_widenLength2);
        lines.Add(line);
    }
}

bool CCgJkSetDlg::SaveCurveFile(const CString& stakeCode, const CWanDaoDataArray& curves,
                                const CBrokenChain& chain) {
    if (!CheckStakeCodeFileName(stakeCode)) return false;
    CFileDialog dialog(FALSE, L"WD", stakeCode, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileFilter, this);
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    const CString path = dialog.GetPathName();
    CStringArray lines;
    BuildCurveFileLines(stakeCode, curves, chain, lines);
    if (DL::WriteStringArrayToTextFile(path, lines, false)) return true;
    CString text;
    text.Format(L"写超高加宽弯道数据文件失败\n%s", path.GetString());
    KV::ShowMessage(text, L"");
    return false;
}

void CCgJkSetDlg::ApplyCurveFileLines(const CStringArray& lines) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const CgJk::CWanDaoData* curve = RowCurve(row);
        if (curve == nullptr) continue;
        for (int i = 1; i < lines.GetSize(); ++i) {
            CStringArray f;
            if (KVOLD::DisSpaceString(lines[i], f) != kFileFields || f.GetSize() != kFileFields) continue;
            double start = 0, end = 0;
            if (!m_chain.GetRealStake(f[0], start, true) || !m_chain.GetRealStake(f[1], end, true)) continue;
            if (!(std::fabs(start - curve->m_dStartZh) < kStakeMatch &&
                  std::fabs(end - curve->m_dEndZh) < kStakeMatch))
                continue;
            m_list.SetItemText(row, 1, TrimmedText(f[2]));
            m_list.SetItemText(row, 2, TrimmedText(f[3]));
            m_list.SetItemText(row, 3, f[4] == L"0" ? kByRate : kByLength);
            for (int c = 4; c <= 7; ++c)
                m_list.SetItemText(row, c, TrimmedText(f[c + 1]));
            m_list.SetItemText(row, 8, f[9] == L"0" ? kLinear : kParabola);
            m_list.SetItemText(row, 9, ClassText(f[10] == L"0" ? 0 : f[10] == L"1" ? 1 : 2));
            for (int c = 10; c <= 12; ++c)
                m_list.SetItemText(row, c, TrimmedText(f[c + 1]));
            break;
        }
    }
}

void CCgJkSetDlg::OpenCurveFile() {
    CString name = m_strStakeCode;
    if (!CheckStakeCodeFileName(name)) name.Empty();
    CFileDialog dialog(TRUE, L"WD", name, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kFileFilter,
                       this);
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    CStringArray lines;
    if (!DL::ReadTextFileToStringArray(dialog.GetPathName(), lines, true)) {
        KV::ShowMessage(L"读超高加宽弯道数据文件出错", L"");
        return;
    }
    ApplyCurveFileLines(lines);
}

void CCgJkSetDlg::ExportToExcel() {
    CStringArray headers, cells;
    GetHeaders(headers);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        for (int c = 0; c < kColumns; ++c)
            cells.Add(m_list.GetItemText(row, c));
    int result = KV::EXCEL_OK;
    const commonkit::OfficeExportOutcome shown = KV::ShowExcelTable(headers, cells, nullptr, &result);
    if (result == KV::EXCEL_NOAPPLICATION)
        MessageBox(L"没有安装excel!", kCaption, MB_OK | MB_ICONQUESTION);
    else
        ReportOfficeExport(shown);
}

void CCgJkSetDlg::ShowCurveTip(int row) {
    if (m_tip.GetSafeHwnd() == nullptr) return;
    if (CgJk::CWanDaoData* curve = RowCurve(row)) {
        curve->SetBrokenChain(&m_chain);
        if (m_tip.GetToolCount() > 0) m_tip.DelTool(&m_list, 1);
        CRect client;
        m_list.GetClientRect(&client);
        m_tip.AddTool(&m_list, curve->GetTipInfo(), &client, 1);
        m_tip.Activate(TRUE);
    } else {
        m_tip.Activate(FALSE);
    }
    m_tip.Pop();
}

void CCgJkSetDlg::OnClickList(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
    ShowCurveTip(item->iItem);
}

void CCgJkSetDlg::OnMouseMove(UINT flags, CPoint point) {
    if (m_tip.GetSafeHwnd() != nullptr) m_tip.Pop();
    CAcUiDialog::OnMouseMove(flags, point);
}

void CCgJkSetDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    if (m_list.GetSafeHwnd() != nullptr) m_resize.ResizeAllCtrl(cx, cy);
}

BOOL CCgJkSetDlg::PreTranslateMessage(MSG* msg) {
    if (m_tip.GetSafeHwnd() != nullptr) m_tip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}
