// What the road layout drawing's tests share: the suite installed (its
// scenery and elevation mark blocks), the project's design elevation line
// setting, layouts of boards at 1:1000 with factors 1 (a drawing unit is a
// section metre), and the drawn texts, block references and polylines.
#pragma once

#include "sectionwork/structures/structfile.h"

#include "roadtest/projecttest.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace layouttest {

// The base lies at survey size, half a million and three million units out, so an entity placed
// from the origin instead of the given base point lands far off and a position check shows it.
inline constexpr double kBaseX = 500000, kBaseY = 3000000;
// Doubles near 3000000 lie about 4.7e-10 apart, so 1e-6 leaves room for rounding in sums at this
// base and still catches a real offset. Polylines also compares widths with it.
inline constexpr double kLayoutTol = 1e-6;
// Stored without a closing backslash; RemoveInstalled puts one between it and the relative path.
inline constexpr const wchar_t* kSuite = L"T:\\Suite";

// An aggregate filled by position: name and width have no default, the later fields may be left
// off from the end. To give a thickness, slope and step must be written too.
struct Board {
    const wchar_t* name;
    double width;
    double slope = 0;
    double step = 0; // the stored 高差: the step at the board's outer edge
    double thickness = 0;
    const wchar_t* slopeType = L"单坡";
};

// Turns the rows into stored boards, keeping their order. The list runs from the road's middle
// outward, because the first row becomes the board marked as first.
inline CArray<CHDMBKData, CHDMBKData&> Boards(std::initializer_list<Board> innermostFirst) {
    CArray<CHDMBKData, CHDMBKData&> boards;
    for (const Board& row : innermostFirst) {
        CHDMBKData board;
        board.m_strName = row.name;
        board.m_dWidth = row.width;
        board.m_dCrossSlope = row.slope;
        board.m_dHeightDiff = row.step;
        board.m_dThickness = row.thickness;
        board.m_strSlopeType = row.slopeType;
        board.m_strLeftKerb.Empty();
        board.m_strRightKerb.Empty();
        // Must come before Add: the array is empty just for the first row. With two rows the flags
        // are true, false; after Add the test would give false for both.
        board.SetFirst(boards.IsEmpty());
        boards.Add(board);
    }
    return boards;
}

// Both sides are listed from the middle outward, so the right side is not written as it would be
// read across the road. The kind goes to SetDrawType unchanged.
inline CHDMView Layout(int kind, std::initializer_list<Board> left, std::initializer_list<Board> right) {
    CHDMView view;
    view.SetName(L"三幅路");
    view.SetDrawType(kind);
    view.SetLeftBK(Boards(left));
    view.SetRightBK(Boards(right));
    return view;
}

inline AcGePoint3d Base() {
    return AcGePoint3d(kBaseX, kBaseY, 0);
}

// Every entity of the drawing erased.
inline void EraseAll(AcDbDatabase* db) {
    for (const AcDbObjectId& id : suitetest::Entities(db)) {
        AcDbEntity* entity = nullptr;
        // ASSERT_EQ returns from this helper alone: the failure is recorded, but the calling test
        // goes on with the remaining entities still in place.
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        // An entity open for write cannot be opened again until it is closed, and erasing does not
        // close it.
        entity->close();
    }
}

// Holds copies, so it stays usable after the block record it was read from is closed.
struct Reference {
    std::wstring block;
    AcGePoint3d at;
    AcDbObjectId id;
};

class LayoutDrawTest : public roadtest::ProjectTest {
protected:
    // The section has its header but no keys here; DesignLine writes the keys into the project's
    // own file.
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[设计高程线位置]\r\n"); }
    // A fatal failure in any of these steps keeps the test body from running. The base class goes
    // first, and the suite is installed before ReadAppInfo is called.
    void SetUp() override {
        ProjectTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(kSuite));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
    }
    // The project's design elevation line: its position and 在中分带顶.
    static void DesignLine(int position, int onDivider) {
        // Both keys are written on each call: DesignLine(1, 0) gives 设计高程线=1 and 在中分带顶=0 under the
        // section header.
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=" + std::to_wstring(position) +
                                                        L"\r\n在中分带顶=" + std::to_wstring(onDivider) + L"\r\n");
    }
    static void RemoveInstalled(const std::wstring& relative) {
        // remove returns false when there is no such file, so a wrong relative path fails here
        // instead of leaving the block installed unnoticed.
        ASSERT_TRUE(std::filesystem::remove(suitetest::Native(std::wstring(kSuite) + L"\\" + relative)));
    }
    // The qualified name is needed: inside the class, EraseAll finds this member, which takes no
    // argument.
    void EraseAll() { layouttest::EraseAll(Db()); }
    // The texts in drawing order, of the colour when it is given.
    static std::vector<std::wstring> Texts(AcDbDatabase* db, int color = -1) {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(db, [&](const AcDbText& text) {
            // A negative colour means no filter. Zero could not serve for that, since index 0 is
            // ByBlock.
            if (color < 0 || text.colorIndex() == color) texts.push_back(text.textStringConst());
        });
        return texts;
    }
    static std::vector<std::wstring> DimensionTexts(AcDbDatabase* db) {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbDimension>(
            db, [&](const AcDbDimension& dim) { texts.push_back(dim.dimensionText().kwszPtr()); });
        return texts;
    }
    static std::vector<Reference> References(AcDbDatabase* db) {
        std::vector<Reference> found;
        suitetest::ForEachEntity<AcDbBlockReference>(db, [&](const AcDbBlockReference& reference) {
            AcDbBlockTableRecord* record = nullptr;
            // A reference whose block record does not open is left out, so the result can be
            // shorter than the number of references.
            if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            // The name pointer belongs to the record, so it is copied into the wstring before the
            // record is closed.
            found.push_back({name, reference.position(), reference.objectId()});
            record->close();
        });
        return found;
    }
    // Keeps the order and repeats of References: a block inserted twice is listed twice.
    static std::vector<std::wstring> BlockNames(AcDbDatabase* db) {
        std::vector<std::wstring> names;
        for (const Reference& reference : References(db))
            names.push_back(reference.block);
        return names;
    }
    // Whether the reference carries a clip.
    static bool Clipped(const AcDbObjectId& id) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
        // Just the id is kept, so the reference can be closed before the dictionary is opened. The
        // id is null when the reference has no extension dictionary.
        const AcDbObjectId extension = reference->extensionDictionary();
        reference->close();
        AcDbDictionary* dictionary = nullptr;
        if (extension.isNull() || acdbOpenObject(dictionary, extension, AcDb::kForRead) != Acad::eOk) return false;
        AcDbObjectId filters;
        // A clip is kept in an ACAD_FILTER dictionary below the extension dictionary. The key's
        // presence decides; its contents are not looked at.
        const bool has = dictionary->getAt(L"ACAD_FILTER", filters) == Acad::eOk;
        dictionary->close();
        return has;
    }
    // The polylines of the width in drawing order: their vertices.
    static std::vector<std::vector<AcGePoint3d>> Polylines(AcDbDatabase* db, double width) {
        std::vector<std::vector<AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbPolyline>(db, [&](const AcDbPolyline& line) {
            double start = 0, end = 0;
            // The start width of the first segment stands for the whole polyline; later segments
            // and end widths are not compared.
            line.getWidthsAt(0, start, end);
            // Returns from the callback, so this polyline is skipped and the walk continues.
            if (std::fabs(start - width) > kLayoutTol) return;
            std::vector<AcGePoint3d> points;
            for (unsigned int k = 0; k < line.numVerts(); ++k) {
                AcGePoint3d point;
                line.getPointAt(k, point);
                points.push_back(point);
            }
            lines.push_back(points);
        });
        return lines;
    }
};

} // namespace layouttest
