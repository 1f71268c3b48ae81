// The draw-frame dialog "绘制图框": a standard sheet size, its lengthening
// factor, the placing style and the title-block style; it draws the frame
// or, in return mode, hands the choice back (确认, 裁图). The last choice
// is kept in the project's pretkcs.txt.
#pragma once
#pragma GCC visibility push(default)

#include "titleframes/frames/tkdraw.h"

#include "hostui/acui.h"

class CTkDrawDlg : public CAcUiDialog {
public:
    enum {
        IDD = 203,
        IDC_SCALE = 236,
        IDC_A0 = 234,
        IDC_A1 = 206,
        IDC_A2 = 207,
        IDC_A3 = 208,
        IDC_A4 = 209,
        IDC_FACTORS = 221,
        IDC_LANDSCAPE = 218,
        IDC_PORTRAIT = 219,
        IDC_KIND = 222,
        IDC_LENGTH = 214,
        IDC_WIDTH = 215,
        IDC_CONFIRM = 241,
        IDC_CUT = 242,
    };
    // What DoModal answers after 确认 and 裁图.
    static constexpr int kConfirmed = 10;
    static constexpr int kCut = 11;

    explicit CTkDrawDlg(bool returnMode, CWnd* parent = nullptr);
    ~CTkDrawDlg() override;

    // Set by the caller before DoModal: the layer of the frame's texts and
    // title block (empty: the default layers) and whether the user places
    // the frame by dragging.
    CString layer;
    bool drag = true;

    const titleframes::tagTkDrawParams& Params() const { return m_params; }
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnSizeClicked(UINT id);
    void OnFactorChanged();
    void OnConfirm();
    void OnCut();
    DECLARE_MESSAGE_MAP()

private:
    // Shows a choice; a size other than A0 to A4 shows the defaults.
    void ApplyParams(const titleframes::tagTkDrawParams& params);
    // The controls into the choice; false after the size message when the
    // length or width lies outside 100 to 3000 millimetres.
    bool CollectParams();
    int SizeIndex() const;
    int OrientationIndex() const;
    double SelectedFactor() const;

    std::vector<titleframes::SheetSizeEntry> m_table;
    titleframes::tagTkDrawParams m_params;
    bool m_returnMode;
};

namespace titleframes {

// The module's dialog templates.
HINSTANCE ResourceModule();

// (drawtitleframes [mode [layer [drag]]]).
int DrawTitleframesFn();

} // namespace titleframes

#pragma GCC visibility pop
