// The band table settings file: the settings line and band lines read, the
// lines written, what is refused before writing, the lookup of its three
// copies and a failed write.
#include "gradeworks/profilesheet/bandtable.h"

#include "gradetest.h"

#include "base/pathmap.h"
#include "testkit/sandbox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gradeworks::BandRows;
using gradeworks::BandTableSet;
using gradeworks::BLInfo;

// An empty literal stays in the result as an empty line of its own, which the trailing-line row
// below depends on.
std::vector<CString> BandLines(std::initializer_list<const wchar_t*> lines) {
    std::vector<CString> out;
    for (const wchar_t* line : lines)
        out.emplace_back(line);
    return out;
}

// The number of fields decides how a line is taken. Ten settings fields are read whole, nine leave
// the vertical line flag at 0, and with eight even the header width comes back 0 while the band
// lines are still loaded. A band line needs five fields; the sixth is the zero-pad flag, 0 when
// absent.
TEST(BandTableParse, SettingsAndBandLinesByTheirFieldCounts) {
    struct Row {
        const char* label;
        std::vector<CString> lines;
        double headerWidth;
        int vlines;
        size_t bands;
        int firstPad;
    };
    const Row rows[] = {
        {"ten fields", BandLines({L"150 3 0 2 1 0 5 1 12 1", L"6 10 3 桩号 桩号 1"}), 150, 1, 1, 1},
        {"nine fields: no vertical lines", BandLines({L"150 3 0 2 1 0 5 1 12", L"6 10 3 桩号 桩号"}), 150, 0, 1, 0},
        {"eight fields: settings zero, bands loaded", BandLines({L"150 3 0 2 1 0 5 1", L"6 10 3 桩号 桩号 1"}), 0, 0,
         1, 1},
        {"a trailing empty line is no band", BandLines({L"150 3 0 2 1 0 5 1 12 0", L"6 10 3 桩号 桩号 1", L""}), 150,
         0, 1, 1},
        {"four fields are no band", BandLines({L"150 3 0 2 1 0 5 1 12 0", L"6 10 3 桩号", L"5 8 2 间距 间距 0"}), 150,
         0, 1, 0},
    };
    for (const Row& row : rows) {
        BandTableSet table;
        // The three rows put in beforehand must be gone after the parse, since each case expects
        // exactly one band: the parser replaces the caller's rows and does not append to them.
        BandRows bands{BLInfo{}, BLInfo{}, BLInfo{}};
        gradeworks::ParseBandTable(row.lines, table, bands);
        EXPECT_DOUBLE_EQ(table.m_dHeaderWidth, row.headerWidth) << row.label;
        EXPECT_EQ(table.m_bBandVLines, row.vlines) << row.label;
        // Checked with ASSERT because the next line reads bands[0]. A wrong count ends the whole
        // test, so the later rows are not tried.
        ASSERT_EQ(bands.size(), row.bands) << row.label;
        EXPECT_EQ(bands[0].bZeroPad, row.firstPad) << row.label;
    }
    BandTableSet table;
    BandRows bands;
    // Every checked field has a value that tells it from its neighbours, so a shifted field shows.
    // The leading, doubled and trailing blanks of the band line must not count as fields.
    gradeworks::ParseBandTable(BandLines({L"150.5 3.5 2 2.5 1.5 1 5 1 12.5 1", L"  14 12.5 2 设计高程B 设计高程  1 "}),
                               table, bands);
    EXPECT_DOUBLE_EQ(table.m_dNameHeight, 3.5);
    EXPECT_EQ(table.m_nNameAlign, 2);
    EXPECT_DOUBLE_EQ(table.m_dRulerTotal, 12.5);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].nKind, 14);
    EXPECT_DOUBLE_EQ(bands[0].dHeight, 12.5);
    EXPECT_EQ(bands[0].nDigits, 2);
    EXPECT_EQ(bands[0].strKindName, CString(L"设计高程B"));
    EXPECT_EQ(bands[0].strName, CString(L"设计高程"));
}

// Settings reals are written with one decimal, so 2.26 becomes 2.3 and 12 becomes 12.0. Band
// heights drop a zero decimal: 8 stays 8, while 12.5 is kept.
TEST(BandTableFormat, RealsKeepOneDecimalFlagsAreZeroOrOneCodesComeFromNames) {
    BandTableSet table;
    table.m_dHeaderWidth = 150;
    table.m_dNameHeight = 2.26;
    // Flags need not be 0 or 1 in memory. The 7 here, the -1 of the vertical lines and the 4 of
    // the zero pad are each written as 1.
    table.m_bFillCutWithLayer = 7;
    table.m_dRulerTotal = 12;
    table.m_bBandVLines = -1;
    BandRows bands(2);
    bands[0].strKindName = L"间距";
    bands[0].strName = L"间距";
    bands[0].dHeight = 8;
    bands[0].nDigits = 2;
    bands[0].nKind = 0; // the name decides
    bands[1].strKindName = L"设计高程A";
    bands[1].strName = L"设计高程";
    bands[1].dHeight = 12.5;
    bands[1].nDigits = 3;
    bands[1].bZeroPad = 4;
    CStringArray lines;
    CString error;
    ASSERT_TRUE(gradeworks::FormatBandTable(table, bands, lines, error));
    // One settings line comes first, then one line per band in row order. Each string carries its
    // own line feed.
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[0], CString(L"150.0 2.3 0 0.0 0.0 0 0.0 1 12.0 1\n"));
    EXPECT_EQ(lines[1], CString(L"5 8 2 间距 间距 0\n"));
    EXPECT_EQ(lines[2], CString(L"1 12.5 3 设计高程A 设计高程 1\n"));
}

// Lines are split at blanks, so a name with a blank in it would read back as two fields and shift
// the flag behind it; an empty name would leave a field out. Either is refused, as is a kind name
// that is unknown or empty.
TEST(BandTableFormat, UnknownKindsAndBlankNamesAreRefused) {
    struct Row {
        const wchar_t* kind;
        const wchar_t* name;
    };
    for (const Row& row : {Row{L"不存在", L"名称"}, Row{L"间距", L"两 个"}, Row{L"间距", L""}, Row{L"", L"名称"}}) {
        BandRows bands(1);
        bands[0].strKindName = row.kind;
        bands[0].strName = row.name;
        CStringArray lines;
        CString error;
        EXPECT_FALSE(gradeworks::FormatBandTable(BandTableSet{}, bands, lines, error)) << row.name;
        EXPECT_FALSE(error.IsEmpty());
        // A refusal leaves no partial output, not even the settings line that precedes the bands.
        EXPECT_EQ(lines.GetSize(), 0);
    }
}

// The lines a table's settings and rows are written as, or the refusal.
std::vector<CString> Formatted(const BandTableSet& table, const BandRows& bands) {
    CStringArray lines;
    CString error;
    // The refusal comes back as a single line. With at least one band a success has two or more,
    // so callers can tell the two apart by the count.
    if (!gradeworks::FormatBandTable(table, bands, lines, error)) return {L"refused: " + error};
    std::vector<CString> out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        out.push_back(lines[i]);
    return out;
}

// The first write may change values, as with 2.26 to 2.3 or a flag of 7 to 1 in the last table.
// The test therefore compares the first written text with the second, not with the input.
TEST(BandTableFormat, WriteReadWriteIsAFixedPoint) {
    // The rows of the tables above: what the reader took, and what the writer
    // was given.
    const std::vector<CString> read[] = {
        BandLines({L"150 3 0 2 1 0 5 1 12 1", L"6 10 3 桩号 桩号 1"}),
        BandLines({L"150 3 0 2 1 0 5 1 12", L"6 10 3 桩号 桩号"}),
        BandLines({L"150 3 0 2 1 0 5 1", L"6 10 3 桩号 桩号 1"}),
        BandLines({L"150 3 0 2 1 0 5 1 12 0", L"6 10 3 桩号 桩号 1", L""}),
        BandLines({L"150 3 0 2 1 0 5 1 12 0", L"6 10 3 桩号", L"5 8 2 间距 间距 0"}),
        BandLines({L"150.5 3.5 2 2.5 1.5 1 5 1 12.5 1", L"  14 12.5 2 设计高程B 设计高程  1 "}),
        BandLines({L"150 2.26 0 0 0 0 0 7 12 -1", L"0 8 2 间距 间距 0", L"1 12.5 3 设计高程A 设计高程 4"}),
    };
    for (const std::vector<CString>& lines : read) {
        SCOPED_TRACE(lines.back().GetString());
        BandTableSet table;
        BandRows bands;
        gradeworks::ParseBandTable(lines, table, bands);
        const std::vector<CString> written = Formatted(table, bands);
        BandTableSet tableBack;
        BandRows bandsBack;
        gradeworks::ParseBandTable(written, tableBack, bandsBack);
        EXPECT_EQ(Formatted(tableBack, bandsBack), written);
    }
}

class BandTableFileTest : public gradetest::GradeTest {
protected:
    // Raw bytes are compared, so a changed line end or encoding shows up, which decoded text could
    // hide.
    static std::string Bytes(const std::wstring& path) { return suitetest::ReadBytes(path); }
};

// On reading, a known kind name overrides the code before it: 0 with the ground name gives 2, and
// 99 or x with the stake name gives 6. Only when the name is unknown does the code stand, as with
// 7.
TEST_F(BandTableFileTest, AKindCodeThatDisagreesWithItsNameIsReadAndSavedAsTheName) {
    struct DamagedRow {
        const char* label;
        std::string bytes; // the band line, GBK
        int kind;          // the kind read
        bool written;      // the writer takes it
    };
    // "地面高程 地面", "桩号 桩号", "不存在 名称" in GBK.
    const std::string ground = "\xB5\xD8\xC3\xE6\xB8\xDF\xB3\xCC \xB5\xD8\xC3\xE6";
    const std::string stake = "\xD7\xAE\xBA\xC5 \xD7\xAE\xBA\xC5";
    const std::string none = "\xB2\xBB\xB4\xE6\xD4\xDA \xC3\xFB\xB3\xC6";
    const DamagedRow rows[] = {
        {"bandtable-code-vs-name.dat", "0 10 3 " + ground, 2, true},
        {"a code outside the kinds", "99 10 3 " + stake + " 1", 6, true},
        {"a code that is no number", "x 10 3 " + stake, 6, true},
        {"agreeing", "2 10 3 " + ground + " 0", 2, true},
        {"a name that names no kind keeps its code", "7 10 3 " + none + " 0", 7, false},
    };
    const CString path = L"T:\\Prj\\kvvrzdbt.dat";
    for (const DamagedRow& row : rows) {
        SCOPED_TRACE(row.label);
        // The same path is written anew for each row, so no row sees the bytes of the one before.
        suitetest::WriteBytes(path.GetString(), "30.0 3.0 0 5.0 5.0 0 10.0 1 20.0 1\r\n" + row.bytes + "\r\n");
        BandTableSet table;
        BandRows bands;
        ASSERT_TRUE(gradeworks::ReadBandTableFile(path, table, bands));
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(bands[0].nKind, row.kind);
        const std::vector<CString> written = Formatted(table, bands);
        // Reading is more tolerant than writing: a row of unknown kind loads with its code but
        // cannot be saved. The single line expected here is the refusal text.
        if (!row.written) {
            EXPECT_EQ(written.size(), 1u);
            continue;
        }
        ASSERT_EQ(written.size(), 2u);
        BandTableSet tableBack;
        BandRows bandsBack;
        gradeworks::ParseBandTable(written, tableBack, bandsBack);
        ASSERT_EQ(bandsBack.size(), 1u);
        EXPECT_EQ(bandsBack[0].nKind, row.kind);
        EXPECT_EQ(bandsBack[0].strKindName, bands[0].strKindName);
        EXPECT_EQ(Formatted(tableBack, bandsBack), written);
    }
}

TEST_F(BandTableFileTest, TheFirstCopyIsReadInPlaceAndNoSystemCopyIsMade) {
    UseLayerStandardAndUserSettings();
    const CString installed = gradeworks::InstalledBandTablePath();
    // UTF-8 behind its mark, LF line ends.
    const std::string zhuanghao = "\xE6\xA1\xA9\xE5\x8F\xB7";
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows; joined to 150, its last byte would swallow those digits.
    suitetest::WriteBytes(installed.GetString(),
                          "\xEF\xBB\xBF" "150 3 0 2 1 0 5 1 12 0\n6 10 3 " + zhuanghao + " " + zhuanghao + " 1\n");
    CString path;
    ASSERT_TRUE(gradeworks::FindBandTableFile(path));
    EXPECT_EQ(path, installed);
    // The lookup returns the installed path itself and must not copy the file to the system place.
    EXPECT_FALSE(std::filesystem::exists(Native(gradeworks::SystemBandTablePath().GetString())));
    BandTableSet table;
    BandRows bands;
    ASSERT_TRUE(gradeworks::ReadBandTableFile(path, table, bands));
    EXPECT_DOUBLE_EQ(table.m_dHeaderWidth, 150);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].strName, CString(L"桩号"));

    // Copies are added from the lowest rank to the highest, each lookup expecting the newest:
    // system goes before installed, and user before both.
    suitetest::WriteText(gradeworks::SystemBandTablePath().GetString(), L"100 3 0 2 1 0 5 1 12 0\r\n");
    ASSERT_TRUE(gradeworks::FindBandTableFile(path));
    EXPECT_EQ(path, gradeworks::SystemBandTablePath());
    suitetest::WriteText(gradeworks::UserBandTablePath().GetString(), L"90 3 0 2 1 0 5 1 12 0\r\n");
    ASSERT_TRUE(gradeworks::FindBandTableFile(path));
    EXPECT_EQ(path, gradeworks::UserBandTablePath());
}

TEST_F(BandTableFileTest, NoCopyAtAllIsReported) {
    UseLayerStandardAndUserSettings();
    Script(L"OK\n");
    CString path;
    // The lookup itself shows the message, besides returning false.
    EXPECT_FALSE(gradeworks::FindBandTableFile(path));
    EXPECT_TRUE(Shown(L"软件被破坏!找不到"));
}

TEST_F(BandTableFileTest, TheUserCopyIsWrittenWholeOrKeptAsItWas) {
    UseLayerStandardAndUserSettings();
    BandRows bands(1);
    bands[0].strKindName = L"桩号";
    bands[0].strName = L"桩号";
    bands[0].dHeight = 10;
    bands[0].nDigits = 3;
    CString error;
    ASSERT_TRUE(gradeworks::WriteBandTableFile(BandTableSet{}, bands, error));
    const std::wstring user = gradeworks::UserBandTablePath().GetString();
    const std::string written = Bytes(user);
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
    // The first line feed must sit right behind the first carriage return. For "a\r\nb\r\n" both
    // sides give 2; a bare line feed earlier in the text would make the left side smaller. The
    // formatter's lines end in a line feed alone, so the carriage return is added on the way to
    // the file.
    EXPECT_EQ(written.find("\n", 0), written.find("\r\n") + 1);

    // An unknown kind is refused before the existing file is touched, so its bytes stay the same.
    bands[0].strKindName = L"没有";
    EXPECT_FALSE(gradeworks::WriteBandTableFile(BandTableSet{}, bands, error));
    EXPECT_EQ(Bytes(user), written);

    // A folder in the file's place: the write fails and nothing changes.
    bands[0].strKindName = L"桩号";
    // The file has to go first, as a folder cannot be made under its name. The inner folder x
    // keeps the outer one from being empty, so a plain remove or a rename over it cannot succeed.
    std::filesystem::remove(Native(user));
    std::filesystem::create_directories(Native(user + L"\\x"));
    EXPECT_FALSE(gradeworks::WriteBandTableFile(BandTableSet{}, bands, error));
    EXPECT_EQ(error, CString(L"创建文件失败!"));
    EXPECT_TRUE(std::filesystem::is_directory(Native(user)));
}

} // namespace
