// A table style: how one kind of road table looks. Its title and text
// settings, the row height and rows per table, the four line displays, the
// layer, the frame margins of each sheet size and the tree of header items
// from which the header rows, the merged header cells and the columns
// follow. Lengths are paper millimetres (tables multiply them by their
// drawing scale). A style owns its root item, always a plain CTableItem;
// the items below it are of the kind's item class.
//
// Drawing record (inside a table page's record): version 1, table type,
// name, ID text, layer, the settings, the top-level items, the line
// displays, the five margin sets and the sheet size. The description is not
// filed and item IDs are new after reading.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tableitem.h"
#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/layerinfo.h"

#include "mfc/collections.h"

class CXTPPropExchange;

class CTableStyle : public CObject {
    DECLARE_DYNAMIC(CTableStyle)

public:
    static constexpr Adesk::UInt32 kCurVer = 1;

    CTableStyle();
    CTableStyle(const CTableStyle& other);
    CTableStyle& operator=(const CTableStyle& other);
    ~CTableStyle() override;

    // Copies every field of the source (null: nothing); the header tree
    // only when the source has another root. Then SetThisData.
    virtual void SetBaseData(const CTableStyle* source);
    virtual void SetThisData() {}
    virtual CString Name() const { return m_name; }
    virtual GUID ID() const { return m_id; }
    // The style (or one item with its subtree, or the root's items) to or
    // from a Style element of the style library file.
    virtual void DoItemExchange(CXTPPropExchange* px, CTableItem* item);
    virtual void DoDataExchange(CXTPPropExchange* px);
    // The root's width (15.0 for a tree without items).
    virtual double GetTotalWidth() const;
    // The header cell of an item: rows from 0 at the top, columns from 0 at
    // the left; false (outputs untouched) for an item not below the root.
    virtual bool GetHeaderPlace(const CTableItem* item, int& top, int& left, int& bottom, int& right) const;
    virtual Acad::ErrorStatus ReadString(AcDbDwgFiler* filer, CString& text);
    // Count then strings; stops at the first failing read or write.
    virtual Acad::ErrorStatus ReadStringArray(AcDbDwgFiler* filer, CStringArray& texts);
    virtual Acad::ErrorStatus WriteStringArray(AcDbDwgFiler* filer, const CStringArray& texts);

    void DoPropExchange(CXTPPropExchange* px);
    void DoLayerExchange(CXTPPropExchange* px, CLayerInfo& layer);
    void DoLnDispalyExchange(CXTPPropExchange* px, const wchar_t* section, CCurveDisplay& line);
    void DoBoderExchange(CXTPPropExchange* px, const wchar_t* section, CBorderSet& margins);

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    // A newer version answers eMakeMeProxy and reads nothing more.
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // The largest item depth, plus the row of column numbers when shown.
    int GetHeaderRows() const;
    int GetColumns() const;
    // The leaf that holds the column (and the column's offset in it).
    CTableItem* GetColumnData(int column, int* offset = nullptr) const;
    // The header's height: the items' texts in their merged cells of a
    // table at the style's row height.
    double GetHeaderRowHeight() const;

    // A new default style of the kind; null for a type without style class.
    static CTableStyle* CreateTableStyle(TableType type);
    using StyleFactory = CTableStyle* (*)();
    static void SetStyleFactory(TableType type, StyleFactory factory);
    static CString GetTableName(TableType type);

    void SetName(const wchar_t* name) { m_name = name; }
    CString Description() const { return m_description; }
    void SetDescription(const wchar_t* text) { m_description = text; }
    void SetID(const GUID& id) { m_id = id; }
    CLayerInfo& Layer() { return m_layer; }
    const CLayerInfo& Layer() const { return m_layer; }
    void SetLayer(const CLayerInfo& layer) { m_layer = layer; }
    double RowHeight() const { return m_rowHeight; }
    void SetRowHeight(double height) { m_rowHeight = height; }
    int NumRows() const { return m_rows; }
    void SetNumRows(int rows) { m_rows = rows; }
    double TableDist() const { return m_tableDist; }
    void SetTableDist(double dist) { m_tableDist = dist; }
    int RowsByData() const { return m_rowsByData; }
    void SetRowsByData(int value) { m_rowsByData = value; }
    CString TitleTextS() const { return m_titleTextStyle; }
    void SetTitleTextS(const wchar_t* style) { m_titleTextStyle = style; }
    double TitleTextH() const { return m_titleTextHeight; }
    void SetTitleTextH(double height) { m_titleTextHeight = height; }
    AcCmColor TitleTextColor() const { return m_titleColor; }
    void SetTitleTextColor(const AcCmColor& color) { m_titleColor = color; }
    int IsOneRowHeight() const { return m_titleOneRow; }
    double TitleUpDist() const { return m_titleUpDist; }
    void SetTitlePlace(int oneRowAbove, double distance) {
        m_titleOneRow = oneRowAbove;
        m_titleUpDist = distance;
    }
    int DrawOneTitle() const { return m_drawOneTitle; }
    void SetDrawOneTitle(int value) { m_drawOneTitle = value; }
    int DrawUnderLine() const { return m_drawUnderLine; }
    void SetDrawUnderLine(int value) { m_drawUnderLine = value; }
    double UnderLineWidth() const { return m_underLineWidth; }
    void SetUnderLineWidth(double width) { m_underLineWidth = width; }
    AcCmColor UnderLineColor() const { return m_underLineColor; }
    void SetUnderLineColor(const AcCmColor& color) { m_underLineColor = color; }
    double UnderLineHorOver() const { return m_underLineHorOver; }
    void SetUnderLineHorOver(double over) { m_underLineHorOver = over; }
    double UnderLineVertOver() const { return m_underLineVertOver; }
    void SetUnderLineVertOver(double over) { m_underLineVertOver = over; }
    CString HeaderTextS() const { return m_headerTextStyle; }
    void SetHeaderTextS(const wchar_t* style) { m_headerTextStyle = style; }
    double HerderTextH() const { return m_headerTextHeight; }
    void SetHerderTextH(double height) { m_headerTextHeight = height; }
    CString DataTextS() const { return m_dataTextStyle; }
    void SetDataTextS(const wchar_t* style) { m_dataTextStyle = style; }
    double DataTextH() const { return m_dataTextHeight; }
    void SetDataTextH(double height) { m_dataTextHeight = height; }
    int GetDataPrec() const { return m_dataPrec; }
    void SetDataPrec(int decimals) { m_dataPrec = decimals; }
    CString Title() const { return m_title; }
    void SetTitle(const wchar_t* title) { m_title = title; }
    int ShowColumIndex() const { return m_showColumnIndex; }
    void SetShowColumIndex(int value) { m_showColumnIndex = value; }
    CTableItem* GetData() const { return m_root; }
    // Takes the root (the old one destroyed unless it is the same).
    void SetData(CTableItem* root);
    CCurveDisplay& BorderLn() { return m_borderLn; }
    void SetBorderLn(const CCurveDisplay& line) { m_borderLn = line; }
    CCurveDisplay& HeaderLn() { return m_headerLn; }
    void SetHeaderLn(const CCurveDisplay& line) { m_headerLn = line; }
    CCurveDisplay& DataHorzLn() { return m_dataHorzLn; }
    void SetDataHorzLn(const CCurveDisplay& line) { m_dataHorzLn = line; }
    CCurveDisplay& DataVertLn() { return m_dataVertLn; }
    void SetDataVertLn(const CCurveDisplay& line) { m_dataVertLn = line; }
    CBorderSet& A0Boder() { return m_margins[0]; }
    CBorderSet& A1Boder() { return m_margins[1]; }
    CBorderSet& A2Boder() { return m_margins[2]; }
    CBorderSet& A3Boder() { return m_margins[3]; }
    CBorderSet& A4Boder() { return m_margins[4]; }
    void SetA0Border(const CBorderSet& margins) { m_margins[0] = margins; }
    void SetA1Border(const CBorderSet& margins) { m_margins[1] = margins; }
    void SetA2Border(const CBorderSet& margins) { m_margins[2] = margins; }
    void SetA3Border(const CBorderSet& margins) { m_margins[3] = margins; }
    void SetA4Border(const CBorderSet& margins) { m_margins[4] = margins; }
    // The margins of A0 to A4; any other size gives a constant set of four
    // 20.0 distances.
    const CBorderSet& BorderSet(int sheetSize) const;
    int DrawBorder() const { return m_drawBorder; }
    void SetDrawBorder(int size) { m_drawBorder = size; }
    TableType GetTableType() const { return m_tableType; }

protected:
    // The kind's constructor sets its type.
    TableType m_tableType = kNoTableKind;

private:
    CString m_name = L"表样式";
    CString m_description;
    GUID m_id{};
    CLayerInfo m_layer;
    double m_rowHeight = 8.0;
    int m_rows = 20;
    double m_tableDist = 20.0;
    int m_rowsByData = 1;
    CString m_titleTextStyle = L"KvStandard";
    double m_titleTextHeight = 5.0;
    AcCmColor m_titleColor; // by layer
    int m_titleOneRow = 1;
    double m_titleUpDist = 5.0;
    int m_drawOneTitle = 1;
    int m_drawUnderLine = 1;
    double m_underLineWidth = 0.5;
    AcCmColor m_underLineColor; // by layer
    double m_underLineHorOver = 3.0;
    double m_underLineVertOver = 1.5;
    CString m_headerTextStyle = L"KvStandard";
    double m_headerTextHeight = 2.5;
    CString m_dataTextStyle = L"KvStandard";
    double m_dataTextHeight = 2.5;
    int m_dataPrec = 3;
    CString m_title;
    int m_showColumnIndex = 0;
    CTableItem* m_root = nullptr;
    CCurveDisplay m_borderLn, m_headerLn, m_dataHorzLn, m_dataVertLn;
    CBorderSet m_margins[5];
    int m_drawBorder = -1;
};

#pragma GCC visibility pop
