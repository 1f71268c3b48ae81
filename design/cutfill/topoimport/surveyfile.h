// A survey drawing read for the topographic import: the file into a side
// database (not the current drawing), its layers with their colours, and
// the entities of one layer that an import type takes (points by their z,
// lightweight contours by their start's z, old-style 2-D contours converted
// to lightweight ones, everything for "直接导入").
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbEntity;

namespace cutfill {

inline constexpr const wchar_t* kImportPoints = L"自然标高点";
inline constexpr const wchar_t* kImportContours = L"自然等高线";
inline constexpr const wchar_t* kImportDirect = L"直接导入";

// The drawing file in a new side database; the read's status.
Acad::ErrorStatus ReadSurvey(const wchar_t* path, std::unique_ptr<AcDbDatabase>& db);

struct SurveyLayer {
    CString name;
    int colour = 0;
};
// The layers in table order; false when the table cannot be opened.
bool SurveyLayers(AcDbDatabase* db, std::vector<SurveyLayer>& layers);

// What a range test takes: every z when not `check`, else minimum <= z <=
// maximum.
struct ElevationRange {
    bool check = false;
    double minimum = 0;
    double maximum = 0;
    bool Takes(double z) const { return !check || (minimum <= z && z <= maximum); }
};

// The model-space entities on `layer` (letter case ignored) that `type`
// takes: their ids appended to `listed`, converted contours (new, in no
// database, the caller's) to `converted`. False when model space cannot be
// opened.
bool SurveyEntities(AcDbDatabase* db, const CString& layer, const CString& type, const ElevationRange& range,
                    AcDbObjectIdArray& listed, std::vector<std::unique_ptr<AcDbEntity>>& converted);

} // namespace cutfill

#pragma GCC visibility pop
