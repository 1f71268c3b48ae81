// The property palette over the entity automation objects.
#include "cadhost/propertypalette.h"

#include "base/comserver.h"
#include "base/guid.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/entityauto.h"
#include "ui/dialog.h"
#include "ui/propgrid.h"

#include <algorithm>

namespace cadhost {

namespace {

// The value as display text. Converting a variant that has no text form throws _com_error, which
// ends here as empty text, so one unprintable property does not stop Read.
std::wstring Text(const VARIANT& v) {
    try {
        _bstr_t s{_variant_t(&v)};
        return s.str();
    } catch (const _com_error&) {
        return L"";
    }
}

// The interface comes back with a reference of its own that the caller must release; a null object
// or an interface the object does not have gives null.
template <class T> T* Ask(IUnknown* object, const IID& iid) {
    void* p = nullptr;
    return object && SUCCEEDED(object->QueryInterface(iid, &p)) ? static_cast<T*>(p) : nullptr;
}

// Takes over the string and frees it, so the caller must not use it again. The length comes from
// SysStringLen, which keeps embedded zeros; null gives empty text.
std::wstring Take(BSTR s) {
    std::wstring text(s ? s : L"", s ? SysStringLen(s) : 0);
    SysFreeString(s);
    return text;
}

} // namespace

PropertyPalette::~PropertyPalette() {
    Clear();
}

// Gives back the one reference the palette holds. Rows handed out by Find or Categories are gone
// afterwards.
void PropertyPalette::Clear() {
    if (m_wrapper) m_wrapper->Release();
    m_wrapper = nullptr;
    m_entity = AcDbObjectId();
    m_categories.clear();
}

// Clearing first means that a failure further down leaves an empty palette, not the previous
// entity's rows.
bool PropertyPalette::Show(AcDbObjectId entity) {
    Clear();
    CLSID clsid{};
    {
        // The block closes the entity again before the wrapper is created and bound to it; only
        // its class id is needed here.
        AcDbEntityPointer e(entity, AcDb::kForRead);
        if (e.openStatus() != Acad::eOk || e->getClassID(&clsid) != Acad::eOk) return false;
    }
    IAcadBaseObject* base = nullptr;
    // A call that succeeds but hands back no object is treated as a failure too.
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IAcadBaseObject,
                                reinterpret_cast<void**>(&base))) ||
        !base)
        return false;
    HRESULT hr = base->SetObjectId(entity);
    if (FAILED(hr)) {
        // Clear knows nothing of this object until m_wrapper holds it, so it has to be released by
        // hand here.
        base->Release();
        return false;
    }
    // The reference from CoCreateInstance passes to m_wrapper without an AddRef; Clear releases
    // it.
    m_wrapper = base;
    m_entity = entity;
    Read();
    return true;
}

// Rebuilds the rows from the wrapper, which makes pointers from an earlier Find invalid.
// IAcadEntity is required, and without it the list stays empty; the other two interfaces are
// optional and have fallbacks below.
void PropertyPalette::Read() {
    m_categories.clear();
    auto* dispatch = Ask<IAcadEntity>(m_wrapper, IID_IAcadEntity);
    if (!dispatch) return;
    auto* extension = Ask<IOPMPropertyExtension>(m_wrapper, IID_IOPMPropertyExtension);
    auto* categorize = Ask<ICategorizeProperties>(m_wrapper, IID_ICategorizeProperties);
    for (const platform::DispMember& m : dispatch->Description().members) {
        BOOL show = TRUE;
        // A member is hidden only by a clear answer: S_OK with FALSE. With any other result it is
        // shown.
        if (extension && extension->ShowProperty(m.id, &show) == S_OK && !show) continue;
        PaletteRow row;
        row.dispId = m.id;
        BSTR name = nullptr;
        // On a result other than S_OK the name is not used, but a string set all the same is
        // freed; freeing null does nothing.
        if (extension && extension->GetDisplayName(m.id, &name) == S_OK) row.name = Take(name);
        else SysFreeString(name);
        if (row.name.empty()) row.name = hostui::HostDisplayName(m.id);
        // A member that cannot be put is never editable, and the wrapper is not asked about it.
        // One that can be put is editable unless Editable answers S_OK with FALSE.
        BOOL editable = m.put ? TRUE : FALSE;
        if (m.put && extension && extension->Editable(m.id, &editable) != S_OK) editable = TRUE;
        row.editable = m.put && editable;
        _variant_t value;
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        // When the get fails, the row is still listed, with an empty value.
        if (m.get && dispatch->Invoke(m.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr) == S_OK)
            row.value = Text(value);
        PROPCAT category = hostui::kCategoryGeneral;
        // A call that did not return S_OK may have written to the category, so the general one is
        // set again.
        if (!categorize || categorize->MapPropertyToCategory(m.id, &category) != S_OK)
            category = hostui::kCategoryGeneral;
        auto it = std::find_if(m_categories.begin(), m_categories.end(),
                               [&](const PaletteCategory& c) { return c.id == category; });
        if (it == m_categories.end()) {
            PaletteCategory c;
            c.id = category;
            BSTR text = nullptr;
            if (categorize && categorize->GetCategoryName(category, 0, &text) == S_OK) c.name = Take(text);
            else SysFreeString(text);
            if (c.name.empty()) c.name = hostui::HostCategoryName(category);
            m_categories.push_back(std::move(c));
            // push_back can move the vector's storage, so the iterator has to be taken anew.
            it = m_categories.end() - 1;
        }
        // Two members of one meaning (colour and true colour) show once.
        bool listed = std::any_of(it->rows.begin(), it->rows.end(),
                                  [&](const PaletteRow& r) { return r.name == row.name; });
        if (!listed) it->rows.push_back(std::move(row));
    }
    if (categorize) categorize->Release();
    if (extension) extension->Release();
    dispatch->Release();
}

// Names are unique within a category but not across them; the first match in display order wins.
// The pointer lasts until the next Read or Clear.
const PaletteRow* PropertyPalette::Find(const std::wstring& name) const {
    for (const PaletteCategory& c : m_categories)
        for (const PaletteRow& r : c.rows)
            if (r.name == name) return &r;
    return nullptr;
}

bool PropertyPalette::Edit(const std::wstring& name, const std::wstring& text, std::wstring* error) {
    // Read replaces the rows, so `row` below must not be used once this has been called.
    auto fail = [&](const std::wstring& why) {
        if (error) *error = why;
        Read();
        return false;
    };
    const PaletteRow* row = Find(name);
    if (!row) return fail(L"没有特性 \"" + name + L"\"");
    if (!row->editable) return fail(L"特性 \"" + name + L"\" 只读");
    auto* dispatch = Ask<IAcadEntity>(m_wrapper, IID_IAcadEntity);
    if (!dispatch) return fail(L"设置实体属性失败");
    // Copied out of the row, so the calls below do not depend on the row list.
    DISPID id = row->dispId;
    // The text in the type the property has now.
    _variant_t current;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &current, nullptr, nullptr);
    // The text goes out unchanged when the property holds text or its value could not be read.
    // Otherwise it takes the current type: "2.5" for a VT_R8 property is sent as the double 2.5,
    // while "abc" cannot be converted and is refused before anything is written.
    _variant_t value(text.c_str());
    if (current.vt != VT_BSTR && current.vt != VT_EMPTY) {
        VARIANT converted;
        VariantInit(&converted);
        if (FAILED(VariantChangeType(&converted, &value, 0, current.vt))) {
            dispatch->Release();
            return fail(L"参数无效。");
        }
        // With false the variant takes over the converted value without a copy, so `converted`
        // must not be cleared as well.
        value = _variant_t(converted, false);
    }
    AcDbDatabase* db = nullptr;
    {
        // Opened just to learn the database, and closed again before the put below.
        AcDbEntityPointer e(m_entity, AcDb::kForRead, true);
        if (e.openStatus() == Acad::eOk) db = e->database();
    }
    HRESULT hr = E_FAIL;
    EXCEPINFO info{};
    {
        AcAxDocLock lock(db);
        // The undo step opens after the lock is taken and closes before the lock's destructor
        // runs, so the whole write lies inside both.
        int step = db ? db->beginUndoStep() : 0;
        // A plain copy of the structure: `value` still owns the contents, so `arg` is not cleared.
        VARIANT arg = value;
        // A property put must pass its new value as an argument named DISPID_PROPERTYPUT.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&arg, &named, 1, 1};
        hr = dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &info, nullptr);
        if (db) db->endUndoStep(step);
    }
    dispatch->Release();
    // The three strings belong to the caller, whether or not the put failed; `info` starts zeroed,
    // so those not filled in are null.
    std::wstring why = Take(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    if (FAILED(hr)) return fail(why.empty() ? L"设置实体属性失败" : why);
    // The wrapper may store something other than what was typed, or change further properties with
    // it, so the rows are read anew.
    Read();
    return true;
}

// ---- the PROPERTIES command ---------------------------------------------------------
namespace {

constexpr UINT kPaletteDialog = 7170;
constexpr UINT kPaletteGrid = 100;

// A view of a palette it does not own: the palette must outlive the dialog. Fill builds the items
// once, a changed item is written through Edit, and Refresh then brings the item texts back in
// line with the rows.
class PaletteDialog : public CDialog {
public:
    explicit PaletteDialog(PropertyPalette& palette) : CDialog(kPaletteDialog), m_palette(palette) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(L"特性");
        m_grid.Create(RECT{0, 0, 240, 400}, this, kPaletteGrid);
        Fill();
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == XTPWM_PROPERTYGRID_NOTIFY && wParam == XTP_PGN_ITEMVALUE_CHANGED) {
            auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
            std::wstring error;
            // The caption is the key back to the row, so it has to stay the row's display name.
            if (!m_palette.Edit(std::wstring(item->GetCaption().GetString()),
                                std::wstring(item->GetValue().GetString()), &error))
                acutPrintf(L"\n%ls", error.c_str());
            // Runs after a refusal too, which puts the stored value back in place of the refused
            // text.
            Refresh();
            return TRUE;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    void Fill() {
        for (const PaletteCategory& c : m_palette.Categories()) {
            CXTPPropertyGridItem* category = m_grid.AddCategory(c.name.c_str());
            for (const PaletteRow& r : c.rows) {
                auto* item = category->AddChildItem(new CXTPPropertyGridItem(r.name.c_str(), r.value.c_str()));
                item->SetReadOnly(r.editable ? FALSE : TRUE);
            }
        }
    }
    // The values as the palette reads them now.
    void Refresh() {
        // Updates the existing items without adding or removing any; an item whose caption no
        // longer has a row keeps its text.
        for (int i = 0; i < m_grid.GetCategoryCount(); ++i) {
            CXTPPropertyGridItem* category = m_grid.GetCategory(i);
            for (int k = 0; k < category->GetChildCount(); ++k) {
                CXTPPropertyGridItem* item = category->GetChild(k);
                // The qualified name calls the base class's SetValue directly and passes by any
                // override.
                if (const PaletteRow* r = m_palette.Find(std::wstring(item->GetCaption().GetString())))
                    item->CXTPPropertyGridItem::SetValue(r->value.c_str());
            }
        }
    }
    PropertyPalette& m_palette;
    CXTPPropertyGrid m_grid;
};

void PropertiesCommand() {
    ads_name ss;
    // The selection made before the command ("I") comes first; if there is none, the second call
    // asks the user to select.
    if (acedSSGet(L"I", nullptr, nullptr, nullptr, ss) != RTNORM &&
        acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM)
        return;
    ads_name first;
    AcDbObjectId id;
    bool found = acedSSName(ss, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk;
    // The set is freed before the result is looked at, so neither way out leaves it allocated.
    acedSSFree(ss);
    PropertyPalette palette;
    if (!found || !palette.Show(id)) {
        acutPrintf(L"\n无法显示对象特性。");
        return;
    }
    PaletteDialog dialog(palette);
    dialog.DoModal();
}

} // namespace

// The flag is set only when addCommand succeeds, so a later call tries again after a failure. Run
// and RunScript both call this, which makes the guard necessary.
void RegisterPaletteCommand() {
    static bool registered = false;
    if (registered) return;
    registered = acedRegCmds->addCommand(L"CADHOST", L"PROPERTIES", L"PROPERTIES", ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET,
                                         PropertiesCommand) == Acad::eOk;
}

} // namespace cadhost
