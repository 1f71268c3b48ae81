// The two label style dialogs of the route labels: CDimPCCPointStyleDlg
// (dialog 125 "平曲线特征点标注样式") edits a feature-point label style,
// CDimSpiralParamStyleDlg (dialog 126 "曲线参数标注样式") a spiral parameter
// label style. The caller fills the dialog's record, runs it and takes the
// record back only when it ends with "确定"; "取消" leaves the caller's own
// record as it was. The facing radios are enabled only while the text runs
// square to the route ("与路线垂直"); disabled, they keep their value.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"

namespace rampmarks {

class CDimPCCPointStyleDlg : public CAcUiDialog {
public:
    enum {
        IDD = 125,
        IDC_INSIDE = 181,
        IDC_OUTSIDE = 182,
        IDC_PARAMETER = 183,
        IDC_LENGTH = 184,
        IDC_PARALLEL = 185,
        IDC_SQUARE = 186,
        IDC_TO_START = 187,
        IDC_TO_END = 188,
        IDC_DISTANCE = 189,
        IDC_MIDPOINT = 190,
        IDC_DOT = 191,
        IDC_LEADER = 192,
        IDC_FIRST_LINE = 193,
        IDC_SECOND_LINE = 194,
        IDC_LEFT = 195,
        IDC_RIGHT = 196
    };

    explicit CDimPCCPointStyleDlg(CWnd* parent = nullptr);

    // Copies the caller's record in; all fields.
    void Load(const DimPCCPointStyle& style) { m_style = style; }
    // The edited record (after "确定").
    const DimPCCPointStyle& Style() const { return m_style; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnDirection();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    void ReadValues();
    void EnableFacing();

    DimPCCPointStyle m_style;
    CSuperEdit m_distance;
};

class CDimSpiralParamStyleDlg : public CAcUiDialog {
public:
    enum {
        IDD = 126,
        IDC_INSIDE = 194,
        IDC_OUTSIDE = 197,
        IDC_LEFT = 198,
        IDC_RIGHT = 199,
        IDC_DISTANCE = 200,
        IDC_PARALLEL = 201,
        IDC_SQUARE = 202,
        IDC_TO_START = 203,
        IDC_TO_END = 204,
        IDC_PARAMETER = 205,
        IDC_LENGTH = 206
    };

    explicit CDimSpiralParamStyleDlg(CWnd* parent = nullptr);

    void Load(const SpiralParamStyle& style) { m_style = style; }
    const SpiralParamStyle& Style() const { return m_style; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnDirection();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    void ReadValues();
    void EnableFacing();

    SpiralParamStyle m_style;
    CSuperEdit m_distance;
};

} // namespace rampmarks

#pragma GCC visibility pop
