// The calculation's ground data and stake lists, shared with the module's
// dialogs, drawing and tables: the kind of a ground file, level ground
// sections from a profile ground file, the ground sections at given stakes,
// the stakes of a stake list file, the stakes at which any input data
// changes, and the polylines of a stake's benching steps.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/cgjkdata.h"
#include "roadstore/dlpoint.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hthnfile.h"
#include "roadstore/slpdata.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zddata.h"

#include "ge/acarray.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"

class AcDbPolyline;
class CBrokenChain;
class CRoadElevTotal;

using StakeList = CArray<double, double>;

// Appends every (x, y) as (x, y, 0) in order (the output is not emptied).
void ToPoint3dArray(const CArray<DL::Point2d, const DL::Point2d&>& points, AcGePoint3dArray& out);

// The project file type of a ground file by the text after its last '.'
// (the whole text without one), any case: "bghn", "bgh", "xls", "xlsx" give
// 8 (cross-section ground), "bgz" 2 (profile ground), anything else 23.
int GetGroundFileType(const wchar_t* path);

// The cross-section ground file (Bghn::ReadBghnFile) appended to
// `sections`: a line or point that does not read is left out and named on
// the command line by the file, its line and word, as the profile ground's
// are, so that the calculation that goes on says what it goes on without.
bool ReadSectionGround(const wchar_t* path, Bghn::BghArray& sections, CBrokenChain* chain);

// Level ground sections from a profile ground file (".bgz", ".xls" or
// ".xlsx", any case): at every ground point's stake a line at its elevation
// from "左侧地形宽" to the left to "右侧地形宽" to the right (section
// "横断面绘制参数" of the project's kvvrcfg.ini, 1 m without them). The
// sections replace `sections`. False, the list unchanged, for a missing,
// unreadable or empty file and another extension; false after a message
// box when the installation has no settings file.
bool LoadGroundData(const wchar_t* path, Bghn::BghArray& sections, CBrokenChain* chain);

// Replaces the model's ground sections by its sections at the stakes (a
// stored one, else interpolated); false, the model untouched, when one
// stake has none.
bool GetBghDataAtStakes(CRoadElevTotal& model, const StakeList& stakes);

// The continuous stakes of the stake list file's lines that are stakes of
// the road (one word, its number plain: CBrokenChain::ReadRowStake), in
// file order (appended); false when the file does not read or no stake
// results.
bool ParseStakeList(const wchar_t* path, StakeList& stakes, CBrokenChain* chain);

// The stakes of the input data, appended; each true when the output is not
// empty. Ground and standard sections, both sides' slope parameter ranges
// (left first), structures' ends, junctions' ends and centres:
bool CollectDataStakes(const Bghn::BghArray& ground, const HDM::CSesDataArray& sections,
                       const HDM::CNewRoadSpd& slopes,
                       const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                       const CArray<ZDM::JckData, const ZDM::JckData&>& junctions, StakeList& out);
// Every control row of every superelevation or widening block:
bool CollectSuperStakes(const CgJk::RoadSuperArray& blocks, StakeList& out);
bool CollectWidenStakes(const CgJk::RoadWidenArray& blocks, StakeList& out);
// Soil replacement ranges' ends:
bool CollectSoilStakes(const HDM::CHthnDataArray& records, StakeList& out);
// All of them on the model's data, then sorted with near-equal values
// (the configured comparison tolerance) dropped.
bool CollectAllDataStakes(const CRoadElevTotal& model, const HDM::CNewRoadSpd& slopes,
                          const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                          const CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                          const HDM::CHthnDataArray& soil, StakeList& out);

// The benching steps of a stake as new polylines (in no drawing): a point
// (offset, elevation, second elevation) is the vertex (base.x + offset ×
// xFactor, base.y + (elevation − datum) × yFactor) and, when the second
// elevation is more than road::kSamePoint away, a second vertex on the same
// vertical. Step lines of one point give none; polylines meeting end to end
// are joined. The polylines the array held are deleted first. False for no
// record or when no polyline results.
bool CreateStepPlines(AcArray<AcDbPolyline*>& polylines, const HDM::StakeStep* record, double xFactor,
                      double yFactor, double datum, const AcGePoint3d& base);

#pragma GCC visibility pop
