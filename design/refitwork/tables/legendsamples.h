// The legend column's samples: in one cell of a table, an area type as a
// hatched rectangle, a length type as a short line in the type's linetype
// and weight, a unit type as its mark, each in the colour the type's
// objects have in the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/drawtable.h"

#include "mfc/cstring.h"

#include <memory>

class AcDbDatabase;

namespace refitwork {

// The layer groups of the layer standard's rows.
inline constexpr int kAreaLayerGroup = 3;
inline constexpr int kCurveLayerGroup = 4;
inline constexpr int kUnitLayerGroup = 5;

class CRRLegendSamples {
public:
    CRRLegendSamples();
    virtual ~CRRLegendSamples();
    CRRLegendSamples(const CRRLegendSamples&) = delete;
    CRRLegendSamples& operator=(const CRRLegendSamples&) = delete;

    // RoadRebuild.xml and the mark library located and the library read;
    // false after "系统文件被破坏,请重新安装软件!".
    bool Prepare();
    // The sample of the row in the cell with the bottom-left corner, width
    // and height given; nothing for no row or a type the catalogue lacks.
    void DrawSample(const AcGePoint3d& corner, double width, double height, const RRProjectCell* row);
    // The colour index of a type's Color: by layer (256) is the colour of
    // the layer standard's one row of that group and name (0 for none or
    // several). False when the standard cannot be read, or, with
    // `failedQueryFails`, when the query fails.
    bool SampleColour(const CString& colour, const CString& layer, int group, int& index,
                      bool failedQueryFails) const;
    // The drawer's hooks on this object (which must outlive the drawing).
    CRRDrawTable::Hooks Hooks();

private:
    void DrawAreaSample(const AcGePoint3d& corner, double width, double height, const RRProjectCell& row);
    void DrawCurveSample(const AcGePoint3d& corner, double width, double height, const RRProjectCell& row);
    void DrawUnitSample(const AcGePoint3d& corner, double width, double height, const RRProjectCell& row);
    // The row's type in its section; false (traced) when it has none.
    bool TypeExists(const RRProjectCell& row, const wchar_t* section, const wchar_t* traceFormat) const;
    CString Field(const RRProjectCell& row, const wchar_t* section, const wchar_t* field) const;

    CString m_settingsPath;
    CString m_libraryPath;
    std::unique_ptr<AcDbDatabase> m_library;
    double m_scale = 1;
};

} // namespace refitwork

#pragma GCC visibility pop
