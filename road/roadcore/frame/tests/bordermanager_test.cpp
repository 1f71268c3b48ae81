// Borders placed from a catalogue border drawing made by the tests: its
// geometry record, the block, the reference at the drawing scale, the drawing
// area's anchors and the corner texts, at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"

#include "base/interaction.h"
#include "db/adsdef.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "ed/acdocman.h"
#include "ge/getol.h"
#include "modulekit/rbchain.h"

#include <memory>

namespace {

using suitetest::WriteText;

constexpr double kE = 500000.0, kN = 3000000.0;
const AcGeTol kSame; // the host's default tolerance

// The A3 border "Plan": extents (0,0)-(420,297), drawing area (25,287)-(410,10),
// page count at (380,290), page number at (400,290), stake range at (200,5).
class BorderManagerTest : public frametest::RoadTest {
protected:
    static constexpr const wchar_t* kDrawing = L"T:\\Road\\Using\\图框\\A3\\Plan.dwg";

    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
        // The border layer, as the layer standard (not installed here) would make it.
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(L"PP-PM-TK");
        layers->add(layer);
        layer->close();
        layers->close();
        WriteText(L"T:\\Home\\图框\\图框.xml",
                  L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BorderManager>\r\n"
                  L"  <Border Type=\"A3\" Name=\"Plan\" DwgFileName=\"Plan.dwg\" SldFileName=\"Plan.sld\" "
                  L"Using=\"1\"/>\r\n</BorderManager>\r\n");
    }
    static void Geometry(CBorderManager& m) {
        m.SetDrawArea(AcGePoint3d(25, 287, 0), AcGePoint3d(410, 10, 0));
        m.SetTotalPagePt(AcGePoint3d(380, 290, 0));
        m.SetPageIndexPt(AcGePoint3d(400, 290, 0));
        m.SetStkRangePt(AcGePoint3d(200, 5, 0));
        m.SetMinPt(AcGePoint3d(0, 0, 0));
        m.SetMaxPt(AcGePoint3d(420, 297, 0));
    }
    // The border drawing: a frame line and the geometry record; `points`
    // below 7 writes a broken record of that many points.
    static void MakeBorderDrawing(int points = 7) {
        std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Using\\图框\\A3"));
        auto db = std::make_unique<AcDbDatabase>(true, true);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(420, 297, 0));
        ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
        line->close();
        model->close();
        CBorderManager maker;
        Geometry(maker);
        ASSERT_TRUE(maker.SaveInfo(db.get()));
        if (points < 7) Truncate(db.get(), points);
        ASSERT_EQ(db->saveAs(kDrawing), Acad::eOk);
    }
    static void Truncate(AcDbDatabase* db, int points) {
        AcDbDictionary* root = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(root, AcDb::kForRead), Acad::eOk);
        AcDbObjectId dictId = root->getAt(L"KV_VR_DATA_DICT");
        root->close();
        AcDbDictionary* dict = nullptr;
        ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
        AcDbObject* object = nullptr;
        ASSERT_EQ(dict->getAt(L"BORDER_PARAM", object, AcDb::kForWrite), Acad::eOk);
        dict->close();
        auto* record = AcDbXrecord::cast(object);
        resbuf* data = nullptr;
        record->rbChain(&data);
        resbuf* last = data;
        for (int i = 1; i < points; ++i)
            last = last->rbnext;
        acutRelRb(last->rbnext);
        last->rbnext = nullptr;
        record->setFromRbChain(*data);
        acutRelRb(data);
        record->close();
    }
    static bool Unlocked() {
        AcApDocument* doc = acDocManager->curDocument();
        return doc == nullptr || doc->myLockMode() == AcAp::kNotLocked || doc->myLockMode() == AcAp::kNone;
    }
    static CString TextOf(const AcDbText* text) {
        wchar_t* copy = text->textString();
        CString result(copy);
        acutDelString(copy);
        return result;
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(BorderManagerTest, AtScale500TheBorderIsHalfSizeAndItsTextsTooSmall) {
    MakeBorderDrawing();
    ASSERT_TRUE(DL::SetDrawingScale(500));
    ASSERT_TRUE(DL::SetTextHeight(2.5));
    CBorderManager manager;
    EXPECT_DOUBLE_EQ(manager.GetScale(), 0.5);
    EXPECT_DOUBLE_EQ(manager.GetTextHeight(), 1.25);
    ASSERT_TRUE(manager.SetBorderType(A3, true, L""));
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(manager.GetTopLeftPt().isEqualTo(AcGePoint3d(25, 287, 0), kSame));
    EXPECT_TRUE(manager.GetPointTopRight().isEqualTo(AcGePoint3d(420, 297, 0), kSame));

    const AcGePoint3d base(kE, kN, 0);
    AcDbObjectId ref = manager.DrawBorder(base);
    ASSERT_FALSE(ref.isNull());
    EXPECT_TRUE(Unlocked());
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 0.5);
    EXPECT_EQ(reference->blockTableRecord(), manager.GetBorderBlkRecId());
    EXPECT_STREQ(reference->layer(), L"PP-PM-TK");
    reference->close();
    EXPECT_TRUE(manager.GetMaxPt(base).isEqualTo(AcGePoint3d(kE + 210, kN + 148.5, 0), kSame));

    AcDbObjectIdArray texts;
    manager.SetTotalPage(9);
    manager.SetPageIndex(4);
    manager.DrawCornerMarks(base, ref, texts);
    ASSERT_EQ(texts.length(), 3);
    EXPECT_TRUE(Unlocked());
    const wchar_t* expected[] = {L"共 9 页", L"第 4 页", L""};
    const AcGePoint3d at[] = {AcGePoint3d(kE + 190, kN + 145, 0), AcGePoint3d(kE + 200, kN + 145, 0),
                              AcGePoint3d(kE + 100, kN + 2.5, 0)};
    for (int i = 0; i < 3; ++i) {
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, texts[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(TextOf(text), expected[i]);
        EXPECT_DOUBLE_EQ(text->height(), 1.25);
        EXPECT_TRUE(text->alignmentPoint().isEqualTo(at[i], kSame)) << i;
        text->close();
    }
    AcDbObjectIdArray found;
    CString handle;
    ASSERT_TRUE(KV::GetHandle(ref, handle));
    ASSERT_TRUE(BorderPub::Get3DTableBorderText(ref, found, handle));
    EXPECT_EQ(found[0], texts[2]);
    EXPECT_EQ(found[1], texts[0]);
    EXPECT_EQ(found[2], texts[1]);
}

TEST_F(BorderManagerTest, AnchorsPutTheDrawingAreaOnThePoint) {
    CBorderManager manager;
    Geometry(manager);
    const AcGePoint3d p(kE + 12.5, kN + 40, 0);
    struct Case {
        int kind;
        AcGePoint3d base;
    } cases[] = {
        {0, AcGePoint3d(kE + 12.5 - 217.5, kN + 40 - 148.5, 0)},
        {1, AcGePoint3d(kE + 12.5 - 217.5, kN + 40 - 148.5, 0)},
        {2, AcGePoint3d(kE + 12.5 - 25, kN + 40 - 10, 0)},
        {3, AcGePoint3d(kE + 12.5 - 217.5, kN + 40 - 287, 0)},
        {5, AcGePoint3d::kOrigin},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(manager.GetReDrawInsertPt(p, c.kind).isEqualTo(c.base, kSame)) << c.kind;
    }
    // The bottom-left corner of the area lands on the point.
    AcDbExtents area = manager.GetDrawArea(manager.GetReDrawInsertPt(p, 2));
    EXPECT_TRUE(AcGePoint3d(area.minPoint().x, area.minPoint().y, 0).isEqualTo(p, kSame));
    EXPECT_TRUE(manager.GetCenterVec(5).isZeroLength(kSame));
}

TEST_F(BorderManagerTest, TheStakeRangeTextByItsStakes) {
    CBorderManager manager;
    Geometry(manager);
    const CString s1 = DL::StakeToDimStr(1200, nullptr, L"", L""),
                  s2 = DL::StakeToDimStr(1450.5, nullptr, L"", L"");
    struct Case {
        double start, end;
        const wchar_t* road;
        CString text;
    } cases[] = {
        {0, 0, L"", L""},
        {0, 0.0004, L"一号路", L"一号路"},
        {1200, 1200.0004, L"", L" (" + s1 + L")"},
        {1200, 1450.5, L"一号路", L"一号路 (" + s1 + L" ~ " + s2 + L")"},
    };
    for (const Case& c : cases) {
        manager.SetStkRange(c.start, c.end);
        manager.SetRoadName(c.road);
        AcDbObjectIdArray texts;
        manager.DrawCornerMarks(AcGePoint3d(kE, kN, 0), L"APP", texts);
        ASSERT_EQ(texts.length(), 3);
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, texts[2], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(TextOf(text), c.text) << c.start << " " << c.end;
        text->close();
        int tag = 0;
        EXPECT_TRUE(BorderPub::GetMyBorderTextData(texts[2], L"APP", tag));
        EXPECT_EQ(tag, 1);
    }
}

TEST_F(BorderManagerTest, ABrokenGeometryRecordKeepsThePointsReadBeforeIt) {
    MakeBorderDrawing(6);
    platform::Interaction::Instance().Push(L"OK");
    CBorderManager manager;
    EXPECT_FALSE(manager.SetBorderType(A3, false));
    EXPECT_NE(Printed().find(L"\n 读取 m_ptMax 失败。"), std::wstring::npos);
    EXPECT_TRUE(Shown(L"格式不正确，无法读取必要的数据。"));
    EXPECT_TRUE(manager.GetPointBottomLeft().isEqualTo(AcGePoint3d(0, 0, 0), kSame));
    EXPECT_TRUE(manager.GetStkRangePt().isEqualTo(AcGePoint3d(200, 5, 0), kSame));
    EXPECT_TRUE(manager.GetPointTopRight().isEqualTo(AcGePoint3d::kOrigin, kSame));
}

TEST_F(BorderManagerTest, AMissingBorderDrawingIsReported) {
    platform::Interaction::Instance().Push(L"OK");
    CBorderManager manager;
    EXPECT_FALSE(manager.SetBorderType(A3, true));
    EXPECT_TRUE(Shown(L"找不到文件："));
    EXPECT_FALSE(manager.SetBorderType(A4, true)); // no entry: no message
    EXPECT_TRUE(Unlocked());
}

TEST_F(BorderManagerTest, APreviewDefinesTheBlockOnceUnlessRedefined) {
    MakeBorderDrawing();
    CBorderManager first, second;
    ASSERT_TRUE(first.InitPreview(A3, 0, false));
    ASSERT_TRUE(second.InitPreview(A3, 0, false));
    EXPECT_EQ(first.GetBorderBlkRecId(), second.GetBorderBlkRecId());
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, first.GetBorderBlkRecId(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(
        [&] {
            const wchar_t* name = nullptr;
            record->getName(name);
            return name;
        }(),
        L"Plan3");
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    int entities = 0;
    for (; !it->done(); it->step())
        ++entities;
    delete it;
    record->close();
    EXPECT_EQ(entities, 1);
    EXPECT_FALSE(first.InitPreview(A3, 1, false));
    EXPECT_TRUE(Unlocked());
}

} // namespace
