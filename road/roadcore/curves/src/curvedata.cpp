// The curve record: copying, small accessors and the names of the IP kinds
// and curve kinds.
#include "roadcore/curves/curvedata.h"

namespace HhQx {

CQxData::CQxData(const CQxData& other) = default;
CQxData& CQxData::operator=(const CQxData& other) = default;
CQxData::~CQxData() = default;

// The ends come from the first and last elements, not from m_spt and m_ept. With no elements both
// outputs keep their old values.
bool CQxData::GetQxSptEpt(AcGePoint3d& start, AcGePoint3d& end) const {
    if (m_qxdyArr.IsEmpty()) return false;
    start = m_qxdyArr[0].spt;
    end = m_qxdyArr[m_qxdyArr.GetUpperBound()].ept;
    return true;
}

// Adds the element lengths to the start stake: 100 with lengths 30, 50 and 30 gives 210.
double CQxData::GetEndStake() const {
    double stake = dStartStk;
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i)
        stake += m_qxdyArr[i].L;
    return stake;
}

// In the S pair (kind 7 with two elements) the second spiral bends the other way, so k = 1 gives
// 1, then -1.
int CQxData::ElementTurn(INT_PTR i) const {
    return nQxType == 7 && i == 1 && m_qxdyArr.GetSize() == 2 ? -k : k;
}

bool CQxData::DrawArrow(bool forward) const {
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i)
        m_qxdyArr[i].DrawArrow(forward);
    return true;
}

} // namespace HhQx

namespace DLPMDX {

namespace {

const wchar_t* const kJdTypeNames[] = {L"无曲线", L"单交点", L"双交点"};

// The position of a name is its kind code, as compared in nQxType and written to extended data, so
// inserting or reordering names changes what stored curves mean.
const wchar_t* const kQxTypeNames[] = {
    L"折点",
    L"基本型",
    L"凸形",
    L"复曲线(有缓和段)",
    L"复曲线(无缓和段)",
    L"卵形曲线",
    L"直圆形曲线",
    L"圆圆S",
    L"圆圆C",
    L"圆圆卵",
    L"积木法线元",
    L"三单元平曲线",
    L"三单元回头曲线",
    L"五单元平曲线",
    L"五单元回头曲线",
};

// Matching ignores case; an unknown name gives -1.
template <int N> int Find(const wchar_t* const (&names)[N], const CString& name) {
    for (int i = 0; i < N; ++i)
        if (name.CompareNoCase(names[i]) == 0) return i;
    return -1;
}

// A code outside the table gives an empty string.
template <int N> CString Name(const wchar_t* const (&names)[N], int code) {
    return code >= 0 && code < N ? CString(names[code]) : CString();
}

} // namespace

int GetJdType(CString name) {
    return Find(kJdTypeNames, name);
}

CString GetJdTypeStr(int code) {
    return Name(kJdTypeNames, code);
}

int GetQxType(CString name) {
    return Find(kQxTypeNames, name);
}

CString GetQxTypeStr(int code) {
    return Name(kQxTypeNames, code);
}

void GetAllQxStr(CStringArray& names) {
    for (const wchar_t* name : kQxTypeNames)
        names.Add(name);
    names.Add(L"");
}

} // namespace DLPMDX
