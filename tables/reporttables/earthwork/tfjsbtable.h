// The earthwork calculation table ("土方计算表"): the stations of a road's
// earthwork result file within a stake range, their fill and cut areas of
// one statistics type, the volumes between neighbouring stations by the
// average end areas, optional kilometre subtotals and the totals. The rows
// are drawn on paper-size sheets or handed to the office export.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CTfjsbTable : public CStakeDimBaseSet {
public:
    // The statistics types: the whole section, one of its six parts, or
    // the topsoil clearing.
    enum { kTotal = 0, kFastLanes, kSlowLanes, kGreenBelts, kSidewalks, kShoulders, kSideSlopes, kClearing };

    // Loads the stake label settings and reads the drawing's settings.
    CTfjsbTable();

    // The sheet size A0 to A4 (0 to 4) and its line counts; another value
    // is stored and keeps the counts.
    void SetSheetSize(int size);
    // The stations within the range, their rows and their output; false
    // when no station is left, the drawing got no point or an office export
    // wrote no document.
    bool Run();
    // The fill and cut area of a record for the statistics type; a type
    // outside 0 to 7 gives 0 and 0.
    bool GetStationAreas(const HDM::CEwkData& record, double& fill, double& cut) const;
    // The rows of the remaining stations (the table module's earthwork rows,
    // schedules/generators/ewkrows.h); false when there is none.
    bool BuildRows();
    // The rows to the office export job's word processor or spreadsheet.
    bool ExportToWord();
    bool ExportToExcel();

    // The sheets (the kilometre subtotals at every table's foot, or only the
    // total at the end); false when the frame point prompt got no point.
    bool DrawWithKmSubtotals();
    bool DrawPlain();
    // The title of the statistics type.
    CString GetTitle() const;
    // The number of frames of each drawing.
    int CountFramesWithKm() const;
    int CountFrames() const;

    double m_dScale = 1.0;
    int m_nLinesPerTable = 23;
    int m_nStationLines = 22;
    int m_nClosingLines = 21;
    CArray<double, double> m_columnWidths;
    double m_dHeaderHeight = 9.0;
    double m_dLineHeight = 8.0;
    double m_dTableGap = 10.0;
    double m_dTextHeight = 2.5;
    CArray<reporttables::TFJSB_STRUCT, const reporttables::TFJSB_STRUCT&> m_rows;
    bool m_bKmSubtotals = false;
    int m_nPrecision = 3;
    int m_nOutputType = 0;
    int m_nTableType = 0;
    double m_dRangeStart = 0;
    double m_dRangeEnd = 0;
    HDM::CEwkDataArray m_records;
    bool m_bSplit = false;
    int m_nSheetSize = 3;
    CBrokenChain m_brokenChain;
    CString m_strStakeCode;

private:
    double TableWidth() const;
    bool Export(bool word);
    bool PickFramePoint(AcGePoint3d& point, CString& title, double& width);
    // The kilometre drawing's table from station a: its last station, and
    // whether it ends at a kilometre; true when it reaches the closing row.
    bool GetTableEnd(int a, int n, int& last, bool& kmEnd) const;
    void GetDataOrigin(const AcGePoint3d& centre, int lines, AcGePoint3d& origin) const;
    void DrawStationLines(const AcGePoint3d& origin, int first, int last);
    void DrawSummaryLine(const AcGePoint3d& origin, int first, int last, int line, bool km, bool values);
    void DrawClosingLines(const AcGePoint3d& origin, int first, int last, int line);
    void DrawSummaryLabel(const AcGePoint3d& origin, int line, const wchar_t* label, const CString& first,
                          const CString& second);
    // One table centred at `centre` from station a (with the frame's title
    // when `title` is given); its last station, true when it was the last.
    bool DrawTable(bool withKm, const AcGePoint3d& centre, int a, int& last);
    bool Draw(bool withKm);
    CString BlockPath(const wchar_t* name) const;
};

#pragma GCC visibility pop
