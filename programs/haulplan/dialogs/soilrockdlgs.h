// The soil and rock data the allocation converts cut into fill with:
//
// - CEaSoilRockCompInputDlg ("土石成分录入"): per stake range, the share of
//   each of the six classes (I 松土 … VI 坚石) in the cut and the percentage
//   of each class usable as fill. OK checks the ranges and the shares (they
//   add up to 100) and gives every stake record whose middle lies inside a
//   range that range's values; the class volumes of every record are then
//   split from its cut again. Once the job has allocations the dialog
//   refuses every change.
// - CEaSoilRockFactorInputDlg ("转换系数录入"): the factors between natural
//   and compacted volume of the six classes and the transport loss rates of
//   soil and rock (percent), each edit keeping its value within its range.
//
// Both hand their result back only after OK.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocrecords.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"
#include "ui/dialog.h"

#include <array>
#include <vector>

class CEaSoilRockCompInputDlg : public CDialog {
public:
    enum { IDD = 160, IDC_LIST = 1006 };
    // `editable`: true only while the job has no haul records.
    CEaSoilRockCompInputDlg(const std::vector<StakeAllocationRecord>& records,
                            const std::vector<CompositionRange>& ranges, bool editable, CWnd* parent = nullptr);

    // After OK: the ranges as entered, and the stake records with their new
    // composition, utilisation and class volumes.
    std::vector<CompositionRange> GetRanges() const { return m_ranges; }
    std::vector<StakeAllocationRecord> GetStakeRecords() const { return m_records; }

    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnAddRow();
    void OnDeleteRow();
    DECLARE_MESSAGE_MAP()

private:
    // A row over the default range with the default shares.
    void AddDefaultRow();
    // The rows as ranges, or false after the message on the first row whose
    // shares do not add up to 100.
    bool ReadRanges(std::vector<CompositionRange>& ranges);

    std::vector<StakeAllocationRecord> m_records;
    // The first record's start and the last one's end (0 without records).
    double m_defaultStart = 0;
    double m_defaultEnd = 0;
    std::vector<CompositionRange> m_ranges;
    bool m_editable;
};

class CEaSoilRockFactorInputDlg : public CDialog {
public:
    enum {
        IDD = 159,
        IDC_FACTOR_I = 1005, // … to class VI: 1010
        IDC_SOIL_LOSS = 1011,
        IDC_ROCK_LOSS = 1012,
    };
    // The six factors (classes I to VI), the soil and the rock loss rate.
    using Values = std::array<double, 8>;
    explicit CEaSoilRockFactorInputDlg(const Values& values, CWnd* parent = nullptr);

    // After OK: the values entered, in the same order.
    Values GetFactors() const { return m_factors; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::array<CSuperEdit, 8> m_edits;
    Values m_shown;
    Values m_factors;
};

#pragma GCC visibility pop
