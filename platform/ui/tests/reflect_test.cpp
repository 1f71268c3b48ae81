// Notifications reflected to the controls that sent them.
#include "ui/controls.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : UINT { IDC_BUTTON = 2001, IDC_EDGE = 2002, IDC_LIST = 2003, IDC_PLAIN = 2004 };

// Records who handled a notification and in which order. It is shared by all the classes here, so
// it is emptied in SetUp and before each further check within a test.
std::vector<std::wstring> g_log;

// A button that takes its own clicks.
class SelfClickButton : public CButton {
public:
    void OnClicked() { g_log.push_back(L"button clicked"); }
    DECLARE_MESSAGE_MAP()
};
// The plain reflect entry ends the matter at the control: the parent's handler for the same click
// does not run.
BEGIN_MESSAGE_MAP(SelfClickButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &SelfClickButton::OnClicked)
END_MESSAGE_MAP()

// A button that looks at its clicks and lets the parent have them too.
class PeekingButton : public CButton {
public:
    // The result decides the route: FALSE lets the notification go on to the parent, TRUE would
    // end it here.
    BOOL OnClicked() {
        g_log.push_back(L"edge peeked");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PeekingButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &PeekingButton::OnClicked)
END_MESSAGE_MAP()

// A list that answers its own custom drawing and peeks at clicks.
class DrawingList : public CListCtrl {
public:
    // The value stored in the result is what the sender gets back. It differs from the parent's
    // CDRF_DODEFAULT, so the returned value alone shows who answered.
    void OnCustomDraw(NMHDR*, LRESULT* result) {
        g_log.push_back(L"list draws");
        *result = CDRF_NOTIFYITEMDRAW;
    }
    BOOL OnClick(NMHDR*, LRESULT*) {
        g_log.push_back(L"list peeked");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DrawingList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &DrawingList::OnCustomDraw)
ON_NOTIFY_REFLECT_EX(NM_CLICK, &DrawingList::OnClick)
END_MESSAGE_MAP()

class Parent : public CWnd {
public:
    Parent() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    // Destroys the window while the object is still a Parent, before the base destructor runs.
    ~Parent() override { DestroyWindow(); }
    void OnButton() { g_log.push_back(L"parent button"); }
    void OnEdge() { g_log.push_back(L"parent edge"); }
    void OnPlain() { g_log.push_back(L"parent plain"); }
    void OnDraw(NMHDR*, LRESULT* result) {
        g_log.push_back(L"parent draws");
        *result = CDRF_DODEFAULT;
    }
    void OnClick(NMHDR*, LRESULT*) { g_log.push_back(L"parent click"); }
    DECLARE_MESSAGE_MAP()
};
// Holds entries for the clicks and drawing that a control takes for itself, so their absence from
// the log proves the control stopped them.
BEGIN_MESSAGE_MAP(Parent, CWnd)
ON_BN_CLICKED(IDC_BUTTON, &Parent::OnButton)
ON_BN_CLICKED(IDC_EDGE, &Parent::OnEdge)
ON_BN_CLICKED(IDC_PLAIN, &Parent::OnPlain)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, &Parent::OnDraw)
ON_NOTIFY(NM_CLICK, IDC_LIST, &Parent::OnClick)
END_MESSAGE_MAP()

class ReflectTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        ASSERT_TRUE(button.Create(L"a", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent, IDC_BUTTON));
        ASSERT_TRUE(edge.Create(L"b", WS_CHILD | WS_VISIBLE, RECT{0, 30, 50, 50}, &parent, IDC_EDGE));
        ASSERT_TRUE(plain.Create(L"c", WS_CHILD | WS_VISIBLE, RECT{0, 60, 50, 80}, &parent, IDC_PLAIN));
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{60, 0, 300, 200}, &parent, IDC_LIST));
    }
    // Declared first and so destroyed last, after the control objects whose windows are its
    // children.
    Parent parent;
    SelfClickButton button;
    PeekingButton edge;
    CButton plain;
    DrawingList list;
};

TEST_F(ReflectTest, CommandsGoToTheControlFirst) {
    struct Case {
        HWND control;
        std::vector<std::wstring> log;
    } cases[] = {
        {button.m_hWnd, {L"button clicked"}},            // taken by the control
        {edge.m_hWnd, {L"edge peeked", L"parent edge"}}, // the _EX handler lets the parent have it
        {plain.m_hWnd, {L"parent plain"}},               // nothing to reflect
    };
    for (const Case& c : cases) {
        g_log.clear();
        // Sends the click as the control would. For the edge button the log must read "edge
        // peeked" and then "parent edge", which fixes the order as well as the receivers.
        ui::NotifyParentCommand(c.control, BN_CLICKED);
        EXPECT_EQ(g_log, c.log);
    }
    g_log.clear();
    button.Click(); // the user's click takes the same way
    EXPECT_EQ(g_log, std::vector<std::wstring>{L"button clicked"});
}

TEST_F(ReflectTest, NotificationsGoToTheControlFirst) {
    // The sender fields stay zero here. NotifyParent is given the list's handle, and the parent's
    // entry for IDC_LIST is still matched by the click below.
    NMCUSTOMDRAW draw{};
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(ui::NotifyParent(list.m_hWnd, &draw.hdr), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(g_log, std::vector<std::wstring>{L"list draws"});

    g_log.clear();
    NMITEMACTIVATE click{};
    click.hdr.code = NM_CLICK;
    ui::NotifyParent(list.m_hWnd, &click.hdr);
    EXPECT_EQ(g_log, (std::vector<std::wstring>{L"list peeked", L"parent click"}));

    // The reflected message reaches the same entries when sent directly.
    g_log.clear();
    // This message bypasses NotifyParent, so the sender's handle is filled in by hand. It goes
    // straight to the list, and the parent has no part in it.
    draw.hdr.hwndFrom = list.m_hWnd;
    EXPECT_EQ(list.SendMessage(OCM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(g_log, std::vector<std::wstring>{L"list draws"});
}

} // namespace
