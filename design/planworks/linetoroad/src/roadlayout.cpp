// Line-to-road's two forms of a road's layout (roadlayout.h).
#include "planworks/linetoroad/roadlayout.h"

#include "roadcore/sectiondata/sescheck.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kNoBroaden = CRdSesData::kNoBroaden;

// A road-library board of a segment board's kind and width, the rest from
// the defaults of that kind.
HDM::CBlkData SectionBoardOf(const CBkData& board, const HDM::CBlkDataArray& defaults) {
    // Segment kinds count from 0 and library kinds from 1: kind 0 becomes 1 and takes defaults[0].
    // With four defaults, segment kind 4 becomes 5 and throws, which callers of SegmentToSection
    // and SegmentsToSections have to expect.
    const int kind = static_cast<int>(board.m_nType) + 1;
    if (kind < 1 || kind > defaults.GetSize())
        throw std::invalid_argument("a board kind without default values");
    HDM::CBlkData out = defaults[kind - 1];
    out.m_nType = kind;
    out.m_dWidth = board.m_dWidth;
    return out;
}

// A segment board of a road-library board: kinds 1-4 become 0-3; a shoulder
// or slope carries its width only.
CBkData SegmentBoardOf(const HDM::CBlkData& board) {
    // A kind outside the range below keeps the kind that a new CBkData starts with.
    CBkData out;
    if (board.m_nType >= HDM::kFastLane && board.m_nType <= HDM::kSidewalk)
        out.m_nType = static_cast<CBkData::BkType>(board.m_nType - 1);
    out.m_dWidth = board.m_dWidth;
    return out;
}

void SectionSideOf(const CBkDataArray& boards, const HDM::CBlkDataArray& defaults, HDM::CBlkDataArray& side) {
    side.RemoveAll();
    for (INT_PTR i = 0; i < boards.GetSize(); ++i)
        side.Add(SectionBoardOf(boards[i], defaults));
}

void SegmentSideOf(const HDM::CBlkDataArray& boards, CBkDataArray& side) {
    side.RemoveAll();
    for (INT_PTR i = 0; i < boards.GetSize(); ++i)
        side.Add(SegmentBoardOf(boards[i]));
}

// The transition kind of two differing sections from the first one's kinds.
CRdSesData::BroadenType TransitionKindOf(const HDM::CSesData& first) {
    const int left = first.m_nLeftBroadenType;
    const int right = first.m_nRightBroadenType;
    // One real kind wins over none, and two equal kinds stay. None on the left and parabola on the
    // right gives parabola; linear against parabola, or none on both sides, gives linear.
    int kind = CRdSesData::kLinearBroaden;
    if (left == kNoBroaden)
        kind = right == kNoBroaden ? CRdSesData::kLinearBroaden : right;
    else
        kind = right == kNoBroaden || right == left ? left : CRdSesData::kLinearBroaden;
    return static_cast<CRdSesData::BroadenType>(kind);
}

} // namespace

// An unknown number reads as linear here, while an unknown text reads as no broadening in
// BroadenTypeFromName. Only the three known kinds survive the way there and back.
CString BroadenTypeName(int kind) {
    if (kind == CRdSesData::kParabolaBroaden) return L"高次抛物线";
    if (kind == CRdSesData::kNoBroaden) return L"无变宽";
    return L"线性";
}

CRdSesData::BroadenType BroadenTypeFromName(const CString& text) {
    if (text == L"线性") return CRdSesData::kLinearBroaden;
    if (text == L"高次抛物线") return CRdSesData::kParabolaBroaden;
    return CRdSesData::kNoBroaden;
}

bool IsSameStake(double a, double b) {
    return std::fabs(a - b) <= road::kSameStake;
}

// Compares with the first section found at that stake. A section there with other boards is still
// added, and this is how an abrupt change gets its two sections at one stake.
void AppendSectionUnlessSame(HDM::CSesDataArray& sections, const HDM::CSesData& section) {
    int at = -1;
    if (FindSectionByStake(section.m_dStake, sections, at) && IsSameSection(sections[at], section)) return;
    sections.Add(section);
}

// Gives the first match in array order and leaves index untouched when there is none, so index may
// be read only after true.
bool FindSectionByStake(double stake, const HDM::CSesDataArray& sections, int& index) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        if (IsSameStake(sections[i].m_dStake, stake)) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// Boards are compared in order, kind exactly and width within road::kSameLength. The same boards
// in another order therefore count as different.
bool IsSameSideBoards(const HDM::CSesData& a, const HDM::CSesData& b, bool left) {
    const HDM::CBlkDataArray& x = left ? a.m_LeftBlkArr : a.m_RightBlkArr;
    const HDM::CBlkDataArray& y = left ? b.m_LeftBlkArr : b.m_RightBlkArr;
    if (x.GetSize() != y.GetSize()) return false;
    for (INT_PTR i = 0; i < x.GetSize(); ++i)
        if (x[i].m_nType != y[i].m_nType || std::fabs(x[i].m_dWidth - y[i].m_dWidth) > road::kSameLength)
            return false;
    return true;
}

// Looks at boards only: stake, road type, symmetry flag and broadening kinds may differ between
// sections that count as the same.
bool IsSameSection(const HDM::CSesData& a, const HDM::CSesData& b) {
    return IsSameSideBoards(a, b, true) && IsSameSideBoards(a, b, false);
}

// Judges by the boards themselves and not by m_nSymmetric. Widths have to be equal exactly,
// without the tolerance that IsSameSideBoards allows.
bool IsSymmetricSection(const HDM::CSesData& section) {
    const HDM::CBlkDataArray& left = section.m_LeftBlkArr;
    const HDM::CBlkDataArray& right = section.m_RightBlkArr;
    if (left.GetSize() != right.GetSize()) return false;
    for (INT_PTR i = 0; i < left.GetSize(); ++i)
        if (left[i].m_nType != right[i].m_nType || left[i].m_dWidth != right[i].m_dWidth) return false;
    return true;
}

// The stake is left to the caller. Both broadening kinds start as none, and SegmentsToSections
// then sets them on the section that opens a transition.
void SegmentToSection(const CRdSesData& segment, const HDM::CBlkDataArray& defaults, HDM::CSesData& section) {
    section.m_nRoadType = segment.m_nLayoutType;
    section.m_nSymmetric = segment.m_nSymmetry;
    SectionSideOf(segment.m_leftBks, defaults, section.m_LeftBlkArr);
    SectionSideOf(segment.m_rightBks, defaults, section.m_RightBlkArr);
    section.m_nLeftBroadenType = kNoBroaden;
    section.m_nRightBroadenType = kNoBroaden;
}

// On false the segment is untouched, so the caller can fill it as a transition instead. Boards,
// road type and symmetry come from the first section.
bool SectionPairToSegment(const HDM::CSesData& first, const HDM::CSesData& second, CXzdlSegment& segment) {
    if (!IsSameSection(first, second)) return false;
    segment = CXzdlSegment(first.m_dStake, second.m_dStake);
    segment.m_nLayoutType = first.m_nRoadType;
    segment.m_nSymmetry = first.m_nSymmetric;
    SegmentSideOf(first.m_LeftBlkArr, segment.m_leftBks);
    SegmentSideOf(first.m_RightBlkArr, segment.m_rightBks);
    return true;
}

// Each neighbouring pair at different stakes becomes one segment. Boards A at 0 and 100 and boards
// B at 120 and 200 give the fixed segment 0-100, the transition 100-120 and the fixed segment
// 120-200. A transition gets its stakes and kind but no boards from here.
bool SectionsToSegments(const HDM::CSesDataArray& sections, CXzdlSegmentArray& segments) {
    segments.RemoveAll();
    if (sections.GetSize() == 0) return false;
    // A lone section is paired with itself, which cannot fail, and gives a segment whose start and
    // end stake are equal.
    if (sections.GetSize() == 1) {
        CXzdlSegment segment;
        SectionPairToSegment(sections[0], sections[0], segment);
        segments.Add(segment);
        return true;
    }
    for (INT_PTR i = 0; i + 1 < sections.GetSize(); ++i) {
        const HDM::CSesData& first = sections[i];
        const HDM::CSesData& second = sections[i + 1];
        if (IsSameStake(first.m_dStake, second.m_dStake)) continue; // an abrupt change
        CXzdlSegment segment;
        if (!SectionPairToSegment(first, second, segment)) {
            segment = CXzdlSegment(first.m_dStake, second.m_dStake);
            segment.m_bTransition = true;
            segment.m_eBroadenType = TransitionKindOf(first);
        }
        segments.Add(segment);
    }
    return true;
}

// Each fixed segment gives a start and an end section; a transition gives none of its own and
// lives on only as the broadening kinds of the end section before it. That needs a fixed segment
// on both sides, so a list that begins or ends with a transition is refused. An unknown board kind
// throws, and sections is already empty by then.
bool SegmentsToSections(const CXzdlSegmentArray& segments, const HDM::CBlkDataArray& defaults,
                        HDM::CSesDataArray& sections) {
    sections.RemoveAll();
    const INT_PTR count = segments.GetSize();
    if (count == 0 || segments[0].m_bTransition || segments[count - 1].m_bTransition) return false;
    HDM::CSesDataArray made;
    for (INT_PTR i = 0; i < count; ++i) {
        const CXzdlSegment& segment = segments[i];
        if (segment.m_bTransition) continue;
        HDM::CSesData start;
        SegmentToSection(segment, defaults, start);
        start.m_dStake = segment.m_dStartStake;
        HDM::CSesData end = start;
        end.m_dStake = segment.m_dEndStake;
        // The bound keeps segments[i + 2] inside the array. A side whose boards are the same
        // before and after the transition gets no broadening, so with a change on the left alone
        // only the left side carries the transition's kind.
        if (i + 2 < count && segments[i + 1].m_bTransition) {
            HDM::CSesData next;
            SegmentToSection(segments[i + 2], defaults, next);
            const int kind = segments[i + 1].m_eBroadenType;
            end.m_nLeftBroadenType = IsSameSideBoards(end, next, true) ? kNoBroaden : kind;
            end.m_nRightBroadenType = IsSameSideBoards(end, next, false) ? kNoBroaden : kind;
        }
        // Adjoining segments with the same boards share the section where they meet: 0-100 and
        // 100-200 give sections at 0, 100 and 200. With different boards, both sections at 100
        // stay.
        AppendSectionUnlessSame(made, start);
        made.Add(end);
    }
    const bool adjusted = HDM::AdjustData(made);
    // The result is handed over even when AdjustData returns false, so a filled array is no sign
    // of success.
    sections.Copy(made);
    return adjusted;
}

// Exchange sort: after pass i, place i holds its final segment. It is not stable, as ascending
// starts 2a, 2b, 1 come out as 1, 2b, 2a.
void SortSegments(CXzdlSegmentArray& segments, bool ascending) {
    for (INT_PTR i = 0; i < segments.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < segments.GetSize(); ++j) {
            const double a = segments[i].m_dStartStake;
            const double b = segments[j].m_dStartStake;
            if (ascending ? a > b : a < b) {
                const CXzdlSegment kept = segments[i];
                segments[i] = segments[j];
                segments[j] = kept;
            }
        }
}
