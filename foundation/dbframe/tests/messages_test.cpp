#include "dbframe/messages.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MessagesTest : public suitetest::DrawingTest {
protected:
    // The box lines of the transcript ("[msgbox 0x...] caption: text").
    std::wstring LastBox() const {
        std::wstring last;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox ", 0) == 0) last = line;
        return last;
    }
    AcDbObjectId AddLine() {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000010, 0));
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
};

TEST_F(MessagesTest, HostStatusIsPrintedAndBoxedWithTheHostsTextOnlyWhenItFailed) {
    Tarvel::printAcadError(Acad::eOk);
    ShowAcadError(Acad::eOk);
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    EXPECT_EQ(LastBox(), L"");

    Tarvel::printAcadError(Acad::eKeyNotFound);
    EXPECT_EQ(suitetest::CommandLineText(), L"\nAutoCAD 错误: eKeyNotFound");
    Script(L"IDOK");
    ShowAcadError(Acad::eKeyNotFound);
    EXPECT_NE(LastBox().find(L"AutoCAD 错误: eKeyNotFound"), std::wstring::npos);
    EXPECT_STREQ(Tarvel::acadErrorText(Acad::eEndOfObject), acadErrorStatusText(Acad::eEndOfObject));
}

TEST_F(MessagesTest, BoxesTakeTheirKindAndDefaultButton) {
    struct Row {
        int (*show)(const wchar_t*, int);
        int defaultAnswer;
        UINT type;  // the flags the box was shown with
        int answer; // Enter: the default button
    };
    const Row rows[] = {
        {YesNoMessageBox, IDYES, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1, IDYES},
        {YesNoMessageBox, IDNO, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {YesNoMessageBox, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {YesNoCancelMessageBox, IDYES, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1, IDYES},
        {YesNoCancelMessageBox, IDNO, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {YesNoCancelMessageBox, 42, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, IDCANCEL},
    };
    for (const Row& row : rows) {
        platform::Interaction::Instance().Push(L"");
        EXPECT_EQ(row.show(L"保存?", row.defaultAnswer), row.answer) << row.defaultAnswer;
        wchar_t flags[32];
        swprintf(flags, 32, L"[msgbox 0x%08X]", row.type);
        EXPECT_EQ(LastBox().rfind(flags, 0), 0u) << LastBox();
    }
    Script(L"IDOK");
    NotImplementedMessageBox(L"导出");
    EXPECT_NE(LastBox().find(L"尚未实现: 导出"), std::wstring::npos);
}

TEST_F(MessagesTest, HandleTextConvertsBackToTheSameId) {
    const AcDbObjectId id = AddLine();
    const CString handle = Tarvel::objIdToHandleStr(id);
    AcDbObjectId back;
    EXPECT_EQ(Tarvel::handleStrToObjId(Db(), handle, back, true), Acad::eOk);
    EXPECT_EQ(back, id);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Tarvel::objectToHandleStr(obj), handle);
    obj->close();

    ads_name name;
    ASSERT_EQ(Tarvel::objIdToAdsName(id, name), Acad::eOk);
    AcDbObjectId fromName;
    EXPECT_EQ(Tarvel::enameToObjId(name, fromName), Acad::eOk);
    EXPECT_EQ(fromName, id);
    suitetest::CommandLineText();
}

TEST_F(MessagesTest, UnknownHandleGivesInvalidInputAndPrintsOnlyWhenAsked) {
    AcDbObjectId id;
    EXPECT_EQ(Tarvel::handleStrToObjId(Db(), L"FFFFFF", id, false), Acad::eInvalidInput);
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    EXPECT_EQ(Tarvel::handleStrToObjId(Db(), L"FFFFFF", id, true), Acad::eInvalidInput);
    EXPECT_EQ(suitetest::CommandLineText(), L"\n错误: 不能转换句柄为对象ID(eUnknownHandle)");
    EXPECT_EQ(Tarvel::handleStrToObjId(nullptr, L"1", id, false), Acad::eInvalidInput);

    const ads_name bad = {0, 0};
    EXPECT_NE(Tarvel::enameToObjId(bad, id), Acad::eOk);
    EXPECT_EQ(suitetest::CommandLineText(), L"\nAutoCAD 错误: eInvalidAdsName");
}

} // namespace
