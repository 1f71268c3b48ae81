#include "slopetablepage.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "drafting/entcreate.h"

#include "db/adsdef.h"
#include "ed/aced.h"

#include <cmath>

namespace sectionwork {

void SlopeTablePage::Line(double x1, double y1, double x2, double y2) const {
    AcDbObjectId id;
    KV::CreateLine(AcGePoint3d(m_corner.x + x1 * m_r, m_corner.y - y1 * m_g, m_corner.z),
                   AcGePoint3d(m_corner.x + x2 * m_r, m_corner.y - y2 * m_g, m_corner.z), id);
}

void SlopeTablePage::Text(const CString& text, double x, double y, double height) const {
    DL::Text(text, AcGePoint3d(m_corner.x + x * m_r, m_corner.y - y * m_g, m_corner.z), height, DL::kMidCenter, 0);
}

void SlopeTablePage::LeftText(const CString& text, double x, double y, double height) const {
    DL::Text(text, AcGePoint3d(m_corner.x + x * m_r, m_corner.y - y * m_g, m_corner.z), height, DL::kBottomLeft, 0);
}

void SlopeTablePage::Text(double value, const CString& text, double x, double y, double zero) const {
    if (std::fabs(value) >= zero) Text(text, x, y);
}

void SlopeTablePage::PageGrid(int columns, int n) const {
    Line(0, 0, columns, 0);
    Line(0, 2, 1, 2);
    for (int j = 1; j < n; ++j)
        Line(0, j + 2, 1, j + 2);
    for (int j = 1; j <= n; ++j)
        Line(1, j + 1.5, columns, j + 1.5);
    Line(0, n + 2, 1, n + 2);
    Line(0, n + 3, columns, n + 3);
    for (int i = 0; i <= columns; ++i)
        Line(i, 0, i, n + 3);
}

void SlopeTablePage::TotalGrid(int columns) const {
    for (int i = 0; i <= columns; ++i)
        Line(i, 0, i, 1);
    Line(0, 1, columns, 1);
    Text(L"本段合计", 0.5, 0.5, 1.5 * m_h);
}

void SlopeTablePage::Headings(const HuPoCaiLiaoArray& materials, int count, int firstMaterial, int columns) const {
    Text(L"桩号", 0.5, 1, 1.5 * m_h);
    Text(L"护坡长度", 1.5, 0.75, 1.5 * m_h);
    Text(L"(米)", 1.5, 1.75, 1.5 * m_h);
    for (int k = 0; k < count && k < materials.GetSize(); ++k) {
        Text(materials[k].name, firstMaterial + k + 0.5, 0.75, 1.5 * m_h);
        Text(L"(" + materials[k].unit + L")", firstMaterial + k + 0.5, 1.75, 1.5 * m_h);
    }
    Text(L"备注", columns - 0.5, 1.25, 1.5 * m_h);
}

double SlopeTableTextHeight() {
    double h = 2.5;
    if (!DL::GetTextHeight(h) || h <= 0) h = 2.5;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    return scale * h / 1000;
}

int SlopeTableDecimals() {
    int decimals = 3;
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    return decimals;
}

bool PickSlopeTableCorner(const wchar_t* prompt, AcGePoint3d& corner) {
    ads_point picked;
    if (acedGetPoint(nullptr, prompt, picked) != RTNORM) return false;
    corner.set(picked[0], picked[1], picked[2]);
    return true;
}

} // namespace sectionwork
