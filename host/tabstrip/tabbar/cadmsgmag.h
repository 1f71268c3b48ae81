// The tracker of the host's drawings: keeps the tab bar in step with the
// open drawings and carries out what the tabs ask of a drawing (activate,
// save, close).
//
// It hears three sources, each of which may come first for one event (a
// closing drawing gives the document reactor, the module's unload message
// and WM_NCDESTROY of its frame): the host entry messages the shell passes
// on (OnAppMessage), the document reactor (TabDocReactor) and the window
// procedure of every drawing frame it subclasses (HookChildFrame). Each
// handler reads the open views afresh, so repeated handling is harmless.
//
// A view stands for its drawing: tabs are matched to drawings by the
// drawing's first view; its document gives the title and the path name.
#pragma once
#pragma GCC visibility push(default)

#include "tabstrip/tabbar/wndtab.h"

#include "base/hostconst.h"
#include "ed/aceditor.h"
#include "ui/app.h"

#include <vector>

class AcApDocument;
class CMDIFrameWnd;

// The bar docked at the bottom of the host frame, holding the tab strip.
class CCustomDialogBar : public CDialogBar {
public:
    static constexpr UINT kTemplateId = 200;
    static constexpr UINT kStripId = 2184;
    // The bar height: "Height" of section "DocChange" (24 by default).
    CCustomDialogBar();
    // Prints "\n 创建对话框条失败!" when the bar cannot be made (no parent,
    // no template, no window).
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
    using CDialogBar::Create;
    CWndTab& Tabs() { return m_tabs; }
    int BarHeight() const { return m_height; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    DECLARE_MESSAGE_MAP()

private:
    CWndTab m_tabs;
    int m_height;
};

class CCadMsgMag {
public:
    CCadMsgMag() = default;
    // Deletes the bar and its tabs.
    ~CCadMsgMag();
    CCadMsgMag(const CCadMsgMag&) = delete;
    CCadMsgMag& operator=(const CCadMsgMag&) = delete;

    // Every host entry message but kUnloadAppMsg.
    void OnAppMessage(AcRx::AppMsgCode msg);
    // Builds the bar with a tab per view (the active view's current) and
    // docks it at the bottom of the host frame (of `frame` when given:
    // null stands for a host without a frame).
    void CreateTabBar(const std::vector<CView*>& views, CView* active);
    void CreateTabBar(const std::vector<CView*>& views, CView* active, CMDIFrameWnd* frame);
    // The first view of every open document, in the host template's order.
    static void CollectViews(std::vector<CView*>& list);
    void RemoveClosedTabs();
    void RefreshTabNames();
    void SelectViewTab(CView* view);
    void ShowTabBar(bool show);

    static void ActivateTab(TabItem* tab);
    static AcApDocument* FindTabDocument(TabItem* tab);
    static void CloseTabDocument(TabItem* tab);
    static void SaveTabDocument(TabItem* tab);

    // The bar (null until made).
    CCustomDialogBar* Bar() const { return m_bar; }

private:
    void AddTab(CView* view);
    CWndTab* Tabs() const;
    CCustomDialogBar* m_bar = nullptr;
};

// The module's one tracker: null outside kInitAppMsg .. kUnloadAppMsg.
CCadMsgMag* TheCadMsgMag();
void SetTheCadMsgMag(CCadMsgMag* tracker);

// The name shown on a tab: the title after its last backslash, without a
// trailing ".dwg" (case-sensitive) when more than that remains.
CString TabNameFromTitle(const wchar_t* title);

// One subclassed drawing frame. Its previous window procedure is kept in the
// window property "CoolMenu_oldProc"; deleting the record puts it back and
// removes the property.
class CChildMDIWndHook {
public:
    explicit CChildMDIWndHook(HWND hwnd) : m_hwnd(hwnd) {}
    ~CChildMDIWndHook();
    CChildMDIWndHook(const CChildMDIWndHook&) = delete;
    CChildMDIWndHook& operator=(const CChildMDIWndHook&) = delete;
    HWND Window() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

inline constexpr wchar_t kOldProcProperty[] = L"CoolMenu_oldProc";

// Subclasses a drawing frame once: WM_SETTEXT renames the tabs, its
// activation makes its tab current, WM_NCDESTROY gives it back its own
// procedure. False when it was not (already hooked, or no procedure).
bool HookChildFrame(HWND frame);
LRESULT CALLBACK ChildFrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the frame is in the table.
bool IsFrameHooked(HWND frame);
int HookedFrameCount();
// Deletes every record (module unload).
void ReleaseFrameHooks();

// The document manager reactor: the tab of the drawing made current
// becomes current; a closed drawing's tab goes once the host reports it
// destroyed.
class TabDocReactor : public AcApDocManagerReactor {
public:
    void documentBecameCurrent(AcApDocument* doc) override;
    void documentDestroyed(const wchar_t* fileName) override;
};

#pragma GCC visibility pop
