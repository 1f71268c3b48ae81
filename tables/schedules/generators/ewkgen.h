// The generator of the earthwork calculation table ("土方计算表", table type
// 1): one row a station of the road's earthwork result records within the
// table's range, with the fill and cut areas the count type chooses at the
// station and the fill and cut volumes of the interval to the next station
// by the average-end-area rule. A station on a whole kilometre past the
// range's start closes a kilometre block and carries its sums; the last row
// carries the table's totals and the last block's sums.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/ewktable.h"

#include "roadstore/ewkfile.h"

class CDrawEwkTable : public CDrawKmRunTable {
public:
    explicit CDrawEwkTable(const wchar_t* stakeCode = nullptr);

    // The rows of m_ewkArr: FileMissing without the data file, ReadError
    // with fewer than two records, NoData (with "桩号错误, 请检查文件内容"
    // when messages are on) unless every row has its station.
    ErrorCode GetDataArr() override;
    int GetDataCount() override { return static_cast<int>(m_rowArr.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows and the values its writer needs into the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    bool CalcSeperateArr(AcArray<int>& firsts, AcArray<int>& lasts) override {
        return KilometreRuns(m_rowArr, firsts, lasts);
    }
    // Removes the records outside the range (by more than the drawing's
    // precision) and builds the rows; NoData with fewer than two left.
    ErrorCode GetTableDataByEwk();
    // The fill (T) and cut (W) area of a record for m_nCountType: 0 all
    // components, 1 to 6 one component, 7 the clearing (with m_bIsQB that of
    // the fill and of the cut sections, else all of it as cut; `alternative`
    // takes the record's second pair); another type leaves both as they are.
    bool GetOneZH_T_W_Area(const HDM::CEwkData& record, double& T, double& W, bool alternative) const;

    bool m_bIsQB = false;
    int m_nCountType = 0;
    HDM::CEwkDataArray m_ewkArr;
    TFJSBArray m_rowArr;
};

#pragma GCC visibility pop
