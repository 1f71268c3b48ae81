// Undo and redo of the host's commands and of changes made outside them,
// and what COPY makes.
#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "edimpl.h"
#include "editkit.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

class UndoTest : public EdTest {
protected:
    static AcDbDatabase* db() { return acdbCurDwg(); }
    // Model space in order, erased entities left out.
    static std::vector<AcDbObjectId> drawn() {
        std::vector<AcDbObjectId> ids;
        for (const AcDbObjectId& id : ed::detail::CurrentSpaceEntities())
            ids.push_back(id);
        return ids;
    }
    // A command line with its answers, each word one answer ("" is Enter).
    static int command(const std::vector<std::wstring>& words) {
        resbuf* head = nullptr;
        resbuf** tail = &head;
        for (const std::wstring& w : words) {
            *tail = acutNewRb(RTSTR);
            (*tail)->resval.rstring = acutNewString(w.c_str());
            tail = &(*tail)->rbnext;
        }
        int rc = acedCmd(head);
        acutRelRb(head);
        return rc;
    }
};

// One ERASE of everything in a drawing of thousands of entities, U and
// REDO: every entity comes back in its place, and goes again.
TEST_F(UndoTest, EraseOfAWholeBigDrawingIsUndoneAndRedoneInOrder) {
    for (int i = 0; i < 3000; ++i) {
        AcGePoint3d a(500000 + 2.0 * i, 3000000, 0);
        ASSERT_FALSE(ed::detail::AppendEntity(new AcDbLine(a, a + AcGeVector3d(1, 1, 0))).isNull());
    }
    const std::vector<AcDbObjectId> all = drawn();
    ASSERT_EQ(all.size(), 3000u);
    EXPECT_EQ(eval(L"(command \"_.erase\" (ssget \"X\") \"\")"), L"nil");
    EXPECT_TRUE(drawn().empty());
    ASSERT_EQ(acedCommand(RTSTR, L"u", RTNONE), RTNORM);
    EXPECT_EQ(drawn(), all);
    ASSERT_EQ(acedCommand(RTSTR, L"redo", RTNONE), RTNORM);
    EXPECT_TRUE(drawn().empty());
}

// COPY makes each copy as its source is: on its layer, with its colour,
// linetype, lineweight and extended data, whatever the current ones are.
TEST_F(UndoTest, CopyKeepsTheSourcesProperties) {
    ASSERT_EQ(command({L"-linetype", L"load", L"DASHED", L"", L""}), RTNORM);
    ASSERT_EQ(command({L"-layer", L"new", L"B,PIPE", L""}), RTNORM);
    eval(L"(regapp \"ROAD\")");
    const wchar_t* const sources[] = {
        L"(entmake '((0 . \"CIRCLE\") (8 . \"B\") (62 . 1) (10 500000.0 3000000.0 0.0) (40 . 2.0)))",
        L"(entmake '((0 . \"LINE\") (8 . \"PIPE\") (6 . \"DASHED\") (370 . 35)"
        L" (10 500010.0 3000000.0 0.0) (11 500020.0 3000005.0 0.0)))",
        L"(entmake '((0 . \"CIRCLE\") (8 . \"B\") (62 . 3) (10 500030.0 3000000.0 0.0) (40 . 1.0)"
        L" (-3 (\"ROAD\" (1000 . \"K0+120\") (1040 . 7.5)))))",
    };
    // Current properties that differ from every source's.
    ASSERT_EQ(command({L"-layer", L"set", L"0", L""}), RTNORM);
    eval(L"(setvar \"CECOLOR\" \"5\")");
    const wchar_t* props = L"(defun props (e / d) (setq d (entget e '(\"ROAD\")))"
                           L" (mapcar '(lambda (c) (assoc c d)) '(0 8 62 6 370 -3)))";
    eval(props);
    for (const wchar_t* source : sources) {
        SCOPED_TRACE(testing::Message() << std::string(source, source + std::wcslen(source)));
        ASSERT_NE(eval(source), L"nil");
        std::wstring made = eval(L"(setq src (entlast)) (cdr (assoc 5 (entget src)))");
        ASSERT_EQ(command({L"copy", L"handle " + made.substr(1, made.size() - 2), L"", L"0,0", L"0,50"}),
                  RTNORM);
        EXPECT_NE(eval(L"(entlast)"), eval(L"src"));
        EXPECT_EQ(eval(L"(props (entlast))"), eval(L"(props src)"));
    }
}

} // namespace
