// The road creation and editing commands of the LISP table besides
// `delroad`: `bzhdm` (the standard cross-section designer filled from a
// road), `hzdl` (the road drawing dialog), `xzdl` (picked lines made a road
// centre line for the line-to-road dialog), `planworks_luwangzhuanlu` (a
// network of lines made roads), `planworks_lwcrossproc` (the crossings of a
// road network) and `dl_changeroadinfo` (a road's information).
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

int StandardSectionFn();  // (bzhdm [ename pt])
int RoadDrawingFn();      // (hzdl)
int LinesToRoadFn();      // (xzdl)
int NetworkToRoadsFn();   // (planworks_luwangzhuanlu)
int NetworkCrossingsFn(); // (planworks_lwcrossproc)
int ChangeRoadInfoFn();   // (dl_changeroadinfo [ename])

} // namespace planworks

#pragma GCC visibility pop
