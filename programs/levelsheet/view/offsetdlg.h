// "横断中线偏移": re-measures the ground of a range of sections from a centre
// line moved sideways by a fixed distance. It works on a ground data file
// (the current one when there is one) and its result replaces the editor's
// data.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"

#include "mfc/cstring.h"
#include "roadstore/superedit.h"
#include "ui/dialog.h"

#include <functional>
#include <optional>

class CHdmOffsetDlg : public CDialog {
public:
    enum { IDD = 168 };
    enum {
        IDC_OFFSET = 1037,
        IDC_FILE = 1038,
        IDC_BROWSE = 1039,
        IDC_EXTEND_SLOPE = 1040,
        IDC_EXTEND_LEVEL = 1041,
        IDC_START = 1042,
        IDC_END = 1043,
    };
    explicit CHdmOffsetDlg(levelsheet::GroundEditor& editor, CWnd* parent = nullptr);

    // The ground elevation at signed offset x (negative: left) from the
    // section's centre line, along the side's points from its own centre
    // elevation; none on a side without points.
    std::optional<double> GroundElevationAt(const Bghn::OneHDMData& section, double x) const;
    // The section re-measured from the centre line moved by m_dOffset; false
    // (result unchanged) when the section has no point on the side toward
    // which the line moves.
    bool OffsetSection(const Bghn::OneHDMData& source, Bghn::OneHDMData& result) const;
    void LoadGroundFile();

    CString m_strStart;
    CString m_strEnd;
    double m_dOffset = 0;
    CString m_strFile;
    int m_nExtend = 0; // 0 along the last slope, 1 level
    Bghn::HDMDataArray m_data;
    CBrokenChain m_chain;
    double m_dStart = 0;
    double m_dEnd = 0;
    // Sections of the range left as they were (no point on the moving side).
    int m_nSkipped = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    levelsheet::GroundEditor& m_editor;
    CSuperEdit m_editStart;
    CSuperEdit m_editEnd;
    CSuperEdit m_editOffset;
    CSuperEdit m_editFile;
};

namespace levelsheet {

// The command: with unsaved changes asks "保存原有数据吗?" first (Yes runs
// `save`), then runs the dialog. True when the offset replaced the data.
bool RunCentreLineOffset(GroundEditor& editor, const std::function<bool()>& save);

} // namespace levelsheet

#pragma GCC visibility pop
