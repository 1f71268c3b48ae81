// The superelevation stake densification "超高段桩号加密间距" (resource
// 496): an interval, and for every superelevation record of the road the
// stakes at that interval strictly inside the record's stake range. The
// calculate-and-draw dialog's stake list adds them.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/cgjkdata.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"

// The smallest interval the densification takes.
inline constexpr double kMinSuperInterval = 0.001;
// The largest, when no record bounds it.
inline constexpr double kMaxSuperInterval = 9999999.999;

// For each record in order: start + interval, start + 2 * interval ... while
// the record's end lies more than `step` beyond the stake; appended to
// `stakes` record by record, unsorted. False (nothing appended) for an
// interval below kMinSuperInterval.
bool DensifySuperStakes(const CgJk::RoadSuperArray& records, double interval, double step,
                        CArray<double, double>& stakes);
// The interval of the edit's text: false for an empty text, one that is no
// number, and a value below kMinSuperInterval or more than `step` above
// `maxInterval`.
bool ParseSuperInterval(const CString& text, double maxInterval, double step, double& interval);
// The length of the shortest record; kMaxSuperInterval without records.
double ShortestSuperLength(const CgJk::RoadSuperArray& records);

class CSuperEncryptDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSuperEncryptDlg)
public:
    enum { IDD = 496, IDC_SUPER_INTERVAL = 623 };

    // Without a resource instance the module's own template is used.
    explicit CSuperEncryptDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CSuperEncryptDlg() override;

    // The dialog refers to the caller's records.
    void SetSuperData(const CgJk::RoadSuperArray& records) { m_records = &records; }
    // The stakes of the last OK.
    void GetEncryptStakes(CArray<double, double>& stakes) const { stakes.Copy(m_stakes); }

    CSuperEdit m_interval;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // An interval outside the edit's range (empty, not a number, below
    // kMinSuperInterval or above the shortest record) keeps the dialog open
    // with the range told.
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    const CgJk::RoadSuperArray* m_records = nullptr;
    CArray<double, double> m_stakes;
    double m_maxInterval = kMaxSuperInterval;
};

#pragma GCC visibility pop
