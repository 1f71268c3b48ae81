// Opening drawings, shell launch texts, shell icons and loaded modules.
#include "projecttest.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include "setupdesk/project/opener.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "win/cursor.h"
#include "win/window.h"

#include <cwctype>

namespace {

namespace fs = std::filesystem;

using projecttest::ProjectTest;

// Checks OpenDrawing, its timer route, the shell error texts, the file-type icons and the
// loaded-module test against the host's own document manager. Tests save a real drawing with
// MakeDrawing, open it, then compare curDoc(), documentCount() and g_pOpenedDocument around a
// call. Where a message is expected, Script queues the answer first and the Interaction transcript
// is searched for the text afterwards. The activation switch belongs to the host-wide
// acDocManager, so a test that turns it off has to turn it on again.
class OpenerTest : public ProjectTest {
protected:
    // A drawing file in the sandbox, saved from a new database.
    void MakeDrawing(const std::wstring& path) {
        fs::create_directories(Native(path).parent_path());
        // The second argument keeps the database apart from any document, so making a drawing does
        // not change Documents().
        AcDbDatabase db(true, true);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    }
    int Documents() { return acDocManager->documentCount(); }
};

TEST_F(OpenerTest, TheCurrentDrawingIsReturnedWithoutASwitch) {
    MakeDrawing(L"T:\\P\\plan.dwg");
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\P\\plan.dwg"), Acad::eOk);
    AcApDocument* plan = curDoc();
    // No switching allowed: only a drawing that needs none comes back.
    acDocManager->disableDocumentActivation();
    // The capitals in the path show that the current drawing is recognised without regard to
    // letter case.
    EXPECT_EQ(OpenDrawing(L"T:\\P\\PLAN.DWG"), plan);
    EXPECT_EQ(g_pOpenedDocument, plan);
    acDocManager->enableDocumentActivation();
}

TEST_F(OpenerTest, AnOpenDrawingIsActivatedWhateverTheLetterCase) {
    MakeDrawing(L"T:\\P\\plan.dwg");
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\P\\plan.dwg"), Acad::eOk);
    AcApDocument* plan = curDoc();
    // A new document takes over as current, so the call below has to switch back. The count is
    // taken after this, so an equal count later shows that no second copy was opened.
    acDocManager->appContextNewDocument(nullptr);
    const int before = Documents();
    EXPECT_EQ(OpenDrawing(L"T:\\p\\PLAN.dwg"), plan);
    EXPECT_EQ(curDoc(), plan);
    EXPECT_EQ(Documents(), before);
}

TEST_F(OpenerTest, FailuresGiveNullWithTheirMessages) {
    MakeDrawing(L"T:\\P\\plan.dwg");
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\P\\plan.dwg"), Acad::eOk);
    acDocManager->appContextNewDocument(nullptr);
    AcApDocument* other = curDoc();
    // Open but not to be activated.
    acDocManager->disableDocumentActivation();
    Script(L"OK");
    // The drawing is open, yet null comes back because it cannot be made current; the current
    // document stays as it was.
    EXPECT_EQ(OpenDrawing(L"T:\\P\\plan.dwg"), nullptr);
    EXPECT_EQ(curDoc(), other);
    acDocManager->enableDocumentActivation();
    // Missing.
    Script(L"OK");
    EXPECT_EQ(OpenDrawing(L"T:\\P\\none.dwg"), nullptr);
    // A failed open leaves null here, so a caller cannot pick up a document from an earlier call.
    EXPECT_EQ(g_pOpenedDocument, nullptr);
    bool sawMissing = false, sawActivation = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript()) {
        // The flags gather over the whole transcript, so neither the order of the two messages nor
        // lines between them matter.
        sawMissing |= line.find(L"文件 \"T:\\P\\none.dwg\" 不存在.") != std::wstring::npos;
        sawActivation |=
            line.find(L"文件 \"T:\\P\\plan.dwg\" 已经被打开,但不能被激活.") != std::wstring::npos;
    }
    EXPECT_TRUE(sawMissing);
    EXPECT_TRUE(sawActivation);
}

// Starts as a non-null marker: null after the command shows both that the command ran and that
// OpenDrawing gave null there.
AcApDocument* gOpenedInCommand = reinterpret_cast<AcApDocument*>(1);
void OpenInsideACommand() {
    gOpenedInCommand = OpenDrawing(L"T:\\P\\plan.dwg");
    // Deferred to a timer, as the pane does.
    g_strDrawingToOpen = L"T:\\P\\plan.dwg";
    // With no window, the timer has only its callback to report to, and the callback gets no path.
    // The path must therefore be in g_strDrawingToOpen before the timer fires.
    SetTimer(nullptr, 0, 500, OpenDrawingTimerProc);
}

TEST_F(OpenerTest, OutsideApplicationContextOnlyATimerOpens) {
    MakeDrawing(L"T:\\P\\plan.dwg");
    ASSERT_EQ(acedRegCmds->addCommand(L"OPENERTEST", L"OpenInside", L"OpenInside", ACRX_CMD_MODAL,
                                      OpenInsideACommand),
              Acad::eOk);
    const int before = Documents();
    EXPECT_EQ(acedRunCommand(L"OpenInside"), RTNORM);
    // The command group goes before the ASSERT below can leave the test.
    acedRegCmds->removeGroup(L"OPENERTEST");
    EXPECT_EQ(gOpenedInCommand, nullptr);
    EXPECT_EQ(Documents(), before);
    // 499 ms is one short of the 500 ms timer, so nothing may open yet; the next single
    // millisecond makes it due.
    platform::AdvanceClock(499);
    EXPECT_EQ(Documents(), before);
    platform::AdvanceClock(1);
    EXPECT_EQ(Documents(), before + 1);
    ASSERT_NE(g_pOpenedDocument, nullptr);
    EXPECT_EQ(std::wstring(g_pOpenedDocument->fileName()), L"T:\\P\\plan.dwg");
    // The timer was killed: it opens once.
    platform::AdvanceClock(1000);
    EXPECT_EQ(Documents(), before + 1);
}

TEST_F(OpenerTest, ShellLaunchTexts) {
    const struct {
        INT_PTR code;
        bool known;
        const wchar_t* text;
    } rows[] = {
        {0, true, L"内存不足！"},
        {2, true, L"没有发现指定的文件！"},
        {4, true, L"Unknown error."},
        {27, true, L"此文件类型没有指定关联的程序！"},
        {32, true, L"The specified dynamic-link library was not found."},
        {33, false, L"unchanged"},
        {42, false, L"unchanged"},
    };
    // ShellExecute reports success with values above 32. So 32 is the last code that gives a text,
    // and 33 must return false and leave the caller's string untouched.
    for (const auto& row : rows) {
        CString text = L"unchanged";
        EXPECT_EQ(GetShellExecuteErrorText(row.code, text), row.known) << row.code;
        EXPECT_EQ(text, row.text) << row.code;
    }
}

TEST_F(OpenerTest, FileTypeIconsAndLoadedModules) {
    HICON large = nullptr, small = nullptr;
    // The file need not exist.
    EXPECT_TRUE(GetFileTypeIcons(L"T:\\P\\none.dl", &large, &small));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmColor).cx, 16);
    // GetIconInfo hands out new bitmaps that the caller must delete, and info is reused for the
    // large icon, so these go first.
    platform::DeleteBitmapHandle(info.hbmColor);
    platform::DeleteBitmapHandle(info.hbmMask);
    ASSERT_TRUE(GetIconInfo(large, &info));
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmColor).cx, 32);
    platform::DeleteBitmapHandle(info.hbmColor);
    platform::DeleteBitmapHandle(info.hbmMask);
    DestroyIcon(large);
    DestroyIcon(small);

    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"setupdesk", false)) << acrxDynamicLinker->lastError();
    // The module's name as the host lists it, in capitals.
    std::wstring name;
    resbuf* list = acedArxLoaded();
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        std::wstring upper = rb->resval.rstring;
        for (wchar_t& c : upper)
            c = static_cast<wchar_t>(std::towupper(c));
        if (upper.find(L"SETUPDESK") != std::wstring::npos) name = upper;
    }
    // The caller owns the list from acedArxLoaded. The name was copied into a std::wstring, so it
    // outlives the release.
    acutRelRb(list);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(IsModuleLoaded(name.c_str())) << name;
    EXPECT_FALSE(IsModuleLoaded(L"nosuchmodule.arx"));
    acrxDynamicLinker->unloadModule(L"setupdesk");
}

} // namespace
