// "修改横断面图" (resource 507): drawn cross-sections edited by hand taken
// back into the road's data. For every selected section centre line the six
// lines are read as the user left them, the fill and cut areas between the
// ground lines and the design lines are computed again, and the section's
// records of the ground file (.bghn), the earthwork result file (.ewk) and
// the slope result file (.hdr) are replaced. Every selected section is
// computed before anything is written; the three files are written to
// temporaries and put in place together; the two area texts of each section
// change only after that.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdrfile.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

class AcDbDatabase;

// The scales of one drawn section: the denominators across and in height
// and the drawing scale k. A drawing length d across is d × horizontal / k
// metres, one in height d × vertical / k.
struct ModTsScales {
    int horizontal = 500;
    int vertical = 100;
    int drawing = 1000;
    double Across(double d) const { return d * horizontal / drawing; }
    double Up(double d) const { return d * vertical / drawing; }
    // Drawing units² per m².
    double AreaFactor() const {
        return (static_cast<double>(drawing) / horizontal) * (static_cast<double>(drawing) / vertical);
    }
};

// The fill and the cut area (drawing units²) between a ground line and a
// design line (a slope or road base line), both lightweight polylines;
// both 0 when either cannot be opened.
void ModTsAreas(AcDbObjectId ground, AcDbObjectId design, double& fill, double& cut);
// The side's slope units from its slope line: one user-defined unit (kind
// 11) with a pair and a piece for every straight segment, in metres, the
// left side's distances negative; false (no units) when the line's
// segments cannot be had.
bool ModTsSlopeUnits(AcDbObjectId slopeLine, bool left, const ModTsScales& scales, HDM::CHdrUnitArray& units);
// The ground record of the stake from the two ground lines walked from
// their first vertex at centre elevation `centre`; false when a line cannot
// be opened or has no segment, or when the two lines do not meet at an end.
bool ModTsGroundRecord(AcDbObjectId left, AcDbObjectId right, double stake, double centre,
                       const ModTsScales& scales, Bghn::OneHDMData& record);
// The area text: everything after the character that follows "=" becomes
// the area with `decimals` decimals (trailing zeros removed); a text without
// "=" or that cannot be opened stays.
void ModTsSetAreaText(AcDbObjectId text, double area, int decimals);

class CModifyTSDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CModifyTSDlg)
public:
    enum {
        IDD = 507,
        IDC_MTS_BGHN = 658,
        IDC_MTS_BROWSE_BGHN = 659,
        IDC_MTS_HDR = 655,
        IDC_MTS_BROWSE_HDR = 657,
        IDC_MTS_EWK = 656,
        IDC_MTS_BROWSE_EWK = 1007,
    };

    // Without a resource instance the module's own template is used.
    explicit CModifyTSDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CModifyTSDlg() override;

    int m_nHScale = 500;
    int m_nVScale = 100;
    CString m_strHdr;
    CString m_strEwk;
    CString m_strBghn;
    CBrokenChain m_chain;
    double m_dAreaFactor = 1;
    int m_nPrecision = 3;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "选择横断面": select sections and update.
    void OnOK() override;
    void OnBrowseBghn();
    void OnBrowseHdr();
    void OnBrowseEwk();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    struct Section;
    struct Files;
    // The section's records changed in the files read; false (after its
    // message, or silently for an unanswered pick) when it fails.
    bool ProcessSection(AcDbObjectId centre, Files& files, Section& section);
    // The handle's entity, or the one the user picks with the prompt.
    bool FindLine(AcDbDatabase* db, const CString& handle, const wchar_t* prompt, const CString& stakeText,
                  AcDbObjectId& id) const;
    CString StakeText(double stake) const;
    void Browse(CString& path, const wchar_t* extension, const wchar_t* filter);
    void Message(const CString& text, UINT icon) const;
};

#pragma GCC visibility pop
