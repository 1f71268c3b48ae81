// The drawing the area tests work on, at survey coordinates (x0 = 500000,
// y0 = 3000000), and the saved DXF read back:
//
//   ring      lines and a half circle: (0,0)-(20,0), arc about (20,5) r 5
//             to (20,10), (20,10)-(0,10), (0,10)-(0,0); area 200 + 12.5π
//   closedA   polyline 10 × 5 at (40,0); area 50
//   closedB   polyline triangle (60,0) (66,0) (60,4); area 12
//   open      polyline (80,0) (90,0) (90,5), not closed
//   circle    about (110,5) r 3 with data of "OTHERAPP"; area 9π
#pragma once

#include "rebuildtest.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/objects/areadef.h"

#include "drafting/cadvar.h"

#include "roadcore/frame/cadview.h"
#include "testkit/blockdata.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace areatest {

// At and Pick add this origin, so tests can use small coordinates while the drawing holds large
// ones, where lost precision would show.
inline constexpr double kX0 = 500000.0;
inline constexpr double kY0 = 3000000.0;
// The 20 × 10 rectangle gives 200 and the half circle of radius 5 gives 25π / 2 = 12.5π.
inline constexpr double kRingArea = 200.0 + 12.5 * std::numbers::pi;
inline constexpr double kClosedAArea = 50.0;
inline constexpr double kCircleArea = 9.0 * std::numbers::pi;

inline AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}
// A point answer at (x, y) of the fixture.
inline std::wstring Pick(double x, double y) {
    // to_wstring writes six decimals, so Pick(5, 5) gives "500005.000000,3000005.000000".
    return std::to_wstring(kX0 + x) + L"," + std::to_wstring(kY0 + y);
}

// One extended-data item as saved: its group code and its text (numbers
// as the DXF holds them are kept as reals).
struct Item {
    // SavedEntities fills text for codes 1000 and 1005 and real for 1040 and 1070. An item with
    // another code keeps its code alone, so it still holds its place in the list.
    short code = 0;
    std::wstring text;
    double real = 0;
};

// An entity of the saved drawing.
struct Saved {
    // This is the runtime class name, not the DXF entity name.
    std::wstring kind; // "AcDbPolyline", "AcDbHatch" ...
    std::wstring handle;
    std::wstring layer;
    int colour = -1;
    // Keyed by application name, with the items in the order in which they were saved.
    std::map<std::wstring, std::vector<Item>> xdata;
    std::wstring pattern; // hatches
    double patternScale = 0;
    double patternAngle = 0;
    // The index counts from 0 among items of the same code only, because index-- runs just when
    // the code matches. For RRArea data, code 1000 with index 0 is the type name and index 1 its
    // identifier, whatever stands between them. The pointer is into this object and lasts no
    // longer than it does.
    const Item* Find(const wchar_t* app, short code, int index) const {
        auto it = xdata.find(app);
        if (it == xdata.end()) return nullptr;
        for (const Item& item : it->second)
            if (item.code == code && index-- == 0) return &item;
        return nullptr;
    }
};

class AreaTest : public rebuildtest::RebuildTest {
protected:
    void SetUp() override {
        RebuildTest::SetUp();
        // The catalogue is on disk before the module is loaded, so no command can run without it
        // unless a test removes it.
        WriteCatalogue();
        ASSERT_EQ(acedArxLoad(L"refitwork"), RTNORM) << acrxDynamicLinker->lastError();
        AddLayer(L"RR-PAVE");
        AddLayer(L"RR-WALK");
        // The pieces run end to end. The arc turns anticlockwise from -π/2 to π/2, that is from
        // (20,0) to (20,10), and so closes the gap between the two long lines.
        m_ring = {Post(new AcDbLine(At(0, 0), At(20, 0))),
                  Post(new AcDbArc(At(20, 5), 5, -std::numbers::pi / 2, std::numbers::pi / 2)),
                  Post(new AcDbLine(At(20, 10), At(0, 10))), Post(new AcDbLine(At(0, 10), At(0, 0)))};
        m_closedA = Polyline({At(40, 0), At(50, 0), At(50, 5), At(40, 5)}, true);
        m_closedB = Polyline({At(60, 0), At(66, 0), At(60, 4)}, true);
        m_open = Polyline({At(80, 0), At(90, 0), At(90, 5)}, false);
        m_circle = Post(new AcDbCircle(At(110, 5), AcGeVector3d::kZAxis, 3));
        // Another application's data lets a test see whether a command leaves foreign data alone.
        ASSERT_TRUE(suitetest::SetXData(m_circle, acutBuildList(1001, L"OTHERAPP", 1000, L"keep out", 0)));
        // The window takes in the whole fixture, whose rightmost point is the circle's at x = 113,
        // so that every shape can be picked on screen.
        CadView::CCadView::SetCurrentView(At(-10, -10), At(130, 30), 1);
    }
    void TearDown() override {
        // The module may be absent here, when loading failed or a test unloaded it. It goes before
        // the base class takes down the rest.
        if (acrxDynamicLinker->isModuleLoaded(L"refitwork")) acedArxUnload(L"refitwork");
        RebuildTest::TearDown();
    }

    // Appends the entity to model space, whose database then owns it, and closes it. Left open for
    // write, it could not be opened by the command under test.
    AcDbObjectId Post(AcDbEntity* entity) {
        AcDbBlockTable* table = nullptr;
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        if (Db()->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
            if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) == Acad::eOk) {
                space->appendAcDbEntity(id, entity);
                space->close();
            }
            table->close();
        }
        entity->close();
        return id;
    }
    // Polyline vertices are 2D, so only x and y are taken. The segments are straight, as no bulge
    // is given.
    AcDbObjectId Polyline(std::initializer_list<AcGePoint3d> points, bool closed) {
        auto* pline = new AcDbPolyline;
        unsigned i = 0;
        for (const AcGePoint3d& p : points)
            pline->addVertexAt(i++, AcGePoint2d(p.x, p.y));
        pline->setClosed(closed);
        return Post(pline);
    }
    static std::wstring HandleOf(AcDbObjectId id) {
        // A handle has at most 16 hexadecimal digits, so 20 characters hold it with its
        // terminator.
        wchar_t text[20] = {};
        id.handle().getIntoAsciiBuffer(text);
        return text;
    }

    // The steps of one plv_areadef: the dialog (type row, boxes, OK), the
    // answers after it, and the dialog cancelled the second time.
    void DefineAreas(int row, bool fill, bool deleteSources, const std::vector<std::wstring>& answers) {
        // All steps go into one script, a line each: the type row, the fill box, the sources box,
        // ok, the answers, cancel. An empty answer becomes an empty line, which ends a selection.
        std::wstring steps = L"choose " + std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_TYPES) + L" " +
                             std::to_wstring(row) + L"\n";
        steps += std::wstring(fill ? L"check " : L"uncheck ") +
                 std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_FILL) + L"\n";
        steps += std::wstring(deleteSources ? L"check " : L"uncheck ") +
                 std::to_wstring(refitwork::CRRDefineAreaDlg::IDC_DELETE_SOURCES) + L"\nok\n";
        for (const std::wstring& answer : answers)
            steps += answer + L"\n";
        steps += L"cancel";
        Script(steps);
        EXPECT_EQ(Eval(L"(plv_areadef)"), L"nil");
    }

    // The drawing saved as DXF and read back.
    std::vector<Saved> SavedEntities(const wchar_t* name = L"saved") {
        // A test that saves more than once passes different names, so the files stay apart.
        const std::wstring path = std::wstring(L"T:\\Prj\\") + name + L".dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        // dxfIn needs a database built without the default drawing, hence the false.
        AcDbDatabase reopened(false, true);
        EXPECT_EQ(reopened.dxfIn(path.c_str()), Acad::eOk);
        std::vector<Saved> out;
        for (const AcDbObjectId& id : suitetest::Entities(&reopened)) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            Saved saved;
            saved.kind = entity->isA()->name();
            // DXF keeps the handles, so this text can be compared with HandleOf of an entity in
            // the live drawing.
            saved.handle = HandleOf(id);
            saved.layer = entity->layer().GetString();
            saved.colour = entity->colorIndex();
            // A null name asks for the data of all applications in one chain, which the caller
            // must free.
            resbuf* all = entity->xData(nullptr);
            std::wstring app;
            for (const resbuf* rb = all; rb != nullptr; rb = rb->rbnext) {
                if (rb->restype == 1001) {
                    app = rb->resval.rstring;
                    // The bare lookup creates the entry, so Tagged also finds an application that
                    // has no items.
                    saved.xdata[app];
                    continue;
                }
                Item item{static_cast<short>(rb->restype), L"", 0};
                if (rb->restype == 1000 || rb->restype == 1005) item.text = rb->resval.rstring;
                if (rb->restype == 1040) item.real = rb->resval.rreal;
                if (rb->restype == 1070) item.real = rb->resval.rint;
                saved.xdata[app].push_back(item);
            }
            acutRelRb(all);
            // The cast gives null for anything but a hatch, and the pattern fields then keep their
            // defaults.
            if (auto* hatch = AcDbHatch::cast(entity)) {
                saved.pattern = hatch->patternName();
                saved.patternScale = hatch->patternScale();
                saved.patternAngle = hatch->patternAngle();
            }
            entity->close();
            out.push_back(std::move(saved));
        }
        return out;
    }
    // The pointers lead into the given vector, so it must be a named one that outlives the result,
    // not a temporary.
    static std::vector<const Saved*> Tagged(const std::vector<Saved>& all, const wchar_t* app = L"RRArea") {
        std::vector<const Saved*> out;
        for (const Saved& s : all)
            if (s.xdata.count(app) != 0) out.push_back(&s);
        return out;
    }
    // Gives null when no saved entity has the handle, as after an erase. The comparison is exact,
    // and both sides come from HandleOf or the saved tags.
    static const Saved* ByHandle(const std::vector<Saved>& all, const std::wstring& handle) {
        for (const Saved& s : all)
            if (s.handle == handle) return &s;
        return nullptr;
    }
    // A part of a line is enough, so prompts or line breaks around a message do not matter.
    bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }

    // In drawing order: bottom line, arc, top line, left line.
    std::vector<AcDbObjectId> m_ring;
    AcDbObjectId m_closedA, m_closedB, m_open, m_circle;
};

} // namespace areatest
