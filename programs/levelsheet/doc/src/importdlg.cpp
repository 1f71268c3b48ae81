/*
 * Asks how a text file is to be split into ground data and shows its first lines while the user
 * chooses. The choices live in the dialog's members, which the caller reads after OK, with
 * Separator turning the separator choice into a character. Apart from the custom separator they
 * are kept in the application's profile for the next run.
 */
#include "levelsheet/doc/importdlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "makerlibs/corelib.h"
#include "mfc/collections.h"
#include "ui/app.h"

#include <vector>

namespace {

using namespace platform::dialogstyle;

constexpr const wchar_t* kSection = L"ImportDlg";
// The preview buffer of AppendEditText, its terminating zero included.
constexpr int kPreviewBuffer = 1024;
// The preview shows the file's first lines.
constexpr int kPreviewLines = 5;

// WS_GROUP starts each set of radio buttons and so ends the one before. The custom separator's
// edit field carries it to close the separator set. The order within a set gives the stored index,
// so moving a button changes what saved settings mean.
const platform::ResourceRegistration kImportResources({
    .dialogs = {{.id = CImportDlg::IDD,
                 .caption = L"文本文件导入",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 330, 230},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Button", L"请选择字段分隔符", kGroup, {7, 7, 150, 70}},
                     {CImportDlg::IDC_SEP_BLANK, L"Button", L"空格", kRadio | WS_GROUP, {14, 18, 60, 10}},
                     {CImportDlg::IDC_SEP_TAB, L"Button", L"TAB", kRadio, {14, 30, 60, 10}},
                     {CImportDlg::IDC_SEP_COMMA, L"Button", L"逗号", kRadio, {14, 42, 60, 10}},
                     {CImportDlg::IDC_SEP_SEMICOLON, L"Button", L"分号", kRadio, {80, 18, 60, 10}},
                     {CImportDlg::IDC_SEP_CUSTOM, L"Button", L"自定义", kRadio, {80, 30, 40, 10}},
                     {CImportDlg::IDC_CUSTOM_SEP, L"Edit", L"", kEdit | WS_GROUP, {122, 29, 20, 12}},
                     {0xFFFF, L"Button", L"文件格式", kGroup, {165, 7, 158, 30}},
                     {CImportDlg::IDC_ONE_LINE, L"Button", L"单行格式", kRadio | WS_GROUP, {172, 19, 60, 10}},
                     {CImportDlg::IDC_THREE_LINES, L"Button", L"三行格式", kRadio, {240, 19, 60, 10}},
                     {0xFFFF, L"Button", L"标高模式", kGroup, {165, 40, 158, 37}},
                     {CImportDlg::IDC_MODE_ABSOLUTE, L"Button", L"绝对高程", kRadio | WS_GROUP, {172, 51, 60, 10}},
                     {CImportDlg::IDC_MODE_CENTRE, L"Button", L"相对中桩高程", kRadio, {240, 51, 75, 10}},
                     {CImportDlg::IDC_MODE_PREVIOUS, L"Button", L"相对前点高程", kRadio, {172, 63, 75, 10}},
                     {0xFFFF, L"Button", L"桩号", kGroup | WS_GROUP, {7, 80, 316, 24}},
                     {CImportDlg::IDC_K_PREFIX, L"Button", L"桩号字段是否K打头", kCheck, {14, 90, 120, 10}},
                     {0xFFFF, L"Button", L"文件预览", kGroup, {7, 107, 316, 95}},
                     {CImportDlg::IDC_PREVIEW, L"Edit", L"",
                      kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      {14, 118, 302, 78}},
                     {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON | WS_GROUP, {212, 208, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", kButton, {272, 208, 50, 14}},
                 }}},
});

} // namespace

LRESULT CCharEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Holds typing to one character. Codes below 0x20 pass, so Backspace still works; to change
    // the character it has to be deleted first.
    if (message == WM_CHAR && wParam >= 0x20 && GetWindowTextLength() > 0) return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

void AppendEditText(CEdit* edit, const CString& text, bool replace) {
    if (!edit || !edit->GetSafeHwnd()) return;
    CString buffer;
    // A multiline edit control needs a carriage return before each line feed. At most 1023
    // characters are kept, and the pair is not split: at 1022 an ordinary character still fits,
    // but a line feed needs two places and ends the copy.
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\n') {
            if (buffer.GetLength() + 2 > kPreviewBuffer - 1) break;
            buffer += L'\r';
        } else if (buffer.GetLength() + 1 > kPreviewBuffer - 1) {
            break;
        }
        buffer += ch;
    }
    // Selecting everything makes the insertion below replace the text; an empty selection at the
    // end makes it append.
    if (replace) {
        edit->SetSel(0, -1);
    } else {
        const int end = edit->GetWindowTextLength();
        edit->SetSel(end, end);
    }
    edit->ReplaceSel(buffer);
}

BEGIN_MESSAGE_MAP(CImportDlg, CDialog)
ON_BN_CLICKED(CImportDlg::IDC_ONE_LINE, &CImportDlg::OnOneLine)
ON_BN_CLICKED(CImportDlg::IDC_THREE_LINES, &CImportDlg::OnThreeLines)
END_MESSAGE_MAP()

wchar_t CImportDlg::Separator() const {
    // Follows the order of the radio buttons, 0 being the blank. A custom choice left empty also
    // gives a blank, and of a longer text the first character counts.
    switch (m_nSeparator) {
    case 1: return L'\t';
    case 2: return L',';
    case 3: return L';';
    case 4: return m_strCustomSep.IsEmpty() ? L' ' : m_strCustomSep[0];
    default: return L' ';
    }
}

void CImportDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PREVIEW, m_editPreview);
    DDX_Control(dx, IDC_CUSTOM_SEP, m_editCustom);
    DDX_Text(dx, IDC_CUSTOM_SEP, m_strCustomSep);
    // Gives the index within the set that starts at the named button, so the absolute mode is 0
    // and the previous-point mode 2.
    DDX_Radio(dx, IDC_MODE_ABSOLUTE, m_nElevMode);
    DDX_Radio(dx, IDC_SEP_BLANK, m_nSeparator);
    DDX_Check(dx, IDC_K_PREFIX, m_nKHead);
    DDX_Radio(dx, IDC_ONE_LINE, m_nFileStyle);
}

BOOL CImportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CStringArray lines;
    corelib::ReadTextLines(m_strFilePath, lines, L';');
    // Appended line by line, so the length limit applies to each line and not to the whole
    // preview.
    for (int i = 0; i < lines.GetSize() && i < kPreviewLines; ++i)
        AppendEditText(&m_editPreview, lines[i] + L"\n", false);
    CWinApp* app = AfxGetApp();
    if (app) {
        m_nSeparator = static_cast<int>(app->GetProfileInt(kSection, L"Fgf", 0));
        m_nElevMode = static_cast<int>(app->GetProfileInt(kSection, L"ElevMode", 0));
        m_nKHead = static_cast<int>(app->GetProfileInt(kSection, L"KHead", 0));
        m_nFileStyle = static_cast<int>(app->GetProfileInt(kSection, L"FileStyle", 0));
    }
    // Style 0 is the one-line format, which does not offer elevations relative to the previous
    // point.
    if (m_nFileStyle == 0) GetDlgItem(IDC_MODE_PREVIOUS)->EnableWindow(FALSE);
    // The base class has already filled the controls from the members' earlier values, so the
    // stored settings have to be sent to them again.
    UpdateData(FALSE);
    return TRUE;
}

void CImportDlg::OnOK() {
    // If the fields cannot be read, the dialog stays open and nothing is stored. Cancelling leaves
    // the profile as it was.
    if (!UpdateData(TRUE)) return;
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt(kSection, L"Fgf", m_nSeparator);
        app->WriteProfileInt(kSection, L"ElevMode", m_nElevMode);
        app->WriteProfileInt(kSection, L"KHead", m_nKHead);
        app->WriteProfileInt(kSection, L"FileStyle", m_nFileStyle);
    }
    EndDialog(IDOK);
}

void CImportDlg::OnOneLine() {
    // Fetches the current choices first; otherwise sending the members back below would undo what
    // the user has changed since.
    UpdateData(TRUE);
    // Mode 2 is about to be disabled, so the choice falls back to absolute and no greyed button
    // stays selected.
    if (m_nElevMode == 2) m_nElevMode = 0;
    UpdateData(FALSE);
    GetDlgItem(IDC_MODE_PREVIOUS)->EnableWindow(FALSE);
}

// Just makes the mode available again; the current choice stays.
void CImportDlg::OnThreeLines() { GetDlgItem(IDC_MODE_PREVIOUS)->EnableWindow(TRUE); }
