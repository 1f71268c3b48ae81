// The standard cross-sections brought in line with the road drawn on the
// plan: touched stake ranges extracted again and merged into the stored
// sections, with sections added at the edges of treated junctions.
#include "roadcore/sectiondata/hdmfile.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/sescheck.h"
#include "roadcore/sectiondata/transectionextract.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <vector>

namespace HDM {

namespace {

// Two stakes are one stake when closer than the drawing's precision.
double StakePrec() {
    return DL::GetDoublePrec(-1);
}

// A linear scan, so the sections need not be sorted. The test is strict: a gap of exactly the
// precision still makes two stakes.
bool HasStake(const CSesDataArray& sections, double stake) {
    const double p = StakePrec();
    for (int i = 0; i < sections.GetSize(); ++i)
        if (std::fabs(sections[i].m_dStake - stake) < p) return true;
    return false;
}

} // namespace

// Hands the stored junctions to the extractor and merges what it finds with RefreshPart.
// ExtractPart gets the address of a copy, so the caller's range cannot change. False when the
// extraction fails or RefreshPart keeps nothing of it.
bool CHdmDataFile::RefreshRange(const CStakeRange& range, bool showProgress) {
    CTransectionExtract extract(m_strRoadCode);
    extract.SetCrossData(m_CrossArr);
    extract.SetShowProgress(showProgress);
    CStakeRange wanted = range;
    CSesDataArray sections;
    if (!extract.ExtractPart(sections, &wanted)) return false;
    return RefreshPart(sections, false, CSesData());
}

// Combines a copy of the ranges first, so that ranges AddRange can join are extracted in one go. A
// range that fails to extract is skipped and turns the result to false, while the others are still
// merged.
bool CHdmDataFile::RefreshRanges(const AcArray<CStakeRange>& ranges, bool showProgress) {
    AcArray<CStakeRange> combined = ranges;
    // A range widened by a later one may now reach an earlier one: combine
    // until nothing changes.
    for (int before = -1; before != combined.length();) {
        // No length equals the starting -1, so one pass is certain to run. A join removes an
        // element, so an unchanged length proves that the pass joined nothing.
        before = combined.length();
        CombineRanges(combined);
    }
    CTransectionExtract extract(m_strRoadCode);
    extract.SetCrossData(m_CrossArr);
    extract.SetShowProgress(showProgress);
    bool allExtracted = true;
    CSesDataArray sections;
    for (int i = 0; i < combined.length(); ++i) {
        // The array is shared by the whole loop; emptying it keeps an earlier range's sections out
        // of this merge.
        sections.RemoveAll();
        CStakeRange wanted = combined[i];
        if (!extract.ExtractPart(sections, &wanted)) {
            allExtracted = false;
            continue;
        }
        RefreshPart(sections, false, CSesData());
    }
    return allExtracted;
}

// One pass joining later ranges into earlier ones. With overlapping ranges joined, 0-10, 18-30,
// 8-20 ends as 0-20 and 18-30: the second was tried before the first had grown, hence the caller's
// repeated passes. After a removal j stays, as the next range has moved into its place.
void CHdmDataFile::CombineRanges(AcArray<CStakeRange>& ranges) {
    for (int i = 0; i < ranges.length() - 1; ++i) {
        for (int j = i + 1; j < ranges.length();) {
            if (ranges[i].AddRange(ranges[j]))
                ranges.removeAt(j);
            else
                ++j;
        }
    }
}

// Replaces the stored sections between the first and last stake of the new ones. The new sections
// must be in ascending stake order, since lo and hi are read from the two ends.
bool CHdmDataFile::RefreshPart(const CSesDataArray& sections, bool replaceWrong,
                               const CSesData& replacement) {
    // Fewer than two stored sections span no stretch to merge into, so the new ones are taken over
    // whole, without the checks below.
    if (m_SesArr.GetSize() < 2) {
        m_SesArr.Copy(sections);
        return true;
    }
    CSesDataArray work;
    work.Copy(sections);
    CArray<double, double> wrong;
    // The replacement is looked at only when the data is illogical and the caller asked for it;
    // the refresh methods above pass false and an empty section.
    if (!IsDataLogical(work, wrong) && replaceWrong) {
        for (int i = 0; i < work.GetSize(); ++i) {
            if (!KV::IsDoubleEQ(work[i].m_dStake, replacement.m_dStake)) continue;
            work[i] = replacement;
            break;
        }
    }
    // CheckNecessity also edits work: it adds junction edges and drops unwanted stakes. It has to
    // run before lo and hi are taken, so that only the stretch still covered is replaced.
    if (!CheckNecessity(work)) {
        DebugPrintf(L"\n Unexpect no data");
        return false;
    }
    // A side the drawing gave no boards for keeps the stored boards.
    for (int i = 0; i < work.GetSize(); ++i) {
        CSesData& s = work[i];
        const bool noLeft = s.m_LeftBlkArr.GetSize() == 0;
        const bool noRight = s.m_RightBlkArr.GetSize() == 0;
        // Equal flags mean that both sides have boards or neither has; just the one-sided case is
        // filled from the stored section.
        if (noLeft == noRight) continue;
        CSesData stored;
        if (FindSesData(m_SesArr, stored, s.m_dStake) < 0) continue;
        if (noLeft)
            s.m_LeftBlkArr.Copy(stored.m_LeftBlkArr);
        else
            s.m_RightBlkArr.Copy(stored.m_RightBlkArr);
    }
    // A single section spans no stretch to replace, so InsertSesData decides whether it replaces a
    // stored one, goes between two or adds nothing.
    if (work.GetSize() == 1) return InsertSesData(work[0]);

    const double p = StakePrec();
    const double lo = work[0].m_dStake;
    const double hi = work[work.GetSize() - 1].m_dStake;
    int at = -1;
    for (int i = 0; i < m_SesArr.GetSize();) {
        const double s = m_SesArr[i].m_dStake;
        if (lo - p < s && s < hi + p) {
            // The index of the first removed section is where the new ones go. It stays valid
            // because later removals happen at that index or after it.
            if (at < 0) at = i;
            m_SesArr.RemoveAt(i);
        } else {
            ++i;
        }
    }
    // No stored section lay in the stretch, so the place comes from the stake order.
    if (at < 0) at = FindInsertPos(lo);
    for (int i = 0; i < work.GetSize(); ++i)
        m_SesArr.InsertAt(at + i, work[i]);
    AdjustData(m_SesArr);
    return true;
}

bool CHdmDataFile::CheckNecessity(CSesDataArray& sections) const {
    // Without two stored sections there are no end stakes to clip against, so anything extracted
    // is wanted.
    if (m_SesArr.GetSize() < 2) return sections.GetSize() > 0;
    // Edges are added before the clipping, so the new edge sections pass through the same tests as
    // the extracted ones.
    AddCrossEdge(sections, m_CrossArr);
    const double p = StakePrec();
    const double first = m_SesArr[0].m_dStake;
    const double last = m_SesArr[m_SesArr.GetSize() - 1].m_dStake;
    for (int i = 0; i < sections.GetSize();) {
        const double s = sections[i].m_dStake;
        if (s < first - p || s > last + p || IsInCrossRange(s, m_CrossArr, true))
            sections.RemoveAt(i);
        else
            ++i;
    }
    return sections.GetSize() > 0;
}

// Needs two sections or more in ascending order, as the first and last stake bound the stretch.
bool CHdmDataFile::AddCrossEdge(CSesDataArray& sections,
                                const CArray<ZDM::JckData, const ZDM::JckData&>& junctions) const {
    if (sections.GetSize() < 2) return false;
    const double s0 = sections[0].m_dStake;
    const double s1 = sections[sections.GetSize() - 1].m_dStake;
    std::vector<double> edges;
    for (int i = 0; i < junctions.GetSize(); ++i) {
        const ZDM::JckData& j = junctions[i];
        if (j.m_mode == ZDM::eSampling) continue;
        // With the centre at 500, a front distance of 20 and a back distance of 30, the edges are
        // 480 and 530. For sections from 400 to 490 only 480 is inside and gets a section.
        const double lo = j.m_centerStake - j.m_frontDist;
        const double hi = j.m_centerStake + j.m_backDist;
        const bool loInside = s0 < lo && lo < s1;
        const bool hiInside = s0 < hi && hi < s1;
        // An edge outside the extracted stretch has no extracted layout to
        // take and is left to the stored sections. One inside it needs a
        // section unless the extracted ones hold it: the stored sections of
        // the stretch are all replaced.
        if (loInside) edges.push_back(lo);
        if (hiInside) edges.push_back(hi);
    }
    for (double e : edges) {
        // Checked against the growing list, so two junctions sharing an edge add one section, not
        // two.
        if (HasStake(sections, e)) continue;
        CSesData section;
        const int at = GetCrossEdgeSes(sections, e, section);
        if (at < 0) {
            DebugPrintf(L"\nUnexpect get ses data failed...:%.3f", e);
            continue;
        }
        sections.InsertAt(at, section);
    }
    return true;
}

// Fills out and returns the index to insert it at, or -1. Without a match from FindSesData, the
// section before the stake lends its layout: for stakes 100 and 120 and an edge at 110, the copy
// of 100 gets stake 110 and index 1.
int CHdmDataFile::GetCrossEdgeSes(const CSesDataArray& sections, double stake, CSesData& out) const {
    const int found = FindSesData(sections, out, stake);
    if (found >= 0) return found + 1;
    const double p = StakePrec();
    for (int i = 1; i < sections.GetSize(); ++i) {
        if (!(stake < sections[i].m_dStake - p)) continue;
        out = sections[i - 1];
        out.m_dStake = stake;
        return i;
    }
    return -1;
}

// Places one section among the stored ones. It replaces a section of the same type at the same
// stake, or else needs neighbours that both have its type; false when there is no such place.
bool CHdmDataFile::InsertSesData(const CSesData& section) {
    const int n = static_cast<int>(m_SesArr.GetSize());
    if (n < 2) return false;
    const double p = StakePrec();
    const double s = section.m_dStake;
    int pair = -1;
    for (int i = 0; i + 1 < n; ++i) {
        const CSesData& a = m_SesArr[i];
        const CSesData& b = m_SesArr[i + 1];
        const bool likeA = a.IsTypeSameWith(section, false);
        const bool likeB = b.IsTypeSameWith(section, false);
        if (std::fabs(s - a.m_dStake) < p && likeA) {
            m_SesArr[i] = section;
            return true;
        }
        if (std::fabs(s - b.m_dStake) < p && likeB) {
            m_SesArr[i + 1] = section;
            return true;
        }
        // The stake test is widened by the precision at both ends, so a section at a neighbour's
        // stake also counts as between the two.
        if (a.m_dStake - p < s && s < b.m_dStake + p && likeA && likeB) {
            pair = i;
            break;
        }
    }
    if (pair < 0) return false;
    SesChangeType toA = kSesSame;
    SesChangeType toB = kSesSame;
    CheckIfSesChanged(section, m_SesArr[pair], toA, kAdjustWidthTol);
    CheckIfSesChanged(section, m_SesArr[pair + 1], toB, kAdjustWidthTol);
    // The section is stored only when it differs from both neighbours in width alone. Otherwise
    // the list stays as it is and the result is still true.
    if (toA == kSesWidthOnly && toB == kSesWidthOnly) m_SesArr.InsertAt(pair + 1, CSesData(section));
    return true;
}

// Index of the first section not before the stake, within the precision, or the list's size when
// all lie before it, which makes InsertAt append.
int CHdmDataFile::FindInsertPos(double stake) const {
    const double p = StakePrec();
    for (int i = 0; i < m_SesArr.GetSize(); ++i)
        if (m_SesArr[i].m_dStake + p > stake) return i;
    return static_cast<int>(m_SesArr.GetSize());
}

} // namespace HDM
