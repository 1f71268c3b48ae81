// The loader's toolbar through the host's automation objects.
#include "launchpad/toolbar/apptoolbar.h"

#include "launchpad/products/products.h"
#include "launchpad/support/support.h"

#include "hostui/acui.h"
#include "hostui/automation.h"
#include "office/automation.h"
#include "ui/gdi.h"

namespace launchpad {
namespace {

using platform::office::Args;

// Drives the host's toolbar objects by member name and keeps the toolbar's place in the registry.
// Get, Call and Put pass through Invoke, and a failure travels as _com_error up to the function
// that catches and traces it, while Ref releases the objects held on the way. CreateAppToolbar
// deletes the old toolbar, adds a new one, fills it and ends with RestoreToolbarState.
// SaveToolbarState writes the registry values that ReadToolbarState later reads, which is the only
// state the functions share.
constexpr const wchar_t* kStateKey = L"Software\\Tarvel\\Common\\R17.0\\launchpad\\Toolbar";
// Items are added past the end, so that they follow in the order added.
constexpr long kPastTheEnd = 100;
// A floating start far off, as the host places a new toolbar by itself.
constexpr long kFarOff = 2147483647;
// A saved place this close to the screen's far edges is off the screen.
constexpr long kScreenMargin = 5;

// An owned dispatch reference.
class Ref {
public:
    // Takes over the reference it is given without an AddRef, so it must be handed one that nobody
    // else will release.
    explicit Ref(IDispatch* object = nullptr) : m_object(object) {}
    ~Ref() {
        if (m_object) m_object->Release();
    }
    // A copy would hold the same single reference and release it a second time.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    IDispatch* get() const { return m_object; }
    // Hands the reference to the caller; the emptied Ref then releases nothing when it is
    // destroyed.
    IDispatch* release() {
        IDispatch* object = m_object;
        m_object = nullptr;
        return object;
    }
    explicit operator bool() const { return m_object != nullptr; }

private:
    IDispatch* m_object;
};

_variant_t Get(IDispatch* object, const wchar_t* name, const Args& args = {}) {
    // Both flags are passed so that a member is reached whether the object offers it as a property
    // or as a method, as with Item and its index.
    return platform::office::Invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}
_variant_t Call(IDispatch* object, const wchar_t* name, const Args& args = {}) {
    return platform::office::Invoke(object, name, DISPATCH_METHOD, args);
}
void Put(IDispatch* object, const wchar_t* name, const _variant_t& value) {
    platform::office::Invoke(object, name, DISPATCH_PROPERTYPUT, Args{value});
}

// The object a call answers (a new reference); a failure when it is none.
IDispatch* ObjectOf(const _variant_t& value) {
    return DispatchObject(value, L"no object");
}

long LongOf(const _variant_t& value) {
    // An empty answer counts as 0 instead of going through the conversion; a value that cannot be
    // converted raises _com_error, so callers stay inside a try block.
    return value.vt == VT_EMPTY ? 0 : static_cast<long>(value);
}

CString TextOf(const _variant_t& value) {
    // Anything but a string gives an empty text rather than an error, so FindToolbar passes over
    // such a toolbar and goes on.
    return value.vt == VT_BSTR && value.bstrVal ? CString(value.bstrVal) : CString();
}

// The base menu group's toolbars (a new reference), or null.
IDispatch* BaseToolbars() {
    Ref group(GetBaseMenuGroup());
    if (!group) return nullptr;
    try {
        return ObjectOf(Get(group.get(), L"Toolbars"));
    } catch (const _com_error& error) {
        TraceComError(error);
        return nullptr;
    }
}

// Adds a button, converting its macro as the host's menus do.
IDispatch* AddButton(IDispatch* toolbar, const CString& name, const CString& help, CString macro) {
    // The macro came in by value, so the conversion changes this copy and not the caller's string.
    CAcUiString::ConvertMenuExecString(macro);
    return ObjectOf(Call(toolbar, L"AddToolbarButton",
                         Args{_variant_t(kPastTheEnd), _variant_t(name.GetString()), _variant_t(help.GetString()),
                              _variant_t(macro.GetString())}));
}

void SetBitmaps(IDispatch* item, const CString& small, const CString& large) {
    Call(item, L"SetBitmaps", Args{_variant_t(small.GetString()), _variant_t(large.GetString())});
}

void AddProductButton(IDispatch* toolbar, const SOFTWARE& product, bool first) {
    CString name = product.ToolbarButtonName;
    if (name.IsEmpty()) name.Format(L"启动%s", product.ProductName.GetString());
    CString help, macro;
    help.Format(L"启动%s: %s", product.ProductName.GetString(), product.Command.GetString());
    // For a command ROAD this makes "^C^CROAD ": two cancels end whatever is running, and the
    // trailing space enters the command.
    macro.Format(L"^C^C%s ", product.Command.GetString());
    Ref button(AddButton(toolbar, name, help, macro));
    // Button and separator are both added past the end, so the separator lands behind the first
    // product's button and the later products follow it.
    if (first) {
        const Ref separator(ObjectOf(Call(toolbar, L"AddSeparator", Args{_variant_t(kPastTheEnd)})));
    }
    SetBitmaps(button.get(), product.SmallIcon, product.LargeIcon);
}

} // namespace

IDispatch* GetBaseMenuGroup() {
    try {
        Ref app(hostui::AcadApplicationObject());
        if (!app) return nullptr;
        Ref groups(ObjectOf(Get(app.get(), L"MenuGroups")));
        const long count = LongOf(Get(groups.get(), L"Count"));
        for (long i = 0; i < count; ++i) {
            Ref group(ObjectOf(Get(groups.get(), L"Item", Args{_variant_t(static_cast<short>(i))})));
            // Type 0 marks the base group. release() keeps this group alive for the caller, while
            // the groups passed over are released at the end of each turn.
            if (LongOf(Get(group.get(), L"Type")) == 0) return group.release();
        }
    } catch (const _com_error& error) {
        TraceComError(error);
    }
    return nullptr;
}

IDispatch* FindToolbar(const wchar_t* name) {
    Ref toolbars(BaseToolbars());
    if (!toolbars) return nullptr;
    try {
        const long count = LongOf(Get(toolbars.get(), L"Count"));
        for (long i = 0; i < count; ++i) {
            Ref toolbar(ObjectOf(Get(toolbars.get(), L"Item", Args{_variant_t(static_cast<short>(i))})));
            // The comparison ignores case, and the first match in the host's order wins.
            if (TextOf(Get(toolbar.get(), L"Name")).CompareNoCase(name) == 0) return toolbar.release();
        }
    } catch (const _com_error& error) {
        TraceComError(error);
    }
    return nullptr;
}

IDispatch* AddToolbar(const wchar_t* name) {
    Ref toolbars(BaseToolbars());
    if (!toolbars) return nullptr;
    try {
        return ObjectOf(Call(toolbars.get(), L"Add", Args{_variant_t(name)}));
    } catch (const _com_error& error) {
        TraceComError(error);
        return nullptr;
    }
}

bool DeleteToolbar(const wchar_t* name) {
    Ref toolbar(FindToolbar(name));
    if (!toolbar) return false;
    try {
        Call(toolbar.get(), L"Delete");
        return true;
    } catch (const _com_error& error) {
        TraceComError(error);
        return false;
    }
}

void CreateAppToolbar() {
    // False is the ordinary answer when there is no such toolbar yet, so the result is not looked
    // at.
    DeleteToolbar(kToolbarName);
    Ref toolbar(AddToolbar(kToolbarName));
    if (!toolbar) return;
    try {
        Call(toolbar.get(), L"Float", Args{_variant_t(kFarOff), _variant_t(kFarOff), _variant_t(0L)});
        const CString* images = LoaderImages();
        Ref settings(AddButton(toolbar.get(), L"Tarvel软件设置", L"Tarvel软件设置: KVAPPCFG", L"^C^CKVAPPCFG "));
        // The settings button takes its small picture from entry 2 and its large one from entry 3,
        // so LoaderImages must supply at least four.
        SetBitmaps(settings.get(), images[2], images[3]);
    } catch (const _com_error& error) {
        // A failure up to here costs at most the floating start and the settings button; the
        // product buttons and the saved state still follow.
        TraceComError(error);
    }
    const ProductList& list = Products();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // The try block sits inside the loop so that one failing product does not keep the rest
        // off the toolbar.
        try {
            AddProductButton(toolbar.get(), list[i], i == 0);
        } catch (const _com_error& error) {
            TraceComError(error);
        }
    }
    // Comes last because it moves the finished toolbar from its far-off start to the saved place.
    // It finds the toolbar again by name.
    RestoreToolbarState(kToolbarName);
}

ToolbarState ReadToolbarState() {
    ToolbarState state;
    // The results can be ignored: a failed read leaves the default already in the field.
    ReadRegDword(HKEY_CURRENT_USER, kStateKey, L"Visible", state.Visible);
    ReadRegDword(HKEY_CURRENT_USER, kStateKey, L"DockStatus", state.DockStatus);
    ReadRegDword(HKEY_CURRENT_USER, kStateKey, L"Top", state.Top);
    ReadRegDword(HKEY_CURRENT_USER, kStateKey, L"Left", state.Left);
    ReadRegDword(HKEY_CURRENT_USER, kStateKey, L"FloatingRows", state.FloatingRows);
    const long top = static_cast<long>(state.Top), left = static_cast<long>(state.Left);
    // One coordinate over its limit resets both. On a screen 1080 high the limit is 1075, so Top
    // 1075 is kept while 1076 gives Top 1 and Left 2.
    if (top > ::GetSystemMetrics(SM_CYSCREEN) - kScreenMargin || left > ::GetSystemMetrics(SM_CXSCREEN) - kScreenMargin) {
        state.Top = 1;
        state.Left = 2;
    }
    return state;
}

void RestoreToolbarState(const wchar_t* toolbarName) {
    const ToolbarState state = ReadToolbarState();
    Ref toolbar(FindToolbar(toolbarName));
    if (!toolbar) return;
    try {
        const long top = static_cast<long>(state.Top), left = static_cast<long>(state.Left);
        if (state.DockStatus == 4) {
            Call(toolbar.get(), L"Float",
                 Args{_variant_t(top), _variant_t(left), _variant_t(static_cast<long>(state.FloatingRows))});
        } else {
            // Float takes the place among its arguments, but Dock takes only the side, so Left and
            // Top are set afterwards as properties.
            Call(toolbar.get(), L"Dock", Args{_variant_t(static_cast<long>(state.DockStatus))});
            Put(toolbar.get(), L"Left", _variant_t(left));
            Put(toolbar.get(), L"Top", _variant_t(top));
        }
        // Set for a floating and a docked toolbar alike, after placing; a failure above skips it
        // and leaves the visibility as it was.
        Put(toolbar.get(), L"Visible", _variant_t(state.Visible != 0));
    } catch (const _com_error& error) {
        TraceComError(error);
    }
}

void SaveToolbarState(const wchar_t* toolbarName) {
    Ref toolbar(FindToolbar(toolbarName));
    if (!toolbar) return;
    ToolbarState state;
    try {
        const _variant_t visible = Get(toolbar.get(), L"Visible");
        state.Visible = visible.vt != VT_EMPTY && static_cast<bool>(visible) ? 1 : 0;
        state.DockStatus = static_cast<DWORD>(LongOf(Get(toolbar.get(), L"DockStatus")));
        state.Left = static_cast<DWORD>(LongOf(Get(toolbar.get(), L"Left")));
        state.Top = static_cast<DWORD>(LongOf(Get(toolbar.get(), L"Top")));
        state.FloatingRows = static_cast<DWORD>(LongOf(Get(toolbar.get(), L"FloatingRows")));
    } catch (const _com_error& error) {
        TraceComError(error);
        // All values are read before the first is written, so a failure halfway leaves the earlier
        // saved state whole instead of mixing old and new.
        return;
    }
    // The value names must stay the same as in ReadToolbarState; a name changed on one side alone
    // would quietly bring back the default.
    WriteRegDword(HKEY_CURRENT_USER, kStateKey, L"Visible", state.Visible);
    WriteRegDword(HKEY_CURRENT_USER, kStateKey, L"DockStatus", state.DockStatus);
    WriteRegDword(HKEY_CURRENT_USER, kStateKey, L"Top", state.Top);
    WriteRegDword(HKEY_CURRENT_USER, kStateKey, L"Left", state.Left);
    WriteRegDword(HKEY_CURRENT_USER, kStateKey, L"FloatingRows", state.FloatingRows);
}

} // namespace launchpad
