// The frame table tkset.cfg, the frame settings of kvzulpz.ini, the folders
// and names of the block drawings, and the shipped block drawings.
#include "drafting/hztk.h"
#include "drafting/settings.h"
#include "drafting/tksetting.h"
#include "testkit/entities.h"

#include "titleframe_data.h"
#include "titleframe_fixture.h"

#include "commonkit/inisetting.h"

#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using titleframetest::TitleFrameTest;
namespace fs = std::filesystem;

// Checks how frame settings and block drawings are found, read and written in a suite installed
// under T:\Suite. Table tests put their own text at this path before constructing CTkSettingFile,
// then compare either the parsed rows or the exact bytes of the file. Folder tests switch the
// global product kind, and the settings test rewrites the user's ini file for each case. The
// drawing test compares installed DXF files with ones generated in memory, and the last test runs
// without an installation.
const wchar_t* const kTable = L"T:\\Suite\\user\\tkset.cfg";

TEST_F(TitleFrameTest, TitleBlockNames) {
    // The upper flag decides only for TQ_PAIR, between vrtq_3u and vrtq_3l. The strips take their
    // suffix from the kind, _1 for lower and _2 for upper, and the general block has one name for
    // both sizes and flags tried here.
    struct {
        CKvHztk::enumTF size;
        CKvHztk::enumTQ kind;
        bool upper;
        const wchar_t* name;
    } rows[] = {
        {CKvHztk::A1, CKvHztk::TQ_UPPER, true, L"vrtq_A1_2"},
        {CKvHztk::A3, CKvHztk::TQ_LOWER, false, L"vrtq_A3_1"},
        {CKvHztk::A0, CKvHztk::TQ_GENERAL, true, L"vrtq_0"},
        {CKvHztk::A4, CKvHztk::TQ_GENERAL, false, L"vrtq_0"},
        {CKvHztk::A2, CKvHztk::TQ_PAIR, true, L"vrtq_3u"},
        {CKvHztk::A2, CKvHztk::TQ_PAIR, false, L"vrtq_3l"},
    };
    for (auto& r : rows)
        EXPECT_EQ(CKvHztk::get_tq_name(r.size, r.kind, r.upper), r.name);
    // The integer form packs kind and size into one code: 0 is the general block, 1 the pair,
    // lower strips start at 2 and upper strips at 7. So 3 is 2 + 1, A1_1, and 8 is 7 + 1, A1_2.
    // The flag is true for the lower strips too and does not change their name.
    struct {
        int code;
        bool upper;
        const wchar_t* name;
    } codes[] = {{0, true, L"vrtq_0"},    {1, true, L"vrtq_3u"},   {1, false, L"vrtq_3l"},
                 {2, true, L"vrtq_A0_1"}, {3, true, L"vrtq_A1_1"}, {6, true, L"vrtq_A4_1"},
                 {7, true, L"vrtq_A0_2"}, {8, true, L"vrtq_A1_2"}};
    for (auto& c : codes)
        EXPECT_EQ(CKvHztk::get_tq_name(c.code, c.upper), c.name) << c.code;
    EXPECT_EQ(CKvHztk::get_hql_name(), L"vrhql");
    EXPECT_EQ(CKvHztk::path_name(L"T:\\a\\", L"vrhql"), L"T:\\a\\vrhql");
}

TEST_F(TitleFrameTest, FoldersByProductKind) {
    // The folders are compared as text, so the ".." parts must come back unresolved. Kind 1 uses
    // the same folder for the countersign block and its default, and kind 7 puts everything below
    // titleframes.
    struct {
        int kind;
        const wchar_t* user;
        const wchar_t* tq;
        const wchar_t* tqDefault;
        const wchar_t* hql;
        const wchar_t* hqlDefault;
    } rows[] = {
        {-1, L"T:\\Suite\\user\\", L"T:\\Suite\\user\\vrtq\\", L"T:\\Suite\\user\\vrtq_default\\",
         L"T:\\Suite\\user\\vrhql\\", L"T:\\Suite\\user\\vrhql_default\\"},
        {1, L"T:\\Suite\\using\\", L"T:\\Suite\\using\\", L"T:\\Suite\\using\\..\\user\\",
         L"T:\\Suite\\using\\", L"T:\\Suite\\using\\"},
        {7, L"T:\\Suite\\user\\", L"T:\\Suite\\user\\titleframes\\vrtq\\",
         L"T:\\Suite\\user\\titleframes\\vrtq_default\\", L"T:\\Suite\\user\\titleframes\\vrhql\\",
         L"T:\\Suite\\user\\titleframes\\vrhql_default\\"},
        {11, L"T:\\Suite\\user\\", L"T:\\Suite\\user\\..\\user\\", L"T:\\Suite\\user\\vrtq_default\\",
         L"T:\\Suite\\user\\..\\user\\", L"T:\\Suite\\user\\vrhql_default\\"},
    };
    for (auto& r : rows) {
        // The product kind is global state; the fixture's TearDown sets it back for the tests that
        // follow.
        KV::SetSoftType(static_cast<KV_SOFTTYPE>(r.kind));
        EXPECT_EQ(CKvHztk::get_userdir(), r.user) << r.kind;
        EXPECT_EQ(CKvHztk::get_tq_path(false), r.tq) << r.kind;
        EXPECT_EQ(CKvHztk::get_tq_path(true), r.tqDefault) << r.kind;
        EXPECT_EQ(CKvHztk::get_hql_path(false), r.hql) << r.kind;
        EXPECT_EQ(CKvHztk::get_hql_path(true), r.hqlDefault) << r.kind;
    }
}

TEST_F(TitleFrameTest, MissingTableIsCreatedWithTheDefaultRows) {
    // Clears away any table that came with the installation, so that the one found below was made
    // by CTkSettingFile.
    fs::remove(Native(kTable));
    CTkSettingFile table;
    EXPECT_EQ(table.GetPath(), kTable);
    ASSERT_TRUE(fs::exists(Native(kTable)));
    // The file is read in binary, so the CRLF line ends are compared too. Default rows carry one
    // decimal, unlike rows written by SetTkSetting, which have two.
    EXPECT_EQ(ReadFile(kTable),
              "(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n");
    // A size outside 0 to 4 is answered with the A2 row, as the rows for 7 and -1 show.
    // SetTkSetting refuses such an index instead.
    struct {
        int size;
        const wchar_t* name;
        bool zones;
        double lineWidth, margin;
    } rows[] = {{0, L"A0", true, 1.4, 10},
                {3, L"A3", true, 1.0, 5},
                {4, L"A4", false, 1.0, 5},
                {7, L"A2", true, 1.0, 10},
                {-1, L"A2", true, 1.0, 10}};
    for (auto& r : rows) {
        CTkSettingFile::tagTkSetting row;
        ASSERT_TRUE(table.GetTkSetting(r.size, row)) << r.size;
        EXPECT_EQ(row.sheetName, r.name);
        EXPECT_EQ(row.drawZoneMarks, r.zones) << r.size;
        EXPECT_DOUBLE_EQ(row.frameLineWidth, r.lineWidth);
        EXPECT_DOUBLE_EQ(row.margin, r.margin);
        EXPECT_DOUBLE_EQ(row.bindingMargin, 25.0);
        EXPECT_TRUE(row.insertCountersign);
        EXPECT_EQ(row.countersignPosition, 0);
    }
}

TEST_F(TitleFrameTest, RowsAreReadByNameWhateverTheirCase) {
    // Comment lines, the empty line, the leading blanks and the trailing tab are ignored, and the
    // rows stand out of size order. The fields after the name are centring marks, zone marks,
    // countersign block, its position, the spare value, frame line width, margin, binding margin
    // and strip separator width.
    draftingtest::WriteText(
        kTable, L"// frame table\r\n"
                L"; sizes A0 to A4\r\n"
                L"\r\n"
                L"  (\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\t\r\n"
                L"(\"A2\" \"0\" \"no\" \"1\" \"2\" \"0\" \"1\" \"10\" \"25\" \"1\")\r\n"
                L"(\"a3\" \"1\" \"1\" \"0\" \"1\" \"7\" \"0.5\" \"6\" \"20\" \"2\")\r\n"
                L"(\"A1\" \"0\" \"0\")\r\n"
                L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n");
    CTkSettingFile table;
    CTkSettingFile::tagTkSetting a2, a3, a1;
    ASSERT_TRUE(table.GetTkSetting(2, a2));
    EXPECT_FALSE(a2.drawCentringMarks);
    // The field holds "no": a switch is off only when it reads "0", and other text counts as on.
    EXPECT_TRUE(a2.drawZoneMarks);
    EXPECT_TRUE(a2.insertCountersign);
    // The file says "2"; the position is reduced to 0 or 1 on reading, and formatting the row
    // writes that 1 back.
    EXPECT_EQ(a2.countersignPosition, 1);
    EXPECT_NE(CTkSettingFile::FormatRow(a2).Find(L"\"1\" \"0\" \"1.00\""), -1);
    ASSERT_TRUE(table.GetTkSetting(3, a3));
    // The row is spelled "a3", but the name handed out is upper case.
    EXPECT_EQ(a3.sheetName, L"A3");
    EXPECT_FALSE(a3.insertCountersign);
    EXPECT_EQ(a3.spareValue, 7);
    EXPECT_DOUBLE_EQ(a3.margin, 6);
    EXPECT_DOUBLE_EQ(a3.stripSeparatorWidth, 2);
    // A short row: the missing switches read as on, the numbers as 0.
    ASSERT_TRUE(table.GetTkSetting(1, a1));
    EXPECT_FALSE(a1.drawCentringMarks);
    EXPECT_TRUE(a1.insertCountersign);
    EXPECT_DOUBLE_EQ(a1.bindingMargin, 0);
}

TEST_F(TitleFrameTest, TablesOfFourRowsOrLessAnswerNothing) {
    // The A0 row is present and well formed, yet asking for it fails because the table has fewer
    // than five rows.
    draftingtest::WriteText(kTable,
                            L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n");
    CTkSettingFile table;
    CTkSettingFile::tagTkSetting row;
    // A marker value: a failed read must leave the caller's structure as it was.
    row.margin = 99;
    EXPECT_FALSE(table.GetTkSetting(0, row));
    EXPECT_DOUBLE_EQ(row.margin, 99);
}

TEST_F(TitleFrameTest, WrittenRowsReplaceTheirNamesakeAndKeepComments) {
    // A3 stands before A2 here, so replacing by position and replacing by name would give
    // different files.
    draftingtest::WriteText(kTable,
                            L"// frame table\r\n"
                            L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
                            L"; the user's sizes\r\n"
                            L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
                            L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n");
    CTkSettingFile table;
    CTkSettingFile::tagTkSetting a3;
    // Members not set here keep the structure's defaults and are written out. The margin of the A3
    // row therefore changes from 5.0 to 10.00.
    a3.sheetName = L"A3";
    a3.frameLineWidth = 1.4;
    a3.countersignPosition = 1;
    a3.drawZoneMarks = false;
    // Index 4 in the old order would have been the A2 row: rows go by name.
    ASSERT_TRUE(table.SetTkSetting(4, a3));
    CTkSettingFile::tagTkSetting a4;
    a4.sheetName = L"a4";
    // No row has this name, so it is appended with the spelling it was given. It is also the fifth
    // row, without which the reads below would answer nothing.
    ASSERT_TRUE(table.SetTkSetting(4, a4));
    // Only the two written rows are formatted anew, with two decimals; the others keep their text,
    // "1.0" included, and the comments keep their places.
    EXPECT_EQ(ReadFile(kTable),
              "// frame table\r\n"
              "(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "; the user's sizes\r\n"
              "(\"A3\" \"1\" \"0\" \"1\" \"1\" \"0\" \"1.40\" \"10.00\" \"25.00\" \"1.00\")\r\n"
              "(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
              "(\"a4\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.00\" \"10.00\" \"25.00\" \"1.00\")\r\n");
    // Read back, by this object and by a new one.
    CTkSettingFile again;
    // The object that wrote the rows and one that has just read the file must agree, so a write
    // has to update both memory and disk.
    for (const CTkSettingFile* t : {&table, &again}) {
        CTkSettingFile::tagTkSetting back;
        ASSERT_TRUE(t->GetTkSetting(3, back));
        EXPECT_DOUBLE_EQ(back.frameLineWidth, 1.4);
        EXPECT_EQ(back.countersignPosition, 1);
        EXPECT_FALSE(back.drawZoneMarks);
        ASSERT_TRUE(t->GetTkSetting(4, back));
        EXPECT_EQ(back.sheetName, L"A4");
    }
    // Refused: indexes outside 0 to 4 and names that are no sheet size; the
    // file stays as it was.
    std::string before = ReadFile(kTable);
    // Used first with bad indexes, then with a valid index and bad names, so each of the two
    // checks is seen to refuse by itself.
    CTkSettingFile::tagTkSetting bad;
    EXPECT_FALSE(table.SetTkSetting(5, bad));
    EXPECT_FALSE(table.SetTkSetting(-1, bad));
    for (const wchar_t* name : {L"", L"B5", L"A5", L"A"}) {
        bad.sheetName = name;
        EXPECT_FALSE(table.SetTkSetting(0, bad));
    }
    EXPECT_EQ(ReadFile(kTable), before);
}

TEST_F(TitleFrameTest, FrameSettingsOfTheUserFile) {
    stuTkSet defaults;
    INISetting missing(L"T:\\Suite\\User\\kvzulpz.ini");
    // The second argument scales the centre line lengths: the default of -1 becomes -2.0 here. The
    // outer border width is not scaled and stays 0.25, as the 0.5 below does at a scale of 100.
    KV::ReadTkSet(missing, 2.0, defaults);
    EXPECT_EQ(defaults.outerBorderColour, 2);
    EXPECT_EQ(defaults.frameColour, 7);
    EXPECT_DOUBLE_EQ(defaults.centreLineLength[0], -2.0);
    EXPECT_TRUE(defaults.centringMarksInward);
    EXPECT_FALSE(defaults.drawCornerLine);
    EXPECT_DOUBLE_EQ(defaults.outerBorderWidth, 0.25);
    EXPECT_TRUE(defaults.drawOuterBorder);

    // The lower-case "y" row shows that the switches differ: the first two accept either case,
    // while the outer border is turned on only by a capital "Y".
    struct {
        const wchar_t* value;
        bool inward, corner, border;
    } cases[] = {{L"Y", true, true, true}, {L"y", true, true, false}, {L"N", false, false, false}};
    for (auto& c : cases) {
        std::wstring v = c.value;
        WriteTkSetIni(
            L"Tk_ys=(5 6)\r\nTk_dzxcd=((\"A0\" 4) (\"A1\" 3) (\"A2\" 2) (\"A3\" 1.5) (\"A4\" 0))\r\n"
            L"Tk_Dzx_In=" +
            v + L"\r\nTk_Line_BL=" + v + L"\r\nTk_IsDrawOutBorder=" + v + L"\r\nTk_Outborder=0.5\r\n");
        // Opened only after the file is written, and through TkSetIniPath, so the test also shows
        // that this path leads to the file written above.
        INISetting ini(KV::TkSetIniPath());
        stuTkSet s;
        KV::ReadTkSet(ini, 100.0, s);
        EXPECT_EQ(s.outerBorderColour, 5);
        EXPECT_EQ(s.frameColour, 6);
        // Lengths are looked up per sheet size and multiplied by the scale: 4 * 100 for A0 and 1.5
        // * 100 for A3.
        EXPECT_DOUBLE_EQ(s.centreLineLength[0], 400);
        EXPECT_DOUBLE_EQ(s.centreLineLength[3], 150);
        EXPECT_DOUBLE_EQ(s.outerBorderWidth, 0.5);
        EXPECT_EQ(s.centringMarksInward, c.inward) << c.value;
        EXPECT_EQ(s.drawCornerLine, c.corner) << c.value;
        EXPECT_EQ(s.drawOuterBorder, c.border) << c.value;
    }
}

TEST_F(TitleFrameTest, ShippedDrawingsMatchTheGenerator) {
    // DRAFTING_WRITE_DATA=1 writes the set into the source tree first.
    if (const char* w = std::getenv("DRAFTING_WRITE_DATA"); w && std::string(w) == "1") {
        // WriteDrawing maps its folder to a native path itself, so the native source folder is
        // first turned back into a drawing-style path.
        ASSERT_TRUE(titleframedata::WriteAll(platform::UnmapPath(titleframetest::ShippedData().string())));
    }
    // Returns the number of entities and grows ext to enclose them. An entity without extents
    // still counts, so it shows up as a difference in number.
    auto extentsOf = [](AcDbDatabase* db, AcDbExtents& ext) {
        int n = 0;
        suitetest::ForEachEntity<AcDbEntity>(db, [&](const AcDbEntity& e) {
            AcDbExtents one;
            if (e.getGeomExtents(one) == Acad::eOk) ext.addExt(one);
            ++n;
        });
        return n;
    };
    // Thirteen title blocks in two folders and the countersign block in two more give 28 files,
    // the same set that WriteAll produces.
    std::vector<std::pair<std::wstring, titleframedata::Drawing>> all;
    for (const auto& d : titleframedata::TitleBlocks()) {
        all.push_back({L"vrtq", d});
        all.push_back({L"vrtq_default", d});
    }
    all.push_back({L"vrhql", titleframedata::Countersign()});
    all.push_back({L"vrhql_default", titleframedata::Countersign()});
    for (const auto& [folder, d] : all) {
        std::wstring file = L"T:\\Suite\\user\\" + folder + L"\\" + d.name + L".dwg";
        // The first argument is false because DXF input needs a database without the default
        // contents. The generated one below passes true, since it needs a model space to draw in.
        auto shipped = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfInDatabase(shipped.get(), file.c_str()), Acad::eOk) << platform::WideToUtf8(file);
        auto made = std::make_unique<AcDbDatabase>(true, true);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, made->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        d.draw(space);
        // The record was open for writing and must be closed before extentsOf can go through the
        // model space.
        space->close();
        AcDbExtents a, b;
        // The calls also fill a and b, so this check has to come before the two corner
        // comparisons.
        EXPECT_EQ(extentsOf(shipped.get(), a), extentsOf(made.get(), b)) << platform::WideToUtf8(file);
        EXPECT_TRUE(a.minPoint().isEqualTo(b.minPoint(), AcGeTol())) << platform::WideToUtf8(file);
        EXPECT_TRUE(a.maxPoint().isEqualTo(b.maxPoint(), AcGeTol())) << platform::WideToUtf8(file);
    }
}

// SetUp asks WithInstall before installing, so this override alone leaves the suite out while the
// rest of the fixture works as usual.
class NoInstallTest : public TitleFrameTest {
protected:
    bool WithInstall() const override { return false; }
};

TEST_F(NoInstallTest, WithoutAnInstallationFolderNoTableIsMade) {
    std::error_code ec;
    fs::path cwd = fs::current_path();
    // With an empty folder name, a table would be created relative to the current directory.
    // Moving into the test's own folder makes such a file visible to the check at the end and
    // keeps it out of the directory the tests were started from.
    fs::current_path(m_root / "t");
    {
        CTkSettingFile table;
        EXPECT_TRUE(table.GetPath().IsEmpty());
        CTkSettingFile::tagTkSetting row;
        // Size 3 is a valid index, so both calls fail for want of a table and not because of the
        // argument.
        EXPECT_FALSE(table.GetTkSetting(3, row));
        EXPECT_FALSE(table.SetTkSetting(3, row));
        EXPECT_EQ(CKvHztk::get_userdir(), L"");
        EXPECT_EQ(CKvHztk::get_tq_path(false), L"");
    }
    EXPECT_FALSE(fs::exists(m_root / "t" / "tkset.cfg"));
    // The current directory belongs to the whole process, so it is put back for later tests. The
    // overload with an error code does not throw if that fails.
    fs::current_path(cwd, ec);
}

} // namespace
