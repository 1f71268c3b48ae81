// A drawing of a road's cross-sections filled from the road's files, as the
// calculate-and-draw dialog fills it before it draws: the project index's
// files of the road read into a CHdmDraw, and the drawing job made for a
// stake range, a layout and a base point.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/sectiondraw/batchunit.h"
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// What one drawing run asks for.
struct HdmDrawRequest {
    CString stakeCode;
    // The stakes to draw from the ground file: its own sections when empty,
    // else the ground at each of these stakes (stored or interpolated).
    CArray<double, double> stakes;
    double start = 0; // the job's stake range, continuous stakes
    double end = 0;
    int mode = BatchUnit::kSheets;
    int frameKind = 3; // the sheet size, A0 to A4
    AcGePoint3d basePoint;
    bool elementOption = false; // the drawing option of the run
};

// The project index's files of the road in the job's order (ground: the
// cross-section ground file, else the profile ground file); "" for none.
void GetHdmSourceFiles(const wchar_t* stakeCode, HdmSourceFiles& files);

// Fills the drawing with the road's data from the files given, as below
// (the request's stakes, stake code and drawing option used, nothing of the
// job).
bool LoadHdmSources(const HdmSourceFiles& files, const HdmDrawRequest& request, CHdmDraw& draw,
                    CString& message);

// Fills the drawing with the road's data and the job with the request and
// the road's files. Before anything is read the files are checked: a
// missing ground, design elevation, section, slope result or earthwork file
// and a design elevation file other than ".bgs" or ".xls", a slope result
// file other than ".hdr" and an earthwork file other than ".ewk" or ".xls"
// give false with the run's message. A required file that does not read
// gives false with its message ("" when the run says nothing: a ground file
// of another kind, no ground at a stake asked for, an earthwork file that
// does not read). Superelevation and widening files that do not fit the
// sections are left out; the soil replacement, composite profile and
// benching files are read when they are there. The job gets a new batch
// id, the range, the layout, the frame kind, the base point and, for
// sheets, the adaptive switch of the settings ("自适应出图").
bool FillHdmDraw(const HdmDrawRequest& request, CHdmDraw& draw, BatchUnit& job, CString& message);

#pragma GCC visibility pop
