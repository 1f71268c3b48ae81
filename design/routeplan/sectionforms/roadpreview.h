// The road preview of the form dialog: the road that the current forms would
// give, built by the plan drawing module (createroadbyhdm.h), shown beside
// the road lines of the drawing in CHdmPreViewDlg ("横断预览"), two linked
// views that pan and zoom together.
#pragma once
#pragma GCC visibility push(default)

#include "editorkit/preview.h"
#include "roadstore/ctrlresize.h"

#include "ge/acarray.h"
#include "ge/point3d.h"
#include "hostui/acui.h"

class CRoadStake;

namespace HDM {
class CHdmDataFile;
}

namespace RoadPreview {

// Loads the plan drawing module for this one call, calls its road builder
// and frees the module again, also when the builder throws ("模块:%s 函数:%s
// 调用崩溃，请查找原因" is then shown). A module that does not load or lacks
// the export is traced. False on any failure; whatever the builder appended
// before a failure is deleted.
bool CallCreateRoadByHdm(const CRoadStake* stakes, const HDM::CHdmDataFile* forms, AcArray<void*>* created);
// Clones of every line, arc and polyline of the drawing on "AXIS",
// "Road-1", "Road" and "XRoad" (layer names compared without case), owned by
// the caller; true when at least one was cloned.
bool GetRoadCurves(AcArray<void*>& clones);
// Builds the road from the forms and shows it beside the drawing's road
// lines; "预览失败，请检查横断数据。" when either set cannot be made. Every
// entity made is deleted afterwards. True when the preview was shown.
bool ShowRoadPreview(const CRoadStake& stakes, const HDM::CHdmDataFile& forms, HWND owner);

} // namespace RoadPreview

// Two sets of entities side by side: the drawing's road lines on the left,
// the previewed road on the right. The dialog does not own the entities.
class CHdmPreViewDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1096,
        IDC_LEFT_VIEW = 1256,
        IDC_RIGHT_VIEW = 1257,
        IDC_LEFT_LABEL = 1258,
        IDC_RIGHT_LABEL = 1259,
    };

    explicit CHdmPreViewDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Appends the entities of both arrays to the dialog's sets; true.
    bool SetData(const AcArray<void*>& left, const AcArray<void*>& right);
    // Mouse messages of one view go to the other too, shifted by the
    // distance between the views' left edges.
    BOOL PreTranslateMessage(MSG* msg) override;

    Tarvel::CGraphPreviewCtrl m_leftView;
    Tarvel::CGraphPreviewCtrl m_rightView;
    AcArray<void*> m_arrLeft;
    AcArray<void*> m_arrRight;
    CRect m_rectLeft; // the views in the dialog's client coordinates
    CRect m_rectRight;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    // The set in the view; with `fit` the common view becomes the set's
    // extents first.
    void ShowSet(Tarvel::CGraphPreviewCtrl& view, const AcArray<void*>& set, bool fit);
    void TakeViewRects();

    CCtrlResize m_resize;
    bool m_resizeReady = false;
    AcGePoint3d m_viewCentre;
    AcGePoint3d m_viewCamera;
    double m_viewWidth = 1;
    double m_viewHeight = 1;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
