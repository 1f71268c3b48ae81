// The layer and drawing-frame settings of tables: CLayerInfo, the layer a
// table style draws on; CBorderSet, the four distances that place tables in
// a drawing frame of one sheet size; CBorderData, the frame record of one
// table page. Their field orders are part of the drawing record of tables.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbDwgFiler;
class AcGeMatrix3d;

class CLayerInfo {
public:
    // Frozen, locked and off clear, linetype "CONTINUOUS", colour 7,
    // lineweight -3 (by default); with `lookup` the drawing's layer of that
    // name gives its properties.
    explicit CLayerInfo(const wchar_t* name = L"0", bool lookup = true);
    CLayerInfo(const CLayerInfo&) = default;
    CLayerInfo& operator=(const CLayerInfo&) = default;

    // Sets the name; with `lookup` as the constructor.
    void SetLayer(const wchar_t* name, bool lookup);
    // The drawing's layer of the name, made from the record when missing
    // (its linetype "Continuous" when the drawing lacks the record's); null
    // for an empty name (after the message "图层名为空,不能创建图层") or an
    // unreadable layer table.
    AcDbObjectId LayerId() const;

    // Name, linetype, colour word, lineweight, frozen, locked, off; the
    // filer's status after the last field.
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString Name;
    CString LineType;
    AcCmColor Color;
    AcDb::LineWeight LW;
    bool Frozen = false;
    bool Locked = false;
    bool Off = false;

private:
    // The drawing's layer of the name gives linetype, colour, lineweight and
    // the three flags; an empty name shows "图层名为空"; a missing layer or
    // an unreadable table changes nothing.
    void InitByLayerName();
};

// Room above and below the tables of a frame, the gap between tables and
// between frames, in paper millimetres.
class CBorderSet {
public:
    CBorderSet() = default;
    CBorderSet(const CBorderSet&) = default;
    CBorderSet& operator=(const CBorderSet&) = default;
    bool operator==(const CBorderSet&) const = default;

    // The four distances in field order; the filer's status.
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    double UpDist = 20.0;    // "上部留白"
    double DownDist = 20.0;  // "底部留白"
    double TableDist = 20.0; // "表格间距"
    double BoderDist = 20.0; // "图框间距"
};

// The frame of one table page.
class CBorderData {
public:
    CBorderData() = default;
    CBorderData(const CBorderData&) = default;
    CBorderData& operator=(const CBorderData&) = default;

    // The five points and the drawing area; height, width and block stay.
    void TransFormBy(const AcGeMatrix3d& xform);

    // Sheet size, the drawing area's corners, the five points, height,
    // width, the frame block as a hard pointer. Reading stops at the first
    // failing field and answers its status (the record keeps what it read).
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    int borderType = 3;
    AcDbExtents drawArea;
    AcGePoint3d totalPagePt;
    AcGePoint3d pageIndexPt;
    AcGePoint3d stkRangePt;
    AcGePoint3d centerPt;
    AcGePoint3d insertPt;
    double height = 279.0;
    double width = 420.0;
    AcDbObjectId blockRecId;
};

#pragma GCC visibility pop
