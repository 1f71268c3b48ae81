// The drawing template: read once, applied to each drawing as it opens.
#include "databaseinit.h"

#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"

#include "db/dbsymtb.h"
#include "xml/propexchange.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

namespace Tarvel {

namespace {

// Collects layers, text styles and set-up values in memory, from an XML template or from built-in
// values, and adds to a drawing what it lacks. Either load or setDefaults fills the members;
// applyTo may then serve many drawings, because it adds fresh records and keeps the collected
// ones. The style and typeface lists run in parallel, so the same index must mean the same style
// in both. Styles are added before the set-up object, which refers to its text style by a name
// looked up in the drawing.
const wchar_t* const kDefaultTextStyle = L"KvStandard";
// The big font of the built-in style: the host's Chinese shape font when it
// has one, else the one every installation has.
const wchar_t* const kPreferredBigFont = L"hztxt.shx";
const wchar_t* const kFallbackBigFont = L"gbcbig.shx";
// Character set of the TrueType styles the template names (GB2312).
constexpr int kTemplateCharset = 134;

CString Trimmed(CString text) {
    text.Trim();
    return text;
}

// Each `item` element of the root's `section` element, in document order.
template <class F>
void ForEachElement(CXTPPropExchange* root, const wchar_t* section, const wchar_t* item, F&& f) {
    CXTPPropExchangeSection sub(root, section);
    // A missing or invalid section, or one without an enumerator, counts as empty: the callback is
    // simply not called.
    if (sub.operator->() == nullptr) return;
    auto* node = dynamic_cast<CXTPPropExchangeXMLNode*>(sub.operator->());
    if (node && !node->IsValid()) return;
    std::unique_ptr<CXTPPropExchangeEnumerator> items(sub->GetEnumerator(item));
    if (!items) return;
    POSITION pos = items->GetPosition();
    while (pos) {
        // GetNext moves the position on before the callback runs, so the loop ends once the last
        // element has been taken.
        CXTPPropExchangeSection element(items->GetNext(pos));
        if (element.operator->()) f(element.operator->());
    }
}

} // namespace

CString DatabaseTemplatePath() {
    Dl_info info{};
    // Looks up the shared object that contains this very function, so the folder is the module's
    // and not that of the host's executable. When the lookup fails the path is empty, which load
    // turns down.
    if (dladdr(reinterpret_cast<void*>(&DatabaseTemplatePath), &info) == 0 || info.dli_fname == nullptr)
        return CString();
    std::filesystem::path folder = std::filesystem::path(info.dli_fname).parent_path();
    return CString((folder / "DatabaseTemplate.xml").wstring().c_str());
}

CDatabaseInitData::~CDatabaseInitData() {
    clear();
}

// The records collected here belong to no symbol table, so this object must delete them itself.
// Afterwards the set-up is null, and ApplySetup does nothing until load or setDefaults runs again.
void CDatabaseInitData::clear() {
    delete m_setup;
    m_setup = nullptr;
    for (AcDbLayerTableRecord* layer : m_layers)
        delete layer;
    for (AcDbTextStyleTableRecord* style : m_styles)
        delete style;
    m_layers.clear();
    m_styles.clear();
    m_fonts.clear();
    m_textStyleName.Empty();
}

void CDatabaseInitData::setDefaults() {
    clear();
    auto* style = new AcDbTextStyleTableRecord;
    style->setName(kDefaultTextStyle);
    style->setFileName(L"txt.shx");
    wchar_t found[1024] = L"";
    // The search only tests whether the font exists. The path found is dropped and the bare file
    // name stored, so drawings are not tied to a folder of this machine.
    const bool hasPreferred =
        acdbHostApplicationServices()->findFile(found, 1024, kPreferredBigFont, nullptr,
                                                AcDbHostApplicationServices::kFontFile) == Acad::eOk;
    style->setBigFontFileName(hasPreferred ? kPreferredBigFont : kFallbackBigFont);
    // A text size of zero means the style has no fixed height, so each text keeps its own.
    style->setTextSize(0.0);
    style->setXScale(0.8);
    m_styles.push_back(style);
    // This style uses font files, but an empty typeface is still needed to keep the two lists the
    // same length for applyTo.
    m_fonts.emplace_back();
    m_textStyleName = kDefaultTextStyle;
    m_setup = new CCivilDbVarsDwgSetup;
}

bool CDatabaseInitData::load(const wchar_t* path) {
    std::error_code ec;
    // Tested before clear, so a missing file leaves earlier content in place. The error code
    // overload reports a file system failure as false instead of throwing.
    if (path == nullptr || *path == 0 || !std::filesystem::is_regular_file(std::filesystem::path(path), ec))
        return false;
    clear();
    // Made before parsing because ReadVar writes into it without a null check.
    m_setup = new CCivilDbVarsDwgSetup;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, L"DatabaseTemplate");
    if (!px.LoadFromFile(path) || !px.OnBeforeExchange()) return false;
    px.SetCompactMode(TRUE);
    ForEachElement(&px, L"Layers", L"Layer", [this](CXTPPropExchange* element) {
        CString name;
        PX_String(element, L"Name", name, L"");
        name.Trim();
        if (name.IsEmpty()) return;
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        // Repeated names are collected as they come. With two layers "A", applyTo adds the first
        // and then finds "A" present for the second.
        m_layers.push_back(layer);
    });
    ForEachElement(&px, L"TextStyles", L"TextStyle", [this](CXTPPropExchange* element) {
        CString name, font, fileName, bigFont;
        double size = 1.0, xScale = 1.0, oblique = 0.0;
        PX_String(element, L"Name", name, L"");
        PX_String(element, L"Font", font, L"");
        PX_String(element, L"FontFileName", fileName, L"");
        PX_String(element, L"BigFontFileName", bigFont, L"");
        PX_Double(element, L"TextSize", size, 1.0);
        PX_Double(element, L"XScale", xScale, 1.0);
        PX_Double(element, L"ObliquingAngle", oblique, 0.0);
        name = Trimmed(name);
        fileName = Trimmed(fileName);
        bigFont = Trimmed(bigFont);
        // A file name is required even for a style that gives a typeface, although the file is
        // then not set below; without one the whole element is skipped.
        if (name.IsEmpty() || fileName.IsEmpty()) return;
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(name);
        // A style with a typeface gets no font files here. Its typeface waits in m_fonts until
        // applyTo sets it on the drawing's own record.
        if (font.IsEmpty()) {
            style->setFileName(fileName);
            if (!bigFont.IsEmpty()) style->setBigFontFileName(bigFont);
        }
        style->setTextSize(size);
        style->setXScale(xScale);
        style->setObliquingAngle(oblique);
        m_fonts.push_back(font);
        m_styles.push_back(style);
    });
    ForEachElement(&px, L"Objects/DbVarsDwgSetup", L"Var",
                   [this](CXTPPropExchange* element) { ReadVar(element); });
    return true;
}

// One named value of the set-up: the known names by name (letter case
// ignored), any other by its type.
void CDatabaseInitData::ReadVar(CXTPPropExchange* element) {
    CString name, type;
    PX_String(element, L"Name", name, L"");
    PX_String(element, L"Type", type, L"");
    name.Trim();
    type.Trim();
    if (name.IsEmpty()) return;
    // Known names are tested before the type, so their Type attribute has no effect:
    // "drawingscale" with Type "string" is still read as a number and sets the scale. A null entry
    // name reads the element's own value.
    if (name.CompareNoCase(L"DrawingScale") == 0) {
        double scale = 1000.0;
        PX_Double(element, nullptr, scale, 1000.0);
        m_setup->SetDrawingScale(scale);
    } else if (name.CompareNoCase(L"TextHeight") == 0) {
        double height = 3.0;
        PX_Double(element, nullptr, height, 3.0);
        m_setup->SetTextHeight(height);
    } else if (name.CompareNoCase(L"Precision") == 0) {
        int precision = 3;
        PX_Int(element, nullptr, precision, 3);
        m_setup->SetPrecision(static_cast<Adesk::UInt8>(precision));
    } else if (name.CompareNoCase(L"TextStyle") == 0) {
        CString style;
        PX_String(element, nullptr, style, L"");
        // Only the name can be kept, since a style's id differs from drawing to drawing;
        // ApplySetup resolves it.
        m_textStyleName = style;
    } else if (type.CompareNoCase(L"double") == 0) {
        double value = 0.0;
        PX_Double(element, nullptr, value, 0.0);
        m_setup->SetReal(name, value);
    } else if (type.CompareNoCase(L"int") == 0) {
        long value = 0;
        PX_Long(element, nullptr, value, 0);
        m_setup->SetInteger(name, value);
    } else if (type.CompareNoCase(L"string") == 0) {
        CString value;
        PX_String(element, nullptr, value, L"");
        m_setup->SetString(name, value);
    }
}

// The parts are independent: a table that cannot be opened is skipped, the rest still runs, and
// the result is eOk for any non-null drawing.
Acad::ErrorStatus CDatabaseInitData::applyTo(AcDbDatabase* db) {
    if (db == nullptr) return Acad::eNullObjectPointer;
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) == Acad::eOk) {
        for (AcDbLayerTableRecord* layer : m_layers) {
            const wchar_t* name = nullptr;
            // A layer the drawing already has is not touched, so applying the template again adds
            // no second one.
            if (layer->getName(name) != Acad::eOk || layers->has(name)) continue;
            // A new layer of that name keeps the host's default properties.
            auto* copy = new AcDbLayerTableRecord;
            copy->setName(name);
            // Once added, the record belongs to the drawing and is only closed; if adding fails it
            // is still ours and must be deleted.
            if (layers->add(copy) == Acad::eOk)
                copy->close();
            else
                delete copy;
        }
        layers->close();
    }
    AcDbTextStyleTable* styles = nullptr;
    if (db->getTextStyleTable(styles, AcDb::kForWrite) == Acad::eOk) {
        for (size_t i = 0; i < m_styles.size(); ++i) {
            const AcDbTextStyleTableRecord* style = m_styles[i];
            const wchar_t* name = nullptr;
            if (style->getName(name) != Acad::eOk || styles->has(name)) continue;
            auto* copy = new AcDbTextStyleTableRecord;
            copy->setName(name);
            const wchar_t* fileName = style->fileName();
            if (fileName && *fileName) copy->setFileName(fileName);
            if (style->bigFontFileName() && *style->bigFontFileName())
                copy->setBigFontFileName(style->bigFontFileName());
            copy->setTextSize(style->textSize());
            copy->setXScale(style->xScale());
            copy->setObliquingAngle(style->obliquingAngle());
            // The index comes from m_styles, which is why both lists must grow together. The two
            // false arguments ask for neither bold nor italic.
            if (!m_fonts[i].IsEmpty()) copy->setFont(m_fonts[i], false, false, kTemplateCharset, 0);
            if (styles->add(copy) == Acad::eOk)
                copy->close();
            else
                delete copy;
        }
        styles->close();
    }
    // Runs after the styles are in and their table is closed, so the lookup by name can find a
    // style added a moment ago.
    ApplySetup(db);
    setWipeoutFrame(false, db);
    return Acad::eOk;
}

// A drawing without a set-up object gets one with the template's values
// and its text style when the drawing has a style of that name.
void CDatabaseInitData::ApplySetup(AcDbDatabase* db) {
    // This lookup must not create anything, or every drawing would seem to have a set-up; only the
    // second call below asks for creation.
    if (m_setup == nullptr || !CCivilDbVarsDwgSetup::GetVarsId(db, false).isNull()) return;
    CCivilDbVarsDwgSetup* setup = nullptr;
    if (acdbOpenObject(setup, CCivilDbVarsDwgSetup::GetVarsId(db, true), AcDb::kForWrite) != Acad::eOk)
        return;
    // Copied first, so that the text style found in this drawing has the last word. If no style of
    // that name exists, the copied state stands.
    setup->copyFrom(*m_setup);
    AcDbObjectId style;
    if (!m_textStyleName.IsEmpty() &&
        SymbolTableGetAt(AcDbTextStyleTableRecord::desc(), m_textStyleName, style, db) == Acad::eOk)
        setup->SetTextStyleId(style);
    setup->close();
}

} // namespace Tarvel
