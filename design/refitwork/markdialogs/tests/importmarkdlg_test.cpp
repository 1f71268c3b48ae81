// The mark import dialog under the rebuild module's name: the blocks of the
// chosen drawing (anonymous ones too), the ticked names, and the file kept
// apart from the road library's own import dialog.
#include "rebuildtest.h"

#include "refitwork/markdialogs/importmarkdlg.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
constexpr const wchar_t* kImport = L"T:\\Prj\\marks.dwg";

class ImportMarkTest : public rebuildtest::RebuildTest {
protected:
    // A drawing with the blocks "井盖" and "Lamp" and one anonymous block;
    // the anonymous block's name.
    std::wstring MakeImportDrawing() {
        AcDbDatabase drawing(true, false);
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(drawing.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        std::wstring anonymous;
        for (const wchar_t* name : {L"井盖", L"*U", L"Lamp"}) {
            auto* record = new AcDbBlockTableRecord;
            record->setName(name);
            AcDbObjectId id;
            table->add(id, record);
            AcDbObjectId line;
            auto* content = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 1, 0));
            record->appendAcDbEntity(line, content);
            content->close();
            const wchar_t* given = nullptr;
            if (std::wstring(name) == L"*U" && record->getName(given) == Acad::eOk) anonymous = given;
            record->close();
        }
        table->close();
        EXPECT_EQ(drawing.saveAs(kImport), Acad::eOk);
        return anonymous;
    }
};

TEST_F(ImportMarkTest, TheBlocksOfTheFileAreListedAndTheTickedOnesReturned) {
    const std::wstring anonymous = MakeImportDrawing();
    ASSERT_FALSE(anonymous.empty());
    // Every row ticked: the names in list order, the anonymous one among them.
    Script(std::wstring(step::Lines({step::Click(CImportMarkDlg::IDC_BROWSE), L"file "})) + kImport +
           L"\ncheck 262 0\ncheck 262 1\ncheck 262 2\nok");
    {
        refitwork::CRRImportMarkDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        std::vector<std::wstring> names;
        for (INT_PTR i = 0; i < dialog.m_arrNames.GetSize(); ++i)
            names.emplace_back(dialog.m_arrNames[i].GetString());
        EXPECT_EQ(names, (std::vector<std::wstring>{L"井盖", anonymous, L"Lamp"}));
    }
    // Reopened: the file of the last time, nothing ticked gives no name.
    Script(L"ok");
    {
        refitwork::CRRImportMarkDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strFileName, kImport);
        EXPECT_EQ(dialog.m_arrNames.GetSize(), 0);
        EXPECT_EQ(std::wstring(dialog.GetDialogName()), L"refitwork:CRRImportMarkDlg");
    }
    // The road library's own dialog keeps its own file.
    Script(L"ok");
    {
        CImportMarkDlg roads;
        ASSERT_EQ(roads.DoModal(), IDOK);
        EXPECT_TRUE(roads.m_strFileName.IsEmpty());
    }
    // The file gone: the field is empty.
    std::filesystem::remove(Native(kImport));
    Script(L"ok");
    refitwork::CRRImportMarkDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_strFileName.IsEmpty());
}

} // namespace
