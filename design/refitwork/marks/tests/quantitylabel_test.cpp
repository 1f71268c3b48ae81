// Quantity labels in the host, checked on the saved DXF read back: the
// label's leader, its block (shoulder, quantity text, type text) and its
// group, placed by plv_dim or by CRRProjectLabel, relabelled and removed.
// Text widths are the host's fixed metrics: a character is 0.8 of the
// height wide, a Chinese one 1.0.
#include "areatest.h"

#include "refitwork/marks/quantitylabel.h"

#include "drafting/oxdata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "db/dbdict.h"
#include "db/dbents2.h"
#include "testkit/shipped.h"

#include <cstdlib>

namespace {

using areatest::At;

// A label as the saved drawing holds it.
struct SavedLabel {
    // Set last in LabelOf, so true means that every step of the reading worked. When it is false,
    // the other fields may be partly filled.
    bool found = false;
    AcGePoint3d start, end;     // the leader
    // Starts as true so that a leader never read can't pass for an open one.
    bool leaderClosed = true;
    AcGePoint3d at;             // the block reference
    AcGePoint2d shoulderEnd;
    struct Text {
        std::wstring contents;
        AcGePoint3d at;
        double height = 0;
        int attachment = 0;
    };
    std::vector<Text> texts;
    std::wstring layer;
    // Counted before the label is looked for, so it is valid even when no label is found.
    int groups = 0; // the groups of the drawing
};

// Gives every test one object of each kind, tagged but unlabelled. Coordinates go through At,
// which shifts them by the fixture's origin; expected points therefore add kX0 and kY0.
class LabelTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        // Cleared before and after each test, so that the layer map can't carry over from one
        // drawing to the next.
        DL::ClearLayerMap();
        // The shipped standard holds the labels' layer.
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb"));
        // An area 10 × 4 at (0,-20) with an actual area of 12.4, a curve
        // (0,-30)-(10,-30) of 10, a unit at (30,-20).
        m_area = Polyline({At(0, -20), At(10, -20), At(10, -16), At(0, -16)}, true);
        // The stored name differs on purpose from the catalogue's name for the same key, which
        // shows which of the two a label took. The tag has no 1005 yet.
        ASSERT_TRUE(suitetest::SetXData(m_area, acutBuildList(1001, L"RRArea", 1000, L"旧名", 1000, rebuildtest::kPaveId,
                                                               1070, 1, 1040, 12.4, 0)));
        m_curve = Post(new AcDbLine(At(0, -30), At(10, -30)));
        ASSERT_TRUE(suitetest::SetXData(m_curve, acutBuildList(1001, L"RRCurve", 1000, L"Kerb", 1000,
                                                                rebuildtest::kKerbId, 1070, 0, 1040, 10.0, 0)));
        m_unit = Post(new AcDbBlockReference(At(30, -20), suitetest::EmptyBlock(Db(), L"默认标记")));
        // A unit's tag holds no 1040 quantity; its label shows the type name.
        ASSERT_TRUE(suitetest::SetXData(m_unit, acutBuildList(1001, L"RRUnit", 1000, L"检查井", 1000,
                                                               rebuildtest::kWellId, 0)));
    }
    void TearDown() override {
        DL::ClearLayerMap();
        AreaTest::TearDown();
    }
    // Starts from a fresh catalogue each time, so changes of earlier calls don't add up. Each
    // first string must occur literally in the text: a failed find gives npos, and replace then
    // throws.
    void CatalogueWith(std::initializer_list<std::pair<std::wstring, std::wstring>> changes) {
        std::wstring text = rebuildtest::CatalogueXml();
        for (const auto& [from, to] : changes)
            text.replace(text.find(from), from.size(), to);
        WriteCatalogue(text);
    }
    // The label of the object (by its handle) in the saved drawing.
    SavedLabel LabelOf(AcDbObjectId object, const wchar_t* app) {
        // Follows the same path as the label code, from the object's second 1005 to the group and
        // its two members, but in a database read back from DXF. This checks what was saved rather
        // than what is in memory.
        SavedLabel out;
        const std::wstring path = L"T:\\Prj\\labels.dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        // Built without default contents and without a document, as a database that is to be
        // filled by dxfIn should be.
        AcDbDatabase reopened(false, true);
        EXPECT_EQ(reopened.dxfIn(path.c_str()), Acad::eOk);
        AcDbDictionary* groups = nullptr;
        if (reopened.getGroupDictionary(groups, AcDb::kForRead) == Acad::eOk) {
            out.groups = static_cast<int>(groups->numEntries());
            groups->close();
        }
        AcDbObjectId saved;
        // Handles survive the trip through DXF while object ids don't, so the object is found
        // again by its handle.
        if (reopened.getAcDbObjectId(saved, false, object.handle()) != Acad::eOk) return out;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, saved, AcDb::kForRead) != Acad::eOk) return out;
        resbuf* data = entity->xData(app);
        entity->close();
        std::vector<std::wstring> handles;
        for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1005) handles.emplace_back(rb->resval.rstring);
        acutRelRb(data);
        // Replaced by each call, before the early returns below, so it holds the handles of the
        // object asked for last, labelled or not.
        m_handles = handles;
        if (handles.size() < 2) return out;
        AcDbObjectId groupId;
        if (reopened.getAcDbObjectId(groupId, false, AcDbHandle(handles[1].c_str())) != Acad::eOk) return out;
        AcDbGroup* group = nullptr;
        if (acdbOpenObject(group, groupId, AcDb::kForRead) != Acad::eOk) return out;
        AcDbObjectIdArray members;
        group->allEntityIds(members);
        group->close();
        if (members.length() != 2) return out;
        AcDb3dPolyline* leader = nullptr;
        // Stricter than the label code, which accepts any curve as the leader.
        if (acdbOpenObject(leader, members[0], AcDb::kForRead) != Acad::eOk) return out;
        leader->getStartPoint(out.start);
        leader->getEndPoint(out.end);
        out.leaderClosed = leader->isClosed();
        leader->close();
        AcDbBlockReference* insert = nullptr;
        if (acdbOpenObject(insert, members[1], AcDb::kForRead) != Acad::eOk) return out;
        out.at = insert->position();
        out.layer = insert->layer().GetString();
        const AcDbObjectId block = insert->blockTableRecord();
        insert->close();
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return out;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        // Entities come in the order they were added to the block, which is why texts[0] is the
        // quantity and texts[1] the type line.
        for (; it != nullptr && !it->done(); it->step()) {
            AcDbEntity* part = nullptr;
            if (it->getEntity(part, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* shoulder = AcDbPolyline::cast(part)) shoulder->getPointAt(1, out.shoulderEnd);
            if (auto* text = AcDbMText::cast(part))
                out.texts.push_back(
                    {text->contentsConst(), text->location(), text->textHeight(), static_cast<int>(text->attachment())});
            part->close();
        }
        // The iterator belongs to the caller; it goes before the record it walks is closed.
        delete it;
        record->close();
        out.found = true;
        return out;
    }
    // A new label object for each call makes Prepare run again, so a scale set in between takes
    // effect.
    void Label(AcDbObjectId object, const AcGePoint3d& anchor, const AcGePoint3d& at) {
        refitwork::CRRProjectLabel label;
        EXPECT_TRUE(label.LabelObject(object, anchor, at));
    }

    AcDbObjectId m_area, m_curve, m_unit;
    std::vector<std::wstring> m_handles;
};

// Compares x and y only; heights aren't checked.
void ExpectPoint(const AcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(LabelTest, SeveralObjectsAreLabelledUpAndRightOfTheirAnchorsAtTheDrawingsScale) {
    // Set before the command runs. The factor becomes 0.5, which halves both the text height and
    // the automatic offset.
    ASSERT_TRUE(DL::SetDrawingScale(500));
    CatalogueWith({{L"<TextHeight>2.5</TextHeight><IsDimStyle>0</IsDimStyle></AreaLabel>",
                    L"<TextHeight>3</TextHeight><IsDimStyle>0</IsDimStyle></AreaLabel>"}});
    for (AcDbObjectId id : {m_area, m_curve, m_unit})
        Script(L"handle " + HandleOf(id));
    Script(L"");
    // Takes the queued input: three handles, then the empty answer that ends the selection. With
    // several objects no point is asked for.
    EXPECT_EQ(Eval(L"(plv_dim)"), L"nil");
    const struct {
        AcDbObjectId object;
        const wchar_t* app;
        double anchorX, anchorY; // the anchor, from the fixture's origin
    } kCases[] = {
        {m_area, L"RRArea", 5, -18},  // extents centre
        {m_curve, L"RRCurve", 5, -30}, // mid parameter
        {m_unit, L"RRUnit", 30, -20},  // insertion point
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::WideToUtf8(c.app));
        const SavedLabel label = LabelOf(c.object, c.app);
        ASSERT_TRUE(label.found);
        ExpectPoint(label.start, areatest::kX0 + c.anchorX, areatest::kY0 + c.anchorY);
        // The offset of 50 at 1:500 is 25 in both directions. The leader's end and the block
        // reference must meet in this point.
        ExpectPoint(label.end, areatest::kX0 + c.anchorX + 25, areatest::kY0 + c.anchorY + 25);
        ExpectPoint(label.at, areatest::kX0 + c.anchorX + 25, areatest::kY0 + c.anchorY + 25);
        EXPECT_FALSE(label.leaderClosed) << "an open leader";
        EXPECT_EQ(label.layer, L"旧路工程量标注");
    }
    // Read again although the loop has done so, because m_handles still holds the unit's handles
    // from its last round.
    const SavedLabel area = LabelOf(m_area, L"RRArea");
    ASSERT_EQ(area.texts.size(), 1u);
    EXPECT_NEAR(area.texts[0].height, 1.5, 1e-12) << "3 at 1:500";
    EXPECT_EQ(area.texts[0].contents, L"面积=12.40");
    ASSERT_EQ(m_handles.size(), 2u);
    EXPECT_EQ(m_handles[0], L"") << "an empty hatch handle before the label's";
    const SavedLabel unit = LabelOf(m_unit, L"RRUnit");
    ASSERT_EQ(unit.texts.size(), 1u) << "units never get the type line";
    EXPECT_EQ(unit.texts[0].contents, L"检查井");
    // One group for each of the three labels.
    EXPECT_EQ(unit.groups, 3);
}

TEST_F(LabelTest, OneSelectedObjectIsLabelledWhereTheUserPicks) {
    Script(L"handle " + HandleOf(m_unit));
    Script(L"");
    // Answers the point prompt that a single object brings up, so it has to follow the end of the
    // selection in the queue.
    Script(areatest::Pick(20, -5));
    EXPECT_EQ(Eval(L"(plv_dim)"), L"nil");
    const SavedLabel label = LabelOf(m_unit, L"RRUnit");
    ASSERT_TRUE(label.found);
    ExpectPoint(label.start, areatest::kX0 + 30, areatest::kY0 - 20);
    ExpectPoint(label.at, areatest::kX0 + 20, areatest::kY0 - 5);
    ASSERT_EQ(label.texts.size(), 1u);
    EXPECT_EQ(label.texts[0].attachment, AcDbMText::kBottomRight) << "picked to the left of the unit";
}

TEST_F(LabelTest, PrecisionTypeLineAndSideShapeTheLabel) {
    // The catalogue's text height, unscaled, since this test leaves the drawing scale alone.
    const double h = 2.5;
    // The third row covers two edges at once: a label with the same x as its anchor goes to the
    // right, and an empty IsDimStyle still gives the type line.
    const struct {
        const char* name;
        const wchar_t* precision;
        const wchar_t* dimStyle;
        double labelDx; // the label point from the anchor (5, -18)
        const wchar_t* quantity;
        double chars; // the quantity text's width in heights
    } kCases[] = {
        {"no decimals", L"0", L"0", 20, L"面积=12", 2 + 3 * 0.8},
        {"two decimals, type line", L"0.00", L"1", 20, L"面积=12.40", 2 + 6 * 0.8},
        {"straight above: right-hand", L"0.0", L"", 0, L"面积=12.4", 2 + 5 * 0.8},
        {"to the left", L"0.0", L"1", -20, L"面积=12.4", 2 + 5 * 0.8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CatalogueWith({{L"<Precision>0.00</Precision><TextStyleName>Standard</TextStyleName>"
                        L"<TextHeight>2.5</TextHeight><IsDimStyle>0</IsDimStyle></AreaLabel>",
                        std::wstring(L"<Precision>") + c.precision +
                            L"</Precision><TextStyleName>Standard</TextStyleName><TextHeight>2.5</TextHeight>"
                            L"<IsDimStyle>" + c.dimStyle + L"</IsDimStyle></AreaLabel>"}});
        // The same area is labelled in every round, so from the second on the former label has to
        // be replaced. The group count at the end would rise if one stayed behind.
        Label(m_area, At(5, -18), At(5 + c.labelDx, 0));
        const SavedLabel label = LabelOf(m_area, L"RRArea");
        ASSERT_TRUE(label.found);
        const double s = c.labelDx < 0 ? -1 : 1;
        const bool typeLine = std::wstring(c.dimStyle) != L"0";
        ASSERT_EQ(label.texts.size(), typeLine ? 2u : 1u);
        EXPECT_EQ(label.texts[0].contents, c.quantity);
        EXPECT_NEAR(label.texts[0].at.x, s * h / 5, 1e-12);
        EXPECT_NEAR(label.texts[0].at.y, h / 5, 1e-12);
        EXPECT_EQ(label.texts[0].attachment, s > 0 ? AcDbMText::kBottomLeft : AcDbMText::kBottomRight);
        // In the first row 面积=12 is two Chinese characters and three others: 2 + 3 * 0.8 = 4.4
        // heights, or 11 units. With two gaps of 0.5 the shoulder is 12 long.
        EXPECT_NEAR(label.shoulderEnd.x, s * (2 * h / 5 + c.chars * h), 1e-9);
        EXPECT_NEAR(label.shoulderEnd.y, 0, 1e-12);
        if (typeLine) {
            EXPECT_EQ(label.texts[1].contents, L"路面") << "the catalogue's name, not the stored one";
            EXPECT_NEAR(label.texts[1].at.x, s * h / 5, 1e-12);
            // The type line's base is 1.4 heights up, 3.5 at this height.
            EXPECT_NEAR(label.texts[1].at.y, 7 * h / 5, 1e-12);
        }
        EXPECT_EQ(label.groups, 1) << "one label, one group";
    }
}

TEST_F(LabelTest, RelabellingKeepsThePlaceAndShowsTheNewQuantity) {
    Label(m_curve, At(5, -30), At(-10, -40));
    // Changes the stored quantity alone; the label still shows the old one until Relabel.
    OxData(m_curve).SetxData(L"RRCurve", 1040, 12.25, 0);
    refitwork::CRRProjectLabel().Relabel(m_curve);
    const SavedLabel label = LabelOf(m_curve, L"RRCurve");
    ASSERT_TRUE(label.found);
    ExpectPoint(label.start, areatest::kX0 + 5, areatest::kY0 - 30);
    // Below and left of the anchor, where automatic placing would never put it, so the place can
    // only come from the old label.
    ExpectPoint(label.at, areatest::kX0 - 10, areatest::kY0 - 40);
    ASSERT_EQ(label.texts.size(), 2u) << "CurveLabel has IsDimStyle 1";
    // 12.25 is exact in binary, a true tie, and printf rounds it to the even digit: 12.2, not
    // 12.3.
    EXPECT_EQ(label.texts[0].contents, L"长=12.2") << "precision 0.0";
    EXPECT_EQ(label.texts[1].contents, L"Kerb");
    EXPECT_NEAR(label.texts[0].height, 3, 1e-12);
    EXPECT_EQ(label.groups, 1);
    // An object without a label stays without one.
    refitwork::CRRProjectLabel().Relabel(m_unit);
    EXPECT_FALSE(LabelOf(m_unit, L"RRUnit").found);
}

TEST_F(LabelTest, AHatchedUnlabelledAreaKeepsItsHatchHandle) {
    const AcDbObjectId hatchLike = Post(new AcDbLine(At(0, -50), At(1, -50)));
    // Any object with a handle will do here, as the label code never looks at the first 1005. A
    // plain line stands for the hatch.
    OxData(m_area).SetxData(L"RRArea", 1005, HandleOf(hatchLike).c_str(), 0);
    Label(m_area, At(5, -18), At(25, 0));
    const SavedLabel label = LabelOf(m_area, L"RRArea");
    EXPECT_TRUE(label.found) << "the first 1005 is no label";
    ASSERT_EQ(m_handles.size(), 2u);
    // The label's handle must be added behind the first one, not written over it.
    EXPECT_EQ(m_handles[0], HandleOf(hatchLike));
}

TEST_F(LabelTest, AGroupOfAnotherShapeIsLeftAloneAndRemovingErasesMembersAndGroup) {
    Label(m_unit, At(30, -20), At(40, -10));
    // The user erases the label's block reference: the group keeps the leader.
    AcDbObjectId groupId;
    CString handle;
    // Index 1 is the label's group, as in the label code.
    OxData(m_unit).GetxData(L"RRUnit", 1005, handle, 1);
    ASSERT_EQ(Db()->getAcDbObjectId(groupId, false, AcDbHandle(handle.GetString())), Acad::eOk);
    AcDbGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray members;
    group->allEntityIds(members);
    group->close();
    ASSERT_EQ(members.length(), 2);
    AcDbEntity* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, members[1], AcDb::kForWrite), Acad::eOk);
    // Whether or not the group goes on listing the erased reference, it no longer has a label's
    // shape: either the count or the opening of the second member fails.
    reference->erase();
    reference->close();
    // All three entry points are tried on the damaged label: Relabel and RemoveQuantityLabel
    // return without a word, LabelObject reports false.
    refitwork::CRRProjectLabel().Relabel(m_unit);
    refitwork::CRRProjectLabel label;
    EXPECT_FALSE(label.LabelObject(m_unit, At(30, -20), At(40, -10)));
    refitwork::RemoveQuantityLabel(m_unit);
    AcDbEntity* leader = nullptr;
    // Still opening the leader proves that none of the three calls erased part of the group.
    EXPECT_EQ(acdbOpenObject(leader, members[0], AcDb::kForRead), Acad::eOk) << "the leader stays";
    if (leader != nullptr) leader->close();

    // A whole label goes with its group.
    Label(m_curve, At(5, -30), At(15, -20));
    refitwork::RemoveQuantityLabel(m_curve);
    // The curve's tag keeps its old handle, but the group behind it is gone, so the search ends
    // without a label.
    const SavedLabel removed = LabelOf(m_curve, L"RRCurve");
    EXPECT_FALSE(removed.found);
    EXPECT_EQ(removed.groups, 1) << "only the unit's damaged group is left";
}

} // namespace
