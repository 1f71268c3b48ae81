// The old stake-code list file: 40-byte records of ANSI texts.
#include "modeltest.h"

#include "roadcore/model/stkcodefile.h"

#include "base/codepage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The tests write lists with WriteStake, or raw bytes with PutBytes, and check both the bytes on
// disk and what ReadStake makes of them. Each record holds a code in 8 bytes and a name in 32,
// both filled up with zeros. Reading appends to the array it is given, so several tests put a
// record in first and check that it stays. Paths on T: are passed to the DL functions as they are,
// while the fixture's own file access goes through Native.
void Put(DL::KvStakeArray& records, const wchar_t* code, const wchar_t* name) {
    KvStake record(code, name);
    records.Add(record);
}

class StakeCodeFileTest : public suitetest::KitTest {
protected:
    static constexpr const wchar_t* kFile = L"T:\\P\\kv_stkcd.kcd";
    void SetUp() override {
        KitTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\P"));
    }
    // A file that does not open gives an empty string too, so this alone does not tell a missing
    // file from an empty one.
    std::string Bytes() const {
        // Binary mode keeps every byte as stored, so sizes and offsets can be compared directly.
        std::ifstream in(Native(kFile), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void PutBytes(const std::string& bytes) const {
        std::ofstream(Native(kFile), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Pads with zeros, and would cut a longer text: Field("K1", 8) is the two letters and six
    // zeros. It serves both to build expected fields and to make input for PutBytes.
    static std::string Field(const std::string& text, std::size_t size) {
        std::string field = text;
        field.resize(size, '\0');
        return field;
    }
};

TEST_F(StakeCodeFileTest, MissingAndEmptyFiles) {
    DL::KvStakeArray records;
    Put(records, L"K", L"主线");
    EXPECT_FALSE(DL::ReadStake(kFile, records));
    EXPECT_FALSE(DL::ReadStake(L"T:\\P", records)) << "a folder is no list";
    PutBytes("");
    // An empty file is a valid list of no records: the read succeeds and the record already in the
    // array remains.
    EXPECT_TRUE(DL::ReadStake(kFile, records));
    EXPECT_EQ(records.GetSize(), 1);
}

TEST_F(StakeCodeFileTest, WrittenRecordsAreFortyBytesAndReadBackAppended) {
    DL::KvStakeArray written;
    Put(written, L"K1", L"主线");
    Put(written, L"A", L"匝道A");
    ASSERT_TRUE(DL::WriteStake(kFile, written));
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(bytes.substr(0, 8), Field("K1", 8)) << "the code's bytes and zeros";
    // The expected bytes come from the same ANSI conversion and are not spelled out, as they
    // depend on the code page.
    EXPECT_EQ(bytes.substr(8, 32), Field(platform::WideToAnsi(L"主线"), 32));
    EXPECT_EQ(bytes.substr(40, 8), Field("A", 8)) << "the second record starts at byte 40";

    DL::KvStakeArray read;
    Put(read, L"X", L"before");
    ASSERT_TRUE(DL::ReadStake(kFile, read));
    // One record from before and two from the file; the old one keeps index 0 and the file's
    // follow in order.
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(std::wstring(read[0].StakeCode), L"X");
    EXPECT_EQ(std::wstring(read[1].StakeCode), L"K1");
    EXPECT_EQ(std::wstring(read[1].RoadName), L"主线");
    EXPECT_EQ(std::wstring(read[2].RoadName), L"匝道A");
}

TEST_F(StakeCodeFileTest, LongTextsAreCutToWholeCharacters) {
    // 16 two-byte characters: 32 bytes, one more than the name's room.
    const std::wstring longName = L"一二三四五六七八九十甲乙丙丁戊己";
    DL::KvStakeArray written;
    Put(written, L"路线一二", longName.c_str()); // 8 bytes of code
    Put(written, L"ABCDEF一", L"");              // the character would take bytes 7 and 8
    ASSERT_TRUE(DL::WriteStake(kFile, written));
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 80u);
    // The last byte of a field is kept for a zero, so a code has 7 bytes of room. Four two-byte
    // characters need 8, so three are kept, 6 bytes and two zeros.
    EXPECT_EQ(bytes.substr(0, 8), Field(platform::WideToAnsi(L"路线一"), 8));
    // The name has 31 bytes of room: 15 characters take 30, and the sixteenth is dropped whole and
    // not split.
    EXPECT_EQ(bytes.substr(8, 32), Field(platform::WideToAnsi(longName.substr(0, 15)), 32));
    EXPECT_EQ(bytes.substr(40, 8), Field("ABCDEF", 8));

    DL::KvStakeArray read;
    ASSERT_TRUE(DL::ReadStake(kFile, read));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(std::wstring(read[0].RoadName), longName.substr(0, 15));
    EXPECT_EQ(std::wstring(read[1].StakeCode), L"ABCDEF");
}

TEST_F(StakeCodeFileTest, DamagedFiles) {
    // A name field without a zero byte is read to its end; 20 trailing bytes
    // are no record.
    const std::string fullName = platform::WideToAnsi(L"一二三四五六七八九十甲乙丙丁戊己");
    ASSERT_EQ(fullName.size(), 32u);
    // 8 + 32 + 20 = 60 bytes, one full record and half of another.
    PutBytes(Field("K", 8) + fullName + std::string(20, 'Z'));
    DL::KvStakeArray read;
    ASSERT_TRUE(DL::ReadStake(kFile, read));
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(std::wstring(read[0].StakeCode), L"K");
    // All 16 characters come back, one more than WriteStake itself would store.
    EXPECT_EQ(std::wstring(read[0].RoadName), L"一二三四五六七八九十甲乙丙丁戊己");
}

TEST_F(StakeCodeFileTest, AFailedWriteKeepsTheOldFile) {
    DL::KvStakeArray records;
    Put(records, L"K", L"主线");
    ASSERT_TRUE(DL::WriteStake(kFile, records));
    const std::string before = Bytes();
    // WriteStake does not make the missing folder; it returns false.
    EXPECT_FALSE(DL::WriteStake(L"T:\\P\\missing\\kv_stkcd.kcd", records));
    EXPECT_EQ(Bytes(), before);
    DL::KvStakeArray none;
    ASSERT_TRUE(DL::WriteStake(kFile, none));
    EXPECT_EQ(Bytes(), "") << "an empty list writes an empty file";
}

} // namespace
