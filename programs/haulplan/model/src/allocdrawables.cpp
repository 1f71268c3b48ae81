#include "haulplan/model/allocdrawables.h"

#include "commonkit/debugtrace.h"
#include "commonkit/folders.h"
#include "scene3d/openglutils.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kRed = 0xFF;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kBrown = 0x4080;
// Pictures of pits and structures: 30 x 30 at this height, framed 2 wider.
constexpr double kPictureY = 200;
constexpr double kPictureSize = 30;
constexpr double kPictureMargin = 2;
// How far below a band's top the available cut may end and still count as
// reaching it (the bands are drawn, not measured).
constexpr double kBandReach = 0.00001;

CGeRectangle PictureRect(double x) {
    const double half = kPictureSize / 2 + kPictureMargin;
    return CGeRectangle(x - half, x + half, kPictureY + half, kPictureY - half);
}

CDbLine* AsLine(CDbEntity* entity) {
    return static_cast<CDbLine*>(entity);
}

} // namespace

namespace haulplan {

std::wstring ImagePath(const wchar_t* name) {
    CString folder;
    KV::GetInstallDir(folder);
    folder.TrimRight(L'\\');
    return std::wstring(folder.GetString()) + L"\\Commres\\Image\\" + name;
}

} // namespace haulplan

// --- CDbAllocation

bool CDbAllocation::OnCreate() {
    CDbEntity::OnCreate();
    return true;
}

bool CDbAllocation::IsKindOf(const std::wstring& kind) const {
    return kind == L"Base" || CDbEntity::IsKindOf(kind);
}

bool CDbAllocation::Update() {
    return true;
}

bool CDbAllocation::SetHighlight(int state) {
    switch (state) {
    case 0:
        m_outlineColour = kWhite;
        m_highlight = 0;
        break;
    case 1:
        if (m_highlight == 0) m_outlineColour = kBlack;
        break;
    case 2:
        m_outlineColour = kRed;
        m_highlight = 2;
        break;
    default:
        break;
    }
    return true;
}

void CDbAllocation::SetRecord(const StakeAllocationRecord& record) {
    m_record = record;
    Update();
}

// --- CDbAllocationOneStake

bool CDbAllocationOneStake::OnCreate() {
    CDbEntity::OnCreate();
    m_fill = new CDbAllocationFill;
    m_fill->SetRecord(m_record);
    m_cut = new CDbAllocationDig;
    m_cut->SetRecord(m_record);
    return true;
}

// --- CDbAllocationDig

bool CDbAllocationDig::OnCreate() {
    CDbEntity::OnCreate();
    const double a = m_record.availableCut;
    const COLORREF bottom = m_classColours[5];
    DebugPrintf(L"class VI colour %d %d %d", int(GetRValue(bottom)), int(GetGValue(bottom)), int(GetBValue(bottom)));
    const double* c = m_record.composition;
    double y[7];
    y[0] = 0;
    double share = 0;
    for (int j = 1; j <= 5; ++j) {
        share += c[6 - j];
        y[j] = share * a / 100;
    }
    y[6] = a;
    const double x = Middle();
    for (int j = 0; j < 6; ++j) {
        auto* line = new CDbLine(CGePoint3d(x, y[j], 0), CGePoint3d(x, y[j + 1], 0));
        line->SetLineWidth(Width());
        line->SetColor(m_classColours[std::size_t(5 - j)]);
        line->SetRectColor(m_outlineColour);
        AddComponent(line);
    }
    m_outlineRect = CGeRectangle(m_record.start, m_record.end, a, 0);
    SetExtents(m_outlineRect);
    return true;
}

bool CDbAllocationDig::IsKindOf(const std::wstring& kind) const {
    return kind == L"Dig" || CDbAllocation::IsKindOf(kind);
}

bool CDbAllocationDig::Update() {
    if (m_components.size() < 6) return false;
    const double a = m_record.availableCut;
    const double x = Middle();
    double b[7];
    b[0] = 0;
    for (int j = 0; j < 6; ++j) b[j + 1] = b[j] + m_record.classVolume[5 - j];
    for (int j = 0; j < 6; ++j) {
        CDbLine* line = AsLine(m_components[std::size_t(j)]);
        line->SetColor(m_classColours[std::size_t(5 - j)]);
        const double lo = b[j];
        const double hi = b[j + 1];
        if (a < hi - kBandReach && a > lo - kBandReach) {
            line->SetStartPoint(CGePoint3d(x, lo, 0));
            line->SetEndPoint(CGePoint3d(x, a, 0));
        } else if (a > hi - kBandReach) {
            line->SetStartPoint(CGePoint3d(x, lo, 0));
            line->SetEndPoint(CGePoint3d(x, hi, 0));
        } else {
            line->SetStartPoint(CGePoint3d(x, 0, 0));
            line->SetEndPoint(CGePoint3d(x, 0, 0));
        }
    }
    SetExtents(CGeRectangle(m_record.start, m_record.end, a, 0));
    return true;
}

void CDbAllocationDig::Draw() {
    for (std::size_t j = 0; j < m_components.size() && j < 6; ++j) {
        CDbLine* line = AsLine(m_components[j]);
        line->SetRectColor(m_outlineColour);
        line->SetColor(m_classColours[5 - j]);
    }
    CDbEntity::Draw();
}

void CDbAllocationDig::SetClassColours(const ClassColours& colours) {
    m_classColours = colours;
    Update();
}

// --- CDbAllocationFill

bool CDbAllocationFill::OnCreate() {
    CDbEntity::OnCreate();
    const double f = m_record.fillNeeded;
    const double x = Middle();
    auto* line = new CDbLine(CGePoint3d(x, 0, 0), CGePoint3d(x, -f, 0));
    line->SetLineWidth(Width());
    line->SetColor(kGrey);
    line->SetRectColor(kWhite);
    AddComponent(line);
    m_outlineRect = CGeRectangle(m_record.start, m_record.end, 0, -f);
    SetExtents(m_outlineRect);
    return true;
}

bool CDbAllocationFill::IsKindOf(const std::wstring& kind) const {
    return kind == L"Fill" || CDbAllocation::IsKindOf(kind);
}

bool CDbAllocationFill::Update() {
    if (m_components.empty()) return false;
    if (m_components.front()->IsKindOf(CDbLine::Desc()))
        AsLine(m_components.front())->SetEndPoint(CGePoint3d(Middle(), -m_record.fillNeeded, 0));
    SetExtents(CGeRectangle(m_record.start, m_record.end, 0, -m_record.fillNeeded));
    return true;
}

void CDbAllocationFill::Draw() {
    if (m_components.empty()) return;
    if (m_components.front()->IsKindOf(CDbLine::Desc())) AsLine(m_components.front())->SetRectColor(m_outlineColour);
    CDbEntity::Draw();
    COpenGlUtils::glRectangle(m_outlineRect, kBrown, false);
}

// --- CDbAllocationPitBorrow

bool CDbAllocationPitBorrow::OnCreate() {
    CDbEntity::OnCreate();
    const double x = Middle();
    AddComponent(new CDbPicture(haulplan::ImagePath(L"借土坑.bmp"), CGePoint3d(x, kPictureY, 0), float(kPictureSize),
                                float(kPictureSize)));
    m_outlineRect = PictureRect(x);
    SetExtents(m_outlineRect);
    return true;
}

bool CDbAllocationPitBorrow::IsKindOf(const std::wstring& kind) const {
    return kind == L"Borrow" || CDbAllocationDig::IsKindOf(kind);
}

bool CDbAllocationPitBorrow::Update() {
    m_record.totalCut = m_record.availableCut;
    if (m_recomputeClasses) m_record.SplitTotalCut();
    m_outlineRect = PictureRect(Middle());
    SetExtents(m_outlineRect);
    return true;
}

void CDbAllocationPitBorrow::Draw() {
    CDbEntity::Draw();
    COpenGlUtils::glRectangle(m_outlineRect, m_outlineColour, false);
}

// --- CDbAllocationPitAbandon

bool CDbAllocationPitAbandon::OnCreate() {
    CDbEntity::OnCreate();
    const double x = Middle();
    AddComponent(new CDbPicture(haulplan::ImagePath(L"弃土坑.bmp"), CGePoint3d(x, kPictureY, 0), float(kPictureSize),
                                float(kPictureSize)));
    m_outlineRect = PictureRect(x);
    SetExtents(m_outlineRect);
    return true;
}

bool CDbAllocationPitAbandon::IsKindOf(const std::wstring& kind) const {
    return kind == L"Abandon" || kind == L"Fill" || CDbAllocation::IsKindOf(kind);
}

void CDbAllocationPitAbandon::Draw() {
    CDbEntity::Draw();
    COpenGlUtils::glRectangle(m_outlineRect, m_outlineColour, false);
}

// --- CDbAllocationBuilding

CDbAllocationBuilding::CDbAllocationBuilding(int type) {
    m_building.type = type;
    CDbAllocationBuilding::MakePicturePath(type);
}

void CDbAllocationBuilding::MakePicturePath(int type) {
    m_picturePath = haulplan::ImagePath(type == 0 ? L"桥.bmp" : L"涵.bmp");
}

bool CDbAllocationBuilding::OnCreate() {
    CDbEntity::OnCreate();
    const double x = (m_building.start + m_building.end) / 2;
    AddComponent(new CDbPicture(GetPicturePath(), CGePoint3d(x, kPictureY, 0), float(kPictureSize), float(kPictureSize)));
    m_outlineRect = PictureRect(x);
    SetExtents(m_outlineRect);
    return true;
}

bool CDbAllocationBuilding::IsKindOf(const std::wstring& kind) const {
    return kind == L"Bridge" || kind == L"Culvert" || kind == L"Building" || CDbEntity::IsKindOf(kind);
}

void CDbAllocationBuilding::Draw() {
    CDbEntity::Draw();
    COpenGlUtils::glRectangle(m_outlineRect, m_outlineColour, false);
}
