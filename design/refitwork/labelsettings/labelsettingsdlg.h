// The quantity label settings: a sheet of three pages (面积类, 长度类,
// 个体类) editing the sections AreaLabel, CurveLabel and UnitLabel of
// RoadRebuild.xml, written together in one save at OK.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <vector>

namespace refitwork {

class CRRLabelSettingPage : public CAcUiTabChildDialog {
public:
    enum {
        IDD = 4250,
        IDC_TYPE_LINE = 4251,
        IDC_PREFIX = 4252,
        IDC_PRECISION = 4253,
        IDC_STYLE = 4254,
        IDC_HEIGHT = 4255,
        IDC_PICTURE = 4256,
    };
    // The page's values in order: prefix, precision, text style, text
    // height, type-line flag (the unit page's first two stay empty).
    explicit CRRLabelSettingPage(int kind = 0);
    std::vector<CString> m_values;
    int m_kind;

    BOOL OnInitDialog() override;
    // The values the controls show now (the height 2.5 when its text is no
    // number from 0.001 to 1e30).
    std::vector<CString> Values() const;
};

class CRRLabelSettingSheet : public CAcUiTabMainDialog {
public:
    enum { IDD = 4240, IDC_TAB = 4241 };
    explicit CRRLabelSettingSheet(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CRRLabelSettingPage m_pages[3];
    CTabCtrl m_tabCtrl;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnTabChange(NMHDR* header, LRESULT* result);

    bool m_located = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
