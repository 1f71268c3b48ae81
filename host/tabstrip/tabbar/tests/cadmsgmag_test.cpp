// The tracker in the host: the bar built for the open drawings, tabs
// following the drawings as they open, close and are renamed, the tab
// actions on the drawings (activate, close, save, save all, sort) and the
// start-up failures.
#include "tabfixture.h"

#include "base/pathmap.h"
#include "db/dbmain.h"
#include "db/rxevent.h"
#include "db/dbsymtb.h"
#include "ed/aceditor.h"
#include "testing/oracle.h"
#include "win/debugout.h"
#include "win/files.h"
#include "win/windowprop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tabtest {
namespace {

// Gives each case a folder for its drawings under the fixture's root.
class TrackerTest : public TabstripTest {
protected:
    void SetUp() override {
        TabstripTest::SetUp();
        m_dir = m_root / "drawings";
        fs::create_directories(m_dir);
    }
    // A Windows path in the case's folder.
    std::wstring PathOf(const std::wstring& name) const { return platform::UnmapPath((m_dir / name).string()); }
    // The command saves the current drawing, so doc is made current first. A failed ASSERT here
    // leaves only this helper, and the test goes on.
    static void SaveAs(AcApDocument* doc, const std::wstring& path) {
        ASSERT_EQ(acDocManager->setCurDocument(doc, AcAp::kNone, true), Acad::eOk);
        ASSERT_EQ(acedCommand(RTSTR, L"_.SAVEAS", RTSTR, path.c_str(), RTNONE), RTNORM);
    }
    fs::path m_dir;
};

// Records the files saved, in order.
class SaveWatch : public AcRxEventReactor {
public:
    // Listens for exactly as long as the object lives, so where a test declares it decides which
    // saves it sees.
    SaveWatch() { acrxEvent->addReactor(this); }
    ~SaveWatch() override { acrxEvent->removeReactor(this); }
    void beginSave(AcDbDatabase*, const wchar_t* name) override { saved.emplace_back(name); }
    std::vector<std::wstring> saved;
};

// Records which documents become current, in order, from its construction to its destruction.
class CurrentWatch : public AcApDocManagerReactor {
public:
    CurrentWatch() { acedEditor->addDocManagerReactor(this); }
    ~CurrentWatch() override { acedEditor->removeDocManagerReactor(this); }
    void documentBecameCurrent(AcApDocument* doc) override { current.push_back(doc); }
    std::vector<AcApDocument*> current;
};

// The first two drawings are open before Load and get their tabs when the bar is built; the third
// is opened afterwards and goes through the load message.
TEST_F(TrackerTest, TheBarAtTheBottomHasATabPerDrawingAndFollowsNewOnes) {
    const auto docs = Open(2);
    Load();
    CCustomDialogBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDockedSide(), CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(bar->IsWindowVisible());
    CMDIFrameWnd* frame = acedGetAcadFrame();
    CRect area, barRect;
    frame->GetClientRect(&area);
    bar->GetWindowRect(&barRect);
    frame->ScreenToClient(&barRect);
    // 24 is the default bar height, and the bar fills the bottom of the frame's client area from
    // edge to edge.
    EXPECT_EQ(barRect, CRect(area.left, area.bottom - 24, area.right, area.bottom));
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Drawing2"}));
    EXPECT_EQ(CurrentName(), L"Drawing2");
    EXPECT_EQ(Strip().GetItem(0)->tip, L"Drawing1.dwg");
    EXPECT_EQ(Strip().GetDlgCtrlID(), static_cast<int>(CCustomDialogBar::kStripId));
    for (AcApDocument* doc : docs) {
        const HWND child = FrameOf(doc)->GetSafeHwnd();
        EXPECT_TRUE(IsFrameHooked(child));
        EXPECT_NE(::GetProp(child, kOldProcProperty), nullptr);
    }

    Open(1);
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Drawing2", L"Drawing3"}));
    EXPECT_EQ(CurrentName(), L"Drawing3");
    EXPECT_EQ(HookedFrameCount(), 3);
    // A frame is hooked once.
    EXPECT_FALSE(HookChildFrame(FrameOf(docs[0])->GetSafeHwnd()));
    EXPECT_EQ(HookedFrameCount(), 3);
}

// Three routes can report a closed drawing, and the tabs must come out the same whichever arrives
// first.
TEST_F(TrackerTest, ClosedDrawingsLeaveNoTabWhateverTellsFirst) {
    const auto docs = Open(4);
    Load();
    // The host closes one: its unload message, its frame's WM_NCDESTROY and
    // the reactor in the host's order.
    ASSERT_EQ(acDocManager->closeDocument(docs[1]), Acad::eOk);
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Drawing3", L"Drawing4"}));
    // The frame destroyed while the drawing is still open: WM_NCDESTROY first.
    const HWND third = FrameOf(docs[2])->GetSafeHwnd();
    ::DestroyWindow(third);
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Drawing4"}));
    EXPECT_FALSE(IsFrameHooked(third));
    // The deleted hook record has taken its property with it.
    EXPECT_EQ(::GetProp(third, kOldProcProperty), nullptr);
    // The unload message alone after the drawing is gone removes nothing more.
    TheCadMsgMag()->OnAppMessage(AcRx::kUnloadDwgMsg);
    EXPECT_EQ(Strip().GetItemCount(), 2);

    // Closing everything must also leave no current tab and no hook record behind.
    acDocManager->closeAll();
    EXPECT_EQ(Strip().GetItemCount(), 0);
    EXPECT_EQ(Strip().GetCurItem(), nullptr);
    EXPECT_EQ(HookedFrameCount(), 0);
}

TEST_F(TrackerTest, ClicksActivateAndCloseTheTabsDrawings) {
    const auto docs = Open(3);
    Load();
    // A click on a tab has to change the host's current drawing, not just the strip's mark.
    Click(MiddleOf(0));
    EXPECT_EQ(acDocManager->curDocument(), docs[0]);
    EXPECT_EQ(CurrentName(), L"Drawing1");
    // The host's own change of drawing moves the current tab.
    ASSERT_EQ(acDocManager->setCurDocument(docs[2], AcAp::kNone, true), Acad::eOk);
    EXPECT_EQ(CurrentName(), L"Drawing3");

    // The double click is sent without the button press before it, so Drawing2 is closed while
    // Drawing3 is current.
    Strip().SendMessage(WM_LBUTTONDBLCLK, 0, At(MiddleOf(1)));
    EXPECT_EQ(suitetest::OpenDocuments(), (std::vector<AcApDocument*>{docs[0], docs[2]}));
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Drawing3"}));
}

TEST_F(TrackerTest, TheMenuActsOnTheTabUnderTheRightClick) {
    const auto docs = Open(3);
    Load();
    // This choice must reach the close command: docs[0] is no longer open afterwards.
    Script(L"menu 32768");
    RightClick(MiddleOf(0));
    EXPECT_TRUE(TranscriptHas(L"[menu] 关闭(&C)"));
    for (const wchar_t* item : {L"保存(&S)", L"全部保存(&V)", L"标签按名字升序排列(&U)", L"标签按名字降序排列(&D)"}) {
        bool listed = false;
        for (const auto& line : platform::Interaction::Instance().Transcript())
            listed = listed || (line.starts_with(L"[menu]") && line.find(item) != std::wstring::npos);
        EXPECT_TRUE(listed) << item;
    }
    EXPECT_EQ(suitetest::OpenDocuments(), (std::vector<AcApDocument*>{docs[1], docs[2]}));
    // The command handler clears the target before it acts.
    EXPECT_EQ(Strip().GetMenuTarget(), nullptr);

    // Between two tabs: no menu.
    const auto menus = [] {
        int n = 0;
        for (const auto& line : platform::Interaction::Instance().Transcript())
            n += line.starts_with(L"[menu]") ? 1 : 0;
        return n;
    };
    // Counted before the click, so the menu shown earlier in this test does not disturb the
    // comparison.
    const int shown = menus();
    // Called only to measure again after the close, so that TabLeft below uses the new widths.
    Strip().HitTest(0);
    // Tab 0 is hit up to TabLeft(1) + 1, so + 2 is the first pixel past it, on the slope where no
    // tab answers.
    RightClick(Strip().TabLeft(1) + 2);
    EXPECT_EQ(menus(), shown);
}

TEST_F(TrackerTest, SaveAsRenamesTheTabAndTheTabSavesUnderTheNewName) {
    const auto docs = Open(2);
    Load();
    const std::wstring path = PathOf(L"Plan.dwg");
    SaveAs(docs[0], path);
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Plan", L"Drawing2"}));
    EXPECT_EQ(Strip().GetItem(0)->tip, L"Plan.dwg");

    // With the file deleted, its return proves that the tab's save wrote it. The other drawing is
    // made current next, so the save has to switch by itself.
    fs::remove(m_dir / "Plan.dwg");
    ASSERT_EQ(acDocManager->setCurDocument(docs[1], AcAp::kNone, true), Acad::eOk);
    Script(L"menu 32770");
    RightClick(MiddleOf(0));
    EXPECT_TRUE(fs::exists(m_dir / "Plan.dwg"));
    // A save from one tab does not go back to the drawing that was current before.
    EXPECT_EQ(acDocManager->curDocument(), docs[0]);
    // A title in another case keeps its extension.
    SaveAs(docs[1], PathOf(L"Plan2.DWG"));
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Plan", L"Plan2.DWG"}));
}

// The host tells the modules of a save: the tab takes the new name from
// that message alone when its frame is not followed.
TEST_F(TrackerTest, ASaveRenamesTheTabOfAFrameThatIsNotFollowed) {
    const auto docs = Open(2);
    Load();
    // Without the hooks no title change reaches the tracker, so the new name can come only from
    // the save message.
    ReleaseFrameHooks();
    ASSERT_EQ(HookedFrameCount(), 0);
    SaveAs(docs[1], PathOf(L"Kerb.dwg"));
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Kerb"}));
    EXPECT_EQ(Strip().GetItem(1)->tip, L"Kerb.dwg");
    // Closed, it is reported gone by its file name and its tab goes.
    const std::wstring file = docs[1]->fileName();
    platform::ClearDebugOutputLog();
    ASSERT_EQ(acDocManager->closeDocument(docs[1]), Acad::eOk);
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1"}));
    const auto log = platform::DebugOutputLog();
    EXPECT_NE(std::find(log.begin(), log.end(), std::wstring(46, L'-') + file), log.end());
}

// The drawing has no path yet, so the save goes to the host's command and the second line of the
// script answers its question for a file name.
TEST_F(TrackerTest, AnUnnamedDrawingSavedFromItsTabRunsTheHostsSave) {
    const auto docs = Open(2);
    Load();
    const std::wstring path = PathOf(L"first.dwg");
    Script(L"menu 32770\n" + path);
    RightClick(MiddleOf(0));
    EXPECT_TRUE(fs::exists(m_dir / "first.dwg"));
    EXPECT_TRUE(std::wstring(docs[0]->fileName()).ends_with(L"\\first.dwg")) << docs[0]->fileName();
    EXPECT_NE(suitetest::CommandLineText().find(L"Save drawing as"), std::wstring::npos);
    EXPECT_EQ(CurrentName(), L"first");
}

TEST_F(TrackerTest, SaveAllSavesInTabOrderAndComesBackToTheCurrentDrawing) {
    const auto docs = Open(3);
    Load();
    // The names are given out of order, so that sorting really moves tabs: opened as c, a, b, they
    // become a, b, c. A save in opening order would then fail the check below.
    SaveAs(docs[0], PathOf(L"c.dwg"));
    SaveAs(docs[1], PathOf(L"a.dwg"));
    SaveAs(docs[2], PathOf(L"b.dwg"));
    ASSERT_EQ(acDocManager->setCurDocument(docs[1], AcAp::kNone, true), Acad::eOk);
    Script(L"menu 32772");
    RightClick(MiddleOf(0));
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"a", L"b", L"c"}));

    // Declared after the SaveAs calls, so it records only the saves that the menu command makes.
    SaveWatch watch;
    Script(L"menu 32771");
    RightClick(MiddleOf(2));
    ASSERT_EQ(watch.saved.size(), 3u);
    const wchar_t* order[] = {L"\\a.dwg", L"\\b.dwg", L"\\c.dwg"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(watch.saved[i].ends_with(order[i])) << watch.saved[i];
    // The last file written is c.dwg, which is docs[0], so finding docs[1] current shows that the
    // command went back.
    EXPECT_EQ(acDocManager->curDocument(), docs[1]);
}

// The tab's save of a named drawing writes the view it is shown in as its
// *Active viewport, as the host's SAVE does: ezdxf reads there the view the
// drawing was zoomed to after its last save (another drawing current at the
// click), so it reopens as it was left. A side drawing saved meanwhile,
// shown nowhere, keeps its own record.
TEST_F(TrackerTest, TheTabsSaveKeepsTheViewTheDrawingIsShownIn) {
    const auto docs = Open(2);
    Load();
    SaveAs(docs[0], PathOf(L"Plan.dwg"));
    // SaveAs left docs[0] current, so the zoom applies to it: centre 500120,3000040 and height 80,
    // values not yet in the file.
    ASSERT_EQ(
        acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_C", RTSTR, L"500120,3000040", RTSTR, L"80", RTNONE), RTNORM);
    AcDbDatabase side(true, true);
    AcDbViewportTable* table = nullptr;
    ASSERT_EQ(side.getViewportTable(table, AcDb::kForRead), Acad::eOk);
    AcDbViewportTableRecord* record = nullptr;
    const Acad::ErrorStatus opened = table->getAt(L"*Active", record, AcDb::kForWrite);
    // Closed before the check, so that a failed lookup does not leave the table open when the test
    // stops.
    table->close();
    ASSERT_EQ(opened, Acad::eOk);
    record->setCenterPoint(AcGePoint2d(20, 10));
    record->setHeight(30);
    // The changed record is closed before the database is written.
    record->close();
    ASSERT_EQ(side.saveAs(PathOf(L"side.dwg").c_str()), Acad::eOk);

    ASSERT_EQ(acDocManager->setCurDocument(docs[1], AcAp::kNone, true), Acad::eOk);
    // Removes the copy saved before the zoom, so the script cannot read an old view from it.
    fs::remove(m_dir / "Plan.dwg");
    Script(L"menu 32770");
    RightClick(MiddleOf(0));
    ASSERT_TRUE(fs::exists(m_dir / "Plan.dwg"));

    const std::string python = platform::test::EzdxfPython();
    // The check needs a Python that has ezdxf; without one the case is reported through this
    // macro.
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // Prints centre plus target for each file, so the numbers are drawing coordinates even if part
    // of the position is stored in the target.
    std::ofstream(m_dir / "view.py") << "import sys, ezdxf\n"
                                        "for name in sys.argv[1:]:\n"
                                        "    vp = ezdxf.readfile(name).viewports.get('*Active')[0]\n"
                                        "    print('%.3f %.3f %.3f' % (vp.dxf.center[0] + vp.dxf.target[0],\n"
                                        "                              vp.dxf.center[1] + vp.dxf.target[1], "
                                        "vp.dxf.height))\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, m_dir / "view.py",
                                        (m_dir / "Plan.dwg").string() + " " + (m_dir / "side.dwg").string(), out),
              0)
        << out;
    // One line per file in argument order: Plan.dwg with the zoomed view, then side.dwg with the
    // values set in its own record.
    EXPECT_EQ(out, "500120.000 3000040.000 80.000\n20.000 10.000 30.000\n");
}

TEST_F(TrackerTest, AFailedSaveFromATabSaysSoWithThePath) {
    const auto docs = Open(1);
    Load();
    // The folder exists just long enough to give the drawing a path inside it; once it is removed,
    // the save from the tab has nowhere to write.
    fs::create_directories(m_dir / "gone");
    const std::wstring path = PathOf(L"gone\\Plan.dwg");
    SaveAs(docs[0], path);
    fs::remove_all(m_dir / "gone");
    suitetest::CommandLineText();
    CCadMsgMag::SaveTabDocument(Strip().GetItem(0));
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"保存图形失败: " + std::wstring(docs[0]->cDoc()->GetPathName().GetString())),
              std::wstring::npos)
        << printed;
    // The failed save must not create the folder again.
    EXPECT_FALSE(fs::exists(m_dir / "gone"));
}

TEST_F(TrackerTest, SortingKeepsTheCurrentDrawingWithoutActivation) {
    const auto docs = Open(3);
    Load();
    // Starts listening after the set-up, so anything it records comes from the sort.
    CurrentWatch watch;
    Strip().SortItems(false);
    EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing3", L"Drawing2", L"Drawing1"}));
    // Drawing3 moves from the last place to the first, yet stays current in both the host and the
    // strip.
    EXPECT_EQ(acDocManager->curDocument(), docs[2]);
    EXPECT_EQ(CurrentName(), L"Drawing3");
    EXPECT_TRUE(watch.current.empty());
}

TEST_F(TrackerTest, TheBarHeightComesFromTheSettingsBesideTheModule) {
    // 30 gives tabs of 30 - 8 = 22 and a strip from -4 to 26, which is still 30 high.
    WriteSettings(L"Height=30\r\n");
    // Another User.ini in the current folder is not the one read.
    const fs::path elsewhere = m_root / "elsewhere";
    suitetest::WriteText(platform::UnmapPath((elsewhere / "User" / "User.ini").string()), L"[DocChange]\r\nHeight=40\r\n");
    wchar_t before[MAX_PATH] = {};
    ::GetCurrentDirectory(MAX_PATH, before);
    // The current folder holds a file saying 40 while the module loads, so a height of 30 shows
    // that the settings path does not depend on it.
    ASSERT_TRUE(::SetCurrentDirectory(platform::UnmapPath(elsewhere.string()).c_str()));
    Open(1);
    Load();
    ::SetCurrentDirectory(before);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->BarHeight(), 30);
    EXPECT_EQ(Strip().GetTabHeight(), 22);
    // The font is made at the first paint or measuring, so it has to be painted before its height
    // can be read.
    Paint(Strip());
    LOGFONT font{};
    ASSERT_NE(Strip().GetTabFont(), nullptr);
    Strip().GetTabFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, 22);
    CRect strip;
    Strip().GetClientRect(&strip);
    EXPECT_EQ(strip.Height(), 30);
}

TEST_F(TrackerTest, WithoutAFrameThereIsNoBar) {
    Open(1);
    // A separate tracker that is never made the global one, and the module is not loaded, so only
    // the direct call below is tested.
    CCadMsgMag tracker;
    std::vector<CView*> views;
    CCadMsgMag::CollectViews(views);
    ASSERT_EQ(views.size(), 1u);
    tracker.CreateTabBar(views, views[0], nullptr);
    EXPECT_EQ(tracker.Bar(), nullptr);
    // The first message is for the missing frame, the second comes from the bar's own Create and
    // the third from CreateTabBar when that fails.
    EXPECT_EQ(suitetest::CommandLineText(), L"\n 取CAD窗口失败!\n 创建对话框条失败!\n 创建对话框条失败!");
    // The drawing's frame was hooked when its tab was added, before the bar failed, so the hook is
    // released by hand.
    ReleaseFrameHooks();
}

// Loading with no drawing open builds no bar. Drawings opened later then find no strip to join, so
// none of their frames is hooked.
TEST_F(TrackerTest, WithoutAnActiveViewTheModuleStaysQuiet) {
    Load();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 当前没有活动的视!"), std::wstring::npos);
    EXPECT_EQ(Bar(), nullptr);
    Open(2);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(HookedFrameCount(), 0);
}

} // namespace
} // namespace tabtest
