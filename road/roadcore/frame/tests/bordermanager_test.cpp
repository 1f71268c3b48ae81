// Borders placed from a catalogue border drawing made by the tests: its
// geometry record, the block, the reference at the drawing scale, the drawing
// area's anchors and the corner texts, at survey coordinates.
#include "frame_test.h"
#include "testkit/entities.h"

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

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

using suitetest::WriteText;

constexpr double kBorderMgrE = 500000.0, kBorderMgrN = 3000000.0;
const AcGeTol kBorderMgrSame; // the host's default tolerance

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
    EXPECT_TRUE(manager.GetTopLeftPt().isEqualTo(AcGePoint3d(25, 287, 0), kBorderMgrSame));
    EXPECT_TRUE(manager.GetPointTopRight().isEqualTo(AcGePoint3d(420, 297, 0), kBorderMgrSame));

    const AcGePoint3d base(kBorderMgrE, kBorderMgrN, 0);
    AcDbObjectId ref = manager.DrawBorder(base);
    ASSERT_FALSE(ref.isNull());
    EXPECT_TRUE(Unlocked());
    AcDbBlockReference* reference = nullptr;
    ASSERT_EQ(acdbOpenObject(reference, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 0.5);
    EXPECT_EQ(reference->blockTableRecord(), manager.GetBorderBlkRecId());
    EXPECT_STREQ(reference->layer(), L"PP-PM-TK");
    reference->close();
    EXPECT_TRUE(manager.GetMaxPt(base).isEqualTo(AcGePoint3d(kBorderMgrE + 210, kBorderMgrN + 148.5, 0), kBorderMgrSame));

    AcDbObjectIdArray texts;
    manager.SetTotalPage(9);
    manager.SetPageIndex(4);
    manager.DrawCornerMarks(base, ref, texts);
    ASSERT_EQ(texts.length(), 3);
    EXPECT_TRUE(Unlocked());
    const wchar_t* expected[] = {L"共 9 页", L"第 4 页", L""};
    const AcGePoint3d at[] = {AcGePoint3d(kBorderMgrE + 190, kBorderMgrN + 145, 0), AcGePoint3d(kBorderMgrE + 200, kBorderMgrN + 145, 0),
                              AcGePoint3d(kBorderMgrE + 100, kBorderMgrN + 2.5, 0)};
    for (int i = 0; i < 3; ++i) {
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, texts[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(TextOf(text), expected[i]);
        EXPECT_DOUBLE_EQ(text->height(), 1.25);
        EXPECT_TRUE(text->alignmentPoint().isEqualTo(at[i], kBorderMgrSame)) << i;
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
    const AcGePoint3d p(kBorderMgrE + 12.5, kBorderMgrN + 40, 0);
    struct Case {
        int kind;
        AcGePoint3d base;
    } cases[] = {
        {0, AcGePoint3d(kBorderMgrE + 12.5 - 217.5, kBorderMgrN + 40 - 148.5, 0)},
        {1, AcGePoint3d(kBorderMgrE + 12.5 - 217.5, kBorderMgrN + 40 - 148.5, 0)},
        {2, AcGePoint3d(kBorderMgrE + 12.5 - 25, kBorderMgrN + 40 - 10, 0)},
        {3, AcGePoint3d(kBorderMgrE + 12.5 - 217.5, kBorderMgrN + 40 - 287, 0)},
        {5, AcGePoint3d::kOrigin},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(manager.GetReDrawInsertPt(p, c.kind).isEqualTo(c.base, kBorderMgrSame)) << c.kind;
    }
    // The bottom-left corner of the area lands on the point.
    AcDbExtents area = manager.GetDrawArea(manager.GetReDrawInsertPt(p, 2));
    EXPECT_TRUE(AcGePoint3d(area.minPoint().x, area.minPoint().y, 0).isEqualTo(p, kBorderMgrSame));
    EXPECT_TRUE(manager.GetCenterVec(5).isZeroLength(kBorderMgrSame));
}

TEST_F(BorderManagerTest, TheStakeRangeTextByItsStakes) {
    CBorderManager manager;
    Geometry(manager);
    // Each stake of the range keeps its kilometre: a title is read alone.
    struct Case {
        double start, end;
        const wchar_t* road;
        CString text;
    } cases[] = {
        {0, 0, L"", L""},
        {0, 0.0004, L"一号路", L"一号路"},
        {1200, 1200.0004, L"", L" (K1+200)"},
        {1200, 1450.5, L"一号路", L"一号路 (K1+200 ~ K1+450.5)"},
        {870, 1160, L"", L" (K0+870 ~ K1+160)"},
        {0, 290, L"", L" (K0+000 ~ K0+290)"},
    };
    for (const Case& c : cases) {
        manager.SetStkRange(c.start, c.end);
        manager.SetRoadName(c.road);
        AcDbObjectIdArray texts;
        manager.DrawCornerMarks(AcGePoint3d(kBorderMgrE, kBorderMgrN, 0), L"APP", texts);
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
    EXPECT_TRUE(manager.GetPointBottomLeft().isEqualTo(AcGePoint3d(0, 0, 0), kBorderMgrSame));
    EXPECT_TRUE(manager.GetStkRangePt().isEqualTo(AcGePoint3d(200, 5, 0), kBorderMgrSame));
    EXPECT_TRUE(manager.GetPointTopRight().isEqualTo(AcGePoint3d::kOrigin, kBorderMgrSame));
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

    // A block that went stale is redefined in place from the border drawing.
    ASSERT_EQ(acdbOpenObject(record, first.GetBorderBlkRecId(), AcDb::kForWrite), Acad::eOk);
    auto* stale = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    record->appendAcDbEntity(stale);
    stale->close();
    record->close();
    CBorderManager third;
    ASSERT_TRUE(third.InitPreview(A3, 0, true));
    EXPECT_EQ(third.GetBorderBlkRecId(), first.GetBorderBlkRecId());
    ASSERT_EQ(acdbOpenObject(record, third.GetBorderBlkRecId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(record->entityIds().length(), 1);
    record->close();
    EXPECT_TRUE(Unlocked());
}

// Model-space entities of a drawing file, by kind, with their plan extents.
struct Content {
    int lines = 0, circles = 0, references = 0;
    AcGePoint3d min{1e30, 1e30, 0}, max{-1e30, -1e30, 0};
};
Content ContentOf(AcDbDatabase* db) {
    Content c;
    suitetest::ForEachEntity<AcDbEntity>(db, [&](const AcDbEntity& e) {
        c.lines += AcDbLine::cast(&e) != nullptr;
        c.circles += AcDbCircle::cast(&e) != nullptr;
        c.references += AcDbBlockReference::cast(&e) != nullptr;
        AcDbExtents box;
        if (e.getGeomExtents(box) == Acad::eOk) {
            c.min.x = std::min(c.min.x, box.minPoint().x);
            c.min.y = std::min(c.min.y, box.minPoint().y);
            c.max.x = std::max(c.max.x, box.maxPoint().x);
            c.max.y = std::max(c.max.y, box.maxPoint().y);
        }
    });
    return c;
}

// A picked frame: a line across (kBorderMgrE, kBorderMgrN)-(kBorderMgrE+420, kBorderMgrN+297) and a reference of
// the block "Logo" (a circle of radius 5 about its origin) at (kBorderMgrE+410, kBorderMgrN+10).
class MakeBorderTest : public BorderManagerTest {
protected:
    void SetUp() override {
        BorderManagerTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Using\\图框\\A4"));
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* logo = new AcDbBlockTableRecord;
        logo->setName(L"Logo");
        ASSERT_EQ(table->add(m_logo, logo), Acad::eOk);
        auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 5);
        logo->appendAcDbEntity(circle);
        circle->close();
        logo->close();
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(kBorderMgrE, kBorderMgrN, 0), AcGePoint3d(kBorderMgrE + 420, kBorderMgrN + 297, 0));
        model->appendAcDbEntity(line);
        m_picked.append(line->objectId());
        line->close();
        auto* reference = new AcDbBlockReference(AcGePoint3d(kBorderMgrE + 410, kBorderMgrN + 10, 0), m_logo);
        model->appendAcDbEntity(reference);
        m_picked.append(reference->objectId());
        reference->close();
        model->close();
    }
    static void Area(CBorderManager& m) {
        m.SetDrawArea(AcGePoint3d(kBorderMgrE + 25, kBorderMgrN + 287, 0), AcGePoint3d(kBorderMgrE + 410, kBorderMgrN + 10, 0));
        m.SetTotalPagePt(AcGePoint3d(kBorderMgrE + 380, kBorderMgrN + 290, 0));
        m.SetPageIndexPt(AcGePoint3d(kBorderMgrE + 400, kBorderMgrN + 290, 0));
        m.SetStkRangePt(AcGePoint3d(kBorderMgrE + 200, kBorderMgrN + 5, 0));
    }
    static std::filesystem::path Output(const wchar_t* name) {
        return suitetest::Native(std::wstring(L"T:\\Road\\Using\\图框\\A4\\") + name + L".dwg");
    }
    AcDbObjectId m_logo;
    AcDbObjectIdArray m_picked;
};

TEST_F(MakeBorderTest, AReferenceIsWrittenAsItsPartsAndTheTemporaryPartsAreErased) {
    const Content before = ContentOf(Db());
    CBorderManager maker;
    maker.SetBorderType(A4, false); // no A4 entry: the size only
    Area(maker);
    maker.SetBorderName(L"Road plan");
    ASSERT_TRUE(maker.MakeBorder(m_picked));
    EXPECT_TRUE(Unlocked());
    // The minimum reaches down to the circle's bottom at kBorderMgrN + 5.
    EXPECT_TRUE(maker.GetPointBottomLeft().isEqualTo(AcGePoint3d(kBorderMgrE, kBorderMgrN, 0), kBorderMgrSame));
    EXPECT_TRUE(maker.GetPointTopRight().isEqualTo(AcGePoint3d(kBorderMgrE + 420, kBorderMgrN + 297, 0), kBorderMgrSame));

    const Content after = ContentOf(Db());
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_EQ(after.circles, before.circles);
    EXPECT_EQ(after.references, before.references);

    auto border = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(border->readDwgFile(L"T:\\Road\\Using\\图框\\A4\\Road plan.dwg"), Acad::eOk);
    const Content written = ContentOf(border.get());
    EXPECT_EQ(written.lines, 1);
    EXPECT_EQ(written.circles, 1);
    EXPECT_EQ(written.references, 0);
    EXPECT_TRUE(written.min.isEqualTo(AcGePoint3d(0, 0, 0), kBorderMgrSame));
    EXPECT_TRUE(written.max.isEqualTo(AcGePoint3d(420, 297, 0), kBorderMgrSame));

    // The record, read back as the catalogue's A3 border, places like the fixture's border.
    std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Using\\图框\\A3"));
    ASSERT_EQ(border->saveAs(kDrawing), Acad::eOk);
    CBorderManager reader;
    ASSERT_TRUE(reader.SetBorderType(A3, false));
    EXPECT_TRUE(reader.GetTopLeftPt().isEqualTo(AcGePoint3d(25, 287, 0), kBorderMgrSame));
    EXPECT_TRUE(reader.GetStkRangePt().isEqualTo(AcGePoint3d(200, 5, 0), kBorderMgrSame));
    EXPECT_TRUE(reader.GetPointBottomLeft().isEqualTo(AcGePoint3d(0, 0, 0), kBorderMgrSame));
}

TEST_F(MakeBorderTest, ANameThatLeavesItsFolderIsRefusedBeforeAnythingIsWritten) {
    const wchar_t* names[] = {
        L"", L"..", L"..\\..\\Escape", L"a/b", L"a:b", L"a*b", L"a?b", L"a\"b", L"a<b", L"a>b", L"a|b"};
    const Content before = ContentOf(Db());
    for (const wchar_t* name : names) {
        CBorderManager maker;
        maker.SetBorderType(A4, false);
        Area(maker);
        maker.SetBorderName(name);
        EXPECT_FALSE(maker.MakeBorder(m_picked)) << name;
        EXPECT_TRUE(Unlocked());
    }
    EXPECT_TRUE(std::filesystem::is_empty(suitetest::Native(L"T:\\Road\\Using\\图框\\A4")));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\Road\\Using\\Escape.dwg")));
    const Content after = ContentOf(Db());
    EXPECT_EQ(after.circles, before.circles);
    // A full-width colon is no file-system character.
    CBorderManager maker;
    maker.SetBorderType(A4, false);
    Area(maker);
    maker.SetBorderName(L"平面：一");
    EXPECT_TRUE(maker.MakeBorder(m_picked));
    EXPECT_TRUE(std::filesystem::exists(Output(L"平面：一")));
}

TEST_F(MakeBorderTest, ADefaultBorderFromAFileDropsUnusedBlocksAndMovesItsMinimumHome) {
    auto source = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(source->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId usedId, unusedId;
    for (auto [name, id] : {std::pair{L"Used", &usedId}, std::pair{L"Unused", &unusedId}}) {
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        table->add(*id, record);
        auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 5);
        record->appendAcDbEntity(circle);
        circle->close();
        record->close();
    }
    AcDbBlockTableRecord* model = nullptr;
    table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(kBorderMgrE, kBorderMgrN, 0), AcGePoint3d(kBorderMgrE + 100, kBorderMgrN + 50, 0));
    model->appendAcDbEntity(line);
    line->close();
    auto* reference = new AcDbBlockReference(AcGePoint3d(kBorderMgrE + 100, kBorderMgrN, 0), usedId);
    model->appendAcDbEntity(reference);
    reference->close();
    model->close();
    ASSERT_EQ(source->saveAs(L"T:\\source.dwg"), Acad::eOk);

    CBorderManager maker;
    maker.SetBorderType(A2, false);
    ASSERT_TRUE(maker.MakeBorder(L"T:\\source.dwg"));
    EXPECT_TRUE(maker.GetPointBottomLeft().isEqualTo(AcGePoint3d(kBorderMgrE, kBorderMgrN - 5, 0), kBorderMgrSame));
    auto border = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(border->readDwgFile(L"T:\\Road\\Using\\BorderA2.dwg"), Acad::eOk);
    const Content written = ContentOf(border.get());
    EXPECT_EQ(written.references, 0);
    EXPECT_EQ(written.circles, 1);
    EXPECT_TRUE(written.min.isEqualTo(AcGePoint3d(0, 0, 0), kBorderMgrSame));
    EXPECT_TRUE(written.max.isEqualTo(AcGePoint3d(105, 55, 0), kBorderMgrSame));
    CStringArray unused;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(border->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(blocks->has(L"Unused"));
    blocks->close();
    EXPECT_FALSE(maker.MakeBorder(L"T:\\missing.dwg"));
}

TEST_F(BorderManagerTest, ABorderDrawingOpensOnceAndClosesByItsPath) {
    std::filesystem::create_directories(suitetest::Native(L"T:\\Road\\Using\\图框\\A3"));
    MakeBorderDrawing();
    BORDER_ITEM item;
    wcscpy(item.Type, L"A3");
    wcscpy(item.Name, L"Plan");
    CBorderManager manager;
    AcApDocument* working = acDocManager->curDocument();
    const int documents = acDocManager->documentCount();
    ASSERT_TRUE(manager.OpenBorder(item));
    EXPECT_EQ(acDocManager->documentCount(), documents + 1);
    AcApDocument* border = acDocManager->curDocument();
    acDocManager->activateDocument(working);
    ASSERT_TRUE(manager.OpenBorder(item)); // the open document is activated
    EXPECT_EQ(acDocManager->documentCount(), documents + 1);
    EXPECT_EQ(acDocManager->curDocument(), border);

    EXPECT_FALSE(CBorderManager::CloseBorderFile(L"T:\\Road\\Using\\图框\\A3\\Other.dwg", false));
    EXPECT_TRUE(CBorderManager::CloseBorderFile(L"t:\\road\\using\\图框\\a3\\plan.DWG", false));
    EXPECT_EQ(acDocManager->documentCount(), documents);

    platform::Interaction::Instance().Push(L"OK");
    wcscpy(item.Name, L"Missing");
    EXPECT_FALSE(manager.OpenBorder(item));
    EXPECT_TRUE(Shown(L"请重新定义图框。"));
    acDocManager->activateDocument(working);
}

} // namespace
