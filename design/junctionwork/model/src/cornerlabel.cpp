/*
 * Writes a corner's elevation and keeps the text label beside it in step. The corner is a circle
 * whose extended data holds the elevation and, after it, the handle of its label.
 * SetCornerElevation reads that record, then changes, creates or erases the label and writes the
 * record back, so that the two agree. FormatCornerElevation makes the text for both new and
 * changed labels.
 */
#include "junctionwork/model/cornerlabel.h"

#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"

#include "roadcore/frame/drawsettings.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <cmath>

namespace junctionwork {
namespace {

constexpr double kPlottedScale = 1000.0;

// The stored distance is for 1:1000, so 2 becomes 1 at 1:500. Without a stored distance the label
// sits on the corner's centre; without a usable scale the distance is taken unchanged.
double LabelDistance() {
    double distance = 0;
    if (!GetCornerPtDist(distance)) distance = 0;
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = static_cast<int>(kPlottedScale);
    return distance * scale / kPlottedScale;
}

// The label text the record's handle names, open for write; null when
// there is none or it does not open.
AcDbText* OpenLabel(const AcDbEntity* corner, const AcDbHandle& handle) {
    AcDbDatabase* db = corner->database() != nullptr ? corner->database() : acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId id;
    // The false asks for an existing object only. A label the user has erased does not open
    // either, so SetCornerElevation treats it as gone and makes a new one.
    if (db == nullptr || db->getAcDbObjectId(id, false, handle) != Acad::eOk) return nullptr;
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk) return nullptr;
    return text;
}

// The elevation comes first and the handle second, the order SetCornerElevation reads them in. A
// null elevation writes an empty list.
void WriteRecord(AcDbEntity* corner, const double* elevation, const AcDbHandle* handle) {
    Tarvel::CAppXdata xdata(kCornerElevationApp, corner->database());
    xdata.getXdata(corner);
    Tarvel::CXdataList list;
    if (elevation != nullptr) {
        list.appendReal(*elevation);
        if (handle != nullptr) list.appendHandle(*handle);
    }
    xdata.setList(kCornerElevationTag, list);
    xdata.setXdata(corner);
}

} // namespace

// Keeps only the last `digits` digits before the point: 123.45 with 1 digit and 2 decimals gives
// "3.45", -123.45 gives "-3.45", and 0 digits give ".45".
CString FormatCornerElevation(double elevation, int digits, int decimals) {
    const CString sign = elevation < 0 ? L"-" : L"";
    wchar_t buffer[64] = {0};
    acdbRToS(elevation, 2, decimals, buffer, 64);
    CString text(buffer);
    // The sign is taken from the number and cut off here, so that it is not counted as a digit
    // when the whole part is shortened.
    text.TrimLeft(L"-+");
    CString whole = text, fraction;
    if (const int point = text.Find(L'.'); point >= 0) {
        whole = text.Left(point);
        fraction = text.Mid(point + 1);
    }
    const CString kept = digits <= 0 ? CString() : whole.GetLength() <= digits ? whole : whole.Right(digits);
    return sign + kept + L"." + fraction;
}

// The handle is filled only on success, since a text has one only once it is in the drawing. If
// appending fails the text is still ours and is deleted.
bool CreateCornerLabel(AcDbHandle& handle, const AcGePoint3d& position, double elevation, double height, int digits,
                       int decimals, double rotation) {
    auto* text = new AcDbText();
    text->setPosition(position);
    text->setTextString(L"");
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) text->setTextStyle(db->textstyle());
    MakeJunctionLayer(kCornerLabelLayer, false);
    text->setTextString(FormatCornerElevation(elevation, digits, decimals));
    text->setHeight(height);
    text->setRotation(rotation);
    AcDbObjectId id;
    if (KV::Append(text, id) != Acad::eOk) {
        delete text;
        return false;
    }
    // Set after the append, because the layer is one of the drawing the text now belongs to.
    text->setLayer(kCornerLabelLayer);
    text->getAcDbHandle(handle);
    text->close();
    return true;
}

// A null elevation clears the corner. The answer is true when the corner holds an elevation
// afterwards, and false when it was cleared or is no circle. The corner must be open for write.
bool SetCornerElevation(AcDbEntity* corner, const double* elevation, double height, int digits, int decimals,
                        double angle) {
    auto* circle = AcDbCircle::cast(corner);
    if (circle == nullptr) return false;
    const double distance = LabelDistance();
    const AcGePoint3d centre = circle->center();
    const AcGePoint3d at(centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle), 0);
    Tarvel::CAppXdata xdata(kCornerElevationApp, corner->database());
    xdata.getXdata(corner);
    Tarvel::CXdataList list;
    const bool recorded = xdata.getList(kCornerElevationTag, list);
    AcDbHandle handle;
    bool labelled = false;
    if (recorded) {
        Tarvel::CXdataListIterator it(list);
        double old = 0;
        it.getReal(old);
        labelled = it.getHandle(handle);
    }
    if (AcDbText* label = labelled ? OpenLabel(corner, handle) : nullptr) {
        if (elevation != nullptr) {
            // Only the text of an existing label changes; its place, height and rotation stay, so
            // a label moved by hand is not put back.
            label->setTextString(FormatCornerElevation(*elevation, digits, decimals));
            label->close();
            WriteRecord(corner, elevation, &handle);
            return true;
        }
        label->erase();
        label->close();
        WriteRecord(corner, nullptr, nullptr);
        return false;
    }
    if (elevation == nullptr) {
        if (recorded) WriteRecord(corner, nullptr, nullptr);
        return false;
    }
    AcDbHandle made;
    if (!CreateCornerLabel(made, at, *elevation, height, digits, decimals, angle)) {
        // The elevation is kept even without a label. As no handle is recorded, the next call
        // tries to create one again.
        WriteRecord(corner, elevation, nullptr);
        return true;
    }
    WriteRecord(corner, elevation, &made);
    return true;
}

} // namespace junctionwork
