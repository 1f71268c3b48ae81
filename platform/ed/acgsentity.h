// An entity or a block definition shown in a view of the graphics manager's
// class factory: the views take drawables, the entities draw themselves
// through these wrappers.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "gi/acgi.h"

#include <vector>

class AcDbEntity;

namespace acgs {

// Draws the entity (not owned; it must stay open while the view shows it).
class EntityDrawable : public AcGiDrawable {
public:
    explicit EntityDrawable(AcDbEntity* entity) : m_entity(entity) {}
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
    bool worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    AcDbEntity* entity() const { return m_entity; }

private:
    AcDbEntity* m_entity;
};

// Draws the entities of a block definition in their order, each opened for
// read while it draws (its database must outlive the view's use of it;
// entities open for write elsewhere are left out).
class BlockDrawable : public AcGiDrawable {
public:
    explicit BlockDrawable(AcDbObjectId block) : m_block(block) {}
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
    bool worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    AcDbObjectId block() const { return m_block; }

private:
    AcDbObjectId m_block;
    std::vector<AcDbObjectId> m_viewportDrawn; // the last world draw's
};

} // namespace acgs

#pragma GCC visibility pop
