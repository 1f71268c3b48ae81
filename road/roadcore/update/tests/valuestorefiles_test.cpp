// The value store's two file forms at the byte level: what KvVrCfg.cfg holds
// after a store, how duplicate and differently typed records are found and
// rewritten, texts without the Unicode mark, and kvsysvar.ksv fields that
// fill their whole width.
#include "frame_test.h"

#include "roadcore/frame/valuestore.h"

#include "base/codepage.h"

#include <cstring>
#include <fstream>

namespace {

using suitetest::NativeExists;
using suitetest::ReadBytes;

// Text keys are looked up in the first file, numeric keys in the second.
constexpr const wchar_t* kPrjNamed = L"T:\\Prj\\kvsysvar.ksv";
constexpr const wchar_t* kPrjNumbered = L"T:\\Prj\\KvVrCfg.cfg";

// Truncating drops what an earlier case left, and the stream closes on return, so the store under
// test finds the complete bytes.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(suitetest::Native(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Shifting puts the low byte first whatever the host's byte order: U32(1) is 01 00 00 00.
std::string U32(std::uint32_t v) {
    std::string out;
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>((v >> (8 * b)) & 0xFF);
    return out;
}

// The bits are copied with memcpy because reading a double through an integer pointer is
// undefined. 1.5 gives six zero bytes, then F8 3F.
std::string F64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    std::string out;
    for (int b = 0; b < 8; ++b)
        out += static_cast<char>((bits >> (8 * b)) & 0xFF);
    return out;
}

// One record with its text already in its stored form.
std::string Record(std::uint32_t key, int type, int i, double d, const std::string& storedText) {
    // Four 4-byte integers and an 8-byte real make 24 bytes ahead of the text, so a record with an
    // empty text takes 28. The integer and the real are both present whatever the type.
    return U32(1) + U32(key) + U32(static_cast<std::uint32_t>(type)) + U32(static_cast<std::uint32_t>(i)) +
           F64(d) + storedText;
}

// The length is passed because the last byte is zero; without it the string would end after three
// bytes.
const std::string kEmptyText("\xFF\xFE\xFF\x00", 4);

class ValueStoreFilesTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
};

TEST_F(ValueStoreFilesTest, AStoreWritesVersionOneTheCountAndEmptyTextsAsTheUnicodeMarkAndZero) {
    // The file starts as a bare header with count 0, since a store does not create a missing file.
    WriteBytes(kPrjNumbered, U32(1) + U32(0));
    ASSERT_TRUE(DL::SetPrjVal(5u, 7));
    const std::string bytes = ReadBytes(kPrjNumbered);
    // The header is spelled out byte by byte here, so it does not depend on U32 being right.
    EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8) +
                         Record(5, CSysVal::kInt, 7, 0, kEmptyText));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), kEmptyText);
}

TEST_F(ValueStoreFilesTest, DuplicateRecordsAreReadByTheFirstAndAllRewritten) {
    WriteBytes(kPrjNumbered, U32(1) + U32(3) + Record(4, CSysVal::kInt, 10, 0, kEmptyText) +
                                 Record(4, CSysVal::kInt, 20, 0, kEmptyText) +
                                 Record(8, CSysVal::kInt, 1, 0, kEmptyText));
    int i = 0;
    ASSERT_TRUE(DL::GetPrjVal(4u, i));
    EXPECT_EQ(i, 10);

    // Both records with key 4 take the new value in place. The count stays 3 and key 8 is
    // untouched.
    ASSERT_TRUE(DL::SetPrjVal(4u, 30));
    EXPECT_EQ(ReadBytes(kPrjNumbered), U32(1) + U32(3) + Record(4, CSysVal::kInt, 30, 0, kEmptyText) +
                                           Record(4, CSysVal::kInt, 30, 0, kEmptyText) +
                                           Record(8, CSysVal::kInt, 1, 0, kEmptyText));
}

TEST_F(ValueStoreFilesTest, AnIntegerIsNotFoundAsARealAndARealBesideItIsAppended) {
    // A record matches only if key and type both agree. The failed read leaves d at -1, and the
    // store of a real adds a second record under key 4, raising the count to 2, while the integer
    // stays readable.
    WriteBytes(kPrjNumbered, U32(1) + U32(1) + Record(4, CSysVal::kInt, 10, 0, kEmptyText));
    double d = -1;
    EXPECT_FALSE(DL::GetPrjVal(4u, d));
    EXPECT_EQ(d, -1);
    ASSERT_TRUE(DL::SetPrjVal(4u, 1.5));
    EXPECT_EQ(ReadBytes(kPrjNumbered), U32(1) + U32(2) + Record(4, CSysVal::kInt, 10, 0, kEmptyText) +
                                           Record(4, CSysVal::kReal, 0, 1.5, kEmptyText));
    int i = 0;
    ASSERT_TRUE(DL::GetPrjVal(4u, i));
    EXPECT_EQ(i, 10);
}

TEST_F(ValueStoreFilesTest, TextsWithoutTheUnicodeMarkAreReadAsAnsiAndWrittenBackAsUnicode) {
    const std::string gbk = platform::WideToAnsi(L"道路");
    // In this form a single byte holds the length, counted in bytes, and the text follows without
    // a mark.
    WriteBytes(kPrjNumbered,
               U32(1) + U32(1) +
                   Record(6, CSysVal::kText, 0, 0, std::string(1, static_cast<char>(gbk.size())) + gbk));
    CString s;
    ASSERT_TRUE(DL::GetPrjVal(6u, s));
    EXPECT_EQ(s, L"道路");

    // Storing key 7 writes the whole file again, so the text of key 6 changes form although nobody
    // stored it. Its length then counts UTF-16 units: 02 for four bytes of text.
    ASSERT_TRUE(DL::SetPrjVal(7u, 1));
    const std::string utf16("\xFF\xFE\xFF\x02\x53\x90\xef\x8d", 8); // 道 U+9053, 路 U+8DEF
    EXPECT_EQ(ReadBytes(kPrjNumbered), U32(1) + U32(2) + Record(6, CSysVal::kText, 0, 0, utf16) +
                                           Record(7, CSysVal::kInt, 1, 0, kEmptyText));
}

TEST_F(ValueStoreFilesTest, AMissingProjectFileIsNotMadeByAReadOrAStoreWithoutASeed) {
    int i = 0;
    CString s;
    EXPECT_FALSE(DL::GetPrjVal(1u, i));
    EXPECT_FALSE(DL::GetPrjVal(L"Name", s));
    EXPECT_FALSE(DL::SetPrjVal(1u, 2));
    EXPECT_FALSE(NativeExists(kPrjNumbered));
    EXPECT_FALSE(NativeExists(kPrjNamed));
}

TEST_F(ValueStoreFilesTest, NamedFieldsWithoutAZeroByteFillTheirWholeWidth) {
    // A record is a 32-byte key and a 128-byte value. Each field ends at its first zero byte or,
    // if it has none, at its full width, and keys match without regard to case. The explicit
    // lengths keep the zero bytes inside the literals.
    struct Case {
        const char* what;
        std::string key, value;
        std::wstring asked, expected;
    } cases[] = {
        {"a key in another case", std::string("Name") + std::string(28, '\0'), std::string(128, '\0'),
         L"NAME", L""},
        {"a value of 128 bytes", std::string("V") + std::string(31, '\0'), std::string(128, 'v'), L"v",
         std::wstring(128, L'v')},
        {"a key of 32 bytes", std::string(32, 'K'), std::string("x") + std::string(127, '\0'),
         std::wstring(32, L'k'), L"x"},
        {"bytes after the zero", std::string("A\0junk", 6) + std::string(26, '\0'),
         std::string("1\0rest", 6) + std::string(122, '\0'), L"a", L"1"},
    };
    for (const Case& c : cases) {
        WriteBytes(kPrjNamed, c.key + c.value);
        // The preset text shows that a successful read of an empty value really assigns it.
        CString value(L"unset");
        ASSERT_TRUE(DL::GetPrjVal(c.asked.c_str(), value)) << c.what;
        EXPECT_EQ(std::wstring(value.GetString()), c.expected) << c.what;
    }
}

} // namespace
