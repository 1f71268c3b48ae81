// Width transitions drawn between two road edge lines at different offsets,
// without stakes: CDLLFBKQXDlg a transition curve with both edges broken back
// to it (`dl_qxlfbk`), CDLLFBKZXDlg a straight line filleted into each edge
// with its own radius (`dl_zxlfbk`). The work runs on "确定" under one undo
// mark; a host BREAK or FILLET that did not do its work takes the drawing
// back to that mark with a message.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "ui/controls.h"

struct resbuf;

namespace planworks {

// (dl_qxlfbk), (dl_zxlfbk): arguments ignored; no value.
int CurveTransitionFn();
int StraightTransitionFn();

// Asks with the prompt until an entity of the filter is picked (true); a
// pick that finds none of the filter asks again with "\n 没选中指定实体,请重选!";
// a pick on empty space or a cancel gives false.
bool SelectEdgeLine(const wchar_t* prompt, const resbuf* filter, AcDbObjectId& edge, AcGePoint3d& pick);

// The curve transition: kind (0 linear, 1 high-order parabola), parts and
// the width dimension; kept under "planworks:CDLLFBKQXDlg".
class CDLLFBKQXDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1058,
        IDC_KIND = 1253,
        IDC_EXPLANATION = 1255,
        IDC_FORMULA = 1258,
        IDC_PARTS = 1268,
        IDC_DIM = 1119
    };

    explicit CDLLFBKQXDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nGDType = 0;
    int m_nPart = 100;
    BOOL m_bDim = TRUE;

    BOOL DestroyWindow() override;
    // Breaks the part of the edge from the first point to the second away
    // (host BREAK); false when the edge did not change.
    static bool BreakEdge(AcDbObjectId edge, AcGePoint3d first, AcGePoint3d second);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKindChanged();

private:
    void ReadControls();
    void SaveDialogData();
    // Picks the edges and points and draws; false when it went back to the
    // undo mark.
    bool Draw();

    CComboBox m_kind;
    CSuperEdit m_editParts;

    DECLARE_MESSAGE_MAP()
};

// The straight transition: the fillet radii at the start and end edges and
// the dimensions; kept under "planworks:CDLLFBKZXDlg".
class CDLLFBKZXDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1057,
        IDC_START_RADIUS = 1087,
        IDC_END_RADIUS = 1088,
        IDC_DIM = 1119,
        IDC_EXPLANATION = 1252
    };

    explicit CDLLFBKZXDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    double m_dStartRadius = 100;
    double m_dEndRadius = 100;
    BOOL m_bDim = TRUE;

    BOOL DestroyWindow() override;
    // Fillets the edge and the line with the radius (host FILLET), each
    // picked at its point; true with the arc only when a new arc tangent to
    // both came out.
    static bool FilletEdge(AcDbObjectId edge, AcDbObjectId line, double radius, AcGePoint3d edgePick,
                           AcGePoint3d linePick, AcDbObjectId& arc);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ReadControls();
    void SaveDialogData();
    bool Draw();

    CSuperEdit m_editStartRadius;
    CSuperEdit m_editEndRadius;
};

} // namespace planworks

#pragma GCC visibility pop
