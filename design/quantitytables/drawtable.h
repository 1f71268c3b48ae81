// The quantity table and the legend table drawn into model space: lines
// and single-line texts from a style, its columns and the rows, with the
// top-left corner at a point the user picks. A long quantity table is split
// into column blocks side by side; a legend table puts several types side
// by side, each with its sample drawn by the caller's hook.
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/tablemodel.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <functional>

class CRRDrawTable {
public:
    enum Kind { kQuantityTable = 0, kLegendTable = 1 };

    // What the module drawing the table adds.
    struct Hooks {
        // Before the corner is asked (the module's files, its sample
        // library); false ends the drawing, the hook having said why.
        std::function<bool()> prepare;
        // The sample of a row in the legend column: the cell's bottom-left
        // corner, its width and its height (drawing units).
        std::function<void(const AcGePoint3d& corner, double width, double height, const RRProjectCell& row)>
            drawSample;
    };

    CRRDrawTable();
    virtual ~CRRDrawTable();

    int m_kind = -1;
    RRTableStyle m_style; // its columns are the shown ones, in order
    std::vector<RRProjectCell> m_rows;
    Hooks m_hooks;
    // The corner's prompt when not empty (else the kind's own).
    CString m_cornerPrompt;

    // One undo mark, OSMODE and CMDECHO 0 meanwhile, the table of the kind.
    void Draw();

    // The text a data cell shows.
    CString CellText(const RRProjectCell& row, const wchar_t* key, int sequence) const;
    // The anchor of a text in a cell of width `width` whose bottom-left
    // corner is `corner`, by the alignment code.
    AcGePoint3d CellAnchor(const AcGePoint3d& corner, int alignment, double width) const;

private:
    bool Prepare();
    void DrawQuantityTable();
    void DrawLegendTable();
    AcGePoint3d DrawBlock(const AcGePoint3d& top, int block, int first, int last);
    void DrawRow(const AcGePoint3d& corner, const RRProjectCell& row, int sequence);
    AcGePoint3d DrawCell(const AcGePoint3d& corner, const RRTableHeadCell& column, const CString& text,
                         const RRProjectCell* row);
    void DrawCellText(const AcGePoint3d& at, const CString& text, int kind, double width);
    void DrawStackedText(const CString& text, const AcGePoint3d& anchor);
    void DrawTableLine(const AcGePoint3d& from, const AcGePoint3d& to);
    double BlockWidth() const;

    AcGePoint3d m_corner;
    double m_scale = 1;
    int m_decimals = 3;
    double m_row = 15;
    double m_titleHeight = 7, m_headHeight = 3.5, m_dataHeight = 3.5;
    AcDbObjectId m_titleStyle, m_headStyle, m_dataStyle;
    double m_gap = 10;
    int m_samplesPerRow = 1;
};

#pragma GCC visibility pop
