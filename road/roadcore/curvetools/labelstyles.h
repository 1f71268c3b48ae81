// Curve parameter label styles and the helpers of the interchange
// dimensions: the label style file "PCCParamDimStyle.xml", the extended-data
// application names and layers of the dimension kinds, and the searches for
// them; the drawing and settings values the labels need.
//
// The style file: root "平曲线标注样式" (version "1"), one "Style" element a
// style with its "Name", "Row" elements holding "Cell" elements. A table
// holds at most 30 rows of 30 cells; a row ends at its first empty cell and
// the table at the first row whose first cell is empty. A style is
// PCCParamStyle (roadcore/frame/roadrecords.h).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "roadcore/frame/roadrecords.h"

#include <vector>

class AcDbDatabase;
class AcGePoint3d;

namespace HhQx {
class CQxData;
}

namespace YUXDimPub {

// The kinds of interchange dimension; any other value is no kind.
enum DimType {
    DimPCCPoint = 0,       // curve feature points, "DimPCCPoint_%s"
    DimSpiralParam = 1,    // curve parameters, "DimSpiralParam_%s"
    DimTangentInterPt = 2, // tangent intersection points of elements, "DimTangentInterPt_%s"
    CrossWireDim = 3,      // cross coordinates, "CrossWireDim_%s"
};
// The layer of a kind; null for no kind.
const wchar_t* DimLayer(int kind);

// Appends the file's styles; false for a missing file, and after the
// message "读取文件失败，请检查文件格式是否正确!" for one that does not read
// (the styles read before stay). The root's name is not compared.
bool ReadFromXmlFile(const wchar_t* path, std::vector<PCCParamStyle>& styles);
// Writes the styles (a temporary file renamed over the old one); false when
// the file cannot be written, the old file then unchanged.
bool SaveToXmlFile(const wchar_t* path, const std::vector<PCCParamStyle>& styles);
// The first style with the name, ignoring case; styles.end() when none.
std::vector<PCCParamStyle>::const_iterator GetStyle(const std::vector<PCCParamStyle>& styles,
                                                    const wchar_t* name);
std::vector<PCCParamStyle>::iterator GetStyle(std::vector<PCCParamStyle>& styles, const wchar_t* name);

// The angle tolerance of the automatic alignment in radians: "度", "分" and
// "秒" of section "自动定线" of the project's settings (0° 3′ 0″ by default).
double Read3PointPrec();
// A line on the layer in the current drawing's model space; its id, null
// after the message when it cannot be made.
void CreateLine(const AcGePoint3d& start, const AcGePoint3d& end, const wchar_t* layer, AcDbObjectId& id);
// The drawing's text height and precision and the system dimension settings'
// text positions A, C and B, all at the drawing scale; the text style.
// `unused` has no effect.
void GetDimParam(double& textHeight, int& precision, double& positionA, double& positionC, double& positionB,
                 CString& textStyle, int unused);

// One text item (1000) of the application, equal to its name.
void WriteXData(AcDbObjectId id, const wchar_t* appName);
// The application name of a kind for a curve: the handle of its first
// element drawn (empty when none is); false for no kind or a curve without
// elements. `name` holds 256 characters, a longer name is cut.
bool GetAppName(int kind, const HhQx::CQxData& curve, wchar_t* name);
// ... for a road: its stake code, else its road name; false without either.
bool GetAppName(int kind, AcDbObjectId centreLine, wchar_t* name, bool lastCurve);

// The entities of a kind on its layer tagged with the road's names (both
// forms, so one may be listed twice); true when `ids` is not empty.
bool SearchDimEntity(int kind, AcDbObjectId centreLine, AcDbObjectIdArray& ids);
// The road's automatic and manual stake labels; false for an empty code.
bool SearchDimEntity(const wchar_t* stakeCode, AcDbObjectIdArray& ids);
// Every entity of the drawing on the layer tagged with the application;
// true when `ids` is not empty. The name is matched as it is written: its
// wildcard characters and commas match only themselves.
bool SearchDimEntity(const wchar_t* appName, const wchar_t* layer, AcDbObjectIdArray& ids);

// Asks for two crossing road centre lines ("Axis": lines, arcs,
// polylines; Enter leaves a road unselected, the same road twice is asked
// again), the crossing point, the label point and the label direction. For
// a road with a stake definition: its stake code and the crossing point's
// stake; with both, the crossing angle (road 2's direction less road 1's,
// 0 to 2π); other outputs stay as they were. False when a prompt is
// cancelled or a pick is no centre line. "cmdecho" is put back.
bool SelInterRoads(CString& road1, CString& road2, double& stake1, double& stake2, double& crossAngle,
                   double& labelDirection, AcGePoint3d& crossPoint, AcGePoint3d& labelPoint,
                   CString& stakeCode1, CString& stakeCode2);

// The names of the drawing's text styles (null: the working drawing), in
// table order; false when the table cannot be opened.
bool GetAllTextStyle(CStringArray& names, AcDbDatabase* db);

} // namespace YUXDimPub

#pragma GCC visibility pop
