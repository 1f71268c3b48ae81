// Drawing frames: the outer border, inner frame, corner line, centring and
// zone marks, countersign and title blocks of one sheet drawn into the
// current drawing (CKvHztk), with the folders and names of the title-block
// and countersign-block drawings.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <memory>

struct resbuf;
struct stuTkSet;

// Walks the list and the zero-ended codes together while each item's type
// equals the code or the code is RTNONE (any type): 0 when every code was
// matched (a longer list is fine), the matched count + 1 when the list ended
// first, ~count at the first mismatch.
int CheckRbTypes(const resbuf* list, const int* codes);

class CKvHztk {
public:
    enum enumTF { A0 = 0, A1, A2, A3, A4 };
    // 0 one block at the lower right corner, 1 a lower strip, 2 an upper
    // strip, 3 a pair of strips.
    enum enumTQ { TQ_GENERAL = 0, TQ_LOWER = 1, TQ_UPPER = 2, TQ_PAIR = 3 };

    struct tag_hztk_params {
        double scale = 1.0; // drawing units per millimetre of paper
    };

    explicit CKvHztk(const tag_hztk_params& params);
    virtual ~CKvHztk();
    CKvHztk(const CKvHztk&) = delete;
    CKvHztk& operator=(const CKvHztk&) = delete;

    bool SetTtlbLayer(const CString& layer);
    bool SetTextLayer(const CString& layer);

    // Draws the frame of a sheet of width by height millimetres with its
    // lower left corner at `corner` (or picked by the user). The list of the
    // outer and inner lower left corners (3-D points) and the inner width,
    // inner height, title-block width and height (reals), owned by the
    // caller; null when nothing could be drawn or the title block failed
    // (then what was drawn is erased again).
    resbuf* DrawTitleframes(AcGePoint2d corner, double width, double height, int orientation, enumTQ kind,
                            bool interactive, bool insertTitleBlock);
    // The same, followed by a two-line label box in the upper right corner
    // of the inner frame (texts may be null; sizes at scale 1).
    resbuf* DrawTitleframesEx(AcGePoint2d corner, double width, double height, int orientation, enumTQ kind,
                              bool interactive, bool insertTitleBlock, const wchar_t* upper,
                              const wchar_t* lower, double boxWidth, double boxHeight, double lineWidth,
                              double textHeight);
    // Everything the last call drew except the inner frame, which comes
    // separately.
    void GetTkEntIds(AcDbObjectId& frameId, AcDbObjectIdArray& ids) const;

    // Folders and names of the block drawings.
    static CString get_userdir();
    static CString get_tq_path(bool defaultSet = false);
    static CString get_hql_path(bool defaultSet = false);
    static CString get_tq_name(enumTF size, enumTQ kind, bool upper);
    static CString get_tq_name(int code, bool upper);
    static CString get_hql_name();
    static CString path_name(const CString& folder, const CString& name);

    // The sheet size of an unscaled sheet.
    static enumTF get_tf(double width, double height);

private:
    bool draw_pline(const AcGePoint2dArray& points, double width, int colour, AcDbObjectId* id = nullptr);
    bool draw_pline(AcGePoint2d from, AcGePoint2d to, double width, int colour);
    bool insert_block(const CString& file, AcGePoint3d at, double xScale, double yScale, double rotation);
    bool write_text(AcGePoint3d at, double size, const CString& text);
    void draw_center_line(const AcGePoint2dArray& outer, const AcGePoint2dArray& inner, stuTkSet settings);
    bool GetEntBound(const AcDbObjectId& id, AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const;
    // Erases what the current call drew (the failed title block).
    void EraseCreated();

    struct ZoneLayout;
    void draw_zones(const ZoneLayout& z);

    std::unique_ptr<tag_hztk_params> m_params;
    double m_centringWidth;
    double m_markerWidth;
    double m_centringOutLength;
    double m_centringInLength;
    int m_centringColour;
    CString m_titleLayer;
    CString m_textLayer;
    AcDbObjectIdArray m_createdIds;
    AcDbObjectId m_frameId;
    AcDbObjectId m_borderId; // the outer border drawn by the placement jig
};

#pragma GCC visibility pop
