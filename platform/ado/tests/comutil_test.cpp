/*
 * Pins down how the COM value types and runtime calls behave: conversions of variants, sharing of
 * strings, error texts, initialization counts, class lookup, running objects and arrays.
 * Table-driven cases compare converted values or the HRESULT carried by a thrown _com_error. Calls
 * that hand out a resource are paired with their release, and the thread test leaves its
 * initialization count at zero. The class test needs its steps in order, because a class must be
 * registered before its name resolves and an object must be registered as active before it can be
 * fetched.
 */
#include "base/comutil.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ComValues, VariantToTextFollowsTheWindowsRules) {
    _variant_t null;
    null.vt = VT_NULL;
    CY cy;
    // CY counts ten-thousandths, so 123450 is 12.3450, and the text drops the trailing zero.
    cy.int64 = 123450;
    // Doubles are shown to 15 significant digits, which turns 0.1 + 0.2 into 0.3. True is -1, as
    // in VARIANT_TRUE. The fraction of a date is its time: 0.4375 of 24 hours is 10:30, while a
    // fraction of zero leaves the time out.
    struct Case {
        _variant_t v;
        const wchar_t* text;
    } cases[] = {
        {_variant_t(), L""},
        {_variant_t(42L), L"42"},
        {_variant_t(static_cast<short>(-7)), L"-7"},
        {_variant_t(1.5), L"1.5"},
        {_variant_t(0.1 + 0.2), L"0.3"},
        {_variant_t(1e20), L"1E+20"},
        {_variant_t(2.25f), L"2.25"},
        {_variant_t(true), L"-1"},
        {_variant_t(false), L"0"},
        {_variant_t(static_cast<BYTE>(200)), L"200"},
        {_variant_t(cy), L"12.345"},
        {_variant_t(45366.4375, VT_DATE), L"2024/3/15 10:30:00"},
        {_variant_t(45366.0, VT_DATE), L"2024/3/15"},
        {_variant_t(L"文字"), L"文字"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_bstr_t(c.v).str(), c.text) << c.v.vt;
    // Null has no text and throws, unlike the empty variant in the first row, which gives an empty
    // string.
    EXPECT_THROW(_bstr_t{null}, _com_error);
}

TEST(ComValues, VariantToNumbers) {
    EXPECT_EQ(static_cast<long>(_variant_t(L" 12 ")), 12);
    EXPECT_EQ(static_cast<long>(_variant_t(2.5)), 2); // rounds half to even
    EXPECT_EQ(static_cast<long>(_variant_t(3.5)), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(_variant_t(L"1.25")), 1.25);
    EXPECT_TRUE(static_cast<bool>(_variant_t(L"True")));
    _variant_t null;
    null.vt = VT_NULL;
    // Text must be a number as a whole: "12abc" is not read as 12, and empty text is not zero.
    // 1e12 is a valid number but exceeds the 32-bit range of a Windows long, hence the different
    // code.
    struct Bad {
        _variant_t v;
        HRESULT hr;
    } bad[] = {{_variant_t(L"12abc"), DISP_E_TYPEMISMATCH},
               {null, DISP_E_TYPEMISMATCH},
               {_variant_t(L""), DISP_E_TYPEMISMATCH},
               {_variant_t(1e12), DISP_E_OVERFLOW}};
    for (const auto& b : bad) {
        try {
            (void)static_cast<long>(b.v);
            // Reached only when the conversion returned instead of throwing.
            ADD_FAILURE();
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), b.hr);
        }
    }
    EXPECT_EQ(static_cast<long>(_variant_t()), 0);
}

TEST(ComValues, BstrCopiesShareAndConvert) {
    _bstr_t a(L"桩号");
    _bstr_t b = a;
    // Appending must give b its own text, since a may share the same storage: a keeps two
    // characters and b has 2 + 2 = 4.
    b += L"K1";
    EXPECT_EQ(a.str(), L"桩号");
    EXPECT_EQ(b.length(), 4u);
    EXPECT_EQ(SysStringLen(b.GetBSTR()), 4u);
    EXPECT_STREQ(static_cast<const wchar_t*>(_bstr_t()), L"");
    EXPECT_TRUE(!_bstr_t());
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(L"abc")), "abc");
    EXPECT_EQ(_bstr_t("abc"), _bstr_t(L"abc"));
    // The caller owns the string from copy() and frees it, independently of a.
    BSTR raw = a.copy();
    EXPECT_STREQ(raw, L"桩号");
    SysFreeString(raw);
}

TEST(ComValues, MissingAndComErrors) {
    EXPECT_TRUE(IsMissing(vtMissing));
    EXPECT_EQ(vtMissing.vt, VT_ERROR);
    _com_error e(E_FAIL, L"描述", L"来源");
    EXPECT_EQ(e.Description().str(), L"描述");
    EXPECT_EQ(e.Source().str(), L"来源");
    EXPECT_STRNE(e.ErrorMessage(), L"");
    // Codes of this kind are reported as the low word less 0x200: 0x0E14 - 0x0200 = 0x0C14, which
    // is 3092.
    EXPECT_STREQ(_com_error(0x80040E14).ErrorMessage(), L"IDispatch error #3092");
}

TEST(ComValues, CoInitializeCountsPerThread) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE is still a success that counts, so it needs its own CoUninitialize.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(platform::ComInitCount(), 2);
    std::thread([] { EXPECT_EQ(platform::ComInitCount(), 0); }).join();
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(platform::ComInitCount(), 0);
}

TEST(ComValues, ClassRegistryAndRunningObjects) {
    struct Thing : IDispatch {
        static const GUID& ClassUuid() {
            static const GUID id{0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
            return id;
        }
    };
    platform::RegisterComClass(Thing::ClassUuid(), L"Test.Thing", []() -> IUnknown* { return new Thing; });
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"test.thing", &clsid), S_OK);
    EXPECT_TRUE(clsid == Thing::ClassUuid());
    EXPECT_EQ(CLSIDFromProgID(L"Word.Application", &clsid), CO_E_CLASSSTRING);
    _com_ptr_t<Thing> thing;
    EXPECT_EQ(thing.CreateInstance(L"Test.Thing.1"), S_OK); // a versioned id names the same class
    EXPECT_EQ(_com_ptr_t<Thing>().CreateInstance(L"Excel.Application"), CO_E_CLASSSTRING);

    IUnknown* running = nullptr;
    // Registering the class or creating an instance does not make an object active.
    EXPECT_EQ(GetActiveObject(Thing::ClassUuid(), nullptr, &running), MK_E_UNAVAILABLE);
    DWORD reg = 0;
    ASSERT_EQ(RegisterActiveObject(thing, Thing::ClassUuid(), 0, &reg), S_OK);
    ASSERT_EQ(GetActiveObject(Thing::ClassUuid(), nullptr, &running), S_OK);
    EXPECT_EQ(running, thing.GetInterfacePtr());
    // GetActiveObject returned a reference of its own; thing keeps the object alive after this
    // release.
    running->Release();
    EXPECT_EQ(RevokeActiveObject(reg, nullptr), S_OK);
    EXPECT_EQ(RevokeActiveObject(reg, nullptr), E_INVALIDARG);
    void* iface = nullptr;
    EXPECT_EQ(thing->QueryInterface(IID_IDispatch, &iface), S_OK);
    static_cast<IUnknown*>(iface)->Release();
    EXPECT_EQ(thing->QueryInterface(Thing::ClassUuid(), &iface), E_NOINTERFACE);
}

TEST(ComValues, SafeArrayOfVariants) {
    // Each bound is a count and a lower bound, so the first index runs 0 to 1 and the second 1 to
    // 3.
    SAFEARRAYBOUND b[2] = {{2, 0}, {3, 1}};
    SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, 2, b);
    ASSERT_NE(psa, nullptr);
    LONG idx[2] = {1, 3};
    _variant_t v(L"x");
    EXPECT_EQ(SafeArrayPutElement(psa, idx, &v), S_OK);
    _variant_t out;
    EXPECT_EQ(SafeArrayGetElement(psa, idx, &out), S_OK);
    EXPECT_EQ(_bstr_t(out).str(), L"x");
    LONG bad[2] = {2, 1};
    EXPECT_EQ(SafeArrayGetElement(psa, bad, &out), DISP_E_BADINDEX);
    LONG ub = 0;
    // Dimensions are numbered from 1 here; the second ends at 1 + 3 - 1 = 3.
    SafeArrayGetUBound(psa, 2, &ub);
    EXPECT_EQ(ub, 3);
    _variant_t holder;
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = psa; // freed with the variant
    // The copy needs an array of its own, because both variants free theirs when they go.
    _variant_t copy = holder;
    EXPECT_NE(copy.parray, psa);
}

} // namespace
