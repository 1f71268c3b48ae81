/*
 * Paints a road cross-section in a static control: an optional title, a plan of vertical board
 * edges, and a section profile with slopes and pipes. The setters store a section and derive one
 * colour index per board by converting it to a layout and naming each board's layer. OnPaint later
 * reads that stored state, so the colour arrays must match the board arrays in length. Plan and
 * profile share one horizontal scale, taken from the wider side. Loading data does not repaint;
 * SetNull does.
 */
#include "roadcore/standards/sectionsketch.h"

#include "db/cmcolor.h"
#include "ge/point2d.h"
#include "ui/gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Heights below this count as a flat section, whose scale takes 0.5 m.
constexpr double kFlatHeight = 0.001;
constexpr double kFlatScaleHeight = 0.5;
// Sections narrower than this on both sides draw nothing.
constexpr double kMinSketchWidth = 0.1;
// Plan lines start 5 pixels below the foot of the title arrow, which ends at y 40.
constexpr int kPlanTop = 45;
// Pixels kept free at the bottom of the client area while pipes are shown.
constexpr int kPipeBand = 40;
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarkerGreen = RGB(99, 162, 0);

// lookUpRGB gives red in the high byte, while COLORREF keeps it in the low one, so the bytes are
// regrouped: 0xFF0000 becomes RGB(255, 0, 0). Index 7 bypasses the lookup to be white on the black
// background.
COLORREF HostColor(int index) {
    if (index == 7) return kWhite;
    const Adesk::UInt32 rgb = AcCmColor::lookUpRGB(static_cast<Adesk::UInt8>(index));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The larger of |smallest| and |largest| (0 for none).
double LargestHeight(const std::vector<double>& heights) {
    // minmax_element returns end iterators for an empty range, and those must not be dereferenced.
    if (heights.empty()) return 0;
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    return std::max(std::fabs(*low), std::fabs(*high));
}

// The slope chain's heights from 0, each step's rise added.
void AppendChain(const AcGePoint3dArray& steps, std::vector<double>& heights) {
    // Heights are running sums, so a peak in the middle counts: rises of 2 and -3 give 0, 2, -1.
    // The leading 0 also means an empty chain still adds one height.
    double y = 0;
    heights.push_back(y);
    for (int i = 0; i < steps.length(); ++i) {
        y += steps[i].y;
        heights.push_back(y);
    }
}

// Steps on both sides hold x as a distance outwards; DrawHDM does the mirroring for the left side.
double SideWidth(const AcGePoint3dArray& steps) {
    double width = 0;
    for (int i = 0; i < steps.length(); ++i)
        width += steps[i].x;
    return width;
}

// The casts drop the fraction towards zero, they do not round.
POINT ToPixel(const AcGePoint2d& p) {
    return POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
}

} // namespace

BEGIN_MESSAGE_MAP(CPictureStatic, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPictureStatic::CPictureStatic() = default;
CPictureStatic::~CPictureStatic() = default;

// The section is stored before the check, so on false it has already been replaced while the
// colour arrays keep their earlier contents. OnPaint compares the lengths before it indexes them.
bool CPictureStatic::SetSesRoadData(const HDM::CSesData& section) {
    m_SesData = section;
    if (m_SesData.m_LeftBlkArr.IsEmpty() || m_SesData.m_RightBlkArr.IsEmpty()) return false;
    CRdSesData layout;
    roadsketch::ConvertData(m_SesData, layout);
    return roadsketch::GetRoadColor(layout, m_LeftColor, m_RightColor);
}

// A layout carries no curb heights, so with setSteps they are filled in here by board type before
// the section is stored. With first 0.15 and second 0.2, a green belt takes -0.15, a sidewalk
// 0.15, and an IsTypeCxd board 0.2 when the next board outwards is a sidewalk, otherwise 0.15.
bool CPictureStatic::SetRdRoadData(const CRdSesData& layout, bool setSteps, double first, double second) {
    HDM::CSesData section;
    roadsketch::ConvertRevData(layout, section);
    if (setSteps) {
        for (HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
            const INT_PTR count = side->GetSize();
            // The outermost board is left as converted: it has no outer neighbour, and the test
            // below reads element i + 1.
            for (INT_PTR i = 0; i + 1 < count; ++i) {
                HDM::CBlkData& board = (*side)[i];
                if (board.m_nType == HDM::kGreenBelt)
                    board.m_dCurbHeight = -first;
                else if (board.m_nType == HDM::kSidewalk)
                    board.m_dCurbHeight = first;
                else if (board.IsTypeCxd())
                    board.m_dCurbHeight = (*side)[i + 1].m_nType == HDM::kSidewalk ? second : first;
            }
        }
    }
    return SetSesRoadData(section);
}

// Copy replaces the earlier pipes. They appear at the next paint, if m_bShowGX is set.
void CPictureStatic::SetGX(const CArray<GGGXData, const GGGXData&>& pipes) {
    m_GXArray.Copy(pipes);
}

// Only the boards are emptied; slope chains, pipes and colours stay as they are.
void CPictureStatic::SetNull() {
    m_bShowGX = true;
    m_SesData.m_LeftBlkArr.RemoveAll();
    m_SesData.m_RightBlkArr.RemoveAll();
    // Before the window exists there is nothing to redraw, and RedrawWindow needs a valid handle.
    if (!GetSafeHwnd()) return;
    RedrawWindow(); // erase, invalidate and update now
}

// Pixels per unit of height, chosen so that the largest height found takes the given number of
// pixels. The points are fetched at scale 1 to get real heights: 10 pixels and a largest height of
// 0.25 give 40.
double CPictureStatic::GetYScale(int height) const {
    const AcGePoint2d origin(0, 0);
    AcArray<AcGePoint2d> leftFace, rightFace, base;
    m_SesData.GetFacePtArr(origin, leftFace, true, 1, 1, true);
    m_SesData.GetFacePtArr(origin, rightFace, false, 1, 1, true);
    m_SesData.GetBasePtArr(origin, base, true, 1, 1, true);
    m_SesData.GetBasePtArr(origin, base, false, 1, 1, true);
    std::vector<double> heights;
    // The order of collection does not matter, as LargestHeight looks only at the extremes.
    for (int i = leftFace.length() - 1; i >= 1; --i)
        heights.push_back(leftFace[i].y);
    for (int i = 0; i < rightFace.length(); ++i)
        heights.push_back(rightFace[i].y);
    for (int i = 0; i < base.length(); ++i)
        heights.push_back(base[i].y);
    AppendChain(m_LeftBP, heights);
    AppendChain(m_RightBP, heights);
    double m = LargestHeight(heights);
    // Keeps the division below away from zero; a flat section with height 10 gets a scale of 20.
    if (m < kFlatHeight) m = kFlatScaleHeight;
    return height / m;
}

// Same method as GetYScale, but for the slope chains alone and fitted to half the width: width 200
// and a largest height of 4 give 25.
double CPictureStatic::GetBPYScale(int width) const {
    std::vector<double> heights;
    AppendChain(m_LeftBP, heights);
    AppendChain(m_RightBP, heights);
    double m = LargestHeight(heights);
    if (m < kFlatHeight) m = kFlatScaleHeight; // flat slopes: as a flat section
    return width * 0.5 / m;
}

// Draws a number in a ring centred on the point; index 0 means no mark. The white disc of radius 8
// covers the green one of radius 10, leaving a ring 2 pixels wide.
void CPictureStatic::DrawZZCIndex(CDC* dc, const CPoint& point, int index) {
    if (!dc || !m_bShowZZCIndex || index == 0) return;
    CBrush green, white;
    CPen greenPen, whitePen;
    green.CreateSolidBrush(kMarkerGreen);
    greenPen.CreatePen(PS_SOLID, 1, kMarkerGreen);
    white.CreateSolidBrush(kWhite);
    whitePen.CreatePen(PS_SOLID, 1, kWhite);
    CBrush* oldBrush = dc->SelectObject(&green);
    CPen* oldPen = dc->SelectObject(&greenPen);
    dc->Ellipse(point.x - 10, point.y - 10, point.x + 10, point.y + 10);
    dc->SelectObject(&white);
    dc->SelectObject(&whitePen);
    dc->Ellipse(point.x - 8, point.y - 8, point.x + 8, point.y + 8);
    // The old objects go back before the local brushes and pens are destroyed, since GDI must not
    // delete an object still selected in a DC.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);

    CString text;
    text.Format(L"%d", index);
    const CSize extent = dc->GetTextExtent(text);
    const COLORREF oldColor = dc->SetTextColor(kRed);
    // Centring by the text extent relies on top-left text alignment, which OnPaint restores after
    // its title.
    dc->TextOut(point.x - extent.cx / 2, point.y + extent.cy / 2 - extent.cy, text);
    dc->SetTextColor(oldColor);
}

// Draws the profile around an origin 15 pixels below rect.bottom, with halfMetres spread over
// halfPixels on each side. A halfMetres of zero or less is rejected because it is a divisor. The
// caller passes a rect starting at x 0, as the centre is taken from rect.right alone.
void CPictureStatic::DrawHDM(CDC* dc, const CRect& rect, int halfPixels, double halfMetres) {
    if (!dc || halfMetres <= 0) return;
    const int centre = rect.right / 2;
    CPen yellow, red, pipePen; // outlive their selection in the DC
    yellow.CreatePen(PS_SOLID, 1, kYellow);
    red.CreatePen(PS_SOLID, 1, kRed);
    CPen* oldPen = dc->SelectObject(&yellow);
    // The centre tick runs 30 pixels down, with the origin at its middle.
    dc->MoveTo(centre, rect.bottom);
    dc->LineTo(centre, rect.bottom + 30);
    dc->SelectObject(&red);

    const double xs = halfPixels / halfMetres;
    // Below a plan the largest height gets only 10 pixels; without one it may use the full height
    // of the rect.
    const double ys = m_bDrawPlan ? GetYScale(10) : GetYScale(rect.bottom - rect.top);
    const AcGePoint2d origin(centre, rect.bottom + 15);
    for (bool left : {true, false}) {
        AcArray<AcGePoint2d> face, base;
        m_SesData.GetFacePtArr(origin, face, left, xs, ys, true);
        m_SesData.GetBasePtArr(origin, base, left, xs, ys, true);
        std::vector<POINT> line;
        for (int i = 0; i < face.length(); ++i)
            line.push_back(ToPixel(face[i]));
        // Guarantees a point for line.back(), so a side without face points starts its slope chain
        // at the centre.
        if (line.empty()) line.push_back(ToPixel(origin));
        const POINT faceEnd = line.back();
        if (m_bDrawBP) {
            const AcGePoint3dArray& steps = left ? m_LeftBP : m_RightBP;
            POINT p = faceEnd;
            for (int i = 0; i < steps.length(); ++i) {
                const double dx = steps[i].x * xs;
                p.x = static_cast<LONG>(p.x + (left ? -dx : dx));
                // Screen y grows downwards, so a positive rise is subtracted. Each step continues
                // from the truncated pixel of the one before.
                p.y = static_cast<LONG>(p.y - steps[i].y * ys);
                line.push_back(p);
            }
        }
        // Polyline needs at least two points.
        if (line.size() > 1) dc->Polyline(line.data(), static_cast<int>(line.size()));
        std::vector<POINT> under{ToPixel(origin)};
        for (int i = 0; i < base.length(); ++i)
            under.push_back(ToPixel(base[i]));
        if (under.size() > 1) dc->Polyline(under.data(), static_cast<int>(under.size()));
        // Closes the outer end of the body, from the last base point up to the end of the face,
        // where the slope chain begins.
        dc->MoveTo(under.back());
        dc->LineTo(faceEnd);
    }

    if (m_bShowGX) {
        pipePen.CreatePen(PS_SOLID, 1, HostColor(6));
        dc->SelectObject(&pipePen);
        // The black fill matches the background, so pipes show as outlines and hide the lines
        // behind them.
        CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
        for (INT_PTR i = 0; i < m_GXArray.GetSize(); ++i) {
            const GGGXData& pipe = m_GXArray[i];
            // Distance is signed from the centre line: with 190 pixels for 19 m, -5 lands 50
            // pixels to the left.
            const int x = static_cast<int>(centre + halfPixels * pipe.m_dDist / halfMetres);
            // Depth has its own scale of 35 pixels per 3 units, starting 24 below the rect: depth
            // 0.6 gives 31.
            const int y = static_cast<int>(rect.bottom + 24 + pipe.m_dDepth * 35 / 3);
            // Pipes of a shape other than these two are not drawn.
            if (pipe.m_strShape == L"圆形")
                dc->Ellipse(x - 4, y - 4, x + 4, y + 4);
            else if (pipe.m_strShape == L"方形")
                dc->Rectangle(x - 3, y - 3, x + 3, y + 3);
        }
        dc->SelectObject(oldBrush);
    }
    // Deselects whichever local pen was used last, so all three can be destroyed.
    dc->SelectObject(oldPen);
}

// Paints in layers: background, title, plan, then profile. The yellow pen stays selected from the
// plan on, so each exit after that point must put the old pen back.
void CPictureStatic::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int W = client.right;
    const int H = m_bShowGX ? client.bottom - kPipeBand : client.bottom;
    dc.FillSolidRect(&client, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kWhite);
    const CSize glyph = dc.GetTextExtent(L"道", 2);
    const int cw = glyph.cx, ch = glyph.cy;

    if (m_bShowTitle) {
        // Four text lines of height leave one for each character of the label, which reads
        // downwards.
        CRect leftBox(0, H / 2, cw, H / 2 + 4 * ch);
        dc.DrawText(L"道路左侧", &leftBox, DT_WORDBREAK | DT_END_ELLIPSIS);
        CRect rightBox(W - ch, H / 2, W, H / 2 + 4 * ch);
        dc.DrawText(L"道路右侧", &rightBox, DT_WORDBREAK | DT_END_ELLIPSIS);
        // Centred alignment makes W / 2 the middle of the text; it is restored because later text
        // is placed by its top-left corner.
        const UINT oldAlign = dc.SetTextAlign(TA_CENTER | TA_BASELINE);
        dc.TextOut(W / 2, 15, CString(L"绘制方向"));
        dc.SetTextAlign(oldAlign);
        const POINT arrow[] = {{W / 2, 20},      {W / 2 - 20, 30}, {W / 2 - 10, 30}, {W / 2 - 10, 40},
                               {W / 2 + 10, 40}, {W / 2 + 10, 30}, {W / 2 + 20, 30}};
        CBrush redBrush;
        CPen redPen;
        redBrush.CreateSolidBrush(kRed);
        redPen.CreatePen(PS_SOLID, 1, kRed);
        CBrush* oldBrush = dc.SelectObject(&redBrush);
        CPen* oldPen = dc.SelectObject(&redPen);
        dc.Polygon(arrow, 7);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }

    CPen yellow;
    yellow.CreatePen(PS_SOLID, 1, kYellow);
    CPen* oldPen = dc.SelectObject(&yellow);
    // Pixels available to each side, after the edge label and a gap of 2: W 400 and cw 16 give
    // 182.
    const int h = W / 2 - cw - 2;
    double leftWidth = 0, rightWidth = 0;
    m_SesData.GetRoadWid(leftWidth, rightWidth);
    // The wider side, slopes included, sets the scale for both, so the road's centre stays at W /
    // 2.
    const double m = std::max(leftWidth + SideWidth(m_LeftBP), rightWidth + SideWidth(m_RightBP));
    // Also protects the divisions by m below. The title is already painted by now.
    if (m < kMinSketchWidth) {
        dc.SelectObject(oldPen);
        return;
    }

    if (m_bDrawPlan) {
        dc.MoveTo(W / 2, kPlanTop);
        dc.LineTo(W / 2, H - 10);
        // Colours are indexed by board number, so unequal lengths would read past the end. The
        // return skips the profile as well.
        if (m_SesData.m_LeftBlkArr.GetSize() != m_LeftColor.GetSize() ||
            m_SesData.m_RightBlkArr.GetSize() != m_RightColor.GetSize()) {
            dc.SelectObject(oldPen);
            return;
        }
        const double s = h / m;
        for (bool left : {true, false}) {
            const HDM::CBlkDataArray& boards = left ? m_SesData.m_LeftBlkArr : m_SesData.m_RightBlkArr;
            const CArray<int, int>& colors = left ? m_LeftColor : m_RightColor;
            const int outward = left ? -1 : 1;
            int x = W / 2;
            for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
                const HDM::CBlkData& board = boards[i];
                // Running outer edge of the board. Its pixel width is truncated: with h 182 and m
                // 10, a width of 3.75 gives 68.
                x += outward * static_cast<int>(board.m_dWidth * h / m);
                CPen edge;
                edge.CreatePen(PS_SOLID, 1, HostColor(colors[i]));
                dc.SelectObject(&edge);
                dc.MoveTo(x, kPlanTop);
                dc.LineTo(x, H - 10);
                // The edge pen dies at the end of this pass, so it must leave the DC first, before
                // the continue too.
                dc.SelectObject(&yellow);
                if (!board.IsTypeCxd()) continue;
                // Steps back from the outer edge by the board's width to find its inner edge.
                const int inner = static_cast<int>(x - outward * board.m_dWidth * s);
                const int y = H - 10;
                // A two-way board is marked at both edges, m_nMark2 outside and m_nMark1 inside.
                // Otherwise m_nMark1 goes to the outer edge for a negative cross slope and to the
                // inner edge for zero or a positive one.
                if (board.m_bTwoWay) {
                    DrawZZCIndex(&dc, CPoint(x, y), board.m_nMark2);
                    DrawZZCIndex(&dc, CPoint(inner, y), board.m_nMark1);
                } else {
                    DrawZZCIndex(&dc, CPoint(board.m_dCrossSlope < 0 ? x : inner, y), board.m_nMark1);
                }
            }
        }
    }
    // Passing the same h and m as the plan lines the profile up with the board edges above it.
    if (m_bDrawHDM) {
        CRect band = client;
        band.bottom = H;
        DrawHDM(&dc, band, h, m);
    }
    dc.SelectObject(oldPen);
}

namespace roadsketch {

// Replaces the boards in layout. Only type, width, cross slope and the two-way flag are carried
// over; curb heights and marks are not.
void ConvertData(const HDM::CSesData& section, CRdSesData& layout) {
    layout.m_nLayoutType = section.m_nRoadType;
    layout.m_nSymmetry = section.m_nSymmetric;
    layout.m_leftBks.RemoveAll();
    layout.m_rightBks.RemoveAll();
    for (bool left : {true, false}) {
        const HDM::CBlkDataArray& boards = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
        CBkDataArray& target = left ? layout.m_leftBks : layout.m_rightBks;
        for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
            const HDM::CBlkData& board = boards[i];
            CBkData bk;
            switch (board.m_nType) {
            case HDM::kFastLane:
                bk.m_nType = CBkData::kFast;
                break;
            case HDM::kSlowLane:
                bk.m_nType = CBkData::kSlow;
                break;
            case HDM::kGreenBelt:
                bk.m_nType = CBkData::kGreen;
                break;
            // Types without a counterpart become walk boards, so converting back turns them into
            // sidewalks.
            default:
                bk.m_nType = CBkData::kWalk;
            }
            bk.m_dWidth = board.m_dWidth;
            bk.m_dCrossSlope = board.m_dCrossSlope;
            // The layout board carries the two-way flag in m_nSpare; ConvertRevData reads any
            // non-zero value as two-way.
            bk.m_nSpare = board.m_bTwoWay ? 1 : 0;
            target.Add(bk);
        }
    }
}

// Reverse of ConvertData. Fields the layout lacks keep the values of a newly constructed CBlkData.
void ConvertRevData(const CRdSesData& layout, HDM::CSesData& section) {
    section.m_nRoadType = layout.m_nLayoutType;
    section.m_nSymmetric = layout.m_nSymmetry;
    section.m_LeftBlkArr.RemoveAll();
    section.m_RightBlkArr.RemoveAll();
    for (bool left : {true, false}) {
        const CBkDataArray& boards = left ? layout.m_leftBks : layout.m_rightBks;
        HDM::CBlkDataArray& target = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
        for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
            const CBkData& bk = boards[i];
            HDM::CBlkData board;
            switch (bk.m_nType) {
            case CBkData::kFast:
                board.m_nType = HDM::kFastLane;
                break;
            case CBkData::kSlow:
                board.m_nType = HDM::kSlowLane;
                break;
            case CBkData::kGreen:
                board.m_nType = HDM::kGreenBelt;
                break;
            default:
                board.m_nType = HDM::kSidewalk;
            }
            board.m_dWidth = bk.m_dWidth;
            board.m_dCrossSlope = bk.m_dCrossSlope;
            board.m_bTwoWay = bk.m_nSpare != 0;
            target.Add(board);
        }
    }
}

// Gives each board one layer name, in board order, which keeps the colour arrays as long as the
// board arrays. A lane followed by a green belt first takes the belt's name, then the last lane is
// set back to Road: fast, green, walk ends as Road, Road-1, Xroad.
bool GetRoadLayer(CRdSesData layout, CStringArray& left, CStringArray& right) {
    left.RemoveAll();
    right.RemoveAll();
    auto isLane = [](const CBkData& bk) {
        return bk.m_nType == CBkData::kFast || bk.m_nType == CBkData::kSlow;
    };
    // Where the last carriageway lies: the left side's from 0, the right
    // side's from the left side's.
    INT_PTR lastLane = 0;
    // The left side must come first, because lastLane carries over to the right.
    for (bool onLeft : {true, false}) {
        const CBkDataArray& boards = onLeft ? layout.m_leftBks : layout.m_rightBks;
        CStringArray& names = onLeft ? left : right;
        const INT_PTR count = boards.GetSize();
        for (INT_PTR i = 0; i < count; ++i) {
            const CBkData& bk = boards[i];
            if (bk.m_nType == CBkData::kGreen)
                names.Add(L"Road-1");
            else if (bk.m_nType == CBkData::kWalk)
                names.Add(L"Xroad");
            else
                names.Add(i + 1 < count && boards[i + 1].m_nType == CBkData::kGreen ? L"Road-1" : L"Road");
        }
        for (INT_PTR i = 0; i < count; ++i)
            if (isLane(boards[i])) lastLane = i;
        // The check covers an empty side and a carried-over index beyond this side's boards. With
        // lastLane 2 from the left, a right side of two boards and no lanes is left unchanged.
        if (lastLane < count) names[lastLane] = L"Road";
    }
    return true;
}

// Maps layer names to colour indices that HostColor later resolves. The comparison ignores case,
// so the name Road matches "road" and gives 7, which is painted white.
bool GetRoadColor(CRdSesData layout, CArray<int, int>& left, CArray<int, int>& right) {
    left.RemoveAll();
    right.RemoveAll();
    CStringArray leftNames, rightNames;
    const bool result = GetRoadLayer(layout, leftNames, rightNames);
    auto color = [](const CString& name) {
        if (name.CompareNoCase(L"road") == 0) return 7;
        if (name.CompareNoCase(L"xroad") == 0) return 252;
        if (name.CompareNoCase(L"road-1") == 0) return 75;
        return 0;
    };
    for (INT_PTR i = 0; i < leftNames.GetSize(); ++i)
        left.Add(color(leftNames[i]));
    for (INT_PTR i = 0; i < rightNames.GetSize(); ++i)
        right.Add(color(rightNames[i]));
    return result;
}

} // namespace roadsketch
