// CWnd and the message map: windows of the headless window table driven by
// C++ objects.
//
// Every CWnd that owns a window owns an entry of the window table
// (platform::CreateWindowHandle); the entry's procedure hands each message to
// the CWnd's WindowProc, which looks the message up in the class's message map
// (and its bases'), calls the virtual OnCommand/OnNotify for WM_COMMAND and
// WM_NOTIFY, and passes what nobody handles to DefWindowProc: the built-in
// behaviour of the window class (a button keeps its check, a combo box its
// list) and then the table's default procedure (window text, WM_CLOSE).
//
// Geometry is kept as state: windows have no frame, so a window's client area
// is its whole rectangle, and a child's rectangle is in its parent's client
// coordinates. The screen is 1920 by 1080 pixels at 96 dots per inch.
//
// Message maps: BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP() in the
// class's source file, DECLARE_MESSAGE_MAP() in its declaration. Handlers are
// named as &Class::Member; each entry macro checks the handler's signature at
// compile time:
//   ON_COMMAND / ON_BN_CLICKED / ON_CBN_* / ON_EN_* / ON_LBN_* / ON_CONTROL: void ()
//   ON_COMMAND_RANGE / ON_CONTROL_RANGE:                                   void (UINT id)
//   ON_NOTIFY(code, id, f) / ON_NOTIFY_RANGE(code, first, last, f):        void (NMHDR*, LRESULT*)
//                                                       (the range form: void (UINT id, NMHDR*, LRESULT*))
//   ON_MESSAGE(msg, f) / ON_REGISTERED_MESSAGE:                            LRESULT (WPARAM, LPARAM)
//   ON_WM_TIMER, ON_WM_CLOSE, ON_WM_DESTROY, ON_WM_PAINT, ON_WM_SIZE ...:  the member of the usual name.
//
// Notification reflection: a parent that gets WM_COMMAND or WM_NOTIFY from a
// child control with a CWnd of its own first offers it to that child
// (OnChildNotify). The child answers through entries of its own map:
//   ON_CONTROL_REFLECT(code, f) / ON_BN_CLICKED_REFLECT ...:  void ()
//   ON_CONTROL_REFLECT_EX(code, f):                             BOOL ()
//   ON_NOTIFY_REFLECT(code, f):                                 void (NMHDR*, LRESULT*)
//   ON_NOTIFY_REFLECT_EX(code, f):                              BOOL (NMHDR*, LRESULT*)
// A plain entry takes the notification: the parent's map does not see it. An
// _EX handler returning FALSE lets the parent handle it as well. The
// reflected messages are OCM_COMMAND and OCM_NOTIFY (WM_REFLECT_BASE plus the
// message); sending one of them to a CWnd directly reaches the same entries.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "mfc/rect.h"
#include "ui/commctrl.h"
#include "win/window.h"
#include "win/windowclass.h"

typedef CREATESTRUCT* LPCREATESTRUCT;
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
typedef int* LPINT;
struct __POSITION;
typedef __POSITION* POSITION;

#ifndef afx_msg
#define afx_msg
#endif

class CCmdTarget;
struct IDispatch;
class CWnd;
class CFrameWnd;
class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
class CBrush;

// One message-map entry: the message (WM_COMMAND and WM_NOTIFY entries also
// carry the notification code and the control id range) and the call.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    LRESULT* pResult;
};
typedef LRESULT (*AFX_PMSG_THUNK)(CCmdTarget* target, AFX_MSGCALL& call);
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_PMSG_THUNK pfn;
};
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const ::AFX_MSGMAP* GetThisMessageMap();                                                          \
    const ::AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const ::AFX_MSGMAP* theClass::GetMessageMap() const {                                                    \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const ::AFX_MSGMAP* theClass::GetThisMessageMap() {                                                      \
        typedef theClass ThisClass;                                                                          \
        typedef baseClass TheBaseClass;                                                                      \
        static const ::AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const ::AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};          \
    return &messageMap;                                                                                      \
    }

#define AFX_MSG_THIS(t) static_cast<ThisClass*>(t)

// WM_COMMAND entries.
#define ON_CONTROL(code, nID, memberFxn)                                                                     \
    {::WM_COMMAND, (UINT)(code), (UINT)(nID), (UINT)(nID), +[](CCmdTarget* t, ::AFX_MSGCALL&) -> LRESULT {   \
         (AFX_MSG_THIS(t)->*(memberFxn))();                                                                  \
         return 0;                                                                                           \
     }},
#define ON_CONTROL_RANGE(code, nID, nIDLast, memberFxn)                                                      \
    {::WM_COMMAND, (UINT)(code), (UINT)(nID), (UINT)(nIDLast),                                               \
     +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                                                       \
         (AFX_MSG_THIS(t)->*(memberFxn))(c.id);                                                              \
         return 0;                                                                                           \
     }},
#define ON_COMMAND(nID, memberFxn) ON_CONTROL(0, nID, memberFxn)
#define ON_COMMAND_RANGE(nID, nIDLast, memberFxn) ON_CONTROL_RANGE(0, nID, nIDLast, memberFxn)
#define ON_BN_CLICKED(nID, memberFxn) ON_CONTROL(::BN_CLICKED, nID, memberFxn)
#define ON_BN_DOUBLECLICKED(nID, memberFxn) ON_CONTROL(::BN_DOUBLECLICKED, nID, memberFxn)
#define ON_BN_SETFOCUS(nID, memberFxn) ON_CONTROL(::BN_SETFOCUS, nID, memberFxn)
#define ON_BN_KILLFOCUS(nID, memberFxn) ON_CONTROL(::BN_KILLFOCUS, nID, memberFxn)
#define ON_EN_CHANGE(nID, memberFxn) ON_CONTROL(::EN_CHANGE, nID, memberFxn)
#define ON_EN_UPDATE(nID, memberFxn) ON_CONTROL(::EN_UPDATE, nID, memberFxn)
#define ON_EN_SETFOCUS(nID, memberFxn) ON_CONTROL(::EN_SETFOCUS, nID, memberFxn)
#define ON_EN_KILLFOCUS(nID, memberFxn) ON_CONTROL(::EN_KILLFOCUS, nID, memberFxn)
#define ON_EN_MAXTEXT(nID, memberFxn) ON_CONTROL(::EN_MAXTEXT, nID, memberFxn)
#define ON_CBN_SELCHANGE(nID, memberFxn) ON_CONTROL(::CBN_SELCHANGE, nID, memberFxn)
#define ON_CBN_DBLCLK(nID, memberFxn) ON_CONTROL(::CBN_DBLCLK, nID, memberFxn)
#define ON_CBN_SETFOCUS(nID, memberFxn) ON_CONTROL(::CBN_SETFOCUS, nID, memberFxn)
#define ON_CBN_KILLFOCUS(nID, memberFxn) ON_CONTROL(::CBN_KILLFOCUS, nID, memberFxn)
#define ON_CBN_EDITCHANGE(nID, memberFxn) ON_CONTROL(::CBN_EDITCHANGE, nID, memberFxn)
#define ON_CBN_EDITUPDATE(nID, memberFxn) ON_CONTROL(::CBN_EDITUPDATE, nID, memberFxn)
#define ON_CBN_DROPDOWN(nID, memberFxn) ON_CONTROL(::CBN_DROPDOWN, nID, memberFxn)
#define ON_CBN_CLOSEUP(nID, memberFxn) ON_CONTROL(::CBN_CLOSEUP, nID, memberFxn)
#define ON_CBN_SELENDOK(nID, memberFxn) ON_CONTROL(::CBN_SELENDOK, nID, memberFxn)
#define ON_CBN_SELENDCANCEL(nID, memberFxn) ON_CONTROL(::CBN_SELENDCANCEL, nID, memberFxn)
#define ON_LBN_SELCHANGE(nID, memberFxn) ON_CONTROL(::LBN_SELCHANGE, nID, memberFxn)
#define ON_LBN_DBLCLK(nID, memberFxn) ON_CONTROL(::LBN_DBLCLK, nID, memberFxn)
#define ON_LBN_SETFOCUS(nID, memberFxn) ON_CONTROL(::LBN_SETFOCUS, nID, memberFxn)
#define ON_LBN_KILLFOCUS(nID, memberFxn) ON_CONTROL(::LBN_KILLFOCUS, nID, memberFxn)
#define ON_STN_CLICKED(nID, memberFxn) ON_CONTROL(::STN_CLICKED, nID, memberFxn)
#define ON_STN_DBLCLK(nID, memberFxn) ON_CONTROL(::STN_DBLCLK, nID, memberFxn)

// WM_NOTIFY entries.
#define ON_NOTIFY(code, nID, memberFxn)                                                                      \
    {::WM_NOTIFY, (UINT)(code), (UINT)(nID), (UINT)(nID), +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {  \
         (AFX_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<::NMHDR*>(c.lParam), c.pResult);                   \
         return 0;                                                                                           \
     }},
#define ON_NOTIFY_RANGE(code, nID, nIDLast, memberFxn)                                                       \
    {::WM_NOTIFY, (UINT)(code), (UINT)(nID), (UINT)(nIDLast),                                                \
     +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                                                       \
         (AFX_MSG_THIS(t)->*(memberFxn))(c.id, reinterpret_cast<::NMHDR*>(c.lParam), c.pResult);             \
         return 0;                                                                                           \
     }},

// Reflected notifications (see the top of this file).
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
inline constexpr UINT OCM_COMMAND = WM_REFLECT_BASE + 0x0111;
inline constexpr UINT OCM_NOTIFY = WM_REFLECT_BASE + 0x004E;
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    {::OCM_COMMAND, (UINT)(code), 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL&) -> LRESULT {                      \
         (AFX_MSG_THIS(t)->*(memberFxn))();                                                                  \
         return TRUE;                                                                                        \
     }},
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    {::OCM_COMMAND, (UINT)(code), 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL&) -> LRESULT {                      \
         return (AFX_MSG_THIS(t)->*(memberFxn))() ? TRUE : FALSE;                                            \
     }},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    {::OCM_NOTIFY, (UINT)(code), 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                     \
         (AFX_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<::NMHDR*>(c.lParam), c.pResult);                   \
         return TRUE;                                                                                        \
     }},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    {::OCM_NOTIFY, (UINT)(code), 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                     \
         return (AFX_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<::NMHDR*>(c.lParam), c.pResult) ? TRUE      \
                                                                                                 : FALSE;    \
     }},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(::BN_CLICKED, memberFxn)
#define ON_CBN_CLOSEUP_REFLECT(memberFxn) ON_CONTROL_REFLECT(::CBN_CLOSEUP, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(::CBN_SELCHANGE, memberFxn)
#define ON_EN_CHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(::EN_CHANGE, memberFxn)

// Other messages.
#define ON_MESSAGE(message, memberFxn)                                                                       \
    {(UINT)(message), 0, 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                             \
         return (AFX_MSG_THIS(t)->*(memberFxn))(c.wParam, c.lParam);                                         \
     }},
#define ON_REGISTERED_MESSAGE(messageVar, memberFxn) ON_MESSAGE(messageVar, memberFxn)

#define AFX_ON_WM(msgId, body)                                                                               \
    {::msgId, 0, 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                                     \
         auto* p = AFX_MSG_THIS(t);                                                                          \
         (void)c;                                                                                            \
         body                                                                                                \
     }},
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, p->OnTimer(static_cast<UINT_PTR>(c.wParam)); return 0;)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, p->OnClose(); return 0;)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, p->OnDestroy(); return 0;)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, p->OnPaint(); return 0;)
#define ON_WM_SIZE()                                                                                         \
    AFX_ON_WM(WM_SIZE, p->OnSize(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); return 0;)
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, return p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam));)
#define ON_WM_SHOWWINDOW()                                                                                   \
    AFX_ON_WM(WM_SHOWWINDOW, p->OnShowWindow(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));      \
              return 0;)
#define ON_WM_SETFOCUS()                                                                                     \
    AFX_ON_WM(WM_SETFOCUS, p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); return 0;)
#define ON_WM_KILLFOCUS()                                                                                    \
    AFX_ON_WM(WM_KILLFOCUS, p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); return 0;)
#define ON_WM_HSCROLL()                                                                                      \
    AFX_ON_WM(WM_HSCROLL, p->OnHScroll(LOWORD(c.wParam), HIWORD(c.wParam),                                   \
                                       reinterpret_cast<CScrollBar*>(                                        \
                                           CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))));             \
              return 0;)
#define ON_WM_VSCROLL()                                                                                      \
    AFX_ON_WM(WM_VSCROLL, p->OnVScroll(LOWORD(c.wParam), HIWORD(c.wParam),                                   \
                                       reinterpret_cast<CScrollBar*>(                                        \
                                           CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))));             \
              return 0;)
#define AFX_ON_MOUSE(msgId, member)                                                                          \
    AFX_ON_WM(msgId, p->member(static_cast<UINT>(c.wParam), ::POINT{static_cast<SHORT>(LOWORD(c.lParam)),    \
                                                                    static_cast<SHORT>(HIWORD(c.lParam))});  \
              return 0;)
#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_CONTEXTMENU()                                                                                  \
    AFX_ON_WM(WM_CONTEXTMENU, p->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),           \
                                               ::POINT{static_cast<SHORT>(LOWORD(c.lParam)),                 \
                                                       static_cast<SHORT>(HIWORD(c.lParam))});               \
              return 0;)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, return p->OnEraseBkgnd(reinterpret_cast<CDC*>(c.wParam));)
#define AFX_ON_CTLCOLOR(msgId)                                                                               \
    AFX_ON_WM(msgId,                                                                                         \
              return reinterpret_cast<LRESULT>(p->OnCtlColor(                                                \
                  AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)),                                          \
                  CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), c.message - ::WM_CTLCOLORMSGBOX));)
#define ON_WM_CTLCOLOR()                                                                                     \
    AFX_ON_CTLCOLOR(WM_CTLCOLORMSGBOX)                                                                       \
    AFX_ON_CTLCOLOR(WM_CTLCOLOREDIT)                                                                         \
    AFX_ON_CTLCOLOR(WM_CTLCOLORLISTBOX)                                                                      \
    AFX_ON_CTLCOLOR(WM_CTLCOLORBTN)                                                                          \
    AFX_ON_CTLCOLOR(WM_CTLCOLORDLG) AFX_ON_CTLCOLOR(WM_CTLCOLORSCROLLBAR) AFX_ON_CTLCOLOR(WM_CTLCOLORSTATIC)
// A control's own answer to the colour request its painting sends its
// parent: HBRUSH CtlColor(CDC* dc, UINT ctlColor) (CTLCOLOR_EDIT ...). A
// non-null brush is the answer; null leaves the request to the parent.
#define AFX_ON_CTLCOLOR_REFLECT(msgId)                                                                       \
    {::WM_REFLECT_BASE + ::msgId, 0, 0, 0, +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                 \
         return reinterpret_cast<LRESULT>(                                                                   \
             AFX_MSG_THIS(t)->CtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)),                     \
                                       c.message - ::WM_REFLECT_BASE - ::WM_CTLCOLORMSGBOX));                \
     }},
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    AFX_ON_CTLCOLOR_REFLECT(WM_CTLCOLOREDIT)                                                                 \
    AFX_ON_CTLCOLOR_REFLECT(WM_CTLCOLORLISTBOX)                                                              \
    AFX_ON_CTLCOLOR_REFLECT(WM_CTLCOLORBTN)                                                                  \
    AFX_ON_CTLCOLOR_REFLECT(WM_CTLCOLORSCROLLBAR) AFX_ON_CTLCOLOR_REFLECT(WM_CTLCOLORSTATIC)
#define ON_WM_DRAWITEM()                                                                                     \
    AFX_ON_WM(WM_DRAWITEM,                                                                                   \
              p->OnDrawItem(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));       \
              return TRUE;)
#define AFX_POINT_OF(l)                                                                                      \
    ::POINT {                                                                                                \
        static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))                                         \
    }
#define ON_WM_SYSCOMMAND()                                                                                   \
    AFX_ON_WM(WM_SYSCOMMAND, p->OnSysCommand(static_cast<UINT>(c.wParam), c.lParam); return 0;)
#define ON_WM_QUERYDRAGICON() AFX_ON_WM(WM_QUERYDRAGICON, return reinterpret_cast<LRESULT>(p->OnQueryDragIcon());)
#define ON_WM_NCHITTEST()                                                                                    \
    AFX_ON_WM(WM_NCHITTEST, return static_cast<LRESULT>(p->OnNcHitTest(AFX_POINT_OF(c.lParam)));)
#define ON_WM_MOUSEWHEEL()                                                                                   \
    AFX_ON_WM(WM_MOUSEWHEEL, return p->OnMouseWheel(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)),  \
                                                    AFX_POINT_OF(c.lParam));)
#define ON_WM_SETCURSOR()                                                                                    \
    AFX_ON_WM(WM_SETCURSOR, return p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),        \
                                                  LOWORD(c.lParam), HIWORD(c.lParam));)
#define AFX_ON_KEY(msgId, member)                                                                            \
    AFX_ON_WM(msgId, p->member(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); return 0;)
#define ON_WM_CHAR() AFX_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() AFX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_MOVE()                                                                                         \
    AFX_ON_WM(WM_MOVE,                                                                                       \
              p->OnMove(static_cast<SHORT>(LOWORD(c.lParam)), static_cast<SHORT>(HIWORD(c.lParam)));         \
              return 0;)
#define ON_WM_ACTIVATE()                                                                                     \
    AFX_ON_WM(WM_ACTIVATE,                                                                                   \
              p->OnActivate(LOWORD(c.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)),            \
                            HIWORD(c.wParam));                                                               \
              return 0;)
#define ON_WM_GETMINMAXINFO()                                                                                \
    AFX_ON_WM(WM_GETMINMAXINFO, p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam)); return 0;)
#define ON_WM_COPYDATA()                                                                                     \
    AFX_ON_WM(WM_COPYDATA, return p->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),          \
                                                reinterpret_cast<COPYDATASTRUCT*>(c.lParam));)

// The CDC of a device context handle (for message-map thunks).
CDC* AfxDCFromHandle(HDC hdc);

// The root of everything that receives commands.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of command `id` with notification `code` (0 for a menu
    // command or a click); true when a message-map entry handled it.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

    // The object's automation interface; null unless the class provides
    // one. With bAddRef the caller owns a reference.
    virtual IDispatch* GetIDispatch(BOOL bAddRef);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Finds the first entry for the message (and for WM_COMMAND/WM_NOTIFY,
    // code and id) in this class's map and then its bases'.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // The CWnd of a window: the one attached to it, or a temporary object of
    // the control class matching the window's class ("Edit" gives a CEdit,
    // "ComboBox" a CComboBox ...), kept until the window is destroyed.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    // Dialog items.
    CWnd* GetDlgItem(int id) const;
    void GetDlgItem(int id, HWND* phWnd) const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    // The next control with WS_TABSTOP after (or before) `control`, wrapping.
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    // The next control in the same WS_GROUP group, wrapping inside the group.
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;

    // State.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL IsChild(const CWnd* wnd) const;
    // Minimised, maximised (ShowWindow keeps them as WS_MINIMIZE, WS_MAXIMIZE).
    BOOL IsIconic() const { return (GetStyle() & WS_MINIMIZE) != 0; }
    BOOL IsZoomed() const { return (GetStyle() & WS_MAXIMIZE) != 0; }
    void SetRedraw(BOOL redraw = TRUE);
    void BringWindowToTop() {}
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();

    // Geometry, kept as state (pixels).
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Looks.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    // Paints at once: a control (edit, static, button, list box) asks its
    // parent for its colours (ui::ControlColor).
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr, UINT flags = 0x0105);
    // Scroll positions (SB_HORZ, SB_VERT) kept per window; a list view's
    // horizontal one is its horizontal origin (CListCtrl::Scroll).
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const;
    int GetScrollLimit(int bar);
    // Shows or hides a scroll bar (SB_HORZ, SB_VERT, SB_BOTH): the window's
    // WS_HSCROLL and WS_VSCROLL style bits, as the platform keeps them.
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    // The mouse capture (win/input.h) for this window.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    // Dropped files reach the window as WM_DROPFILES (ui/docview.h).
    void DragAcceptFiles(BOOL accept = TRUE);
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // Messages and timers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Relatives.
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return GetParent(); }
    CWnd* GetTopLevelParent() const;
    // The nearest frame window (CFrameWnd) among the window's ancestors.
    CFrameWnd* GetParentFrame() const;
    CWnd* GetWindow(UINT cmd) const;
    CWnd* GetNextWindow(UINT flag = 2) const { return GetWindow(flag); }

    // Message handling.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification (WM_COMMAND, WM_NOTIFY) this control sent its parent,
    // offered back to it before the parent's own map; TRUE when taken.
    // `result` is null for WM_COMMAND.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    // Called after the window is gone (WM_NCDESTROY); a heap-allocated
    // modeless window may delete itself here.
    virtual void PostNcDestroy();
    // Passes the message being handled to DefWindowProc.
    LRESULT Default();
    static const MSG* GetCurrentMessage();
    // Runs PreTranslateMessage from the message's window up to `top`.
    static BOOL WalkPreTranslateTree(HWND top, MSG* msg);

    // Handlers reached through the message map entries of the same names.
    virtual void OnTimer(UINT_PTR idEvent);
    virtual void OnClose();
    virtual void OnDestroy();
    virtual void OnPaint();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual int OnCreate(LPCREATESTRUCT cs);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnContextMenu(CWnd* wnd, CPoint point);
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    // The image dragged for the minimised window (the class icon by default).
    virtual HCURSOR OnQueryDragIcon();
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    virtual void OnMove(int x, int y);
    virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    // WM_DRAWITEM: the default hands the record to the control's DrawItem.
    virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    // Owner-drawn controls draw themselves here (reached from the parent's WM_DRAWITEM).
    virtual void DrawItem(LPDRAWITEMSTRUCT dis) {}
    // WM_MEASUREITEM: the default hands the record to the control of that id.
    virtual void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
    // Owner-drawn controls give their line height here (reached from the
    // parent's WM_MEASUREITEM); the default keeps the height offered.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis) {}

    // The window class a control wrapper creates ("Edit", "Button" ...);
    // empty for a plain window.
    virtual const wchar_t* NativeClassName() const { return L""; }
    // The default style bits a control created on demand gets.
    virtual DWORD NativeDefaultStyle() const { return 0; }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    // Creates the window of this object (attached from its first message).
    BOOL CreateNative(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle,
                      const RECT& rect, HWND parent, int id);

private:
    friend struct UiWindowAccess;
    platform::WindowProc m_superProc; // the procedure replaced by subclassing a foreign window
};

// Tools for tests and the UI drivers.
namespace ui {
// How many times the window was invalidated or redrawn (Invalidate,
// InvalidateRect, RedrawWindow, UpdateWindow).
int RedrawCount(HWND hwnd);
// The control of `parent` with id `id` (direct children first, then deeper).
HWND FindControl(HWND parent, int id);
// Children of a window in creation order.
std::vector<HWND> ChildWindows(HWND parent);
// Sends a WM_COMMAND notification from a control to its parent.
LRESULT NotifyParentCommand(HWND control, UINT code);
// Sends a WM_NOTIFY from a control to its parent; `header` starts the record.
LRESULT NotifyParent(HWND control, NMHDR* header);
// Paints an owner-drawn control as the platform would: the parent gets
// WM_DRAWITEM with a recording DC and hands it to the control's DrawItem.
// For a list box the item is line `itemId`, in its row of the list's line
// height, with its item data. Returns the calls drawn (also kept in the
// control's PaintLog).
std::vector<std::wstring> DrawOwnerDrawn(HWND control, UINT itemId = 0, UINT itemState = 0);
// The window at a screen point: the deepest visible, enabled-or-not child of
// the top-most visible top-level window containing it (topmost windows
// first, then the latest made); the desktop window when no other is there;
// null outside the screen.
HWND WindowAt(POINT screen);
// The mouse moving to a screen point, as the user's hand would: the cursor
// goes there (SetCursorPos); every mouse-move watch gets the window under the
// point (what a thread mouse hook sees); then that window gets WM_MOUSEMOVE
// with the point in its client coordinates and the modifier keys as flags
// (the capture window, when there is one, gets it instead). Returns the
// window under the point (null outside the screen: nothing is sent).
HWND MoveMouse(POINT screen);
// Watches of the mouse moves (a headless thread mouse hook): `watch` is
// called with the window under the cursor and the screen point before the
// window gets the move. The id removes it; a watch may remove itself or
// another while it runs.
using MouseMoveWatch = void (*)(void* context, HWND under, POINT screen);
int AddMouseMoveWatch(MouseMoveWatch watch, void* context);
void RemoveMouseMoveWatch(int id);
// The colour request a control's painting sends its parent: an edit sends
// WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only or disabled), a static
// WM_CTLCOLORSTATIC, a button WM_CTLCOLORBTN, a list box WM_CTLCOLORLISTBOX,
// with a DC of the control. The parent's default handling offers it to the
// control first (ON_WM_CTLCOLOR_REFLECT). The brush answered; null for other
// windows and when nobody answers.
HBRUSH ControlColor(HWND control);
// The screen, as GetSystemMetrics reports it.
inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
} // namespace ui

HWND WindowFromPoint(POINT point); // ui::WindowAt
// The desktop window: a window of class "#32769" covering the screen.
HWND GetDesktopWindow();

#pragma GCC visibility pop
