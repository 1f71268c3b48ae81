/*
 * Drives CResbufList, which manages a chain of resbufs linked through rbnext, by adding chains,
 * cutting runs out, copying and printing. A chain handed to the list becomes the list's, while a
 * detached one belongs to the caller, who passes it on or frees it with acutRelRb. The small
 * helpers build items and number lists, and Values reads a list back from its head, which shows
 * broken links as missing or extra numbers.
 */
#include "dbframe/resbuflist.h"

#include "ed/aced.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tarvel::CResbufList;

// The item is not linked to anything yet; the caller has to give it to a list or release it.
resbuf* Short(int code, short v) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rint = v;
    return rb;
}

resbuf* Text(int code, const wchar_t* s) {
    resbuf* rb = acutNewRb(code);
    // The string is allocated with acutNewString because releasing the item frees its string too;
    // a literal's address must not be stored here.
    rb->resval.rstring = acutNewString(s);
    return rb;
}

// Reads the short out of the value union whatever the type code is, so it suits lists of shorts
// only.
std::vector<short> Values(const CResbufList& list) {
    std::vector<short> out;
    for (const resbuf* rb = list.data(); rb; rb = rb->rbnext)
        out.push_back(rb->resval.rint);
    return out;
}

CResbufList Numbers(std::initializer_list<short> values) {
    CResbufList list;
    for (short v : values)
        list.append(Short(1070, v));
    return list;
}

TEST(ResbufListTest, AppendAndPrependTakeWholeChainsAndKeepTheTail) {
    CResbufList list;
    // On an empty list a prepended item becomes the tail as well as the head.
    list.prepend(Short(1070, 2));
    EXPECT_EQ(list.head(), CResbufList::tail(list.head()));
    CResbufList more = Numbers({3, 4});
    // Detaching without arguments hands over the whole chain and leaves nothing in more to be
    // released twice. The tail must then move on to 4: if it stayed at 3, appending 5 would cut
    // off the 4.
    list.append(more.detach());
    CResbufList front = Numbers({0, 1});
    list.prepend(front.detach());
    list.append(Short(1070, 5)); // after the chain's real end
    EXPECT_EQ(Values(list), (std::vector<short>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.count(), 6);
    resbuf* last = list.detachTail();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->resval.rint, 5);
    acutRelRb(last);
    EXPECT_EQ(CResbufList::tail(list.head())->resval.rint, 4);
}

TEST(ResbufListTest, DetachingRunsKeepsHeadAndTailRight) {
    CResbufList list = Numbers({1, 2, 3, 4});
    resbuf* second = list.head()->rbnext;
    // The run 2, 3, 4 includes the old tail, so the list's tail has to fall back to 1 for the next
    // append to land there.
    resbuf* run = list.detach(second, CResbufList::tail(list.head()));
    EXPECT_EQ(run, second);
    EXPECT_EQ(Values(list), (std::vector<short>{1}));
    list.append(Short(1070, 9)); // appends after the new tail
    EXPECT_EQ(Values(list), (std::vector<short>{1, 9}));
    acutRelRb(run);

    resbuf* all = list.detach(list.head(), CResbufList::tail(list.head()));
    EXPECT_TRUE(list.isEmpty());
    acutRelRb(all);

    CResbufList one = Numbers({7});
    resbuf* only = one.detachTail();
    EXPECT_TRUE(one.isEmpty());
    acutRelRb(only);
    EXPECT_EQ(one.detachHead(), nullptr);
    EXPECT_EQ(one.detachTail(), nullptr);
    one.removeHead();
    one.removeTail();
    EXPECT_TRUE(one.isEmpty());

    CResbufList other = Numbers({1});
    resbuf* stranger = Short(1070, 5);
    // An item that is not in the list gives null and changes nothing, so it remains the caller's
    // to release.
    EXPECT_EQ(other.detach(stranger), nullptr);
    EXPECT_EQ(other.count(), 1);
    acutRelRb(stranger);
}

TEST(ResbufListTest, CopiesLeaveOutItemsWithoutAValueTypeAndSelfAssignmentKeepsTheList) {
    CResbufList list;
    list.append(Text(1000, L"路线"));
    list.append(acutNewRb(1020)); // no value type in the list's table
    list.append(Short(1070, 3));
    const CResbufList& same = list;
    list = same;
    // Three items show that self-assignment copied nothing, as a copy would have dropped the 1020
    // item and left two.
    EXPECT_EQ(list.count(), 3);
    CResbufList copy(list);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_STREQ(copy.head()->resval.rstring, L"路线");
    // Different addresses mean that both lists can free their own string.
    EXPECT_NE(copy.head()->resval.rstring, list.head()->resval.rstring);
    EXPECT_EQ(copy.head()->rbnext->restype, 1070);

    CResbufList other = Numbers({1, 2});
    // The items move over instead of being copied, so other ends empty and 2 + 2 items remain in
    // copy.
    copy.appendList(other);
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(copy.count(), 4);
}

// Codes such as 5016, 1004 and -3 are answered with themselves. A code with no entry gives RTNONE,
// and it is those items that copying leaves out.
TEST(ResbufListTest, GroupTypesFollowTheTable) {
    const struct {
        int code, type;
    } rows[] = {{1071, RTLONG}, {1070, RTSHORT},   {280, RTSHORT}, {5016, 5016},
                {1000, RTSTR},  {1010, RT3DPOINT}, {1040, RTREAL}, {330, RTENAME},
                {1004, 1004},   {-3, -3},          {1020, RTNONE}};
    for (const auto& row : rows)
        EXPECT_EQ(CResbufList::groupType(row.code), row.type) << row.code;
}

TEST(ResbufListTest, DumpNamesCodesAndValues) {
    CResbufList list;
    list.append(Text(1005, L"2A"));
    resbuf* pointer = list.append(acutNewRb(330));
    pointer->resval.rlname[0] = 0x1F;
    resbuf* chunk = list.append(acutNewRb(1004));
    chunk->resval.rbinary.clen = 2;
    // The second byte has its top bit set. It must print as FF and not be widened with its sign to
    // FFFFFFFF.
    chunk->resval.rbinary.buf = new char[2]{'\x0a', '\xff'};
    list.append(Short(1070, -5));
    EXPECT_EQ(list.toString(),
              CString(L"(1005 . \"2A\")(330 . <软指针:       1f>)(1004 . 二进制: \"0AFF\")(1070 . -5)"));
    CResbufList::printChain(list.head());
    // printChain puts a line break before an item, where toString joins them directly. Sixteen
    // characters reach just past the second break, to the next opening bracket.
    EXPECT_EQ(std::wstring(acedCommandLineText()).substr(0, 16), L"\n(1005 . \"2A\")\n(");
    acedClearCommandLineText();
}

TEST(ResbufListTest, PointsBecomeOnePointItemEach) {
    AcGePoint3dArray points;
    // No points give a null chain, not an item without a value.
    EXPECT_EQ(Tarvel::PointsToResbufList(points), nullptr);
    points.append(AcGePoint3d(500000.5, 3000000.25, 12));
    points.append(AcGePoint3d(500010, 3000020, 13));
    CResbufList list(Tarvel::PointsToResbufList(points));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.head()->restype, RT3DPOINT);
    EXPECT_EQ(list.head()->resval.rpoint[1], 3000000.25);
    EXPECT_EQ(CResbufList::tail(list.head())->resval.rpoint[2], 13);
}

} // namespace
