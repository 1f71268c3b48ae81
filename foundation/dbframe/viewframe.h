// The view frame ("CIVIL_VIEW_FRAME"): a sheet frame in model space, the
// rectangle of a paper size at a drawing scale, placed by one of nine
// attachment points and turned by a direction.
//
// Sizes: width and height are paper millimetres; the drawing sizes are
// W = width × scale ÷ 1000 and H = height × scale ÷ 1000. Grip editing may
// leave them negative: the rectangle stays the same, only the corner that
// GetLowerLeftPoint names moves to another corner of it (GetWidth and
// GetHeight answer absolute values).
//
// Attachment: 1 top left, 2 top centre, 3 top right, 4 middle left, 5
// middle centre, 6 middle right, 7 bottom left, 8 bottom centre, 9 bottom
// right. The direction is the frame's X axis, always a unit vector; the
// frame turns about Z by the angle of the direction in the XY plane.
//
// Frame points (GetFramePoints, in this order): 0 centre, 1 turning handle
// (above the top centre by a tenth of the height), 2 middle left, 3 top
// centre, 4 middle right, 5 bottom centre, 6 top left, 7 top right, 8 bottom
// left, 9 bottom right.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civilentity.h"

#include "ge/point3d.h"
#include "ge/vector3d.h"

namespace Tarvel {

class CCivilDbViewFrame : public CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(CCivilDbViewFrame);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    // Position at the origin, attachment 7, direction X, scale 1000, paper
    // 1 × 1, number 0, code 2, empty texts.
    CCivilDbViewFrame();
    // A frame whose lower-left corner is `corner`, of the drawing sizes
    // given; a zero direction is taken as the X axis.
    CCivilDbViewFrame(const AcGePoint3d& corner, const AcGeVector3d& direction, double drawingWidth,
                      double drawingHeight, int attachment, double scale);
    // Copies the frame's own values (not its database identity).
    CCivilDbViewFrame(const CCivilDbViewFrame& other);
    CCivilDbViewFrame& operator=(const CCivilDbViewFrame& other);
    ~CCivilDbViewFrame() override = default;

    AcGePoint3d GetPosition() const;
    Acad::ErrorStatus SetPosition(const AcGePoint3d& position);
    int GetAttachment() const;
    // Keeps the rectangle where it is and moves the position to the new
    // attachment point; a value outside 1-9 answers eInvalidInput.
    Acad::ErrorStatus SetAttachment(int attachment);
    double GetWidth() const;
    double GetHeight() const;
    double GetDrawingWidth() const;
    double GetDrawingHeight() const;
    Acad::ErrorStatus SetWidth(double paperWidth);
    Acad::ErrorStatus SetHeight(double paperHeight);
    double ToPaperWidth(double drawingLength) const;
    double ToPaperHeight(double drawingLength) const;
    double GetScale() const;
    Acad::ErrorStatus SetScale(double scale);
    AcGeVector3d GetDirection() const;
    // Stored normalised; a zero vector answers eInvalidInput.
    Acad::ErrorStatus SetDirection(const AcGeVector3d& direction);
    int GetNumber() const;
    Acad::ErrorStatus SetNumber(int number);
    int GetCode() const;
    Acad::ErrorStatus SetCode(int code);
    CString GetText1() const;
    CString GetText2() const;
    CString GetText3() const;
    CString GetText4() const;
    Acad::ErrorStatus SetText1(const wchar_t* text);
    Acad::ErrorStatus SetText2(const wchar_t* text);
    Acad::ErrorStatus SetText3(const wchar_t* text);
    Acad::ErrorStatus SetText4(const wchar_t* text);

    AcGePoint3d GetLowerLeftPoint() const;
    // Appends the ten frame points.
    void GetFramePoints(AcGePoint3dArray& points) const;

    // The rectangle as a closed polyline through the four corners.
    Acad::ErrorStatus Draw(CStreamAcad* stream) const override;
    // End and centre points from the drawing; midpoints: the four side
    // midpoints; nearest: none (the frame is no curve).
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    // Grip 0 is the position, then the frame points the attachment lets
    // the user drag (attachment 5: all ten frame points).
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // Moves and turns the frame; its sizes stay. A matrix that is not
    // uniformly scaled and orthogonal answers eCannotScaleNonUniformly.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    void Place(const AcGePoint3d& corner, int attachment);
    void CopyValues(const CCivilDbViewFrame& other);

    AcGePoint3d m_position;
    int m_attachment = 7;
    AcGeVector3d m_direction{1.0, 0.0, 0.0};
    double m_scale = 1000.0;
    double m_width = 1.0;
    double m_height = 1.0;
    int m_number = 0;
    int m_code = 2;
    CString m_text1, m_text2, m_text3, m_text4;
};

} // namespace Tarvel

#pragma GCC visibility pop
