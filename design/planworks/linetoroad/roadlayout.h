// A road's layout in line-to-road's two forms: sections by stake
// (HDM::CSesData, the records of the .hdm) and stake segments (CXzdlSegment:
// a board layout over a stake range, or a width transition between its
// neighbours), the comparisons of sections and the conversions between the
// two forms. Stakes within road::kSameStake are one stake; a pair of
// sections at one stake that differ is an abrupt change (the state before,
// then after).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/hdmboards.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

// A stake segment of line-to-road: the layout with the two members the
// conversion adds.
class CXzdlSegment : public CRdSesData {
public:
    CXzdlSegment() = default;
    CXzdlSegment(double startStake, double endStake) : CRdSesData(startStake, endStake) {}

    bool m_bTransition = false; // a width transition ("渐变段"): its boards are not used
    CRdSesData::BroadenType m_eBroadenType = CRdSesData::kLinearBroaden; // its kind ("过渡方式")
};

using CXzdlSegmentArray = CArray<CXzdlSegment, const CXzdlSegment&>;

// "高次抛物线" for 2, "无变宽" for 3, "线性" for every other value.
CString BroadenTypeName(int kind);
// 1 for "线性", 2 for "高次抛物线", 3 for every other text.
CRdSesData::BroadenType BroadenTypeFromName(const CString& text);

// Two stakes within road::kSameStake: one stake.
bool IsSameStake(double a, double b);
// Appends the section unless the first section at its stake is the same
// (a section that differs there is kept: an abrupt change).
void AppendSectionUnlessSame(HDM::CSesDataArray& sections, const HDM::CSesData& section);
// The first section within road::kSameStake of the stake; false, `index`
// unchanged, when there is none.
bool FindSectionByStake(double stake, const HDM::CSesDataArray& sections, int& index);
// One side of two sections: as many boards, each pair of one kind with
// widths within road::kSameLength.
bool IsSameSideBoards(const HDM::CSesData& a, const HDM::CSesData& b, bool left);
// Both sides the same.
bool IsSameSection(const HDM::CSesData& a, const HDM::CSesData& b);
// The two sides of one section alike: as many boards, each pair of one kind
// and exactly one width.
bool IsSymmetricSection(const HDM::CSesData& section);

// The segment's boards as road-library boards (kinds 0-3 become 1-4), each
// completed from the default board values of its kind (indexed by kind - 1,
// RoadPub::GetDefaultBlkValue); board form index and symmetry copied; both
// transition kinds 3. The stake is the caller's. Throws
// std::invalid_argument for a kind the defaults do not cover.
void SegmentToSection(const CRdSesData& segment, const HDM::CBlkDataArray& defaults, HDM::CSesData& section);
// An ordinary segment from the first section's stake to the second's with
// the first one's form, symmetry and boards; false, nothing made, when the
// two sections are not the same.
bool SectionPairToSegment(const HDM::CSesData& first, const HDM::CSesData& second, CXzdlSegment& segment);
// The segments of sections by stake: one a pair at two stakes, ordinary when
// the pair is the same, else a transition of the kind the first section's
// transition kinds give. One section gives one segment of no length. False
// for no section.
bool SectionsToSegments(const HDM::CSesDataArray& sections, CXzdlSegmentArray& segments);
// The sections of stake segments, completed from the default board values,
// then HDM::AdjustData (its result is the answer). False, nothing made, for
// no segment or a first or last segment that is a transition. Throws
// std::invalid_argument as SegmentToSection.
bool SegmentsToSections(const CXzdlSegmentArray& segments, const HDM::CBlkDataArray& defaults,
                        HDM::CSesDataArray& sections);
// Exchange sort by start stake.
void SortSegments(CXzdlSegmentArray& segments, bool ascending);

#pragma GCC visibility pop
