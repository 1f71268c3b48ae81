// The entity kinds that take a drawing stream's thickness, and setting it on
// them: one list for the display and explode streams.
#pragma once
#pragma GCC visibility push(default)

class AcDbEntity;

namespace Tarvel {

// Lines, arcs, circles, lightweight polylines, texts and solids.
bool TakesThickness(const AcDbEntity* entity);
// Sets the thickness on an entity of those kinds; others are left alone.
void SetThickness(AcDbEntity* entity, double thickness);

} // namespace Tarvel

#pragma GCC visibility pop
