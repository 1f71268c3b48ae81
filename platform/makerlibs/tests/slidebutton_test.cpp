// The slide button keeps its slide and colour, paints the background and
// draws the slide, through a control's own drawing when it has one.
#include "makerlibs/slidebutton.h"

#include "testing/slidefile.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class Parent : public CWnd {
public:
    Parent() { CreateEx(0, L"SlideHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~Parent() override { DestroyWindow(); }
};

class Recording : public Tarvel::CSlideButton {
public:
    std::vector<std::wstring> drawn;

protected:
    void DrawSlide(CDC&, const CRect& area) override {
        drawn.push_back(std::wstring(m_slide.GetString()) + L" " + std::to_wstring(area.Width()) + L"x" +
                        std::to_wstring(area.Height()));
    }
};

TEST(SlideButton, PaintsTheBackgroundAndHandsOverTheSlide) {
    Parent parent;
    Recording button;
    ASSERT_TRUE(
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 130, 90}, &parent, 1001));
    ui::ClearPaintLog(button.m_hWnd);
    button.SendMessage(WM_PAINT);
    EXPECT_TRUE(button.drawn.empty()) << "no slide: the background alone";

    button.SetBkColor(RGB(255, 255, 255));
    button.SetSlideName(L"C:\\slides\\a.sld");
    EXPECT_EQ(button.GetSlideName(), L"C:\\slides\\a.sld");
    EXPECT_EQ(button.GetBkColor(), RGB(255, 255, 255));
    ui::ClearPaintLog(button.m_hWnd);
    button.SendMessage(WM_PAINT);
    EXPECT_EQ(button.drawn, std::vector<std::wstring>{L"C:\\slides\\a.sld 120x80"});
    const std::vector<std::wstring> log = ui::PaintLog(button.m_hWnd);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(L"FillSolidRect"), std::wstring::npos) << log.front();
    EXPECT_NE(log.front().find(L"FFFFFF"), std::wstring::npos) << log.front();
}

TEST(SlideButton, AFrameColourFramesTheSlideAfterItIsDrawn) {
    Parent parent;
    Recording button;
    ASSERT_TRUE(
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 130, 90}, &parent, 1002));
    button.SetSlideName(L"C:\\slides\\crk.sld");
    ui::ClearPaintLog(button.m_hWnd);
    button.SendMessage(WM_PAINT);
    for (const std::wstring& call : ui::PaintLog(button.m_hWnd))
        EXPECT_EQ(call.find(L"Draw3dRect"), std::wstring::npos) << "no frame before one is set: " << call;

    button.SetFrameColor(8421440); // red 64, green 128, blue 128
    EXPECT_TRUE(button.HasFrame());
    EXPECT_EQ(button.GetFrameColor(), RGB(64, 128, 128));
    ui::ClearPaintLog(button.m_hWnd);
    button.SendMessage(WM_PAINT);
    const std::vector<std::wstring> log = ui::PaintLog(button.m_hWnd);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(L"Draw3dRect"), std::wstring::npos) << log.back();
    EXPECT_NE(log.back().find(L"#408080"), std::wstring::npos) << log.back();
}

// A plain slide button draws its slide's vectors scaled into its face, on
// its background; a file that is not there leaves the background alone.
TEST(SlideButton, DrawsTheSlidesVectorsIntoItsFace) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("slidebutton_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::wstring file = (dir / "cross.sld").wstring();
    platform::test::CrossSlide().Write(file);
    Parent parent;
    Tarvel::CSlideButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 110, 110}, &parent, 1003));
    button.SetSlideName(file.c_str());
    ui::ClearPaintLog(button.m_hWnd);
    button.SendMessage(WM_PAINT);
    const std::vector<std::wstring> log = ui::PaintLog(button.m_hWnd);
    const auto has = [&log](const std::wstring& call) { return std::find(log.begin(), log.end(), call) != log.end(); };
    for (const wchar_t* call : {L"MoveTo(0,100)", L"LineTo(100,0)", L"MoveTo(0,0)", L"LineTo(100,100)"})
        EXPECT_TRUE(has(call)) << call;

    button.SetSlideName((dir / "none.sld").wstring().c_str());
    ui::ClearPaintLog(button.m_hWnd);
    button.SendMessage(WM_PAINT);
    for (const std::wstring& call : ui::PaintLog(button.m_hWnd)) EXPECT_EQ(call.find(L"LineTo"), std::wstring::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
