// A click on a list view row selects it alone; the header keeps column images.
#include "ui/controls.h"

#include <gtest/gtest.h>

namespace {

TEST(ListClickTest, AClickSelectsAndFocusesTheRowAlone) {
    CWnd host;
    host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 150}, &host, 1));
    list.InsertColumn(0, L"a", LVCFMT_LEFT, 100);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, L"x");
    // Row 0 is selected and focused first, so the click has an old state to take away.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Rows are 16 pixels high below a 20-pixel header: y 40 is row 1.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 40));
    // The second argument is a mask: the result holds just these two bits, and zero means that row
    // 0 lost both.
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    // The single column ends at x = 100, while y = 40 is still row 1, since (40 - 20) / 16 = 1.
    // One row stays selected.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 40)); // beside the columns
    EXPECT_EQ(list.GetSelectedCount(), 1u);

    CImageList arrows;
    arrows.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    // Returns the list set before, and there was none.
    EXPECT_EQ(header->SetImageList(&arrows), nullptr);
    EXPECT_EQ(header->GetImageList(), &arrows);
    HDITEM item{};
    item.mask = HDI_IMAGE | HDI_FORMAT;
    item.iImage = 1;
    item.fmt = HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
    ASSERT_TRUE(header->SetItem(0, &item));
    HDITEM read{};
    read.mask = HDI_IMAGE | HDI_FORMAT;
    ASSERT_TRUE(header->GetItem(0, &read));
    EXPECT_EQ(read.iImage, 1);
    // Masked because the column's alignment shares the format field with these flags.
    EXPECT_EQ(read.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT), HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
    list.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
