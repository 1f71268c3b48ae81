// The structure drawing data file (横断结构图): the library of named records
// the typical structure drawings are drawn from, kept in one XML file (the
// system and user "hdmDraw.xml", a project's "<stake code>.xml").
//
// Four kinds of record, by their `type` attribute in the file: road layouts
// ("DM", CHDMView: the boards left and right of the centre line and the
// names of the slope profiles at both edges), slope profiles ("BP",
// slopestyles' CBPView), pavement structures ("LMSTRUCT", CLMStructView) and
// grading curves ("JPQX", CJPQXView). A record's name is its element's name;
// its rows are its child elements, whose attributes are read by position.
// Numbers are filed with four decimals, the board index and the kerb codes
// as whole numbers.
//
// Load reads the whole file into a scratch library that replaces the held
// one only when every node was read: a missing file or a damaged one leaves
// the library as it was. Save writes through a temporary file and a rename
// and says whether the file was written.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopestyles/bpdefinedlg.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// One layer of a pavement structure: thickness in metres and its label.
struct LMStructData {
    double dThickness = 0;
    CString strText;
};

// One sieve row of a grading curve: sieve size in mm, lower and upper
// passing percentages.
struct JPData {
    double dSieveSize = 0;
    double dLowerPass = 0;
    double dUpperPass = 0;
};

// A pavement structure: its layers, top first, and its name. Only the name
// and the layers are filed.
class CLMStructView {
public:
    CLMStructView();
    // Copies the layers, the name and both colours; the width is the default.
    CLMStructView(const CLMStructView& other);
    // Copies the layers, the name and both colours; the width stays.
    CLMStructView& operator=(const CLMStructView& other);
    virtual ~CLMStructView();

    void Init();
    void SetData(const CArray<LMStructData, LMStructData&>& rows);
    void SetName(const CString& name) { m_strName = name; }
    void AddData(LMStructData row) { m_arrData.Add(row); }

    // The structure detail in model space with its lower left corner at the
    // base point: the base line, a layer line with its thickness dimensioned
    // in centimetres for each layer thicker than 0 (bottom up), the total,
    // the break lines at both ends, the label column and the name over it.
    // A drawing without scale or text height draws at 1:1000 and 2.5.
    void Draw(const AcGePoint3d& base) const;
    // The label column from `at` up: a leader, then bottom layer first each
    // label over a line of its width, the first row `startHeight` above `at`
    // and one row every 1.5 text heights. Answers the height of the row after
    // the last; nothing is drawn for a structure without layers.
    double DrawLabelColumn(const AcGePoint3d& at, double startHeight, double textHeight) const;

    int m_nTextColor = 7;
    int m_nLineColor = 5;
    double m_dWidth = 100.0;
    CArray<LMStructData, LMStructData&> m_arrData;
    CString m_strName;
};

// A grading curve: its sieve rows and its name, with the chart's drawing
// settings (not filed).
class CJPQXView {
public:
    CJPQXView();
    CJPQXView(const CJPQXView& other);
    CJPQXView& operator=(const CJPQXView& other);
    virtual ~CJPQXView();

    void Init();
    void SetData(const CArray<JPData, JPData&>& rows);
    void AddData(JPData row) { m_arrData.Add(row); }

    // The grading chart in model space over its table, whose lower left
    // corner is the base point, with grid cells `gridWidth` by `gridHeight`
    // at 1:1000: the rows sorted by sieve size, the table of the values, the
    // 0 to 100 % grid with both limit curves, the axis labels and the name.
    // Sets the base point, the scale factor and the text height; a drawing
    // without scale or text height draws at 1:1000 and 2.5. A value column
    // is never narrower than its widest text and two label gaps: narrower
    // columns than that widen the table past the chart's right end.
    void Draw(const AcGePoint3d& base, double gridWidth, double gridHeight);

    CArray<JPData, JPData&> m_arrData;
    CString m_strName;
    int m_nLineColor = 5;
    int m_nTextColor = 7;
    int m_nCurveColor = 3;
    double m_dRowHeight = 6.0;
    double m_dHeaderWidth = 25.0;
    double m_dTextHeight = 2.5;
    double m_dChartGap = 30.0;
    double m_dScale = 1.0;
    AcGePoint3d m_ptBase;
    double m_dLabelGap = 2.0;
};

// One board's span for a road layout's dimensions: its top ends ordered by
// x and the board's name.
struct DimStruct {
    AcGePoint3d ptLeft;
    AcGePoint3d ptRight;
    CString strName;
};

// The slope profile drawn from the road edge `start` outward (left: toward
// -x): a polyline of width 0.05 through the segments at the profile's
// factors times `scale`, and with `labels` each segment's "1:n" along it.
// The labels take the drawing's text height, the profile's own without one.
// A profile without rows draws nothing.
void DrawBPView(const CBPView& profile, const AcGePoint3d& start, double scale, bool left, bool labels);

// One board of a road layout: its drawing settings, then the eleven filed
// fields in the file's order, then the pavement structure its structure
// type names (copied in before drawing).
//
// A board draws itself in model space (drawing kind 0 layout, 1
// construction, 2 structure drawing) from its inner bottom point P0: P1 its
// inner top (the height step above P0), P2 its outer top, P3 its middle top
// (the crown of a "双坡" board). A width of x metres is x * scale * the
// horizontal factor long, a height y * scale * the vertical factor.
class CHDMBKData {
public:
    CHDMBKData();
    CHDMBKData(const CHDMBKData& other) = default;
    CHDMBKData& operator=(const CHDMBKData& other) = default;
    virtual ~CHDMBKData();

    void SetDrawType(int type) { m_nDrawType = type; }
    void SetFirst(bool first) { m_bFirst = first; }
    void SetXFactor(double factor) { m_dXFactor = factor; }
    void SetYFactor(double factor) { m_dYFactor = factor; }

    // Draws the board from P0 in `current` with the scale factor and text
    // height: the outline; kinds 1 and 2 the cross-slope arrows down the
    // slope; kind 2 the pavement labels and kerbs; kind 0 with the legend
    // the scenery. `current` becomes P2, `lowest` the outline's lowest
    // vertex and `span` the board's span.
    void Draw(AcGePoint3d& current, AcGePoint3d& lowest, double scale, double textHeight, bool left,
              DimStruct& span);
    // The outline P0, P1, (P3), P2 and, with a thickness, back along the
    // bottom to under P1 and up to P1; level in kind 0.
    void DrawOutline(const AcGePoint3d& p0, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                     AcGePoint3d& lowest) const;
    // The cross-slope arrow from `from` to `to` over the board with its
    // percentage (and crown form); nothing for a zero cross slope.
    void DrawSlopeArrow(const AcGePoint3d& from, const AcGePoint3d& to) const;
    // The pavement labels three quarters across and the kerbs of a board
    // other than a lane.
    void DrawStructure(const AcGePoint3d& p1, const AcGePoint3d& p2) const;
    // The kerb's rectangle at `at`, drawn into the board (`into` +1 toward
    // +x, -1 toward -x).
    void DrawKerbMark(const AcGePoint3d& at, int into) const;
    // The kerb's circle, leader and text; nothing for an empty text.
    void DrawKerbLabel(const AcGePoint3d& at, const CString& kerb) const;
    // The layout drawing's scenery of the board by its name.
    void DrawScenery(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const;

    int m_nDrawType = 0;
    bool m_bFirst = false;
    double m_dTextHeight = 2.5;
    int m_nArrowColor = 3;
    int m_nLineColor = 5;
    int m_nKerbColor = 7;
    bool m_bLeft = true;
    double m_dScale = 1.0;
    double m_dXFactor = 1.0;
    double m_dYFactor = 1.0;
    double m_dSlopeTextOffset = 1.0;
    double m_dKerbRadius = 0.2;
    bool m_bDrawLegend = false;

    CString m_strName = L"快车道";
    double m_dWidth = 5.0;
    double m_dCrossSlope = -0.02;
    CString m_strSlopeType = L"单坡";
    double m_dThickness = 0.75;
    double m_dHeightDiff = 0.2;
    CString m_strCrownType;
    CString m_strLeftKerb;
    CString m_strRightKerb;
    CString m_strStructType;

    CLMStructView m_LMStruct;
};

// A road layout: its boards on both sides (innermost first), the names of
// its slope profiles and the drawing parameters the file does not hold.
class CHDMView {
public:
    CHDMView();
    CHDMView(const CHDMView& other) = default;
    CHDMView& operator=(const CHDMView& other) = default;
    virtual ~CHDMView();

    // Back to the defaults with no boards.
    void Init();
    void SetLeftBK(const CArray<CHDMBKData, CHDMBKData&>& boards);
    void SetRightBK(const CArray<CHDMBKData, CHDMBKData&>& boards);
    void SetLeftBPName(const CString& name) { m_strLeftBP = name; }
    void SetRightBPName(const CString& name) { m_strRightBP = name; }
    void SetName(const CString& name) { m_strName = name; }
    void SetDrawType(int type) { m_nDrawType = type; }
    void SetXFactor(double factor) { m_dXFactor = factor; }
    void SetYFactor(double factor) { m_dYFactor = factor; }

    // Draws the road layout at the base point B on the centre line: the
    // boards of both sides outward from B, the slope profiles at the road
    // edges, the median's scenery (kind 0 with the legend), the width
    // dimensions (kind 0 also the board names) and the total under the
    // lowest point, the edge and design elevation marks (kinds 1 and 2,
    // when the installation has the mark's block), the title and the
    // scales. Shifts the boards' height steps outward by one board (each
    // board then holds the step at its inner edge) and sets every board's
    // drawing members.
    void Draw(const AcGePoint3d& base);
    // The name underlined 30 units (times the scale factor) under C, and
    // the scales "横 1:<h>" and "竖 1:<v>" beside it.
    void DrawTitle(const AcGePoint3d& centre, double scale, double textHeight) const;

    double m_dElevTextRise = 1.0;
    double m_dElevTextGap = 1.0;
    int m_nElevColor = 2;
    int m_nDesignElevColor = 6;
    int m_nTitleColor = 7;
    double m_dXFactor = 1.0;
    double m_dYFactor = 1.0;
    bool m_bDrawLegend = false;
    CArray<CHDMBKData, CHDMBKData&> m_arrLeftBK;
    CArray<CHDMBKData, CHDMBKData&> m_arrRightBK;
    CString m_strLeftBP;
    CBPView m_LeftBP;
    CString m_strRightBP;
    CBPView m_RightBP;
    CString m_strName;
    int m_nDrawType = 0;
};

// The kerb codes of the file: "I型边石" 1, "II型边石" 2 (case ignored), any
// other text -1; back, 1 and 2 to their texts and every other code to none.
int KerbTypeToCode(const CString& text);
CString KerbCodeToType(int code);

class CHdmStructFile {
public:
    CHdmStructFile();
    CHdmStructFile(const CHdmStructFile& other) = default;
    CHdmStructFile& operator=(const CHdmStructFile& other) = default;
    virtual ~CHdmStructFile();

    // False, the library unchanged, for a missing file; false after the
    // message "读取文件失败，请检查文件格式是否正确!", the library unchanged,
    // for a file that does not read to its end; true with the file's records.
    bool Load(const CString& path);
    // True when the file was written (replaced whole); false, nothing
    // written, when a record's name is no element name.
    bool Save(const CString& path) const;
    // Whether the name can be a record's element name: not empty, starting
    // with a letter (any letter beyond ASCII included) or "_", then letters,
    // digits, "_", "-" and "." only.
    static bool IsRecordName(const CString& name);
    void ClearAll();

    void SetHdmViews(const CArray<CHDMView, CHDMView&>& views);
    void SetBPViews(const CArray<CBPView, const CBPView&>& views);
    void SetLMStructs(const CArray<CLMStructView, CLMStructView&>& structs);
    void SetJPQXs(const CArray<CJPQXView, CJPQXView&>& curves);
    // The first record of the kind with that name (case ignored) copied out;
    // false, the output untouched, when there is none.
    bool FindHdmView(const CString& name, CHDMView& out) const;
    bool FindBPView(const CString& name, CBPView& out) const;
    bool FindLMStruct(const CString& name, CLMStructView& out) const;
    bool FindJPQX(const CString& name, CJPQXView& out) const;

    CArray<CHDMView, CHDMView&> m_arrHdmView;
    CArray<CBPView, const CBPView&> m_arrBPView;
    CArray<CLMStructView, CLMStructView&> m_arrLMStruct;
    CArray<CJPQXView, CJPQXView&> m_arrJPQX;
    CString m_strFilePath;
};

#pragma GCC visibility pop
