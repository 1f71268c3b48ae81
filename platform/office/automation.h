// Late-bound automation over the office object models.
//
// Every object of the spreadsheet and word-processor models derives from
// AutomationObject: it answers property gets, puts and method calls by member
// name (letter case ignored) with VARIANT arguments in their natural order
// (first argument first). An argument that is absent or "missing"
// (vtMissing, VT_ERROR with DISP_E_PARAMNOTFOUND) takes the member's default.
// Objects come back as VT_DISPATCH values.
//
// A call the model cannot honour raises _com_error with a description: an
// unknown member gives DISP_E_MEMBERNOTFOUND, a bad argument (an address that
// is no address, an index out of range) the application's own error code
// (0x800A03EC), an object whose document was closed or deleted E_FAIL. The
// non-throwing InvokeByName gives the same results as an HRESULT.
//
// The typed classes of excel.h and word.h wrap these calls under the
// published member names: typed code and dispatch code share one behaviour.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#ifndef DISPATCH_METHOD
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8
#endif
// The error the office applications raise for a call they refuse.
#define OFFICE_E_CALLFAILED MAKE_HRESULT_VALUE(0x800A03EC)

namespace platform::office {

// The arguments of one call, first argument first; reading past the end gives
// a missing argument.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<_variant_t> list) : m_args(list) {}
    explicit Args(std::vector<_variant_t> list) : m_args(std::move(list)) {}

    std::size_t size() const { return m_args.size(); }
    const _variant_t& operator[](std::size_t i) const;
    bool Has(std::size_t i) const;
    // Typed readers; a missing argument gives the default, a value of the
    // wrong kind raises DISP_E_TYPEMISMATCH naming the member.
    long Long(std::size_t i, long def = 0) const;
    double Double(std::size_t i, double def = 0) const;
    bool Bool(std::size_t i, bool def = false) const;
    std::wstring Text(std::size_t i, const std::wstring& def = {}) const;
    void Push(const _variant_t& v) { m_args.push_back(v); }

private:
    std::vector<_variant_t> m_args;
};

class AutomationObject : public IDispatch {
public:
    // The member name of the object's class, such as "Range" (for messages).
    virtual const wchar_t* TypeName() const = 0;

    // Calls a member; `flags` is DISPATCH_METHOD, DISPATCH_PROPERTYGET (both
    // may be set: either form is accepted) or DISPATCH_PROPERTYPUT, whose
    // value is the last argument. Raises _com_error on failure.
    _variant_t Invoke(std::wstring_view name, WORD flags, const Args& args = {});
    // The same without exceptions: the failure's code, its description in
    // *description when given.
    HRESULT InvokeByName(std::wstring_view name, WORD flags, const Args& args, VARIANT* result,
                         std::wstring* description = nullptr) noexcept;

    _variant_t Get(std::wstring_view name, const Args& args = {}) {
        return Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
    }
    void Put(std::wstring_view name, const _variant_t& value);
    void Put(std::wstring_view name, Args args, const _variant_t& value);
    _variant_t Call(std::wstring_view name, const Args& args = {}) {
        return Invoke(name, DISPATCH_METHOD, args);
    }

protected:
    // The member table of the class: returns the result, raises _com_error.
    // `put` is true for a property put; args then end with the value.
    virtual _variant_t Dispatch(std::wstring_view name, bool put, const Args& args) = 0;
    // Raises the "unknown member" error for this class.
    [[noreturn]] void Unknown(std::wstring_view name) const;
};

// Member names compare without regard to case.
bool SameName(std::wstring_view a, std::wstring_view b);

// For tests: while one lives, every call of the member on objects of the
// type (TypeName(); both names compared without case) fails with the code
// and a description, as an application that refuses the call does. They
// nest; the latest made is asked first.
class FailingMember {
public:
    FailingMember(std::wstring typeName, std::wstring member, HRESULT hr = E_FAIL);
    ~FailingMember();
    FailingMember(const FailingMember&) = delete;
    FailingMember& operator=(const FailingMember&) = delete;

private:
    std::wstring m_type, m_member;
    HRESULT m_hr;
    friend class AutomationObject;
};

// Raises _com_error(hr) with a description.
[[noreturn]] void Fail(HRESULT hr, const std::wstring& description);

// An object argument or result: the automation object a VT_DISPATCH value
// holds, or null (no reference taken).
AutomationObject* ObjectOf(const VARIANT& v);
// Wraps an object as a VT_DISPATCH value (takes a new reference).
_variant_t ObjectValue(IDispatch* object);

// Late-bound calls on any object: `Invoke(app, L"Workbooks")` and so on.
_variant_t Invoke(IDispatch* object, std::wstring_view name, WORD flags, const Args& args = {});

} // namespace platform::office

namespace platform::office {
// The typed object a VT_DISPATCH value holds, or null when it holds another.
template <class T> _com_ptr_t<T> ObjectAs(const _variant_t& v) {
    return _com_ptr_t<T>(dynamic_cast<T*>(ObjectOf(v)));
}
} // namespace platform::office

// Wide text of a member name, for the typed wrappers.
#define OFFICE_WIDEN2(x) L##x
#define OFFICE_WIDEN(x) OFFICE_WIDEN2(x)
#define OFFICE_NAME(n) OFFICE_WIDEN(#n)
// A typed property pair GetName/PutName over the late-bound member Name.
#define OFFICE_PROP_RW(Type, Name, Conv)                                                                     \
    Type Get##Name() {                                                                                       \
        return Conv(Get(OFFICE_NAME(Name)));                                                                 \
    }                                                                                                        \
    void Put##Name(Type v) {                                                                                 \
        Put(OFFICE_NAME(Name), _variant_t(v));                                                               \
    }
#define OFFICE_PROP_RO(Type, Name, Conv)                                                                     \
    Type Get##Name() {                                                                                       \
        return Conv(Get(OFFICE_NAME(Name)));                                                                 \
    }
#define OFFICE_OBJ(Type, Name)                                                                               \
    Type Get##Name() {                                                                                       \
        return platform::office::ObjectAs<Type::Interface>(Get(OFFICE_NAME(Name)));                          \
    }

namespace platform::office::conv {
inline _variant_t Var(const _variant_t& v) {
    return v;
}
inline long Long(const _variant_t& v) {
    return v.vt == VT_EMPTY ? 0 : static_cast<long>(v);
}
inline double Double(const _variant_t& v) {
    return v.vt == VT_EMPTY ? 0 : static_cast<double>(v);
}
inline VARIANT_BOOL Bool(const _variant_t& v) {
    return (v.vt != VT_EMPTY && static_cast<bool>(v)) ? VARIANT_TRUE : VARIANT_FALSE;
}
inline _bstr_t Text(const _variant_t& v) {
    return v.vt == VT_EMPTY ? _bstr_t(L"") : _bstr_t(v);
}
} // namespace platform::office::conv

#pragma GCC visibility pop
