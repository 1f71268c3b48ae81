// The command bars site: the suite's menu bar and toolbars from the
// definition file in the installation folder.
#include "editorkit/cmdbars.h"

#include "dbframe/services.h"
#include "editorkit/edutil.h"

#include "base/winconst.h"
#include "db/hostrelease.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "makerlibs/corelib.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/window.h"
#include "xml/propexchange.h"

#include <cstdint>
#include <cwctype>
#include <limits>

namespace Tarvel {

const wchar_t* const CAcadCommandBarsSite::kDefinitionFileName = L"UI.xml";

namespace {

constexpr wchar_t kCreateFailed[] = L"错误：无法创建菜单及工具条。";
constexpr wchar_t kUntouchedRelease[] = L"R17.2";

// The installation folder, ending in a backslash ("" when unknown).
CString installFolder() {
    CApplicationServices* services = getApplicationServices();
    CString folder =
        services ? services->GetInstallFolder() : corelib::GetCoreApplication()->GetInstallFolder();
    if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
    return folder;
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// A folder relative to the installation folder that stays inside it: no
// drive, no leading separator, no ".." component; "" is refused too.
bool isInsideFolder(const CString& folder) {
    const std::wstring text = static_cast<const wchar_t*>(folder);
    if (text.empty() || isSeparator(text[0]) || text.find(L':') != std::wstring::npos) return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        if (text.compare(start, end - start, L"..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// A file name without any folder part.
bool isPlainFileName(const CString& name) {
    const std::wstring text = static_cast<const wchar_t*>(name);
    if (text.empty() || text == L"." || text == L"..") return false;
    for (wchar_t c : text)
        if (isSeparator(c) || c == L':') return false;
    return true;
}

CString upper(const CString& text) {
    CString out = text;
    out.MakeUpper();
    return out;
}

// The size and depth of a bitmap file; false when it is none.
bool readBitmap(const CString& path, CCommandBarImage& image) {
    corelib::CByteBuffer buffer;
    if (!corelib::LoadFileIntoBuffer(buffer, path)) return false;
    const std::vector<unsigned char>& b = buffer.Bytes();
    if (b.size() < 30 || b[0] != 'B' || b[1] != 'M') return false;
    auto int32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(b[at + 3]) << 24));
    };
    const int width = int32(18), height = int32(22);
    const int depth = b[28] | (b[29] << 8);
    // A height of the least 32-bit value has no size (its negation overflows).
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) return false;
    image.width = width;
    image.height = height < 0 ? -height : height;
    image.asIcon = depth != 32;
    return true;
}

std::unique_ptr<CCommandBarControl> makeControl(const CString& cls) {
    if (cls == L"CAcadControlButton") return std::make_unique<CAcadControlButton>();
    if (cls == L"Popup") return std::make_unique<CCommandBarControl>(CCommandBarControl::kPopup);
    if (cls == L"Button") return std::make_unique<CCommandBarControl>(CCommandBarControl::kButton);
    return nullptr;
}

void loadControls(CXTPPropExchange* px, std::vector<std::unique_ptr<CCommandBarControl>>& controls) {
    CXTPPropExchangeEnumeratorPtr items(px->GetEnumerator(L"Control"));
    if (!items) return;
    POSITION pos = items->GetPosition();
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        CString cls;
        PX_String(&item, L"Class", cls, L"");
        cls.Trim();
        std::unique_ptr<CCommandBarControl> control = makeControl(cls);
        if (!control) continue; // a class the bars do not know
        control->DoPropExchange(&item);
        controls.push_back(std::move(control));
    }
}

std::unique_ptr<CCommandBar> loadBar(CXTPPropExchange* px, bool menuBar) {
    auto bar = std::make_unique<CCommandBar>(menuBar);
    PX_String(px, L"Title", bar->m_title, L"");
    PX_Bool(px, L"Visible", bar->m_visible, true);
    loadControls(px, bar->m_controls);
    return bar;
}

void collectAll(const std::vector<std::unique_ptr<CCommandBarControl>>& controls,
                std::vector<CCommandBarControl*>& out) {
    for (const auto& control : controls) {
        out.push_back(control.get());
        collectAll(control->m_controls, out);
    }
}

} // namespace

// --- controls ---------------------------------------------------------------

CCommandBarControl::~CCommandBarControl() = default;

void CCommandBarControl::DoPropExchange(CXTPPropExchange* px) {
    PX_String(px, L"Caption", m_caption, L"");
    PX_Bool(px, L"Visible", m_visible, true);
    if (m_type == kPopup && px->IsLoading()) loadControls(px, m_controls);
}

void CCommandBarControl::CopyTo(CCommandBarControl& copy) const {
    copy.m_id = m_id;
    copy.m_caption = m_caption;
    copy.m_visible = m_visible;
    copy.m_enabled = m_enabled;
    for (const auto& control : m_controls)
        copy.m_controls.emplace_back(control->Clone());
}

CCommandBarControl* CCommandBarControl::Clone() const {
    auto* copy = new CCommandBarControl(m_type);
    CopyTo(*copy);
    return copy;
}

void CAcadControlButton::DoPropExchange(CXTPPropExchange* px) {
    CCommandBarControl::DoPropExchange(px);
    PX_String(px, L"Command", m_command, L"");
    PX_String(px, L"SmallImage", m_smallImage, L"");
    PX_String(px, L"LargeImage", m_largeImage, L"");
}

CCommandBarControl* CAcadControlButton::Clone() const {
    auto* copy = new CAcadControlButton;
    CopyTo(*copy);
    copy->m_command = m_command;
    copy->m_smallImage = m_smallImage;
    copy->m_largeImage = m_largeImage;
    return copy;
}

// --- the site ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAcadCommandBarsSite, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAcadCommandBarsSite::CAcadCommandBarsSite() = default;

CAcadCommandBarsSite::~CAcadCommandBarsSite() {
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CAcadCommandBarsSite::CreateSite() {
    const RECT none{0, 0, 0, 0};
    return CreateEx(0, L"Static", L"", WS_CHILD, none, acedGetAcadFrame(), 0);
}

int CAcadCommandBarsSite::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    const CString path = installFolder() + kDefinitionFileName;
    if (!LoadUiFile(path)) {
        ::MessageBox(acedGetAcadFrame() ? acedGetAcadFrame()->GetSafeHwnd() : nullptr, kCreateFailed, nullptr,
                     MB_OK | MB_ICONERROR);
        return -1;
    }
    NumberButtons();
    LoadImages();
    if (m_menuBar) m_menuBar->m_owner = this;
    for (const auto& bar : m_toolBars)
        bar->m_owner = this;
    if (CString(acdbHostReleaseText()) != kUntouchedRelease) BringBarsToTop();
    LoadArrangement();
    UpdateButtons();
    return 0;
}

void CAcadCommandBarsSite::OnDestroy() {
    SaveArrangement();
    CWnd::OnDestroy();
}

bool CAcadCommandBarsSite::LoadUiFile(const wchar_t* path) {
    if (!path || !corelib::FileExists(path)) return false;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, L"Settings");
    if (!px.LoadFromFile(path) || !px.OnBeforeExchange()) return false;
    px.SetCompactMode(TRUE);
    if (!px.IsSectionExists(L"CommandBars")) return false;
    CXTPPropExchangeSection bars(&px, L"CommandBars");
    PX_String(&bars, L"ProfileName", m_profileName, L"");
    PX_String(&bars, L"ResourceFile", m_resourceFolder, L"");
    m_profileName.Trim();
    m_resourceFolder.Trim();
    m_menuBar.reset();
    m_toolBars.clear();
    {
        CXTPPropExchangeEnumeratorPtr menus(bars->GetEnumerator(L"MenuBar"));
        POSITION pos = menus ? menus->GetPosition() : nullptr;
        if (pos) {
            CXTPPropExchangeSection menu(menus->GetNext(pos));
            m_menuBar = loadBar(&menu, true);
        }
    }
    CXTPPropExchangeEnumeratorPtr tools(bars->GetEnumerator(L"ToolBar"));
    POSITION pos = tools ? tools->GetPosition() : nullptr;
    while (pos) {
        CXTPPropExchangeSection tool(tools->GetNext(pos));
        m_toolBars.push_back(loadBar(&tool, false));
    }
    return true;
}

std::vector<CCommandBarControl*> CAcadCommandBarsSite::TopLevelControls() const {
    std::vector<CCommandBarControl*> out;
    if (m_menuBar)
        for (const auto& control : m_menuBar->m_controls)
            out.push_back(control.get());
    for (const auto& bar : m_toolBars)
        for (const auto& control : bar->m_controls)
            out.push_back(control.get());
    return out;
}

void CAcadCommandBarsSite::NumberButtons() {
    for (CCommandBarControl* control : TopLevelControls())
        if (dynamic_cast<CAcadControlButton*>(control)) control->m_id = m_nextId++;
}

void CAcadCommandBarsSite::LoadImages() {
    // The references grouped by folder (compared without regard to case).
    struct Folder {
        CString path;
        std::vector<std::pair<UINT, CString>> images; // control id, file name
    };
    std::map<CString, Folder> folders;
    const CString install = installFolder();
    auto add = [&](UINT id, const CString& reference) {
        CString folder = m_resourceFolder, name = reference;
        const int comma = reference.Find(L',');
        if (comma >= 0) {
            folder = reference.Left(comma);
            name = reference.Mid(comma + 1);
        }
        folder.Trim();
        name.Trim();
        if (name.IsEmpty() || !isInsideFolder(folder) || !isPlainFileName(name)) return;
        Folder& entry = folders[upper(folder)];
        if (entry.path.IsEmpty()) entry.path = install + folder;
        entry.images.emplace_back(id, name);
    };
    for (CCommandBarControl* control : TopLevelControls()) {
        auto* button = dynamic_cast<CAcadControlButton*>(control);
        if (!button) continue;
        add(button->m_id, button->m_smallImage);
        add(button->m_id, button->m_largeImage);
    }
    for (auto& [key, folder] : folders) {
        // One read of the folder: its bitmap files by upper-case name.
        CString base = folder.path;
        if (base.Right(1) != L"\\" && base.Right(1) != L"/") base += L"\\";
        std::map<CString, CString> files;
        WIN32_FIND_DATA found{};
        HANDLE find = FindFirstFile(base + L"*", &found);
        ++m_folderReads;
        if (find == INVALID_HANDLE_VALUE) continue; // a missing folder: no images from it
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                files[upper(found.cFileName)] = base + found.cFileName;
        } while (FindNextFile(find, &found));
        FindClose(find);
        for (const auto& [id, name] : folder.images) {
            const auto file = files.find(upper(name));
            CCommandBarImage image;
            if (file != files.end() && readBitmap(file->second, image)) m_images[id].push_back(image);
        }
    }
}

std::vector<CCommandBarImage> CAcadCommandBarsSite::GetImages(UINT id) const {
    const auto it = m_images.find(id);
    return it == m_images.end() ? std::vector<CCommandBarImage>{} : it->second;
}

void CAcadCommandBarsSite::BringBarsToTop() {
    m_broughtToTop = true;
    CWnd* frame = acedGetAcadFrame();
    if (!frame) return;
    for (CWnd* child = frame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        wchar_t cls[64] = {};
        GetClassNameW(child->GetSafeHwnd(), cls, 64);
        if (CString(cls) != L"AfxControlBar" || (child->GetDlgCtrlID() & 0xFFFF) != 0) continue;
        child->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // to the top
        break;
    }
}

CString CAcadCommandBarsSite::GetProfileKey() const {
    CString key;
    key.Format(L"Tarvel\\UI\\%s\\CommandBars", static_cast<const wchar_t*>(m_profileName));
    return key;
}

void CAcadCommandBarsSite::LoadArrangement() {
    const CString key = GetProfileKey();
    for (std::size_t i = 0; i < m_toolBars.size(); ++i) {
        CString name;
        name.Format(L"Bar%d", static_cast<int>(i));
        unsigned int visible = 0;
        if (corelib::RegReadDword(HKEY_CURRENT_USER, key, name, visible))
            m_toolBars[i]->m_visible = visible != 0;
    }
}

void CAcadCommandBarsSite::SaveArrangement() const {
    const CString key = GetProfileKey();
    for (std::size_t i = 0; i < m_toolBars.size(); ++i) {
        CString name;
        name.Format(L"Bar%d", static_cast<int>(i));
        corelib::RegWriteDword(HKEY_CURRENT_USER, key, name, m_toolBars[i]->m_visible ? 1 : 0);
    }
}

void CAcadCommandBarsSite::UpdateButtons() {
    const bool open = acDocManagerPtr() && acDocManagerPtr()->curDocument() != nullptr;
    std::vector<CCommandBarControl*> all;
    if (m_menuBar) collectAll(m_menuBar->m_controls, all);
    for (const auto& bar : m_toolBars)
        collectAll(bar->m_controls, all);
    for (CCommandBarControl* control : all)
        if (control->m_id >= kFirstCommandId) control->m_enabled = open;
}

CCommandBarControl* CAcadCommandBarsSite::FindControl(UINT id) const {
    std::vector<CCommandBarControl*> all;
    if (m_menuBar) collectAll(m_menuBar->m_controls, all);
    for (const auto& bar : m_toolBars)
        collectAll(bar->m_controls, all);
    for (CCommandBarControl* control : all)
        if (control->m_id == id && control->m_visible) return control;
    return nullptr;
}

bool CAcadCommandBarsSite::ExecuteButton(UINT id) {
    auto* button = dynamic_cast<CAcadControlButton*>(FindControl(id));
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* doc = manager ? manager->curDocument() : nullptr;
    if (!button || !doc) return false;
    cancelActiveCommands();
    manager->sendStringToExecute(doc, button->m_command, true, false, false);
    if (CWnd* frame = acedGetAcadFrame()) frame->SetFocus();
    if (CView* view = acedGetAcadDwgView()) view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    return true;
}

BOOL CAcadCommandBarsSite::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (ExecuteButton(LOWORD(wParam))) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

} // namespace Tarvel
