// The sketch's records on its ruler: what each writer stores, what the
// readers take back (handles, order, flags), what an empty list or path
// leaves, and damaged records refused without a read past their end.
#include "sketchtest.h"

#include "dbframe/messages.h"
#include "drafting/entcreate.h"

#include "base/interaction.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::CVSDialogData;
using gradeworks::sketch::StakeLabelRecord;
using sketchtest::SketchProbe;

// Checks the sketch records by a round trip through the drawing. One probe is filled and writes
// its records to the ruler, then a fresh probe that knows only the ruler's id reads them, so what
// is compared has passed through storage. Where the stored form matters, StoredItems turns the raw
// chain into texts that can be compared as a list. Damaged or odd records are built as chains by
// hand and put in place with Store, past the writers. SetUp gives each case its own ruler and
// three lines, whose handles serve as the references inside the records.
constexpr const wchar_t* kDamagedSketchMessage = L"读取草图数据时发生未知错误，\n请重新启动AutoCAD后重试。";

class SketchRecordsTest : public sketchtest::SketchTest {
protected:
    void SetUp() override {
        SketchTest::SetUp();
        // The base lies at large coordinates with fractions, and the other entities are placed
        // relative to it. The three lines are real entities because the records store handles,
        // which turn back into ids only if the drawing holds the object.
        m_base = AcGePoint3d(512345.678, 3021456.25, 0);
        m_ruler = AddRuler(m_base, 350);
        m_ground = AddLine(AcGePoint3d(m_base.x + 10, m_base.y + 50, 0), AcGePoint3d(m_base.x + 1260.5, m_base.y + 80, 0));
        m_design = AddLine(AcGePoint3d(m_base.x + 10, m_base.y + 60, 0), AcGePoint3d(m_base.x + 1260.5, m_base.y + 90, 0));
        m_marker = AddLine(AcGePoint3d(m_base.x + 300, m_base.y + 60, 0), AcGePoint3d(m_base.x + 301, m_base.y + 61, 0));
    }
    // The test-made sketch "A1", 0 to 1250.5, ruler 95 to 130.
    void FillA1(SketchProbe& sketch) {
        // Also points the sketch at the ruler, so a case that wants another owner must call
        // SetSketchId again afterwards. Both scales and the record tag are left at their defaults,
        // which the parameter case relies on.
        sketch.SetSketchId(m_ruler);
        sketch.SetBasePoint(m_base);
        sketch.m_param.m_wcStakeCode = L"A1";
        sketch.m_param.m_dStartStake = 0;
        sketch.m_param.m_dEndStake = 1250.5;
        sketch.m_param.m_nMinElev = 95;
        sketch.m_param.m_nMaxElev = 130;
        sketch.m_param.m_idGroundLine = m_ground;
        sketch.m_param.m_idDesignLine = m_design;
        sketch.m_param.m_idGcpMarker = m_marker;
    }
    static std::wstring Handle(AcDbObjectId id) { return Tarvel::objIdToHandleStr(id).GetString(); }
    // Flattens a record into one text per item, the group code before the colon and the value
    // after it. The type is thus compared along with the value: an elevation stored as a real
    // would give "40:95.0000" and not match "70:95".
    static std::vector<std::wstring> StoredItems(AcDbObjectId owner, const wchar_t* key) {
        std::vector<std::wstring> items;
        resbuf* chain = Stored(owner, key);
        for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
            switch (item->restype) {
            case 70: items.push_back(L"70:" + std::to_wstring(item->resval.rint)); break;
            case 40: {
                wchar_t text[64];
                // Four decimals make the text predictable, so 1250.5 becomes "40:1250.5000".
                // Differences below that do not show here; the read-back checks compare the
                // doubles themselves.
                std::swprintf(text, 64, L"40:%.4f", item->resval.rreal);
                items.push_back(text);
                break;
            }
            case 1: items.push_back(std::wstring(L"1:") + item->resval.rstring); break;
            // Any other type is taken as a binary chunk and shown by its length alone, such as
            // "310:80". The bytes are checked only through the readers.
            default: items.push_back(std::to_wstring(item->restype) + L":" + std::to_wstring(item->resval.rbinary.clen));
            }
        }
        // The chain belongs to the caller of Stored. It can go now because the texts in items are
        // copies.
        acutRelRb(chain);
        return items;
    }

    AcGePoint3d m_base;
    AcDbObjectId m_ruler, m_ground, m_design, m_marker;
};

TEST_F(SketchRecordsTest, SketchParamStoresElevenItemsAndReadsBack) {
    SketchProbe sketch;
    FillA1(sketch);
    sketch.WriteSketchParam();
    // The order is part of the format: tag, stake code, horizontal and vertical scale, start and
    // end stake, lowest and highest elevation, then the handles of ground line, design line and
    // marker. The 70, 1.0 and 10.0 were not set by FillA1 and come from the defaults.
    EXPECT_EQ(StoredItems(m_ruler, L"VSD_SKETCHPARAM"),
              (std::vector<std::wstring>{L"70:70", L"1:A1", L"40:1.0000", L"40:10.0000", L"40:0.0000", L"40:1250.5000",
                                         L"70:95", L"70:130", L"1:" + Handle(m_ground), L"1:" + Handle(m_design),
                                         L"1:" + Handle(m_marker)}));

    SketchProbe back;
    back.SetSketchId(m_ruler);
    ASSERT_TRUE(back.ReadSketchParam());
    EXPECT_EQ(back.m_param.m_nRecordTag, 70);
    EXPECT_EQ(back.m_param.m_wcStakeCode, L"A1");
    EXPECT_EQ(back.m_param.m_dHScale, 1.0);
    EXPECT_EQ(back.m_param.m_dVScale, 10.0);
    EXPECT_EQ(back.m_param.m_dEndStake, 1250.5);
    EXPECT_EQ(back.m_param.m_nMinElev, 95);
    EXPECT_EQ(back.m_param.m_nMaxElev, 130);
    EXPECT_EQ(back.m_param.m_idGroundLine, m_ground);
    EXPECT_EQ(back.m_param.m_idDesignLine, m_design);
    EXPECT_EQ(back.m_param.m_idGcpMarker, m_marker);
    // Reading also fills in the sketch's own handle, which is not among the eleven items and
    // matches the ruler the record hangs on.
    EXPECT_EQ(std::wstring(back.m_strSketchHandle.GetString()), Handle(m_ruler));
    EXPECT_TRUE(Printed().empty());
}

TEST_F(SketchRecordsTest, HandleTextsZeroAndEmptyAreNullSilentlyUnknownAfterItsMessage) {
    // The three handle texts stand for the ground line, the design line and the marker in that
    // order: empty, "0", and a well-formed handle that no object in the drawing has. None of them
    // makes the read fail.
    Store(m_ruler, L"VSD_SKETCHPARAM",
          acutBuildList(70, 70, 1, L"A1", 40, 1.0, 40, 10.0, 40, 0.0, 40, 1250.5, 70, 95, 70, 130, 1, L"", 1, L"0",
                        1, L"FFFFF", 0));
    SketchProbe sketch;
    sketch.SetSketchId(m_ruler);
    ASSERT_TRUE(sketch.ReadSketchParam());
    EXPECT_TRUE(sketch.m_param.m_idGroundLine.isNull());
    EXPECT_TRUE(sketch.m_param.m_idDesignLine.isNull());
    EXPECT_TRUE(sketch.m_param.m_idGcpMarker.isNull());
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"不能转换句柄为对象ID"), std::wstring::npos) << printed;
    // The search starts at index 1 so that a line break opening the message does not count. A
    // break further on would mean that more than one line was printed.
    EXPECT_EQ(printed.find(L"\n", 1), std::wstring::npos) << "one message: " << printed;
}

TEST_F(SketchRecordsTest, SketchParamIsReadOnlyFromARulerOfTheDrawing) {
    SketchProbe sketch;
    // No id has been set yet, so there is no owner to read from.
    EXPECT_FALSE(sketch.ReadSketchParam());
    sketch.SetSketchId(m_ground); // a line, not a polyline
    FillA1(sketch);
    // FillA1 has just pointed the sketch at the ruler, so it must be turned back to the line
    // before writing. Otherwise the ruler would get a record and the last read below would
    // succeed.
    sketch.SetSketchId(m_ground);
    sketch.WriteSketchParam();
    SketchProbe back;
    back.SetSketchId(m_ground);
    EXPECT_FALSE(back.ReadSketchParam());
    // A ruler without its record.
    back.SetSketchId(m_ruler);
    EXPECT_FALSE(back.ReadSketchParam());
    // A failed read leaves the parameters at their starting values.
    EXPECT_EQ(back.m_param.m_nMaxElev, 0);
}

TEST_F(SketchRecordsTest, StakeLabelsComeBackSortedAndAnEmptyListLeavesTheRecord) {
    SketchProbe sketch;
    FillA1(sketch);
    // Out of order on purpose, with 600 ahead of 600.0004. These two count as the same stake, so
    // their order after sorting shows whether equal labels keep their places.
    const double stakes[] = {600, 0, 1250.5, 600.0004, 20};
    for (double stake : stakes) {
        StakeLabelRecord label;
        label.m_dStake = stake;
        label.m_dDesignElev = 100 + stake / 100;
        // Only the label at stake 20 refers to an entity. It is added last and comes back at index
        // 1, which shows that the ids move with their labels.
        label.m_idStakeText = stake == 20 ? m_marker : AcDbObjectId();
        sketch.m_arrStakeLabel.Add(label);
    }
    sketch.WriteStakeLabels();
    SketchProbe empty;
    empty.SetSketchId(m_ruler);
    // Writing an empty list must not clear the five labels stored above. The ground line behaves
    // the other way: writing it empty removes its record.
    empty.WriteStakeLabels();

    SketchProbe back;
    back.SetSketchId(m_ruler);
    ASSERT_TRUE(back.ReadStakeLabels());
    std::vector<double> order;
    for (int i = 0; i < back.m_arrStakeLabel.GetSize(); ++i)
        order.push_back(back.m_arrStakeLabel[i].m_dStake);
    // Within the stake precision the stored order stays.
    EXPECT_EQ(order, (std::vector<double>{0, 20, 600, 600.0004, 1250.5}));
    EXPECT_EQ(back.m_arrStakeLabel[1].m_idStakeText, m_marker);
    EXPECT_TRUE(back.m_arrStakeLabel[0].m_idStakeText.isNull());
    EXPECT_EQ(back.m_arrStakeLabel[4].m_dDesignElev, 100 + 1250.5 / 100);
    // Labels 2 and 3 are 0.0004 apart and count as the same; 20 and 600 do not.
    EXPECT_TRUE(gradeworks::sketch::IsSameLabel(back.m_arrStakeLabel[2], back.m_arrStakeLabel[3]));
    EXPECT_FALSE(gradeworks::sketch::IsSameLabel(back.m_arrStakeLabel[1], back.m_arrStakeLabel[2]));
}

TEST_F(SketchRecordsTest, GroundLineKeepsTheSecondElevationAndItsFlag) {
    SketchProbe sketch;
    FillA1(sketch);
    sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(0, 101.25));
    // The third argument sets the second elevation and its flag together. The two-argument form
    // leaves the flag at 0.
    sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(640.5, 112.5, 109.75));
    ZDM::CBgzData flagless(1250.5, 120.125);
    flagless.elevation2 = 118.5; // kept, though not flagged
    sketch.m_zrgFile.groundPoints.Add(flagless);
    sketch.WriteGroundLine();
    // One binary chunk of 40 bytes for each ground point, with no count in front.
    EXPECT_EQ(StoredItems(m_ruler, L"VSD_ZRGDATA"), (std::vector<std::wstring>(3, L"310:40")));

    SketchProbe back;
    back.SetSketchId(m_ruler);
    ASSERT_TRUE(back.ReadGroundLine());
    const ZDM::CBgzDataArray& points = back.m_zrgFile.groundPoints;
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points[1].stake, 640.5);
    EXPECT_EQ(points[1].elevation2, 109.75);
    EXPECT_EQ(points[1].hasElevation2, 1);
    EXPECT_EQ(points[2].hasElevation2, 0);
    EXPECT_EQ(points[2].elevation2, 118.5);

    // No ground point: the record goes, and reading finds none.
    SketchProbe none;
    none.SetSketchId(m_ruler);
    none.WriteGroundLine();
    EXPECT_FALSE(back.ReadGroundLine());
    // The failed read does not empty the array: the three points from the earlier read are still
    // there.
    EXPECT_EQ(back.m_zrgFile.groundPoints.GetSize(), 3);
}

TEST_F(SketchRecordsTest, DialogDataAndPathsReadBackAndEmptyPathsLeaveTheirRecords) {
    SketchProbe sketch;
    FillA1(sketch);
    sketch.m_dlgData.m_bDrawGrid = true;
    sketch.m_dlgData.m_nGridSJM = 7;
    sketch.m_dlgData.m_dRRMinPC = 150;
    CStringArray list;
    list.Add(L"T:\\Prj\\方案一.bgs");
    list.Add(L"T:\\Prj\\方案二.bgs");
    sketch.SetDataFilePaths(L"T:\\Prj\\A1.bgz", L"T:\\Prj\\A1.bgs", L"T:\\Prj\\A1.rfd", L"T:\\Prj\\A1.tjd", list);
    sketch.WriteSketchRecords();
    EXPECT_EQ(StoredItems(m_ruler, L"VSD_DIALOGDATA"), (std::vector<std::wstring>{L"310:80"}));

    SketchProbe later;
    later.SetSketchId(m_ruler);
    // Only the second path is given. The checks below expect the new value for it and the first
    // writer's values for the other three and for the list.
    later.SetDataFilePaths(L"", L"T:\\Prj\\A1新.bgs", L"", L"", CStringArray());
    later.WriteDataFilePaths();

    SketchProbe back;
    back.SetSketchId(m_ruler);
    ASSERT_TRUE(back.ReadDialogData());
    EXPECT_TRUE(back.m_dlgData.m_bDrawGrid);
    EXPECT_EQ(back.m_dlgData.m_nGridSJM, 7);
    EXPECT_EQ(back.m_dlgData.m_dRRMinPC, 150);
    back.ReadDataFilePaths();
    CString zrg, sjg, rfd, jd;
    CStringArray paths;
    back.GetDataFilePaths(zrg, sjg, rfd, jd, paths);
    EXPECT_EQ(zrg, L"T:\\Prj\\A1.bgz");
    EXPECT_EQ(sjg, L"T:\\Prj\\A1新.bgs");
    EXPECT_EQ(rfd, L"T:\\Prj\\A1.rfd");
    EXPECT_EQ(jd, L"T:\\Prj\\A1.tjd");
    ASSERT_EQ(paths.GetSize(), 2);
    EXPECT_EQ(paths[1], L"T:\\Prj\\方案二.bgs");
}

TEST_F(SketchRecordsTest, GridRecordsListTheirLinesAndEmptyTextsForErasedOnes) {
    SketchProbe sketch;
    FillA1(sketch);
    const AcDbObjectId erased = AddLine(AcGePoint3d(m_base.x + 20, m_base.y, 0), AcGePoint3d(m_base.x + 20, m_base.y + 350, 0));
    sketch.m_arrMainGridId.append(m_ground);
    sketch.m_arrMainGridId.append(m_design);
    sketch.m_arrHGridId.append(erased);
    // Erased after its id went into the array, so the writer meets an id whose object is gone. It
    // still stores an item, with an empty text, and the record keeps two entries.
    ASSERT_TRUE(KV::Erase(erased));
    sketch.m_arrHGridId.append(m_marker);
    sketch.WriteGridRecords();
    EXPECT_EQ(StoredItems(m_ruler, L"VSD_HGRID"), (std::vector<std::wstring>{L"1:", L"1:" + Handle(m_marker)}));

    SketchProbe back;
    back.SetSketchId(m_ruler);
    back.m_arrVGridId.append(m_marker); // emptied: no record
    back.ReadGridRecords();
    ASSERT_EQ(back.m_arrMainGridId.length(), 2);
    EXPECT_EQ(back.m_arrMainGridId[1], m_design);
    // The empty text is skipped on reading, so the marker moves up from the second place to the
    // first.
    ASSERT_EQ(back.m_arrHGridId.length(), 1);
    EXPECT_EQ(back.m_arrHGridId[0], m_marker);
    EXPECT_EQ(back.m_arrVGridId.length(), 0);
    EXPECT_TRUE(Printed().empty());
}

// A damaged record: the message, false, the member as it was.
struct DamagedRow {
    const char* name;
    const wchar_t* key;
    // A function and not a finished chain, because Store frees what it is given. Each row builds
    // its chain just before it is stored.
    std::function<resbuf*()> chain;
    std::function<bool(SketchProbe&)> read;
};

resbuf* ChunkOf(std::size_t size) {
    std::vector<char> bytes(size, 0);
    // The vector ends with this function, so the chain must own a copy of the bytes. The length
    // field is a short, which limits size to 32767.
    ads_binary chunk{static_cast<short>(size), bytes.data()};
    return acutBuildList(310, &chunk, 0);
}

TEST_F(SketchRecordsTest, DamagedRecordsAreRefusedWithoutAReadPastTheirEnd) {
    // The valid sizes are 80 bytes for the dialog data and 40 for a ground point, so the rows lie
    // one byte off. The parameters stop after five of eleven items. A label takes six items, two
    // reals and four texts, and the second label stops after its reals.
    const DamagedRow rows[] = {
        {"dialog chunk of 79 bytes", L"VSD_DIALOGDATA", [] { return ChunkOf(79); },
         [](SketchProbe& s) { return s.ReadDialogData(); }},
        {"dialog chunk of 81 bytes", L"VSD_DIALOGDATA", [] { return ChunkOf(81); },
         [](SketchProbe& s) { return s.ReadDialogData(); }},
        {"ground chunk of 39 bytes", L"VSD_ZRGDATA",
         [] {
             resbuf* chain = ChunkOf(40);
             // A sound first chunk comes before the short one, so the reader has accepted a point
             // by the time it finds the damage.
             chain->rbnext = ChunkOf(39);
             return chain;
         },
         [](SketchProbe& s) { return s.ReadGroundLine(); }},
        {"parameters ending inside an entry", L"VSD_SKETCHPARAM",
         [] { return acutBuildList(70, 70, 1, L"A1", 40, 2.0, 40, 20.0, 40, 5.0, 0); },
         [](SketchProbe& s) { return s.ReadSketchParam(); }},
        {"labels ending inside an entry", L"VSD_STKANDDIM",
         [] { return acutBuildList(40, 10.0, 40, 100.0, 1, L"", 1, L"", 1, L"", 1, L"", 40, 20.0, 40, 101.0, 0); },
         [](SketchProbe& s) { return s.ReadStakeLabels(); }},
    };
    for (const DamagedRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Store removes the old record first, so rows that share a key do not see each other's
        // data.
        Store(m_ruler, row.key, row.chain());
        SketchProbe sketch;
        sketch.SetSketchId(m_ruler);
        // Each member that a row's reader could touch gets a value of its own beforehand, so a
        // partial read would show.
        sketch.m_dlgData.m_nGridHJM = 9;
        sketch.m_param.m_nMaxElev = 130;
        StakeLabelRecord kept;
        kept.m_dStake = 5;
        sketch.m_arrStakeLabel.Add(kept);
        sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(5, 99));
        platform::Interaction::Instance().Reset();
        // The refusal puts up a message, so its answer must be queued before the read.
        platform::Interaction::Instance().Push(L"OK");
        EXPECT_FALSE(row.read(sketch));
        EXPECT_TRUE(Shown(kDamagedSketchMessage));
        EXPECT_EQ(sketch.m_dlgData.m_nGridHJM, 9);
        EXPECT_EQ(sketch.m_param.m_nMaxElev, 130);
        ASSERT_EQ(sketch.m_arrStakeLabel.GetSize(), 1);
        EXPECT_EQ(sketch.m_arrStakeLabel[0].m_dStake, 5);
        // Still one point: the sound chunk ahead of the damaged one was not added either.
        ASSERT_EQ(sketch.m_zrgFile.groundPoints.GetSize(), 1);
    }
}

} // namespace
