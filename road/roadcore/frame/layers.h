// Layers from the layer standard, entity creation and layer changes, groups,
// extended records in an object's extension dictionary, extended-data
// applications on entities, GUID texts, and two numeric helpers. All work on
// the working database on the host's UI thread.
//
// The layer standard is the tables "kvvrtcgl", "YUXLayer" and "PELVALayer"
// of setupdesk.mdb in the user settings folder (copied from the
// installation's "sys" folder when missing), searched in that order; a row is
// (name, meaning, colour, line type, line weight[, module]). "YUXLayer" and
// "PELVALayer" keep their weights in hundredths of a millimetre; FindLayer
// answers millimetres for every table. Found names are cached (upper case)
// until ClearLayerMap.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/dltools.h" // KV::Interpolation, the road data library's

#include "base/wintypes.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbEntity;
class AcDbObject;

namespace DL {

// 1 found (outputs set), -1 not in the standard or no database file, 0 the
// database could not be opened (outputs untouched).
int FindLayer(const wchar_t* name, CString& linetype, int& colour, double& weight);
// Creates (or takes) the layer with the standard's line type, colour and
// weight, current when asked. False when the layer is not in the standard or
// the standard cannot be read.
bool MakeLayer(const wchar_t* name, bool makeCurrent);
// The layer a drawing step draws on: made from the standard (MakeLayer), or
// the drawing's own layer of that name when the standard cannot give it
// (made current when asked). When the drawing has no such layer either, it
// says so on the command line and answers false: the step draws nothing
// rather than put its entities on another layer.
bool MakeDrawingLayer(const wchar_t* name, bool makeCurrent);
// Weight in millimetres; 0, negative or below 0.01 gives the default weight.
bool SetLayerLineWeight(const wchar_t* name, double weight);
void ClearLayerMap();
// Colour 1 to 255 is set, others leave the colour. The status of the last
// step that ran.
Acad::ErrorStatus SetToLayer(AcDbObjectId& entity, const wchar_t* layer, unsigned short colour);
// Exact (case-sensitive) name.
bool GetLinetypeObjectId(const wchar_t* name, AcDbObjectId& id);
// An open lightweight polyline of constant width in model space; nothing for
// fewer than two points.
void CreatePline(AcGePoint3d from, AcGePoint3d to, double& width, const wchar_t* layer, AcDbObjectId& id);
void CreatePline(const AcGePoint3dArray& points, double& width, const wchar_t* layer, AcDbObjectId& id);
// Appends the non-null entities to model space and closes them; one id a
// non-null entity (null when its append failed).
Acad::ErrorStatus AddToModelSpace(const AcArray<AcDbEntity*>& entities, AcDbObjectIdArray& ids);
// A null name makes an anonymous group.
bool CreateGroup(AcDbObjectIdArray& entities, const wchar_t* name, AcDbObjectId& groupId);
// Appends the groups holding the object; true when `groups` is not empty.
bool GroupBelongTo(AcDbObject* object, AcDbObjectIdArray& groups);

// Extended records of the owner's extension dictionary. The object forms
// take an open owner (for write when writing or removing). ReadXRecord's
// list is the caller's. RemoveXRecord takes the entries whose key matches
// exactly out of the dictionary.
bool WriteXRecord(const resbuf* data, AcDbObject* owner, const wchar_t* key);
bool WriteXRecord(const resbuf* data, AcDbObjectId& owner, const wchar_t* key);
resbuf* ReadXRecord(AcDbObject* owner, const wchar_t* key);
resbuf* ReadXRecord(AcDbObjectId& owner, const wchar_t* key);
bool RemoveXRecord(AcDbObject* owner, const wchar_t* key);
bool RemoveXRecord(AcDbObjectId& owner, const wchar_t* key);

// Extended-data applications matching a wild-card pattern.
bool IsHaveApp(const ads_name entity, CString pattern);
bool IsHaveApp(AcDbObjectId entity, CString pattern);
// Removes the first matching application's data (drafting's KV_KZSJXZ).
bool DelXApp(const ads_name entity, CString pattern);
bool DelXApp(AcDbObjectId entity, CString pattern);

CString NewGUIDStr();
CString GUIDToStr(const GUID& guid);
// The null GUID for a text that does not parse.
GUID StrToGUID(const wchar_t* text);

// Shoelace area of the closed polygon (z ignored); 0 below three points.
double CalcArea(const AcGePoint3dArray& points);

} // namespace DL

namespace KV {

// The object-id forms of drafting's entity data readers.
bool EntGetData(AcDbObjectId entity, short code, CString& out, const wchar_t* app = L"");
bool EntGetData(AcDbObjectId entity, short code, int& out, const wchar_t* app = L"");
bool EntGetData(AcDbObjectId entity, short code, long& out, const wchar_t* app = L"");
bool EntGetData(AcDbObjectId entity, short code, double& out, const wchar_t* app = L"");
bool EntGetData(AcDbObjectId entity, short code, double (&out)[3], const wchar_t* app = L"");
// The pattern in, the first matching application's name out.
bool GetEntAppName(AcDbObjectId entity, CString& app);

} // namespace KV

#pragma GCC visibility pop
