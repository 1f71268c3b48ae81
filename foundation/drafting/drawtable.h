// DrawTableInCAD: a table drawn into model space of drafting's current
// drawing as plain lines and single-line texts. Cells come from a LISP list
// or from text lines; column widths follow the widest text of each column;
// merged regions (SPECBLOCK) carry a text of their own, written vertically
// (one character under the other) or horizontally (fitted to the block, or
// wrapped into lines). The table hangs from its top-left or stands on its
// bottom-left corner.
//
// Grid tables: the width and height tables hold 0 in entry 0 and the widths
// of columns 1..n (heights of rows 1..n, row 1 at the anchor edge) after it;
// grid line k lies at the sum of entries 0..k. The counts kept include that
// zero entry.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

struct resbuf;

// One line of cell texts, left to right.
class C1Line : public CStringArray {};

// A merged region with its own text. Row lines count from 0 at the anchor
// edge, column lines from 0 at the left edge.
struct SPECBLOCK {
    int nFirstRow = 0;
    int nFirstCol = 0;
    wchar_t text[1024] = {};
    int nLastRow = 0;
    int nLastCol = 0;
    int nVertical = 1; // 1: characters stacked vertically; 0: horizontal text
};

class DrawTableInCAD {
public:
    DrawTableInCAD();
    virtual ~DrawTableInCAD();
    DrawTableInCAD(const DrawTableInCAD&) = default;
    DrawTableInCAD& operator=(const DrawTableInCAD&) = default;

    // Back to the defaults: empty body and tables, no blocks, not drawn.
    void InitTable();

    // Settings.
    void SetBodyTextXOffset(double offset);
    double GetBodyTextXOffset() const;
    void SetBodyTextYOffset(double offset);
    double GetBodyTextYOffset() const;
    // A factor not above KV::ZERO() takes the suite's default.
    void SetTextWidthFactor(double factor);
    double GetTextWidthFactor() const;
    void SetBodyLayerName(const wchar_t* name);
    CString GetBodyLayerName() const;
    void SetDrawLine(bool draw);
    void SetBodyLineCount(int count);
    int GetBodyLineCount() const;
    // Heights not above 0 are ignored.
    void SetBodyRowHigh(double height);
    // Below 0: 0.4 times the row's height.
    void SetBodyTextHigh(double height);
    void SetBodyTextEHigh(double height);
    double GetBodyTextEHigh(double unused) const;
    void SetBodyTextCHigh(double height);
    double GetBodyTextCHigh() const;
    void SetBodyTextHighCESca(double scale);
    double GetBodyTextHighCESca() const;
    // Clamped to 0..1; the stored value is returned.
    double SetBodyTextCESca(double scale);
    void SetBodyVTextDist(double distance);
    void SetBodyVTextHigh(double height);
    void SetBodyHTextVDist(double distance);
    void SetBodyHTextHigh(double height);

    // Filling.
    void SetBodyData(const resbuf* list);
    void SetBodyData(const CArray<C1Line, C1Line&>& lines);
    bool SetColAlign(const resbuf* list);
    bool SetColAlign(const CStringArray& codes);
    // One string per real column ("LB", "LM", "MM", "RM", "Er"); the caller
    // releases the chain.
    resbuf* GetColAlign() const;
    void SetBodyColWidthTable(const resbuf* list);
    void SetBodyRowHighTable(const resbuf* list);
    bool SetBodyColWidthTable(const CArray<double, double>& widths);
    bool SetBodyColWidthTable(int index, double width);
    bool GetBodyColWidthTable(CArray<double, double>& widths) const;
    bool GetBodyColWidthTable(int index, double& width) const;
    resbuf* GetBodyColWidthTable() const;
    resbuf* GetBodyRowHighTable() const;
    void SetSpecBlock(const resbuf* list);
    // The anchor: both the top-left and the bottom-left corner.
    void SetBodyDrawPt(const double point[3]);

    // Drawing and after.
    void DrawTableBodyInCAD(bool fromTop);
    bool DrawXLine(int line, bool fromTop);
    bool DrawYLine(int line, bool fromTop);
    bool GetBodyLT(double point[3]) const;
    bool GetBodyLB(double point[3]) const;
    bool GetBodyRT(double point[3]) const;
    bool GetBodyRB(double point[3]) const;

    // What the table holds (read by callers that lay out around it).
    int GetRowCount() const { return m_rowCount; }
    int GetColCount() const { return m_colCount; }
    double GetTotalWidth() const { return m_totalWidth; }
    double GetTotalHeight() const { return m_totalHeight; }

private:
    double GetTextWidth(const wchar_t* text, double height) const;
    double GetAdjustTextHigh(const wchar_t* text, double height) const;
    double GetFitTextWidth(const wchar_t* text, double width) const;
    static void SplWordToArray(const wchar_t* text, CStringArray& out);
    static CString GetStringPart(const CStringArray& items, int from, int to);
    static void GetListToArray(const resbuf* list, CArray<double, double>& values);
    static double GetSegSum(const CArray<double, double>& table, int last, int first = 0);
    void GotoXYLT(const SPECBLOCK& block, bool fromTop, double point[3]) const;
    void DrawHVLine(bool horizontal, int line, int from, int to, bool fromTop);
    // The stretches of grid line `line` that lie outside the blocks it
    // crosses, as pairs of grid line numbers of the other direction.
    void InSpecBlock(bool horizontal, int line, CArray<int, int>& pieces) const;
    void GetHVSpecOffset();
    void CompleteBody(const CArray<int, int>& cellCounts);
    void MeasureCell(int position, const CString& text);
    void DrawBlock(const SPECBLOCK& block, bool fromTop);
    void CreateLine(const double start[3], const double end[3]);
    void CreateLine(double x1, double y1, double x2, double y2);
    void CreateLine(const double start[3], double length, bool horizontal);
    void CreateText(const double point[3], const wchar_t* text, double height, int horizontalMode,
                    int verticalMode);
    // Distance `d` along the table from the anchor: south from the top,
    // north from the bottom.
    void AlongTable(bool fromTop, double dx, double d, double point[3]) const;

    double m_textXOffset = 1;
    double m_textYOffset = 1;
    double m_widthFactor = 0.7;
    CString m_layer;
    bool m_drawLine = true;
    int m_bodyLineCount = -1;
    double m_bodyRowHigh = 4;
    double m_textHigh = 1.5;
    double m_textEHigh = -1;
    double m_textCHigh = -1;
    double m_textHighCESca = 1.3;
    double m_textCESca = 0.8;
    double m_vTextDist = -1;
    double m_vTextHigh = -1;
    double m_hTextVDist = -1;
    double m_hTextHigh = -1;

    CArray<C1Line, C1Line&> m_body;
    int m_colCount = 0;
    int m_rowCount = 0;
    CArray<double, double> m_colWidth;
    CArray<double, double> m_rowHeight;
    CArray<double, double> m_rowMid;
    CArray<double, double> m_rowLine;
    CArray<double, double> m_colLeft;
    CArray<double, double> m_colMid;
    CArray<double, double> m_colRight;
    CDWordArray m_align;
    CArray<SPECBLOCK, SPECBLOCK&> m_blocks;
    double m_totalWidth = 0;
    double m_totalHeight = 0;
    double m_lt[3] = {0, 0, 0};
    double m_lb[3] = {0, 0, 0};
    double m_rt[3] = {0, 0, 0};
    double m_rb[3] = {0, 0, 0};
    bool m_drawn = false;
};

#pragma GCC visibility pop
