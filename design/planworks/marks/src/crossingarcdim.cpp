// Kerb-arc labels (crossingarcdim.h).
#include "planworks/marks/crossingarcdim.h"
#include "planworks/boards/planhost.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <numbers>
#include <vector>

namespace planworks {
namespace {

// Labels kerb arcs with radius, length, tangent and similar values, in one of four modes and four
// drawing methods. The dialog keeps one settings string for each mode and hands mode, method,
// contents and coordinate point to the labeller. For each arc the labeller computes the geometry,
// formats the value rows and draws them, in that order, because drawing uses the rows and the flag
// left by formatting. What is drawn for one arc is collected and grouped. A false result travels
// from a refused prompt up to the command, which then undoes to the last mark.
constexpr double kArcDimPi = std::numbers::pi;
constexpr const wchar_t* kArcDimLayer = L"PP-DL-DHBZ";
constexpr const wchar_t* kArcDimSkipApp = L"RAVOV";
// Radii at or above this point the arrow 30k out, at or below the second
// 15k out; those between point it at the centre.
constexpr double kArcDimLargeRadius = 14.999;
// The bounds lie 0.001 inside 15 and 5, so an arc that measures a little off these values still
// counts as one.
constexpr double kArcDimSmallRadius = 5.001;
// θ in this range (the second bound the first plus π) turns texts a quarter
// back instead of forward.
constexpr double kArcDimTurnFrom = 0.2253994752564138;
// In degrees the range runs from about 12.9 to 192.9.
constexpr double kArcDimTurnTo = 3.3669921288462064;
// The radius text of the radii drawing keeps its angle inside this range.
constexpr double kArcDimRadiusLow = -0.001;
// This is kArcDimTurnFrom plus a quarter turn, about 102.9 degrees, so both kinds of text share
// the same upper limit of slope.
constexpr double kArcDimRadiusHigh = 1.7961958020513102;
constexpr double kArcDimDefaultScale = 1000.0;
constexpr double kArcDimDefaultHeight = 2.5;
constexpr int kArcDimDefaultDecimals = 3;

// Indexed by mode, like the defaults, the mode names and the tables below; the four orders have to
// agree.
const wchar_t* const kArcDimSettingKeys[4] = {L"Auto", L"User", L"Sys", L"RadOnly"};
// The words are the method, six switches for coordinates, angle, radius, tangent, length and
// external distance, and in the second and third mode the coordinate point. "2 1 1 1 1 1 1 0" thus
// means single leader, all six shown, coordinates at the intersection.
const wchar_t* const kArcDimSettingDefaults[4] = {L"0 0 0 1 0 0 0", L"2 1 1 1 1 1 1 0", L"1 1 1 1 1 1 1 0",
                                                  L"0 0 0 1 0 0 0"};
const wchar_t* const kArcDimModes[4] = {L"自动标注", L"用户定位标注", L"系统定位标注", L"只标半径"};
constexpr int kArcDimContentIds[6] = {CCrossingArcDimDlg::IDC_COORDINATES, CCrossingArcDimDlg::IDC_ANGLE,
                                      CCrossingArcDimDlg::IDC_RADIUS,      CCrossingArcDimDlg::IDC_TANGENT,
                                      CCrossingArcDimDlg::IDC_LENGTH,      CCrossingArcDimDlg::IDC_EXTERNAL};
// The index of a button is the method number stored in the settings string, so reordering would
// change the meaning of stored settings.
constexpr int kArcDimMethodIds[4] = {CCrossingArcDimDlg::IDC_STANDARD, CCrossingArcDimDlg::IDC_ARROW,
                                     CCrossingArcDimDlg::IDC_SINGLE, CCrossingArcDimDlg::IDC_DOUBLE};
constexpr int kArcDimPointIds[3] = {CCrossingArcDimDlg::IDC_AT_INTERSECTION,
                                    CCrossingArcDimDlg::IDC_AT_CENTRE, CCrossingArcDimDlg::IDC_AT_PICK};
// Which methods each mode offers, and whether its contents can be chosen.
constexpr bool kArcDimMethodOn[4][4] = {{true, true, false, false},
                                        {false, false, true, true},
                                        {false, true, false, false},
                                        {true, true, false, true}};
constexpr bool kArcDimContentsOn[4] = {false, true, true, false};

using platform::dialogstyle::kChild;

const platform::ResourceRegistration
    kArcDimResources({
        .dialogs =
            {{.id = CCrossingArcDimDlg::IDD,
              .caption = L"路口道弧标注",
              .style = platform::dialogstyle::kModal,
              .rect = {0, 0, 280, 180},
              .fontName = L"MS Shell Dlg",
              .fontSize = 9,
              .controls =
                  {{0xFFFF, L"Static", L"标注方式:", kChild, {8, 10, 40, 8}},
                   {CCrossingArcDimDlg::IDC_MODE,
                    L"ComboBox",
                    L"",
                    kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                    {50, 8, 90, 80}},
                   {CCrossingArcDimDlg::IDC_STANDARD,
                    L"Button",
                    L"国标法",
                    kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                    {8, 28, 60, 10}},
                   {CCrossingArcDimDlg::IDC_ARROW,
                    L"Button",
                    L"箭头法",
                    kChild | BS_AUTORADIOBUTTON,
                    {8, 42, 60, 10}},
                   {CCrossingArcDimDlg::IDC_SINGLE,
                    L"Button",
                    L"单线引出法",
                    kChild | BS_AUTORADIOBUTTON,
                    {8, 56, 60, 10}},
                   {CCrossingArcDimDlg::IDC_DOUBLE,
                    L"Button",
                    L"双线引出法",
                    kChild | BS_AUTORADIOBUTTON,
                    {8, 70, 60, 10}},
                   {CCrossingArcDimDlg::IDC_COORDINATES,
                    L"Button",
                    L"坐标",
                    kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
                    {76, 28, 60, 10}},
                   {CCrossingArcDimDlg::IDC_ANGLE,
                    L"Button",
                    L"转向角",
                    kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                    {76, 42, 60, 10}},
                   {CCrossingArcDimDlg::IDC_RADIUS,
                    L"Button",
                    L"半径R",
                    kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                    {76, 56, 60, 10}},
                   {CCrossingArcDimDlg::IDC_TANGENT,
                    L"Button",
                    L"切线长T",
                    kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                    {76, 70, 60, 10}},
                   {CCrossingArcDimDlg::IDC_LENGTH,
                    L"Button",
                    L"弧长L",
                    kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                    {76, 84, 60, 10}},
                   {CCrossingArcDimDlg::IDC_EXTERNAL,
                    L"Button",
                    L"外距E",
                    kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                    {76, 98, 60, 10}},
                   {CCrossingArcDimDlg::IDC_AT_INTERSECTION,
                    L"Button",
                    L"交点",
                    kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                    {8, 120, 40, 10}},
                   {CCrossingArcDimDlg::IDC_AT_CENTRE,
                    L"Button",
                    L"圆心",
                    kChild | BS_AUTORADIOBUTTON,
                    {52, 120, 40, 10}},
                   {CCrossingArcDimDlg::IDC_AT_PICK,
                    L"Button",
                    L"点取",
                    kChild | BS_AUTORADIOBUTTON,
                    {96, 120, 40, 10}},
                   {CCrossingArcDimDlg::IDC_SLIDE, L"Button", L"", kChild | BS_OWNERDRAW, {148, 8, 124, 124}},
                   {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {148, 158, 60, 14}},
                   {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {212, 158, 60, 14}}}}},
    });

// Both bounds count as inside here, unlike in ThetaStrictlyInside; the two differ for an angle
// exactly on a bound and nowhere else.
bool ThetaTurnsBack(double theta) {
    return theta >= kArcDimTurnFrom && theta <= kArcDimTurnTo;
}

bool ThetaStrictlyInside(double theta) {
    return theta > kArcDimTurnFrom && theta < kArcDimTurnTo;
}

// Text runs square to the direction towards the centre, turned so that it stays readable. A
// direction of 90 degrees gives 0, while 270 degrees gives 360 and not 180, which would stand
// upside down.
double TextRotation(double theta) {
    return ThetaTurnsBack(theta) ? theta - kArcDimPi / 2 : theta + kArcDimPi / 2;
}

// The factor and text height of the drawing (1:1000 and 2.5 without them).
void DrawingSizes(double& k, double& h) {
    int scale = 0;
    double height = 0;
    // At 1:500 the factor is 0.5 and a text height of 2.5 becomes 1.25 drawing units. The height
    // uses the factor, so this line comes first.
    k = (DL::GetDrawingScale(scale) && scale > 0 ? scale : kArcDimDefaultScale) / 1000.0;
    h = (DL::GetTextHeight(height) && height > 0 ? height : kArcDimDefaultHeight) * k;
}

// Adds an entity to the drawing and notes its id for the group. One that could not be added is not
// noted, so the group gets valid ids alone.
AcDbObjectId AddEntity(AcDbEntity* entity, AcDbObjectIdArray& drawn) {
    entity->setLayer(kArcDimLayer);
    AcDbObjectId id;
    if (DL::postToDatabase(entity, true, id) != Acad::eOk) return AcDbObjectId::kNull;
    drawn.append(id);
    return id;
}

void AddLine(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& drawn) {
    AddEntity(new AcDbLine(a, b), drawn);
}

void AddText(const CString& text, const AcGePoint3d& at, double height, DL::Justify justify, double rotation,
             AcDbObjectIdArray& drawn) {
    const AcDbObjectId id = DL::Text(text.GetString(), at, height, justify, rotation, kArcDimLayer);
    if (!id.isNull()) drawn.append(id);
}

// Run compares this with the count at its start to tell whether a U may go back further.
int UndoMarkCount() {
    return KV::GetCADIntVar(L"UNDOMARKS");
}

// The settings string split into its whole numbers; false with fewer than
// seven or a word that is no whole number (the defaults then taken).
bool SplitSettings(const CString& text, int (&values)[8], int& count) {
    CStringArray items;
    KVOLD::DisSpaceString(text, items);
    count = 0;
    // On failure some values may already be overwritten, so a caller has to fill them again. Words
    // after the eighth are ignored, and values that were not reached keep what the caller put
    // there.
    for (INT_PTR i = 0; i < items.GetSize() && count < 8; ++i)
        if (!KV::ReadWholeInt(items[i], values[count++])) return false;
    return count >= 7;
}

} // namespace

// Works out the values of one arc that runs anticlockwise from start to end, in radians. For
// radius 10 from 0 to 90 degrees the length is 15.708, tangent and deflection are 10 and 90
// degrees, and the external distance is 4.142. Tangent, deflection, external distance and
// intersection are filled only when tangentsMeet is true.
KerbArcElements ComputeKerbArc(const AcGePoint3d& centre, double radius, double start, double end, double k) {
    KerbArcElements out;
    // The plain difference is wrong for an arc that crosses angle zero: from 350 to 80 degrees it
    // is 270, and the fold below turns it into 90.
    double central = std::fabs(start - end);
    if (central > kArcDimPi) central = 2 * kArcDimPi - central;
    out.length = radius * central;
    out.start = ge::polar(centre, start, radius);
    out.end = ge::polar(centre, end, radius);
    // The tangent at a point of the arc is square to its radius, hence the quarter turn added to
    // both angles.
    const AcGeLine2d first(ge::to2d(out.start),
                           AcGeVector2d(std::cos(start + kArcDimPi / 2), std::sin(start + kArcDimPi / 2)));
    const AcGeLine2d second(ge::to2d(out.end),
                            AcGeVector2d(std::cos(end + kArcDimPi / 2), std::sin(end + kArcDimPi / 2)));
    AcGePoint2d meet;
    // The tangents of a half circle are parallel and do not meet, so the values below stay at
    // their defaults.
    out.tangentsMeet = first.intersectWith(second, meet, ge::kCurveTol);
    if (out.tangentsMeet) {
        out.intersection = ge::to3d(meet, centre.z);
        out.tangent = ge::planDistance(out.start, out.intersection);
        // The change of direction between the two tangents. From 0 to 90 degrees the directions
        // are 270 and 0; the difference of 270 is folded to 90.
        double alpha =
            std::fabs(ge::planAngle(out.intersection, out.start) - ge::planAngle(out.end, out.intersection));
        if (alpha > kArcDimPi) alpha = 2 * kArcDimPi - alpha;
        out.deflection = alpha;
        out.external = ge::planDistance(centre, out.intersection) - radius;
    }
    // Here the direction of travel counts, so a negative sweep is raised by full turns. From 350
    // to 80 degrees it becomes 90, which puts the middle at 35 degrees and not on the opposite
    // side.
    double sweep = end - start;
    while (sweep <= 0)
        sweep += 2 * kArcDimPi;
    out.middle = ge::polar(centre, start + sweep / 2, radius);
    out.towardsCentre = ge::planAngle(out.middle, centre);
    // The anchor is where the arrow method's line ends. With k = 1, a radius of 20 puts it 30 from
    // the arc's middle, a radius of 10 puts it at the centre and a radius of 3 puts it at 15,
    // which leaves room for the rows on small arcs.
    out.anchor = centre;
    if (radius >= kArcDimLargeRadius)
        out.anchor = ge::polar(out.middle, out.towardsCentre, 30 * k);
    else if (radius <= kArcDimSmallRadius)
        out.anchor = ge::polar(out.middle, out.towardsCentre, 15 * k);
    return out;
}

CCrossingArcDim::CCrossingArcDim() {
    int decimals = kArcDimDefaultDecimals;
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = kArcDimDefaultDecimals;
    // Builds the number format itself: three decimals give "%.3f", where the doubled percent sign
    // leaves a single one.
    m_format.Format(L"%%.%df", decimals);
    DrawingSizes(m_k, m_h);
    if (!DL::GetAngForm(m_angleForm)) m_angleForm = 1;
    if (!DL::GetAngPrec(m_anglePrecision)) m_anglePrecision = 6;
}

CCrossingArcDim::~CCrossingArcDim() = default;

// The order is that of the switches in the settings string: coordinates, angle, radius, tangent,
// length, external distance.
void CCrossingArcDim::SetContents(const int (&shown)[6]) {
    for (int i = 0; i < 6; ++i)
        m_shown[i] = shown[i];
}

CString CCrossingArcDim::Number(double value) const {
    CString text;
    text.Format(m_format, value);
    return text;
}

// Formats the seven rows and keeps the meeting flag for Rows, so it has to run before DrawArc for
// the same arc. False is returned only when the user refuses the coordinate point.
bool CCrossingArcDim::FillRows(const AcGePoint3d& centre, double radius, const KerbArcElements& elements) {
    m_meet = elements.tangentsMeet;
    AcGePoint3d point = elements.intersection;
    if (m_shown[0] && m_coordinatePoint == kCentre) {
        // The point affects the X and Y rows alone, and the user is asked only when coordinates
        // are shown.
        point = centre;
    } else if (m_shown[0] && m_coordinatePoint == kPicked) {
        ads_point picked = {0, 0, 0};
        if (acedGetPoint(nullptr, L"请选择要标注坐标的点", picked) != RTNORM) return false;
        point.set(picked[0], picked[1], picked[2]);
    }
    const double in[3] = {point.x, point.y, point.z};
    double survey[3] = {0, 0, 0};
    DL::TransCoord(in, survey, 0);
    m_rows[0] = L"X=" + Number(survey[0]);
    m_rows[1] = L"Y=" + Number(survey[1]);
    wchar_t angle[64] = {};
    acdbAngToS(elements.deflection, m_angleForm, m_anglePrecision, angle);
    CString text(angle);
    // Decimal degrees come back from acdbAngToS without a unit letter, so one is added for the
    // replacement below to find.
    if (m_angleForm == 0) text += L"d";
    int mark = text.Find(L'd');
    if (mark < 0) mark = text.Find(L'D');
    // The first d becomes %%d, the code for the degree sign in drawing text: "90.0000d" turns into
    // "90.0000%%d". Angle units without a d stay unchanged.
    if (mark >= 0) text = text.Left(mark) + L"%%d" + text.Mid(mark + 1);
    // The text is passed as an argument and not as the format, so its percent signs are kept as
    // they are.
    m_rows[2].Format(L"a=%s", text.GetString());
    m_rows[3] = L"R=" + Number(radius);
    m_rows[4] = L"T=" + Number(elements.tangent);
    m_rows[5] = L"L=" + Number(elements.length);
    m_rows[6] = L"E=" + Number(elements.external);
    return true;
}

// Returns the rows to draw in their fixed order, without gaps for those left out, so DrawArc can
// space them by index.
CStringArray& CCrossingArcDim::Rows(CStringArray& rows) const {
    rows.RemoveAll();
    // X and Y with the coordinates, a with the angle, R, T, L, E by their
    // switches; those that need the tangents' meeting only when they meet.
    const bool wanted[7] = {m_shown[0] && m_meet, m_shown[0] && m_meet, m_shown[1] && m_meet, m_shown[2] != 0,
                            m_shown[3] && m_meet, m_shown[4] != 0,      m_shown[5] && m_meet};
    for (int i = 0; i < 7; ++i)
        if (wanted[i]) rows.Add(m_rows[i]);
    return rows;
}

// Draws one label by mode and method. Pairs without a branch draw nothing and return true. False
// means that the place of the box was refused; lines drawn until then remain in the drawn list for
// the caller.
bool CCrossingArcDim::DrawArc(const AcGePoint3d& centre, double radius, const KerbArcElements& el,
                              AcDbObjectIdArray& drawn) {
    const double theta = el.towardsCentre;
    const double rho = TextRotation(theta);
    CStringArray rows;
    Rows(rows);

    auto radiusText = [&] {
        if (!m_shown[2]) return;
        // The text lies on the centre side of the arc in both cases. When it is turned back its
        // top faces the centre, so it is placed by its bottom edge; otherwise its bottom faces the
        // centre and it is placed by its top.
        AddText(L"R" + Number(radius), ge::polar(el.middle, theta, 1.5 * m_k), m_h,
                ThetaTurnsBack(theta) ? DL::kBottomCenter : DL::kTopCenter, rho, drawn);
    };
    auto arrowAndRows = [&] {
        AddLine(el.middle, el.anchor, drawn);
        const double towards = ge::planAngle(el.middle, el.anchor);
        // The arrowhead is one-sided: its corner lies 4k along the line and 0.5k to the left, and
        // two short lines join it to the tip and back to the shaft.
        const AcGePoint3d s = ge::polar(el.middle, towards, 4 * m_k);
        const AcGePoint3d q = ge::polar(s, towards + kArcDimPi / 2, 0.5 * m_k);
        AddLine(el.middle, q, drawn);
        AddLine(q, s, drawn);
        AcGePoint3d base((el.middle.x + el.anchor.x) / 2, (el.middle.y + el.anchor.y) / 2, el.middle.z);
        double step = theta;
        if (m_mode == kUserPlaced || m_mode == kSystemPlaced) {
            // Rows have to read from top to bottom. In this range the top of the text faces the
            // centre, so the first row starts at the anchor and the next ones step back towards
            // the arc. Otherwise they start at the arc and step towards the centre.
            if (ThetaStrictlyInside(theta)) {
                base = el.anchor;
                step = theta + kArcDimPi;
            } else {
                base = el.middle;
            }
        }
        // Moves the rows 3k along their own reading direction, clear of the arrow line.
        AcGePoint3d at = ge::polar(base, rho, 3 * m_k);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            AddText(rows[i], at, m_h, DL::kTopLeft, rho, drawn);
            // One row takes 1.8 text heights.
            at = ge::polar(at, step, 1.8 * m_h);
        }
    };
    // Draws the rows in a ruled box with one corner at q. The box opens away from the leader, so
    // the leader ends at the corner and does not cross it.
    auto box = [&](const AcGePoint3d& q, const AcGePoint3d& from) {
        double widest = 0;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            double width = 0;
            if (DL::GetTextWidth(rows[i], m_h, width) && width > widest) widest = width;
        }
        const double w = widest + m_h;
        // Each row takes 1.5 text heights, and 0.25 is added at the foot. Three rows at height 2.5
        // give 4.75 x 2.5 = 11.875.
        const double height = rows.GetSize() * 1.5 * m_h + 0.25 * m_h;
        const double beta = ge::planAngle(from, q);
        double left = q.x, bottom = q.y;
        // Leaders that point up put the box above q, others below it; those that point left put it
        // left of q. A leader at 120 degrees gives a box up and left. The tolerance lets a nearly
        // level or upright leader count as exactly so.
        if (beta > -road::kSameDirection && beta < kArcDimPi + road::kSameDirection) {
            if (beta >= kArcDimPi / 2 + road::kSameDirection) left = q.x - w;
        } else {
            bottom = q.y - height;
            if (beta < 3 * kArcDimPi / 2 - road::kSameDirection) left = q.x - w;
        }
        const double top = bottom + height;
        auto* outline = new AcDbPolyline();
        const AcGePoint2d corners[4] = {{left, bottom}, {left, top}, {left + w, top}, {left + w, bottom}};
        // The outline is left open at the bottom; the rule under the last row closes it, since it
        // falls exactly on the bottom edge.
        for (unsigned int i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        AddEntity(outline, drawn);
        double rowTop = top;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            AddText(rows[i], AcGePoint3d(left + 0.5 * m_h, rowTop - 0.5 * m_h, q.z), m_h, DL::kTopLeft, 0.0,
                    drawn);
            rowTop -= 1.5 * m_h;
            AddLine(AcGePoint3d(left, rowTop - 0.25 * m_h, q.z),
                    AcGePoint3d(left + w, rowTop - 0.25 * m_h, q.z), drawn);
        }
    };
    auto position = [&](const AcGePoint3d& from, AcGePoint3d& q) {
        const ads_point base = {from.x, from.y, from.z};
        ads_point picked = {0, 0, 0};
        // An empty answer is not accepted, so the prompt ends with a point or is cancelled.
        acedInitGet(RSG_NONULL, nullptr);
        if (acedGetPoint(base, L"输入标注位置", picked) != RTNORM) return false;
        q.set(picked[0], picked[1], picked[2]);
        return true;
    };

    if ((m_mode == kAutomatic || m_mode == kRadiusOnly) && m_method == kStandard) {
        radiusText();
    } else if ((m_mode == kAutomatic || m_mode == kSystemPlaced || m_mode == kRadiusOnly) &&
               m_method == kArrow) {
        arrowAndRows();
    } else if (m_mode == kUserPlaced && m_method == kSingleLeader) {
        AcGePoint3d q;
        if (!position(el.middle, q)) return false;
        AddLine(el.middle, q, drawn);
        box(q, el.middle);
    } else if (m_mode == kUserPlaced && m_method == kDoubleLeader) {
        // These two radii are drawn before the prompt, so the user sees them while choosing the
        // place.
        AddLine(centre, el.start, drawn);
        AddLine(centre, el.end, drawn);
        AcGePoint3d q;
        if (!position(centre, q)) return false;
        AddLine(centre, q, drawn);
        box(q, centre);
    } else if (m_mode == kRadiusOnly && m_method == kDoubleLeader) {
        AddLine(centre, el.start, drawn);
        AddLine(centre, el.end, drawn);
        if (m_shown[2]) {
            // The smaller of two opposite angles lies below half a turn. If it is still too steep,
            // half a turn is taken off: a radius at 330 degrees gives 150, then -30, so the text
            // stays upright.
            double phi = std::min(ge::planAngle(centre, el.end), ge::planAngle(el.end, centre));
            if (!(phi > kArcDimRadiusLow && phi < kArcDimRadiusHigh)) phi -= kArcDimPi;
            const AcGePoint3d half((centre.x + el.end.x) / 2, (centre.y + el.end.y) / 2, centre.z);
            // Placed half way along the radius to the arc's end and one text height to its upper
            // side.
            AddText(m_rows[3], ge::polar(half, phi + kArcDimPi / 2, m_h), m_h, DL::kMidCenter, phi, drawn);
        }
    }
    return true;
}

// Labels one arc from its plain values, so that arcs and polyline segments share the same path. No
// step returns early, so both angle variables are put back and the entities are grouped even after
// a refused prompt.
bool CCrossingArcDim::LabelArc(const AcGePoint3d& centre, double radius, double start, double end) {
    const int units = KV::GetCADIntVar(L"AUNITS");
    const int precision = KV::GetCADIntVar(L"AUPREC");
    const KerbArcElements elements = ComputeKerbArc(centre, radius, start, end, m_k);
    bool drawnWell = FillRows(centre, radius, elements);
    AcDbObjectIdArray drawn;
    if (drawnWell) drawnWell = DrawArc(centre, radius, elements, drawn);
    if (!drawn.isEmpty()) {
        AcDbObjectId group;
        DL::CreateGroup(drawn, nullptr, group);
    }
    KV::SetCADVar(L"AUNITS", units);
    KV::SetCADVar(L"AUPREC", precision);
    return drawnWell;
}

// True means carry on, also for an entity that does not open, has another type or holds no
// matching arc. False comes from LabelArc alone and ends the whole run.
bool CCrossingArcDim::LabelEntity(AcDbObjectId id, const AcGePoint3d& pick) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return true;
    if (const AcDbArc* arc = AcDbArc::cast(entity)) {
        const AcGePoint3d centre = arc->center();
        const double radius = arc->radius(), start = arc->startAngle(), end = arc->endAngle();
        // The values are copied out and the arc is closed before labelling, which may prompt the
        // user and adds entities.
        entity->close();
        return LabelArc(centre, radius, start, end);
    }
    AcDbPolyline flat;
    const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
    if (polyline == nullptr) {
        const auto* old = AcDb2dPolyline::cast(entity);
        if (old == nullptr || old->toPolyline(flat) != Acad::eOk) {
            entity->close();
            return true;
        }
        DebugPrintf(L"\n转换老式多段线");
        // From here on both kinds of polyline take the same path; the converted copy lives until
        // the method returns.
        polyline = &flat;
    }
    // The arc segments to label: every one in automatic mode, else the one
    // the pick is nearest to.
    AcGePoint3d nearest;
    // Stays -1 when the pick finds no place on the polyline; no segment contains that parameter,
    // so nothing is labelled.
    double pickParam = -1;
    if (m_mode != kAutomatic && polyline->getClosestPointTo(pick, nearest, false) == Acad::eOk)
        polyline->getParamAtPoint(nearest, pickParam);
    struct Segment {
        AcGePoint3d centre;
        double radius, start, end;
    };
    std::vector<Segment> segments;
    // An open polyline has one segment fewer than vertices. The count is unsigned, so subtracting
    // from 0 would wrap to a huge number; the numVerts test in the loop guards against that.
    const unsigned int count = polyline->isClosed() ? polyline->numVerts() : polyline->numVerts() - 1;
    for (unsigned int i = 0; polyline->numVerts() > 1 && i < count; ++i) {
        if (polyline->segType(i) != AcDbPolyline::kArc) continue;
        // The parameter of a polyline is the vertex number plus a fraction, so segment 2 covers 2
        // to 3. A pick exactly on a vertex between two arcs matches both.
        if (m_mode != kAutomatic && !(pickParam >= i && pickParam <= i + 1)) continue;
        AcGeCircArc3d seg;
        if (polyline->getArcSegAt(i, seg) != Acad::eOk) continue;
        // The segment as an arc of the drawing plane, anticlockwise.
        const AcGePoint3d a = seg.startPoint(), b = seg.endPoint();
        double bulge = 0;
        polyline->getBulgeAt(i, bulge);
        const AcGePoint3d c = seg.center();
        // A negative bulge means that the segment runs clockwise; swapping its ends gives the
        // anticlockwise order that ComputeKerbArc expects.
        const double from = ge::planAngle(c, bulge >= 0 ? a : b), to = ge::planAngle(c, bulge >= 0 ? b : a);
        segments.push_back({c, seg.radius(), from, to});
    }
    entity->close();
    // The segments were gathered first so that the polyline is closed by the time labels are
    // drawn. A refused prompt leaves the remaining segments without labels.
    for (const Segment& seg : segments)
        if (!LabelArc(seg.centre, seg.radius, seg.start, seg.end)) return false;
    return true;
}

// Automatic mode labels the arcs on layer ROAD in one go; the other modes label one pick after
// another until the prompt is ended. The mark count is taken at the start, after the command has
// set its own mark.
bool CCrossingArcDim::Run() {
    const int marks = UndoMarkCount();
    MakePlanLayer(kArcDimLayer, true);
    if (m_mode == kAutomatic) {
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,*POLYLINE", 8, L"ROAD", 0));
        Tarvel::CAcSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
        // With nothing to label, false makes the command take back its mark.
        if (ids.isEmpty()) return false;
        for (int i = 0; i < ids.length(); ++i) {
            // Entities that carry this application name are left out. This test and the layer
            // filter belong to automatic mode; a picked arc is labelled on any layer.
            if (DL::IsHaveApp(ids[i], kArcDimSkipApp)) continue;
            if (!LabelEntity(ids[i], AcGePoint3d::kOrigin)) return false;
        }
        return true;
    }
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,*POLYLINE", 0));
    for (;;) {
        // Set again for each round, because the call may hand back the keyword that was typed in
        // the same string.
        CString keywords = L"U";
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回退U / 选取路边弧线:", keywords, filter.get(), picked, at);
        if (rc == 1) {
            // Without this test a U with no labels left would undo what was there before this run.
            if (UndoMarkCount() > marks)
                KV::UndoB();
            else
                acutPrintf(L"\n 已全部回退!");
            continue;
        }
        if (rc != 2) return true;
        // Set before the label is drawn, so that one U takes back one pick, and so that the
        // command's undo after a false result removes just the unfinished label.
        KV::UndoM();
        if (!LabelEntity(picked, at)) return false;
    }
}

// ---- the dialog ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCrossingArcDimDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CCrossingArcDimDlg::IDC_MODE, &CCrossingArcDimDlg::OnModeChange)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_STANDARD, &CCrossingArcDimDlg::OnMethod)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_ARROW, &CCrossingArcDimDlg::OnMethod)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_SINGLE, &CCrossingArcDimDlg::OnMethod)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_DOUBLE, &CCrossingArcDimDlg::OnMethod)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_AT_INTERSECTION, &CCrossingArcDimDlg::OnPoint)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_AT_CENTRE, &CCrossingArcDimDlg::OnPoint)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_AT_PICK, &CCrossingArcDimDlg::OnPoint)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_COORDINATES, &CCrossingArcDimDlg::OnContent)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_ANGLE, &CCrossingArcDimDlg::OnContent)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_RADIUS, &CCrossingArcDimDlg::OnContent)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_TANGENT, &CCrossingArcDimDlg::OnContent)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_LENGTH, &CCrossingArcDimDlg::OnContent)
ON_BN_CLICKED(CCrossingArcDimDlg::IDC_EXTERNAL, &CCrossingArcDimDlg::OnContent)
END_MESSAGE_MAP()

CCrossingArcDimDlg::CCrossingArcDimDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {
    SetDialogName(L"planworks:CCrossingArcDimDlg");
}

void CCrossingArcDimDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MODE, m_mode);
    DDX_Control(dx, IDC_SLIDE, m_slide);
}

// Restores the last mode and the four settings strings. A stored string that does not split
// cleanly is replaced by its default, so the later steps work with usable strings.
BOOL CCrossingArcDimDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    DWORD mode = 3;
    m_nMode = GetDialogData(L"nDimStyle", mode) && mode <= 3 ? static_cast<int>(mode) : 3;
    for (int i = 0; i < 4; ++i) {
        CString text;
        int values[8];
        int count = 0;
        m_settings[i] = GetDialogData(kArcDimSettingKeys[i], text) && SplitSettings(text, values, count)
                            ? text
                            : CString(kArcDimSettingDefaults[i]);
    }
    for (const wchar_t* name : kArcDimModes)
        m_mode.AddString(name);
    m_mode.SetCurSel(m_nMode);
    // Setting the selection in code sends no change message, so the controls are filled by calling
    // the handler directly.
    OnModeChange();
    return TRUE;
}

// Loads the string of the chosen mode into the members and the controls. The string of the mode
// being left needs no saving here, because each click has already written it.
void CCrossingArcDimDlg::OnModeChange() {
    const int selected = m_mode.GetCurSel();
    if (selected >= 0 && selected < 4) m_nMode = selected;
    int values[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    int count = 0;
    // A failed split may leave values half filled, so the defaults are split over the same array.
    if (!SplitSettings(m_settings[m_nMode], values, count))
        SplitSettings(kArcDimSettingDefaults[m_nMode], values, count);
    // Numbers outside the tables fall back to 0, since they serve as indexes.
    m_nMethod = values[0] >= 0 && values[0] < 4 ? values[0] : 0;
    for (int i = 0; i < 6; ++i)
        m_shown[i] = values[i + 1] != 0 ? 1 : 0;
    // The point is an eighth word that two of the modes do not store; without it the intersection
    // is taken.
    m_nPoint = count > 7 && values[7] >= 0 && values[7] < 3 ? values[7] : 0;
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kArcDimMethodIds[i], i == m_nMethod ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kArcDimContentIds[i], m_shown[i] ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kArcDimPointIds[i], i == m_nPoint ? BST_CHECKED : BST_UNCHECKED);
    EnableByMode();
    ShowSlide();
}

// The reverse of OnModeChange. A radio group with no button checked leaves the member as it was.
void CCrossingArcDimDlg::ReadControls() {
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(kArcDimMethodIds[i]) == BST_CHECKED) m_nMethod = i;
    for (int i = 0; i < 6; ++i)
        m_shown[i] = IsDlgButtonChecked(kArcDimContentIds[i]) == BST_CHECKED ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(kArcDimPointIds[i]) == BST_CHECKED) m_nPoint = i;
}

// Keeps the choices of the current mode in memory, so that switching modes and back loses nothing.
// DestroyWindow writes them to storage.
void CCrossingArcDimDlg::WriteSettings() {
    CString text;
    text.Format(L"%d %d %d %d %d %d %d", m_nMethod, m_shown[0], m_shown[1], m_shown[2], m_shown[3],
                m_shown[4], m_shown[5]);
    // The point is stored for just those modes whose contents can be chosen.
    if (m_nMode == 1 || m_nMode == 2) {
        CString point;
        point.Format(L" %d", m_nPoint);
        text += point;
    }
    m_settings[m_nMode] = text;
}

void CCrossingArcDimDlg::EnableByMode() {
    for (int i = 0; i < 4; ++i)
        if (CWnd* control = GetDlgItem(kArcDimMethodIds[i]))
            control->EnableWindow(kArcDimMethodOn[m_nMode][i]);
    const bool contents = kArcDimContentsOn[m_nMode];
    for (int id : kArcDimContentIds)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(contents);
    // Choosing a point makes sense only when coordinates are shown.
    const bool points = contents && m_shown[0] != 0;
    for (int id : kArcDimPointIds)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(points);
}

// Picks the preview by mode and method packed into one number, mode times 4 plus method: 7 is user
// placed with double leader. A pair without a picture passes an empty path.
void CCrossingArcDimDlg::ShowSlide() {
    const wchar_t* name = nullptr;
    switch (m_nMode * 4 + m_nMethod) {
    case 0 * 4 + 0:
    case 3 * 4 + 0:
        name = L"ArcDim_GB";
        break;
    case 0 * 4 + 1:
    case 3 * 4 + 1:
        name = L"ArcDim_Arrow";
        break;
    case 1 * 4 + 2:
        name = L"ArcDim_User_Single";
        break;
    case 1 * 4 + 3:
        name = L"ArcDim_User_Double";
        break;
    case 2 * 4 + 1:
        name = L"ArcDim_Sys_Arrow";
        break;
    case 3 * 4 + 3:
        name = L"ArcDim_Radius_Double";
        break;
    default:
        break;
    }
    CString path;
    if (name != nullptr) {
        path = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->SlideFileDir() : L"";
        // The folder may come with or without its final separator.
        if (!path.IsEmpty() && path.Right(1) != L"\\") path += L"\\";
        path += name;
        path += L".sld";
    }
    m_slide.SetFileName(path);
}

void CCrossingArcDimDlg::OnMethod() {
    ReadControls();
    WriteSettings();
    ShowSlide();
}

void CCrossingArcDimDlg::OnPoint() {
    ReadControls();
    WriteSettings();
}

void CCrossingArcDimDlg::OnContent() {
    ReadControls();
    WriteSettings();
    // Ticking or clearing the coordinates switches the point buttons on or off.
    EnableByMode();
}

void CCrossingArcDimDlg::OnOK() {
    ReadControls();
    bool any = false;
    // At least one value has to be chosen; otherwise the message is shown and the dialog stays
    // open.
    for (int shown : m_shown)
        any = any || shown != 0;
    if (!any) {
        MessageBox(L"请选择标注参数!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    WriteSettings();
    CAcUiDialog::OnOK();
}

// Runs after OK and after Cancel alike, so mode changes and clicks are remembered even when the
// dialog is cancelled.
BOOL CCrossingArcDimDlg::DestroyWindow() {
    SetDialogData(L"nDimStyle", static_cast<DWORD>(m_nMode));
    for (int i = 0; i < 4; ++i)
        SetDialogData(kArcDimSettingKeys[i], m_settings[i].GetString());
    return CAcUiDialog::DestroyWindow();
}

// Returns to the dialog after each run until it is cancelled, so several modes can be used in one
// command. Each round makes a new dialog, which picks up the settings stored when the last one
// closed.
int CrossingArcDimFn() {
    acedGetArgs(); // read and ignored
    for (;;) {
        CCrossingArcDimDlg dialog;
        {
            CAcModuleResourceOverride resources;
            if (dialog.DoModal() != IDOK) break;
        }
        CCrossingArcDim dim;
        dim.SetMode(dialog.m_nMode);
        dim.SetMethod(dialog.m_nMethod);
        dim.SetContents(dialog.m_shown);
        dim.SetCoordinatePoint(dialog.m_nPoint);
        // Set before Run, which counts the marks at its start; a U inside Run therefore stops at
        // this one.
        KV::UndoM();
        if (!dim.Run()) KV::UndoB();
        // Shows the new labels before the dialog opens again.
        actrTransactionManager->flushGraphics();
    }
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
