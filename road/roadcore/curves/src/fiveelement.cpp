// The five-element form of a curve and back.
#include "roadcore/curves/fiveelement.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include <string>

namespace HhQx {

namespace {

// A spiral shorter than this is no spiral in the five-element form.
constexpr double kNoSpiral = 0.0001;

// The radius of a new spiral's end: infinite, the first arc's or the second's.
enum End { kStraight, kArc1, kArc2 };

struct Insertion {
    int position;
    End from, to;
};

struct Completion {
    const char* pattern;
    Insertion insertions[3];
    int count;
};

// Where the missing spirals go, by the pattern of arcs (A) and spirals (S).
const Completion kCompletions[] = {
    {"AA", {{0, kStraight, kArc1}, {2, kArc1, kArc2}, {4, kArc2, kStraight}}, 3},
    {"SAA", {{2, kArc1, kArc2}, {4, kArc2, kStraight}}, 2},
    {"ASA", {{0, kStraight, kArc1}, {4, kArc2, kStraight}}, 2},
    {"AAS", {{0, kStraight, kArc1}, {2, kArc1, kArc2}}, 2},
    {"SASA", {{4, kArc2, kStraight}}, 1},
    {"ASAS", {{0, kStraight, kArc1}}, 1},
    {"SAAS", {{2, kArc1, kArc2}}, 1},
    {"SASAS", {}, 0},
};

// 1, 2, ... in travel order, the last −2 (−1 when alone).
void Renumber(CArray<CQxdy, const CQxdy&>& elements) {
    const INT_PTR count = elements.GetSize();
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].nIndex = static_cast<int>(i) + 1;
    if (count > 0) elements[count - 1].nIndex = count == 1 ? -1 : -2;
}

} // namespace

bool Fill5UnitCurveSperialData(CQxData& curve) {
    CArray<CQxdy, const CQxdy&>& elements = curve.m_qxdyArr;
    const INT_PTR count = elements.GetSize();
    if (count < 2 || count > 5) return false;
    std::string pattern;
    double arcs[2] = {0, 0};
    int arcCount = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        const CQxdy& element = elements[i];
        if (element.nType == 1) {
            pattern += 'A';
            if (arcCount < 2) arcs[arcCount] = element.R1;
            ++arcCount;
        } else if (element.nType == 2) {
            pattern += 'S';
        } else {
            return false;
        }
    }
    for (const Completion& completion : kCompletions) {
        if (pattern != completion.pattern) continue;
        auto radius = [&arcs](End end) {
            return end == kStraight ? kInfiniteRadius : arcs[end == kArc1 ? 0 : 1];
        };
        for (int i = 0; i < completion.count; ++i) {
            const Insertion& insertion = completion.insertions[i];
            CQxdy spiral;
            spiral.SetValue(insertion.position + 1, 2, radius(insertion.from), radius(insertion.to), 0,
                            Parameter);
            elements.InsertAt(insertion.position, spiral);
        }
        if (completion.count > 0) Renumber(elements);
        return true;
    }
    return false;
}

bool GetSimplify5UnitCurve(CQxData& curve) {
    CQxData copy(curve);
    CArray<CQxdy, const CQxdy&>& elements = copy.m_qxdyArr;
    int arcs = 0;
    for (INT_PTR i = elements.GetSize() - 1; i >= 0; --i) {
        if (elements[i].nType == 2 && elements[i].L < kNoSpiral)
            elements.RemoveAt(i);
        else if (elements[i].nType == 1)
            ++arcs;
    }
    Renumber(elements);
    if (arcs != 2) return false;
    curve = copy;
    return true;
}

} // namespace HhQx
