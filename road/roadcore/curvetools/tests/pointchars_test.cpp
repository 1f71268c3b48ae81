// The curve point name file: tables read by position, written in order.
#include "stakedimtest.h"

#include "roadcore/curvetools/stakedim.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"

#include <string>
#include <vector>

namespace {

using stakedimtest::StakeDimTest;

// Saving needs this file to exist already, so tests that save write something here first.
constexpr const wchar_t* kFile = L"T:\\Home\\PCCPointChar.xml";

// The name comes first, then the nine texts in the order in which the reader fills them from the
// attributes. Comparing these lists thus checks the position of each value; a change of this order
// would break the read tests.
std::vector<std::wstring> Values(const PPCPointDimStr& t) {
    return {t.m_sName.GetString(), t.m_sQD.GetString(), t.m_sZD.GetString(), t.m_sGQD.GetString(),
            t.m_sZH.GetString(),   t.m_sHZ.GetString(), t.m_sZY.GetString(), t.m_sYZ.GetString(),
            t.m_sYH.GetString(),   t.m_sHY.GetString()};
}

class PointCharsTest : public StakeDimTest {};

// The element's name becomes the table's name, and its attributes count by position whatever they
// are called. An attribute with an empty value still counts towards the nine, as the last row
// shows.
TEST_F(PointCharsTest, TablesAreReadByPositionFromTheirFirstNineAttributes) {
    const struct {
        const wchar_t* element;
        std::vector<std::wstring> table; // empty: no table
    } rows[] = {
        // Any attribute names, in any order: by position.
        {L"<Custom z=\"1\" a=\"2\" 终点=\"3\" 起点=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"9\"/>",
         {L"Custom", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
        // Ten attributes: the tenth is not read.
        {L"<English a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"9\" j=\"10\"/>",
         {L"English", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
        // Eight attributes make no table, at any depth.
        {L"<x><Chinese a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\"/></x>", {}},
        {L"<x><y><Deep a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"\"/></y></x>",
         {L"Deep", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L""}},
    };
    // The file is written anew for each row, so every case is read on its own.
    for (const auto& row : rows) {
        WriteXml(kFile,
                 L"<CharacterTables version=\"1\">" + std::wstring(row.element) + L"</CharacterTables>");
        std::vector<PPCPointDimStr> tables(1); // appended to
        ASSERT_TRUE(CStakeDim::ReadFromXmlFile(kFile, tables)) << row.element;
        // For a row without a table the read still succeeds; the list just keeps the one entry it
        // started with.
        if (row.table.empty()) {
            EXPECT_EQ(tables.size(), 1u) << row.element;
            continue;
        }
        ASSERT_EQ(tables.size(), 2u) << row.element;
        EXPECT_EQ(Values(tables[1]), row.table) << row.element;
    }
}

// A null path and a missing file give false and leave the list empty, with no answer scripted. A
// file that breaks off is also reported to the user.
TEST_F(PointCharsTest, MissingAndBrokenFilesGiveFalse) {
    std::vector<PPCPointDimStr> tables;
    EXPECT_FALSE(CStakeDim::ReadFromXmlFile(nullptr, tables));
    EXPECT_FALSE(CStakeDim::ReadFromXmlFile(L"T:\\Home\\none.xml", tables));
    EXPECT_TRUE(tables.empty());

    // The first table is complete and the second breaks off in its tag, so the read fails although
    // a usable table came before.
    WriteXml(kFile, L"<CharacterTables><A a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" "
                    L"i=\"9\"/><B");
    Script(L"OK");
    EXPECT_FALSE(CStakeDim::ReadFromXmlFile(kFile, tables));
    EXPECT_TRUE(Shown(L"读取文件失败，请检查文件格式是否正确!"));
}

// The entity stands in the first attribute, whose value goes to m_sQD, so that is the field
// searched for the other file's text.
TEST_F(PointCharsTest, AnExternalEntityIsNotResolved) {
    suitetest::WriteText(L"T:\\Home\\secret.txt", L"secret");
    WriteXml(kFile, L"<!DOCTYPE CharacterTables [<!ENTITY s SYSTEM \"secret.txt\">]>"
                    L"<CharacterTables><A a=\"&s;\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" "
                    L"i=\"9\"/></CharacterTables>");
    std::vector<PPCPointDimStr> tables;
    // Whether the reader refuses the file with a message or reads it without the entity is left
    // open, so neither the message nor its answer is checked.
    m_checkMessageBoxes = false;
    m_expectDry = true;
    CStakeDim::ReadFromXmlFile(kFile, tables);
    for (const PPCPointDimStr& table : tables)
        EXPECT_EQ(table.m_sQD.Find(L"secret"), -1);
}

// Two tables of the same name are used on purpose: saving must neither merge nor reorder them.
TEST_F(PointCharsTest, SavingRewritesAnExistingFileInOrder) {
    std::vector<PPCPointDimStr> tables(2);
    tables[0].m_sName = L"Chinese";
    tables[0].m_sQD = L"QD";
    tables[0].m_sHY = L"HY";
    tables[1].m_sName = L"Chinese";
    // The ampersand has to be escaped on writing to come back unchanged.
    tables[1].m_sZY = L"Z&Y";

    // Only an existing file is rewritten.
    EXPECT_FALSE(CStakeDim::SaveToXmlFile(kFile, tables));
    EXPECT_FALSE(suitetest::fs::exists(suitetest::Native(kFile)));
    EXPECT_FALSE(CStakeDim::SaveToXmlFile(L"T:\\Home\\NoFolder\\PCCPointChar.xml", tables));
    EXPECT_FALSE(CStakeDim::SaveToXmlFile(nullptr, tables));

    // The content does not matter, it is replaced completely; the file just has to be there for
    // the save to be accepted.
    WriteXml(kFile, L"<old/>");
    ASSERT_TRUE(CStakeDim::SaveToXmlFile(kFile, tables));
    const std::string text = suitetest::ReadBytes(kFile);
    EXPECT_NE(text.find("<CharacterTables version=\"1\">"), std::string::npos) << text;
    // All nine attributes are written, the empty ones too. The reader takes no table from fewer
    // than nine, so leaving out empty ones would lose the table.
    const std::string keys =
        platform::WideToUtf8(L"起点=\"QD\" 终点=\"\" 公切点=\"\" 直缓=\"\" 缓直=\"\" 直圆=\"\" "
                             L"圆直=\"\" 圆缓=\"\" 缓圆=\"HY\"");
    EXPECT_NE(text.find(keys), std::string::npos) << text;

    std::vector<PPCPointDimStr> read;
    ASSERT_TRUE(CStakeDim::ReadFromXmlFile(kFile, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(Values(read[0]), Values(tables[0]));
    EXPECT_EQ(Values(read[1]), Values(tables[1]));
}

// Here the target exists, unlike in the missing-folder case, but it cannot be overwritten. The
// save has to give false and leave the folder standing.
TEST_F(PointCharsTest, AFileThatCannotBeWrittenIsReportedAndKept) {
    // A folder of the file's name cannot be replaced by the new file.
    WriteXml(kFile, L"<CharacterTables version=\"1\"/>");
    const std::wstring blocked = L"T:\\Home\\Blocked.xml";
    suitetest::fs::create_directories(suitetest::Native(blocked));
    std::vector<PPCPointDimStr> tables(1);
    tables[0].m_sName = L"Custom";
    EXPECT_FALSE(CStakeDim::SaveToXmlFile(blocked.c_str(), tables));
    EXPECT_TRUE(suitetest::fs::is_directory(suitetest::Native(blocked)));
}

} // namespace
