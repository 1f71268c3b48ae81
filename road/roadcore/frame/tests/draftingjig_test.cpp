// Drafting's move jig in a program that links the road library first, as a
// host session that loads roadcore before drafting: the road library's jig
// (roadframe::CMoveJig) shares its name, and drafting's must still run its
// own code and move the reference itself.
#include "frame_test.h"

#include "drafting/movejig.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr double kDraftingJigE = 500000.0, kDraftingJigN = 3000000.0;

class DraftingJigTest : public frametest::BlankDrawingTest {};

TEST_F(DraftingJigTest, DraftingsMoveJigMovesTheReferenceWithTheRoadLibraryLoadedFirst) {
    AcDbBlockTableRecord* record = nullptr;
    AcDbObjectId block;
    ASSERT_EQ(Tarvel::createBlockRecord(L"Mast", record, block, Db()), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    record->appendAcDbEntity(line);
    line->close();
    record->close();
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(new AcDbBlockReference(AcGePoint3d(kDraftingJigE, kDraftingJigN, 0), block), id, Db()),
              Acad::eOk);

    Script(L"drag 500003,3000004\n500030,3000040");
    AcGePoint3d point;
    CString keyword;
    {
        CMoveJig jig;
        EXPECT_TRUE(jig.doIt(id, L"Left Right", L"\n新位置", point, keyword));
    }
    const AcGePoint3d picked(kDraftingJigE + 30, kDraftingJigN + 40, 0);
    EXPECT_TRUE(point.isEqualTo(picked, AcGeTol()));
    EXPECT_EQ(keyword, L"");
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(picked, AcGeTol())) << "drafting's jig moves the reference";
    reference->close();
}

// The console host program: bin/cadhost beside this program's tests/ folder.
std::string HostProgram() {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string path(exe, n > 0 ? static_cast<std::size_t>(n) : 0);
    path = path.substr(0, path.find_last_of('/'));
    return path.substr(0, path.find_last_of('/')) + "/bin/cadhost";
}

// The same in a console host session that loads roadcore, then drafting, by
// name: drafting's relocations bind in the road library's load, the road
// library first. The script's last lines fail when the drag went wrong.
TEST(DraftingJigSessionTest, DragKeyMovesTheReferenceWhenTheRoadLibraryIsLoadedFirst) {
    suitetest::Sandbox sandbox("roadcore-dragjig");
    const std::filesystem::path script = sandbox.Root() / "dragjig.scr";
    {
        std::ofstream f(script);
        f << "(entmake '((0 . \"BLOCK\") (2 . \"PLATE\") (70 . 0) (10 0.0 0.0 0.0)))\n"
             "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 4.0 0.0)))\n"
             "(entmake '((0 . \"ENDBLK\")))\n"
             "(entmake '((0 . \"INSERT\") (2 . \"PLATE\") (10 500005.0 3000005.0 0.0)))\n"
             "(setq b (entlast))\n"
             "(setq r (KV_drag_key b \"放到哪里\" \"A B\"))\n"
             "500040,3000020\n"
             "(if (not (equal r '(500040.0 3000020.0 0.0) 1e-6)) (car \"not the picked point\"))\n"
             "(if (not (equal (cdr (assoc 10 (entget b))) r 1e-6)) (car \"the reference stayed\"))\n"
             "QUIT\n";
    }
    const std::string command =
        "'" + HostProgram() + "' --load roadcore --load drafting --script '" + script.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out; // not ended by a signal
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("放到哪里"), std::string::npos) << out;
}

} // namespace
