// The host's windows and pickers.
#include "hostui/hostwnd.h"

#include "base/guard.h"
#include "base/interaction.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aceditor.h"
#include "hostui/automation.h"
#include "hostui/palette.h"
#include "ui/driver.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

namespace {

void record(const std::wstring& line) {
    platform::Interaction::Instance().Record(line);
}

// The command-line window: records Enter and Esc sent to it; characters
// typed before an Enter are recorded with it ("[command line] typed ...").
class CommandLineWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR && (wParam == 13 || wParam == 27)) {
            if (wParam == 13 && !m_typed.empty()) record(L"[command line] typed " + m_typed);
            m_typed.clear();
            record(wParam == 13 ? L"[command line] enter" : L"[command line] esc");
            return 0;
        }
        if (message == WM_CHAR) {
            if (wParam == 8) {
                if (!m_typed.empty()) m_typed.pop_back();
            } else if (wParam >= 32) {
                m_typed += static_cast<wchar_t>(wParam);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::wstring m_typed;
};

// The drawing view passes typed characters on to the command line; it goes
// with its window.
class DrawingView : public CView {
public:
    CWnd* commandLine = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR && commandLine) return commandLine->SendMessage(message, wParam, lParam);
        return CView::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }
};

// One open drawing's windows: its child frame (which deletes itself with its
// window) and the view in it, kept by handle (a module may destroy them).
struct DrawingWindows {
    AcApDocument* doc = nullptr;
    HWND frame = nullptr;
    HWND view = nullptr;
};

CView* viewOf(const DrawingWindows& d) {
    return dynamic_cast<CView*>(CWnd::FromHandlePermanent(d.view));
}

struct HostWindows;
void activateDrawing(HostWindows& w, AcApDocument* doc);

// The MDI client: WM_MDIACTIVATE with a child frame's handle makes its
// drawing current; its child frames fill it.
class MdiClientWnd : public CWnd {
public:
    HostWindows* host = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The host frame: File > Save runs the host's QSAVE.
class HostFrame : public CMDIFrameWnd {
public:
    // The host's windows own the frame.
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == ID_FILE_SAVE) {
            if (AcApDocument* doc = acDocManager->curDocument())
                acDocManager->sendStringToExecute(doc, L"_.QSAVE\n", false, false, true);
            return TRUE;
        }
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    }
};

// The host's application: its automation interface is the host's
// application object.
class HostWinApp : public CWinApp {
public:
    HostWinApp() : CWinApp(L"CAD host") {}
    ~HostWinApp() override {
        if (mDispatch) mDispatch->Release();
    }
    IDispatch* GetIDispatch(BOOL bAddRef) override {
        if (!mDispatch) mDispatch = hostui::AcadApplicationObject();
        if (mDispatch && bAddRef) mDispatch->AddRef();
        return mDispatch;
    }

private:
    IDispatch* mDispatch = nullptr;
};

struct HostWindows {
    HostFrame* frame = nullptr;
    MdiClientWnd* client = nullptr;
    CommandLineWnd* commandLine = nullptr;
    CWinApp* app = nullptr;
    // The host application's document template.
    CDocTemplate documents;
    // The open drawings' windows, in opening order.
    std::vector<DrawingWindows> drawings;
    HWND active = nullptr;
};

HostWindows* gWindows = nullptr;

void syncDrawings(HostWindows& w);

HostWindows& windows() {
    if (!gWindows) {
        auto* h = new HostWindows;
        gWindows = h;
        h->frame = new HostFrame;
        h->frame->Create(nullptr, L"CAD host", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        h->client = new MdiClientWnd;
        h->client->host = h;
        h->client->CreateEx(0, L"MDIClient", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 560}, h->frame,
                            AFX_IDW_PANE_FIRST);
        h->frame->m_hWndMDIClient = h->client->GetSafeHwnd();
        h->commandLine = new CommandLineWnd;
        h->commandLine->Create(nullptr, L"Command Line", WS_CHILD | WS_VISIBLE, RECT{0, 560, 800, 600},
                               h->frame, 0xE901);
        // A program without an application object of its own has the host's,
        // whose main window is the frame.
        if (!AfxGetApp()) {
            h->app = new HostWinApp;
            h->app->m_pMainWnd = h->frame;
        }
        syncDrawings(*h);
    }
    return *gWindows;
}

DrawingWindows* findDrawing(HostWindows& w, AcApDocument* doc) {
    for (auto& d : w.drawings)
        if (d.doc == doc) return &d;
    return nullptr;
}

// Makes the child frame and view of an open drawing (hidden until active).
void addDrawing(HostWindows& w, AcApDocument* doc) {
    CDocument* document = doc ? doc->cDoc() : nullptr;
    if (!document || findDrawing(w, doc)) return;
    CRect area;
    w.client->GetClientRect(&area);
    auto* frame = new CMDIChildWnd;
    if (!frame->Create(nullptr, document->GetTitle(), WS_CHILD | WS_OVERLAPPEDWINDOW, area, w.client)) {
        delete frame;
        return;
    }
    auto* view = new DrawingView;
    view->commandLine = w.commandLine;
    view->Create(nullptr, document->GetTitle(), WS_CHILD | WS_VISIBLE, RECT{0, 0, area.Width(), area.Height()},
                 frame, AFX_IDW_PANE_FIRST);
    document->AddView(view);
    frame->SetActiveView(view);
    w.documents.AddDocument(document);
    w.drawings.push_back({doc, frame->GetSafeHwnd(), view->GetSafeHwnd()});
}

// Destroys a closing drawing's windows (WM_NCDESTROY reaches its frame's
// window procedure, a module's own included).
void removeDrawing(HostWindows& w, AcApDocument* doc) {
    DrawingWindows* d = findDrawing(w, doc);
    if (!d) return;
    const HWND frame = d->frame;
    std::erase_if(w.drawings, [&](const DrawingWindows& x) { return x.doc == doc; });
    if (CDocument* document = doc->cDoc()) w.documents.RemoveDocument(document);
    if (w.active == frame) w.active = nullptr;
    if (::IsWindow(frame)) ::DestroyWindow(frame);
}

// The windows follow the open drawings: one child frame each, the current
// one active.
void syncDrawings(HostWindows& w) {
    std::vector<AcApDocument*> open;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        open.push_back(it->document());
    delete it;
    std::vector<AcApDocument*> closed;
    for (const auto& d : w.drawings)
        if (std::find(open.begin(), open.end(), d.doc) == open.end() || !::IsWindow(d.view))
            closed.push_back(d.doc);
    for (AcApDocument* doc : closed)
        removeDrawing(w, doc);
    for (AcApDocument* doc : open)
        addDrawing(w, doc);
    activateDrawing(w, acDocManager->curDocument());
}

void activateDrawing(HostWindows& w, AcApDocument* doc) {
    DrawingWindows* d = doc ? findDrawing(w, doc) : nullptr;
    if (!d) return;
    HWND before = ::IsWindow(w.active) ? w.active : nullptr;
    HWND next = d->frame;
    if (before == next) return;
    w.active = next;
    if (before) ::ShowWindow(before, SW_HIDE);
    ::ShowWindow(next, SW_SHOW);
    if (before) ::SendMessage(before, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(before), reinterpret_cast<LPARAM>(next));
    if (::IsWindow(next))
        ::SendMessage(next, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(before), reinterpret_cast<LPARAM>(next));
}

LRESULT MdiClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MDIACTIVATE && host) {
        for (const auto& d : host->drawings)
            if (d.frame == reinterpret_cast<HWND>(wParam)) {
                acDocManager->activateDocument(d.doc);
                return 0;
            }
        return 0;
    }
    if (message == WM_SIZE && host) {
        CRect area;
        GetClientRect(&area);
        for (const auto& d : host->drawings)
            if (CWnd* frame = CWnd::FromHandlePermanent(d.frame)) frame->MoveWindow(&area);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The host hears of the drawings opening, becoming current and closing.
class HostDocReactor : public AcApDocManagerReactor {
public:
    void documentCreated(AcApDocument* doc) override {
        if (gWindows) addDrawing(*gWindows, doc);
    }
    void documentBecameCurrent(AcApDocument* doc) override {
        if (!gWindows) return;
        if (!findDrawing(*gWindows, doc)) syncDrawings(*gWindows);
        activateDrawing(*gWindows, doc);
    }
    void documentToBeDestroyed(AcApDocument* doc) override {
        if (gWindows) removeDrawing(*gWindows, doc);
    }
};

// Messages taken from the queue for the host's windows go through the
// module hooks first.
bool hostQueueFilter(MSG* msg) {
    if (!gWindows || !msg->hwnd) return false;
    HWND frame = gWindows->frame->GetSafeHwnd();
    if (msg->hwnd != frame && !::IsChild(frame, msg->hwnd)) return false;
    return hostui::FilterHostMessage(msg);
}

[[maybe_unused]] const bool gHostHooks = [] {
    acedEditor->addDocManagerReactor(new HostDocReactor);
    ui::SetQueueFilter(hostQueueFilter);
    return true;
}();

std::wstring trim(const std::wstring& s) {
    std::size_t b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos) return {};
    std::size_t e = s.find_last_not_of(L" \t");
    return s.substr(b, e - b + 1);
}

std::wstring lower(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The next picker step split into its word and the rest; nullopt when the
// user cancelled (or the script ran dry).
struct Step {
    std::wstring word, rest, text;
};
std::optional<Step> nextStep(const std::wstring& shown) {
    record(shown);
    auto step = platform::Interaction::Instance().Next(L"dialog", shown);
    if (!step) {
        record(L"  -> cancel");
        return std::nullopt;
    }
    std::wstring t = trim(*step);
    std::size_t sp = t.find_first_of(L" \t");
    Step s{lower(t.substr(0, sp)), sp == std::wstring::npos ? L"" : trim(t.substr(sp)), *step};
    if (s.word == L"cancel") {
        record(L"  -> cancel");
        return std::nullopt;
    }
    return s;
}

bool fail(const std::wstring& shown, const Step& s, const std::wstring& why) {
    record(L"[dialog error] " + shown + L": " + s.text + L": " + why);
    record(L"  -> cancel");
    return false;
}

bool parseInt(const std::wstring& text, long& v) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    v = std::wcstol(text.c_str(), &end, 10);
    return end && *end == 0;
}

// "color ..." answers: an index (0..256, bylayer, byblock) or R,G,B.
bool parseColor(const std::wstring& shown, const Step& s, bool allowMeta, AcCmColor& out) {
    if (s.word != L"color") return fail(shown, s, L"the colour dialog needs \"color N\" or \"color R,G,B\"");
    std::wstring v = lower(s.rest);
    long index = -1;
    if (v == L"bylayer")
        index = 256;
    else if (v == L"byblock")
        index = 0;
    else if (v.find(L',') != std::wstring::npos) {
        long rgb[3];
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t comma = v.find(L',', start);
            if ((i < 2) != (comma != std::wstring::npos)) return fail(shown, s, L"a colour is R,G,B");
            if (!parseInt(
                    trim(v.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)),
                    rgb[i]) ||
                rgb[i] < 0 || rgb[i] > 255)
                return fail(shown, s, L"each of R,G,B is 0 to 255");
            start = comma + 1;
        }
        out.setRGB(static_cast<Adesk::UInt8>(rgb[0]), static_cast<Adesk::UInt8>(rgb[1]),
                   static_cast<Adesk::UInt8>(rgb[2]));
        return true;
    } else if (!parseInt(v, index) || index < 0 || index > 256) {
        return fail(shown, s, L"a colour index is 0 to 256");
    }
    if ((index == 0 || index == 256) && !allowMeta)
        return fail(shown, s, L"by layer and by block are not offered");
    out.setColorIndex(static_cast<Adesk::UInt16>(index));
    return true;
}

std::wstring describe(const AcCmColor& c) {
    if (c.isByColor())
        return std::to_wstring(c.red()) + L"," + std::to_wstring(c.green()) + L"," +
               std::to_wstring(c.blue());
    return std::to_wstring(c.colorIndex());
}

} // namespace

// ---------------------------------------------------------------------------

CMDIFrameWnd* acedGetAcadFrame() {
    return windows().frame;
}
CView* acedGetAcadDwgView() {
    HostWindows& w = windows();
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return nullptr;
    DrawingWindows* d = findDrawing(w, doc);
    if (!d || !::IsWindow(d->view)) {
        syncDrawings(w);
        d = findDrawing(w, doc);
    }
    return d ? viewOf(*d) : nullptr;
}
CWnd* acedGetAcadDockCmdLine() {
    return windows().commandLine;
}
CWnd* acedGetAcadTextCmdLine() {
    return windows().commandLine;
}
HWND adsw_acadMainWnd() {
    return windows().frame->GetSafeHwnd();
}
HWND adsw_acadDocWnd() {
    CView* view = acedGetAcadDwgView();
    return view ? view->GetSafeHwnd() : nullptr;
}
CWinApp* acedGetAcadWinApp() {
    HostWindows& w = windows();
    CWinApp* app = AfxGetApp();
    if (!app) {
        // The program's application object is gone: the host's own again.
        if (!w.app) {
            w.app = new HostWinApp;
            w.app->m_pMainWnd = w.frame;
        }
        app = w.app;
    }
    app->AddDocTemplate(&w.documents);
    return app;
}

// ---------------------------------------------------------------------------
// Pickers.

bool acedSetColorDialog(int& nColor, bool allowMetaColor, int curLayerColor) {
    std::wstring shown = L"[color dialog] " + std::to_wstring(nColor);
    auto step = nextStep(shown);
    if (!step) return false;
    AcCmColor c;
    if (!parseColor(shown, *step, allowMetaColor, c)) return false;
    nColor = c.colorIndex();
    record(L"  -> " + std::to_wstring(nColor));
    (void)curLayerColor;
    return true;
}

bool acedSetColorDialogTrueColor(AcCmColor& color, bool allowMetaColor, const AcCmColor&, int) {
    std::wstring shown = L"[color dialog] " + describe(color);
    auto step = nextStep(shown);
    if (!step) return false;
    AcCmColor c;
    if (!parseColor(shown, *step, allowMetaColor, c)) return false;
    color = c;
    record(L"  -> " + describe(color));
    return true;
}

bool acedLinetypeDialog(AcDbObjectId, bool includeByBlockByLayer, wchar_t*& newName, AcDbObjectId& newId) {
    const std::wstring shown = L"[linetype dialog]";
    auto step = nextStep(shown);
    if (!step) return false;
    if (step->word != L"linetype" || step->rest.empty())
        return fail(shown, *step, L"the linetype dialog needs \"linetype NAME\"");
    std::wstring name = step->rest;
    std::wstring up = name;
    for (auto& c : up)
        c = static_cast<wchar_t>(std::towupper(c));
    bool meta = up == L"BYLAYER" || up == L"BYBLOCK";
    if (meta && !includeByBlockByLayer) return fail(shown, *step, L"by layer and by block are not offered");
    AcDbObjectId id;
    if (AcDbDatabase* db = acdbCurDwg()) {
        AcDbLinetypeTable* table = nullptr;
        if (db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk && table) {
            if (table->getAt(name.c_str(), id) != Acad::eOk) id = AcDbObjectId();
            table->close();
        }
        if (id.isNull() && !meta) return fail(shown, *step, L"no such linetype in the drawing");
    }
    newId = id;
    newName = new wchar_t[name.size() + 1];
    std::wmemcpy(newName, name.c_str(), name.size() + 1);
    record(L"  -> " + name);
    return true;
}

bool acedLineWeightDialog(AcDb::LineWeight oldWeight, bool includeByBlockByLayer,
                          AcDb::LineWeight& newWeight) {
    const std::wstring shown = L"[lineweight dialog] " + std::to_wstring(static_cast<int>(oldWeight));
    auto step = nextStep(shown);
    if (!step) return false;
    if (step->word != L"lineweight")
        return fail(shown, *step, L"the lineweight dialog needs \"lineweight N\"");
    std::wstring v = lower(step->rest);
    long w = 0;
    if (v == L"bylayer")
        w = AcDb::kLnWtByLayer;
    else if (v == L"byblock")
        w = AcDb::kLnWtByBlock;
    else if (v == L"default")
        w = AcDb::kLnWtByLwDefault;
    else if (!parseInt(v, w))
        return fail(shown, *step, L"a lineweight is a number of hundredths of a millimetre");
    static const int valid[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    bool ok = w == AcDb::kLnWtByLayer || w == AcDb::kLnWtByBlock || w == AcDb::kLnWtByLwDefault;
    for (int x : valid)
        ok = ok || x == w;
    if (!ok) return fail(shown, *step, L"not one of the host's lineweights");
    // Without by layer and by block the list still holds the weight the
    // dialog opened on, so that one can be chosen again whatever it is.
    if ((w == AcDb::kLnWtByLayer || w == AcDb::kLnWtByBlock) && !includeByBlockByLayer && w != oldWeight)
        return fail(shown, *step, L"by layer and by block are not offered");
    newWeight = static_cast<AcDb::LineWeight>(w);
    record(L"  -> " + std::to_wstring(w));
    return true;
}

// ---------------------------------------------------------------------------
// Message hooks.

namespace {
struct Hooks {
    std::vector<AcedFilterWinMsgFn> filters;
    std::vector<AcedWatchWinMsgFn> watchers;
    std::vector<std::pair<std::wstring, std::wstring>> tabs;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}
template <class F> bool add(std::vector<F>& list, F fn) {
    if (!fn || std::find(list.begin(), list.end(), fn) != list.end()) return false;
    list.push_back(fn);
    return true;
}
template <class F> bool remove(std::vector<F>& list, F fn) {
    auto it = std::find(list.begin(), list.end(), fn);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
} // namespace

bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn fn) {
    return add(hooks().filters, fn);
}
bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn fn) {
    return remove(hooks().filters, fn);
}
bool acedRegisterWatchWinMsg(AcedWatchWinMsgFn fn) {
    return add(hooks().watchers, fn);
}
bool acedRemoveWatchWinMsg(AcedWatchWinMsgFn fn) {
    return remove(hooks().watchers, fn);
}
bool acedRegisterExtendedTab(const wchar_t* appName, const wchar_t* dialogName) {
    if (!appName || !dialogName) return false;
    hooks().tabs.emplace_back(appName, dialogName);
    return true;
}

namespace hostui {
bool FilterHostMessage(MSG* msg) {
    if (!msg) return false;
    // Copies: a hook may remove itself while it runs. A module's hook that
    // throws is reported and counts as not taking the message.
    auto watchers = hooks().watchers;
    for (auto fn : watchers)
        platform::GuardedCall(L"window message watcher", [&] { fn(msg); });
    auto filters = hooks().filters;
    for (auto fn : filters) {
        bool taken = false;
        platform::GuardedCall(L"window message filter", [&] { taken = fn(msg); });
        if (taken) return true;
    }
    return false;
}
std::vector<std::pair<std::wstring, std::wstring>> ExtendedTabs() {
    return hooks().tabs;
}
} // namespace hostui
