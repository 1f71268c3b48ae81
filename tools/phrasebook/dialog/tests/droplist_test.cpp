// The drop target forwarding a drop to a window that is not a view as the
// messages 3000 to 3004, a view keeping the base behaviour, and the list
// that drags its selected phrase as text.
#include "phrasebook/dialog/droplist.h"

#include "base/codepage.h"
#include "ui/app.h"
#include "win/clipboard.h"
#include "win/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the drop target's messages and answers as the phrase lists do.
class Recorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message < phrasebook::kDragEnterMessage || message > phrasebook::kDragLeaveMessage)
            return CWnd::WindowProc(message, wParam, lParam);
        messages.push_back(message);
        const auto* info = reinterpret_cast<const COleDropInfo*>(lParam);
        if (message == phrasebook::kDragOverMessage) return accept ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        if (message == phrasebook::kDropExMessage) return static_cast<LRESULT>(-1);
        if (message == phrasebook::kDropMessage && info != nullptr && info->m_pDataObject != nullptr) {
            HGLOBAL block = info->m_pDataObject->GetGlobalData(CF_TEXT);
            text = platform::AnsiToWide(static_cast<const char*>(::GlobalLock(block)));
            ::GlobalUnlock(block);
            ::GlobalFree(block);
            return TRUE;
        }
        return 0;
    }
    std::vector<UINT> messages;
    std::wstring text;
    bool accept = true;
};

class ViewTarget : public CView {};

class DragHost : public CWnd {
public:
    DragHost() {
        CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 150, 200}, this, 224);
        list.InsertColumn(0, L"", LVCFMT_LEFT, 140);
        for (const wchar_t* t : {L"路基宽度", L"", L"桩号"})
            list.InsertItem(list.GetItemCount(), t);
        recorder.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, RECT{200, 0, 350, 100}, this, 5);
        view.CreateEx(0, L"TestView", L"", WS_CHILD | WS_VISIBLE, RECT{200, 150, 350, 250}, this, 6);
        recorderTarget.Register(&recorder);
        viewTarget.Register(&view);
    }
    ~DragHost() override { DestroyWindow(); }
    CDropListCtrl list;
    Recorder recorder;
    ViewTarget view;
    COleDropTargetEx recorderTarget, viewTarget;
};

TEST(DropListTest, TheDropTargetForwardsToWindowsThatAreNoViews) {
    using Messages = std::vector<UINT>;
    struct Case {
        const char* what;
        int row;
        bool toView;
        bool accept;
        bool releasedFirst; // the button's release waits in the queue: a click
        bool dragged;
        Messages messages;
        std::wstring text;
    } cases[] = {
        {"a phrase dropped", 0, false, true, false, true, {3000, 3001, 3003, 3002}, L"路基宽度"},
        {"a window that refuses the text", 2, false, false, false, true, {3000, 3001, 3004}, L""},
        {"a view keeps the base behaviour", 0, true, true, false, true, {}, L""},
        {"a row without text starts no drag", 1, false, true, false, false, {}, L""},
        {"a click is no drag", 0, false, true, true, false, {}, L""},
    };
    for (const Case& c : cases) {
        DragHost host;
        host.recorder.accept = c.accept;
        if (c.releasedFirst) ::PostMessageW(host.list.m_hWnd, WM_LBUTTONUP, 0, 0);
        std::wstring error;
        const bool dragged =
            ui::DragListItem(host.list.m_hWnd, c.row, c.toView ? host.view.m_hWnd : host.recorder.m_hWnd, -1, &error);
        EXPECT_EQ(dragged, c.dragged) << c.what << ": " << platform::WideToUtf8(error);
        EXPECT_EQ(host.recorder.messages, c.messages) << c.what;
        EXPECT_EQ(host.recorder.text, c.text) << c.what;
        EXPECT_EQ(CDropListCtrl::DragSource(), nullptr) << c.what << ": no drag source is left behind";
        MSG left{};
        while (::PeekMessageW(&left, host.list.m_hWnd, 0, 0, PM_REMOVE)) {
        }
    }
}

} // namespace
