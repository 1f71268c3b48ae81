// The value store: named records of kvsysvar.ksv and numbered records of
// KvVrCfg.cfg, byte by byte, on files the cases write themselves.
#include "frame_test.h"

#include "roadcore/frame/valuestore.h"

#include "base/codepage.h"

#include <cstring>
#include <fstream>

namespace {

using suitetest::NativeExists;
using suitetest::ReadBytes;

constexpr const wchar_t* kPrjNamed = L"T:\\Prj\\kvsysvar.ksv";
constexpr const wchar_t* kUserNamed = L"T:\\Home\\kvsysvar.ksv";
constexpr const wchar_t* kSysNamed = L"T:\\Road\\User\\kvsysvar.ksv";
constexpr const wchar_t* kPrjNumbered = L"T:\\Prj\\KvVrCfg.cfg";
constexpr const wchar_t* kUserNumbered = L"T:\\Home\\KvVrCfg.cfg";
constexpr const wchar_t* kSysNumbered = L"T:\\Road\\User\\KvVrCfg.cfg";

// One named record: the key and the value as zero-padded GBK fields.
std::string NamedRecord(const std::wstring& key, const std::wstring& value) {
    std::string k = platform::WideToAnsi(key), v = platform::WideToAnsi(value);
    k.resize(32, '\0');
    v.resize(128, '\0');
    return k + v;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(suitetest::Native(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A numbered file of records (key, type, int, real, text), as the archive
// writes them.
struct Rec {
    unsigned key;
    int type;
    int i;
    double d;
    std::wstring text;
};
std::string NumberedFile(const std::vector<Rec>& records, std::optional<std::uint32_t> count = std::nullopt) {
    std::string out;
    auto put32 = [&](std::uint32_t v) {
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((v >> (8 * b)) & 0xFF);
    };
    put32(1);
    put32(count ? *count : static_cast<std::uint32_t>(records.size()));
    for (const Rec& r : records) {
        put32(1);
        put32(r.key);
        put32(static_cast<std::uint32_t>(r.type));
        put32(static_cast<std::uint32_t>(r.i));
        std::uint64_t bits;
        std::memcpy(&bits, &r.d, 8);
        for (int b = 0; b < 8; ++b)
            out += static_cast<char>((bits >> (8 * b)) & 0xFF);
        out += "\xFF\xFE\xFF";
        out += static_cast<char>(r.text.size());
        for (wchar_t c : r.text) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
        }
    }
    return out;
}

class ValueStoreTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
};

TEST_F(ValueStoreTest, NamedUpdateChangesOnlyTheValueFieldWhateverTheKeysCase) {
    const std::string before =
        NamedRecord(L"FIRST", L"1") + NamedRecord(L"ENV_VR_TKCS", L"A3横") + NamedRecord(L"LAST", L"z");
    WriteBytes(kPrjNamed, before);
    CString value;
    ASSERT_TRUE(DL::GetPrjVal(L"env_vr_tkcs", value));
    EXPECT_EQ(value, L"A3横");

    ASSERT_TRUE(DL::SetPrjVal(L"env_vr_tkcs", L"A1竖"));
    const std::string after = ReadBytes(kPrjNamed);
    ASSERT_EQ(after.size(), before.size()) << "no second record for the lower-case key";
    for (size_t i = 0; i < after.size(); ++i)
        if (i < 160 + 32 || i >= 320) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    EXPECT_EQ(after.substr(160, 32), before.substr(160, 32)) << "the stored key keeps its case";
    EXPECT_EQ(after.substr(192, 128), NamedRecord(L"", L"A1竖").substr(32));
    ASSERT_TRUE(DL::GetPrjVal(L"ENV_VR_TKCS", value));
    EXPECT_EQ(value, L"A1竖");

    // A new key is appended as a whole record.
    ASSERT_TRUE(DL::SetPrjVal(L"NEW", L"值"));
    EXPECT_EQ(ReadBytes(kPrjNamed), after + NamedRecord(L"NEW", L"值"));
    EXPECT_FALSE(DL::GetPrjVal(L"MISSING", value));
    EXPECT_EQ(value, L"A1竖");
}

TEST_F(ValueStoreTest, NamedKeysAndValuesThatDoNotFitAreRefused) {
    WriteBytes(kPrjNamed, NamedRecord(L"K", L"v"));
    struct Case {
        std::wstring key, value;
        bool fits;
    } cases[] = {
        {std::wstring(31, L'k'), std::wstring(127, L'v'), true},
        {std::wstring(32, L'k'), L"v", false},
        {L"K", std::wstring(128, L'v'), false},
        {std::wstring(15, L'键'), std::wstring(63, L'值'), true}, // 30 and 126 bytes of GBK
        {std::wstring(16, L'键'), L"v", false},
        {L"K", std::wstring(64, L'值'), false},
    };
    for (const Case& c : cases) {
        const std::string before = ReadBytes(kPrjNamed);
        EXPECT_EQ(DL::SetPrjVal(c.key.c_str(), c.value.c_str()), c.fits)
            << c.key.size() << " " << c.value.size();
        if (!c.fits) {
            EXPECT_EQ(ReadBytes(kPrjNamed), before);
        }
    }
}

TEST_F(ValueStoreTest, AProjectWithoutItsOwnFileReadsAndSeedsFromTheUserElseTheSystemCopy) {
    WriteBytes(kSysNamed, NamedRecord(L"KEY", L"system"));
    CString value;
    ASSERT_TRUE(DL::GetPrjVal(L"KEY", value));
    EXPECT_EQ(value, L"system");
    WriteBytes(kUserNamed, NamedRecord(L"KEY", L"user"));
    ASSERT_TRUE(DL::GetPrjVal(L"KEY", value));
    EXPECT_EQ(value, L"user");
    ASSERT_TRUE(DL::GetDefVal(L"KEY", value));
    EXPECT_EQ(value, L"user");

    ASSERT_TRUE(DL::SetPrjVal(L"KEY", L"project"));
    EXPECT_EQ(ReadBytes(kPrjNamed), NamedRecord(L"KEY", L"project"));
    EXPECT_EQ(ReadBytes(kUserNamed), NamedRecord(L"KEY", L"user"));
    ASSERT_TRUE(DL::GetDefVal(L"KEY", value));
    EXPECT_EQ(value, L"user");
    // The project's own file wins even without the key.
    EXPECT_FALSE(DL::GetPrjVal(L"OTHER", value));
}

TEST_F(ValueStoreTest, NoInstalledCopyMeansNothingIsWritten) {
    EXPECT_FALSE(DL::SetPrjVal(L"KEY", L"v"));
    EXPECT_FALSE(DL::SetPrjVal(7u, 5));
    EXPECT_FALSE(DL::SetDefVal(7u, 5));
    EXPECT_FALSE(NativeExists(kPrjNamed));
    EXPECT_FALSE(NativeExists(kPrjNumbered));
    EXPECT_FALSE(NativeExists(kUserNumbered));
}

TEST_F(ValueStoreTest, AMisalignedNamedFileIsReadToItsLastWholeRecordAndNotAppendedTo) {
    const std::string damaged = NamedRecord(L"A", L"1") + NamedRecord(L"B", L"2") + std::string(70, 'x');
    WriteBytes(kPrjNamed, damaged);
    CString value;
    ASSERT_TRUE(DL::GetPrjVal(L"B", value));
    EXPECT_EQ(value, L"2");
    EXPECT_FALSE(DL::SetPrjVal(L"C", L"3"));
    EXPECT_EQ(ReadBytes(kPrjNamed), damaged);
    ASSERT_TRUE(DL::SetPrjVal(L"A", L"9"));
    EXPECT_EQ(ReadBytes(kPrjNamed), NamedRecord(L"A", L"9") + NamedRecord(L"B", L"2") + std::string(70, 'x'));
}

TEST_F(ValueStoreTest, NumberedValuesAreNamedByIdAndType) {
    WriteBytes(kSysNumbered, NumberedFile({{3, CSysVal::kText, 0, 0, L"道路"}}));
    ASSERT_TRUE(DL::SetPrjVal(7u, 5));
    ASSERT_TRUE(DL::SetPrjVal(7u, 2.5));
    int i = 0;
    double d = 0;
    CString s;
    ASSERT_TRUE(DL::GetPrjVal(7u, i));
    ASSERT_TRUE(DL::GetPrjVal(7u, d));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(DL::GetPrjVal(7u, s)) << "no text under id 7";
    ASSERT_TRUE(DL::GetPrjVal(3u, s));
    EXPECT_EQ(s, L"道路");
    EXPECT_EQ(ReadBytes(kPrjNumbered), NumberedFile({{3, CSysVal::kText, 0, 0, L"道路"},
                                                     {7, CSysVal::kInt, 5, 0, L""},
                                                     {7, CSysVal::kReal, 0, 2.5, L""}}));
    // An update keeps the record's place and its other fields.
    ASSERT_TRUE(DL::SetPrjVal(7u, 6));
    EXPECT_EQ(ReadBytes(kPrjNumbered), NumberedFile({{3, CSysVal::kText, 0, 0, L"道路"},
                                                     {7, CSysVal::kInt, 6, 0, L""},
                                                     {7, CSysVal::kReal, 0, 2.5, L""}}));
    EXPECT_EQ(ReadBytes(kSysNumbered), NumberedFile({{3, CSysVal::kText, 0, 0, L"道路"}}));
}

TEST_F(ValueStoreTest, LongTextsTakeTheLongerLengthForm) {
    WriteBytes(kPrjNumbered, NumberedFile({}));
    const CString t254(std::wstring(254, L'a').c_str()), t255(std::wstring(255, L'b').c_str());
    ASSERT_TRUE(DL::SetPrjVal(1u, t254));
    ASSERT_TRUE(DL::SetPrjVal(2u, t255));
    const std::string bytes = ReadBytes(kPrjNumbered);
    // Header 8, then each record: 24 bytes of numbers, the 0xFF 0xFFFE mark.
    const size_t first = 8 + 24 + 3;
    EXPECT_EQ(static_cast<unsigned char>(bytes[first]), 254u);
    const size_t second = first + 1 + 2 * 254 + 24 + 3;
    EXPECT_EQ(static_cast<unsigned char>(bytes[second]), 0xFFu);
    EXPECT_EQ(static_cast<unsigned char>(bytes[second + 1]), 255u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[second + 2]), 0u);
    EXPECT_EQ(bytes.size(), second + 3 + 2 * 255);
    CString back;
    ASSERT_TRUE(DL::GetPrjVal(2u, back));
    EXPECT_EQ(back, t255);
}

TEST_F(ValueStoreTest, DefaultsGoToTheUserFolderSeededFromAProjectCopy) {
    WriteBytes(kPrjNumbered, NumberedFile({{9, CSysVal::kInt, 1, 0, L""}}));
    WriteBytes(kSysNumbered, NumberedFile({{9, CSysVal::kInt, 2, 0, L""}}));
    ASSERT_TRUE(DL::SetDefVal(4u, CString(L"默认")));
    EXPECT_EQ(ReadBytes(kUserNumbered),
              NumberedFile({{9, CSysVal::kInt, 1, 0, L""}, {4, CSysVal::kText, 0, 0, L"默认"}}));
    CString s;
    ASSERT_TRUE(DL::GetDefVal(4u, s));
    EXPECT_EQ(s, L"默认");
    int i = 0;
    ASSERT_TRUE(DL::GetDefVal(9u, i));
    EXPECT_EQ(i, 1) << "the user copy comes before the system copy";
}

TEST_F(ValueStoreTest, DamagedNumberedFilesLoseNoRecord) {
    const std::string whole = NumberedFile({{1, CSysVal::kInt, 10, 0, L""}, {2, CSysVal::kInt, 20, 0, L""}});
    struct Case {
        const char* what;
        std::string bytes;
        bool firstReadable;
    } cases[] = {
        {"cut in the second record", whole.substr(0, whole.size() - 5), true},
        {"a count past the end", NumberedFile({{1, CSysVal::kInt, 10, 0, L""}}, 1000000), true},
        {"a negative count", NumberedFile({{1, CSysVal::kInt, 10, 0, L""}}, static_cast<std::uint32_t>(-2)),
         true},
        {"a text longer than the file", whole.substr(0, 8 + 24 + 3) + "\x7F" + "ab", false},
        {"no header", std::string("\x01\x00", 2), false},
    };
    for (const Case& c : cases) {
        WriteBytes(kPrjNumbered, c.bytes);
        int value = -1;
        EXPECT_EQ(DL::GetPrjVal(1u, value), c.firstReadable) << c.what;
        EXPECT_FALSE(DL::SetPrjVal(3u, 30)) << c.what;
        EXPECT_EQ(ReadBytes(kPrjNumbered), c.bytes) << c.what;
    }
}

TEST_F(ValueStoreTest, TheRecordClassIsKnownByName) {
    CRuntimeClass* rc = CRuntimeClass::FromName("CSysVal");
    ASSERT_NE(rc, nullptr);
    CObject* made = rc->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSysVal)));
    delete made;
    CSysVal a;
    a.m_nKey = 4;
    a.m_nType = CSysVal::kText;
    a.m_strValue = L"t";
    CSysVal b(a);
    EXPECT_EQ(b.GetStrValue(), L"t");
    EXPECT_EQ(b.m_nKey, 4u);
}

} // namespace
