// The profile sheet's LISP functions that read a road's data files: the
// ground line (.bgz) and the grade points (.bgs) whole, and both at given
// stakes, each read with the broken chains of the road the project index
// records for the file (the main road's when it records none); and the main
// road's superelevation, widening and geological data. Each sets nil as its
// result first.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace gradeworks::sheetlisp {

// The stake code of the road a data file belongs to: the one the project
// index records, else the main road's (empty when neither is known).
CString RoadOfFile(const CString& path);

// The road's geology and junction records of its composite data, which the
// band functions draw (filled by the structures' data load).
std::vector<ZDM::DZData>& SheetGeology();
std::vector<ZDM::JckData>& SheetJunctions();

// The profile drawing's drawers the sheet functions hand their arguments
// to: the grade label (the segment's two points, the drawing scale, the
// grade, the text height and the mode: 0 percent, 1 per mille, else the
// grade itself), and the structures drawer (made afresh; loaded from the
// ground and design elevation files, false when one does not read; given the
// composite data's structure and join records and the scales; placed at the
// base point with the ruler bottom, the stake range and the ruler height;
// drawn, false when nothing was). The module's shell puts them in place at
// load; a function whose drawer is missing draws nothing.
struct SheetDrawers {
    void (*gradeLabel)(const AcGePoint2d& p1, const AcGePoint2d& p2, double scale, double grade, double height,
                       int mode, AcDbObjectIdArray& ids) = nullptr;
    void (*resetStructures)() = nullptr;
    bool (*readGround)(const CString& path) = nullptr;
    bool (*readDesign)(const CString& path) = nullptr;
    void (*setFormationData)(const ZDM::CXMLReadDZGZ& data) = nullptr;
    void (*setScale)(double horizontal, double vertical) = nullptr;
    void (*placeStructures)(const AcGePoint3d& base, double rulerBottom, double startStake, double endStake,
                            double rulerHeight) = nullptr;
    bool (*drawStructures)(AcDbObjectIdArray& ids) = nullptr;
};
// Puts the drawers in place and gives back what was there.
SheetDrawers SetSheetDrawers(const SheetDrawers& drawers);

} // namespace gradeworks::sheetlisp

// (arx_readbgz path): ((stake elevation [second-elevation]) ...).
int ArxReadbgzFn();
// (arx_readbgs path): a record of sixteen values a grade point (flags, index,
// stake, elevation, radius, neighbours, E, T, curve range, grade change);
// nil with a message when two points share a stake.
int ArxReadbgsFn();
// (arx_calsjbg (list path stake ...)): ((stake grade-line-elevation
// curve-correction) ...), one a number after the path.
int ArxCalsjbgFn();
// (arx_calzrbg (list path stake ...)): the ground record at each number
// after the path, ((stake elevation [second-elevation]) ...); nil for a
// ground line without points.
int ArxCalzrbgFn();
// The main road's data, no arguments. (zdm_getcgzh): ((d s1 ... s6) ...), a
// complete block of the superelevation file each; (zdm_getjkzh):
// (((s1 ... s4) (w1 ... w6)) ...), a complete block of the widening file
// each; both RTERROR without a project, main road, file or readable file.
// Stakes in broken-chain text are taken through the main road's chains.
// (zdm_getdzgkdata): ((start end text) ...) of the composite data's
// geology, nil without.
int ZdmGetcgzhFn();
int ZdmGetjkzhFn();
int ZdmGetdzgkdataFn();
// (zdm_jck hscale vscale base ruler-base file ruler-elevation number start
// end height ((stake directions) ...)): a junction sketch at each crossing
// (the directions its long arms) with its numbered label from the design
// line, and the plan band's base line; the next junction number. The usage
// text and RTERROR on a wrong argument, nothing drawn.
int ZdmJckFn();
// (zdm_drawscale pt len fac hs vs): the sheet's scale symbol with its two
// scale texts on "纵断_表头"; nil, RTERROR without a word on a wrong
// argument.
int ZdmDrawscaleFn();
// (zdm_cgt pt start end width hscale vscale pad decimals): the main road's
// superelevation diagram band; RTERROR with the argument's message.
int ZdmCgtFn();
// (zdm_dimzrxsjx _ ground design): "设计线" and "自然线" on leaders from the
// two lines at the ground line's middle, the upper line's rising, each
// leader with its text a group; RTERROR, nothing drawn, when a line misses
// that vertical.
int ZdmDimzrxsjxFn();
// (zdm_drawdzgk P h _ xs _ d e): the geology band from d to e below P, a
// compartment a record with its text; the band's bottom-left corner.
int ZdmDrawdzgkFn();
// (zdm_drawjck (points) P W layer height xs): a bracket with two notes over
// each junction range the stake and elevation points reach; the points
// outside the ranges.
int ZdmDrawjckFn();
// (dl_dimpd p1 p2 scale grade height mode): the grade label of the
// segment; "\n参数错!!" on a wrong argument.
int DlDimpdFn();
// (zdm_initformationdata (list ground design composite hscale vscale)): the
// structures drawer made afresh and loaded, the geology and junction
// records taken; RTERROR, all left empty, when a file does not read.
int ZdmInitformationdataFn();
// (zdm_drawformation (list pt start end bottom height)): the structures
// drawn; RTERROR with the argument's message, or when nothing was drawn.
int ZdmDrawformationFn();

#pragma GCC visibility pop
