// Property-grid items the design modules put on their dialogs: a number shown
// with three decimals, and a drawing point shown as "x,y" or "x,y,z" with
// children for its coordinates and a button that picks it in the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ui/propgrid.h"

class CCustomItemFloat : public CXTPPropertyGridItem {
public:
    CCustomItemFloat(const CString& caption, double value);
    CCustomItemFloat(UINT captionId, double value);
    ~CCustomItemFloat() override;

    // The value, and its text with three decimals.
    void SetFloat(double value);
    double GetFloat() const { return m_dValue; }
    // The number the text starts with (0 for text that is none).
    void SetValue(CString value) override;

private:
    double m_dValue = 0;
};

class CCustomItemAcGePoint : public CXTPPropertyGridItem {
public:
    // A plan point: z is 0 and the text "x,y".
    CCustomItemAcGePoint(const CString& caption, const AcGePoint2d& point);
    CCustomItemAcGePoint(UINT captionId, const AcGePoint2d& point);
    CCustomItemAcGePoint(const CString& caption, const AcGePoint3d& point);
    CCustomItemAcGePoint(UINT captionId, const AcGePoint3d& point);
    ~CCustomItemAcGePoint() override;

    void SetAcGePoint(const AcGePoint3d& point);
    // x and y, the present z kept; the text "x,y".
    void SetAcGePoint(const AcGePoint2d& point);
    AcGePoint3d GetAcGePoint() const { return m_point; }

    // A coordinate of the parent's point, edited as a number.
    class CCustomItemChildsPad : public CCustomItemFloat {
    public:
        CCustomItemChildsPad(const CString& caption, double& coordinate);
        ~CCustomItemChildsPad() override;

    protected:
        void OnValueChanged(CString value) override;

    private:
        double* m_pCoordinate;
    };

protected:
    // The X, Y and Z children (Z read-only).
    void OnAddChildItem() override;
    // Picks the point in the drawing with the dialog hidden; x and y are
    // taken, z kept.
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;

private:
    friend class CCustomItemChildsPad;
    static CString AcGePointToString(const AcGePoint2d& point);
    static CString AcGePointToString(const AcGePoint3d& point);
    void UpdateChilds();
    void TellChanged();

    CCustomItemChildsPad* m_pItemX = nullptr;
    CCustomItemChildsPad* m_pItemY = nullptr;
    CCustomItemChildsPad* m_pItemZ = nullptr;
    AcGePoint3d m_point;
};

#pragma GCC visibility pop
