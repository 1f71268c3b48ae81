/*
 * Gives the fill tests a drawing to work on and a way to act inside a modal dialog. The Add
 * helpers build entities that all end in AddEntity, which appends them to model space and hands
 * back the id. WriteItems rebuilds the settings file from the shipped one with a single kind
 * replaced. RunFill stores a step in the driver and evaluates the LISP command; when the dialog
 * opens, RunModal calls that step and then sees that the dialog closes. SetUp has to install the
 * driver before RunFill can have any effect.
 */
#include "tqfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "base/pathmap.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

namespace tftest {

// The fill dialog is tested for first because it is a CDialog as well. Without an onFill step it
// therefore goes to onOther, if that is set.
void FillDriver::RunModal(ui::ModalSession& session) {
    if (auto* fill = dynamic_cast<CTqFillDlg*>(session.window); fill != nullptr && onFill) {
        onFill(*fill);
        // The step may have closed the dialog itself, so it is cancelled only while the session
        // runs and the window still exists.
        if (!session.ended() && fill->GetSafeHwnd() != nullptr) fill->EndDialog(IDCANCEL);
    } else if (auto* other = dynamic_cast<CDialog*>(session.window); other != nullptr && onOther) {
        onOther(*other);
    }
    // Whatever is still open here, such as a dialog no callback handled or closed, is left to the
    // scripted answers.
    if (!session.ended()) ScriptedDriver::RunModal(session);
}

void TqFillTest::SetUp() {
    TitleFramesTest::SetUp();
    ui::SetDriver(&m_driver);
}

void TqFillTest::TearDown() {
    // The driver is a member of the fixture, so the global pointer to it is cleared before the
    // fixture goes away.
    ui::SetDriver(nullptr);
    TitleFramesTest::TearDown();
}

// Takes a newly made entity that is in no database yet. It is closed on return, so callers go on
// with the id, not the pointer.
AcDbObjectId TqFillTest::AddEntity(AcDbEntity* entity) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
    table->close();
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
}

// With corner (100, 50) and sx = 2 the insertion point is (460, 50), and the box runs from x = 100
// to 460.
AcDbObjectId TqFillTest::AddTitleBlock(const wchar_t* name, AcGePoint3d corner, double sx, double sy) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId block;
    if (table->getAt(name, block) != Acad::eOk) {
        auto* record = new AcDbBlockTableRecord();
        record->setName(name);
        EXPECT_EQ(table->add(block, record), Acad::eOk);
        auto* outline = new AcDbLine(AcGePoint3d(-180, 0, 0), AcGePoint3d(0, 56, 0));
        record->appendAcDbEntity(outline);
        outline->close();
        record->close();
    }
    table->close();
    // The block lies left of its base point: the box starts 180 units left.
    auto* reference = new AcDbBlockReference(corner + AcGeVector3d(180 * sx, 0, 0), block);
    reference->setScaleFactors(AcGeScale3d(sx, sy, 1.0));
    return AddEntity(reference);
}

AcDbObjectId TqFillTest::AddRectangle(AcGePoint3d low, AcGePoint3d high) {
    auto* outline = new AcDbPolyline();
    outline->addVertexAt(0, AcGePoint2d(low.x, low.y));
    outline->addVertexAt(1, AcGePoint2d(high.x, low.y));
    outline->addVertexAt(2, AcGePoint2d(high.x, high.y));
    outline->addVertexAt(3, AcGePoint2d(low.x, high.y));
    outline->setClosed(true);
    return AddEntity(outline);
}

AcDbObjectId TqFillTest::AddText(AcGePoint3d at, const wchar_t* text) {
    return AddEntity(new AcDbText(at, text, AcDbObjectId::kNull, 2.0, 0.0));
}

std::wstring TqFillTest::HandleOf(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text);
    return text;
}

bool TqFillTest::Exists(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // An erased entity does not open in this mode, so it counts as not existing.
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    entity->close();
    return true;
}

std::vector<std::wstring> TqFillTest::ShippedKinds() {
    const std::wstring text = ReadText(
        platform::UnmapPath((suitetest::SourceRoot() / "tools/titleframes/data/User/tqset.cfg").string()));
    std::vector<std::wstring> kinds;
    std::size_t at = 0;
    while (at < text.size() && kinds.size() < 12) {
        // A kind's count, its item lines and the empty line after them.
        const std::size_t end = text.find(L"\r\n\r\n", at);
        // The four characters of the separator stay with their kind, so joining the pieces gives
        // the text back. A last kind without an empty line takes the rest.
        const std::size_t stop = end == std::wstring::npos ? text.size() : end + 4;
        kinds.push_back(text.substr(at, stop - at));
        at = stop;
    }
    return kinds;
}

void TqFillTest::WriteItems(int kind, const std::vector<std::wstring>& lines) {
    std::vector<std::wstring> kinds = ShippedKinds();
    std::wstring own = std::to_wstring(lines.size()) + L"\r\n";
    for (const std::wstring& line : lines) own += line + L"\r\n";
    own += L"\r\n";
    // A kind outside the list throws here instead of writing a wrong file.
    kinds.at(static_cast<std::size_t>(kind)) = own;
    std::wstring file;
    for (const std::wstring& k : kinds) file += k;
    WriteText(kTqSet, file);
}

void TqFillTest::RunFill(std::function<void(CTqFillDlg&)> step) {
    m_driver.onFill = std::move(step);
    EXPECT_EQ(Eval(L"(filltuqian)"), L"nil");
}

void TqFillTest::Click(CDialog& dialog, int id) {
    // SendMessage returns after the handler has run, so a test can check the outcome at once. The
    // control must exist, as its window handle is read.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

} // namespace tftest
