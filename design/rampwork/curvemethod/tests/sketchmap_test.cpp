// The sketch picture dialog by the UI driver: each picture code's caption
// and bitmap, the window sized to the bitmap and "确定" centred under it.
#include "rampwork/curvemethod/sketchmap.h"

#include "testkit/kittest.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rampwork::curvemethod::CSketchMapDlg;

// Only window is in screen coordinates. The other rectangles count from the client area's origin,
// so they can be compared with the positions OnInitDialog passes to MoveWindow.
struct SketchSeen {
    std::wstring caption;
    RECT window{}, windowInClient{}, picture{}, ok{}, client{};
};

class ProbeSketch : public CSketchMapDlg {
public:
    SketchSeen seen;
    // Measures while the window still exists: the base OnOK ends the modal loop, and after DoModal
    // the controls can no longer be queried.
    void OnOK() override {
        CString caption;
        GetWindowText(caption);
        seen.caption = caption.GetString();
        GetWindowRect(&seen.window);
        seen.windowInClient = seen.window;
        ScreenToClient(&seen.windowInClient);
        GetClientRect(&seen.client);
        seen.picture = Rect(IDC_PICTURE);
        seen.ok = Rect(IDOK);
        CSketchMapDlg::OnOK();
    }

private:
    RECT Rect(int id) {
        RECT r{};
        GetDlgItem(id)->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    }
};

class SketchMapTest : public suitetest::KitTest {};

TEST_F(SketchMapTest, EachCodeShowsItsPictureInAWindowOfItsSize) {
    // Code 7 stands for the unknown codes: it shows the same bitmap as code 0 but keeps the
    // caption of the dialog resource.
    const struct {
        int code;
        const wchar_t* caption;
        UINT bitmap;
    } kCodes[] = {
        {0, L"扩展线元法-直圆圆示意图", 226}, {1, L"扩展线元法-圆直圆示意图", 225},
        {2, L"扩展线元法-直圆直示意图", 223}, {3, L"扩展线元法-圆圆圆示意图", 224},
        {7, L"扩展线元法示意图", 226},
    };
    for (const auto& row : kCodes) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(CSketchMapDlg::BitmapOf(row.code), row.bitmap);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(row.bitmap));
        const SIZE size = ui::BitmapSize(bitmap);
        ASSERT_GT(size.cx, 16) << "the module's own picture, not a placeholder";
        ProbeSketch dialog;
        dialog.SetPictureCode(row.code);
        // Queued before DoModal, which returns only once the dialog has been answered.
        Script(L"ok");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const SketchSeen& seen = dialog.seen;
        EXPECT_EQ(seen.caption, row.caption);
        EXPECT_EQ(seen.window.right - seen.window.left, size.cx + 20);
        EXPECT_EQ(seen.window.bottom - seen.window.top, size.cy + 60);
        EXPECT_EQ(seen.picture.left, 5);
        EXPECT_EQ(seen.picture.top, 5);
        EXPECT_EQ(seen.picture.right - seen.picture.left, size.cx);
        EXPECT_EQ(seen.picture.bottom - seen.picture.top, size.cy);
        const int okWidth = seen.ok.right - seen.ok.left;
        const int windowWidth = seen.window.right - seen.window.left;
        // Halves each width separately, as OnInitDialog does. With widths 340 and 71 that gives
        // 170 - 35 = 135, whereas (340 - 71) / 2 would give 134.
        EXPECT_EQ(seen.ok.left, windowWidth / 2 - okWidth / 2) << "centred";
        // The bottom is that of the whole window, frame included, converted to client coordinates;
        // the client rectangle would give another value.
        EXPECT_EQ(seen.ok.bottom, seen.windowInClient.bottom - 5) << "5 pixels above the bottom";
        EXPECT_GT(seen.ok.top, seen.picture.bottom) << "under the picture";
    }
}

} // namespace
