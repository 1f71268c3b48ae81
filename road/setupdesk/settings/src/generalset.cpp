// "综合设置" and its four pages.
#include "setupdesk/settings/generalset.h"
#include "ui/dialog.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "drafting/cadvar.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "hostui/hostwnd.h"
#include "hostui/profile.h"
#include "mfc/collections.h"
#include "mfc/file.h"
#include "ui/controls.h"
#include "ui/gdi.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kDesignLineSection = L"设计高程线位置";
using namespace platform::dialogstyle;
// The text style page gives all of these styles the same font when it saves, as far as the drawing
// has them.
constexpr const wchar_t* kManagedStyles[] = {L"vrsjbg", L"kvstandard", L"zulhz",       L"kvvrtext",
                                             L"zulxw",  L"hz",         L"dimtextstyle"};

// The page captions become the tab texts. The radio buttons' order is also data: DDX_Radio numbers
// them 0, 1, 2 from the one with WS_GROUP, and that number goes into the settings file, so
// reordering them changes what stored values mean.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CGeneralSetDlg::IDD,
          .caption = L"综合设置",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 280, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CGeneralSetDlg::IDC_SHEET_FRAME, L"Static", L"", kChild, {5, 5, 270, 165}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {150, 178, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {215, 178, 50, 14}}}},
         {.id = CGeneralSetGCXPage::IDD,
          .caption = L"设计高程线位置",
          .style = kChild,
          .rect = {0, 0, 260, 140},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CGeneralSetGCXPage::IDC_CENTRE, L"Button", L"路基中线", kRadio | WS_GROUP, {10, 10, 70, 12}},
               {CGeneralSetGCXPage::IDC_EDGE, L"Button", L"路基边线", kRadio, {10, 40, 70, 12}},
               {CGeneralSetGCXPage::IDC_MEDIAN, L"Button", L"中分带边缘", kRadio, {10, 55, 70, 12}},
               {CGeneralSetGCXPage::IDC_MEDIAN_TOP, L"Button", L"中分带顶", kCheck, {22, 24, 60, 12}},
               {CGeneralSetGCXPage::IDC_PREVIEW, L"Button", L"", kChild | BS_OWNERDRAW, {95, 10, 155, 120}}}},
         {.id = CGeneralSetDrawingPage::IDD,
          .caption = L"出图设置",
          .style = kChild,
          .rect = {0, 0, 260, 140},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{static_cast<UINT>(-1), L"Static", L"出图比例 1:", kChild | SS_LEFT, {10, 12, 60, 8}},
               {CGeneralSetDrawingPage::IDC_SCALE, L"Edit", L"", kEdit, {80, 10, 60, 12}},
               {static_cast<UINT>(-1), L"Static", L"字高:", kChild | SS_LEFT, {10, 30, 60, 8}},
               {CGeneralSetDrawingPage::IDC_HEIGHT, L"Edit", L"", kEdit, {80, 28, 60, 12}},
               {static_cast<UINT>(-1), L"Static", L"标注小数位数:", kChild | SS_LEFT, {10, 48, 60, 8}},
               {CGeneralSetDrawingPage::IDC_DECIMALS, L"Edit", L"", kEdit, {80, 46, 60, 12}},
               {static_cast<UINT>(-1), L"Static", L"角度格式:", kChild | SS_LEFT, {10, 66, 60, 8}},
               {CGeneralSetDrawingPage::IDC_FORMAT, L"ComboBox", L"", kDropList, {80, 64, 90, 60}},
               {static_cast<UINT>(-1), L"Static", L"角度精度:", kChild | SS_LEFT, {10, 84, 60, 8}},
               {CGeneralSetDrawingPage::IDC_PRECISION, L"ComboBox", L"", kDropList, {80, 82, 90, 80}}}},
         {.id = GeneralSetTextStyleSetPage::IDD,
          .caption = L"全局文字样式设置",
          .style = kChild,
          .rect = {0, 0, 260, 140},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {
                  {static_cast<UINT>(-1), L"Static", L"文字样式:", kChild | SS_LEFT, {10, 12, 60, 8}},
                  {GeneralSetTextStyleSetPage::IDC_STYLE,
                   L"ComboBox",
                   L"",
                   kDropList | CBS_SORT,
                   {80, 10, 120, 80}},
                  {static_cast<UINT>(-1), L"Static", L"字体:", kChild | SS_LEFT, {10, 30, 60, 8}},
                  {GeneralSetTextStyleSetPage::IDC_FONT, L"ComboBox", L"", kDropList, {80, 28, 120, 80}},
                  {GeneralSetTextStyleSetPage::IDC_USE_BIGFONT,
                   L"Button",
                   L"使用大字体",
                   kCheck,
                   {10, 48, 60, 12}},
                  {GeneralSetTextStyleSetPage::IDC_BIGFONT, L"ComboBox", L"", kDropList, {80, 46, 120, 80}}}},
         {.id = CGeneralSetAreaPage::IDD,
          .caption = L"项目地区",
          .style = kChild,
          .rect = {0, 0, 260, 140},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CGeneralSetAreaPage::IDC_PLATEAU, L"Button", L"高原地区", kCheck, {10, 10, 70, 12}},
               {CGeneralSetAreaPage::IDC_ALTITUDE,
                L"ComboBox",
                L"",
                kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT,
                {90, 10, 80, 80}},
               {CGeneralSetAreaPage::IDC_SNOW, L"Button", L"积雪冰冻地区", kCheck, {10, 30, 70, 12}}}}},
});

// Cuts trailing separators, so callers can append "\\name" whether or not the folder came with
// one. Null counts as empty.
CString Folder(const wchar_t* path) {
    CString folder = path ? path : L"";
    folder.TrimRight(L"\\/");
    return folder;
}

// The project copy of kvvrcfg.ini, made from the system copy when missing;
// empty after the message when neither is there.
CString ProjectSettingsFile(HWND owner) {
    // Without the application object there is no project folder; the result is empty and no
    // message appears.
    if (!g_pVorlAppInfo) return CString();
    const CString project = Folder(g_pVorlAppInfo->CurPrjDir()) + L"\\kvvrcfg.ini";
    if (KV::IsExist(project)) return project;
    const CString system = Folder(g_pVorlAppInfo->Location()) + L"\\sys\\kvvrcfg.ini";
    if (!KV::IsExist(system)) {
        MessageBox(owner, L"软件安装破坏，找不到系统工程配置文件!", kCaption, MB_OK);
        return CString();
    }
    // TRUE forbids overwriting, so a project file that appears in the meantime is kept.
    CopyFile(system, project, TRUE);
    return project;
}

bool HasNoCase(const std::vector<CString>& list, const CString& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const CString& one) { return one.CompareNoCase(name) == 0; });
}

void SortNoCase(std::vector<CString>& list) {
    std::sort(list.begin(), list.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}

// Compares whole texts, where the control's own FindString would also accept an item that merely
// begins with the text. The result is a row number or CB_ERR.
int FindNoCase(CComboBox& combo, const CString& text) {
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString item;
        combo.GetLBText(i, item);
        if (item.CompareNoCase(text) == 0) return i;
    }
    return CB_ERR;
}

} // namespace

namespace setupdesk {

// A row's position is the precision choice: in format 0 it equals the number of decimals, in
// format 1 it goes through the two index functions below. For another format the result is false
// and items stays unchanged.
bool AnglePrecisionItems(int format, std::vector<CString>& items) {
    if (format == 0) {
        items = {L"0",       L"0.0",      L"0.00",      L"0.000",     L"0.0000",
                 L"0.00000", L"0.000000", L"0.0000000", L"0.00000000"};
        return true;
    }
    if (format == 1) {
        items = {L"0d",           L"0d00'",         L"0d00'00\"",     L"0d00'00.0\"",
                 L"0d00'00.00\"", L"0d00'00.000\"", L"0d00'00.0000\""};
        return true;
    }
    return false;
}

// Nine stored values share seven rows: 1 and 2 both show minutes, 3 and 4 both show whole seconds.
// Other values pass through and are brought into range later by ClampIndex.
int DmsPrecisionToIndex(int stored) {
    static constexpr int kIndex[9] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
    return stored >= 0 && stored <= 8 ? kIndex[stored] : stored;
}

// Gives the lower value where two share a row, so a stored 2 or 4 comes back as 1 or 3 after a
// save. Its size must stay in step with the seven rows of format 1.
int DmsIndexToPrecision(int index) {
    static constexpr int kStored[7] = {0, 1, 3, 5, 6, 7, 8};
    return index >= 0 && index <= 6 ? kStored[index] : index;
}

// Row 8 of a list with 7 entries becomes 6; a negative row or an empty list gives 0.
int ClampIndex(int index, int count) {
    if (index < 0 || count <= 0) return 0;
    return index >= count ? count - 1 : index;
}

CString AltitudeText(double altitude) {
    CString text;
    text.Format(L"%.3f", altitude);
    // Zeros go first and the point after them, in two steps: 3000.000 becomes "3000." and then
    // "3000", and 2500.500 becomes "2500.5". Trimming both characters at once would turn 3000 into
    // "3".
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// Returns the digits before the first other character and sets cut when there was one: "30a5"
// gives "30". A decimal point or a sign also ends the digits; an empty text is returned uncut.
CString LeadingDigits(const CString& text, bool& cut) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] >= L'0' && text[i] <= L'9') continue;
        cut = true;
        return text.Left(i);
    }
    cut = false;
    return text;
}

// The median top matters only for the centre line, in step with the check box that OnPosition
// enables for position 0 alone. Positions other than 1 and 2 count as the centre line.
const wchar_t* DesignLineSlide(int position, bool onMedianTop) {
    if (position == 1) return L"GCX_LJBX";
    if (position == 2) return L"GCX_ZFDBY";
    return onMedianTop ? L"GCX_LJZX_ZFDD" : L"GCX_LJZX";
}

// Sorts the font files of the folders into big fonts and normal ones by their first bytes. Folders
// are taken in the order given, and a name met again in a later folder is skipped. Results are
// added to the lists, which are not cleared first.
void CollectShxFonts(const std::vector<CString>& folders, std::vector<CString>& normal,
                     std::vector<CString>& big) {
    std::vector<CString> seen;
    for (const CString& folder : folders) {
        // An empty folder would turn the pattern into a search of the drive's root.
        if (folder.IsEmpty()) continue;
        WIN32_FIND_DATA found{};
        HANDLE search = FindFirstFile(Folder(folder) + L"\\*.shx", &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            CString name = found.cFileName;
            name.Replace(L'/', L'\\');
            name = name.Mid(name.ReverseFind(L'\\') + 1);
            // Names are kept in lower case; the file is still opened under the name the search
            // returned.
            name.MakeLower();
            if (HasNoCase(seen, name)) continue;
            seen.push_back(name);
            CFile file;
            char head[30] = {};
            UINT read = 0;
            // A file that cannot be opened is reported and leaves read at 0, so no mark is found
            // and it is listed as a normal font.
            if (file.Open(Folder(folder) + L"\\" + found.cFileName, CFile::modeRead | CFile::typeBinary)) {
                read = file.Read(head, sizeof head);
                file.Close();
            } else {
                CString message;
                message.Format(L"无法打开文件%s", found.cFileName);
                MessageBox(nullptr, message, kCaption, MB_OK | MB_ICONERROR);
            }
            // The length is passed along because the bytes are not ended by a zero and the file
            // may hold fewer than 30.
            const std::wstring text = platform::AnsiToWide(std::string_view(head, read));
            (text.find(L"bigfont") != std::wstring::npos ? big : normal).push_back(name);
        } while (FindNextFile(search, &found));
        FindClose(search);
    }
}

// Finds the support path of the current profile in the registry: CPROFILE names the profile, the
// profile manager gives its key, and the value holds folders separated by semicolons. With no such
// value the list is empty.
std::vector<CString> SupportFolders() {
    std::vector<CString> folders;
    const CString profile = KV::GetCADStrVar(L"CPROFILE");
    CString key;
    acProfileManager->ProfileRegistryKey(key, profile);
    const CString root = L"HKEY_CURRENT_USER\\";
    // The root is passed to GetRegStr as a separate argument, so it must not also stand in the
    // key.
    if (key.Left(root.GetLength()).CompareNoCase(root) == 0) key = key.Mid(root.GetLength());
    CString path;
    if (!KV::GetRegStr(HKEY_CURRENT_USER, key + L"\\General", L"ACAD", path)) return folders;
    int at = 0;
    // Tokenize sets the position to -1 when nothing is left, which ends the loop. Trim changes the
    // part itself, so the stored folder has no outer blanks.
    for (CString part = path.Tokenize(L";", at); at >= 0; part = path.Tokenize(L";", at))
        if (!part.Trim().IsEmpty()) folders.push_back(part);
    return folders;
}

std::vector<CString> TrueTypeFaces() {
    std::vector<CString> faces;
    LOGFONT font{};
    font.lfCharSet = GB2312_CHARSET;
    EnumFontFamiliesEx(
        GetDC(nullptr), &font,
        [](const LOGFONT* one, const TEXTMETRIC*, DWORD, LPARAM param) -> int {
            // Faces beginning with @ are the variants for vertical writing and are left out. The
            // callback cannot capture variables, so the list reaches it through the LPARAM.
            if (one->lfFaceName[0] != L'@')
                reinterpret_cast<std::vector<CString>*>(param)->push_back(one->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

} // namespace setupdesk

// --- design elevation line ----------------------------------------------------

BEGIN_MESSAGE_MAP(CGeneralSetGCXPage, CPropertyPage)
ON_BN_CLICKED(CGeneralSetGCXPage::IDC_CENTRE, &CGeneralSetGCXPage::OnPosition)
ON_BN_CLICKED(CGeneralSetGCXPage::IDC_EDGE, &CGeneralSetGCXPage::OnPosition)
ON_BN_CLICKED(CGeneralSetGCXPage::IDC_MEDIAN, &CGeneralSetGCXPage::OnPosition)
ON_BN_CLICKED(CGeneralSetGCXPage::IDC_MEDIAN_TOP, &CGeneralSetGCXPage::OnMedianTop)
END_MESSAGE_MAP()

CGeneralSetGCXPage::CGeneralSetGCXPage() : CPropertyPage(IDD) {}

void CGeneralSetGCXPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Given the first button of the group; m_position is the place of the chosen one within it.
    DDX_Radio(dx, IDC_CENTRE, m_position);
    DDX_Check(dx, IDC_MEDIAN_TOP, m_medianTop);
}

BOOL CGeneralSetGCXPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    m_iniPath = ProjectSettingsFile(acedGetAcadFrame() ? acedGetAcadFrame()->GetSafeHwnd() : nullptr);
    if (!m_iniPath.IsEmpty()) {
        INISetting ini(m_iniPath);
        // The number can come from a file edited by hand, so it is limited to the three buttons: 7
        // becomes 2.
        m_position = std::clamp(KV::GetSettingInteger(ini, L"设计高程线", 0, kDesignLineSection), 0, 2);
        m_medianTop = KV::GetSettingInteger(ini, L"在中分带顶", 1, kDesignLineSection) ? 1 : 0;
    }
    // Must come before OnPosition, which reads the controls back into the members and would
    // otherwise undo the loaded values.
    UpdateData(FALSE);
    OnPosition();
    return TRUE;
}

// Serves all three radio buttons. It ends in OnMedianTop so that the preview follows the position
// as well as the check box.
void CGeneralSetGCXPage::OnPosition() {
    UpdateData(TRUE);
    if (CWnd* box = GetDlgItem(IDC_MEDIAN_TOP)) box->EnableWindow(m_position == 0);
    OnMedianTop();
}

void CGeneralSetGCXPage::OnMedianTop() {
    UpdateData(TRUE);
    // GetString is needed because Format takes variable arguments and %s expects a plain pointer.
    m_slide.Format(L"%s\\%s.sld", Folder(g_pVorlAppInfo ? g_pVorlAppInfo->SlideFileDir() : L"").GetString(),
                   setupdesk::DesignLineSlide(m_position, m_medianTop != 0));
    if (m_preview.GetSafeHwnd()) m_preview.SetFileName(m_slide);
}

void CGeneralSetGCXPage::Store() {
    // With no window the members are written as they are.
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (!g_pVorlAppInfo) return;
    // Written to the project path even when the page showed its defaults.
    const CString path =
        m_iniPath.IsEmpty() ? Folder(g_pVorlAppInfo->CurPrjDir()) + L"\\kvvrcfg.ini" : m_iniPath;
    INISetting ini(path);
    CString position;
    position.Format(L"%d", m_position);
    ini.SetSetting(L"设计高程线", position, kDesignLineSection);
    ini.SetSetting(L"在中分带顶", m_medianTop ? L"1" : L"0", kDesignLineSection);
}

// --- drawing output ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGeneralSetDrawingPage, CPropertyPage)
ON_CBN_SELCHANGE(CGeneralSetDrawingPage::IDC_FORMAT, &CGeneralSetDrawingPage::OnFormatChange)
END_MESSAGE_MAP()

CGeneralSetDrawingPage::CGeneralSetDrawingPage() : CPropertyPage(IDD) {}

void CGeneralSetDrawingPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_SCALE, m_scale);
    DDX_Text(dx, IDC_HEIGHT, m_height);
    DDX_Text(dx, IDC_DECIMALS, m_decimals);
    DDX_CBIndex(dx, IDC_FORMAT, m_format);
    DDX_CBIndex(dx, IDC_PRECISION, m_precision);
}

BOOL CGeneralSetDrawingPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_scaleEdit.SubclassDlgItem(IDC_SCALE, this);
    m_heightEdit.SubclassDlgItem(IDC_HEIGHT, this);
    m_decimalsEdit.SubclassDlgItem(IDC_DECIMALS, this);
    // The hint text repeats the bounds passed before it, so change the two together.
    m_scaleEdit.SetInputInt(1000, 1, 100000, 0, 1, L"1 ~ 100000");
    m_heightEdit.SetInputFloat(2.5, 0.001, 1e30, 0, 1, L"0.001 ~ 1e30");
    m_decimalsEdit.SetInputInt(3, 0, 100000, 0, 1, L"0 ~ 100000");
    DL::GetDrawingScale(m_scale);
    DL::GetTextHeight(m_height);
    DL::GetDimPrec(m_decimals);
    int format = 0, stored = 0;
    DL::GetAngForm(format);
    DL::GetAngPrec(stored);
    m_format = format;
    // The setting holds a precision value while the combo box needs a row. They differ only for
    // degrees, minutes and seconds, where a stored 5 is row 3.
    m_precision = format == 1 ? setupdesk::DmsPrecisionToIndex(stored) : stored;
    if (auto* formats = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))) {
        // The order fixes the meaning of m_format: row 0 is decimal degrees, row 1 degrees,
        // minutes and seconds.
        formats->AddString(L"十进制度数");
        formats->AddString(L"度/分/秒");
    }
    // The rows must exist before UpdateData(FALSE), since DDX_CBIndex can select only a row that
    // is there.
    FillPrecisions();
    UpdateData(FALSE);
    return TRUE;
}

// Rebuilds the precision rows for m_format and keeps the row number as far as it fits: row 8 of
// the decimal list becomes row 6 of the other, which has seven rows. An unknown format leaves the
// list alone.
void CGeneralSetDrawingPage::FillPrecisions() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PRECISION));
    std::vector<CString> items;
    if (!list || !setupdesk::AnglePrecisionItems(m_format, items)) return;
    list->ResetContent();
    for (const CString& item : items)
        list->AddString(item);
    m_precision = setupdesk::ClampIndex(m_precision, list->GetCount());
    list->SetCurSel(m_precision);
}

void CGeneralSetDrawingPage::OnFormatChange() {
    if (!UpdateData(TRUE)) return;
    FillPrecisions();
    // Sends back the row FillPrecisions may have lowered.
    UpdateData(FALSE);
}

void CGeneralSetDrawingPage::Store() {
    // A field that fails the exchange stops the whole page, so its five settings are written
    // together or not at all.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // The reverse of the conversion in OnInitDialog; without it row 3 would be stored as 3 and be
    // shown as row 2 next time.
    const int stored = m_format == 1 ? setupdesk::DmsIndexToPrecision(m_precision) : m_precision;
    DL::SetDrawingScale(m_scale);
    DL::SetTextHeight(m_height);
    DL::SetDimPrec(m_decimals);
    DL::SetAngForm(m_format);
    DL::SetAngPrec(stored);
}

// --- text styles --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(GeneralSetTextStyleSetPage, CPropertyPage)
ON_BN_CLICKED(GeneralSetTextStyleSetPage::IDC_USE_BIGFONT, &GeneralSetTextStyleSetPage::OnUseBigFont)
ON_CBN_SELCHANGE(GeneralSetTextStyleSetPage::IDC_FONT, &GeneralSetTextStyleSetPage::OnFontChange)
ON_CBN_SELCHANGE(GeneralSetTextStyleSetPage::IDC_STYLE, &GeneralSetTextStyleSetPage::OnStyleChange)
END_MESSAGE_MAP()

GeneralSetTextStyleSetPage::GeneralSetTextStyleSetPage() : CPropertyPage(IDD) {}

void GeneralSetTextStyleSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Only the check box goes through the exchange; the combo boxes are read and set directly,
    // because their rows change while the page is open.
    DDX_Check(dx, IDC_USE_BIGFONT, m_useBigFont);
}

BOOL GeneralSetTextStyleSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Another initialisation would otherwise lose the former array. The last one is deleted by the
    // destructor of CGeneralSetDlg.
    delete m_managed;
    m_managed = new CStringArray;
    for (const wchar_t* name : kManagedStyles)
        m_managed->Add(name);
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    auto* bigFonts = static_cast<CComboBox*>(GetDlgItem(IDC_BIGFONT));
    if (!styles || !bigFonts) return TRUE;
    AcDbTextStyleTable* table = nullptr;
    if (acdbCurDwg() && acdbCurDwg()->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbTextStyleTableIterator* it = nullptr;
        if (table->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbTextStyleTableRecord* record = nullptr;
                if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
                const wchar_t* name = nullptr;
                if (record->getName(name) == Acad::eOk && name && *name) styles->AddString(name);
                // Each record is closed before the next step, and the table below before ShowStyle
                // opens it again.
                record->close();
            }
            // newIterator hands the iterator to the caller, who must delete it.
            delete it;
        }
        table->close();
    }
    setupdesk::CollectShxFonts(setupdesk::SupportFolders(), m_shx, m_bigFonts);
    SortNoCase(m_bigFonts);
    // Item data marks the kind of font. In the font list this mark, not the text, tells
    // EnableBigFont and OnFontChange whether the selected entry is TrueType.
    for (const CString& font : m_bigFonts)
        bigFonts->SetItemData(bigFonts->AddString(font), kShxIcon);
    bigFonts->SetCurSel(0);
    FillFonts(false);
    CString current;
    DL::GetTextStyle(current);
    int at = styles->FindString(-1, current);
    if (at == CB_ERR) at = 0;
    styles->SetCurSel(at);
    CString shown;
    // The bounds test covers a drawing whose styles could not be listed: row 0 does not exist
    // then, and shown stays empty.
    if (at >= 0 && at < styles->GetCount()) styles->GetLBText(at, shown);
    ShowStyle(shown);
    return TRUE;
}

// Rebuilds the font list with shx files first and, when asked, TrueType faces after them. The
// selection is kept by text because row numbers change; if the font is no longer listed, the first
// row is selected.
void GeneralSetTextStyleSetPage::FillFonts(bool withTrueType) {
    auto* fonts = static_cast<CComboBox*>(GetDlgItem(IDC_FONT));
    if (!fonts) return;
    CString selected;
    if (fonts->GetCurSel() >= 0) fonts->GetLBText(fonts->GetCurSel(), selected);
    fonts->ResetContent();
    std::vector<CString> shx = m_shx;
    SortNoCase(shx);
    for (const CString& font : shx)
        fonts->SetItemData(fonts->AddString(font), kShxIcon);
    if (withTrueType)
        for (const CString& face : setupdesk::TrueTypeFaces())
            fonts->SetItemData(fonts->AddString(face), kTrueTypeIcon);
    const int again = FindNoCase(*fonts, selected);
    fonts->SetCurSel(again == CB_ERR ? 0 : again);
}

// A TrueType font takes no big font, so choosing one clears and disables the check box and
// disables the big font list. For an shx font the list is enabled only while the box is checked.
void GeneralSetTextStyleSetPage::EnableBigFont() {
    auto* fonts = static_cast<CComboBox*>(GetDlgItem(IDC_FONT));
    const int at = fonts ? fonts->GetCurSel() : CB_ERR;
    const bool trueType = at != CB_ERR && fonts->GetItemData(at) == kTrueTypeIcon;
    if (CWnd* box = GetDlgItem(IDC_USE_BIGFONT)) box->EnableWindow(!trueType);
    if (trueType) m_useBigFont = 0;
    if (auto* check = static_cast<CButton*>(GetDlgItem(IDC_USE_BIGFONT))) check->SetCheck(m_useBigFont);
    if (CWnd* big = GetDlgItem(IDC_BIGFONT)) big->EnableWindow(!trueType && m_useBigFont);
}

// Shows the fonts of a style on the page without changing the drawing. A style that is missing or
// cannot be opened leaves the page as it is.
void GeneralSetTextStyleSetPage::ShowStyle(const CString& style) {
    AcDbTextStyleTable* table = nullptr;
    AcDbObjectId id;
    if (!acdbCurDwg() || acdbCurDwg()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return;
    const bool found = table->getAt(style, id) == Acad::eOk;
    // Only the id is needed from here on, so the table is closed before the record is opened.
    table->close();
    if (!found) return;
    AcDbObjectPointer<AcDbTextStyleTableRecord> record(id, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk) return;
    wchar_t* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    record->font(typeface, bold, italic, charset, pitch);
    CString font = typeface ? typeface : L"";
    // font() allocates the typeface text for the caller, so it is copied into a CString first and
    // freed here.
    acutDelString(typeface);
    // A style has either a typeface or a font file; the typeface decides, and the file name is
    // read only when there is none.
    const bool trueType = !font.IsEmpty();
    if (!trueType) font = record->fileName();
    const CString bigFont = record->bigFontFileName();
    // The list must be of the right kind before the search, or a TrueType face would not be found
    // in it.
    FillFonts(trueType);
    auto* fonts = static_cast<CComboBox*>(GetDlgItem(IDC_FONT));
    if (const int at = fonts ? FindNoCase(*fonts, font) : CB_ERR; at != CB_ERR) {
        fonts->SetCurSel(at);
        OnFontChange();
        // TrueType is finished here. An shx font goes on to the big font below.
        if (trueType) return;
    }
    if (bigFont.IsEmpty()) return;
    m_useBigFont = 1;
    // Removes any TrueType faces, since a big font goes only with an shx font; the font just
    // selected is kept by its text.
    FillFonts(false);
    if (auto* check = static_cast<CButton*>(GetDlgItem(IDC_USE_BIGFONT))) check->SetCheck(1);
    auto* big = static_cast<CComboBox*>(GetDlgItem(IDC_BIGFONT));
    if (!big) return;
    big->EnableWindow(TRUE);
    // A big font that is not among the support folders leaves the former selection in place.
    if (const int at = FindNoCase(*big, bigFont); at != CB_ERR) big->SetCurSel(at);
}

void GeneralSetTextStyleSetPage::OnFontChange() {
    auto* fonts = static_cast<CComboBox*>(GetDlgItem(IDC_FONT));
    const int at = fonts ? fonts->GetCurSel() : CB_ERR;
    const bool trueType = at != CB_ERR && fonts->GetItemData(at) == kTrueTypeIcon;
    // EnableBigFont writes m_useBigFont back to the check box, so the user's current choice has to
    // be read first. For a TrueType font it is forced to off anyway.
    if (!trueType)
        if (auto* check = static_cast<CButton*>(GetDlgItem(IDC_USE_BIGFONT)))
            m_useBigFont = check->GetCheck();
    EnableBigFont();
}

void GeneralSetTextStyleSetPage::OnUseBigFont() {
    UpdateData(TRUE);
    if (CWnd* big = GetDlgItem(IDC_BIGFONT)) big->EnableWindow(m_useBigFont);
    // With big fonts on, the list holds shx files alone; with them off, TrueType faces are offered
    // too.
    FillFonts(!m_useBigFont);
}

void GeneralSetTextStyleSetPage::OnStyleChange() {
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    if (!styles || styles->GetCurSel() < 0) return;
    CString style;
    styles->GetLBText(styles->GetCurSel(), style);
    ShowStyle(style);
}

// Gives the chosen font to the managed styles and the selected one, then makes the selected style
// current. Returns false, leaving the style setting unchanged, when the page has no window or the
// table or a style cannot be opened.
bool GeneralSetTextStyleSetPage::Store() {
    if (!GetSafeHwnd()) return false;
    UpdateData(TRUE);
    auto* fonts = static_cast<CComboBox*>(GetDlgItem(IDC_FONT));
    auto* big = static_cast<CComboBox*>(GetDlgItem(IDC_BIGFONT));
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    CString font, bigFont, style;
    if (fonts && fonts->GetCurSel() >= 0) fonts->GetLBText(fonts->GetCurSel(), font);
    if (m_useBigFont && big && big->GetCurSel() >= 0) big->GetLBText(big->GetCurSel(), bigFont);
    if (styles && styles->GetCurSel() >= 0) styles->GetLBText(styles->GetCurSel(), style);
    AcDbTextStyleTable* table = nullptr;
    if (!acdbCurDwg() || acdbCurDwg()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) {
        MessageBox(L"无法打开文字样式表!", kCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    bool managed = false;
    for (INT_PTR i = 0; i < m_managed->GetSize(); ++i)
        managed |= (*m_managed)[i].CompareNoCase(style) == 0;
    // The selected style joins the list once, so it also gets the font when it is not among the
    // fixed names.
    if (!managed && !style.IsEmpty()) m_managed->Add(style);
    // The extension alone decides here: txt.shx is a font file, and a name without it is taken as
    // a typeface.
    const bool trueType = font.Right(4).CompareNoCase(L".shx") != 0;
    for (INT_PTR i = 0; i < m_managed->GetSize(); ++i) {
        AcDbObjectId id;
        if (table->getAt((*m_managed)[i], id) != Acad::eOk) continue; // no style is created
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(id, AcDb::kForWrite);
        if (record.openStatus() != Acad::eOk) {
            // The table is closed before the message box, which waits for the user. Styles earlier
            // in the list have their new font by then.
            table->close();
            MessageBox(L"无法修改名为:" + (*m_managed)[i] + L"的文字样式", kCaption, MB_OK | MB_ICONERROR);
            return false;
        }
        if (trueType) {
            record->setFont(font, false, false, GB2312_CHARSET, 0);
            record->setBigFontFileName(L"");
        } else {
            // The typeface is reset before the file is set, because ShowStyle takes a style with a
            // typeface for TrueType.
            record->setFont(L"", false, false, 0, 0);
            record->setFileName(font);
            record->setBigFontFileName(m_useBigFont ? bigFont.GetString() : L"");
        }
    }
    table->close();
    DL::SetTextStyle(style);
    // Sets the drawing's current text style; the line before keeps the choice in the program's own
    // settings.
    KV::SetCADVar(L"textstyle", style.GetString());
    return true;
}

// --- project region --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGeneralSetAreaPage, CPropertyPage)
ON_BN_CLICKED(CGeneralSetAreaPage::IDC_PLATEAU, &CGeneralSetAreaPage::OnPlateau)
ON_BN_CLICKED(CGeneralSetAreaPage::IDC_SNOW, &CGeneralSetAreaPage::OnSnow)
ON_CBN_EDITCHANGE(CGeneralSetAreaPage::IDC_ALTITUDE, &CGeneralSetAreaPage::OnAltitudeEdit)
END_MESSAGE_MAP()

CGeneralSetAreaPage::CGeneralSetAreaPage() : CPropertyPage(IDD) {}

void CGeneralSetAreaPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_PLATEAU, m_plateau);
    DDX_Check(dx, IDC_SNOW, m_snow);
}

BOOL CGeneralSetAreaPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    DL::GetGYArea(m_plateau, m_altitude);
    DL::GetColdArea(m_snow);
    // A check box takes 0 or 1, and 2 would mean undetermined, so any other nonzero value is
    // brought to 1.
    m_plateau = m_plateau ? 1 : 0;
    m_snow = m_snow ? 1 : 0;
    auto* altitudes = static_cast<CComboBox*>(GetDlgItem(IDC_ALTITUDE));
    if (altitudes) {
        altitudes->EnableWindow(m_plateau);
        for (const wchar_t* choice : {L"2000", L"3000", L"4000", L"5000"})
            altitudes->AddString(choice);
        // The stored number must look like the fixed choices to be found among them: 3000.0
        // becomes "3000".
        const CString text = setupdesk::AltitudeText(m_altitude);
        int at = altitudes->FindStringExact(-1, text);
        // An altitude outside the fixed choices gets its own row, so opening and confirming the
        // page does not change it. InsertString puts it on top despite the sorting style.
        if (at == CB_ERR) at = altitudes->InsertString(0, text);
        altitudes->SetCurSel(at);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CGeneralSetAreaPage::OnPlateau() {
    UpdateData(TRUE);
    // The altitude can be changed only while the plateau box is checked.
    if (CWnd* altitudes = GetDlgItem(IDC_ALTITUDE)) altitudes->EnableWindow(m_plateau);
}

void CGeneralSetAreaPage::OnSnow() {
    UpdateData(TRUE);
}

// Runs on each typed change. Typing "30a" brings up the message and leaves "30"; choosing a row
// from the list does not come through here.
void CGeneralSetAreaPage::OnAltitudeEdit() {
    CWnd* altitudes = GetDlgItem(IDC_ALTITUDE);
    if (!altitudes) return;
    CString text;
    altitudes->GetWindowText(text);
    bool cut = false;
    const CString digits = setupdesk::LeadingDigits(text, cut);
    if (cut) {
        MessageBox(L"只能输入数字！", kCaption, MB_OK);
        altitudes->SetWindowText(digits);
    }
    // The message box takes the focus away, so it is given back for further typing.
    altitudes->SetFocus();
}

void CGeneralSetAreaPage::Store() {
    if (GetSafeHwnd()) {
        UpdateData(TRUE);
        if (CWnd* altitudes = GetDlgItem(IDC_ALTITUDE)) {
            CString text;
            // The window text covers both a typed and a chosen altitude, so no row number is
            // needed.
            altitudes->GetWindowText(text);
            ui::ReadTypedNumber(text, m_altitude); // as typed; one that is no number keeps the old
        }
    }
    DL::SetGYArea(m_plateau, m_altitude);
    DL::SetColdArea(m_snow);
}

// --- the dialog ----------------------------------------------------------------------

CGeneralSetDlg::CGeneralSetDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CGeneralSetDlg::~CGeneralSetDlg() {
    // The array is created by the text style page when its window is initialised, but it is freed
    // here, with the dialog that holds the page.
    delete m_textStyle.m_managed;
}

BOOL CGeneralSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_trafficEdition = g_pVorlAppInfo && g_pVorlAppInfo->IsProductQEL();
    // The position and region pages are left out in this edition, and OnOK tests the same flag
    // before storing them.
    if (!m_trafficEdition) m_sheet.AddPage(&m_position);
    m_sheet.AddPage(&m_drawing);
    m_sheet.AddPage(&m_textStyle);
    if (!m_trafficEdition) m_sheet.AddPage(&m_area);
    if (!m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT)) return TRUE;
    if (CWnd* frame = GetDlgItem(IDC_SHEET_FRAME)) {
        CRect area;
        frame->GetWindowRect(&area);
        ScreenToClient(&area);
        m_sheet.MoveWindow(&area);
    }
    // Activating a page creates its window and runs its OnInitDialog. Going from last to first, as
    // in 3, 2, 1, 0, makes sure every page is loaded before OnOK stores it, and ends with the
    // first page in front.
    for (int page = m_sheet.GetPageCount() - 1; page >= 0; --page)
        m_sheet.SetActivePage(page);
    return TRUE;
}

void CGeneralSetDlg::OnOK() {
    // Must match the pages added in OnInitDialog: a page left out has never loaded its settings,
    // so storing it would write its initial values over them.
    if (!m_trafficEdition) m_position.Store();
    m_drawing.Store();
    m_textStyle.Store();
    if (!m_trafficEdition) m_area.Store();
    CAcUiDialog::OnOK();
}
