// Line types loaded from a line-type file in GBK: the definition found by
// its name whatever the case, comments and other definitions passed over,
// text dashes left out, and the answers for a name or a file that is not
// there.
#include "base/codepage.h"
#include "db/dbsymtb.h"
#include "db/linetypefile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary directory holding one acad.lin, written in SetUp and deleted in
// TearDown, so a test may remove or change the file without touching the next one.
struct LinetypeFile : ::testing::Test {
    fs::path root;
    std::wstring file;

    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/linetypefileXXXXXX";
        root = mkdtemp(tmpl);
        file = (root / "acad.lin").wstring();
        // GAS_LINE carries a bracketed text element with commas and numbers of its own, none of
        // which may be counted as dashes. HEADER_ONLY stands last, so the file ends where its
        // pattern line would be.
        const std::wstring text = L";; 线型文件\r\n"
                                  L"*BORDER,Border __ __ . __\r\n"
                                  L"A,.5,-.25,.5,-.25,0,-.25\r\n"
                                  L"*点划线,点划线 __ . __ . __\r\n"
                                  L"A,12.7,-5.08,0,-5.08\r\n"
                                  L"*GAS_LINE,Gas line ----GAS----\r\n"
                                  L"A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\r\n"
                                  L"*HEADER_ONLY,no pattern follows\r\n";
        // Code page 936 is GBK. Binary mode keeps the \r\n pairs as written, and the temporary
        // stream is closed at the end of this statement, so the file is complete before the test
        // body runs.
        std::ofstream(root / "acad.lin", std::ios::binary) << platform::FromWide(text, 936);
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Reads a line type back from the table. If the table or the record can't be opened the result
    // is empty and comments is left untouched, so a comparison with a non-empty list fails.
    static std::vector<double> Dashes(AcDbDatabase& db, const wchar_t* name, std::wstring* comments = nullptr) {
        std::vector<double> dashes;
        AcDbLinetypeTable* table = nullptr;
        if (db.getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return dashes;
        AcDbLinetypeTableRecord* record = nullptr;
        if (table->getAt(name, record, AcDb::kForRead) == Acad::eOk) {
            for (int i = 0; i < record->numDashes(); ++i)
                dashes.push_back(record->dashLengthAt(i));
            if (comments != nullptr && record->comments() != nullptr) *comments = record->comments();
            record->close();
        }
        table->close();
        return dashes;
    }
};

TEST_F(LinetypeFile, DefinitionsAreFoundByNameAndMissingOnesAreTold) {
    const struct {
        const wchar_t* asked;
        const wchar_t* file; // null: the fixture's
        Acad::ErrorStatus status;
        const wchar_t* stored;
        std::vector<double> dashes;
    } kCases[] = {
        {L"点划线", nullptr, Acad::eOk, L"点划线", {12.7, -5.08, 0, -5.08}},
        {L"border", nullptr, Acad::eOk, L"BORDER", {.5, -.25, .5, -.25, 0, -.25}},
        {L"GAS_LINE", nullptr, Acad::eOk, L"GAS_LINE", {.5, -.2, -.25}},
        {L"HEADER_ONLY", nullptr, Acad::eKeyNotFound, nullptr, {}},
        {L"NONE", nullptr, Acad::eKeyNotFound, nullptr, {}},
        {L"BORDER", L"/nowhere/acad.lin", Acad::eFileNotFound, nullptr, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.asked));
        AcDbDatabase db(true, false);
        AcDbObjectId id;
        EXPECT_EQ(acdbLoadLinetypeFromFile(&db, c.asked, c.file != nullptr ? c.file : file.c_str(), &id), c.status);
        // The failing cases end here: they have no stored name to look up.
        if (c.stored == nullptr) continue;
        EXPECT_FALSE(id.isNull());
        // The lookup uses the stored spelling: "border" was asked for, BORDER is read back. The
        // lengths are compared exactly, so .5 in the file must parse to the same double as the
        // literal.
        EXPECT_EQ(Dashes(db, c.stored), c.dashes);
    }
    // The GBK description, and a line type the table holds already is not read again.
    AcDbDatabase db(true, false);
    ASSERT_EQ(acdbLoadLinetypeFromFile(&db, L"点划线", file.c_str()), Acad::eOk);
    std::wstring comments;
    Dashes(db, L"点划线", &comments);
    EXPECT_EQ(comments, L"点划线 __ . __ . __");
    // With the file gone a second read could only give eFileNotFound, as the last case above
    // shows, so eOk here means the table answered. The id must still be filled in.
    fs::remove(root / "acad.lin");
    AcDbObjectId again;
    EXPECT_EQ(acdbLoadLinetypeFromFile(&db, L"点划线", file.c_str(), &again), Acad::eOk);
    EXPECT_FALSE(again.isNull());
}

} // namespace
