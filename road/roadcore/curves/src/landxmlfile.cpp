#include "roadcore/curves/landxmlfile.h"

#include "roadcore/curves/alignchoice.h"
#include "roadcore/curves/curveformulas.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector2d.h"
#include "makerlibs/corelib.h"
#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"
#include "xml/msxml.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

namespace HhQx {

namespace {

const wchar_t kBadRoot[] = L"无效的LandXML文件!";
const wchar_t kBadNode[] = L"读取节点错误，%d";
const wchar_t kNoIntersection[] = L"读取landxml文件发生错误，错误原因：求取曲线交点错误\n请检查。";
const wchar_t kNotLoaded[] = L"读取LandXML文件错误：%s";
const wchar_t kNoAlignment[] = L"LandXML文件中没有路线（Alignments中的Alignment）。";
const wchar_t kEquationsNotApplied[] =
    L"LandXML文件中路线“%s”的%d个断链（StaEquation）未应用：桩号按连续里程计。";

using Curves = CArray<CQxData, const CQxData&>;
using LandXmlNode = MSXML2::IXMLDOMNodePtr;

struct ImportAxisData {
    Curves curves;
    CString name;
    LandXmlNode node; // its element
    int number = 0;   // among the file's alignments, 1-based
};

bool IsElement(const LandXmlNode& node) {
    return node && node->GetnodeType() == MSXML2::NODE_ELEMENT;
}

// The first element child at or after `node`.
LandXmlNode NextElement(LandXmlNode node) {
    while (node && !IsElement(node))
        node = node->GetnextSibling();
    return node;
}

// The element's name without a namespace prefix.
CString XmlBaseName(const LandXmlNode& node) {
    return CString(static_cast<const wchar_t*>(node->GetbaseName()));
}

bool IsXmlElementNamed(const LandXmlNode& node, const wchar_t* name) {
    return IsElement(node) && XmlBaseName(node).CompareNoCase(name) == 0;
}

// The first child element of that name (ignoring case and prefix).
LandXmlNode XmlChildNamed(const LandXmlNode& parent, const wchar_t* name) {
    if (!parent) return nullptr;
    for (LandXmlNode c = NextElement(parent->GetfirstChild()); c; c = NextElement(c->GetnextSibling()))
        if (IsXmlElementNamed(c, name)) return c;
    return nullptr;
}

// The text of what `selection` picks of `node` ("@name" an attribute, a name
// a child element), trimmed and without CR, LF and TAB; false (text empty)
// when the node is missing or nothing is picked.
bool GetChildText(const LandXmlNode& node, const wchar_t* selection, CString& text) {
    text.Empty();
    if (!node) return false;
    LandXmlNode picked =
        selection[0] == L'@' ? node->selectSingleNode(selection) : XmlChildNamed(node, selection);
    if (!picked) return false;
    text = CString(static_cast<const wchar_t*>(picked->Gettext()));
    text.Remove(L'\r');
    text.Remove(L'\n');
    text.Remove(L'\t');
    text.Trim();
    return true;
}

// A finite number written as a number.
bool ToNumber(const CString& text, double& value) {
    if (!corelib::IsRealNumber(text)) return false;
    value = std::wcstod(text, nullptr);
    return std::isfinite(value);
}

CString FaultText(const wchar_t* format, const CString& a) {
    CString s;
    s.Format(format, static_cast<const wchar_t*>(a));
    return s;
}

CString FaultText(const wchar_t* format, const CString& a, const CString& b) {
    CString s;
    s.Format(format, static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
    return s;
}

CString MissingText(const wchar_t* what) {
    return FaultText(L"缺少%s", what);
}

CString NotNumberText(const wchar_t* what, const CString& text) {
    return FaultText(L"%s“%s”不是数", what, text);
}

// ---- points ------------------------------------------------------------------------

enum class LandXmlPoint { absent, malformed, read };

// "northing easting", or "northing easting elevation" (the elevation is
// left out), of a child as a plan point.
LandXmlPoint ReadPoint(const LandXmlNode& node, const wchar_t* child, AcGePoint3d& point, CString& text) {
    if (!GetChildText(node, child, text)) return LandXmlPoint::absent;
    CStringArray values;
    const int n = corelib::SplitText(text, L' ', values);
    double north = 0, east = 0, elevation = 0;
    if ((n != 2 && n != 3) || !ToNumber(values[0], north) || !ToNumber(values[1], east) ||
        (n == 3 && !ToNumber(values[2], elevation)))
        return LandXmlPoint::malformed;
    point.set(east, north, 0);
    return LandXmlPoint::read;
}

// The reason a point cannot be read; empty when it was read.
CString PointFaultText(LandXmlPoint read, const wchar_t* child, const CString& text) {
    if (read == LandXmlPoint::absent) return MissingText(child);
    if (read == LandXmlPoint::malformed)
        return FaultText(L"%s“%s”不是两个或三个数（北 东 [高程]）", child, text);
    return CString();
}

// ---- directions of lines -----------------------------------------------------------

// The units of "@dir": the file's <Units> (LandXML's default there is
// radians); degrees in a file without them, as this reader always took them.
enum class LandXmlAngleUnit { degrees, radians, grads, degreesMinutesSeconds, unknown };

// How a direction of the file turns into this library's angle: zero + sense · a.
struct DirectionConvention {
    double zero;
    int sense;
};

// Counter-clockwise from east (this library's own), clockwise from east,
// counter-clockwise from north (LandXML's) and clockwise from north (the
// surveyor's azimuth).
constexpr DirectionConvention kFromEast{0, 1};
constexpr DirectionConvention kFromEastClockwise{0, -1};
constexpr DirectionConvention kFromNorth{ge::kPi / 2, 1};
constexpr DirectionConvention kFromNorthClockwise{ge::kPi / 2, -1};

struct LandXmlDirections {
    LandXmlAngleUnit unit = LandXmlAngleUnit::degrees;
    CString unitText;      // as the file writes it
    bool hasUnits = false; // the file has <Units>
    bool resolved = true;  // the file's lines agree on one convention
    DirectionConvention convention = kFromEast;
};

// "decimal dd.mm.ss" ("45.3025" is 45°30'25"): the angle in degrees.
bool ReadLandXmlDms(const CString& text, double& degrees) {
    int at = 0;
    const int size = text.GetLength();
    const bool negative = size > 0 && text[0] == L'-';
    if (size > 0 && (text[0] == L'-' || text[0] == L'+')) ++at;
    CString whole, fraction;
    for (; at < size && std::iswdigit(text[at]); ++at)
        whole += text[at];
    if (at < size && text[at] == L'.') {
        for (++at; at < size && std::iswdigit(text[at]); ++at)
            fraction += text[at];
    }
    if (at != size || whole.IsEmpty()) return false;
    // Digits left out at the end are zeros: "45.3" is 45°30'.
    while (fraction.GetLength() < 4)
        fraction += L'0';
    const double minutes = std::wcstod(fraction.Left(2), nullptr);
    const double seconds = std::wcstod(fraction.Mid(2, 2) + L"." + fraction.Mid(4), nullptr);
    if (minutes >= 60 || seconds >= 60) return false;
    degrees = std::wcstod(whole, nullptr) + minutes / 60 + seconds / 3600;
    if (negative) degrees = -degrees;
    return std::isfinite(degrees);
}

// The file's angle in radians in its own convention; false when the text is
// not an angle in the unit.
bool ReadLandXmlAngle(const CString& text, LandXmlAngleUnit unit, double& angle) {
    double value = 0;
    switch (unit) {
    case LandXmlAngleUnit::degrees:
        if (!ToNumber(text, value)) return false;
        angle = value * ge::kPi / 180;
        return true;
    case LandXmlAngleUnit::radians:
        return ToNumber(text, angle);
    case LandXmlAngleUnit::grads:
        if (!ToNumber(text, value)) return false;
        angle = value * ge::kPi / 200;
        return true;
    case LandXmlAngleUnit::degreesMinutesSeconds:
        if (!ReadLandXmlDms(text, value)) return false;
        angle = value * ge::kPi / 180;
        return true;
    case LandXmlAngleUnit::unknown:
        break;
    }
    return false;
}

// The file's angle as this library's direction. This library's own
// convention keeps the value as it is.
double ToPlanDirection(double angle, const DirectionConvention& c) {
    if (c.zero == kFromEast.zero && c.sense == kFromEast.sense) return angle;
    return ge::normalizeAngle(c.zero + c.sense * angle);
}

LandXmlAngleUnit LandXmlUnitNamed(CString text) {
    text.Trim();
    if (text.CompareNoCase(L"radians") == 0) return LandXmlAngleUnit::radians;
    if (text.CompareNoCase(L"grads") == 0) return LandXmlAngleUnit::grads;
    if (text.CompareNoCase(L"decimal degrees") == 0) return LandXmlAngleUnit::degrees;
    if (text.CompareNoCase(L"decimal dd.mm.ss") == 0) return LandXmlAngleUnit::degreesMinutesSeconds;
    return LandXmlAngleUnit::unknown;
}

// Whether a line from `start` in `direction` as long as the chord ends within
// the same-point distance of `end`.
bool LineEndsAt(const AcGePoint3d& start, const AcGePoint3d& end, double direction) {
    return ge::planDistance(ge::polar(start, direction, ge::planDistance(start, end)), end) <
           road::kSamePoint;
}

// Whether two plan directions are the same within the road's tolerance.
bool IsSameLandXmlDirection(double a, double b) {
    return std::fabs(std::remainder(a - b, ge::kTwoPi)) < road::kSameDirection;
}

// "@rot": 1 clockwise (turning right), −1 counter-clockwise, 0 when absent
// or neither.
int ReadLandXmlRotation(const LandXmlNode& node) {
    CString text;
    GetChildText(node, L"@rot", text);
    if (text.CompareNoCase(L"cw") == 0) return 1;
    if (text.CompareNoCase(L"ccw") == 0) return -1;
    return 0;
}

// The side an arc turns to about its centre (1 right, −1 left): "@rot"'s,
// else counter-clockwise when its end lies counter-clockwise of its start by
// the arc's angle (past half a circle the end lies the other way).
int ArcTurnAboutCenter(const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end, double length,
                       double radius, int rotation) {
    if (rotation != 0) return rotation;
    const AcGeVector3d toStart = ge::planVector(center, start);
    const AcGeVector3d toEnd = ge::planVector(center, end);
    const double cross = toStart.x * toEnd.y - toStart.y * toEnd.x;
    const bool pastHalf = length > ge::kPi * radius;
    return (cross > 0) != pastHalf ? -1 : 1;
}

// An arc's or spiral's tangents at its Start and its End from its own
// coordinates: towards and from its PI, or for an arc square to its Center
// (on the side "@rot" or its End gives); false where they give none.
bool CoordinateTangents(const LandXmlNode& element, double& atStart, double& atEnd) {
    const bool arc = IsXmlElementNamed(element, L"Curve");
    if (!arc && !IsXmlElementNamed(element, L"Spiral")) return false;
    AcGePoint3d start, end, pi, center;
    CString text;
    if (ReadPoint(element, L"Start", start, text) != LandXmlPoint::read ||
        ReadPoint(element, L"End", end, text) != LandXmlPoint::read)
        return false;
    if (ReadPoint(element, L"PI", pi, text) == LandXmlPoint::read) {
        if (ge::planDistance(start, pi) < road::kSamePoint || ge::planDistance(pi, end) < road::kSamePoint)
            return false;
        atStart = ge::planAngle(start, pi);
        atEnd = ge::planAngle(pi, end);
        return true;
    }
    if (!arc || ReadPoint(element, L"Center", center, text) != LandXmlPoint::read ||
        ge::planDistance(center, start) < road::kSamePoint || ge::planDistance(center, end) < road::kSamePoint)
        return false;
    double length = 0, radius = 0;
    GetChildText(element, L"@length", text);
    ToNumber(text, length);
    GetChildText(element, L"@radius", text);
    ToNumber(text, radius);
    const int turn = ArcTurnAboutCenter(center, start, end, length, radius, ReadLandXmlRotation(element));
    atStart = ge::normalizeAngle(ge::planAngle(center, start) - turn * ge::kPi / 2);
    atEnd = ge::normalizeAngle(ge::planAngle(center, end) - turn * ge::kPi / 2);
    return true;
}

// The file's units of "@dir" and the convention its directions follow: of
// the conventions, the first that every element giving both a direction and
// the coordinates that show it agrees with, the file's own (LandXML's with
// <Units>, this reader's without) tried first. They are: a line's "@dir" and
// its two distinct ends; an arc's or spiral's "@dirStart" and "@dirEnd" and
// its tangents through its PI or square to its Center (CoordinateTangents);
// and the "@dir" of a line whose ends do not show it (shorter than the
// same-point distance, or without an End) and the tangent of the arc or
// spiral it joins, at the line's end or start.
LandXmlDirections ReadLandXmlDirections(const LandXmlNode& root, const LandXmlNode& alignments) {
    LandXmlDirections rule;
    if (LandXmlNode units = XmlChildNamed(root, L"Units")) {
        rule.hasUnits = true;
        rule.unit = LandXmlAngleUnit::radians;
        rule.unitText = L"radians";
        for (LandXmlNode system = NextElement(units->GetfirstChild()); system;
             system = NextElement(system->GetnextSibling())) {
            CString text;
            if (GetChildText(system, L"@directionUnit", text)) {
                rule.unit = LandXmlUnitNamed(text);
                rule.unitText = text;
                break;
            }
        }
        rule.convention = kFromNorth;
    }
    if (rule.unit == LandXmlAngleUnit::unknown) return rule;
    std::vector<DirectionConvention> candidates = {rule.convention};
    for (const DirectionConvention& c : {kFromEast, kFromEastClockwise, kFromNorth, kFromNorthClockwise})
        if (c.zero != rule.convention.zero || c.sense != rule.convention.sense) candidates.push_back(c);
    std::vector<bool> agrees(candidates.size(), true);
    // The file's angle of an element and the direction its coordinates show.
    const auto observe = [&](double angle, double direction) {
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (!IsSameLandXmlDirection(ToPlanDirection(angle, candidates[i]), direction)) agrees[i] = false;
    };
    const auto angleOf = [&](const LandXmlNode& element, const wchar_t* attribute, double& angle) {
        CString text;
        return GetChildText(element, attribute, text) && ReadLandXmlAngle(text, rule.unit, angle);
    };
    for (LandXmlNode a = alignments ? NextElement(alignments->GetfirstChild()) : nullptr; a;
         a = NextElement(a->GetnextSibling())) {
        if (!IsXmlElementNamed(a, L"Alignment")) continue;
        const LandXmlNode geom = XmlChildNamed(a, L"CoordGeom");
        // The element before: a line whose ends do not show its "@dir" (its
        // angle and ends), or an arc or spiral with its end tangent and End.
        struct Before {
            bool undecidedLine = false, curve = false, hasEnd = false;
            double angle = 0, tangent = 0;
            AcGePoint3d end;
        } before;
        for (LandXmlNode element = geom ? NextElement(geom->GetfirstChild()) : nullptr; element;
             element = NextElement(element->GetnextSibling())) {
            Before now;
            AcGePoint3d start, end;
            CString text;
            const bool hasStart = ReadPoint(element, L"Start", start, text) == LandXmlPoint::read;
            const bool hasEnd = ReadPoint(element, L"End", end, text) == LandXmlPoint::read;
            // Whether this element begins where the one before ends.
            const bool joins = hasStart && (!before.hasEnd || ge::planDistance(before.end, start) < road::kSamePoint);
            double angle = 0, atStart = 0, atEnd = 0;
            if (IsXmlElementNamed(element, L"Line")) {
                if (hasStart && angleOf(element, L"@dir", angle)) {
                    if (hasEnd && ge::planDistance(start, end) >= road::kSamePoint) {
                        observe(angle, ge::planAngle(start, end));
                    } else {
                        if (before.curve && joins) observe(angle, before.tangent);
                        now = {true, false, hasEnd, angle, 0, end};
                    }
                }
            } else if (CoordinateTangents(element, atStart, atEnd)) {
                if (angleOf(element, L"@dirStart", angle)) observe(angle, atStart);
                if (angleOf(element, L"@dirEnd", angle)) observe(angle, atEnd);
                if (before.undecidedLine && joins) observe(before.angle, atStart);
                now = {false, true, hasEnd, 0, atEnd, end};
            }
            before = now;
        }
    }
    const auto found = std::find(agrees.begin(), agrees.end(), true);
    rule.resolved = found != agrees.end();
    if (rule.resolved) rule.convention = candidates[static_cast<std::size_t>(found - agrees.begin())];
    return rule;
}

// ---- elements ----------------------------------------------------------------------

// A spiral's radius: "INF" or a text that is no number is infinite.
double ReadRadius(const LandXmlNode& node, const wchar_t* attribute) {
    CString text;
    GetChildText(node, attribute, text);
    double r = 0;
    return ToNumber(text, r) ? r : kInfiniteRadius;
}

// One element of CoordGeom as it is being read.
struct LandXmlElement {
    CString name;      // the element's name as written
    AcGePoint3d start; // from "Start"
    AcGePoint3d end;   // from "End" (a line without one: none)
    bool hasEnd = false;
    double length = 0;
    double direction = 0; // at the start
    int turn = -1;
};

// A line: its length ("@length", else the distance from Start to End) and
// its direction: "@dir" when it agrees with Start and End (or there is no
// End, or End is Start), else the direction from Start to End. Empty when
// read, else the reason.
CString ReadLandXmlLine(const LandXmlNode& child, const LandXmlDirections& rule, bool havePrevious,
                        double previousEnd, LandXmlElement& e) {
    CString text;
    const bool distinctEnds = e.hasEnd && ge::planDistance(e.start, e.end) >= road::kSamePoint;
    if (GetChildText(child, L"@length", text)) {
        if (!ToNumber(text, e.length) || e.length < 0) return NotNumberText(L"length", text);
    } else if (e.hasEnd) {
        e.length = ge::planDistance(e.start, e.end);
    } else {
        return MissingText(L"End（也没有length）");
    }
    const bool hasDir = GetChildText(child, L"@dir", text);
    double angle = 0;
    const bool dirRead = hasDir && ReadLandXmlAngle(text, rule.unit, angle);
    if (distinctEnds) {
        const double given = ToPlanDirection(angle, rule.convention);
        e.direction = dirRead && rule.resolved && LineEndsAt(e.start, e.end, given)
                          ? given
                          : ge::planAngle(e.start, e.end);
        return CString();
    }
    if (!hasDir) {
        if (!e.hasEnd) return MissingText(L"End（也没有dir）");
        // A line of no length without a direction goes on as the one before.
        e.direction = havePrevious ? previousEnd : 0;
        return CString();
    }
    if (!dirRead) {
        if (rule.unit == LandXmlAngleUnit::unknown)
            return FaultText(L"dir“%s”的单位（Units的directionUnit“%s”）无法识别", text, rule.unitText);
        return FaultText(L"dir“%s”不是以%s为单位的方向", text,
                         rule.hasUnits ? rule.unitText : CString(L"度"));
    }
    if (!rule.resolved)
        return FaultText(L"dir“%s”的方向约定无法确定：文件中其他直线的dir与其Start、End不符", text);
    e.direction = ToPlanDirection(angle, rule.convention);
    return CString();
}

// The start direction and side of an arc or spiral: from its PI; without
// one, going on in the direction the element before it ended in, its side
// from "@rot" or where its end lies; a first one without a PI starts from
// its Start and Center (an arc) or its Start and End along its own shape
// (a spiral, its side from "@rot"). Empty when placed, else the reason.
CString PlaceLandXmlCurve(const LandXmlNode& child, const CQxdy& element, bool isArc,
                          const AcGePoint3d& center, bool havePrevious, double previousEnd,
                          LandXmlElement& e) {
    AcGePoint3d pi;
    CString text;
    const LandXmlPoint piRead = ReadPoint(child, L"PI", pi, text);
    if (piRead == LandXmlPoint::malformed) return PointFaultText(piRead, L"PI", text);
    const int rotation = ReadLandXmlRotation(child);
    e.turn = -1;
    if (piRead == LandXmlPoint::read) {
        e.direction = ge::planAngle(e.start, pi);
        if (!KV::IsDirectAngles(e.direction, ge::planAngle(e.start, e.end))) e.turn = 1;
        return CString();
    }
    if (havePrevious) {
        e.direction = previousEnd;
        if (rotation != 0) {
            e.turn = rotation;
        } else if (!KV::IsDirectAngles(e.direction, ge::planAngle(e.start, e.end))) {
            e.turn = 1;
        }
        return CString();
    }
    if (isArc) {
        e.turn = ArcTurnAboutCenter(center, e.start, e.end, element.L, element.R1, rotation);
        e.direction = ge::normalizeAngle(ge::planAngle(center, e.start) - e.turn * ge::kPi / 2);
        return CString();
    }
    if (rotation == 0) return L"第一个元素没有PI，也没有可读的rot（cw或ccw），方向无法确定";
    if (ge::planDistance(e.start, e.end) < road::kSamePoint) return L"Start与End重合，方向无法确定";
    // The element placed from the origin heading along +X gives the angle of
    // its chord to its start tangent.
    CQxdy probe = element;
    probe.CalcEndPt(AcGePoint3d(0, 0, 0), 0, rotation);
    e.turn = rotation;
    e.direction = ge::normalizeAngle(ge::planAngle(e.start, e.end) - ge::planAngle(probe.spt, probe.ept));
    return CString();
}

// Why an alignment cannot be read: where in it (an element, a station
// equation; empty for the alignment itself) and the reason.
struct LandXmlFault {
    CString where;
    CString reason;
};

// One CoordGeom element: a record for each of its lines, spirals and arcs.
// False with the fault when an element cannot be read.
bool ReadCoordGeom(const LandXmlNode& geom, const LandXmlDirections& rule, Curves& curves,
                   LandXmlFault& fault) {
    if (!geom) {
        fault.reason = MissingText(L"CoordGeom");
        return false;
    }
    bool havePrevious = false;
    double previousEnd = 0;
    int index = 0;
    for (LandXmlNode child = NextElement(geom->GetfirstChild()); child;
         child = NextElement(child->GetnextSibling())) {
        ++index;
        CQxData record;
        CQxdy element;
        LandXmlElement e;
        e.name = XmlBaseName(child);
        CString text;
        const bool line = e.name.CompareNoCase(L"Line") == 0;
        const bool spiral = e.name.CompareNoCase(L"Spiral") == 0;
        const bool arc = e.name.CompareNoCase(L"Curve") == 0;
        auto refuse = [&](const CString& reason) {
            fault.where.Format(L"第%d个元素（%s）", index, static_cast<const wchar_t*>(e.name));
            fault.reason = reason;
            return false;
        };
        if (!line && !spiral && !arc) {
            // Other geometry (chains, polylines, irregular lines) is not read.
            return refuse(L"不是可读取的几何元素（只读Line、Curve、Spiral）");
        }
        if (const LandXmlPoint r = ReadPoint(child, L"Start", e.start, text); r != LandXmlPoint::read)
            return refuse(PointFaultText(r, L"Start", text));
        const LandXmlPoint endRead = ReadPoint(child, L"End", e.end, text);
        if (endRead == LandXmlPoint::malformed || (endRead == LandXmlPoint::absent && !line))
            return refuse(PointFaultText(endRead, L"End", text));
        e.hasEnd = endRead == LandXmlPoint::read;
        if (!line) {
            if (!GetChildText(child, L"@length", text)) return refuse(MissingText(L"length"));
            if (!ToNumber(text, e.length) || e.length < 0) return refuse(NotNumberText(L"length", text));
        }
        if (line) {
            if (const CString reason = ReadLandXmlLine(child, rule, havePrevious, previousEnd, e);
                !reason.IsEmpty())
                return refuse(reason);
            element.SetValue(-1, 0, kInfiniteRadius, kInfiniteRadius, e.length, Length);
            record.nQxType = 0;
        } else if (spiral) {
            if (!GetChildText(child, L"@spiType", text))
                return refuse(MissingText(L"spiType（只读clothoid）"));
            if (text.CompareNoCase(L"clothoid") != 0)
                return refuse(FaultText(L"spiType“%s”不是clothoid（只读回旋线）", text));
            element.SetValue(-1, 2, ReadRadius(child, L"@radiusStart"), ReadRadius(child, L"@radiusEnd"),
                             e.length, Length);
            record.nQxType = 10;
        } else {
            // A curve without "@crvType" is a circular arc.
            if (GetChildText(child, L"@crvType", text) && text.CompareNoCase(L"arc") != 0)
                return refuse(FaultText(L"crvType“%s”不是arc（只读圆弧）", text));
            GetChildText(child, L"@radius", text);
            double radius = 0;
            if (!ToNumber(text, radius)) return refuse(NotNumberText(L"radius", text));
            if (radius <= 0) return refuse(FaultText(L"radius“%s”不是正数", text));
            element.SetValue(-1, 1, radius, radius, e.length, Length);
            record.nQxType = 10;
        }
        if (!line) {
            AcGePoint3d center;
            if (arc) {
                if (const LandXmlPoint r = ReadPoint(child, L"Center", center, text); r != LandXmlPoint::read)
                    return refuse(PointFaultText(r, L"Center", text));
            }
            if (const CString reason =
                    PlaceLandXmlCurve(child, element, arc, center, havePrevious, previousEnd, e);
                !reason.IsEmpty())
                return refuse(reason);
        }
        const double endDirection = element.CalcEndPt(e.start, e.direction, e.turn);
        record.dAng0 = e.direction;
        record.k = e.turn;
        record.nJdType = 0;
        record.m_spt = e.start;
        record.m_ept = element.ept;
        record.m_qxdyArr.Add(element);
        if (record.nQxType == 10) {
            record.nJdType = 1;
            const AcGePoint3d a = element.spt, b = element.ept;
            const AcGePoint3d a1(a.x + std::cos(e.direction), a.y + std::sin(e.direction), 0);
            const AcGePoint3d b1(b.x + std::cos(endDirection), b.y + std::sin(endDirection), 0);
            AcGePoint3d ip;
            if (!GetJd(a, a1, b, b1, ip)) {
                KV::ShowMessage(kNoIntersection, L"");
                return refuse(L"起点与终点的切线平行，求不出交点");
            }
            record.m_traversePts.append(a);
            record.m_traversePts.append(ip);
            record.m_traversePts.append(ip);
            record.m_traversePts.append(b);
            record.CalcJd();
        }
        curves.Add(record);
        havePrevious = true;
        previousEnd = endDirection;
    }
    if (curves.GetSize() == 0) {
        fault.reason = L"CoordGeom中没有几何元素";
        return false;
    }
    return true;
}

// ---- station equations -------------------------------------------------------------

// The alignment's station equations as the road's breaks, in road order: the
// written stake before each ("@staBack", else where the numbering before it
// reaches "@staInternal") and after it ("@staAhead"). False with the reason
// when one cannot be taken.
bool ReadLandXmlEquations(const LandXmlNode& alignment, const Curves& curves, CBCDataArray& breaks,
                          LandXmlFault& fault) {
    struct Equation {
        int number;
        double internal, back, ahead;
        bool hasBack;
    };
    std::vector<Equation> equations;
    int number = 0;
    for (LandXmlNode c = NextElement(alignment->GetfirstChild()); c; c = NextElement(c->GetnextSibling())) {
        if (!IsXmlElementNamed(c, L"StaEquation")) continue;
        Equation q{++number, 0, 0, 0, false};
        CString text;
        auto refuse = [&](const CString& reason) {
            fault.where.Format(L"第%d个StaEquation", q.number);
            fault.reason = reason;
            return false;
        };
        if (!GetChildText(c, L"@staInternal", text)) return refuse(MissingText(L"staInternal"));
        if (!ToNumber(text, q.internal)) return refuse(NotNumberText(L"staInternal", text));
        if (!GetChildText(c, L"@staAhead", text)) return refuse(MissingText(L"staAhead"));
        if (!ToNumber(text, q.ahead)) return refuse(NotNumberText(L"staAhead", text));
        q.hasBack = GetChildText(c, L"@staBack", text);
        if (q.hasBack && !ToNumber(text, q.back)) return refuse(NotNumberText(L"staBack", text));
        const double first = curves[0].dStartStk, last = curves[curves.GetSize() - 1].GetEndStake();
        if (q.internal < first - road::kSameStake || q.internal > last + road::kSameStake) {
            CString range;
            range.Format(L"staInternal %.3f不在路线的里程%.3f～%.3f之内", q.internal, first, last);
            return refuse(range);
        }
        equations.push_back(q);
    }
    std::stable_sort(equations.begin(), equations.end(),
                     [](const Equation& a, const Equation& b) { return a.internal < b.internal; });
    double shift = 0; // written minus continuous stake after the breaks so far
    for (const Equation& q : equations) {
        const double before = q.internal + shift;
        CString reason;
        if (q.hasBack && std::fabs(q.back - before) >= road::kSameStake)
            reason.Format(L"staBack %.3f与路线的桩号不符（按staInternal应为%.3f）", q.back, before);
        else if (breaks.GetSize() > 0 &&
                 (q.hasBack ? q.back : before) <= breaks[breaks.GetSize() - 1].m_before)
            reason = L"断链的前桩号不大于前一个断链的，桩号无法对应";
        if (!reason.IsEmpty()) {
            fault.where.Format(L"第%d个StaEquation", q.number);
            fault.reason = reason;
            return false;
        }
        breaks.Add(CBCData(q.hasBack ? q.back : before, q.ahead));
        shift += q.ahead - breaks[breaks.GetSize() - 1].m_before;
    }
    return true;
}

int CountLandXmlEquations(const LandXmlNode& alignment) {
    int n = 0;
    for (LandXmlNode c = NextElement(alignment->GetfirstChild()); c; c = NextElement(c->GetnextSibling()))
        if (IsXmlElementNamed(c, L"StaEquation")) ++n;
    return n;
}

// "读取节点错误，N" with the alignment's name, where and why.
void ShowLandXmlRefusal(int number, const CString& name, const LandXmlFault& fault) {
    CString message;
    message.Format(kBadNode, number);
    message += L"\n路线“" + name + L"”" + fault.where + L"：" + fault.reason;
    DebugPrintf(L"%s", static_cast<const wchar_t*>(message));
    KV::ShowMessage(message, L"");
}

bool ReadLandXmlDocument(const CString& path, Curves& curves, CBrokenChain* chains) {
    MSXML2::IXMLDOMDocumentPtr doc;
    if (FAILED(doc.CreateInstance(L"Msxml.DOMDocument")) || !doc) {
        KV::ShowMessage(L"无法创建XML文档。", L"");
        return false;
    }
    doc->Putasync(VARIANT_FALSE);
    doc->PutvalidateOnParse(VARIANT_FALSE);
    doc->PutresolveExternals(VARIANT_FALSE);
    if (doc->load(_variant_t(static_cast<const wchar_t*>(path))) != VARIANT_TRUE) {
        MSXML2::IXMLDOMParseErrorPtr error = doc->GetparseError();
        CString reason = error ? CString(static_cast<const wchar_t*>(error->Getreason())) : CString();
        if (error && error->Getline() > 0) {
            CString where;
            where.Format(L"（第%ld行，第%ld列）", error->Getline(), error->Getlinepos());
            reason += where;
        }
        CString message;
        message.Format(kNotLoaded, static_cast<const wchar_t*>(reason));
        KV::ShowMessage(message, L"");
        return false;
    }
    MSXML2::IXMLDOMElementPtr root = doc->GetdocumentElement();
    if (!root || CString(static_cast<const wchar_t*>(root->GetbaseName())).CompareNoCase(L"LandXML") != 0) {
        KV::ShowMessage(kBadRoot, L"");
        return false;
    }
    const LandXmlNode alignments = XmlChildNamed(root, L"Alignments");
    const LandXmlDirections rule = ReadLandXmlDirections(root, alignments);
    std::vector<ImportAxisData> axes;
    int number = 0;
    for (LandXmlNode a = alignments ? NextElement(alignments->GetfirstChild()) : nullptr; a;
         a = NextElement(a->GetnextSibling())) {
        // Other children (features, notes) are no alignments.
        if (!IsXmlElementNamed(a, L"Alignment")) continue;
        ++number;
        ImportAxisData axis;
        axis.node = a;
        axis.number = number;
        CString stake;
        LandXmlFault fault;
        GetChildText(a, L"@name", axis.name);
        double startStake = 0;
        if (GetChildText(a, L"@staStart", stake) && !stake.IsEmpty() && !ToNumber(stake, startStake)) {
            fault.reason = NotNumberText(L"staStart", stake);
            ShowLandXmlRefusal(number, axis.name, fault);
            return false;
        }
        if (!ReadCoordGeom(XmlChildNamed(a, L"CoordGeom"), rule, axis.curves, fault)) {
            ShowLandXmlRefusal(number, axis.name, fault);
            return false;
        }
        for (INT_PTR i = 0; i < axis.curves.GetSize(); ++i) {
            axis.curves[i].dStartStk = i == 0 ? startStake : axis.curves[i - 1].GetEndStake();
        }
        axes.push_back(std::move(axis));
    }
    if (axes.empty()) {
        KV::ShowMessage(kNoAlignment, L"");
        return false;
    }
    std::size_t chosen = 0;
    if (axes.size() > 1) {
        CStringArray names;
        for (const ImportAxisData& axis : axes)
            names.Add(axis.name);
        const int index = ChooseAlignment(names);
        if (index < 0) return false;
        chosen = static_cast<std::size_t>(index);
    }
    const ImportAxisData& axis = axes[chosen];
    CBCDataArray breaks;
    if (chains) {
        LandXmlFault fault;
        if (!ReadLandXmlEquations(axis.node, axis.curves, breaks, fault)) {
            ShowLandXmlRefusal(axis.number, axis.name, fault);
            return false;
        }
    } else if (const int equations = CountLandXmlEquations(axis.node); equations > 0) {
        CString note;
        note.Format(kEquationsNotApplied, static_cast<const wchar_t*>(axis.name), equations);
        KV::ShowMessage(note, L"");
    }
    curves.Append(axis.curves);
    for (INT_PTR i = 0; chains && i < breaks.GetSize(); ++i)
        chains->AddOneBC(breaks[i].m_before, breaks[i].m_after);
    return true;
}

} // namespace

bool ReadLandXmlFile(CString path, Curves& curves) {
    return ReadLandXmlDocument(path, curves, nullptr);
}

bool ReadLandXmlFile(CString path, Curves& curves, CBrokenChain* chains) {
    return ReadLandXmlDocument(path, curves, chains);
}

} // namespace HhQx
