#include "ui/dialog.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "native.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/msgbox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

using namespace ui::detail;

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

std::wstring ResultName(int r) {
    switch (r) {
    case IDOK:
        return L"IDOK";
    case IDCANCEL:
        return L"IDCANCEL";
    case IDYES:
        return L"IDYES";
    case IDNO:
        return L"IDNO";
    case IDABORT:
        return L"IDABORT";
    case IDRETRY:
        return L"IDRETRY";
    case IDIGNORE:
        return L"IDIGNORE";
    default:
        return std::to_wstring(r);
    }
}

HFONT DialogFont(const std::wstring& face, int pointSize) {
    // One font object per face and size, kept for the life of the process.
    static auto& fonts = *new std::map<std::pair<std::wstring, int>, CFont*>;
    auto& f = fonts[{face, pointSize}];
    if (!f) {
        f = new CFont;
        f->CreatePointFont(pointSize * 10, face.c_str());
    }
    return static_cast<HFONT>(f->m_hObject);
}

} // namespace

// ---------------------------------------------------------------------------
// CDialog

CDialog::CDialog() = default;
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_pParentWnd(parent), m_templateId(templateId) {}
CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_pParentWnd(parent), m_lpszTemplateName(templateName) {
    if (templateName && IS_INTRESOURCE(templateName))
        m_templateId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
}
CDialog::~CDialog() = default;

BOOL CDialog::CreateDialogWindow(CWnd* parent) {
    const platform::DialogTemplate* t =
        m_templateId ? platform::FindDialogResource(nullptr, m_templateId) : nullptr;
    std::wstring caption = t ? t->caption : L"";
    DWORD style = t ? t->style : (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    m_fontSize = t && t->fontSize ? t->fontSize : 9;
    std::wstring face = t && !t->fontName.empty() ? t->fontName : L"新宋体";
    RECT r = t ? DialogUnitsToPixels(t->rect.x, t->rect.y, t->rect.cx, t->rect.cy, m_fontSize)
               : RECT{0, 0, 300, 200};
    HWND parentWnd = parent ? parent->GetSafeHwnd() : nullptr;
    // A child dialog (a property page, a form) is positioned in its parent; a
    // pop-up is centred on the screen.
    if (!(style & WS_CHILD)) {
        LONG w = r.right - r.left, h = r.bottom - r.top;
        r = RECT{(ui::kScreenWidth - w) / 2, (ui::kScreenHeight - h) / 2, (ui::kScreenWidth - w) / 2 + w,
                 (ui::kScreenHeight - h) / 2 + h};
    }
    if (!CreateNative(L"#32770", caption.c_str(), style & ~WS_VISIBLE, t ? t->exStyle : 0, r,
                      (style & WS_CHILD) ? parentWnd : parentWnd, 0))
        return FALSE;
    UiWindow* rec = FindRecord(m_hWnd);
    HFONT font = DialogFont(face, m_fontSize);
    if (rec) {
        rec->font = font;
        rec->onDemand = t == nullptr;
    }
    if (t) {
        CreateTemplateControls(m_hWnd, *t, m_fontSize, font);
        for (const auto& c : t->controls)
            if (Lower(c.windowClass) == L"button" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !m_defId)
                m_defId = c.id;
    }
    return TRUE;
}

void ui::detail::CreateTemplateControls(HWND parent, const platform::DialogTemplate& t, int fontSize,
                                        HFONT font) {
    for (const auto& c : t.controls) {
        RECT cr = DialogUnitsToPixels(c.rect.x, c.rect.y, c.rect.cx, c.rect.cy, fontSize);
        HWND h = platform::CreateWindowHandle(c.windowClass.c_str(), c.caption.c_str(), parent, Router(),
                                              c.style | WS_CHILD, static_cast<int>(c.id));
        if (!h) continue;
        if (c.exStyle) ::SetWindowLongW(h, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        if (UiWindow* rec = EnsureRecord(h)) {
            rec->rect = cr;
            rec->font = font;
        }
    }
}

HFONT ui::detail::TemplateFont(const platform::DialogTemplate& t) {
    return DialogFont(!t.fontName.empty() ? t.fontName : L"新宋体", t.fontSize ? t.fontSize : 9);
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) return -1;
    CWnd* parent = m_pParentWnd;
    if (!CreateDialogWindow(parent)) return -1;
    m_modal = true;
    m_ended = false;
    m_result = -1;
    HWND self = m_hWnd;
    // The owner is disabled while the dialog is up, as the platform does.
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner) ::EnableWindow(owner, FALSE);
    BOOL focusDefault = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    if (focusDefault && ::IsWindow(self) && !m_ended)
        if (CWnd* first = GetNextDlgTabItem(nullptr)) first->SetFocus();
    CString caption;
    if (::IsWindow(self)) GetWindowText(caption);
    platform::Interaction::Instance().Record(L"[dialog " + std::to_wstring(m_templateId) + L"] " +
                                             caption.str());
    if (!m_ended && ::IsWindow(self)) {
        ::ShowWindow(self, SW_SHOW);
        ui::ModalSession session;
        session.window = this;
        session.templateId = m_templateId;
        session.ended = [this, self] { return m_ended || !::IsWindow(self); };
        session.escape = [this, self] {
            if (!::IsWindow(self)) return;
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            if (!m_ended && ::IsWindow(self)) EndDialog(IDCANCEL); // the dialog refused to close
        };
        session.control = [self](int id) { return ui::FindControl(self, id); };
        ui::CurrentDriver().RunModal(session);
    }
    int result = m_result;
    if (enableOwner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    if (::IsWindow(self)) DestroyWindow();
    m_modal = false;
    platform::Interaction::Instance().Record(L"  -> " + ResultName(result));
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_nIDHelp = templateId;
    if (parent) m_pParentWnd = parent;
    if (!CreateDialogWindow(m_pParentWnd)) return FALSE;
    m_modal = false;
    m_ended = false;
    const platform::DialogTemplate* t = platform::FindDialogResource(nullptr, m_templateId);
    HWND self = m_hWnd;
    SendMessage(WM_INITDIALOG, 0, 0);
    if (::IsWindow(self) && t && (t->style & WS_VISIBLE)) {
        ::ShowWindow(self, SW_SHOW);
        CString caption;
        GetWindowText(caption);
        platform::Interaction::Instance().Record(L"[modeless dialog " + std::to_wstring(m_templateId) +
                                                 L"] " + caption.str());
    }
    return ::IsWindow(self);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
    UINT id = templateName && IS_INTRESOURCE(templateName)
                  ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName))
                  : 0;
    return Create(id, parent);
}

BOOL CDialog::CreateIndirect(const void* dialogTemplate, CWnd* parent) {
    // Templates are data in the resource tables; a template given in memory is
    // a platform::DialogTemplate.
    auto* t = static_cast<const platform::DialogTemplate*>(dialogTemplate);
    return t ? Create(t->id, parent) : FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    if (message == DM_GETDEFID) return GetDefID();
    if (message == DM_SETDEFID) {
        m_defId = static_cast<UINT>(wParam);
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    return CWnd::PreTranslateMessage(msg);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    m_result = result;
    if (m_modal) {
        m_ended = true;
        if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    } else if (m_hWnd) {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

DWORD CDialog::GetDefID() const {
    UINT id = m_defId;
    if (!id && ::GetDlgItem(m_hWnd, IDOK)) id = IDOK;
    return id ? static_cast<DWORD>(MAKELONG(id, DC_HASDEFID)) : 0;
}

void CDialog::SetDefID(UINT id) {
    m_defId = id;
}

void CDialog::NextDlgCtrl() const {
    if (CWnd* next = GetNextDlgTabItem(CWnd::GetFocus())) next->SetFocus();
}
void CDialog::PrevDlgCtrl() const {
    if (CWnd* prev = GetNextDlgTabItem(CWnd::GetFocus(), TRUE)) prev->SetFocus();
}
void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control) return;
    control->SetFocus();
    if (control->SendMessage(WM_GETDLGCODE) ||
        ui::detail::Lower(platform::WindowClassName(control->m_hWnd)) == L"edit")
        control->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::MapDialogRect(LPRECT rect) const {
    if (!rect) return;
    RECT r = DialogUnitsToPixels(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                                 m_fontSize);
    *rect = r;
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint) {
    m_background = color;
    if (repaint) Invalidate();
}
void CDialogEx::SetBackgroundImage(HBITMAP, int, BOOL, BOOL repaint) {
    if (repaint) Invalidate();
}

// ---------------------------------------------------------------------------
// Data exchange

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id, const wchar_t* className, DWORD style) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!h) {
        UiWindow* rec = FindRecord(m_pDlgWnd->m_hWnd);
        if (rec && rec->onDemand) {
            h = platform::CreateWindowHandle(className, L"", m_pDlgWnd->m_hWnd, Router(),
                                             WS_CHILD | WS_VISIBLE | style, id);
            EnsureRecord(h);
        }
    }
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND h = PrepareCtrl(id, L"Edit", WS_TABSTOP | ES_AUTOHSCROLL);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (!m_bSaveAndValidate) throw DataExchangeFailure{};
    if (HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
        CWnd::FromHandle(h)->SetFocus();
        if (m_bEditLastControl) ::SendMessageW(h, EM_SETSEL, 0, -1);
    }
    throw DataExchangeFailure{};
}

namespace {

std::wstring Trimmed(const std::wstring& s) {
    std::size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    std::size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

// ASCII text of a number, or empty when it has other characters.
std::string Ascii(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) {
        if (c <= 0 || c >= 0x80) return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

bool ParseInteger(const std::wstring& text, long long min, long long max, long long& out) {
    std::string s = Ascii(Trimmed(text));
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseReal(const std::wstring& text, double& out) {
    std::string s = Ascii(Trimmed(text));
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::wstring FormatReal(double v, int digits) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, ec == std::errc() ? p : buf);
    return std::wstring(s.begin(), s.end());
}

template <class T> void TextInteger(CDataExchange* dx, int id, T& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(WindowText(h), static_cast<long long>(std::numeric_limits<T>::min()),
                          static_cast<long long>(std::numeric_limits<T>::max()), v)) {
            AfxMessageBox(L"Please enter an integer.", MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = static_cast<T>(v);
    } else {
        ::SetWindowTextW(h, std::to_wstring(static_cast<long long>(value)).c_str());
    }
}

template <class T> void TextReal(CDataExchange* dx, int id, T& value, int digits) {
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(WindowText(h), v) ||
            (sizeof(T) < sizeof(double) && std::fabs(v) > std::numeric_limits<T>::max())) {
            AfxMessageBox(L"Please enter a number.", MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = static_cast<T>(v);
    } else {
        ::SetWindowTextW(h, FormatReal(static_cast<double>(value), digits).c_str());
    }
}

bool IsDropDownList(HWND h) {
    return (::GetWindowLongW(h, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = WindowText(h);
    else
        ::SetWindowTextW(h, value.GetString());
}
void DDX_Text(CDataExchange* dx, int id, int& value) {
    TextInteger(dx, id, value);
}
void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    TextInteger(dx, id, value);
}
void DDX_Text(CDataExchange* dx, int id, short& value) {
    TextInteger(dx, id, value);
}
void DDX_Text(CDataExchange* dx, int id, BYTE& value) {
    TextInteger(dx, id, value);
}
void DDX_Text(CDataExchange* dx, int id, double& value) {
    TextReal(dx, id, value, 15);
}
void DDX_Text(CDataExchange* dx, int id, float& value) {
    TextReal(dx, id, value, 6);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
    } else {
        if (value < 0 || value > 2) value = 0;
        ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND first = dx->PrepareCtrl(id, L"Button", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON);
    if (!first) return;
    if (dx->m_bSaveAndValidate) value = -1;
    std::vector<HWND> kids = ui::ChildWindows(::GetParent(first));
    auto it = std::find(kids.begin(), kids.end(), first);
    int index = 0;
    for (; it != kids.end(); ++it) {
        if (it != kids.begin() && *it != first && (::GetWindowLongW(*it, GWL_STYLE) & WS_GROUP)) break;
        DWORD type = static_cast<DWORD>(::GetWindowLongW(*it, GWL_STYLE)) & BS_TYPEMASK;
        if (Lower(platform::WindowClassName(*it)) != L"button" ||
            (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON))
            break;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(*it, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageW(*it, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id, L"ComboBox", WS_TABSTOP | CBS_DROPDOWNLIST);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareCtrl(id, L"ComboBox", WS_TABSTOP | CBS_DROPDOWN);
    if (dx->m_bSaveAndValidate) {
        value = WindowText(h);
    } else if (::SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        if (!IsDropDownList(h)) SetRawText(h, value.str());
    }
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareCtrl(id, L"ComboBox", WS_TABSTOP | CBS_DROPDOWN);
    if (dx->m_bSaveAndValidate) {
        value = WindowText(h);
        return;
    }
    LRESULT i = ::SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(value.GetString()));
    if (i != CB_ERR)
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    else if (!IsDropDownList(h))
        SetRawText(h, value.str());
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id, L"ListBox", WS_TABSTOP | LBS_NOTIFY);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

static void LBString(CDataExchange* dx, int id, CString& value, bool exact) {
    HWND h = dx->PrepareCtrl(id, L"ListBox", WS_TABSTOP | LBS_NOTIFY);
    if (dx->m_bSaveAndValidate) {
        int i = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
        value.Empty();
        if (i >= 0) {
            std::wstring t(
                static_cast<std::size_t>(::SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1,
                L'\0');
            ::SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
            t.resize(t.size() - 1);
            value = t;
        }
        return;
    }
    LRESULT i = ::SendMessageW(h, exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(value.GetString()));
    ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}
void DDX_LBString(CDataExchange* dx, int id, CString& value) {
    LBString(dx, id, value, false);
}
void DDX_LBStringExact(CDataExchange* dx, int id, CString& value) {
    LBString(dx, id, value, true);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd) return;
    const wchar_t* cls = control.NativeClassName();
    HWND h = dx->PrepareCtrl(id, cls && *cls ? cls : L"Static", control.NativeDefaultStyle());
    if (h) control.SubclassWindow(h);
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id, L"msctls_trackbar32");
    auto* slider = static_cast<CSliderCtrl*>(CWnd::FromHandle(h));
    if (!slider) return;
    if (dx->m_bSaveAndValidate)
        value = slider->GetPos();
    else
        slider->SetPos(value);
}

// ---------------------------------------------------------------------------
// Validation

namespace {
[[noreturn]] void Refuse(CDataExchange* dx, const std::wstring& text) {
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
    dx->Fail();
}
template <class T> void MinMaxInteger(CDataExchange* dx, T value, T min, T max) {
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    Refuse(dx, L"Please enter an integer between " + std::to_wstring(min) + L" and " + std::to_wstring(max) +
                   L".");
}
} // namespace

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    if (!dx->m_bSaveAndValidate) {
        // Loading: the control takes no more than that many characters.
        if (HWND h = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl)) {
            UINT msg = Lower(platform::WindowClassName(h)) == L"combobox" ? CB_LIMITTEXT : EM_LIMITTEXT;
            ::SendMessageW(h, msg, static_cast<WPARAM>(maxChars), 0);
        }
        return;
    }
    if (value.GetLength() > maxChars)
        Refuse(dx, L"Enter no more than " + std::to_wstring(maxChars) + L" characters.");
}
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
    MinMaxInteger(dx, value, min, max);
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max) {
    MinMaxInteger(dx, value, min, max);
}
void DDV_MinMaxLong(CDataExchange* dx, LONG value, LONG min, LONG max) {
    MinMaxInteger(dx, value, min, max);
}
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD min, DWORD max) {
    MinMaxInteger(dx, value, min, max);
}
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min, double max) {
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    Refuse(dx,
           L"Please enter a number between " + FormatReal(min, 15) + L" and " + FormatReal(max, 15) + L".");
}
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float min, float max) {
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    Refuse(dx, L"Please enter a number between " + FormatReal(min, 6) + L" and " + FormatReal(max, 6) + L".");
}

namespace ui {

bool ReadTypedNumber(const wchar_t* text, double& value) {
    return ParseReal(text ? std::wstring(text) : std::wstring(), value);
}
bool ReadTypedInteger(const wchar_t* text, int& value) {
    long long v = 0;
    if (!ParseInteger(text ? std::wstring(text) : std::wstring(), std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max(), v))
        return false;
    value = static_cast<int>(v);
    return true;
}

namespace {
bool RefuseTyped(CWnd* control, const wchar_t* message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    if (control && control->m_hWnd) {
        control->SetFocus();
        if (Lower(platform::WindowClassName(control->m_hWnd)) == L"edit")
            ::SendMessageW(control->m_hWnd, EM_SETSEL, 0, -1);
    }
    return false;
}
CWnd* DialogField(CWnd* dialog, int id) {
    if (!dialog || !dialog->m_hWnd) return nullptr;
    HWND h = ::GetDlgItem(dialog->m_hWnd, id);
    return h ? CWnd::FromHandle(h) : nullptr;
}
CString FieldText(CWnd* field) {
    return field ? CString(WindowText(field->m_hWnd).c_str()) : CString();
}
void ShowRow(CListCtrl& list, int row) {
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
    list.EnsureVisible(row, FALSE);
}
} // namespace

bool TypedNumber(CWnd* control, const wchar_t* text, double& value) {
    return ReadTypedNumber(text, value) || RefuseTyped(control, L"Please enter a number.");
}
bool TypedInteger(CWnd* control, const wchar_t* text, int& value) {
    return ReadTypedInteger(text, value) || RefuseTyped(control, L"Please enter an integer.");
}
bool FieldNumber(CWnd* dialog, int id, double& value) {
    CWnd* field = DialogField(dialog, id);
    return TypedNumber(field, FieldText(field), value);
}
bool FieldInteger(CWnd* dialog, int id, int& value) {
    CWnd* field = DialogField(dialog, id);
    return TypedInteger(field, FieldText(field), value);
}
bool CellNumber(CListCtrl& list, int row, int column, double& value) {
    const CString text = list.GetItemText(row, column);
    if (ReadTypedNumber(text, value)) return true;
    ShowRow(list, row);
    return TypedNumber(&list, text, value);
}
bool CellInteger(CListCtrl& list, int row, int column, int& value) {
    const CString text = list.GetItemText(row, column);
    if (ReadTypedInteger(text, value)) return true;
    ShowRow(list, row);
    return TypedInteger(&list, text, value);
}

void PaintMinimisedIcon(CWnd& wnd, HICON icon) {
    CPaintDC dc(&wnd);
    wnd.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    wnd.GetClientRect(&client);
    const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, icon);
}

} // namespace ui
