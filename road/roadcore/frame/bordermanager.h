// Drawing borders placed at the drawing scale: a catalogue border's drawing
// read with its geometry (the record "BORDER_PARAM" of its settings
// dictionary), defined as a block of the working drawing, inserted at a base
// point, its drawing area and anchors in drawing coordinates, and the three
// corner texts of a sheet (page count, page number, stake range).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/bordercatalog.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

class AcDbBlockReference;
class AcDbDatabase;
class AcDbExtents;

class CBorderManager {
public:
    // Size A0, the scale and text height of the working drawing (1000 and
    // 2.5 when it records none).
    CBorderManager();
    virtual ~CBorderManager();
    CBorderManager(const CBorderManager&) = default;
    CBorderManager& operator=(const CBorderManager&) = default;

    // The catalogue entry of the size (an empty name: the one in use), its
    // geometry read and, with `insert`, its block defined in the working
    // drawing. False after a message box or a command-line line.
    bool SetBorderType(BorderType type, bool insert, const wchar_t* name = L"");
    // The entry at the index of the size's page; the block is always
    // defined, an existing one kept unless `redefine`.
    bool InitPreview(BorderType type, int index, bool redefine);
    void SetUseDefaultBorder(bool use) { m_bUseDefaultBorder = use; }

    // Anchor kinds: 0 and 1 the centre of the drawing area, 2 its bottom-left
    // corner, 3 the middle of its top edge; other kinds none.
    AcGePoint3d GetCenterPt(const AcGePoint3d& base) const;
    AcGePoint3d GetMaxPt(const AcGePoint3d& base) const;
    AcDbExtents GetDrawArea(const AcGePoint3d& base) const;
    AcGeVector3d GetCenterVec(int kind) const;
    // The base point that puts the anchor on the point; the origin for other kinds.
    AcGePoint3d GetReDrawInsertPt(const AcGePoint3d& point, int kind) const;
    void GetCornerMarksPt(const AcGePoint3d& base, AcGePoint3d& pageIndex, AcGePoint3d& totalPage,
                          AcGePoint3d& stakeRange) const;
    double GetWidth() const { return m_ptMax.x - m_ptMin.x; }
    double GetHight() const { return m_ptMax.y - m_ptMin.y; }

    AcGePoint3d GetTopLeftPt() const { return m_ptTopLeft; }
    AcGePoint3d GetRightBottomPt() const { return m_ptRightBottom; }
    AcGePoint3d GetTotalPagePt() const { return m_ptTotalPage; }
    AcGePoint3d GetPageIndexPt() const { return m_ptPageIndex; }
    AcGePoint3d GetStkRangePt() const { return m_ptStkRange; }
    AcGePoint3d GetInsBasePt() const { return m_ptInsBase; }
    AcGePoint3d GetPointBottomLeft() const { return m_ptMin; }
    AcGePoint3d GetPointTopRight() const { return m_ptMax; }
    AcDbObjectId GetBorderBlkRecId() const { return m_idBlkRec; }
    double GetScale() const { return m_dScale; }
    double GetTextHeight() const { return m_dTextHeight; }

    void SetDrawArea(const AcGePoint3d& topLeft, const AcGePoint3d& rightBottom) {
        m_ptTopLeft = topLeft;
        m_ptRightBottom = rightBottom;
    }
    void SetTotalPagePt(const AcGePoint3d& p) { m_ptTotalPage = p; }
    void SetPageIndexPt(const AcGePoint3d& p) { m_ptPageIndex = p; }
    void SetStkRangePt(const AcGePoint3d& p) { m_ptStkRange = p; }
    void SetMinPt(const AcGePoint3d& p) { m_ptMin = p; }
    void SetMaxPt(const AcGePoint3d& p) { m_ptMax = p; }
    void SetStkRange(double start, double end) {
        m_dStkStart = start;
        m_dStkEnd = end;
    }
    void SetTotalPage(int count) { m_nTotalPage = count; }
    void SetPageIndex(int index) { m_nPageIndex = index; }
    void SetRoadName(const wchar_t* name) { m_strRoadName = name; }
    void SetBorderName(const wchar_t* name) { m_strBorderName = name; }

    // The border reference at the base point, on "PP-PM-TK"; null on failure.
    AcDbObjectId DrawBorder(const AcGePoint3d& base);
    // The three corner texts, tagged under the application (or the handle
    // text of the reference), their ids appended.
    void DrawCornerMarks(const AcGePoint3d& base, const wchar_t* app, AcDbObjectIdArray& ids);
    void DrawCornerMarks(const AcGePoint3d& base, AcDbObjectId border, AcDbObjectIdArray& ids);
    // A reference of the border block at the point, in no drawing (the
    // caller's), scaled unless `unscaled`.
    bool CreateBorderPtr(const AcGePoint3d& point, AcDbBlockReference*& reference, bool unscaled = false);

    // Makes a border drawing of the size named `SetBorderName` from picked
    // entities (block references by their parts): "图框\A<size>\<name>.dwg"
    // in the installation's "Using" folder, with the drawing area and mark
    // points set beforehand and the entities' extents as its own. A name
    // holding / \ : * ? " < > | or being ".." (or empty) is refused before
    // anything is written. The drawing's minimum lands on its origin.
    bool MakeBorder(const AcDbObjectIdArray& ids);
    // The default border of the size ("BorderA<size>.dwg" in "Using") from a
    // drawing file: its unused blocks dropped, its references exploded and
    // its minimum moved to the origin, the geometry record written with the
    // points held on entry (moved alike).
    bool MakeBorder(const wchar_t* sourcePath);
    // The plan extents of the entities; block references that explode are
    // replaced in `ids` by their parts, added to the current space (their ids
    // also in `added`, for the caller to erase). Always true.
    bool GetEntArrMinMaxPt(AcDbObjectIdArray& ids, AcGePoint3d& min, AcGePoint3d& max,
                           AcDbObjectIdArray& added);
    // The entry's drawing ("图框\<Type>\<Name>.dwg" in "Using") activated
    // when a document has it open, else opened as a new document.
    bool OpenBorder(const BORDER_ITEM& item);
    // The document open on the path (case ignored) closed, saved first when
    // asked; false when no document has it.
    static bool CloseBorderFile(const wchar_t* path, bool save);

    // The default border drawing of the size ("BorderA%d.dwg" in the
    // installation's "Using", else "Commres\Dat" folder).
    bool GetBorderFilePath(CString& path);
    // "BORDER_PARAM" of the database's settings dictionary.
    bool SaveInfo(AcDbDatabase* db);

protected:
    bool ReadInfo(AcDbDatabase* db);
    // Reads the drawing and defines its block (kept when `keepExisting` finds it).
    bool Load(const BORDER_ITEM& item, bool insert, bool keepExisting);
    AcGePoint3d Anchor(int kind, bool& known) const;
    // Moves the seven points of the geometry record.
    void Translate(const AcGeVector3d& by);

    BorderType m_nBorderType = A0;
    bool m_bUseDefaultBorder = false;
    CString m_strDatDir;
    CString m_strUsingDir;
    CString m_strRoadName;
    CString m_strBorderName;
    double m_dStkStart = 0;
    double m_dStkEnd = 0;
    int m_nTotalPage = 0;
    int m_nPageIndex = 0;
    AcGePoint3d m_ptTopLeft;
    AcGePoint3d m_ptRightBottom;
    AcGePoint3d m_ptTotalPage;
    AcGePoint3d m_ptPageIndex;
    AcGePoint3d m_ptStkRange;
    AcGePoint3d m_ptMin;
    AcGePoint3d m_ptMax;
    AcGePoint3d m_ptInsBase;
    AcDbObjectId m_idBlkRec;
    double m_dTextHeight = 2.5;
    double m_dScale = 1.0;
};

#pragma GCC visibility pop
