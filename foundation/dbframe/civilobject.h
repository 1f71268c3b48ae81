// The small objects that civil database objects embed and file inside
// their own records (CCivilObject), and the display component: the display
// properties of one part of a styled object (visibility, layer, colour,
// linetype, lineweight, linetype scale, plot style), by block by default.
//
// Filing: CCivilObject writes its version (2, its schema) as a UInt32; a
// derived class writes its own version after it and then its fields. A
// stored version above the class's own answers eMakeMeProxy before any
// field is read, and the fields keep their values.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "mfc/object.h"

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;

namespace Tarvel {

class CCivilObject : public CObject {
    DECLARE_SERIAL(CCivilObject)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilObject() = default;
    CCivilObject(const CCivilObject&) = default;
    CCivilObject& operator=(const CCivilObject&) = default;
    ~CCivilObject() override = default;
    static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CCivilObject); }

    virtual void SetDefaults(AcDbDatabase* db);
    // Reads data filed without the version headers.
    virtual Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DxfInFields(AcDbDxfFiler* filer);
    virtual Acad::ErrorStatus DxfOutFields(AcDbDxfFiler* filer) const;
};

class CDisplayComponent : public CCivilObject {
    DECLARE_SERIAL(CDisplayComponent)
public:
    static constexpr Adesk::UInt32 kVersion = 1;

    // By block in the working drawing.
    CDisplayComponent();
    CDisplayComponent(const CDisplayComponent& other) = default;
    CDisplayComponent& operator=(const CDisplayComponent& other) = default;
    ~CDisplayComponent() override = default;

    // By block in the drawing (which must be given).
    void SetDefaults(AcDbDatabase* db) override;
    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus DxfOutFields(AcDbDxfFiler* filer) const override;

    Adesk::Boolean IsVisible() const { return m_visible; }
    void SetVisible(Adesk::Boolean visible) { m_visible = visible; }
    AcDbObjectId GetLayerId() const { return m_layer; }
    Acad::ErrorStatus SetLayerId(const AcDbObjectId& id);
    // The layer of that name in the drawing; the status of the lookup
    // (eKeyNotFound for a missing name) leaves the layer as it was.
    Acad::ErrorStatus SetLayer(const wchar_t* name, AcDbDatabase* db);
    const AcCmColor& GetColor() const { return m_color; }
    Acad::ErrorStatus SetColor(const AcCmColor& color);
    Adesk::UInt16 GetColorIndex() const { return m_color.colorIndex(); }
    Acad::ErrorStatus SetColorIndex(Adesk::UInt16 index) { return m_color.setColorIndex(index); }
    AcDbObjectId GetLinetypeId() const { return m_linetype; }
    Acad::ErrorStatus SetLinetypeId(const AcDbObjectId& id);
    AcDb::LineWeight GetLineWeight() const { return m_lineWeight; }
    Acad::ErrorStatus SetLineWeight(AcDb::LineWeight weight);
    double GetLinetypeScale() const { return m_linetypeScale; }
    Acad::ErrorStatus SetLinetypeScale(double scale);
    // The plot style's type (0 by layer, 1 by block ...), its id out.
    AcDb::PlotStyleNameType GetPlotStyleName(AcDbObjectId& id) const;
    Acad::ErrorStatus SetPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id);
    // By block in the drawing (null: the working drawing).
    Acad::ErrorStatus SetByBlock(AcDbDatabase* db = nullptr);
    // By layer: null layer and linetype, colour 256, lineweight -1, plot
    // style by layer.
    Acad::ErrorStatus SetByLayer();

private:
    Acad::ErrorStatus ReadFields(AcDbDwgFiler* filer);

    Adesk::Boolean m_visible = 1;
    AcDbObjectId m_layer;
    AcCmColor m_color;
    AcDbObjectId m_linetype;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByBlock;
    double m_linetypeScale = 1.0;
    AcDb::PlotStyleNameType m_plotStyleType = AcDb::kPlotStyleNameByBlock;
    AcDbObjectId m_plotStyle;
};

} // namespace Tarvel

#pragma GCC visibility pop
