// Small helpers of the sheet tests: an entity's handle as the scripts name
// it, a text looked for in the transcript, texts of a string list, and the
// A3 border of the border catalogue installed for the sheets' frames.
#pragma once

#include "plantest.h"

#include "planworks/sheets/cutstyle.h"

#include "roadcore/frame/bordermanager.h"

#include "testkit/sandbox.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "base/interaction.h"

#include "mfc/collections.h"

#include <string>
#include <vector>

namespace sheettest {

inline std::wstring Handle(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text, 32);
    return text;
}

// Whether a line of the transcript (messages included) holds the text.
inline bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

inline std::vector<std::wstring> Texts(const CStringArray& texts) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        out.emplace_back(texts[i].GetString());
    return out;
}

// A drawing file of one line, in folders made as needed; `prepare` adds to
// the drawing before it is saved.
inline void SaveLineDrawing(const std::wstring& path, const AcGePoint3d& a, const AcGePoint3d& b,
                            const std::function<void(AcDbDatabase*)>& prepare = {}) {
    std::filesystem::create_directories(suitetest::Native(path).parent_path());
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    table->close();
    auto* line = new AcDbLine(a, b);
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    line->close();
    model->close();
    if (prepare) prepare(db.get());
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
}

// A block definition of the name in the drawing, holding one line from the
// origin to (1, 1) when asked, referenced nowhere.
inline void AddBlock(AcDbDatabase* db, const wchar_t* name, bool withLine) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    table->close();
    if (withLine) {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        record->appendAcDbEntity(line);
        line->close();
    }
    record->close();
}

// Whether the drawing's layer of the name is off (false when it has none).
inline bool LayerIsOff(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return false;
    const bool off = layer->isOff();
    layer->close();
    return off;
}

// The A3 border "Plan" of the catalogue in the user settings folder: its
// drawing a frame line from (0,0) to (420,297), the drawing area
// (25,287)-(410,10), the page texts at the top right and the stake range at
// the bottom.
inline void InstallA3Border() {
    suitetest::WriteText(std::wstring(roadtest::kUserDir) + L"\\图框\\图框.xml",
                         L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BorderManager>\r\n"
                         L"  <Border Type=\"A3\" Name=\"Plan\" DwgFileName=\"Plan.dwg\" SldFileName=\"Plan.sld\" "
                         L"Using=\"1\"/>\r\n</BorderManager>\r\n");
    SaveLineDrawing(L"T:\\Road\\Using\\图框\\A3\\Plan.dwg", AcGePoint3d(0, 0, 0), AcGePoint3d(420, 297, 0),
                    [](AcDbDatabase* db) {
                        CBorderManager maker;
                        maker.SetDrawArea(AcGePoint3d(25, 287, 0), AcGePoint3d(410, 10, 0));
                        maker.SetTotalPagePt(AcGePoint3d(380, 290, 0));
                        maker.SetPageIndexPt(AcGePoint3d(400, 290, 0));
                        maker.SetStkRangePt(AcGePoint3d(200, 5, 0));
                        maker.SetMinPt(AcGePoint3d(0, 0, 0));
                        maker.SetMaxPt(AcGePoint3d(420, 297, 0));
                        ASSERT_TRUE(maker.SaveInfo(db));
                    });
}

// What an entity of the user's drawing is: its layer and plan extents.
struct SheetShape {
    std::wstring layer;
    double x0, y0, x1, y1;
    bool operator==(const SheetShape&) const = default;
};

// A road staked 0 to 1000 along x, its edges at 7.5 and 10.5 on the left
// and 6 on the right; a tree row across it at stake 150, a short hedge
// inside the first sheet, an unused block definition; A3 at 1:1000 with 15
// on both sides.
class SheetRoadTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_checkMessageBoxes = false;
        for (const wchar_t* layer : {L"Road", L"XRoad", L"Tree", L"PP-PM-TK"})
            AddLayer(layer);
        InstallA3Border();
        m_pieces.append(StakedAxis(plantest::P(0, 0), plantest::P(1000, 0), 0, 1000));
        Line(plantest::P(0, 7.5), plantest::P(1000, 7.5), L"Road");
        Line(plantest::P(0, 10.5), plantest::P(1000, 10.5), L"XRoad");
        Line(plantest::P(0, -6), plantest::P(1000, -6), L"Road");
        m_tree = Line(plantest::P(150, -100), plantest::P(150, 100), L"Tree");
        m_hedge = Line(plantest::P(100, 2), plantest::P(120, 2), L"Tree");
        UserBlock(L"USERBLK");
        ASSERT_TRUE(m_road.Set(m_pieces, false));
        m_style.m_dExtWidth = 15;
        m_style.m_dPreLength = 0;
        m_style.m_dLastLength = 0;
        m_style.m_dTextHeight = 2.5;
        m_style.m_nCutLineOut = 5;
        m_style.m_nBreakLen = 5;
        m_style.m_nBreakLineOut = 5;
        m_style.m_dEndStake = 1000;
    }
    // A block definition holding one line, referenced nowhere.
    void UserBlock(const wchar_t* name) { AddBlock(Db(), name, true); }
    bool HasBlock(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const bool has = table->has(name);
        table->close();
        return has;
    }
    // The model space's entities by handle.
    std::map<std::wstring, SheetShape> Shapes() {
        std::map<std::wstring, SheetShape> shapes;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents ext;
            e->getGeomExtents(ext);
            const CString layer = e->layer();
            shapes[Handle(id)] = {layer.GetString(), ext.minPoint().x, ext.minPoint().y,
                                             ext.maxPoint().x, ext.maxPoint().y};
            e->close();
        }
        return shapes;
    }
    // The sheet references ("lykvvrcut<n>" blocks) in drawing order: block
    // name and position.
    std::vector<std::pair<std::wstring, AcGePoint3d>> Sheets() {
        std::vector<std::pair<std::wstring, AcGePoint3d>> sheets;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, ref.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            const std::wstring text = name != nullptr ? name : L"";
            record->close();
            if (text.rfind(L"lykvvrcut", 0) == 0) sheets.emplace_back(text, ref.position());
        });
        return sheets;
    }
    // The lengths of the lines on the layer in the block.
    std::vector<double> BlockLines(const std::wstring& block, const wchar_t* layer) {
        std::vector<double> lengths;
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return lengths;
        AcDbBlockTableRecord* record = nullptr;
        const Acad::ErrorStatus es = table->getAt(block.c_str(), record, AcDb::kForRead);
        table->close();
        if (es != Acad::eOk) return lengths;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            const auto* line = AcDbLine::cast(e);
            const CString on = e->layer();
            if (line != nullptr && on.CompareNoCase(layer) == 0)
                lengths.push_back(line->startPoint().distanceTo(line->endPoint()));
            e->close();
        }
        delete it;
        record->close();
        std::sort(lengths.begin(), lengths.end());
        return lengths;
    }
    size_t TempFiles() {
        const auto folder = suitetest::Native(std::wstring(roadtest::kProject) + L"\\kvvrtemp");
        if (!std::filesystem::exists(folder)) return 0;
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            (void)entry;
            ++count;
        }
        return count;
    }
    AcDbObjectIdArray m_pieces;
    CRoadStake m_road;
    planworks::CCutStyle m_style;
    AcDbObjectId m_tree, m_hedge;
};

} // namespace sheettest
