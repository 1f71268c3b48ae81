/*
 * Gives editing tests a new drawing and short helpers to script answers, draw entities and inspect
 * results. Session variables, scripted answers and open documents outlive a single test, so SetUp
 * and TearDown both reset them and a test does not depend on how the one before it ended. Results
 * are read back from the command-line text and from the current space of the drawing.
 */
#include "editfixture.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/lisp.h"
#include "edimpl.h"
#include "editkit.h"

void EditTest::SetUp() {
    ed::detail::ResetSessionVars();
    platform::Interaction::Instance().Reset();
    acDocManager->closeAll();
    acDocManager->appContextNewDocument(nullptr);
    acedClearCommandLineText();
}

void EditTest::TearDown() {
    ed::detail::ResetSessionVars();
    acDocManager->closeAll();
    platform::Interaction::Instance().Reset();
}

void EditTest::answers(std::initializer_list<const wchar_t*> steps) {
    for (auto* s : steps)
        platform::Interaction::Instance().Push(s);
}

std::wstring EditTest::eval(const std::wstring& text) {
    std::wstring printed;
    auto& lisp = ed::detail::CurrentLisp();
    // An error comes back as text, so a comparison with "nil" fails and shows the message.
    if (!lisp.Evaluate(text, &printed)) return L"<error: " + lisp.LastError() + L">";
    return printed;
}

bool EditTest::output(const std::wstring& part) {
    return std::wstring(acedCommandLineText()).find(part) != std::wstring::npos;
}

AcDbObjectId EditTest::add(AcDbEntity* e) {
    return ed::detail::AppendEntity(e);
}

void EditTest::nameOf(AcDbObjectId id, ads_name& n) {
    acdbGetAdsName(n, id);
}

AcDbObjectId EditTest::last() {
    ads_name n;
    AcDbObjectId id;
    if (acdbEntLast(n) != RTNORM || acdbGetObjectId(id, n) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

std::vector<AcDbObjectId> EditTest::modelSpace() {
    std::vector<AcDbObjectId> ids;
    AcDbDatabase* db = ed::detail::CurDb();
    AcDbBlockTableRecord* ms = nullptr;
    // A missing drawing gives an empty list, just as an empty one does.
    if (!db || acdbOpenObject(ms, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    ms->close();
    return ids;
}
