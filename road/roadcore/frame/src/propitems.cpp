/*
 * Property grid items for a number and for a point, shown with three decimals while the full
 * values stay in the members. A point item owns the coordinates, and its three child items each
 * hold a reference to one of them. An edit in a child writes through that reference and has the
 * parent announce the whole point; a point set from outside or picked in the drawing goes the
 * other way, from the parent to the children through UpdateChilds.
 */
#include "roadcore/frame/propitems.h"
#include "ui/dialog.h"

#include "ed/aced.h"

#include <cwchar>

namespace {

CString Format3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

} // namespace

CCustomItemFloat::CCustomItemFloat(const CString& caption, double value)
    : CXTPPropertyGridItem(caption.GetString()) {
    SetFloat(value);
}

CCustomItemFloat::CCustomItemFloat(UINT captionId, double value) : CXTPPropertyGridItem(captionId) {
    SetFloat(value);
}

CCustomItemFloat::~CCustomItemFloat() = default;

// The base class's SetValue is named in full because this class's own SetValue parses text and
// calls SetFloat again, which would never end.
void CCustomItemFloat::SetFloat(double value) {
    m_dValue = value;
    CXTPPropertyGridItem::SetValue(Format3(value));
}

void CCustomItemFloat::SetValue(CString value) {
    // A value typed in the grid: one that is no number keeps the old one.
    double typed = m_dValue;
    ui::ReadTypedNumber(value, typed);
    // The text is rebuilt from the number: 12.34567 shows as 12.346, while GetFloat keeps the
    // typed value.
    SetFloat(typed);
}

// ---------------------------------------------------------------------------

CCustomItemAcGePoint::CCustomItemAcGePoint(const CString& caption, const AcGePoint2d& point)
    : CXTPPropertyGridItem(caption.GetString()), m_point(point.x, point.y, 0) {
    CXTPPropertyGridItem::SetValue(AcGePointToString(point));
    SetFlags(xtpGridItemHasExpandButton);
}

CCustomItemAcGePoint::CCustomItemAcGePoint(UINT captionId, const AcGePoint2d& point)
    : CXTPPropertyGridItem(captionId), m_point(point.x, point.y, 0) {
    CXTPPropertyGridItem::SetValue(AcGePointToString(point));
    SetFlags(xtpGridItemHasExpandButton);
}

CCustomItemAcGePoint::CCustomItemAcGePoint(const CString& caption, const AcGePoint3d& point)
    : CXTPPropertyGridItem(caption.GetString()), m_point(point) {
    CXTPPropertyGridItem::SetValue(AcGePointToString(point));
    SetFlags(xtpGridItemHasExpandButton);
}

CCustomItemAcGePoint::CCustomItemAcGePoint(UINT captionId, const AcGePoint3d& point)
    : CXTPPropertyGridItem(captionId), m_point(point) {
    CXTPPropertyGridItem::SetValue(AcGePointToString(point));
    SetFlags(xtpGridItemHasExpandButton);
}

CCustomItemAcGePoint::~CCustomItemAcGePoint() = default;

CString CCustomItemAcGePoint::AcGePointToString(const AcGePoint2d& point) {
    CString text;
    text.Format(L"%.3f,%.3f", point.x, point.y);
    return text;
}

CString CCustomItemAcGePoint::AcGePointToString(const AcGePoint3d& point) {
    CString text;
    text.Format(L"%.3f,%.3f,%.3f", point.x, point.y, point.z);
    return text;
}

void CCustomItemAcGePoint::SetAcGePoint(const AcGePoint3d& point) {
    m_point = point;
    CXTPPropertyGridItem::SetValue(AcGePointToString(point));
    UpdateChilds();
}

// Keeps the present z, as a 2D point has none to give.
void CCustomItemAcGePoint::SetAcGePoint(const AcGePoint2d& point) {
    m_point.set(point.x, point.y, m_point.z);
    CXTPPropertyGridItem::SetValue(AcGePointToString(point));
    UpdateChilds();
}

// The children exist only after OnAddChildItem has run, so each is tested first.
void CCustomItemAcGePoint::UpdateChilds() {
    if (m_pItemX) m_pItemX->SetFloat(m_point.x);
    if (m_pItemY) m_pItemY->SetFloat(m_point.y);
    if (m_pItemZ) m_pItemZ->SetFloat(m_point.z);
}

void CCustomItemAcGePoint::TellChanged() {
    CXTPPropertyGridItem::OnValueChanged(AcGePointToString(m_point));
}

// Each child gets a reference into m_point but starts at 0; the closing UpdateChilds gives it the
// real number.
void CCustomItemAcGePoint::OnAddChildItem() {
    m_pItemX =
        static_cast<CCustomItemChildsPad*>(AddChildItem(new CCustomItemChildsPad(L"X 坐标", m_point.x)));
    m_pItemY =
        static_cast<CCustomItemChildsPad*>(AddChildItem(new CCustomItemChildsPad(L"Y 坐标", m_point.y)));
    m_pItemZ =
        static_cast<CCustomItemChildsPad*>(AddChildItem(new CCustomItemChildsPad(L"Z 坐标", m_point.z)));
    m_pItemZ->SetReadOnly(TRUE);
    UpdateChilds();
}

// A modal dialog disables its owner, so the owner is enabled and the dialog hidden before the
// pick. A cancelled pick leaves the point as it was, and the dialog is shown again either way.
void CCustomItemAcGePoint::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
    CXTPPropertyGridView* view = GetGrid();
    CWnd* grid = view ? view->GetParent() : nullptr;
    CWnd* dialog = grid ? grid->GetParent() : nullptr;
    CWnd* outer = dialog ? dialog->GetParent() : nullptr;
    if (outer) {
        outer->EnableWindow(TRUE);
        outer->SetActiveWindow();
    }
    if (dialog) dialog->ShowWindow(SW_HIDE);
    ads_point base = {m_point.x, m_point.y, m_point.z};
    ads_point picked;
    if (acedGetPoint(base, L"\n指定点: ", picked) == RTNORM) {
        SetAcGePoint(AcGePoint2d(picked[0], picked[1]));
        TellChanged();
        if (view) {
            view->Invalidate(FALSE);
            view->UpdateWindow();
        }
    }
    if (dialog) dialog->ShowWindow(SW_SHOW);
}

CCustomItemAcGePoint::CCustomItemChildsPad::CCustomItemChildsPad(const CString& caption, double& coordinate)
    : CCustomItemFloat(caption, 0), m_pCoordinate(&coordinate) {}

CCustomItemAcGePoint::CCustomItemChildsPad::~CCustomItemChildsPad() = default;

// The coordinate must be stored before TellChanged, which builds its text from the parent's
// m_point: with 1,2,0 and 5 typed for Y, the parent announces 1.000,5.000,0.000.
void CCustomItemAcGePoint::CCustomItemChildsPad::OnValueChanged(CString value) {
    SetValue(value);
    *m_pCoordinate = GetFloat();
    if (auto* parent = static_cast<CCustomItemAcGePoint*>(GetParentItem())) parent->TellChanged();
}
