// Small tools on the current drawing: the document reactor that shows the
// drawing scale in the status line and gives every drawing the dimension
// style of road widths, the removal of the suite's extended data from chosen
// entities, the replacement of text styles (by picking or by style), and the
// rotation of the whole drawing that keeps its survey coordinates.
#pragma once
#pragma GCC visibility push(default)

#include "ed/aceditor.h"
#include "hostui/acui.h"

class CStringArray;

// One per module (g_pDocReactor): acts each time a document is about to
// become the current one.
class DocReactor : public AcApDocManagerReactor {
public:
    void documentCreated(AcApDocument* doc) override;
    void documentToBeDestroyed(AcApDocument* doc) override;
    // Shows "==比例 1:%d==" in MODEMACRO when the drawing has a scale and
    // adds "RoadWidthDim" to it when missing (an existing style is left).
    void documentToBeActivated(AcApDocument* doc) override;
};

// "实体扩展数据删除": the ticked kinds of the suite's extended data are
// removed from the entities the user selects; the dialog stays for more.
class CEntityDataDelDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 230 };
    enum : int { IDC_STAKES = 235, IDC_CURVES = 236, IDC_ROAD = 237 };

    CEntityDataDelDlg(CWnd* parent, HINSTANCE resources);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // "选择实体".
    void OnOK() override;

    BOOL m_BDLZH = FALSE;     // "DOZI*"
    BOOL m_BKVVRHYQX = FALSE; // "KVVRHHQX*"
    BOOL m_BVORLZYXX = FALSE; // "VORLZYXX"
    int m_removedFrom = 0;    // entities of the last selection
};

// "字型样式替换": texts of the chosen source styles take the target style.
class CTxtStyleDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 308 };
    enum : int { IDC_SOURCES = 279, IDC_TARGET = 280 };

    CTxtStyleDlg(CWnd* parent, HINSTANCE resources);

    BOOL OnInitDialog() override;
    // "替换".
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    int m_changed = 0; // texts given the target style

    DECLARE_MESSAGE_MAP()
};

namespace setupdesk {

// The text style of texts chosen by selection, by a picked model's layer and
// type ("S"), or through CTxtStyleDlg ("T"). RTNORM.
int ReplaceTextStyle(HINSTANCE resources);
// Texts (single and multiline) whose style is one of `sources` take the
// style `target`; the number changed. Texts that cannot be opened for
// writing are skipped.
int ReplaceStyleOfTexts(const CStringArray& sources, const wchar_t* target);
// Rotates every entity of the drawing about a picked base point, by a typed
// angle or so that a picked line lies along X, and redefines the coordinate
// relation so that every point keeps its survey coordinates. RTNORM, or
// RTERROR / RTCAN with the drawing unchanged.
int RotateDrawing();

} // namespace setupdesk

#pragma GCC visibility pop
