// The grade-pulling reference point file: text, workbook and the older
// binary form.
#include "sectiontest.h"

#include "roadcore/sectiondata/rfdfile.h"

#include "roadstore/brokenchain.h"

#include "mfc/archive.h"
#include "mfc/file.h"

#include <cstdlib>

namespace {

using sectiontest::SectionDataTest;

class RfdFileTest : public SectionDataTest {
protected:
    // The older binary form of the points, as its archive stores them.
    static std::string Archive(const std::vector<ZDM::CRfdData>& points, int count) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << count << 0;
            for (ZDM::CRfdData p : points)
                p.Serialize(ar);
            ar.Close();
        }
        const ULONGLONG size = file.GetLength();
        BYTE* bytes = file.Detach();
        std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        free(bytes);
        return out;
    }
};

ZDM::CRfdDataArray Points(std::initializer_list<ZDM::CRfdData> points) {
    ZDM::CRfdDataArray out;
    for (const ZDM::CRfdData& p : points)
        out.Add(p);
    return out;
}

TEST_F(RfdFileTest, RoundTripKeepsRemarksWithBlanks) {
    const ZDM::CRfdDataArray points =
        Points({{1000.12345, 10.5, L"桥 台"}, {1100, 11, L""}, {1200, 12.25, L"涵洞"}});
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\r.rfd", points, nullptr));
    EXPECT_EQ(Text(L"T:\\P\\r.rfd"),
              L"VORL80&LBL\n1000.123 10.500 桥 台\n1100.000 11.000\n1200.000 12.250 涵洞\n");
    ZDM::CRfdDataArray back = Points({{1, 2, L"x"}});
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\r.rfd", back, nullptr));
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_DOUBLE_EQ(back[0].stake, 1000.123);
    EXPECT_EQ(back[0].remark, L"桥 台");
    EXPECT_EQ(back[1].remark, L"");
    EXPECT_EQ(back[2].elevation, 12.25);
}

TEST_F(RfdFileTest, ChainStakesAndTheTagInAnyCase) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\c.RFD", Points({{1050.5, 9, L"a"}}), &chain));
    EXPECT_EQ(Text(L"T:\\P\\c.RFD"), L"VORL80&LBL\nb1150.5 9.000 a\n");
    ZDM::CRfdDataArray back;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\c.RFD", back, &chain));
    EXPECT_DOUBLE_EQ(back[0].stake, 1050.5);

    PutBytes(L"T:\\P\\l.rfd", "vorl80&lbl\n1000 5 one\n7\n");
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\l.rfd", back, nullptr));
    ASSERT_EQ(back.GetSize(), 1) << "a line of one field is skipped";
    EXPECT_EQ(back[0].remark, L"one");
}

TEST_F(RfdFileTest, EmptyArrayWritesTheTagLineOnly) {
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\e.rfd", ZDM::CRfdDataArray(), nullptr));
    EXPECT_EQ(Bytes(L"T:\\P\\e.rfd"), "VORL80&LBL\r\n");
    ZDM::CRfdDataArray back = Points({{1, 2, L"x"}});
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\e.rfd", back, nullptr));
    EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(RfdFileTest, WorkbookRoundTrip) {
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\r.xlsx", Points({{1000, 10, L"桥台"}}), nullptr));
    ZDM::CRfdDataArray back;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\r.xlsx", back, nullptr));
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].remark, L"桥台");
}

TEST_F(RfdFileTest, OlderBinaryForm) {
    PutBytes(L"T:\\P\\b.rfd", Archive({{1000, 10, L"桥台"}, {1100, 11, L""}}, 2));
    ZDM::CRfdDataArray back;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\b.rfd", back, nullptr));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0].remark, L"桥台");
    EXPECT_EQ(back[1].stake, 1100);
}

TEST_F(RfdFileTest, RefusedFilesLeaveThePointsAlone) {
    std::string cut = Archive({{1000, 10, L"桥台"}}, 1);
    cut.resize(cut.size() - 2);
    std::string longRemark = Archive({{1000, 10, L"x"}}, 1);
    longRemark[4 + 4 + 16] = '\x7f'; // the remark's length byte beyond the bytes left
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"a count the bytes cannot hold", Archive({{1000, 10, L"x"}}, 1000000)},
        {"a negative count", Archive({}, -1)},
        {"a record cut short", cut},
        {"a remark longer than the bytes left", longRemark},
    };
    for (const auto& row : rows) {
        PutBytes(L"T:\\P\\bad.rfd", row.bytes);
        ZDM::CRfdDataArray points = Points({{1, 2, L"kept"}});
        EXPECT_FALSE(ZDM::ZdmGetRfd(L"T:\\P\\bad.rfd", points, nullptr)) << row.what;
        ASSERT_EQ(points.GetSize(), 1) << row.what;
        EXPECT_EQ(points[0].remark, L"kept") << row.what;
    }
    ZDM::CRfdDataArray points;
    EXPECT_FALSE(ZDM::ZdmGetRfd(L"T:\\P\\none.rfd", points, nullptr));
}

TEST_F(RfdFileTest, SortIsStable) {
    ZDM::CRfdDataArray points = Points({{1200, 1, L"a"}, {1000, 2, L"b"}, {1200, 3, L"c"}});
    ZDM::SortRfdArray(points);
    EXPECT_EQ(points[0].remark, L"b");
    EXPECT_EQ(points[1].remark, L"a");
    EXPECT_EQ(points[2].remark, L"c");
}

} // namespace
