/*
 * Checks the pxWrite and pxRead helpers by passing values through XML text held in memory. Values
 * go into a storing exchange, GetXML turns it into a string, and a second exchange opened for
 * loading parses that string. The writers can therefore be judged by the text they leave, and the
 * readers by hand-written XML or by what the writers produced. The last test passes a null
 * exchange to the same helpers and expects 0 from each call.
 */
#include "dbframe/xmlvalues.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "xml/propexchange.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using namespace Tarvel;

// A storing root "Values" in compact mode: each value is an attribute.
struct Store {
    // FALSE opens the exchange for storing; the loading ones below pass TRUE with the same root
    // name.
    CXTPPropExchangeXMLNode px{FALSE, nullptr, L"Values"};
    Store() {
        EXPECT_TRUE(px.OnBeforeExchange());
        px.SetCompactMode(TRUE);
    }
    // Serialises all that has been written so far and loads it into a fresh exchange, then reads
    // the one attribute as a plain string. This shows the stored characters themselves, without
    // the typed readers that might hide a formatting change. The return copies the characters
    // before the local CString goes away.
    std::wstring Text(const wchar_t* name) {
        CString xml = px.GetXML(FALSE);
        CXTPPropExchangeXMLNode in(TRUE, nullptr, L"Values");
        EXPECT_TRUE(in.LoadFromString(xml));
        EXPECT_TRUE(in.OnBeforeExchange());
        CString text;
        PX_String(&in, name, text);
        return text.GetString();
    }
};

// The caller owns the exchange and passes in.get() to the readers. A failed EXPECT here is
// recorded but does not stop the test.
std::unique_ptr<CXTPPropExchangeXMLNode> Loading(const wchar_t* xml) {
    auto in = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, L"Values");
    EXPECT_TRUE(in->LoadFromString(xml));
    EXPECT_TRUE(in->OnBeforeExchange());
    return in;
}

TEST(XmlValues, TextForms) {
    Store s;
    EXPECT_TRUE(pxWriteShort(&s.px, L"S", -12));
    EXPECT_TRUE(pxWriteInt(&s.px, L"I", 70000));
    EXPECT_TRUE(pxWriteLong(&s.px, L"L", -5));
    // Too large for 32 bits: cut to an unsigned 32-bit value it would become 5000000000 -
    // 4294967296 = 705032704.
    EXPECT_TRUE(pxWriteLong(&s.px, L"Big", 5000000000L));
    EXPECT_TRUE(pxWriteBool(&s.px, L"B", true));
    // 0.25 is exact in binary, so widening the float to double brings in no stray digits.
    EXPECT_TRUE(pxWriteFloat(&s.px, L"F", 0.25f));
    EXPECT_TRUE(pxWriteDouble(&s.px, L"D", 3512345.678));
    EXPECT_TRUE(pxWriteString(&s.px, L"T", L"桩号 K1+200"));
    EXPECT_TRUE(pxWritePoint2d(&s.px, L"P2", AcGePoint2d(0.5, 2)));
    EXPECT_TRUE(pxWritePoint2d(&s.px, L"N2", AcGePoint2d(2.5, -3)));
    EXPECT_TRUE(pxWritePoint3d(&s.px, L"P3", AcGePoint3d(1, 2, 0)));
    EXPECT_TRUE(pxWriteVector3d(&s.px, L"V", AcGeVector3d(0, -1, 0.5)));
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } rows[] = {
        {L"S", L"-12"},    {L"I", L"70000"},   {L"L", L"-5"},          {L"Big", L"5000000000"},
        {L"B", L"1"},      {L"F", L"0.25"},    {L"D", L"3512345.678"}, {L"T", L"桩号 K1+200"},
        {L"P2", L"0.5,2"}, {L"N2", L"2.5,-3"}, {L"P3", L"1,2,0"},      {L"V", L"0,-1,0.5"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(s.Text(row.name), row.text) << row.name;
}

TEST(XmlValues, ObjectIdsAreTheirHandles) {
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    // ASSERT leaves the test on failure, so the null record pointer is never dereferenced below.
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    // A handle has 64 bits, at most 16 hex digits, so 20 characters leave room for the terminator.
    wchar_t handle[20];
    id.handle().getIntoAsciiBuffer(handle, 20);
    Store s;
    EXPECT_TRUE(pxWriteObjectId(&s.px, L"Id", id));
    EXPECT_EQ(s.Text(L"Id"), handle);
}

// "%g" would store 3.51235e+06, 4.3 m off: every coordinate reads back exactly.
TEST(XmlValues, SurveyPointsRoundTripExactly) {
    const AcGePoint3d p3(3512345.678, 500123.456, 12.3);
    // The last digit of 3012345.0000001 needs 14 significant digits; six fixed decimals would drop
    // it.
    const AcGePoint2d p2(512345.6789012, 3012345.0000001);
    Store s;
    ASSERT_TRUE(pxWritePoint3d(&s.px, L"Position", p3));
    ASSERT_TRUE(pxWritePoint2d(&s.px, L"Plan", p2));
    // The temporary CString lives until Loading returns, so its pointer stays valid while the text
    // is parsed.
    auto in = Loading(s.px.GetXML(FALSE));
    AcGePoint3d r3;
    AcGePoint2d r2;
    EXPECT_TRUE(pxReadPoint3d(in.get(), L"Position", r3));
    EXPECT_TRUE(pxReadPoint2d(in.get(), L"Plan", r2));
    // Coordinates are compared one by one as doubles, with no tolerance.
    EXPECT_EQ(r3.x, p3.x);
    EXPECT_EQ(r3.y, p3.y);
    EXPECT_EQ(r3.z, p3.z);
    EXPECT_EQ(r2.x, p2.x);
    EXPECT_EQ(r2.y, p2.y);
}

TEST(XmlValues, ReadingPoints) {
    auto in = Loading(
        LR"(<Values A="1.5, -2 ,3" B="500000.25,3000000.5" Bad="1;2;3" Short="1,2" Long="1,2,3,4"/>)");
    // Differs from every value a successful read gives here, so a kept point cannot be mistaken
    // for a written one.
    const AcGePoint3d keep(9, 9, 9);
    const struct {
        const wchar_t* name;
        BOOL result;
        AcGePoint3d point;
    } rows3[] = {
        {L"A", TRUE, AcGePoint3d(1.5, -2, 3)},
        // Absent: the origin, not a half-read default.
        {L"Missing", TRUE, AcGePoint3d(0, 0, 0)},
        // Text without the three numbers: refused, the point kept.
        {L"Bad", FALSE, keep},
        {L"Short", FALSE, keep},
        {L"Long", FALSE, keep},
    };
    for (const auto& row : rows3) {
        // Reset for each row, so no result carries over from the row before.
        AcGePoint3d p = keep;
        EXPECT_EQ(pxReadPoint3d(in.get(), row.name, p), row.result) << row.name;
        EXPECT_EQ(p, row.point) << row.name;
    }
    AcGePoint2d p2(7, 7);
    EXPECT_TRUE(pxReadPoint2d(in.get(), L"B", p2));
    EXPECT_EQ(p2, AcGePoint2d(500000.25, 3000000.5));
    // p2 still holds 500000.25,3000000.5 from the read above, so the origin expected next proves
    // that an absent name overwrites the point and still answers TRUE.
    EXPECT_TRUE(pxReadPoint2d(in.get(), L"Missing", p2));
    EXPECT_EQ(p2, AcGePoint2d(0, 0));
}

TEST(XmlValues, NoExchangeDoesNothing) {
    AcGePoint3d p(1, 2, 3);
    AcGePoint2d q(4, 5);
    EXPECT_EQ(pxWriteShort(nullptr, L"S", 1), 0);
    EXPECT_EQ(pxWriteInt(nullptr, L"I", 1), 0);
    EXPECT_EQ(pxWriteLong(nullptr, L"L", 1), 0);
    EXPECT_EQ(pxWriteBool(nullptr, L"B", true), 0);
    EXPECT_EQ(pxWriteFloat(nullptr, L"F", 1), 0);
    EXPECT_EQ(pxWriteDouble(nullptr, L"D", 1), 0);
    EXPECT_EQ(pxWriteString(nullptr, L"T", L"x"), 0);
    EXPECT_EQ(pxWritePoint2d(nullptr, L"P", q), 0);
    EXPECT_EQ(pxWritePoint3d(nullptr, L"P", p), 0);
    EXPECT_EQ(pxWriteVector3d(nullptr, L"V", AcGeVector3d(1, 0, 0)), 0);
    EXPECT_EQ(pxWriteObjectId(nullptr, L"Id", AcDbObjectId()), 0);
    EXPECT_EQ(pxReadPoint3d(nullptr, L"P", p), 0);
    EXPECT_EQ(pxReadPoint2d(nullptr, L"P", q), 0);
    // Without an exchange the points keep their values, unlike an absent name, which sets the
    // origin.
    EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(q, AcGePoint2d(4, 5));
}

} // namespace
