// Region definition: numbered regions of an earthwork grid drawing, one
// after another. The host's boundary command traces a closed boundary around
// a picked point; once the user has confirmed it and given it a number, the
// boundary goes onto "PP-TF-BJ" tagged with the region name, its exploded
// pieces carry "BH" data naming the region, a number marker goes onto
// "PP-TF-BH" and the grid lines the user selects onto "PP-TF-WG", tagged
// with the region name. Each attempt lies between undo marks, so a region
// that is not finished never stays in the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "drafting/layerinfo.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <span>
#include <vector>

namespace cellnumbers {

// The five earthwork layers in the order they are made (the last is current
// afterwards).
inline constexpr const wchar_t* kEarthworkLayers[] = {L"PP-TF-BJ", L"PP-TF-WG", L"PP-TF-DTQ", L"PP-TF-PT",
                                                      L"PP-TF-BH"};

using LayerStates = std::vector<layerInfo::layerStruct>;

// One record a layer of the drawing (erased ones left out): its name and its
// off, frozen and locked flags.
void SaveLayerStates(LayerStates& states);
// Gives every layer of the drawing the flags of the first saved record of
// its name (without regard to case); layers made since are left alone.
void RestoreLayerStates(const LayerStates& states);
// Every layer named (without regard to case) is turned on, every other one
// off.
void ShowOnlyLayers(std::span<const wchar_t* const> names);

// Runs the host's boundary command on the entities around the point; the
// new entity, once the user has taken it as the boundary, in boundary. False
// when the drawing is empty, nothing is given, no boundary is made, or the
// user refuses it (then it is erased).
bool MakeBoundaryAtPoint(const AcDbObjectIdArray& selection, const AcGePoint3d& point,
                         AcDbObjectId& boundary);
// Inserts the region's number marker at the point on the layer: an
// anonymous block with a circle of radius scale / 100 (1000 when the drawing
// has no scale) and the number 1.2 × as high at its centre. False when the
// block or the reference cannot be made.
bool MarkRegionNumber(const wchar_t* layer, const AcGePoint3d& point, int number, AcDbObjectId& marker);

// The definition loop of "cellnumbers_dywg" until Enter or Esc at the point
// prompt; the layers and their states are back as they were at its end.
void DefineRegions();

} // namespace cellnumbers

#pragma GCC visibility pop
