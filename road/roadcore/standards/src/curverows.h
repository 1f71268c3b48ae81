// The rows the curve pane and the curve data window build from one curve,
// and where the data window puts its check text.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/rect.h"

class CXTPPropertyGrid;
namespace HhQx {
class CQxData;
}

namespace curverows {

// Row identifiers.
inline constexpr UINT kIdT1 = 10000000;
inline constexpr UINT kIdT2 = 10000001;
inline constexpr UINT kIdArcRadius = 9999;     // + n for the n-th arc
inline constexpr UINT kIdArcLength = 999;      // + n, data window only
inline constexpr UINT kIdSpiralLength = 99999; // + n for the n-th spiral
inline constexpr UINT kIdSpiralParam = 999999; // + n
inline constexpr UINT kIdJdType = 1005;
inline constexpr UINT kIdJdPoint = 1006;
inline constexpr UINT kIdCurveType = 1007;
inline constexpr UINT kIdJdPoint1 = 1017;
inline constexpr UINT kIdJdPoint2 = 1018;

enum class Display {
    Pane,   // read-only rows with the points, angles in radians
    Window, // editable rows without points, angles in degrees
};

// Adds the categories "曲线属性" and "曲线数据" of the curve (worked on a
// copy); the number of rows added, categories included.
int AddCurveRows(CXTPPropertyGrid& grid, const HhQx::CQxData& curve, Display display);

// The identifier of the dragged parameter's row; 0 when the display has
// none for it.
UINT DragRowId(int dragType, Display display);

// The data window's check text: the window's and the text box's screen
// rectangles for rows `rowsHeight` high, a text `textWidth` wide in lines
// `lineHeight` high (an empty text when textWidth is 0), beside a drawing
// view at `view`.
struct CheckTextPlace {
    CRect window;
    CRect text;
};
CheckTextPlace PlaceCheckText(int rowsHeight, int textWidth, int lineHeight, const CRect& view, bool hasText);

} // namespace curverows

#pragma GCC visibility pop
