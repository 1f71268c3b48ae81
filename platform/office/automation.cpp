// Late-bound automation: argument reading, member dispatch and errors.
#include "office/automation.h"

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::office {

namespace {
const _variant_t& Missing() {
    return vtMissing;
}
} // namespace

const _variant_t& Args::operator[](std::size_t i) const {
    return i < m_args.size() ? m_args[i] : Missing();
}

bool Args::Has(std::size_t i) const {
    if (i >= m_args.size()) return false;
    const VARIANT& v = m_args[i];
    return !IsMissing(v);
}

long Args::Long(std::size_t i, long def) const {
    if (!Has(i)) return def;
    try {
        return static_cast<long>((*this)[i]);
    } catch (const _com_error& e) {
        Fail(e.Error(), L"参数 " + std::to_wstring(i + 1) + L" 不是整数");
    }
}

double Args::Double(std::size_t i, double def) const {
    if (!Has(i)) return def;
    try {
        return static_cast<double>((*this)[i]);
    } catch (const _com_error& e) {
        Fail(e.Error(), L"参数 " + std::to_wstring(i + 1) + L" 不是数值");
    }
}

bool Args::Bool(std::size_t i, bool def) const {
    if (!Has(i)) return def;
    try {
        return static_cast<bool>((*this)[i]);
    } catch (const _com_error& e) {
        Fail(e.Error(), L"参数 " + std::to_wstring(i + 1) + L" 不是逻辑值");
    }
}

std::wstring Args::Text(std::size_t i, const std::wstring& def) const {
    if (!Has(i)) return def;
    const VARIANT& v = (*this)[i];
    if (v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN || v.vt == VT_NULL || (v.vt & VT_ARRAY))
        Fail(DISP_E_TYPEMISMATCH, L"参数 " + std::to_wstring(i + 1) + L" 不是文字");
    return _bstr_t((*this)[i]).str();
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

void Fail(HRESULT hr, const std::wstring& description) {
    _com_raise_error(hr, description.c_str(), L"office");
}

AutomationObject* ObjectOf(const VARIANT& v) {
    if (v.vt == VT_DISPATCH) return dynamic_cast<AutomationObject*>(v.pdispVal);
    if (v.vt == VT_UNKNOWN) return dynamic_cast<AutomationObject*>(v.punkVal);
    if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return ObjectOf(*v.pvarVal);
    return nullptr;
}

_variant_t ObjectValue(IDispatch* object) {
    return _variant_t(object, true);
}

void AutomationObject::Unknown(std::wstring_view name) const {
    Fail(DISP_E_MEMBERNOTFOUND, std::wstring(TypeName()) + L" 没有成员 " + std::wstring(name));
}

namespace {
std::mutex& FailingMutex() {
    static std::mutex m;
    return m;
}
std::vector<const FailingMember*>& Failing() {
    static std::vector<const FailingMember*> members;
    return members;
}
} // namespace

FailingMember::FailingMember(std::wstring typeName, std::wstring member, HRESULT hr)
    : m_type(std::move(typeName)), m_member(std::move(member)), m_hr(hr) {
    std::lock_guard lock(FailingMutex());
    Failing().push_back(this);
}

FailingMember::~FailingMember() {
    std::lock_guard lock(FailingMutex());
    auto& members = Failing();
    members.erase(std::remove(members.begin(), members.end(), this), members.end());
}

_variant_t AutomationObject::Invoke(std::wstring_view name, WORD flags, const Args& args) {
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    {
        HRESULT refused = S_OK;
        {
            std::lock_guard lock(FailingMutex());
            const auto& members = Failing();
            for (auto it = members.rbegin(); it != members.rend() && refused == S_OK; ++it)
                if (SameName((*it)->m_type, TypeName()) && SameName((*it)->m_member, name))
                    refused = (*it)->m_hr;
        }
        if (refused != S_OK) Fail(refused, std::wstring(TypeName()) + L" 拒绝了 " + std::wstring(name));
    }
    if (put && args.size() == 0) Fail(DISP_E_BADPARAMCOUNT, L"设置 " + std::wstring(name) + L" 缺少值");
    AddRef(); // the object stays alive for the whole call
    struct Hold {
        AutomationObject* o;
        ~Hold() { o->Release(); }
    } hold{this};
    return Dispatch(name, put, args);
}

HRESULT AutomationObject::InvokeByName(std::wstring_view name, WORD flags, const Args& args, VARIANT* result,
                                       std::wstring* description) noexcept {
    try {
        _variant_t r = Invoke(name, flags, args);
        if (result) {
            VariantClear(result);
            *result = r.Detach();
        }
        return S_OK;
    } catch (const _com_error& e) {
        if (description) description->assign(static_cast<const wchar_t*>(e.Description()));
        return e.Error();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        if (description) *description = L"意外错误";
        return E_UNEXPECTED;
    }
}

void AutomationObject::Put(std::wstring_view name, const _variant_t& value) {
    Invoke(name, DISPATCH_PROPERTYPUT, Args{value});
}

void AutomationObject::Put(std::wstring_view name, Args args, const _variant_t& value) {
    args.Push(value);
    Invoke(name, DISPATCH_PROPERTYPUT, args);
}

_variant_t Invoke(IDispatch* object, std::wstring_view name, WORD flags, const Args& args) {
    auto* o = dynamic_cast<AutomationObject*>(object);
    if (!o) Fail(E_POINTER, L"没有对象, 不能调用 " + std::wstring(name));
    return o->Invoke(name, flags, args);
}

} // namespace platform::office
