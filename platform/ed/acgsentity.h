// An entity shown in a view of the graphics manager's class factory: the
// views take drawables, the entity draws itself through this wrapper.
#pragma once

#include "gi/acgi.h"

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

} // namespace acgs
