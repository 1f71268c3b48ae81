// The free arc jig (arcjig.h).
#include "planworks/entries/arcjig.h"

#include "base/hostconst.h"
#include "ed/aced.h"
#include "ge/circarc3d.h"
#include "ge/planpoint.h"
#include "gi/acgi.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The preview's middle point lies this far (radians) past the start.
constexpr double kPreviewStep = 0.001;

// Only negative angles are lifted, by whole turns: -pi/2 becomes 3pi/2. An angle of a full turn or
// more is returned as it is.
double IntoFullTurn(double angle) {
    while (angle < 0.0)
        angle += kTwoPi;
    return angle;
}

} // namespace

bool ArxAcDbArc::worldDraw(AcGiWorldDraw* mode) {
    if (mode != nullptr) mode->geometry().circularArc(m_first, m_middle, m_last);
    return true;
}

ArxArcJig::ArxArcJig() = default;

// The preview belongs to the jig. The result does not: it is the drawing's once appended, and
// CreateArc deletes it when the append fails.
ArxArcJig::~ArxArcJig() {
    delete m_pPreview;
}

// During the drag this gives the preview; once CreateArc has set the result it gives that, which
// is how append() comes to add the real arc.
AcDbEntity* ArxArcJig::entity() const {
    if (m_pResult != nullptr) return m_pResult;
    return m_pPreview;
}

// The value comes by reference and is read here, after the acquire call in the same argument list
// has filled it. The last value is kept apart because update() may move the point itself, as it
// does with m_end. Keywords and cancels pass through and leave the last value alone.
template <class Value>
AcEdJig::DragStatus ArxArcJig::Sampled(DragStatus status, const Value& value, Value& last) {
    if (status != kNormal) return status;
    if (value == last) return kNoChange;
    last = value;
    return kNormal;
}

AcEdJig::DragStatus ArxArcJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNoZeroResponseAccepted |
                                                        kNoNegativeResponseAccepted | kGovernedByOrthoMode));
    if (m_nPhase == 1) {
        if (m_nWay == kThreePoints) return Sampled(acquirePoint(m_end), m_end, m_lastEnd);
        if (m_nWay == kCentreFirst) {
            // The order of the keywords matters: A comes back as kKW1 and L as kKW2, and DragArc
            // maps them to options by that position. The same holds for A, D and R below.
            setKeywordList(L"A L");
            return Sampled(acquirePoint(m_end), m_end, m_lastEnd);
        }
        setKeywordList(L"A D R");
        return Sampled(acquirePoint(m_centre), m_centre, m_lastCentre);
    }
    switch (m_nOption) {
    case kAngleAfterCentre:
        return Sampled(acquireAngle(m_dIncluded, m_centre), m_dIncluded, m_dLastIncluded);
    case kChordAfterCentre:
        return Sampled(acquireDist(m_dChord, m_start), m_dChord, m_dLastChord);
    case kAngleAfterEnd:
        return Sampled(acquireAngle(m_dIncluded, m_start), m_dIncluded, m_dLastIncluded);
    case kDirectionAfterEnd:
        return Sampled(acquireAngle(m_dTangent, m_start), m_dTangent, m_dLastTangent);
    default:
        return Sampled(acquireDist(m_dRadius, m_end), m_dRadius, m_dLastRadius);
    }
}

void ArxArcJig::PreviewThroughAngles() {
    m_pPreview->m_first = m_start;
    // A middle point just counter-clockwise of the start angle decides which of the two arcs
    // between the ends is shown: the one CreateArc would make from the same angles.
    m_pPreview->m_middle = ge::polar(m_centre, m_dStartAngle + kPreviewStep, m_dRadius);
    m_pPreview->m_last = m_end;
}

bool ArxArcJig::update() {
    if (m_nPhase == 1 && m_nWay == kThreePoints) {
        const AcGeCircArc3d circle(m_start, m_second, m_end);
        m_centre = circle.center();
        m_dRadius = circle.radius();
        // This tells a left turn at the second point from a right turn, also when the angles wrap
        // past a full turn. From (0,0) by (1,0) to (1,1), x is 0: a left turn, so
        // counter-clockwise. To (1,-1) instead, x is pi and the arc runs clockwise.
        const double x = std::fabs(ge::planAngle(m_second, m_end) - (ge::planAngle(m_start, m_second) + kPi / 2));
        if (x < kPi / 2 || x > 3 * kPi / 2) {
            m_dStartAngle = ge::planAngle(m_centre, m_start);
            m_dEndAngle = ge::planAngle(m_centre, m_end);
        } else {
            // An arc entity runs counter-clockwise from its start angle to its end angle, so a
            // clockwise arc is stored with its ends swapped.
            m_dStartAngle = ge::planAngle(m_centre, m_end);
            m_dEndAngle = ge::planAngle(m_centre, m_start);
        }
        m_pPreview->m_first = m_start;
        m_pPreview->m_middle = m_second;
        m_pPreview->m_last = m_end;
        return true;
    }
    const double chordAngle = ge::planAngle(m_start, m_end);
    const double chord = ge::planDistance(m_start, m_end);
    if (m_nPhase == 1) {
        m_dRadius = ge::planDistance(m_start, m_centre);
        m_dStartAngle = ge::planAngle(m_centre, m_start);
        m_dEndAngle = ge::planAngle(m_centre, m_end);
        // The end is pulled onto the circle along the ray from the centre: with centre (0,0),
        // start (5,0) and the cursor at (0,8), it becomes (0,5).
        m_end = ge::polar(m_centre, m_dEndAngle, m_dRadius);
    } else if (m_nOption == kAngleAfterCentre || m_nOption == kChordAfterCentre) {
        m_dRadius = ge::planDistance(m_start, m_centre);
        m_dStartAngle = ge::planAngle(m_centre, m_start);
        // The chord as a chord: its included angle; a chord beyond the
        // diameter keeps the angle it had.
        if (m_nOption == kChordAfterCentre && m_dRadius > 0.0 && m_dChord <= 2.0 * m_dRadius)
            m_dIncluded = 2.0 * std::asin(m_dChord / (2.0 * m_dRadius));
        // The arc goes counter-clockwise from the start. A chord of 5 on a radius of 5 gives 2 *
        // asin(0.5) = pi/3, so the end lies 60 degrees further on.
        m_dEndAngle = m_dStartAngle + m_dIncluded;
        m_end = ge::polar(m_centre, m_dEndAngle, m_dRadius);
    } else if (m_nOption == kAngleAfterEnd) {
        // An angle of 0 gives radius 0 instead of a division by zero; DragArc then refuses it.
        m_dRadius = m_dIncluded > 0.0 ? (chord / 2.0) / std::sin(m_dIncluded / 2.0) : 0.0;
        // Start, end and centre form an isosceles triangle with base angles (pi - included) / 2.
        // For a chord from (0,0) to (10,0) and pi/2, the radius is 7.07 and the centre (5,5).
        // Beyond pi the term turns negative and the centre crosses to the right of the chord.
        m_centre = ge::polar(m_start, chordAngle + (kPi - m_dIncluded) / 2.0, m_dRadius);
        m_dStartAngle = ge::planAngle(m_centre, m_start);
        m_dEndAngle = m_dStartAngle + m_dIncluded;
    } else if (m_nOption == kDirectionAfterEnd) {
        // A tangent to the right of the chord means a counter-clockwise arc, one to the left a
        // clockwise arc with swapped ends. With the chord at 0 and the tangent at pi/2, x is 0:
        // the second branch gives end angle pi and included angle pi, a half circle.
        const double x = std::fabs(m_dTangent - (chordAngle + kPi / 2));
        if (x >= kPi / 2 && x <= 3 * kPi / 2) {
            m_dStartAngle = m_dTangent - kPi / 2;
            m_dIncluded = 2.0 * IntoFullTurn(chordAngle - m_dTangent);
            m_dRadius = (chord / 2.0) / std::sin(m_dIncluded / 2.0);
            m_centre = ge::polar(m_start, chordAngle + (kPi - m_dIncluded) / 2.0, m_dRadius);
            m_dEndAngle = ge::planAngle(m_centre, m_end);
        } else {
            m_dEndAngle = m_dTangent + kPi / 2;
            m_dIncluded = 2.0 * IntoFullTurn(m_dTangent - chordAngle);
            m_dRadius = (chord / 2.0) / std::sin(m_dIncluded / 2.0);
            m_centre = ge::polar(m_start, chordAngle - (kPi - m_dIncluded) / 2.0, m_dRadius);
            m_dStartAngle = ge::planAngle(m_centre, m_end);
        }
    } else if (m_nOption == kRadiusAfterEnd) {
        // A radius too short to span the chord is raised to half of it: chord 10 and radius 3 give
        // 5, a half circle. Longer radii give the smaller arc, since asin keeps the included angle
        // within pi.
        if (chord > 2.0 * m_dRadius) m_dRadius = chord / 2.0;
        const double half = m_dRadius > 0.0 ? std::asin((chord / 2.0) / m_dRadius) : 0.0;
        m_dIncluded = IntoFullTurn(2.0 * half);
        m_centre = ge::polar(m_start, chordAngle + (kPi - m_dIncluded) / 2.0, m_dRadius);
        m_dStartAngle = ge::planAngle(m_centre, m_start);
        m_dEndAngle = ge::planAngle(m_centre, m_end);
    }
    PreviewThroughAngles();
    return true;
}

AcDbObjectId ArxArcJig::CreateArc() {
    // The result must be set before append(), which takes its entity from entity(). On failure it
    // is cleared again, so that entity() falls back to the preview.
    m_pResult = new AcDbArc(m_centre, m_dRadius, m_dStartAngle, m_dEndAngle);
    const AcDbObjectId id = append();
    if (id.isNull()) {
        delete m_pResult;
        m_pResult = nullptr;
    }
    return id;
}

bool ArxArcJig::DragArc(const AcGePoint3d& start) {
    m_start = start;
    delete m_pPreview;
    m_pPreview = new ArxAcDbArc();
    ads_point base = {start.x, start.y, start.z};
    ads_point given;
    acedInitGet(0, L"C E");
    const int first = acedGetPoint(base, L"\n ESC退出/圆心C/弧终点E/弧第二点:", given);
    if (first == RTNORM) {
        m_nWay = kThreePoints;
        m_second = AcGePoint3d(given[0], given[1], given[2]);
        setDispPrompt(L"\n 弧终点:");
    } else if (first == RTKWORD) {
        wchar_t keyword[32] = {};
        acedGetInput(keyword, std::size(keyword));
        if (std::wstring(keyword) == L"C") {
            m_nWay = kCentreFirst;
            if (acedGetPoint(nullptr, L"\n 圆心:", given) != RTNORM) return false;
            m_centre = AcGePoint3d(given[0], given[1], given[2]);
            acutPrintf(L"\n输入的圆心:%f,%f", m_centre.x, m_centre.y);
            setDispPrompt(L"\n 夹角A/弦长L/<弧终点>:");
        } else if (std::wstring(keyword) == L"E") {
            m_nWay = kEndFirst;
            if (acedGetPoint(base, L"\n 输入终点:", given) != RTNORM) return false;
            m_end = AcGePoint3d(given[0], given[1], given[2]);
            setDispPrompt(L"\n 夹角A/方向D/半径R/<圆心>:");
        } else {
            return false;
        }
    } else {
        return false;
    }

    // sampler() and update() choose what to ask and compute by phase and way, so both are set
    // before the drag starts.
    m_nPhase = 1;
    const DragStatus dragged = drag();
    if (m_nWay == kThreePoints) {
        if (dragged != kNormal) return false;
    } else if (m_nWay == kCentreFirst) {
        if (dragged == kNormal) {
            m_nOption = kEndAfterCentre;
        } else if (dragged == kKW1) {
            m_nOption = kAngleAfterCentre;
            setDispPrompt(L"指定包含角:");
        } else if (dragged == kKW2) {
            m_nOption = kChordAfterCentre;
            setDispPrompt(L"指定弦长:");
        } else {
            return false;
        }
    } else if (dragged == kNormal) {
        m_nOption = kCentreAfterEnd;
    } else if (dragged == kKW1) {
        m_nOption = kAngleAfterEnd;
        setDispPrompt(L"指定包含角:");
    } else if (dragged == kKW2) {
        m_nOption = kDirectionAfterEnd;
        setDispPrompt(L"指定圆弧的起点切向:");
    } else if (dragged == kKW3) {
        m_nOption = kRadiusAfterEnd;
        setDispPrompt(L"指定圆弧的半径:");
    } else {
        return false;
    }

    // The other two options were completed by the point of the first drag and need no second one.
    const bool valueFollows = m_nOption == kAngleAfterCentre || m_nOption == kChordAfterCentre ||
                              m_nOption == kAngleAfterEnd || m_nOption == kDirectionAfterEnd ||
                              m_nOption == kRadiusAfterEnd;
    if (valueFollows) {
        m_nPhase = 2;
        if (drag() != kNormal) return false;
        // update() kept the earlier included angle for such a chord, so the arc is refused here
        // instead of being drawn with an angle the user did not give.
        if (m_nOption == kChordAfterCentre && m_dChord > 2.0 * m_dRadius) {
            acutPrintf(L"\n弦长不能大于直径!");
            return false;
        }
        if (m_nOption == kAngleAfterEnd && m_dIncluded == 0.0) {
            acutPrintf(L"\n包含角不能为0!");
            return false;
        }
    }
    // The arc is built from the centre, radius and angles that the last update() left behind.
    return !CreateArc().isNull();
}
