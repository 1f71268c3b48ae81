#include "dbframe/textunits.h"

#include "dbframe/dbutil.h"
#include "dbframe/services.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "gi/textstyle.h"

namespace Tarvel {

Acad::ErrorStatus getTextWidth(const wchar_t* text, double height, double& width, const AcDbObjectId& styleId,
                               double widthFactor) {
    AcGiTextStyle style;
    const int es = fromAcDbTextStyle(style, styleId);
    if (es != 0) return static_cast<Acad::ErrorStatus>(es);
    style.loadStyleRec();
    style.setTextSize(height);
    if (widthFactor > 0) style.setXScale(widthFactor);
    width = style.extents(text, false, -1, false, nullptr).x;
    return Acad::eOk;
}

Acad::ErrorStatus getTextWidthByStyleName(const wchar_t* text, double height, double& width,
                                          const wchar_t* styleName, double widthFactor) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbObjectId styleId;
    if (styleName == nullptr) {
        styleId = db->textstyle();
    } else {
        const Acad::ErrorStatus es =
            SymbolTableGetAt(AcDbTextStyleTableRecord::desc(), styleName, styleId, db);
        if (es != Acad::eOk) return es;
    }
    return getTextWidth(text, height, width, styleId, widthFactor);
}

CString distanceToString(double distance, AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    CString text;
    const int units = db ? db->lunits() : 2;
    const int precision = db ? db->luprec() : 4;
    getEditorServices()->DistanceToString(distance, text, units, precision);
    return text;
}

CString angleToString(double angle, AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    CString text;
    const int units = db ? db->aunits() : 0;
    const int precision = db ? db->auprec() : 0;
    getEditorServices()->AngleToString(angle, text, units, precision);
    return text;
}

} // namespace Tarvel
