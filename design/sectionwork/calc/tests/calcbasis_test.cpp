// The record of a road's last calculation in the project's settings file:
// read back absolute, written relative with the flags of the project index,
// in one change of the file.
#include "sectionwork/calc/calcbasis.h"

#include "calctest.h"

#include "commonkit/inisetting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using calctest::kProjectIni;

class CalcBasisTest : public calctest::CalcProjectTest {
protected:
    static void Section(const std::wstring& lines) {
        File(kProjectIni, L"[示坡线]\r\n长短齿之间的距离=4\r\n[HDMCalBasis_K]\r\n" + lines);
    }
    static CString Stored(const wchar_t* key) {
        INISetting ini(kProjectIni);
        return ini.GetSetting(key, L"<none>", L"hdmcalbasis_k");
    }
};

TEST_F(CalcBasisTest, ARoadNeverCalculatedHasNoFilesAndNoFlags) {
    ASSERT_FALSE(suitetest::NativeExists(kProjectIni));
    CalcBasis basis;
    EXPECT_FALSE(ReadCalcBasis(L"K", basis));
    for (const CString& path : basis.paths)
        EXPECT_TRUE(path.IsEmpty()) << testing::PrintToString(path);
    for (bool flag : basis.exist)
        EXPECT_FALSE(flag);
    // The project got the installation's copy first.
    EXPECT_TRUE(suitetest::NativeExists(kProjectIni));
    EXPECT_EQ(m_traces->Count(L"Unexpect exist set"), 0);
}

TEST_F(CalcBasisTest, TheFlagsAreReadOnlyFromNineItems) {
    const struct {
        const wchar_t* stored;
        bool flags[CalcBasis::kFlagCount];
        int traces;
    } rows[] = {
        {L"0,0,1,0,0,0,1,0,0", {false, false, true, false, false, false, true, false, false}, 0},
        {L"1,0,1", {true, true, true, true, true, true, true, true, true}, 1},     // untouched
        {L"1,,1,0,0,0,0,0,2", {true, false, true, false, false, false, false, false, true}, 0},
        {L"", {true, true, true, true, true, true, true, true, true}, 1},          // one empty item
        {L"1,0,0,0,0,0,0,0,0,0", {true, true, true, true, true, true, true, true, true}, 1},
    };
    for (const auto& row : rows) {
        Section(std::wstring(L"ExistSet=") + row.stored + L"\r\n");
        m_traces->Clear();
        CalcBasis basis;
        for (bool& flag : basis.exist)
            flag = true;
        EXPECT_FALSE(ReadCalcBasis(L"K", basis));
        for (int k = 0; k < CalcBasis::kFlagCount; ++k)
            EXPECT_EQ(basis.exist[k], row.flags[k]) << testing::PrintToString(CString(row.stored)) << " flag " << k + 1;
        EXPECT_EQ(m_traces->Count(L"\nUnexpect exist set.len:"), row.traces) << testing::PrintToString(CString(row.stored));
    }
    EXPECT_TRUE(m_traces->Has(L"\nUnexpect exist set.len:10"));
}

TEST_F(CalcBasisTest, StoredPathsReadBackAbsoluteAndTheRequiredFilesDecide) {
    Section(L"BghFile=.\\K.bghn\r\nBgsFile=..\\other\\K.bgs\r\nHDMFILE=.\\sub\\K.hdm\r\nSpdFile=.\\K.spd\r\n"
            L"JkFile=.\\K.jk\r\n");
    CalcBasis basis;
    EXPECT_FALSE(ReadCalcBasis(L"k", basis)); // no file exists yet: still filled
    EXPECT_EQ(basis.paths[CalcBasis::kGround], CString(L"T:\\Prj\\K.bghn"));
    EXPECT_EQ(basis.paths[CalcBasis::kDesignGrade], CString(L"T:\\other\\K.bgs"));
    EXPECT_EQ(basis.paths[CalcBasis::kSections], CString(L"T:\\Prj\\sub\\K.hdm"));
    EXPECT_EQ(basis.paths[CalcBasis::kWidening], CString(L"T:\\Prj\\K.jk"));
    EXPECT_TRUE(basis.paths[CalcBasis::kSuperelevation].IsEmpty());

    File(L"T:\\Prj\\K.bghn");
    File(L"T:\\other\\K.bgs");
    File(L"T:\\Prj\\sub\\K.hdm");
    EXPECT_FALSE(ReadCalcBasis(L"K", basis)); // the slope parameters are missing
    File(L"T:\\Prj\\K.spd");
    EXPECT_TRUE(ReadCalcBasis(L"K", basis)); // the optional widening file is not needed
}

TEST_F(CalcBasisTest, WritingStoresRelativePathsAndTheFlagsOfTheProjectIndex) {
    Section(L"Note=kept\r\nCgFile=.\\old.cg\r\n");
    for (const wchar_t* name : {L"K.bghn", L"K.bgs", L"K.hdm", L"K.spd", L"K.cg", L"K.wtj"})
        File(std::wstring(L"T:\\Prj\\") + name);
    CalcBasis basis;
    basis.paths[CalcBasis::kGround] = L"T:\\Prj\\K.bghn";
    basis.paths[CalcBasis::kDesignGrade] = L"T:\\Prj\\K.bgs";
    basis.paths[CalcBasis::kSections] = L"T:\\Prj\\K.hdm";
    basis.paths[CalcBasis::kSlopeParams] = L"T:\\Prj\\K.spd";
    basis.paths[CalcBasis::kSuperelevation] = L"T:\\Prj\\K.cg";
    basis.paths[CalcBasis::kBenching] = L"T:\\other\\K.wtj";
    basis.exist[0] = true; // the record's own flags are not what is stored
    ASSERT_TRUE(WriteCalcBasis(L"K", basis));

    EXPECT_EQ(Stored(L"ExistSet"), CString(L"0,0,1,0,0,0,1,0,0"));
    EXPECT_EQ(Stored(L"BghFile"), CString(L".\\K.bghn"));
    EXPECT_EQ(Stored(L"CgFile"), CString(L".\\K.cg"));
    EXPECT_EQ(Stored(L"WtjFile"), CString(L"..\\other\\K.wtj"));
    EXPECT_EQ(Stored(L"DtqFile"), CString(L""));
    EXPECT_EQ(Stored(L"Note"), CString(L"kept"));
    INISetting ini(kProjectIni);
    EXPECT_EQ(ini.GetSetting(L"长短齿之间的距离", L"", L"示坡线"), CString(L"4"));

    CalcBasis back;
    EXPECT_TRUE(ReadCalcBasis(L"K", back));
    for (int i = 0; i < CalcBasis::kEntryCount; ++i)
        EXPECT_EQ(back.paths[i], basis.paths[i]) << i;
    EXPECT_TRUE(back.exist[2]);
    EXPECT_TRUE(back.exist[6]);
    EXPECT_FALSE(back.exist[0]);
}

TEST_F(CalcBasisTest, WithoutAnySettingsFileNothingIsReadOrWritten) {
    std::filesystem::remove(suitetest::Native(roadtest::kSysIni));
    CalcBasis basis;
    basis.paths[CalcBasis::kGround] = L"T:\\Prj\\K.bghn";
    EXPECT_FALSE(WriteCalcBasis(L"K", basis));
    EXPECT_FALSE(ReadCalcBasis(L"K", basis));
    EXPECT_EQ(basis.paths[CalcBasis::kGround], CString(L"T:\\Prj\\K.bghn"));
    EXPECT_FALSE(suitetest::NativeExists(kProjectIni));
}

} // namespace
