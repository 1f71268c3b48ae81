// Result-buffer chains, their text forms, list editing and the node list.
#include "drafting/nodelist.h"
#include "drafting/rbutil.h"

#include "commonkit/debugtrace.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RbFree {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using RbPtr = std::unique_ptr<resbuf, RbFree>;

std::vector<int> Types(const resbuf* rb) {
    std::vector<int> types;
    for (; rb; rb = rb->rbnext)
        types.push_back(rb->restype);
    return types;
}

TEST(RbUtil, GroupCodeValueTypes) {
    struct Case {
        int code, type;
    } cases[] = {{1004, 1004},    {1071, RTLONG}, {5005, 5005},    {-3, -3},          {-1, RTENAME},
                 {20, RTNONE},    {0, RTSTR},     {10, RT3DPOINT}, {40, RTREAL},      {62, RTSHORT},
                 {90, RTLONG},    {330, RTENAME}, {1000, RTSTR},   {1010, RT3DPOINT}, {1040, RTREAL},
                 {1070, RTSHORT}, {999, RTSTR},   {18, RTNONE}};
    for (const Case& c : cases)
        EXPECT_EQ(KV::GetDXFCodeDataType(c.code), c.type) << c.code;
}

TEST(RbUtil, AppendSearchAndPositions) {
    resbuf* head = nullptr;
    RbPtr tail(acutBuildList(62, 1, 8, L"A", 62, 2, 0));
    EXPECT_EQ(KV::AppendRb(head, tail.get()), tail.get());
    EXPECT_EQ(KV::GetRbLength(head), 3);
    EXPECT_EQ(KV::GetRbLength(nullptr), 0);
    EXPECT_EQ(KV::GetRbXDXFIndex(head, 62), 0);
    EXPECT_EQ(KV::GetRbXDXFIndex(head, 8), 1);
    EXPECT_EQ(KV::GetRbXDXFIndex(head, 70), RTERROR);
    EXPECT_EQ(KV::GetRbNth(head, 2)->resval.rint, 2);
    EXPECT_EQ(KV::GetRbNth(head, 3), nullptr);
    EXPECT_EQ(KV::tailOfResbufChain(head)->resval.rint, 2);
    resbuf* found = nullptr;
    EXPECT_TRUE(KV::GetRbXDXF(head, 8, found));
    EXPECT_STREQ(found->resval.rstring, L"A");
    EXPECT_FALSE(KV::GetRbXDXF(head, 70, found));
}

TEST(RbUtil, PolygonAreaInEitherOrientation) {
    double square[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    RbPtr ccw(acutBuildList(RT3DPOINT, square[0], RT3DPOINT, square[1], RT3DPOINT, square[2], RT3DPOINT,
                            square[3], 0));
    RbPtr cw(acutBuildList(RT3DPOINT, square[3], RT3DPOINT, square[2], RT3DPOINT, square[1], RT3DPOINT,
                           square[0], 0));
    EXPECT_DOUBLE_EQ(KV::JSPTBArea(ccw.get()), 1.0);
    EXPECT_DOUBLE_EQ(KV::JSPTBArea(cw.get()), 1.0);
    RbPtr two(acutBuildList(RT3DPOINT, square[0], RT3DPOINT, square[1], 0));
    EXPECT_EQ(KV::JSPTBArea(two.get()), 0.0);
}

TEST(RbUtil, CopyKeepsListMarkersAndAnglesAndDropsUnknownTypes) {
    RbPtr chain(acutBuildList(RTLB, RTSHORT, 1, RTSTR, L"x", RTDOTE, RTNIL, RTT, RTANG, 1.5, RTLE, 0));
    // An unknown type in the middle.
    resbuf* odd = new resbuf{};
    odd->restype = 18;
    odd->rbnext = chain->rbnext->rbnext;
    chain->rbnext->rbnext = odd;
    RbPtr copy(KV::duplicateResbufChain(chain.get()));
    EXPECT_EQ(Types(copy.get()), (std::vector<int>{RTLB, RTSHORT, RTSTR, RTDOTE, RTNIL, RTT, RTANG, RTLE}));
    resbuf* s = KV::GetRbXDXF(copy.get(), RTSTR);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->resval.rstring, L"x");
    EXPECT_NE(s->resval.rstring, KV::GetRbXDXF(chain.get(), RTSTR)->resval.rstring);
    EXPECT_DOUBLE_EQ(KV::GetRbXDXF(copy.get(), RTANG)->resval.rreal, 1.5);

    RbPtr part(KV::duplicateResbufChain(chain->rbnext, KV::GetRbXDXF(chain.get(), RTSTR)));
    EXPECT_EQ(Types(part.get()), (std::vector<int>{RTSHORT, RTSTR}));
    EXPECT_EQ(KV::duplicateResbufChain(chain.get(), nullptr), nullptr);
}

TEST(RbUtil, BinaryChunkCopyAndText) {
    char bytes[2] = {0x0A, static_cast<char>(0xFF)};
    ads_binary bin{2, bytes};
    RbPtr chain(acutBuildList(1004, &bin, 0));
    ASSERT_NE(chain, nullptr);
    RbPtr copy(KV::duplicateResbufNode(chain.get()));
    ASSERT_EQ(copy->resval.rbinary.clen, 2);
    EXPECT_EQ(copy->resval.rbinary.buf[1], static_cast<char>(0xFF));
    CString code, value;
    KV::dxfToStr(copy.get(), code, value);
    EXPECT_EQ(code, L"1004");
    EXPECT_EQ(value, L"Binary Chunk: \"0AFF\"");
}

TEST(RbUtil, TextForms) {
    RbPtr color(acutBuildList(62, 7, 0));
    EXPECT_STREQ(KV::RbToStr(color.get()), L"\n(62 . 7)");
    EXPECT_STREQ(KV::RbToStr(nullptr), L"");

    SetDSFormatLspList(false);
    RbPtr values(acutBuildList(RTSHORT, 1, RTREAL, 2.5, RTSTR, L"a", 0));
    EXPECT_EQ(KV::RbToStrEx(values.get()), L"1 2.5 \"a\"");
    RbPtr entity(acutBuildList(0, L"LINE", 8, L"0", 0));
    EXPECT_EQ(KV::RbToStrEx(entity.get()), L"((0 . \"LINE\") (8 . \"0\"))");
    RbPtr reals(acutBuildList(RTREAL, 3.0, RTREAL, 0.0, 0));
    EXPECT_EQ(KV::RbToStrEx(reals.get()), L"3.0 0.0");
    EXPECT_EQ(KV::RbToStrEx(nullptr), L"");

    SetDSFormatLspList(true);
    EXPECT_EQ(KV::RbToStrEx(color.get()), L"   RTSHORT[  62] : 7\n");
    SetDSFormatLspList(false);

    AcGePoint3dArray none;
    EXPECT_STREQ(KV::PtArrayToStr(none), L"\n\n  序号        X                Y                Z\n");
    AcGePoint2dArray one;
    one.append(AcGePoint2d(1, 2));
    EXPECT_STREQ(KV::PtArrayToStr(one),
                 L"\n\n  序号        X                Y\n\n  0          1.000000        2.000000\n");
}

TEST(RbUtil, DxfValueTexts) {
    struct Case {
        resbuf* rb;
        const wchar_t* value;
    } cases[] = {
        {acutBuildList(40, 2.5, 0), L"2.5"},
        {acutBuildList(10, (const double[3]){1, 2, 3}, 0), L"(1, 2, 3)"},
        {acutBuildList(1, L"t", 0), L"\"t\""},
        {acutBuildList(90, 70000, 0), L"70000"},
        {acutBuildList(RTLB, 0), L"List Begin"},
        {acutBuildList(-3, 0), L"Start of Xdata"},
    };
    for (const Case& c : cases) {
        CString code, value;
        KV::dxfToStr(c.rb, code, value);
        EXPECT_EQ(value, c.value);
        acutRelRb(c.rb);
    }
}

TEST(RbEdit, InsertAndReplaceByIndex) {
    resbuf* list = acutBuildList(RTSHORT, 0, RTSHORT, 1, RTSHORT, 2, 0);
    EXPECT_EQ(KV::InsertRbAfterN(list, acutBuildList(RTSHORT, 9, 0), 0), RTNORM);
    EXPECT_EQ(KV::GetRbNth(list, 1)->resval.rint, 9);
    resbuf* extra = acutBuildList(RTSHORT, 8, 0);
    EXPECT_EQ(KV::InsertRbAfterN(list, extra, 4), RTERROR);
    acutRelRb(extra);

    resbuf* first = acutBuildList(RTSHORT, 7, 0);
    EXPECT_EQ(KV::ReplaceRbAfterN(list, first, 0), RTERROR);
    acutRelRb(first);
    EXPECT_EQ(KV::ReplaceRbAfterN(list, acutBuildList(RTSHORT, 5, 0), 3), RTNORM); // the last
    EXPECT_EQ(KV::GetRbLength(list), 4);
    EXPECT_EQ(KV::tailOfResbufChain(list)->resval.rint, 5);
    resbuf* real = acutBuildList(RTREAL, 1.0, 0);
    EXPECT_EQ(KV::ReplaceRbAfterXDXF(list, real, RTSHORT), RTERROR); // the first item cannot be replaced
    acutRelRb(real);
    acutRelRb(list);
}

TEST(RbEdit, ModifyIntKeyedNode) {
    resbuf* list = nullptr;
    EXPECT_TRUE(KV::ModifyRbIntNode(list, acutBuildList(RTSHORT, 1, RTSTR, L"a", 0)));
    EXPECT_TRUE(KV::ModifyRbIntNode(list, acutBuildList(RTSHORT, 2, RTSTR, L"b", 0)));
    EXPECT_TRUE(KV::ModifyRbIntNode(list, acutBuildList(RTSHORT, 1, RTSTR, L"c", 0)));
    ASSERT_EQ(KV::GetRbLength(list), 4);
    EXPECT_STREQ(KV::GetRbNth(list, 1)->resval.rstring, L"c");
    EXPECT_STREQ(KV::GetRbNth(list, 3)->resval.rstring, L"b");
    resbuf* bad = acutBuildList(RTSTR, L"x", 0);
    EXPECT_FALSE(KV::ModifyRbIntNode(list, bad));
    acutRelRb(bad);
    acutRelRb(list);
}

struct Node {
    Node* next;
    int value;
};

TEST(NodeList, LinkUnlinkAndModes) {
    Node* head[1] = {nullptr};
    auto* a = static_cast<Node*>(NodeNew(sizeof(Node)));
    auto* b = static_cast<Node*>(NodeNew(sizeof(Node)));
    auto* c = static_cast<Node*>(NodeNew(sizeof(Node)));
    EXPECT_EQ(NodeLink(a, head, 'E'), 1);
    EXPECT_EQ(head[0], a);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(NodeLink(b, head, 'E'), 1);
    EXPECT_EQ(NodeLink(c, head, 'H'), 1);
    EXPECT_EQ(head[0], c);
    EXPECT_EQ(NodeLink(c, head, 'X'), 0);
    EXPECT_EQ(NodeUnlink(c, head), 1);
    EXPECT_EQ(head[0], a);
    EXPECT_EQ(NodeUnlink(c, head), 0); // no longer in the list
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(NodeUnlink(b, head), 1);
    EXPECT_EQ(NodeUnlink(a, head), 1);
    EXPECT_EQ(head[0], nullptr);
    EXPECT_EQ(NodeUnlink(a, head), 0);
    EXPECT_EQ(NodeFree(a) + NodeFree(b) + NodeFree(c), 3);
}

} // namespace
