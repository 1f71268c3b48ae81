// OLE drag and drop between list views, by the UI driver's drag: the item
// arrives with its text; a drop the target refuses changes nothing.
#include "base/codepage.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/oledrag.h"
#include "win/clipboard.h"
#include "win/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

CLIPFORMAT PrivateFormat() {
    static const auto format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"SuiteTestPhrase"));
    return format;
}

HGLOBAL Block(const std::string& bytes) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    auto* p = static_cast<char*>(::GlobalLock(block));
    std::memcpy(p, bytes.c_str(), bytes.size() + 1);
    ::GlobalUnlock(block);
    return block;
}

class DropList;

// Takes what offers its format; drops insert the text at the row under the point.
class ListTarget : public COleDropTarget {
public:
    explicit ListTarget(DropList& list) : m_list(list) {}
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
        return data->IsDataAvailable(accepts) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT, CPoint point) override;
    void OnDragLeave(CWnd*) override { ++leaves; }
    CLIPFORMAT accepts = CF_TEXT;
    int leaves = 0;
    int drops = 0;

private:
    DropList& m_list;
};

// A list that drags its selected row as text (and in the private format when asked).
class DropList : public CListCtrl {
public:
    DropList() : target(*this) {}
    void OnLButtonDown(UINT flags, CPoint point) override {
        const int row = GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) {
            COleDataSource source;
            const std::string text = platform::WideToAnsi(GetItemText(row, 0).str());
            source.CacheGlobalData(CF_TEXT, Block(text));
            if (offerPrivate) source.CacheGlobalData(PrivateFormat(), Block(text));
            effect = source.DoDragDrop(DROPEFFECT_COPY);
        }
        CListCtrl::OnLButtonDown(flags, point);
    }
    ListTarget target;
    bool offerPrivate = false;
    DROPEFFECT effect = 0xFF;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DropList, CListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL ListTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) {
    HGLOBAL block = data->GetGlobalData(accepts);
    if (!block) return FALSE;
    const std::wstring text = platform::AnsiToWide(static_cast<const char*>(::GlobalLock(block)));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    const int at = m_list.HitTest(point);
    m_list.InsertItem(at < 0 ? m_list.GetItemCount() : at, text.c_str());
    ++drops;
    return TRUE;
}

class DragHost : public CWnd {
public:
    DragHost() {
        CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
        left.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 150, 200}, this, 224);
        right.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{200, 0, 350, 200}, this, 230);
        label.Create(L"", WS_CHILD | WS_VISIBLE, RECT{0, 250, 50, 270}, this, 5);
        for (DropList* list : {&left, &right}) {
            list->InsertColumn(0, L"", LVCFMT_LEFT, 140);
            list->target.Register(list);
        }
        for (const wchar_t* t : {L"路基宽度", L"桩号", L"设计高程"})
            left.InsertItem(left.GetItemCount(), t);
        right.InsertItem(0, L"边坡");
    }
    ~DragHost() override { DestroyWindow(); }
    std::vector<std::wstring> Items(const DropList& list) const {
        std::vector<std::wstring> items;
        for (int i = 0; i < list.GetItemCount(); ++i)
            items.push_back(list.GetItemText(i, 0).str());
        return items;
    }
    DropList left, right;
    CStatic label;
};

TEST(OleDragTest, TheDriverDragsAListItemOntoAnotherWindow) {
    using Items = std::vector<std::wstring>;
    struct Case {
        const char* what;
        const wchar_t* step;
        CLIPFORMAT (*accepts)();
        bool offerPrivate;
        Items right;
        DROPEFFECT effect;
        int leaves;
    } cases[] = {
        {"text dropped on a row goes in there",
         L"drag 224 1 230 0",
         [] { return CLIPFORMAT(CF_TEXT); },
         false,
         {L"桩号", L"边坡"},
         DROPEFFECT_COPY,
         0},
        {"a row chosen by its text, dropped below the rows",
         L"drag 224 =设计高程 230",
         [] { return CLIPFORMAT(CF_TEXT); },
         false,
         {L"边坡", L"设计高程"},
         DROPEFFECT_COPY,
         0},
        {"the private format the target asks for",
         L"drag 224 0 230 0",
         PrivateFormat,
         true,
         {L"路基宽度", L"边坡"},
         DROPEFFECT_COPY,
         0},
        {"a target that wants another format refuses",
         L"drag 224 0 230 0",
         PrivateFormat,
         false,
         {L"边坡"},
         DROPEFFECT_NONE,
         1},
        {"a window without a drop target takes nothing",
         L"drag 224 0 5",
         [] { return CLIPFORMAT(CF_TEXT); },
         false,
         {L"边坡"},
         DROPEFFECT_NONE,
         0},
    };
    for (const Case& c : cases) {
        DragHost host;
        host.right.target.accepts = c.accepts();
        host.left.offerPrivate = c.offerPrivate;
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(host, c.step, &error)) << c.what << ": " << platform::WideToUtf8(error);
        EXPECT_EQ(host.Items(host.right), c.right) << c.what;
        EXPECT_EQ(host.Items(host.left), (Items{L"路基宽度", L"桩号", L"设计高程"})) << c.what;
        EXPECT_EQ(host.left.effect, c.effect) << c.what;
        EXPECT_EQ(host.right.target.leaves, c.leaves) << c.what;
    }
}

TEST(OleDragTest, StepsTheDragCannotTake) {
    DragHost host;
    for (const wchar_t* step : {L"drag 224 9 230", L"drag 5 0 230", L"drag 224 0 999", L"drag 224 0 230 7"}) {
        std::wstring error;
        EXPECT_FALSE(ui::ApplyStep(host, step, &error)) << platform::WideToUtf8(step);
        EXPECT_FALSE(error.empty());
    }
    // A list that starts no drag: nothing selected... the press is an ordinary click.
    CListCtrl plain;
    plain.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 210, 100, 240}, &host, 6);
    plain.InsertItem(0, L"x");
    std::wstring error;
    EXPECT_FALSE(ui::ApplyStep(host, L"drag 6 0 230", &error));
    EXPECT_NE(error.find(L"started no drag"), std::wstring::npos);
    EXPECT_EQ(host.Items(host.right), (std::vector<std::wstring>{L"边坡"}));
}

TEST(OleDragTest, ADragOutsideTheDriverEndsAtOnce) {
    DragHost host;
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, Block("x"));
    EXPECT_EQ(source.DoDragDrop(), DROPEFFECT_NONE);
    EXPECT_EQ(host.right.target.drops, 0);
    // One target a window; a second registration there is refused.
    COleDropTarget another;
    EXPECT_FALSE(another.Register(&host.right));
    EXPECT_TRUE(another.Register(&host.label));
}

} // namespace
