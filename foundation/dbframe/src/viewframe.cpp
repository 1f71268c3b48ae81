// The view frame: a paper-sized rectangle at a drawing scale.
#include "dbframe/viewframe.h"

#include "classtable.h"

#include "db/dbfiler.h"
#include "dbframe/stream.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include <cmath>
#include <vector>

namespace Tarvel {

DBFRAME_DEFINE_DB_CLASS(CCivilDbViewFrame, CCivilDbEntity, L"CIVIL_VIEW_FRAME", kEntityProxyFlags)

namespace {

enum FramePoint { kCentre, kHandle, kML, kTC, kMR, kBC, kTL, kTR, kBL, kBR, kFramePointCount };

const AcGeVector3d kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// Where the position lies on the rectangle, in fractions of W and H from
// the lower-left corner (7 and values outside 1-9: the corner itself).
void AttachmentFractions(int attachment, double& fx, double& fy) {
    fx = fy = 0.0;
    if (attachment < 1 || attachment > 9) return;
    const int row = (attachment - 1) / 3, col = (attachment - 1) % 3;
    fx = 0.5 * col;
    fy = 1.0 - 0.5 * row;
}

AcGeVector3d Unit(const AcGeVector3d& v) {
    return v.isZeroLength(AcGeContext::gTol) ? kX : v.normal(AcGeContext::gTol);
}

} // namespace

CCivilDbViewFrame::CCivilDbViewFrame() = default;

CCivilDbViewFrame::CCivilDbViewFrame(const AcGePoint3d& corner, const AcGeVector3d& direction,
                                     double drawingWidth, double drawingHeight, int attachment, double scale)
    : m_attachment(attachment), m_direction(Unit(direction)), m_scale(scale),
      m_width(drawingWidth * 1000.0 / scale), m_height(drawingHeight * 1000.0 / scale) {
    Place(corner, attachment);
}

CCivilDbViewFrame::CCivilDbViewFrame(const CCivilDbViewFrame& other) : CCivilDbEntity() {
    CopyValues(other);
}

CCivilDbViewFrame& CCivilDbViewFrame::operator=(const CCivilDbViewFrame& other) {
    if (this != &other) CopyValues(other);
    return *this;
}

void CCivilDbViewFrame::CopyValues(const CCivilDbViewFrame& other) {
    m_position = other.m_position;
    m_attachment = other.m_attachment;
    m_direction = other.m_direction;
    m_scale = other.m_scale;
    m_width = other.m_width;
    m_height = other.m_height;
    m_number = other.m_number;
    m_code = other.m_code;
    m_text1 = other.m_text1;
    m_text2 = other.m_text2;
    m_text3 = other.m_text3;
    m_text4 = other.m_text4;
}

// The turn of the frame about Z, by the direction's angle in the XY plane.
static AcGeVector3d Turned(const AcGeVector3d& direction, const AcGeVector3d& v) {
    const double angle = std::atan2(direction.y, direction.x);
    return AcGeVector3d(v).rotateBy(angle, kZ);
}

void CCivilDbViewFrame::Place(const AcGePoint3d& corner, int attachment) {
    double fx = 0, fy = 0;
    AttachmentFractions(attachment, fx, fy);
    const double w = m_width * m_scale / 1000.0, h = m_height * m_scale / 1000.0;
    m_position = corner + Turned(m_direction, kX * (fx * w) + kY * (fy * h));
}

AcGePoint3d CCivilDbViewFrame::GetPosition() const {
    assertReadEnabled();
    return m_position;
}
Acad::ErrorStatus CCivilDbViewFrame::SetPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}
int CCivilDbViewFrame::GetAttachment() const {
    assertReadEnabled();
    return m_attachment;
}
Acad::ErrorStatus CCivilDbViewFrame::SetAttachment(int attachment) {
    if (attachment < 1 || attachment > 9) return Acad::eInvalidInput;
    assertWriteEnabled();
    const AcGePoint3d corner = GetLowerLeftPoint();
    Place(corner, attachment);
    m_attachment = attachment;
    return Acad::eOk;
}
double CCivilDbViewFrame::GetWidth() const {
    assertReadEnabled();
    return std::fabs(m_width);
}
double CCivilDbViewFrame::GetHeight() const {
    assertReadEnabled();
    return std::fabs(m_height);
}
double CCivilDbViewFrame::GetDrawingWidth() const {
    assertReadEnabled();
    return m_width * m_scale / 1000.0;
}
double CCivilDbViewFrame::GetDrawingHeight() const {
    assertReadEnabled();
    return m_height * m_scale / 1000.0;
}
Acad::ErrorStatus CCivilDbViewFrame::SetWidth(double paperWidth) {
    assertWriteEnabled();
    m_width = paperWidth;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbViewFrame::SetHeight(double paperHeight) {
    assertWriteEnabled();
    m_height = paperHeight;
    return Acad::eOk;
}
double CCivilDbViewFrame::ToPaperWidth(double drawingLength) const {
    assertReadEnabled();
    return drawingLength * 1000.0 / m_scale;
}
double CCivilDbViewFrame::ToPaperHeight(double drawingLength) const {
    assertReadEnabled();
    return drawingLength * 1000.0 / m_scale;
}
double CCivilDbViewFrame::GetScale() const {
    assertReadEnabled();
    return m_scale;
}
Acad::ErrorStatus CCivilDbViewFrame::SetScale(double scale) {
    assertWriteEnabled();
    m_scale = scale;
    return Acad::eOk;
}
AcGeVector3d CCivilDbViewFrame::GetDirection() const {
    assertReadEnabled();
    return m_direction;
}
Acad::ErrorStatus CCivilDbViewFrame::SetDirection(const AcGeVector3d& direction) {
    if (direction.isZeroLength(AcGeContext::gTol)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_direction = direction.normal(AcGeContext::gTol);
    return Acad::eOk;
}
int CCivilDbViewFrame::GetNumber() const {
    assertReadEnabled();
    return m_number;
}
Acad::ErrorStatus CCivilDbViewFrame::SetNumber(int number) {
    assertWriteEnabled();
    m_number = number;
    return Acad::eOk;
}
int CCivilDbViewFrame::GetCode() const {
    assertReadEnabled();
    return m_code;
}
Acad::ErrorStatus CCivilDbViewFrame::SetCode(int code) {
    assertWriteEnabled();
    m_code = code;
    return Acad::eOk;
}
CString CCivilDbViewFrame::GetText1() const {
    assertReadEnabled();
    return m_text1;
}
CString CCivilDbViewFrame::GetText2() const {
    assertReadEnabled();
    return m_text2;
}
CString CCivilDbViewFrame::GetText3() const {
    assertReadEnabled();
    return m_text3;
}
CString CCivilDbViewFrame::GetText4() const {
    assertReadEnabled();
    return m_text4;
}
Acad::ErrorStatus CCivilDbViewFrame::SetText1(const wchar_t* text) {
    assertWriteEnabled();
    m_text1 = text ? text : L"";
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbViewFrame::SetText2(const wchar_t* text) {
    assertWriteEnabled();
    m_text2 = text ? text : L"";
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbViewFrame::SetText3(const wchar_t* text) {
    assertWriteEnabled();
    m_text3 = text ? text : L"";
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbViewFrame::SetText4(const wchar_t* text) {
    assertWriteEnabled();
    m_text4 = text ? text : L"";
    return Acad::eOk;
}

AcGePoint3d CCivilDbViewFrame::GetLowerLeftPoint() const {
    assertReadEnabled();
    double fx = 0, fy = 0;
    AttachmentFractions(m_attachment, fx, fy);
    const double w = GetDrawingWidth(), h = GetDrawingHeight();
    return m_position - Turned(m_direction, kX * (fx * w) + kY * (fy * h));
}

void CCivilDbViewFrame::GetFramePoints(AcGePoint3dArray& points) const {
    assertReadEnabled();
    const AcGePoint3d ll = GetLowerLeftPoint();
    const double w = GetDrawingWidth(), h = GetDrawingHeight();
    // Fractions of W and H for each frame point, in index order.
    static const double kFractions[kFramePointCount][2] = {
        {0.5, 0.5}, {0.5, 1.1}, {0, 0.5}, {0.5, 1}, {1, 0.5}, {0.5, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0},
    };
    for (const auto& f : kFractions)
        points.append(ll + Turned(m_direction, kX * (f[0] * w) + kY * (f[1] * h)));
}

Acad::ErrorStatus CCivilDbViewFrame::Draw(CStreamAcad* stream) const {
    assertReadEnabled();
    AcGePoint3dArray frame;
    GetFramePoints(frame);
    AcGePoint3dArray corners;
    for (int i : {kBL, kBR, kTR, kTL})
        corners.append(frame[i]);
    stream->Polyline(corners, true, 0, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus
CCivilDbViewFrame::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                  const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                  AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const {
    assertReadEnabled();
    switch (mode) {
    case AcDb::kOsModeEnd:
    case AcDb::kOsModeCen:
        CCivilDbEntity::getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
        break;
    case AcDb::kOsModeMid: {
        AcGePoint3dArray frame;
        GetFramePoints(frame);
        for (int i : {kBC, kMR, kTC, kML})
            snapPoints.append(frame[i]);
        break;
    }
    case AcDb::kOsModeNear: {
        AcGePoint3d nearest;
        if (getClosestPointTo(pickPoint, nearest) == Acad::eOk) snapPoints.append(nearest);
        break;
    }
    default:
        break;
    }
    return Acad::eOk;
}

namespace {
// The frame points each attachment offers as grips after the position.
const std::vector<int>& GripFramePoints(int attachment) {
    static const std::vector<int> kGrips[10] = {
        {kTC, kMR, kTR},                                            // others: as 7
        {kMR, kBC, kBR},                                            // 1
        {kML, kMR, kBC, kBL, kBR},                                  // 2
        {kML, kBC, kBL},                                            // 3
        {kTC, kMR, kBC, kTR, kBR},                                  // 4
        {kCentre, kHandle, kML, kTC, kMR, kBC, kTL, kTR, kBL, kBR}, // 5
        {kML, kTC, kBC, kTL, kBL},                                  // 6
        {kTC, kMR, kTR},                                            // 7
        {kML, kTC, kMR, kTL, kTR},                                  // 8
        {kML, kTC, kTL},                                            // 9
    };
    return kGrips[attachment >= 1 && attachment <= 9 ? attachment : 0];
}
} // namespace

Acad::ErrorStatus CCivilDbViewFrame::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                   AcDbIntArray& geomIds) const {
    assertReadEnabled();
    AcGePoint3dArray frame;
    GetFramePoints(frame);
    // Attachment 5's first frame point is the centre, which is the position.
    if (m_attachment != 5) gripPoints.append(m_position);
    for (int i : GripFramePoints(m_attachment))
        gripPoints.append(frame[i]);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbViewFrame::moveGripPointsAt(const AcDbIntArray& indices,
                                                      const AcGeVector3d& offset) {
    if (indices.length() > 1 || (indices.length() == 1 && indices[0] == 0))
        return transformBy(AcGeMatrix3d::translation(offset));
    if (indices.length() != 1) return Acad::eOk;
    assertWriteEnabled();
    const int grip = indices[0];
    const std::vector<int>& offered = GripFramePoints(m_attachment);
    // Grip 1 of attachment 5 is its second frame point (the handle).
    const int slot = m_attachment == 5 ? grip : grip - 1;
    if (slot < 0 || slot >= static_cast<int>(offered.size())) return Acad::eOk;
    AcGePoint3dArray f;
    GetFramePoints(f);
    const AcGePoint3d moved = f[offered[slot]] + offset;
    const AcGeVector3d x = m_direction;
    const AcGeVector3d up = AcGeVector3d(x).rotateBy(ge::kPi / 2, kZ);
    const AcGeVector3d down = AcGeVector3d(x).rotateBy(-ge::kPi / 2, kZ);
    const AcGePoint3d p = m_position;
    auto setW = [&](double drawing) { m_width = drawing * 1000.0 / m_scale; };
    auto setH = [&](double drawing) { m_height = drawing * 1000.0 / m_scale; };
    // New width from v along X, the position half of it from `from`.
    auto widthFrom = [&](const AcGeVector3d& v, const AcGePoint3d& from) {
        const double w = v.dotProduct(x);
        setW(w);
        m_position = from + x * (w / 2);
    };
    auto heightFrom = [&](const AcGeVector3d& v, const AcGeVector3d& axis, const AcGePoint3d& from) {
        const double h = v.dotProduct(axis);
        setH(h);
        m_position = from + axis * (h / 2);
    };
    AcGeVector3d v;
    switch (m_attachment * 10 + grip) {
    case 11:
        setW((moved - f[kML]).dotProduct(x));
        break;
    case 12:
        setH((moved - f[kTC]).dotProduct(down));
        break;
    case 13:
        v = moved - p;
        setW(v.dotProduct(x));
        setH(v.dotProduct(down));
        break;
    case 21:
        widthFrom(moved - f[kMR], f[kTR]);
        break;
    case 22:
        widthFrom(moved - f[kML], f[kTL]);
        break;
    case 23:
        setH((moved - p).dotProduct(down));
        break;
    case 24:
        v = moved - f[kTR];
        setH(v.dotProduct(down));
        widthFrom(v, f[kTR]);
        break;
    case 25:
        v = moved - f[kTL];
        setH(v.dotProduct(down));
        widthFrom(v, f[kTL]);
        break;
    case 31:
        setW((f[kMR] - moved).dotProduct(x));
        break;
    case 32:
        setH((moved - f[kTC]).dotProduct(down));
        break;
    case 33:
        v = p - moved;
        setW(v.dotProduct(x));
        setH(v.dotProduct(up));
        break;
    case 41:
        heightFrom(moved - f[kBC], up, f[kBL]);
        break;
    case 42:
        setW((moved - f[kML]).dotProduct(x));
        break;
    case 43:
        heightFrom(moved - f[kTC], up, f[kTL]);
        break;
    case 44:
        v = moved - f[kBL];
        setW(v.dotProduct(x));
        heightFrom(v, up, f[kBL]);
        break;
    case 45:
        v = moved - f[kTL];
        setW(v.dotProduct(x));
        heightFrom(v, up, f[kTL]);
        break;
    case 51: {
        const AcGeVector3d turned = AcGeVector3d(moved - p).rotateBy(-ge::kPi / 2, kZ);
        if (!turned.isZeroLength(AcGeContext::gTol)) m_direction = turned.normal(AcGeContext::gTol);
        break;
    }
    case 52:
        widthFrom(moved - f[kMR], f[kMR]);
        break;
    case 53:
        heightFrom(moved - f[kBC], up, f[kBC]);
        break;
    case 54:
        widthFrom(moved - f[kML], f[kML]);
        break;
    case 55:
        heightFrom(moved - f[kTC], down, f[kTC]);
        break;
    case 56:
    case 57:
    case 58:
    case 59: {
        // The corner opposite the dragged one stays.
        const int opposite = grip == 6 ? kBR : grip == 7 ? kBL : grip == 8 ? kTR : kTL;
        const AcGeVector3d vertical = grip <= 7 ? up : down;
        v = moved - f[opposite];
        const double w = v.dotProduct(x), h = v.dotProduct(vertical);
        setW(w);
        setH(h);
        m_position = f[opposite] + vertical * (h / 2) + x * (w / 2);
        break;
    }
    case 61:
        setW((p - moved).dotProduct(x));
        break;
    case 62:
        heightFrom(moved - f[kBC], up, f[kBR]);
        break;
    case 63:
        heightFrom(moved - f[kTC], up, f[kTR]);
        break;
    case 64:
        v = moved - f[kBR];
        setW(-v.dotProduct(x));
        heightFrom(v, up, f[kBR]);
        break;
    case 65:
        v = moved - f[kTR];
        setW(-v.dotProduct(x));
        heightFrom(v, up, f[kTR]);
        break;
    case 71:
        setH((moved - p).dotProduct(up));
        break;
    case 72:
        setW((moved - p).dotProduct(x));
        break;
    case 73:
        v = moved - p;
        setH(v.dotProduct(up));
        setW(v.dotProduct(x));
        break;
    case 81:
        widthFrom(moved - f[kMR], f[kBR]);
        break;
    case 82:
        setH((moved - p).dotProduct(up));
        break;
    case 83:
        widthFrom(moved - f[kML], f[kBL]);
        break;
    case 84:
        v = moved - f[kBR];
        setH(v.dotProduct(up));
        widthFrom(v, f[kBR]);
        break;
    case 85:
        v = moved - f[kBL];
        setH(v.dotProduct(up));
        widthFrom(v, f[kBL]);
        break;
    case 91:
        setW((f[kMR] - moved).dotProduct(x));
        break;
    case 92:
        setH((moved - f[kBC]).dotProduct(up));
        break;
    case 93:
        v = moved - p;
        setW(-v.dotProduct(x));
        setH(v.dotProduct(up));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbViewFrame::transformBy(const AcGeMatrix3d& xform) {
    if (!xform.isUniScaledOrtho(AcGeContext::gTol)) return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    m_direction = Unit(AcGeVector3d(m_direction).transformBy(xform));
    m_position.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbViewFrame::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeInt16(static_cast<Adesk::Int16>(m_attachment));
    filer->writeVector3d(m_direction);
    filer->writeDouble(m_scale);
    filer->writeDouble(m_height);
    filer->writeDouble(m_width);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_number));
    filer->writeInt16(static_cast<Adesk::Int16>(m_code));
    filer->writeString(m_text2.GetString());
    filer->writeString(m_text4.GetString());
    filer->writeString(m_text3.GetString());
    filer->writeString(m_text1.GetString());
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbViewFrame::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    AcGePoint3d position;
    Adesk::Int16 attachment = 7, code = 2;
    AcGeVector3d direction;
    double scale = 1000.0, height = 1.0, width = 1.0;
    Adesk::UInt32 number = 0;
    AcString text1, text2, text3, text4;
    filer->readPoint3d(&position);
    filer->readInt16(&attachment);
    filer->readVector3d(&direction);
    filer->readDouble(&scale);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readUInt32(&number);
    filer->readInt16(&code);
    filer->readString(text2);
    filer->readString(text4);
    filer->readString(text3);
    filer->readString(text1);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_position = position;
    m_attachment = attachment;
    m_direction = Unit(direction);
    m_scale = scale;
    m_height = height;
    m_width = width;
    m_number = static_cast<int>(number);
    m_code = code;
    m_text1 = text1.kwszPtr();
    m_text2 = text2.kwszPtr();
    m_text3 = text3.kwszPtr();
    m_text4 = text4.kwszPtr();
    return Acad::eOk;
}

} // namespace Tarvel
