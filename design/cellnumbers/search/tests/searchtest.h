// The fixture of the region search's tests: the road product's project with
// one drawing, and small curves drawn at survey coordinates (offsets from
// kOrigin) on a layer of the test's choice.
#pragma once

#include "roadtest/projecttest.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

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
