// The fixture of the module's tests: the road product's project with one
// drawing, small curves drawn at survey coordinates (offsets from kX0, kY0)
// on a layer of the test's choice, extended data written as a chain and
// references of an empty block "MARK" (number markers, cell markers).
#pragma once

#include "roadtest/projecttest.h"

#include "testkit/blockdata.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace celltest {

inline constexpr double kX0 = 500000.0;
inline constexpr double kY0 = 3000000.0;

// A point kX0 + x, kY0 + y.
inline AcGePoint3d At(double x, double y, double z = 0.0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

class SearchTest : public roadtest::ProjectTest {
protected:
    // The system settings without "AreaSearchTol": the search's defaults.
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[Waste-All]\r\n"); }

    AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
        if (layer != nullptr) {
            EnsureTestLayer(layer);
            entity->setLayer(layer);
        }
        AcDbObjectId id;
        if (KV::Append(entity, id) != Acad::eOk) {
            delete entity;
            ADD_FAILURE() << "the entity was not added";
            return id;
        }
        entity->close();
        return id;
    }
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"GRID") {
        return Post(new AcDbLine(a, b), layer);
    }
    // An arc about the centre from angle a0 to a1 (counter-clockwise).
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double a0, double a1,
                     const wchar_t* layer = L"GRID") {
        return Post(new AcDbArc(centre, radius, a0, a1), layer);
    }
    // A polyline through the points (plan), closed when asked.
    AcDbObjectId Polyline(std::initializer_list<AcGePoint3d> points, bool closed = false,
                          const wchar_t* layer = L"GRID") {
        auto* pline = new AcDbPolyline;
        unsigned int i = 0;
        for (const AcGePoint3d& p : points)
            pline->addVertexAt(i++, AcGePoint2d(p.x, p.y));
        pline->setClosed(closed);
        return Post(pline, layer);
    }
    // Replaces the entity's data of the chain's application (the chain's
    // first item).
    static void AddXData(AcDbObjectId id, resbuf* data) {
        ASSERT_TRUE(suitetest::SetXData(id, data));
    }
    // The empty block "MARK", made at the first call.
    AcDbObjectId MarkerBlock() {
        return suitetest::EmptyBlock(Db(), L"MARK");
    }
    // A reference of "MARK" at the point on the layer.
    AcDbObjectId MarkAt(const AcGePoint3d& at, const wchar_t* layer) {
        return Post(new AcDbBlockReference(at, MarkerBlock()), layer);
    }
    static void Erase(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
    // The module's system blocks in the installation.
    static void InstallSystemBlocks() {
        const auto to = suitetest::Native(L"T:\\Road\\commres\\block\\jsckd.dwg");
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(suitetest::SourceRoot() /
                                       "design/cellnumbers/data/commres/block/jsckd.dwg",
                                   to, std::filesystem::copy_options::overwrite_existing);
    }
    // The items of the entity's data of the application after its name, as
    // text: strings as they are, whole numbers in decimal, reals with %g,
    // points as "x y z" with three decimals.
    static std::vector<std::wstring> XData(AcDbObjectId id, const wchar_t* app) {
        std::vector<std::wstring> items;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return items;
        modulekit::RbChain data(entity->xData(app));
        entity->close();
        for (const resbuf* rb = data ? data->rbnext : nullptr; rb != nullptr && rb->restype != 1001;
             rb = rb->rbnext) {
            if (rb->restype == 1000 || rb->restype == 1002 || rb->restype == 1005) {
                items.emplace_back(rb->resval.rstring != nullptr ? rb->resval.rstring : L"");
                continue;
            }
            wchar_t text[128] = {};
            if (rb->restype == 1010)
                std::swprintf(text, 128, L"%.3f %.3f %.3f", rb->resval.rpoint[0], rb->resval.rpoint[1],
                              rb->resval.rpoint[2]);
            else if (rb->restype == 1040)
                std::swprintf(text, 128, L"%g", rb->resval.rreal);
            else if (rb->restype == 1070)
                std::swprintf(text, 128, L"%d", static_cast<int>(rb->resval.rint));
            items.emplace_back(text);
        }
        return items;
    }
    // The applications of the entity's data, in order.
    static std::vector<std::wstring> Apps(AcDbObjectId id) {
        std::vector<std::wstring> apps;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return apps;
        modulekit::RbChain data(entity->xData(nullptr));
        entity->close();
        for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1001) apps.emplace_back(rb->resval.rstring);
        return apps;
    }
    static std::wstring HandleOf(AcDbObjectId id) {
        wchar_t text[32] = {};
        id.handle().getIntoAsciiBuffer(text, 32);
        return text;
    }
    void EnsureTestLayer(const wchar_t* layer) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        if (!table->has(layer)) {
            table->close();
            AddLayer(layer);
            return;
        }
        table->close();
    }
};

} // namespace celltest
