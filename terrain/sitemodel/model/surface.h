// Surfaces: the surface root, the triangulated (TIN) surface and the surface
// style, whose triangles component the drawing initialisation sets up.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

class CCivilDbSurface : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSurface, 1);
    CCivilDbSurface() = default;
    ~CCivilDbSurface() override = default;
};

class CCivilDbSurfaceTin : public CCivilDbSurface {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSurfaceTin, 1);
    CCivilDbSurfaceTin() = default;
    ~CCivilDbSurfaceTin() override = default;
    CCivilDbSurfaceTin(const CCivilDbSurfaceTin&) = delete;
    CCivilDbSurfaceTin& operator=(const CCivilDbSurfaceTin&) = delete;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbSurfaceStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSurfaceStyle, 1);
    CCivilDbSurfaceStyle() = default;
    ~CCivilDbSurfaceStyle() override = default;

    const Tarvel::CDisplayComponent& GetTriangles() const { return m_triangles; }
    // Replaces the triangles component (write access).
    void SetTriangles(const Tarvel::CDisplayComponent& component);

    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_triangles;
};

#pragma GCC visibility pop
