// The ground-file conversions of the data-transfer wizard: HintCAD's and
// the institute's ground files and EICAD's ground and vertical curve files
// (the CDTManager members ConvertHintCad, ConvertInstitute, ReadZdxFile and
// ConvertEicad), and what they share.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace workbench {

// The road name of a HintCAD or institute file: its file name (after the
// last backslash or slash) without its extension (from the last full
// stop); a name without a full stop is the whole name.
CString RoadNameOfFile(const CString& path);
// The road name of an EICAD file: the path up to its last full stop (the
// default "Eicad" without one), then without its folder.
CString RoadNameOfEicad(const CString& path);

// The log of a .zdx file's faults: "zdxErr.log" in the project folder.
CString ZdxErrorLog();
// The log of an EICAD .dmx file's faulty lines: "dmxErr.log" in the
// project folder.
CString DmxErrorLog();
// The log of an EICAD .hdx file's faulty side lines: "hdxErr.log" in the
// project folder.
CString HdxErrorLog();
// The log of an EICAD .sqx's faulty lines, "sqxErr.log" in the project folder.
CString SqxErrorLog();

// The stakes of a ground line's lines or rows left out whose stake read
// (`refused`) that no point of `points` stands at (within road::kSameStake):
// a section there would take its centre from the points either side instead
// of its own. The TDL workbooks' conversion uses them too.
CArray<double, double> RefusedStakes(const CArray<double, double>& refused, const ZDM::CBgzDataArray& points);
// Whether the stake is one of `stakes`, within road::kSameStake.
bool AmongStakes(const CArray<double, double>& stakes, double stake);

} // namespace workbench

#pragma GCC visibility pop
