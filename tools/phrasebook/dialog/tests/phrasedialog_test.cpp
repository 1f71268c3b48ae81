// The phrase dialog keeping the library: loading the file, the lists split
// at 14, adding, deleting, dragging, changing section and saving.
#include "phrasefixture.h"

#include "base/pathmap.h"

#include "phrasebook/library/phrasefile.h"

#include "base/codepage.h"
#include "testkit/dialogsteps.h"
#include "win/files.h"

#include <filesystem>
#include <string>

namespace {

namespace step = suitetest::step;

using namespace phrasetest;
using suitetest::ReadBytes;
using suitetest::WriteText;

class PhraseLibraryTest : public PhraseTest {};

// On a fresh installation the user has no library yet: the installed one,
// every section present and empty, becomes the user's, and the dialog opens.
TEST_F(PhraseLibraryTest, TheInstalledLibraryBecomesTheUsersAtTheFirstStart) {
    std::filesystem::remove_all(Native(kUserFile));
    const std::string installed =
        suitetest::ReadBytes(platform::UnmapPath((suitetest::SourceRoot() / "tools/phrasebook/data/User/ziku.txt")
                                                     .string()));
    ASSERT_FALSE(installed.empty());
    suitetest::WriteBytes(kSystemFile, installed);
    const Seen seen = Run({L"cancel"});
    EXPECT_EQ(m_watcher.looks, 1) << "the dialog opened";
    EXPECT_TRUE(seen.left.empty());
    EXPECT_TRUE(seen.right.empty());
    EXPECT_EQ(ReadBytes(kUserFile), installed);
    EXPECT_FALSE(Said(L"软件被破坏，请重新安装!"));
}

TEST_F(PhraseLibraryTest, LoadingTakesTheUserFileOrItsSystemCopy) {
    enum class User { None, File, Folder, NoFolder };
    struct Case {
        const char* what;
        bool system;
        User user;
        std::vector<std::wstring> steps;
        const wchar_t* message; // null: the dialog opens
        Phrases left;
    } cases[] = {
        {"no user file: the system copy becomes it", true, User::None, {L"cancel"}, nullptr, {L"道路", L"桥梁"}},
        {"no user folder yet: it is made for the copy", true, User::NoFolder, {L"cancel"}, nullptr,
         {L"道路", L"桥梁"}},
        {"the user file is read", true, User::File, {L"cancel"}, nullptr, {L"我的"}},
        {"neither file", false, User::None, {L"ok"}, L"软件被破坏，请重新安装!", {}},
        {"an unreadable file", true, User::Folder, {L"ok"}, L"字库文件被破坏，不能打开!", {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Native(kUserFile));
        std::filesystem::remove_all(Native(kSystemFile));
        if (c.user == User::NoFolder) std::filesystem::remove_all(Native(kMine));
        platform::Interaction::Instance().Reset();
        m_watcher.looks = 0;
        m_watcher.last = {};
        if (c.system) WriteText(kSystemFile, FileText({{L"O", {L"道路", L"桥梁"}}, {L"B", {L"边坡"}}}));
        if (c.user == User::File) WriteText(kUserFile, FileText({{L"O", {L"我的"}}}));
        if (c.user == User::Folder) std::filesystem::create_directories(Native(kUserFile));
        const Seen seen = Run(c.steps);
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << c.what;
            EXPECT_EQ(m_watcher.looks, 0) << c.what << ": the dialog closes before any step";
            continue;
        }
        EXPECT_EQ(seen.left, c.left) << c.what;
        EXPECT_TRUE(seen.right.empty()) << c.what;
        EXPECT_FALSE(seen.saveEnabled) << c.what;
        if (c.user == User::None || c.user == User::NoFolder) {
            EXPECT_EQ(ReadBytes(kUserFile), ReadBytes(kSystemFile)) << c.what;
        }
    }
}

TEST_F(PhraseLibraryTest, TheCommandAndTheFunctionOpenTheDialogInTheirLayouts) {
    WriteText(kUserFile, FileText({{L"O", {L"常用一"}}}));
    struct Case {
        const wchar_t* expression;
        bool vertical;
    } cases[] = {
        {L"(command \"PHRASEBOOK\")", false},
        {L"(kv_phrasebook)", false},
        {L"(kv_phrasebook 1)", true},
        {L"(kv_phrasebook \"任何\" 2)", true},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().Reset();
        const Seen seen = RunExpression({L"cancel"}, c.expression);
        const std::string what = platform::WideToUtf8(c.expression);
        EXPECT_TRUE(Said(L"[dialog 20000] 字库管理")) << what;
        EXPECT_EQ(seen.left, (Phrases{L"常用一"})) << what;
        EXPECT_EQ(seen.vertical, c.vertical) << what;
        EXPECT_EQ(seen.leaderEnabled, !c.vertical) << what << ": the leader only in the horizontal layout";
    }
}

TEST_F(PhraseLibraryTest, MinimisingPutsTheOwnerOnTop) {
    WriteText(kUserFile, FileText({{L"O", {L"常用一"}}}));
    struct Case {
        UINT type;
        bool topmost;
    } cases[] = {{SIZE_MINIMIZED, true}, {SIZE_RESTORED, false}};
    for (const Case& c : cases) {
        DWORD ownerStyle = 0;
        m_watcher.looks = 0;
        m_watcher.atFirstStep = [&](CWnd& dialog) {
            CWnd* owner = dialog.GetParent();
            ASSERT_NE(owner, nullptr);
            owner->ModifyStyleEx(WS_EX_TOPMOST, 0);
            dialog.SendMessage(WM_SIZE, c.type, MAKELPARAM(0, 0));
            ownerStyle = owner->GetExStyle();
            owner->ModifyStyleEx(WS_EX_TOPMOST, 0);
        };
        Run({L"cancel"});
        m_watcher.atFirstStep = nullptr;
        EXPECT_EQ((ownerStyle & WS_EX_TOPMOST) != 0, c.topmost) << c.type;
    }
}

TEST_F(PhraseLibraryTest, SavingWritesEverySectionInOrder) {
    WriteText(kUserFile, L"开头的行\r\n#begin_[O]\r\n常用一\r\n#end_[o]\r\n#BEGIN_[K]\r\n宽度\r\n#END_[K]\r\n"
                         L"#BEGIN_[B]\r\n边坡\r\n#END_[B]\r\n#BEGIN_[K]\r\n孔径\r\n#END_[K]\r\n");
    const Seen seen =
        Run({step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"新词"), step::Click(CPHRASEBOOKDialog::IDC_ADD),
             step::Click(CPHRASEBOOKDialog::IDC_SAVE), L"cancel"});
    EXPECT_FALSE(seen.saveEnabled) << "saved: nothing is left to save";
    EXPECT_EQ(seen.left, (Phrases{L"常用一", L"新词"}));
    EXPECT_EQ(TimesSaid(L"当前字库未保存"), 0);

    std::wstring expected;
    for (const wchar_t* key = phrasebook::kSectionKeys; *key; ++key) {
        const std::wstring k(1, *key);
        expected += L"#BEGIN_[" + k + L"]\r\n";
        if (k == L"B") expected += L"边坡\r\n";
        if (k == L"K") expected += L"宽度\r\n孔径\r\n"; // both sections of K, in file order
        if (k == L"O") expected += L"常用一\r\n新词\r\n";
        expected += L"#END_[" + k + L"]\r\n";
    }
    EXPECT_EQ(ReadBytes(kUserFile), platform::WideToAnsi(expected)) << "GBK with CR LF";

    // What was written is read back as it was.
    const Seen again = Run({step::Check(CPHRASEBOOKDialog::IDC_SECTION_FIRST + 7), L"cancel"});
    EXPECT_EQ(again.left, (Phrases{L"宽度", L"孔径"}));
}

TEST_F(PhraseLibraryTest, AFailedSaveIsReportedAndKeepsTheChangesMarked) {
    WriteText(kUserFile, FileText({{L"O", {L"常用一"}}}));
    const std::string before = ReadBytes(kUserFile);
    ASSERT_TRUE(::SetFileAttributesW(kUserFile, FILE_ATTRIBUTE_READONLY));
    const Seen seen =
        Run({step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"新词"), step::Click(CPHRASEBOOKDialog::IDC_ADD),
             step::Click(CPHRASEBOOKDialog::IDC_SAVE), L"ok", L"cancel", L"no"});
    ::SetFileAttributesW(kUserFile, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(Said(L"字库保存失败！"));
    EXPECT_TRUE(seen.saveEnabled) << "the changes are still to be saved";
    EXPECT_EQ(TimesSaid(L"当前字库未保存"), 1) << "closing asks again";
    EXPECT_EQ(ReadBytes(kUserFile), before);
}

TEST_F(PhraseLibraryTest, DeletingKeepsTheSplitAtFourteen) {
    struct Case {
        const char* what;
        std::vector<std::wstring> steps;
        const wchar_t* asked;
        Phrases left, right;
    } cases[] = {
        {"the button, left list",
         {step::Choose(CPHRASEBOOKDialog::IDC_LEFT_LIST, 0), step::Click(CPHRASEBOOKDialog::IDC_DELETE),
          L"yes", L"cancel", L"no"},
         L"确实要删除吗？\n当前选择：〔词1〕",
         {L"词2", L"词3", L"词4", L"词5", L"词6", L"词7", L"词8", L"词9", L"词10", L"词11", L"词12", L"词13",
          L"词14", L"词15"},
         {L"词16", L"词17", L"词18", L"词19", L"词20"}},
        {"the Delete key",
         {step::Choose(CPHRASEBOOKDialog::IDC_LEFT_LIST, 0), L"key delete", L"yes", L"cancel", L"no"},
         L"确实要删除吗？\n当前选择：〔词1〕",
         {L"词2", L"词3", L"词4", L"词5", L"词6", L"词7", L"词8", L"词9", L"词10", L"词11", L"词12", L"词13",
          L"词14", L"词15"},
         {L"词16", L"词17", L"词18", L"词19", L"词20"}},
        {"the right list",
         {step::Choose(CPHRASEBOOKDialog::IDC_RIGHT_LIST, 0), step::Click(CPHRASEBOOKDialog::IDC_DELETE),
          L"yes", L"cancel", L"no"},
         L"〔词15〕",
         Numbered(L"词", 14),
         {L"词16", L"词17", L"词18", L"词19", L"词20"}},
        {"No keeps the phrase",
         {step::Choose(CPHRASEBOOKDialog::IDC_LEFT_LIST, 0), step::Click(CPHRASEBOOKDialog::IDC_DELETE),
          L"no", L"cancel"},
         L"〔词1〕",
         Numbered(L"词", 14),
         {L"词15", L"词16", L"词17", L"词18", L"词19", L"词20"}},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().Reset();
        WriteText(kUserFile, FileText({{L"O", Numbered(L"词", 20)}}));
        const Seen seen = Run(c.steps);
        EXPECT_TRUE(Said(c.asked)) << c.what;
        EXPECT_EQ(seen.left, c.left) << c.what;
        EXPECT_EQ(seen.right, c.right) << c.what;
        if (c.left.size() + c.right.size() == 19) {
            EXPECT_TRUE(seen.upper.empty()) << c.what << ": deleting empties the upper text";
        }
    }
}

TEST_F(PhraseLibraryTest, AddingRefusesWhatCannotBeAPhrase) {
    struct Case {
        const char* what;
        Phrases phrases;
        const wchar_t* text;
        const wchar_t* message; // null: added
        Phrases left, right;
    } cases[] = {
        {"letter case makes another phrase", {L"abc", L"桥梁"}, L"ABC", nullptr, {L"abc", L"桥梁", L"ABC"}, {}},
        {"the fifteenth phrase goes right", Numbered(L"词", 14), L"新词", nullptr, Numbered(L"词", 14), {L"新词"}},
        {"a phrase there already", {L"abc", L"桥梁"}, L"桥梁", L"该项已经存在！", {L"abc", L"桥梁"}, {}},
        {"an empty phrase", {L"abc"}, L"", L"不能添加空项！", {L"abc"}, {}},
        {"a closing marker", {L"abc"}, L"#END_[X]", L"该项不能以#BEGIN_或#END_开头！", {L"abc"}, {}},
        {"an opening marker", {L"abc"}, L"#begin_[O]", L"该项不能以#BEGIN_或#END_开头！", {L"abc"}, {}},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().Reset();
        WriteText(kUserFile, FileText({{L"O", c.phrases}}));
        std::vector<std::wstring> steps;
        if (*c.text != L'\0')
            steps.push_back(std::wstring(step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"")) + c.text);
        steps.push_back(step::Click(CPHRASEBOOKDialog::IDC_ADD));
        if (c.message != nullptr) steps.push_back(L"ok");
        steps.push_back(L"cancel");
        if (c.message == nullptr) steps.push_back(L"no");
        const Seen seen = Run(steps);
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << c.what;
        }
        EXPECT_EQ(seen.left, c.left) << c.what;
        EXPECT_EQ(seen.right, c.right) << c.what;
        EXPECT_EQ(seen.saveEnabled, c.message == nullptr) << c.what;
    }
}

TEST_F(PhraseLibraryTest, APhraseOfANewSectionIsKeptAcrossSectionsAndWritten) {
    WriteText(kUserFile, FileText({{L"O", {L"常用一"}}}));
    const Seen seen =
        Run({step::Check(CPHRASEBOOKDialog::IDC_SECTION_FIRST + 7),
             step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"跨径"), step::Click(CPHRASEBOOKDialog::IDC_ADD),
             step::Check(CPHRASEBOOKDialog::IDC_SECTION_COMMON),
             step::Check(CPHRASEBOOKDialog::IDC_SECTION_FIRST + 7), step::Click(CPHRASEBOOKDialog::IDC_SAVE),
             L"cancel"});
    EXPECT_EQ(seen.left, (Phrases{L"跨径"}));
    const std::wstring written = suitetest::ReadText(kUserFile);
    EXPECT_NE(written.find(L"#BEGIN_[K]\r\n跨径\r\n#END_[K]\r\n"), std::wstring::npos) << platform::WideToUtf8(written);
    EXPECT_NE(written.find(L"#BEGIN_[O]\r\n常用一\r\n#END_[O]\r\n"), std::wstring::npos);
}

TEST_F(PhraseLibraryTest, DraggingMovesPhrasesAndKeepsTheSplit) {
    Phrases fourteen = Numbered(L"词", 14);
    struct Case {
        const char* what;
        std::wstring drag;
        Phrases left, right;
        bool changed;
        const wchar_t* closing; // the answer to the closing question
    } cases[] = {
        {"within a list onto a phrase",
         step::Drag(CPHRASEBOOKDialog::IDC_LEFT_LIST, 0, CPHRASEBOOKDialog::IDC_LEFT_LIST, 3),
         {L"词2", L"词3", L"词1", L"词4", L"词5", L"词6", L"词7", L"词8", L"词9", L"词10", L"词11", L"词12",
          L"词13", L"词14"},
         {L"词15", L"词16"},
         true,
         L"no"},
        {"within a list onto no phrase",
         step::Drag(CPHRASEBOOKDialog::IDC_RIGHT_LIST, 0, CPHRASEBOOKDialog::IDC_RIGHT_LIST),
         fourteen,
         {L"词15", L"词16"},
         false,
         L"no"},
        {"from the right list onto the left",
         step::Drag(CPHRASEBOOKDialog::IDC_RIGHT_LIST, 0, CPHRASEBOOKDialog::IDC_LEFT_LIST, 3),
         {L"词1", L"词2", L"词3", L"词15", L"词4", L"词5", L"词6", L"词7", L"词8", L"词9", L"词10", L"词11",
          L"词12", L"词13"},
         {L"词14", L"词16"},
         true,
         L"no"},
        {"from the left list onto the right",
         step::Drag(CPHRASEBOOKDialog::IDC_LEFT_LIST, 0, CPHRASEBOOKDialog::IDC_RIGHT_LIST, 1),
         {L"词2", L"词3", L"词4", L"词5", L"词6", L"词7", L"词8", L"词9", L"词10", L"词11", L"词12", L"词13",
          L"词14", L"词15"},
         {L"词1", L"词16"},
         true,
         L"no"},
        {"Yes at closing writes the change",
         step::Drag(CPHRASEBOOKDialog::IDC_LEFT_LIST, 0, CPHRASEBOOKDialog::IDC_LEFT_LIST, 3),
         {L"词2", L"词3", L"词1", L"词4", L"词5", L"词6", L"词7", L"词8", L"词9", L"词10", L"词11", L"词12",
          L"词13", L"词14"},
         {L"词15", L"词16"},
         true,
         L"yes"},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().Reset();
        WriteText(kUserFile, FileText({{L"O", Numbered(L"词", 16)}}));
        const std::string before = ReadBytes(kUserFile);
        const Seen seen = c.changed ? Run({c.drag, L"cancel", c.closing}) : Run({c.drag, L"cancel"});
        EXPECT_EQ(seen.left, c.left) << c.what;
        EXPECT_EQ(seen.right, c.right) << c.what;
        EXPECT_EQ(seen.saveEnabled, c.changed) << c.what;
        EXPECT_EQ(TimesSaid(L"当前字库未保存\n需要保存吗？"), c.changed ? 1 : 0) << c.what;
        if (std::wstring(c.closing) == L"no") {
            EXPECT_EQ(ReadBytes(kUserFile), before) << c.what << ": No leaves the file";
            continue;
        }
        Phrases order = c.left;
        order.insert(order.end(), c.right.begin(), c.right.end());
        std::wstring section = L"#BEGIN_[O]\r\n";
        for (const std::wstring& phrase : order)
            section += phrase + L"\r\n";
        section += L"#END_[O]\r\n";
        EXPECT_NE(suitetest::ReadText(kUserFile).find(section), std::wstring::npos) << c.what;
    }
}

} // namespace
