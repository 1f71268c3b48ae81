/*
 * Checks the result buffer functions: which kind of value a group code stands for, and how lists
 * are built from a variable argument list, copied and released. The builder has no types to go by
 * but the codes, so a wrong code or value has to end in null. The lists own their strings and
 * binary data, which the tests show by changing or releasing the source before they look at the
 * copy.
 */
#include "db/adsdef.h"
#include "mfc/cstring.h"

#include <gtest/gtest.h>

namespace {

TEST(ResBuf, GroupCodeValueKinds) {
    // Several rows are the ends of a range, such as 10 and 39 for points, 40 and 59 for reals, 60
    // and 79 for short integers. 80 and 1072 lie just past a range and must not be recognized.
    struct Case {
        int code;
        AcDb::DwgDataType kind;
    } cases[] = {
        {0, AcDb::kDwgText},
        {8, AcDb::kDwgText},
        {10, AcDb::kDwg3Real},
        {39, AcDb::kDwg3Real},
        {40, AcDb::kDwgReal},
        {59, AcDb::kDwgReal},
        {60, AcDb::kDwgInt16},
        {79, AcDb::kDwgInt16},
        {90, AcDb::kDwgInt32},
        {100, AcDb::kDwgText},
        {105, AcDb::kDwgText},
        {160, AcDb::kDwgInt64},
        {290, AcDb::kDwgInt16},
        {310, AcDb::kDwgBChunk},
        {330, AcDb::kDwgSoftPointerId},
        {360, AcDb::kDwgHardOwnershipId},
        {420, AcDb::kDwgInt32},
        {1000, AcDb::kDwgText},
        {1004, AcDb::kDwgBChunk},
        {1005, AcDb::kDwgHandle},
        {1010, AcDb::kDwg3Real},
        {1040, AcDb::kDwgReal},
        {1070, AcDb::kDwgInt16},
        {1071, AcDb::kDwgInt32},
        {-1, AcDb::kDwgSoftPointerId},
        {RTSTR, AcDb::kDwgText},
        {RTSHORT, AcDb::kDwgInt16},
        {RTLONG, AcDb::kDwgInt32},
        {RTREAL, AcDb::kDwgReal},
        {RT3DPOINT, AcDb::kDwg3Real},
        {RTLB, AcDb::kDwgNull},
        {80, AcDb::kDwgNotRecognized},
        {1072, AcDb::kDwgNotRecognized},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acdbGroupCodeToType(c.code), c.kind) << c.code;
}

TEST(ResBuf, BuildListFollowsTheCodesTypes) {
    ads_point pt = {1, 2, 3};
    ads_name name = {42, 0};
    CString layer(L"路线");
    // The code says how the next argument is read. RTLB and RTLE take no value, so another code
    // follows them directly; the final 0 ends the list. The CString goes through the ellipsis as
    // an object and is read as a string pointer.
    resbuf* rb = acutBuildList(RTDXF0, L"LINE", 8, layer, 10, pt, 40, 2.5, 62, 3, 90, 100000, -1, name, RTLB,
                               RTSHORT, 7, RTREAL, 1, RTLE, 1071, 123456, 0);
    ASSERT_NE(rb, nullptr);
    struct Want {
        short code;
    } want[] = {{RTDXF0}, {8}, {10}, {40}, {62}, {90}, {-1}, {RTLB}, {RTSHORT}, {RTREAL}, {RTLE}, {1071}};
    const resbuf* p = rb;
    for (const auto& w : want) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->restype, w.code);
        p = p->rbnext;
    }
    // Twelve codes give twelve nodes; the ending 0 leaves none of its own.
    EXPECT_EQ(p, nullptr);
    EXPECT_STREQ(rb->resval.rstring, L"LINE");
    EXPECT_STREQ(rb->rbnext->resval.rstring, L"路线");
    const resbuf* pnt = rb->rbnext->rbnext;
    EXPECT_EQ(pnt->resval.rpoint[2], 3.0);
    EXPECT_EQ(pnt->rbnext->resval.rreal, 2.5);
    EXPECT_EQ(pnt->rbnext->rbnext->resval.rint, 3);
    EXPECT_EQ(pnt->rbnext->rbnext->rbnext->resval.rlong, 100000);
    EXPECT_EQ(pnt->rbnext->rbnext->rbnext->rbnext->resval.rlname[0], 42);
    // Nine steps from the head: RTREAL is the tenth code in the list.
    const resbuf* realFromInt = rb->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext;
    EXPECT_EQ(realFromInt->restype, RTREAL);
    EXPECT_EQ(realFromInt->resval.rreal, 1.0); // an integer given for a real is converted

    resbuf* copy = acutCopyRb(rb);
    // The original is released before the copy is read, so a copy that shared its strings would
    // point to freed memory.
    acutRelRb(rb);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->rbnext->resval.rstring, L"路线"); // the copy owns its strings
    acutRelRb(copy);
}

// The host's lists end at 0 or at RTNONE: code written for it ends them
// either way, and what stands after an RTNONE is not part of the list.
TEST(ResBuf, BuildListEndsAtZeroOrRtnone) {
    const struct {
        const char* name;
        resbuf* list;
    } rows[] = {
        {"0", acutBuildList(1001, L"ROAD", 1000, L"station", 0)},
        {"RTNONE", acutBuildList(1001, L"ROAD", 1000, L"station", RTNONE)},
        {"RTNONE before more", acutBuildList(1001, L"ROAD", 1000, L"station", RTNONE, 1040, 2.5, 0)},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.list, nullptr) << row.name;
        EXPECT_EQ(row.list->restype, 1001) << row.name;
        ASSERT_NE(row.list->rbnext, nullptr) << row.name;
        EXPECT_EQ(row.list->rbnext->restype, 1000) << row.name;
        EXPECT_STREQ(row.list->rbnext->resval.rstring, L"station") << row.name;
        // Two nodes in all three rows: the 1040 after RTNONE in the last row must not appear.
        EXPECT_EQ(row.list->rbnext->rbnext, nullptr) << row.name;
        acutRelRb(row.list);
    }
}

TEST(ResBuf, WrongValueKindsGiveNull) {
    ads_point pt = {0, 0, 0};
    EXPECT_EQ(acutBuildList(10, L"not a point", 0), nullptr);
    EXPECT_EQ(acutBuildList(1, pt, 0), nullptr);
    // A real isn't cut down to a short integer, though an integer is accepted where a real is due.
    EXPECT_EQ(acutBuildList(70, 1.5, 0), nullptr);
    EXPECT_EQ(acutBuildList(80, 1, 0), nullptr); // no such group code
    EXPECT_EQ(acutBuildList(40), nullptr);       // value missing
}

TEST(ResBuf, BinaryChunksAreCopied) {
    // The zero in the middle shows that the length of 4 decides what is copied, not the first zero
    // byte.
    char bytes[] = {1, 2, 0, 4};
    ads_binary bin{4, bytes};
    resbuf* rb = acutBuildList(1004, &bin, 310, &bin, 0);
    ASSERT_NE(rb, nullptr);
    // The source is changed after the build; the list must still hold the 1.
    bytes[0] = 9;
    EXPECT_EQ(rb->resval.rbinary.clen, 4);
    EXPECT_EQ(rb->resval.rbinary.buf[0], 1);
    resbuf* copy = acutCopyRb(rb);
    // Byte 3 lies behind the zero, so it is there only if the whole chunk was copied.
    EXPECT_EQ(copy->rbnext->resval.rbinary.buf[3], 4);
    acutRelRb(rb);
    acutRelRb(copy);
    resbuf* one = acutNewRb(RTSTR);
    // A new text node starts with a null string, and releasing it has to cope with that.
    EXPECT_EQ(one->resval.rstring, nullptr);
    acutRelRb(one);
    EXPECT_EQ(acutNewRb(80), nullptr);
}

} // namespace
