// The title-frame drawer: the object that draws a drawing frame (outer
// border, inner frame, countersign strip, title block, centring and zone
// marks) at a scale, with the folders and names of the title-block and
// countersign drawings and the primitives every frame entity is made by.
//
// In drawing mode each entity goes into the current space of the working
// drawing and its id is kept; in preview mode the entities stay outside any
// drawing and are listed for the caller, who must not delete them: the next
// drawing on the same object deletes what is still listed.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "mfc/cstring.h"

#include <memory>

class AcDbBlockReference;
class AcDbEntity;

namespace setupdesk {

// The frame drawing style of section "Tkset" of the user's settings.
struct stuTkSet {
    int innerColor = 7;                                     // inner frame and lower-left line
    int outerColor = 3;                                     // outer border
    double zoneMarkLen[5] = {-1.0, -1.0, -1.0, -1.0, -1.0}; // A0 ... A4, drawing units
    bool centerMarkInward = true;
    bool bottomLeftLine = false;
    double outBorderWidth = 0.25; // paper mm
    bool drawOutBorder = true;
};

class CKvHztk {
public:
    enum enumTF { A0 = 0, A1, A2, A3, A4 };
    // 0 general "通用式", 1 bottom strip "下通栏式", 2 top strip "上通栏式",
    // 3 two pieces "上下两块式".
    enum enumTQ { TQ_GENERAL = 0, TQ_BOTTOM = 1, TQ_TOP = 2, TQ_TWO = 3 };

    struct tag_hztk_params {
        double scale = 1.0; // drawing units per paper millimetre
    };

    explicit CKvHztk(const tag_hztk_params& params);
    virtual ~CKvHztk();
    CKvHztk(const CKvHztk&) = delete;
    CKvHztk& operator=(const CKvHztk&) = delete;

    // Draws the frame of a sheet of width by height paper mm (upright when
    // `upright` is non-zero; an A4 sheet always is) with its outer border's
    // lower-left corner at `insertion` or, interactively, where the user
    // drags it. The list of the outer and inner lower-left corners (3-D
    // points), the inner width and height and the title block's width and
    // height (for two parts the widths of the upper and the lower one), all
    // reals; the caller releases it. Null when the size has no settings
    // row, the placement is cancelled or the title block cannot be inserted;
    // then nothing the call drew stays.
    resbuf* DrawTitleframes(AcGePoint2d insertion, double width, double height, int upright, enumTQ type,
                            bool interactive, bool drawTitleBlock);
    // The same, then a two-line label box in the inner frame's upper-right
    // corner (sizes in paper mm); an empty or null text makes no text, two
    // of them no box.
    resbuf* DrawTitleframesEx(AcGePoint2d insertion, double width, double height, int upright, enumTQ type,
                              bool interactive, bool drawTitleBlock, const wchar_t* upper,
                              const wchar_t* lower, double boxWidth, double boxHeight, double boxLineWidth,
                              double textHeight);

    bool SetTextLayer(const CString& layer);
    bool SetTtlbLayer(const CString& layer);
    void SetIsDrawTkEnt(bool draw) { drawTkEnt = draw; }

    // The ids of the last drawing: the inner frame separately, the array
    // without it (the object's own list unchanged).
    void GetTkEntIds(AcDbObjectId& frameId, AcDbObjectIdArray& ids) const;
    // In preview mode a copy of the listed entities; otherwise `ptrs` is
    // left as it was.
    void GetTkEntPtrs(AcArray<void*>& ptrs) const;

    // The user folder: the installation folder with "using\" (the suite)
    // or "user\"; empty without an installation folder.
    static CString get_userdir();
    // The folders of the title-block and countersign drawings, the user's
    // set or the default set.
    static CString get_tq_path(bool defaultSet = false);
    static CString get_hql_path(bool defaultSet = false);
    // The file titles (no extension) of the title-block drawings: by size
    // and type, or by one code (0 general, 1 two pieces, 2 to 6 the bottom
    // strips of A0 ... A4, 7 and above the top strips from A0).
    static CString get_tq_name(enumTF size, enumTQ type, bool upper);
    static CString get_tq_name(int code, bool upper);
    static CString get_hql_name();
    static CString path_name(const CString& folder, const CString& title);

protected:
    // The standard sheet of a frame of width by height paper mm (3 mm short
    // of the standard sizes still counts).
    static enumTF get_tf(double width, double height);
    // The bounding box of an entity; false (told on the command line) when
    // its id cannot be had.
    bool GetEntBound(const ads_name entity, AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const;
    bool GetEntBound(const ads_name entity, double lowerLeft[3], double upperRight[3]) const;

    // The primitives: each makes one entity on the current layer and hands
    // it on by the mode; false when it could not be added (it is deleted).
    // A closed polyline through the points, and an open one of two points.
    bool draw_pline(const AcGePoint2dArray& points, double width, int colour);
    bool draw_pline(const AcGePoint2d& from, const AcGePoint2d& to, double width, int colour);
    // Middle-centred text 3 × size high, width factor 0.7; an empty text
    // makes nothing.
    bool write_text(const AcGePoint2d& at, double size, const CString& text);
    // A block reference of the drawing `path` (".dwg" added when missing),
    // its block named by the file title (an existing block of that name is
    // used as it is). The reference is the caller's: not in any drawing and
    // not listed. False, `reference` null, when the drawing is missing or
    // cannot be read or inserted.
    bool insert_block(const CString& path, const AcGePoint2d& at, AcDbBlockReference*& reference,
                      double xScale, double yScale, double rotationDegrees);
    // One mark at the middle of each edge (top, bottom, left, right) from
    // the inner frame line outward and, when the style says so, inward.
    void draw_center_line(const AcGePoint2dArray& outer, const AcGePoint2dArray& inner, stuTkSet style);
    // Deletes the listed entities and empties the list.
    static void DeleteVoidPtrArray(AcArray<void*>& ptrs);

    // Hands a made entity on: listed in preview mode, else added, closed and
    // its id kept.
    bool Keep(AcDbEntity* entity);

    std::unique_ptr<tag_hztk_params> params;
    double centerLineWidth;
    double markerWidth;
    double centerOutLen;
    double centerInLen;
    int centerColor;
    CString ttlbLayer;
    CString textLayer;
    AcDbObjectIdArray entIds;
    AcDbObjectId frameId;
    AcArray<void*> entPtrs;
    bool drawTkEnt;
    AcDbObjectId borderId; // the outer border the placement drew

private:
    struct ZoneLayout;
    void draw_zones(const ZoneLayout& zones);
    // Takes back everything the current call drew or listed.
    void EraseDrawn();
};

} // namespace setupdesk

#pragma GCC visibility pop
