// The title-frame wizard, the elevation label dialog and the title frames'
// LISP functions.
#include "setupdesk/titleframes/tkguide.h"
#include "commonkit/rowfile.h"
#include "commonkit/inisetting.h"
#include "setupdesk/titleframes/framedef.h"
#include "setupdesk/titleframes/tksetting.h"

#include "tksettable.h"

#include "setupdesk/borders/bordersetup.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <string>

// The palette set of the border setup (the module shell's).
extern CAdUiPaletteSet* g_pBorderPaletteSet;

namespace setupdesk {

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr double kMinSheet = 100;
constexpr double kMaxSheet = 3000;

const TkSheetSize kSheets[5] = {
    {1189, 841, 8, {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}},
    {841, 594, 7, {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5}},
    {594, 420, 11, {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25, 2.5}},
    {420, 297, 8, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}},
    {297, 210, 1, {0}},
};

const wchar_t* const kTypes[] = {L"通用式", L"下通栏式", L"上通栏式", L"上下两块式"};

CString G(double value) {
    CString text;
    text.Format(L"%g", value);
    return text;
}

// A frame name becomes a file name: no path, no "..", no control
// character and none of <>:"|?*.
bool IsFrameName(const CString& name) {
    if (name.Find(L"..") >= 0) return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < 0x20 || std::wcschr(L"\\/<>:\"|?*", name[i]) != nullptr) return false;
    return true;
}

int Box(CWnd* owner, const wchar_t* text) {
    return MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, kCaption, MB_OK);
}

using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kModal;
using platform::dialogstyle::kPage;
using platform::dialogstyle::kRadio;
constexpr DWORD kPicture = kChild | BS_OWNERDRAW;
constexpr UINT kLabel = static_cast<UINT>(-1);

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CTFSetTKGuideDlg::IDD,
          .caption = L"图幅设置",
          .style = kPage,
          .rect = {0, 0, 260, 170},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kLabel, L"Static", L"图框名称:", kChild, {7, 9, 40, 8}},
               {CTFSetTKGuideDlg::IDC_NAME, L"Edit", L"", kEdit, {50, 7, 80, 12}},
               {kLabel, L"Static", L"标准图幅:", kChild, {7, 27, 40, 8}},
               {CTFSetTKGuideDlg::IDC_SHEET, L"ComboBox", L"", kDropList, {50, 25, 80, 80}},
               {kLabel, L"Static", L"加长系数:", kChild, {7, 45, 40, 8}},
               {CTFSetTKGuideDlg::IDC_FACTOR, L"ComboBox", L"", kDropList, {50, 43, 80, 80}},
               {kLabel, L"Static", L"放置样式:", kChild, {7, 63, 40, 8}},
               {CTFSetTKGuideDlg::IDC_STYLE, L"ComboBox", L"", kDropList, {50, 61, 80, 60}},
               {kLabel, L"Static", L"长:", kChild, {7, 81, 40, 8}},
               {CTFSetTKGuideDlg::IDC_LENGTH, L"Edit", L"", kEdit, {50, 79, 80, 12}},
               {kLabel, L"Static", L"宽:", kChild, {7, 99, 40, 8}},
               {CTFSetTKGuideDlg::IDC_WIDTH, L"Edit", L"", kEdit, {50, 97, 80, 12}},
               {CTFSetTKGuideDlg::IDC_SCALE, L"Static", L"出图比例:", kChild, {7, 117, 123, 8}},
               {CTFSetTKGuideDlg::IDC_EXAMPLE, L"Button", L"", kPicture, {140, 7, 113, 150}}}},
         {.id = CTKSetTKGuideDlg::IDD,
          .caption = L"图框设置",
          .style = kPage,
          .rect = {0, 0, 260, 170},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CTKSetTKGuideDlg::IDC_CENTER, L"Button", L"对中线", kCheck, {7, 9, 60, 10}},
                       {CTKSetTKGuideDlg::IDC_ZONES, L"Button", L"标尺线", kCheck, {7, 27, 60, 10}},
                       {CTKSetTKGuideDlg::IDC_COUNTERSIGN, L"Button", L"会签栏", kCheck, {7, 45, 60, 10}},
                       {CTKSetTKGuideDlg::IDC_UPPER_LEFT,
                        L"Button",
                        L"左上",
                        kRadio | WS_GROUP,
                        {17, 63, 50, 10}},
                       {CTKSetTKGuideDlg::IDC_LOWER_LEFT,
                        L"Button",
                        L"左下",
                        kChild | BS_AUTORADIOBUTTON,
                        {17, 81, 50, 10}},
                       {CTKSetTKGuideDlg::IDC_EXAMPLE, L"Button", L"", kPicture, {140, 7, 113, 150}}}},
         {.id = CTQSetTKGuideDlg::IDD,
          .caption = L"图签设置",
          .style = kPage,
          .rect = {0, 0, 260, 170},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CTQSetTKGuideDlg::IDC_TYPES,
                        L"ListBox",
                        L"",
                        kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                        {7, 7, 120, 80}},
                       {CTQSetTKGuideDlg::IDC_EXAMPLE, L"Button", L"", kPicture, {140, 7, 113, 150}}}},
         {.id = CTfbgbzDlg::IDD,
          .caption = L"标高标注设置",
          .style = kModal,
          .rect = {0, 0, 150, 90},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CTfbgbzDlg::IDC_DESIGN, L"Button", L"标注设计标高", kCheck, {10, 8, 100, 10}},
                       {CTfbgbzDlg::IDC_NATURAL, L"Button", L"标注自然标高", kCheck, {10, 24, 100, 10}},
                       {CTfbgbzDlg::IDC_DIFFERENCE, L"Button", L"标注高差", kCheck, {10, 40, 100, 10}},
                       {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {20, 66, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kButton, {80, 66, 50, 14}}}}},
});

} // namespace

const TkSheetSize& SheetSize(int index) {
    return kSheets[index < 0 || index > 4 ? 2 : index];
}

} // namespace setupdesk

using setupdesk::TkSheetRecord;

// --- page 1 ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTFSetTKGuideDlg, CPropertyPage)
ON_CBN_SELCHANGE(CTFSetTKGuideDlg::IDC_SHEET, &CTFSetTKGuideDlg::OnSheetChanged)
ON_CBN_SELCHANGE(CTFSetTKGuideDlg::IDC_FACTOR, &CTFSetTKGuideDlg::OnFactorChanged)
ON_CBN_SELCHANGE(CTFSetTKGuideDlg::IDC_STYLE, &CTFSetTKGuideDlg::OnStyleChanged)
END_MESSAGE_MAP()

CTFSetTKGuideDlg::CTFSetTKGuideDlg(TkSheetRecord& record) : CPropertyPage(IDD), m_record(record) {}

void CTFSetTKGuideDlg::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_CBIndex(dx, IDC_SHEET, m_sheetIndex);
    DDX_CBIndex(dx, IDC_FACTOR, m_factorIndex);
    DDX_CBIndex(dx, IDC_STYLE, m_style);
    DDX_Text(dx, IDC_LENGTH, m_length);
    DDX_Text(dx, IDC_WIDTH, m_width);
}

void CTFSetTKGuideDlg::Refresh() {
    if (!GetSafeHwnd()) return;
    m_factorCombo.ResetContent();
    for (int i = 0; i < m_factors.GetSize(); ++i)
        m_factorCombo.AddString(m_factors[i]);
    if (CWnd* style = GetDlgItem(IDC_STYLE)) style->EnableWindow(m_styleEnabled);
    UpdateData(FALSE);
}

void CTFSetTKGuideDlg::ShowRecord() {
    if (m_record.name.GetLength() < 2 || m_record.name[1] < L'0' || m_record.name[1] > L'4')
        m_record = TkSheetRecord();
    m_sheetIndex = m_record.name[1] - L'0';
    const setupdesk::TkSheetSize& size = setupdesk::SheetSize(m_sheetIndex);
    m_factors.RemoveAll();
    for (int i = 0; i < size.count; ++i)
        m_factors.Add(setupdesk::G(size.factors[i]));
    m_length = m_record.width;
    m_width = m_record.height;
    m_style = m_record.orientation;
    m_factorIndex = 0;
    const CString factor = setupdesk::G(m_record.lengthFactor);
    for (int i = 0; i < m_factors.GetSize(); ++i)
        if (m_factors[i] == factor) m_factorIndex = i;
}

void CTFSetTKGuideDlg::ApplyA4Rule() {
    m_styleEnabled = m_sheetIndex != 4;
    if (!m_styleEnabled) m_style = 1;
}

void CTFSetTKGuideDlg::ShowExample() {
    m_example.SetFileName(setupdesk::GetTqSlidePath(0, m_style));
    m_example.SetEnabled(false);
}

BOOL CTFSetTKGuideDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (GetSafeHwnd()) {
        m_example.SubclassDlgItem(IDC_EXAMPLE, this);
        m_factorCombo.SubclassDlgItem(IDC_FACTOR, this);
        if (auto* sheets = static_cast<CComboBox*>(GetDlgItem(IDC_SHEET)))
            for (const wchar_t* name : {L"A0", L"A1", L"A2", L"A3", L"A4"})
                sheets->AddString(name);
        if (auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE)))
            for (const wchar_t* name : {L"横式", L"立式"})
                styles->AddString(name);
    }
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_strScale.Format(L"1:%d", scale);
    if (GetSafeHwnd()) SetDlgItemText(IDC_SCALE, CString(L"出图比例:") + L"  " + m_strScale);
    setupdesk::ReadPreTkRecord(m_record);
    ShowRecord();
    ApplyA4Rule();
    ShowExample();
    Refresh();
    return TRUE;
}

BOOL CTFSetTKGuideDlg::OnSetActive() {
    if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CTFSetTKGuideDlg::OnSheetChanged() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    const int index = m_sheetIndex < 0 || m_sheetIndex > 4 ? 2 : m_sheetIndex;
    const setupdesk::TkSheetSize& size = setupdesk::SheetSize(index);
    m_record.name.Format(L"A%d", index);
    m_record.lengthFactor = 0;
    m_record.width = size.length;
    m_record.height = size.width;
    setupdesk::CTkSettingFile file;
    setupdesk::CTkSettingFile::tagTkSetting row;
    m_record.titleBlockType = file.GetTkSetting(index, row) ? row.titleBlockType : 0;
    m_record.orientation = m_style;
    ShowRecord();
    ApplyA4Rule();
    ShowExample();
    Refresh();
}

namespace {
// A factor the dialog listed (none chosen: 0).
double ListedFactor(const CStringArray& factors, int index) {
    double factor = 0.0;
    if (index >= 0 && index < factors.GetSize()) KV::ReadPlainNumber(factors[index], factor);
    return factor;
}
} // namespace

void CTFSetTKGuideDlg::OnFactorChanged() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    const setupdesk::TkSheetSize& size = setupdesk::SheetSize(m_sheetIndex);
    const double factor = ListedFactor(m_factors, m_factorIndex);
    m_length = (factor + 1) * size.length;
    m_width = size.width;
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CTFSetTKGuideDlg::OnStyleChanged() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    ShowExample();
}

LRESULT CTFSetTKGuideDlg::OnWizardNext() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return -1;
    m_record.name.Format(L"A%d", m_sheetIndex);
    m_record.lengthFactor = ListedFactor(m_factors, m_factorIndex);
    m_record.width = m_length;
    m_record.height = m_width;
    if (m_length < setupdesk::kMinSheet || m_length > setupdesk::kMaxSheet ||
        m_width < setupdesk::kMinSheet || m_width > setupdesk::kMaxSheet) {
        KV::ShowMessage(L"幅面尺寸不合理,请重新输入", L"");
        return -1;
    }
    m_record.orientation = m_style;
    m_strName.Trim();
    if (m_strName.IsEmpty()) {
        setupdesk::Box(this, L"请输入图框名!");
        return -1;
    }
    if (!setupdesk::IsFrameName(m_strName)) {
        setupdesk::Box(this, L"图框名称不能含有路径符号、\"..\"、控制字符或 <>:\"|?* 中的字符，请重新命名。");
        return -1;
    }
    if (KV::IsExist(setupdesk::GetFrameDwgPath(m_strName, m_sheetIndex))) {
        setupdesk::Box(this, L"和已有图框重名，请重新操作。");
        return -1;
    }
    setupdesk::WritePreTkRecord(m_record);
    return 0;
}

// --- page 2 ------------------------------------------------------------------

CTKSetTKGuideDlg::CTKSetTKGuideDlg(TkSheetRecord& record) : CPropertyPage(IDD), m_record(record) {}

void CTKSetTKGuideDlg::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_CENTER, m_centerMarks);
    DDX_Check(dx, IDC_ZONES, m_zoneMarks);
    DDX_Check(dx, IDC_COUNTERSIGN, m_countersign);
    DDX_Radio(dx, IDC_UPPER_LEFT, m_corner);
}

BOOL CTKSetTKGuideDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (GetSafeHwnd()) m_example.SubclassDlgItem(IDC_EXAMPLE, this);
    // Makes the file with its default rows when it is missing.
    setupdesk::CTkSettingFile file;
    const CString path = setupdesk::GetUserTkSetFilePath();
    m_lines.RemoveAll();
    m_readable =
        !path.IsEmpty() && KV::ReadTextFileToStringArray(path, m_lines, true, nullptr, nullptr) == KV::FO_OK;
    if (!m_readable) {
        CString text;
        text.Format(L"不能打开图框配置文件%s!", path.GetString());
        KV::MsgOk(nullptr, text);
        return FALSE;
    }
    m_edited.Copy(m_lines);
    const int index = m_record.name.GetLength() >= 2 ? m_record.name[1] - L'0' : -1;
    m_current = index >= 0 && index <= 4 && index < m_lines.GetSize() ? index : -1;
    if (m_current >= 0) {
        const CString& row = m_lines[m_current];
        m_centerMarks = KV::Nth(row, 1, true) == L"1";
        m_zoneMarks = KV::Nth(row, 2, true) == L"1";
        m_countersign = KV::Nth(row, 3, true) == L"1";
        m_corner = KV::Nth(row, 4, true) == L"1" ? 1 : 0;
        m_record.titleBlockType = KV::SettingInteger(KV::Nth(row, 5, true), 0, m_record.name); // the settings table's row
    }
    m_example.SetFileName(setupdesk::GetTqSlidePath(-1, -1));
    m_example.SetEnabled(false);
    if (GetSafeHwnd()) UpdateData(FALSE);
    return TRUE;
}

BOOL CTKSetTKGuideDlg::OnSetActive() {
    if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

LRESULT CTKSetTKGuideDlg::OnWizardNext() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return -1;
    return 0;
}

bool CTKSetTKGuideDlg::StoreRow() {
    if (!m_readable || m_current < 0) return true;
    const CString& old = m_lines[m_current];
    CString items[10];
    items[0] = m_record.name;
    items[1] = m_centerMarks ? L"1" : L"0";
    items[2] = m_zoneMarks ? L"1" : L"0";
    items[3] = m_countersign ? L"1" : L"0";
    items[4].Format(L"%d", m_corner);
    items[5].Format(L"%d", m_record.titleBlockType);
    for (int i = 6; i < 10; ++i)
        items[i] = KV::Nth(old, i, true);
    CString row = L"(";
    for (int i = 0; i < 10; ++i)
        row += (i ? L" " : L"") + setupdesk::QuoteText(items[i]);
    row += L")";
    m_edited.SetAt(m_current, row);

    // The file as it stands: only that row changes, comments, blank lines
    // and every other row stay byte for byte.
    return setupdesk::tkset::ReplaceRowInFile(setupdesk::GetUserTkSetFilePath(), m_current, row);
}

// --- page 3 ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTQSetTKGuideDlg, CPropertyPage)
ON_LBN_SELCHANGE(CTQSetTKGuideDlg::IDC_TYPES, &CTQSetTKGuideDlg::OnTypeChanged)
END_MESSAGE_MAP()

CTQSetTKGuideDlg::CTQSetTKGuideDlg(TkSheetRecord& record, CTKSetTKGuideDlg& frameParts)
    : CPropertyPage(IDD), m_record(record), m_frameParts(frameParts) {}

void CTQSetTKGuideDlg::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_LBIndex(dx, IDC_TYPES, m_type);
}

BOOL CTQSetTKGuideDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_example.SetFileName(setupdesk::GetTqSlidePath(-1, -1));
    if (GetSafeHwnd()) {
        m_example.SubclassDlgItem(IDC_EXAMPLE, this);
        if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES)))
            for (const wchar_t* type : setupdesk::kTypes)
                list->AddString(type);
    }
    m_type = m_record.titleBlockType;
    if (GetSafeHwnd()) UpdateData(FALSE);
    m_example.SetFileName(setupdesk::GetTqSlidePath(m_type, m_record.orientation));
    m_example.SetEnabled(false);
    return TRUE;
}

BOOL CTQSetTKGuideDlg::OnSetActive() {
    if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    m_example.SetFileName(setupdesk::GetTqSlidePath(m_type, m_record.orientation));
    return CPropertyPage::OnSetActive();
}

void CTQSetTKGuideDlg::OnTypeChanged() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    m_example.SetFileName(setupdesk::GetTqSlidePath(m_type, m_record.orientation));
    m_example.SetEnabled(false);
}

BOOL CTQSetTKGuideDlg::OnWizardFinish() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return FALSE;
    m_record.titleBlockType = m_type;
    return m_frameParts.StoreRow() ? TRUE : FALSE;
}

// --- the sheet -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTkSetGuideMainDlg, CPropertySheet)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CTkSetGuideMainDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CTkSetGuideMainDlg::CTkSetGuideMainDlg(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(captionId, parent, firstPage) {
    AddPages();
}

CTkSetGuideMainDlg::CTkSetGuideMainDlg(LPCTSTR caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
    AddPages();
}

void CTkSetGuideMainDlg::AddPages() {
    AddPage(&m_sheetPage);
    AddPage(&m_partsPage);
    AddPage(&m_typePage);
    SetWizardMode();
}

BOOL CTkSetGuideMainDlg::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    if (CWnd* help = GetDlgItem(IDHELP)) help->ShowWindow(SW_HIDE);
    return TRUE;
}

LRESULT CTkSetGuideMainDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

bool CTkSetGuideMainDlg::CreateFrame(int& sheetIndex, CString& frameName) {
    frameName = m_sheetPage.m_strName;
    sheetIndex = setupdesk::MakeFrameDefinition(m_record, frameName);
    return sheetIndex >= 0;
}

// --- the elevation label switches ---------------------------------------------

CTfbgbzDlg::CTfbgbzDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

void CTfbgbzDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_DESIGN, m_design);
    DDX_Check(dx, IDC_NATURAL, m_natural);
    DDX_Check(dx, IDC_DIFFERENCE, m_difference);
}

void CTfbgbzDlg::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    if (GetSafeHwnd()) EndDialog(IDOK);
}

// --- LISP ----------------------------------------------------------------------

namespace setupdesk {

namespace {

constexpr const wchar_t* kSymbols[3] = {L"TF::ZRBG_DIM", L"TF::SJBG_DIM", L"TF::GC_DIM"};

// A symbol's switch: its whole number; on when it holds something else;
// off when it cannot be read.
int ReadSwitch(const wchar_t* symbol) {
    resbuf* value = nullptr;
    if (acedGetSym(symbol, &value) != RTNORM || value == nullptr) return 0;
    int result = 1;
    if (value->restype == RTSHORT) result = value->resval.rint;
    if (value->restype == RTLONG) result = static_cast<int>(value->resval.rlong);
    if (value->restype == RTNIL) result = 0;
    acutRelRb(value);
    return result;
}

void WriteSwitch(const wchar_t* symbol, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    acedPutSym(symbol, &rb);
}

CBorderSetupPalette* Palette() {
    return g_pBorderPaletteSet ? dynamic_cast<CBorderSetupPalette*>(g_pBorderPaletteSet->GetActivePalette())
                               : nullptr;
}

} // namespace

int LispTfbgbzSet() {
    CAcModuleResourceOverride resources;
    CTfbgbzDlg dialog(acedGetAcadFrame());
    dialog.m_natural = ReadSwitch(kSymbols[0]);
    dialog.m_design = ReadSwitch(kSymbols[1]);
    dialog.m_difference = ReadSwitch(kSymbols[2]);
    if (dialog.DoModal() != IDOK) {
        acedRetNil();
        return RTNORM;
    }
    WriteSwitch(kSymbols[0], dialog.m_natural);
    WriteSwitch(kSymbols[1], dialog.m_design);
    WriteSwitch(kSymbols[2], dialog.m_difference);
    acedRetT();
    return RTNORM;
}

int LispBorderAdd() {
    const resbuf* rb = acedGetArgs();
    if (rb == nullptr || rb->restype != RTSTR || rb->resval.rstring == nullptr) return RTNORM;
    const CString text = rb->resval.rstring;
    const int first = text.Find(L' ');
    const int second = first < 0 ? -1 : text.Find(L' ', first + 1);
    if (second < 0) return RTERROR;
    const CString name = text.Left(first);
    const CString size = text.Mid(first + 1, second - first - 1);
    int kind = 0; // the LISP caller's "name size kind" text
    if (!KV::ReadWholeInt(text.Mid(second + 1), kind)) return RTERROR;
    if (kind == -1) return RTNORM;
    // The name and size make a file name.
    if (!IsFrameName(name) || name.IsEmpty() || size.GetLength() != 1 || size[0] < L'0' || size[0] > L'4')
        return RTERROR;

    AcDbObjectIdArray ids;
    for (int i = 0; i < g_borderSelection.length(); ++i)
        if (g_borderSelection[i].isValid() && !g_borderSelection[i].isErased())
            ids.append(g_borderSelection[i]);
    AcDbObjectIdArray added;
    ExplodeBlockRefsTo(ids, added, false);
    ids.append(added);
    AcDbObjectIdArray lines;
    AcDbObjectIdArray plines = ids;
    ExplodePolylinesTo(plines, lines, true);
    added.append(lines);
    CString slide;
    slide.Format(L"%s\\图框\\A%s\\%s.sld", g_pVorlAppInfo ? g_pVorlAppInfo->UserSettingsDir() : L"",
                 size.GetString(), name.GetString());
    acedCommand(RTSTR, L"mslide", RTSTR, slide.GetString(), RTNONE);
    Tarvel::eraseEntities(added);
    // The border's own polylines were out of the picture for the slide
    // only: they come back.
    for (int i = 0; i < plines.length(); ++i) {
        if (added.contains(plines[i])) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, plines[i], AcDb::kForWrite, true) != Acad::eOk) continue;
        if (entity->isErased()) entity->erase(false);
        entity->close();
    }
    CBorderSetupPalette* palette = Palette();
    if (palette == nullptr) return RTERROR;
    palette->Panel().RefreshPane(size[0] - L'0', kind);
    return RTNORM;
}

int LispDrawGuide() {
    CAcModuleResourceOverride resources;
    CTkSetGuideMainDlg guide(L"图框绘制向导", acedGetAcadFrame());
    if (guide.DoModal() != ID_WIZFINISH) return 0;
    int size = -1;
    CString name;
    if (!guide.CreateFrame(size, name)) return 0;
    CBorderSetupPalette* palette = Palette();
    if (palette == nullptr) return RTERROR;
    palette->Panel().m_strBorderName = name;
    palette->Panel().RefreshPane(size, CBorderSetupPanelChildDlg::kAdded);
    return RTNORM;
}

} // namespace setupdesk
