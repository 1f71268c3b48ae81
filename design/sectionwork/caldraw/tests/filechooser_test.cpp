// The file choosers behind the "..." of the calculate-and-draw dialog's
// file items on road R1's files: the chosen path in the slot and its item,
// recorded for the road when the index has none of its type, read where the
// slot's data is read at once, and the stake list rebuilt after a new input
// unless it came from the stake list file.
#include "caldrawtest.h"

#include "roadstore/projmanager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class FileChooserTest : public caldrawtest::CalDrawTest {
protected:
    // The user presses the item's "..." and answers the file dialog (and
    // what follows).
    static void Choose(CHDMCalDrawNewDlg& open, UINT item, const std::vector<std::wstring>& answers) {
        for (const std::wstring& answer : answers) platform::Interaction::Instance().Push(answer);
        CXTPPropertyGridItem* found = open.m_grid.FindItem(item);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->PressButton());
    }
    static CString Recorded(CProjManager::EFileType type) {
        CString path;
        CProjManager::GetFilePath(type, drawtest::kRoadFilesCode, path, true);
        return path;
    }
};

TEST_F(FileChooserTest, AChosenFileIsTakenRecordedAndReadByItsSlot) {
    const struct {
        const char* name;
        UINT item;
        int slot;
        const wchar_t* path;
        const wchar_t* content; // null: a copy of R1's file of the slot
        CProjManager::EFileType recordedAs;
        const wchar_t* message; // null: none
        std::function<void(CHDMCalDrawNewDlg&)> check;
    } rows[] = {
        {"profile ground", CalcDrawInputId(kSlotBgh), kSlotBgh, L"T:\\Prj\\road.bgz", L"5 97\r\n25 96\r\n",
         CProjManager::eBgz, nullptr,
         [](CHDMCalDrawNewDlg& open) {
             EXPECT_EQ(open.m_roadElev.m_groundSections.GetSize(), 2);
             // The list is rebuilt from the data: the new ground and the sections.
             EXPECT_EQ(Listed(open), (std::vector<double>{0, 5, 20, 25, 40}));
             EXPECT_DOUBLE_EQ(open.m_dMinStake, 5);
             EXPECT_TRUE(open.m_bStakeListChanged);
         }},
        {"wall definitions", CalcDrawInputId(kSlotDtq), kSlotDtq, L"T:\\Prj\\walls.dtq", L"", CProjManager::eDtq,
         nullptr, [](CHDMCalDrawNewDlg& open) { EXPECT_FALSE(open.m_bStakeListChanged); }},
        {"left gutter as a result", kGridLeftGutterOutput, kSlotZbg, L"T:\\Prj\\left.zbg", L"0 99\r\n40 98\r\n",
         CProjManager::eZbg, nullptr, [](CHDMCalDrawNewDlg&) {}},
        // Last: the file it records is the road's for the rows after it.
        {"unreadable superelevation", CalcDrawInputId(kSlotCg), kSlotCg, L"T:\\Prj\\bad.cg", L"VORL40&R1\r\nJD1 9\r\n",
         CProjManager::eCg, L"\n 读取超高文件T:\\Prj\\bad.cg出错！",
         [](CHDMCalDrawNewDlg& open) { EXPECT_TRUE(open.m_roadElev.m_superelevation.IsEmpty()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        suitetest::WriteText(row.path, row.content);
        platform::Interaction::Instance().Reset();
        OpenReusing([&](CHDMCalDrawNewDlg& open) {
            open.m_bStakeListChanged = false;
            std::vector<std::wstring> answers{L"file " + std::wstring(row.path)};
            // The reader's own message first.
            if (row.message != nullptr) answers.insert(answers.end(), {L"ok", L"ok"});
            Choose(open, row.item, answers);
            EXPECT_EQ(open.m_files[row.slot], CString(row.path));
            EXPECT_EQ(open.m_grid.FindItem(row.item)->GetValue(), CString(row.path));
            row.check(open);
        });
        EXPECT_EQ(Recorded(row.recordedAs), CString(row.path));
        if (row.message != nullptr) {
            EXPECT_EQ(Shown(row.message), 1);
        }
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
}

TEST_F(FileChooserTest, AStandardSectionFileReadLeavesAListFromTheStakeListFile) {
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"10\r\n30\r\n");
    HDM::CHdmDataFile sections;
    ASSERT_TRUE(sections.ReadSesFile(L"T:\\Prj\\R1.hdm", nullptr));
    sections.m_SesArr.RemoveAt(1);
    ASSERT_TRUE(sections.WriteSesFile(L"T:\\Prj\\two.hdm", nullptr));
    OpenReusing([&](CHDMCalDrawNewDlg& open) {
        ASSERT_TRUE(open.m_bFromStakeFile);
        open.m_bStakeListChanged = false;
        Choose(open, CalcDrawInputId(kSlotHdm), {L"file T:\\Prj\\two.hdm"});
        EXPECT_EQ(open.m_roadElev.m_designSections.GetSize(), 2);
        EXPECT_EQ(Listed(open), (std::vector<double>{10, 30}));
        EXPECT_FALSE(open.m_bStakeListChanged);
        EXPECT_TRUE(open.m_bFromStakeFile);
    });
    // R1's own standard section file stays the road's.
    EXPECT_EQ(Recorded(CProjManager::eHdm), CString(L"T:\\Prj\\R1.hdm"));
}

TEST_F(FileChooserTest, ACancelledChooserChangesNothing) {
    OpenReusing([&](CHDMCalDrawNewDlg& open) {
        const CString ground = open.m_files[kSlotBgh];
        Choose(open, CalcDrawInputId(kSlotBgh), {L"cancel"});
        EXPECT_EQ(open.m_files[kSlotBgh], ground);
        EXPECT_EQ(open.m_grid.FindItem(CalcDrawInputId(kSlotBgh))->GetValue(), ground);
        EXPECT_EQ(open.m_roadElev.m_groundSections.GetSize(), 5);
        EXPECT_FALSE(open.m_bStakeListChanged);
    });
}

} // namespace
