// The fixture of the tab bar's tests: the host with drawings opened by the
// case, the module loaded by it, the settings file beside the module written
// by it and removed at the end, and readers of the bar and of what the strip
// painted.
#pragma once

#include "tabstrip/tabbar/cadmsgmag.h"
#include "tabstrip/tabbar/wndtab.h"
#include "tabstrip/title/frametitle.h"

#include "testkit/drawing.h"
#include "testkit/kittest.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"
#include "ui/docview.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabtest {

namespace fs = std::filesystem;

// The settings file's folder ("User" beside the module), natively.
inline fs::path SettingsFolder() {
    return suitetest::Native(tabstrip::SettingsFile().GetString()).parent_path();
}

// Writes section "DocChange" of the settings file with these lines.
inline void WriteSettings(const std::wstring& lines) {
    suitetest::WriteText(tabstrip::SettingsFile().GetString(), L"[DocChange]\r\n" + lines);
}

inline void RemoveSettings() {
    std::error_code ec;
    fs::remove_all(SettingsFolder(), ec);
}

// The calls of the strip's paint.
inline std::vector<std::wstring> Paint(CWnd& strip) {
    ui::ClearPaintLog(strip.GetSafeHwnd());
    strip.SendMessage(WM_PAINT);
    return ui::PaintLog(strip.GetSafeHwnd());
}

// The calls of a kind ("TextOut(", "Polyline(", "FillRgn(").
inline std::vector<std::wstring> CallsOf(const std::vector<std::wstring>& calls, const std::wstring& kind) {
    std::vector<std::wstring> out;
    for (const auto& c : calls)
        if (c.starts_with(kind)) out.push_back(c);
    return out;
}

// The text colour in force at the last time the call was drawn.
inline std::wstring ColorBefore(const std::vector<std::wstring>& calls, const std::wstring& call) {
    std::wstring color, at = L"(not drawn)";
    for (const auto& c : calls) {
        if (c == call) at = color;
        if (c.starts_with(L"SetTextColor(")) color = c.substr(13, c.size() - 14);
    }
    return at;
}

inline std::wstring Pt(int x, int y) {
    return std::to_wstring(x) + L"," + std::to_wstring(y);
}

inline LPARAM At(int x, int y = 5) {
    return static_cast<LPARAM>((static_cast<DWORD>(y) << 16) | static_cast<WORD>(x));
}

inline std::vector<std::wstring> Names(CWndTab& strip) {
    std::vector<std::wstring> names;
    for (int i = 0; i < strip.GetItemCount(); ++i)
        names.emplace_back(strip.GetItem(i)->name.GetString());
    return names;
}

inline bool TranscriptHas(const std::wstring& start) {
    for (const auto& line : platform::Interaction::Instance().Transcript())
        if (line.starts_with(start)) return true;
    return false;
}

// The module in the host with the case's drawings.
class TabstripTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        acDocManager->closeAll();
        RemoveSettings();
        acedClearCommandLineText();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"tabstrip")) acedArxUnload(L"tabstrip");
        acDocManager->closeAll();
        RemoveSettings();
        KitTest::TearDown();
    }
    // Opens n new drawings (Drawing1.dwg ...), the last one current.
    static std::vector<AcApDocument*> Open(int n) {
        std::vector<AcApDocument*> docs;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
            docs.push_back(acDocManager->curDocument());
        }
        return docs;
    }
    static void Load() {
        ASSERT_EQ(acedArxLoad(L"tabstrip"), RTNORM) << acrxDynamicLinker->lastError();
    }
    static CCustomDialogBar* Bar() { return TheCadMsgMag() ? TheCadMsgMag()->Bar() : nullptr; }
    // The strip of the bar (a test failure when there is none).
    static CWndTab& Strip() {
        static CWndTab none;
        CCustomDialogBar* bar = Bar();
        EXPECT_NE(bar, nullptr);
        return bar ? bar->Tabs() : none;
    }
    static std::wstring CurrentName() {
        TabItem* tab = Strip().GetCurItem();
        return tab ? tab->name.GetString() : L"(none)";
    }
    static CMDIChildWnd* FrameOf(AcApDocument* doc) {
        CDocument* document = doc->cDoc();
        POSITION pos = document->GetFirstViewPosition();
        CView* view = document->GetNextView(pos);
        return view ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
    }
    // Left and right clicks on the strip at x (the mid-height of the strip).
    static void Click(int x) { Strip().SendMessage(WM_LBUTTONDOWN, 0, At(x)); }
    static void RightClick(int x) { Strip().SendMessage(WM_RBUTTONDOWN, 0, At(x)); }
    // The middle of tab i's text area.
    static int MiddleOf(int i) {
        CWndTab& strip = Strip();
        strip.HitTest(0); // measures the tabs
        return strip.TabLeft(i) + strip.Slope() + strip.TabWidth(i) / 2;
    }
};

} // namespace tabtest
