// The records of the structure drawing data file: defaults, copy rules,
// setters and the kerb codes.
#include "sectionwork/structures/structfile.h"

namespace {

constexpr const wchar_t* kKerbTypeOne = L"I型边石";
constexpr const wchar_t* kKerbTypeTwo = L"II型边石";

} // namespace

CLMStructView::CLMStructView() = default;

CLMStructView::CLMStructView(const CLMStructView& other)
    : m_nTextColor(other.m_nTextColor), m_nLineColor(other.m_nLineColor), m_arrData(other.m_arrData),
      m_strName(other.m_strName) {}

CLMStructView& CLMStructView::operator=(const CLMStructView& other) {
    // CArray::Copy expects a source other than the array itself, so self-assignment returns before
    // the layers are touched.
    if (this == &other) return *this;
    m_nTextColor = other.m_nTextColor;
    m_nLineColor = other.m_nLineColor;
    m_arrData.Copy(other.m_arrData);
    m_strName = other.m_strName;
    return *this;
}

CLMStructView::~CLMStructView() = default;

void CLMStructView::Init() {
    *this = CLMStructView();
    // The assignment above leaves the width alone, so without this line a width of 250 would
    // survive Init instead of going back to 100.
    m_dWidth = CLMStructView().m_dWidth;
}

void CLMStructView::SetData(const CArray<LMStructData, LMStructData&>& rows) {
    m_arrData.Copy(rows);
}

CJPQXView::CJPQXView() = default;
CJPQXView::CJPQXView(const CJPQXView& other) = default;
CJPQXView& CJPQXView::operator=(const CJPQXView& other) = default;
CJPQXView::~CJPQXView() = default;

// The defaulted assignment covers every member, chart settings and base point included, so unlike
// CLMStructView nothing has to be reset separately.
void CJPQXView::Init() {
    *this = CJPQXView();
}

void CJPQXView::SetData(const CArray<JPData, JPData&>& rows) {
    m_arrData.Copy(rows);
}

CHDMBKData::CHDMBKData() = default;
CHDMBKData::~CHDMBKData() = default;

CHDMView::CHDMView() = default;
CHDMView::~CHDMView() = default;

void CHDMView::Init() {
    *this = CHDMView();
}

void CHDMView::SetLeftBK(const CArray<CHDMBKData, CHDMBKData&>& boards) {
    m_arrLeftBK.Copy(boards);
}

void CHDMView::SetRightBK(const CArray<CHDMBKData, CHDMBKData&>& boards) {
    m_arrRightBK.Copy(boards);
}

// The comparison ignores case, so "i型边石" also gives 1. An empty or unknown text gives -1, which
// KerbCodeToType turns into an empty string: a text such as "边石" does not survive the way there
// and back.
int KerbTypeToCode(const CString& text) {
    if (text.CompareNoCase(kKerbTypeOne) == 0) return 1;
    if (text.CompareNoCase(kKerbTypeTwo) == 0) return 2;
    return -1;
}

CString KerbCodeToType(int code) {
    if (code == 1) return kKerbTypeOne;
    if (code == 2) return kKerbTypeTwo;
    return CString();
}
