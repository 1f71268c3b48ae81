// The generator of the total mileage and broken-chain stake table
// ("总里程及断链桩号表", table type 0): a start row, one row per break of
// the road's broken chain and an end row, with the break's back and ahead
// stakes, its lengthening or shortening, the accumulated long and short
// chains and the continuous mileage.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/bcstaketable.h"

class CDrawBCStakeTable : public CDrawTable {
public:
    explicit CDrawBCStakeTable(const wchar_t* stakeCode = nullptr);

    // Reads the broken-chain file into m_BrokenChain; on failure, with
    // m_bShowMsg, "读取断链文件%s失败!" in a message box.
    bool SetBCFile(const wchar_t* path);
    // FileMissing when the file of m_strFilePath is not there, ReadError
    // without breaks, else the rows of GetData.
    ErrorCode GetDataArr() override;
    int GetDataCount() override { return static_cast<int>(m_arrBCStake.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;

    BCStakeArray m_arrBCStake;

protected:
    ErrorCode GetData();
    // The stake text, written without a chain letter.
    CString StakeText(double stake) const;
};

#pragma GCC visibility pop
