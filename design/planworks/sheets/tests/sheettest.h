// Small helpers of the sheet tests: an entity's handle as the scripts name
// it, a text looked for in the transcript, texts of a string list, and the
// A3 border of the border catalogue installed for the sheets' frames.
#pragma once

#include "plantest.h"

#include "roadcore/frame/bordermanager.h"

#include "testkit/sandbox.h"

#include <filesystem>
#include <memory>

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

// The A3 border "Plan" of the catalogue in the user settings folder: its
// drawing a frame line from (0,0) to (420,297), the drawing area
// (25,287)-(410,10), the page texts at the top right and the stake range at
// the bottom.
inline void InstallA3Border() {
    suitetest::WriteText(std::wstring(roadtest::kUserDir) + L"\\图框\\图框.xml",
                         L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BorderManager>\r\n"
                         L"  <Border Type=\"A3\" Name=\"Plan\" DwgFileName=\"Plan.dwg\" SldFileName=\"Plan.sld\" "
                         L"Using=\"1\"/>\r\n</BorderManager>\r\n");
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
    maker.SetDrawArea(AcGePoint3d(25, 287, 0), AcGePoint3d(410, 10, 0));
    maker.SetTotalPagePt(AcGePoint3d(380, 290, 0));
    maker.SetPageIndexPt(AcGePoint3d(400, 290, 0));
    maker.SetStkRangePt(AcGePoint3d(200, 5, 0));
    maker.SetMinPt(AcGePoint3d(0, 0, 0));
    maker.SetMaxPt(AcGePoint3d(420, 297, 0));
    ASSERT_TRUE(maker.SaveInfo(db.get()));
    ASSERT_EQ(db->saveAs(L"T:\\Road\\Using\\图框\\A3\\Plan.dwg"), Acad::eOk);
}

} // namespace sheettest
