// The host's automation object.
#include "hostui/automation.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "office/automation.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::office::Args;
using platform::office::AutomationObject;
using platform::office::Fail;
using platform::office::ObjectValue;
using platform::office::SameName;

bool is(std::wstring_view a, const wchar_t* b) {
    return SameName(a, b);
}

// Keeps an object alive as a member (the holder's reference).
template <class T> struct Owned {
    T* p = nullptr;
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (p) p->Release();
    }
    T* get() {
        if (!p) p = new T;
        return p;
    }
};

// A 1-based index or a name argument picking one of `items`.
template <class T, class NameOf> T* pick(const std::vector<T*>& items, const Args& args, NameOf nameOf) {
    const _variant_t& v = args[0];
    if (v.vt == VT_BSTR) {
        std::wstring name = args.Text(0);
        for (T* item : items)
            if (SameName(nameOf(item), name)) return item;
        Fail(E_INVALIDARG, L"no item named " + name);
    }
    long i = args.Long(0, -1);
    if (i < 0 || i >= static_cast<long>(items.size())) Fail(E_INVALIDARG, L"index out of range");
    return items[static_cast<std::size_t>(i)];
}

class Files : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadPreferencesFiles"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& args) override {
        if (is(name, L"SupportPath")) {
            if (put) {
                acedSetSupportPath(args.Text(0).c_str());
                return {};
            }
            return _variant_t(acedGetSupportPath());
        }
        Unknown(name);
    }
};

class Preferences : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadPreferences"; }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args&) override {
        if (!put && is(name, L"Files")) return ObjectValue(m_files.get());
        Unknown(name);
    }

private:
    Owned<Files> m_files;
};

class ToolbarItem : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadToolbarItem"; }
    std::wstring name, help, macro, smallBitmap, largeBitmap;
    long type = 0;

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override {
        if (is(member, L"SetBitmaps")) {
            smallBitmap = args.Text(0);
            largeBitmap = args.Text(1);
            return {};
        }
        std::wstring* field = is(member, L"Name")         ? &name
                              : is(member, L"HelpString") ? &help
                              : is(member, L"Macro")      ? &macro
                                                          : nullptr;
        if (field) {
            if (put) {
                *field = args.Text(0);
                return {};
            }
            return _variant_t(field->c_str());
        }
        if (!put && is(member, L"Type")) return _variant_t(type);
        Unknown(member);
    }
};

class Toolbars;

class Toolbar : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadToolbar"; }
    ~Toolbar() override {
        for (auto* i : items)
            i->Release();
    }
    std::wstring name;
    long left = 0, top = 0, dock = 0, rows = 1;
    bool visible = true;
    std::vector<ToolbarItem*> items;
    Toolbars* owner = nullptr;

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override;
};

class Toolbars : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadToolbars"; }
    ~Toolbars() override {
        for (auto* t : bars) {
            t->owner = nullptr;
            t->Release();
        }
    }
    std::vector<Toolbar*> bars;
    void Remove(Toolbar* t) {
        for (auto it = bars.begin(); it != bars.end(); ++it)
            if (*it == t) {
                bars.erase(it);
                t->owner = nullptr;
                t->Release();
                return;
            }
    }

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override {
        if (put) Unknown(member);
        if (is(member, L"Count")) return _variant_t(static_cast<long>(bars.size()));
        if (is(member, L"Item")) return ObjectValue(pick(bars, args, [](Toolbar* t) { return t->name; }));
        if (is(member, L"Add")) {
            std::wstring name = args.Text(0);
            if (name.empty()) Fail(E_INVALIDARG, L"a toolbar needs a name");
            for (auto* t : bars)
                if (SameName(t->name, name)) Fail(E_INVALIDARG, L"a toolbar " + name + L" exists");
            auto* t = new Toolbar;
            t->name = name;
            t->owner = this;
            bars.push_back(t);
            return ObjectValue(t);
        }
        Unknown(member);
    }
};

_variant_t Toolbar::Dispatch(std::wstring_view member, bool put, const Args& args) {
    if (is(member, L"Name")) {
        if (put) {
            name = args.Text(0);
            return {};
        }
        return _variant_t(name.c_str());
    }
    long* number = is(member, L"Left")           ? &left
                   : is(member, L"Top")          ? &top
                   : is(member, L"FloatingRows") ? &rows
                                                 : nullptr;
    if (number) {
        if (put) {
            *number = args.Long(0);
            return {};
        }
        return _variant_t(*number);
    }
    if (is(member, L"Visible")) {
        if (put) {
            visible = args.Bool(0);
            return {};
        }
        return _variant_t(visible);
    }
    if (put) Unknown(member);
    if (is(member, L"DockStatus")) return _variant_t(dock);
    if (is(member, L"Count")) return _variant_t(static_cast<long>(items.size()));
    if (is(member, L"Item")) return ObjectValue(pick(items, args, [](ToolbarItem* i) { return i->name; }));
    if (is(member, L"Dock")) {
        long side = args.Long(0);
        if (side < 0 || side > 3) Fail(E_INVALIDARG, L"a side is 0 to 3");
        dock = side;
        return {};
    }
    if (is(member, L"Float")) {
        top = args.Long(0);
        left = args.Long(1);
        rows = args.Long(2, 1);
        dock = 4;
        return {};
    }
    if (is(member, L"Delete")) {
        if (owner) owner->Remove(this);
        return {};
    }
    bool separator = is(member, L"AddSeparator");
    if (separator || is(member, L"AddToolbarButton")) {
        long index = args.Long(0, static_cast<long>(items.size()));
        if (index < 0 || index > static_cast<long>(items.size())) index = static_cast<long>(items.size());
        auto* item = new ToolbarItem;
        item->type = separator ? 1 : 0;
        if (!separator) {
            item->name = args.Text(1);
            item->help = args.Text(2);
            item->macro = args.Text(3);
        }
        items.insert(items.begin() + index, item);
        return ObjectValue(item);
    }
    Unknown(member);
}

class MenuGroup : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadMenuGroup"; }
    std::wstring name;
    long type = 0;

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args&) override {
        if (put) Unknown(member);
        if (is(member, L"Name")) return _variant_t(name.c_str());
        if (is(member, L"Type")) return _variant_t(type);
        if (is(member, L"Toolbars")) return ObjectValue(m_toolbars.get());
        Unknown(member);
    }

public:
    Toolbars* Bars() { return m_toolbars.get(); }

private:
    Owned<Toolbars> m_toolbars;
};

class MenuGroups : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadMenuGroups"; }
    MenuGroups() {
        auto* base = new MenuGroup;
        base->name = L"ACAD";
        groups.push_back(base);
    }
    ~MenuGroups() override {
        for (auto* g : groups)
            g->Release();
    }
    std::vector<MenuGroup*> groups;

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override {
        if (put) Unknown(member);
        if (is(member, L"Count")) return _variant_t(static_cast<long>(groups.size()));
        if (is(member, L"Item")) return ObjectValue(pick(groups, args, [](MenuGroup* g) { return g->name; }));
        if (is(member, L"Load")) {
            std::wstring file = args.Text(0);
            std::size_t slash = file.find_last_of(L"\\/");
            std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
            if (std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
            for (auto* g : groups)
                if (SameName(g->name, name)) return ObjectValue(g);
            auto* g = new MenuGroup;
            g->name = name;
            g->type = 1;
            groups.push_back(g);
            return ObjectValue(g);
        }
        Unknown(member);
    }
};

class Document : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadDocument"; }
    explicit Document(AcApDocument* d) : doc(d) {}
    AcApDocument* doc;

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override {
        if (put) Unknown(member);
        if (!live()) Fail(E_FAIL, L"the document was closed");
        if (is(member, L"Name")) return _variant_t(doc->docTitle());
        if (is(member, L"FullName")) return _variant_t(doc->fileName());
        if (is(member, L"SaveAs")) {
            std::wstring path = args.Text(0);
            AcApDocument* was = acDocManager->curDocument();
            acDocManager->setCurDocument(doc);
            int rc = acedCommand(RTSTR, L"_.SAVEAS", RTSTR, path.c_str(), RTNONE);
            if (was && was != doc) acDocManager->setCurDocument(was);
            if (rc != RTNORM) Fail(E_FAIL, L"cannot save " + path);
            return {};
        }
        if (is(member, L"Close")) {
            if (args.Bool(0, false) && *doc->fileName()) {
                AcApDocument* was = acDocManager->curDocument();
                acDocManager->setCurDocument(doc);
                acedCommand(RTSTR, L"_.SAVE", RTNONE);
                if (was && was != doc) acDocManager->setCurDocument(was);
            }
            acDocManager->closeDocument(doc);
            doc = nullptr;
            return {};
        }
        Unknown(member);
    }

private:
    bool live() const {
        if (!doc) return false;
        auto* it = acDocManager->newAcApDocumentIterator();
        bool found = false;
        for (; !it->done(); it->step())
            found = found || it->document() == doc;
        delete it;
        return found;
    }
};

std::vector<AcApDocument*> openDocuments() {
    std::vector<AcApDocument*> out;
    auto* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        out.push_back(it->document());
    delete it;
    return out;
}

class Documents : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadDocuments"; }

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override {
        if (put) Unknown(member);
        if (is(member, L"Count")) return _variant_t(static_cast<long>(openDocuments().size()));
        if (is(member, L"Item")) {
            auto docs = openDocuments();
            long i = args.Long(0, -1);
            if (i < 0 || i >= static_cast<long>(docs.size())) Fail(E_INVALIDARG, L"index out of range");
            return wrap(docs[static_cast<std::size_t>(i)]);
        }
        if (is(member, L"Add")) {
            std::wstring t = args.Text(0);
            if (acDocManager->appContextNewDocument(t.empty() ? nullptr : t.c_str()) != Acad::eOk)
                Fail(E_FAIL, L"cannot open the template " + t);
            return wrap(acDocManager->curDocument());
        }
        if (is(member, L"Close")) {
            acDocManager->closeAll();
            return {};
        }
        Unknown(member);
    }

public:
    static _variant_t wrap(AcApDocument* d) {
        if (!d) return {};
        auto* w = new Document(d);
        _variant_t v = ObjectValue(w);
        w->Release();
        return v;
    }
};

class Application : public AutomationObject {
public:
    const wchar_t* TypeName() const override { return L"AcadApplication"; }

protected:
    _variant_t Dispatch(std::wstring_view member, bool put, const Args& args) override {
        if (is(member, L"Visible")) {
            if (put) {
                m_visible = args.Bool(0);
                return {};
            }
            return _variant_t(m_visible);
        }
        if (put) Unknown(member);
        if (is(member, L"Name")) return _variant_t(L"CAD host");
        if (is(member, L"Version")) return _variant_t(L"17.0");
        if (is(member, L"Path")) return _variant_t(L"C:\\Program Files\\CAD host");
        if (is(member, L"Preferences")) return ObjectValue(m_preferences.get());
        if (is(member, L"MenuGroups")) return ObjectValue(m_menus.get());
        if (is(member, L"Documents")) return ObjectValue(m_documents.get());
        if (is(member, L"ActiveDocument")) return Documents::wrap(acDocManager->curDocument());
        Unknown(member);
    }

public:
    MenuGroups* Menus() { return m_menus.get(); }

private:
    bool m_visible = true;
    Owned<Preferences> m_preferences;
    Owned<MenuGroups> m_menus;
    Owned<Documents> m_documents;
};

} // namespace

namespace {
Application* TheApplication() {
    static Application* app = new Application; // lives for the process
    return app;
}
} // namespace

namespace hostui {
IDispatch* AcadApplicationObject() {
    Application* app = TheApplication();
    app->AddRef();
    return app;
}

std::vector<std::wstring> ToolbarDump(const wchar_t* name) {
    std::vector<std::wstring> lines;
    MenuGroups* menus = TheApplication()->Menus();
    for (MenuGroup* group : menus->groups)
        for (const Toolbar* bar : group->Bars()->bars) {
            if (!platform::office::SameName(bar->name, name ? name : L"")) continue;
            lines.push_back(L"dock=" + std::to_wstring(bar->dock) + L" left=" + std::to_wstring(bar->left) +
                            L" top=" + std::to_wstring(bar->top) + L" rows=" + std::to_wstring(bar->rows) +
                            L" visible=" + (bar->visible ? L"1" : L"0"));
            for (const ToolbarItem* item : bar->items)
                lines.push_back(item->type == 1 ? std::wstring(L"separator")
                                                : L"button|" + item->name + L"|" + item->help + L"|" + item->macro +
                                                      L"|" + item->smallBitmap + L"|" + item->largeBitmap);
            return lines;
        }
    return lines;
}
} // namespace hostui
