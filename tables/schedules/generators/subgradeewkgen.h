// The generator of the subgrade earthwork table ("路基土石方计算表", table
// type 10): one row a station with its interval to the next, from the
// earthwork allocation file (file type 0: the replayed allocation gives use
// in place, surplus, deficit, borrow and spoil, and the allocation steps
// for the haul diagram) or from the road's earthwork result records (file
// type 1: computed with the table's class proportions and soil factors, no
// borrow or spoil). A row at a whole kilometre (not the first) and the last
// row close a block: their kilometre flag is set and they carry the
// block's subtotals. A table from the allocation file also gives each page
// of the office outputs the text of its "远运利用\n纵向调配利用" column: the
// hauls, borrow and spoil that reach the page's stations.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/generators/ewkallocfile.h"
#include "schedules/kinds/subgradeewktable.h"

#include "roadstore/ewkfile.h"

class CDrawSubgradeEwkTable : public CDrawKmRunTable {
public:
    enum FileType { AllocationFile = 0, EarthworkFile = 1 };

    CDrawSubgradeEwkTable(const wchar_t* stakeCode, FileType type);

    // Empties the rows, stations, drawing data, steps and page allocation
    // texts, then GetData and, when it succeeds, GetAllocData; NoData (with "桩号错误, 不绘制!" when messages are on) unless every
    // row has its station.
    ErrorCode GetDataArr() override;
    int GetDataCount() override { return static_cast<int>(m_rowArr.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows, the allocation texts and the values its writer needs into
    // the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    bool CalcSeperateArr(AcArray<int>& firsts, AcArray<int>& lasts) override {
        return KilometreRuns(m_rowArr, firsts, lasts);
    }
    // The page's or the table's sums (intervals first to last − 1); false,
    // `sum` untouched, unless 0 <= first < last < count.
    static bool GetSumData(const SubgradeEwkArray& rows, int first, int last, int decimals,
                           SUBGRADEEWK_SUM_STRUCT& sum);
    CString GetRoadName() const { return m_strEwkRoadName; }
    // The allocation text of each page of the last table whose rows were
    // gathered, in page order (the steps of a text on lines of their own).
    static CStringArray& PageAllocTexts();
    // Rows per page of the office outputs' allocation texts.
    static constexpr int kAllocPageRows = 27;

    FileType m_nFileType;
    HDM::CEwkDataArray m_ewkArr;
    SubgradeEwkArray m_rowArr;
    bool m_bIsQB = false;
    bool m_bIsInteger = false;
    CString m_strEwkRoadName;
    EarthProArray m_proArr;
    SoilFactor m_soilFactor;
    OneAllocationArray m_allocArr;
    TsfjsDrawArray m_drawDataArr;
    // The stretches no soil class row covers (a table from the earthwork
    // result records), named under every page; empty when none.
    CString m_strUnclassed;

protected:
    ErrorCode GetData();
    // The drawing rows of the earthwork result records (file type 1).
    void CalcDrawData(const EarthProArray& proportions);
    void ConvertToTblStruct(SUBGRADEEWK_STRUCT& row, const CTsfjsDrawData& data);
    // The page allocation texts of the rows just gathered: pages of at most
    // kAllocPageRows rows, ended early at a kilometre with m_bIsKm, each
    // beginning with the row that ended the one before; false (no text) for
    // a table from the earthwork result records.
    bool GetAllocData();
    // The steps whose span meets the stations s1 to s2 (touching counts), in
    // their order, separated by "|".
    CString GetAllocatonStr(double s1, double s2);
};

#pragma GCC visibility pop
