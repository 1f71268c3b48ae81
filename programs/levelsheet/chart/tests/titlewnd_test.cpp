#include "levelsheet/chart/chartwndbase.h"

#include "win/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ChartTitle, ACentreTextStandsInTheMiddleAndNoTextLeavesTheBackground) {
    HWND parent = platform::CreateWindowHandle(L"Dlg", L"", nullptr, [](HWND h, UINT m, WPARAM w, LPARAM l) {
        return DefWindowProcW(h, m, w, l);
    });
    CTitleWnd title;
    ASSERT_TRUE(title.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 40}, CWnd::FromHandle(parent), 102));
    EXPECT_EQ(title.SetFont(10, L"Arial", 1), 0);
    LOGFONT font{};
    title.GetChartFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_FALSE(font.lfItalic);
    title.SetBkColor(RGB(0, 0, 0));
    title.SetTextColor(RGB(255, 255, 255));
    const CRect client(0, 0, 300, 40);

    CDC dc;
    title.DrawTitle(&dc, client);
    EXPECT_EQ(dc.Calls(), (std::vector<std::wstring>{L"FillSolidRect(0,0,300,40,#000000)", L"SelectObject(font)",
                                                     L"SetTextColor(#FFFFFF)", L"SetTextColor(#000000)",
                                                     L"SelectObject(font)"}));

    title.m_strCentre = L"桩号:501200";
    dc.ClearCalls();
    title.DrawTitle(&dc, client);
    CDC measure;
    measure.SelectObject(title.GetChartFont());
    const CSize size = measure.GetTextExtent(title.m_strCentre);
    const int x = (300 - static_cast<int>(size.cx)) / 2;
    const int y = (40 - static_cast<int>(size.cy) - 10) / 2 + 5;
    const std::wstring expected = L"DrawText(\"桩号:501200\"," + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
                                  std::to_wstring(x + size.cx) + L"," + std::to_wstring(y + size.cy) + L",37)";
    bool found = false;
    for (const std::wstring& call : dc.Calls())
        found = found || call == expected;
    EXPECT_TRUE(found) << CStringA(expected.c_str()).GetString();
    title.DestroyWindow();
    DestroyWindow(parent);
}

} // namespace
