// The fixture of the module's tests: the road product's project with one
// drawing, small curves drawn at survey coordinates (offsets from kX0, kY0)
// on a layer of the test's choice, extended data written as a chain and
// references of an empty block "MARK" (number markers, cell markers).
#pragma once

#include "roadtest/projecttest.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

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
        modulekit::RbChain owned(data);
        acdbRegApp(owned->resval.rstring);
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->setXData(owned.get());
        entity->close();
    }
    // The empty block "MARK", made at the first call.
    AcDbObjectId MarkerBlock() {
        AcDbBlockTable* table = nullptr;
        AcDbObjectId id;
        if (Db()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
        if (table->getAt(L"MARK", id) != Acad::eOk) {
            auto* block = new AcDbBlockTableRecord();
            block->setName(L"MARK");
            table->add(id, block);
            block->close();
        }
        table->close();
        return id;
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
        std::filesystem::copy_file(suitetest::SourceRoot() / "design/cellnumbers/data/commres/block/jsckd.dwg", to,
                                   std::filesystem::copy_options::overwrite_existing);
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
