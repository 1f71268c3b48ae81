// Matching entities against the configuration's records, finding the
// properties' values in their data, and the description text.
#include "attrpalette/properties/propconfig.h"

#include "attrpalette/lisptext/str2lst.h"

#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <initializer_list>

namespace {

using modulekit::RbChain;

// The format text with its "%s" filled from `args` in order and "%%" as
// "%"; any other "%" sequence, and a "%s" past the arguments, stay as they
// are written. Format texts come from a file and are never handed to a
// printf-style formatter.
CString FillFormat(const CString& format, std::initializer_list<const wchar_t*> args) {
    // Points at the next unused argument and moves on only when a "%s" is filled.
    const wchar_t* const* next = args.begin();
    CString out;
    const int length = format.GetLength();
    for (int i = 0; i < length; ++i) {
        const wchar_t c = format[i];
        // A "%" that ends the text has no partner to look at and is copied like any other
        // character.
        if (c != L'%' || i + 1 >= length) {
            out += c;
            continue;
        }
        const wchar_t kind = format[i + 1];
        if (kind == L'%') {
            out += L'%';
            ++i;
        } else if (kind == L's' && next != args.end()) {
            // The argument goes straight to the output and is not scanned again, so a "%s" inside
            // a property's value stays as it is.
            out += *next++;
            ++i;
        } else {
            // Only the "%" is copied here, and the character after it comes through on the next
            // pass: "%d" gives "%" and then "d".
            out += c;
        }
    }
    return out;
}

// acutWcMatch respects case, so callers pass upper-cased text against the patterns that loading
// has upper-cased.
bool Matches(const CString& text, const CString& pattern) {
    return acutWcMatch(text, pattern) == RTNORM;
}

CString Upper(CString text) {
    text.MakeUpper();
    return text;
}

} // namespace

// The default constructor runs first so that restype is -1 when the assignment calls Clear().
// Without it Clear() would read an unset type and might delete a stray pointer.
tagOZMResValue::tagOZMResValue(const tagOZMResValue& other) : tagOZMResValue() {
    *this = other;
}

tagOZMResValue& tagOZMResValue::operator=(const tagOZMResValue& other) {
    if (this == &other) return *this;
    // Text needs a copy of its own. Copying the union as the other branch does would leave two
    // holders deleting one buffer.
    if (other.restype == RTSTR) {
        SetString(other.resval.rstring);
    } else {
        Clear();
        restype = other.restype;
        resval = other.resval;
    }
    return *this;
}

tagOZMResValue::~tagOZMResValue() {
    Clear();
}

void tagOZMResValue::Clear() {
    // restype alone tells whether the union holds an owned pointer, so it must be tested before it
    // is reset.
    if (restype == RTSTR) delete[] resval.rstring;
    restype = -1;
    resval.rreal = 0;
}

void tagOZMResValue::SetReal(double value) {
    Clear();
    restype = RTREAL;
    resval.rreal = value;
}

void tagOZMResValue::SetShort(int value) {
    Clear();
    restype = RTSHORT;
    resval.rint = value;
}

void tagOZMResValue::SetString(const wchar_t* text) {
    // The copy is made before Clear() because the text passed in may be the buffer this holder is
    // about to delete.
    wchar_t* copy = acutNewString(text ? text : L"");
    Clear();
    restype = RTSTR;
    resval.rstring = copy;
}

// Clear() leaves the union zeroed, so RTSTR set this way has a null text, which GetText() shows as
// empty.
void tagOZMResValue::SetType(int type) {
    Clear();
    restype = type;
}

CString tagOZMResValue::GetText() const {
    CString text;
    if (restype == RTREAL) {
        text.Format(L"%.2f", resval.rreal);
    } else if (restype == RTSHORT) {
        text.Format(L"%d", resval.rint);
    } else if (restype == RTSTR) {
        text = resval.rstring ? resval.rstring : L"";
    }
    return text;
}

CString OZMGetEntTypeName(AcDbObjectId id) {
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return CString();
    RbChain data(acdbEntGet(name));
    // The type name is the first text node of type 0 or RTDXF0; the walk stops there.
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if ((rb->restype == 0 || rb->restype == RTDXF0) && rb->resval.rstring != nullptr)
            return CString(rb->resval.rstring);
    return CString();
}

bool OZMHasXData(AcDbObjectId id, const wchar_t* appName, int groupCode) {
    if (appName == nullptr || *appName == 0) return false;
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    RbChain xdata(entity->xData(appName));
    if (xdata == nullptr) return false;
    if (groupCode == -1) return true;
    for (const resbuf* rb = xdata.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == groupCode) return true;
    return false;
}

// RbChain holds the list on every path, and only release() or a duplicated node leaves the
// function, so the caller owns exactly what it receives.
resbuf* OZMGetEntData(AcDbObjectId id, const wchar_t* appName, int groupCode) {
    RbChain data;
    {
        // The inner block closes the entity before acdbEntGet is called below. Extended data has
        // to be fetched inside it, while the entity is open.
        AcDbEntityPointer entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) return nullptr;
        if (appName != nullptr && *appName != 0) data.reset(entity->xData(appName));
    }
    if (appName == nullptr || *appName == 0) {
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) return nullptr;
        data.reset(acdbEntGet(name));
    }
    if (data == nullptr) return nullptr;
    if (groupCode == -1) return data.release();
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == groupCode) return KV::duplicateResbufNode(rb);
    return nullptr;
}

bool tagOZMPropertyFindWay::SetValue(resbuf* node, int index) {
    if (node == nullptr) return false;
    const int type = KV::GetDXFCodeDataType(node->restype);
    // Drops the value of an earlier entity before anything can fail. On a false return the holder
    // has the node's type but no old number or text.
    value.SetType(type);
    switch (type) {
    case RTREAL:
        value.SetReal(node->resval.rreal * Scale);
        return true;
    case RTPOINT:
    case RT3DPOINT: {
        const int coordinates = type == RTPOINT ? 2 : 3;
        if (index < 0 || index >= coordinates) return false; // no such coordinate: the next way
        value.SetReal(node->resval.rpoint[index] * Scale);
        return true;
    }
    case RTSHORT: {
        // Cut toward zero, and kept within an int for any scale.
        const double scaled = std::trunc(node->resval.rint * Scale);
        constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
        // With Scale 0.5 a stored 7 becomes 3.5 and then 3; with -0.5 it becomes -3. NaN is tested
        // first because clamp would let it through and its conversion to int is undefined.
        value.SetShort(std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, kLow, kHigh)));
        return true;
    }
    case RTSTR: {
        // The whole text is stored first and remains the answer when the list has no element at
        // the index.
        value.SetString(node->resval.rstring);
        if (index < 0) return true;
        RbChain list(OZMStr2Lst(node->resval.rstring));
        // The position is passed as a short, so a larger index is refused before the cast: 65536
        // would otherwise wrap to 0 and pick the first element.
        resbuf* element = index > SHRT_MAX ? nullptr : KV::GetRbNth(list.get(), static_cast<short>(index));
        // The index of -1 stops the reading after one level: an element that is itself a text is
        // not parsed as a list again.
        if (element != nullptr) SetValue(element, -1);
        return true;
    }
    default:
        return false;
    }
}

bool tagOZMPropertyFindWay::FindValue(AcDbObjectId id) {
    // The chain owns the list for the length of the call. That is enough, since SetValue copies
    // any text it keeps. Without data it receives null and answers false.
    RbChain data(OZMGetEntData(id, AppName, GroupCode));
    return SetValue(data.get(), ValueIndex);
}

bool tagOZMPropertyItem::FindValue(AcDbObjectId id) {
    // Ways are tried in file order, so an earlier one takes precedence. When none finds a value,
    // the item's value still holds the last one found, which is why GetText tests the result
    // first.
    for (INT_PTR i = 0; i < ways.GetSize(); ++i) {
        if (!ways[i].FindValue(id)) continue;
        value = ways[i].value;
        return true;
    }
    return false;
}

CString tagOZMPropertyItem::GetText(AcDbObjectId id) {
    if (!FindValue(id)) return CString();
    const CString valueText = value.GetText();
    // The two formats are joined before filling, so the arguments run on across them. "%s: " and
    // "%s" with the name Length and the real 12.5 give "Length: 12.50". If PropertyName has no
    // "%s", the first one in PropertyValue receives the name.
    return FillFormat(PropertyName + PropertyValue, {Name.GetString(), valueText.GetString()});
}

// Every pattern that is not empty must accept the entity; the first refusal ends the test.
bool tagOZMEntityFilterWay::IsMatch(AcDbObjectId id) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    if (!Type.IsEmpty() && !Matches(Upper(OZMGetEntTypeName(id)), Type)) return false;
    if (!BlockName.IsEmpty()) {
        // The cast gives null for anything but a block reference, so BlockName narrows block
        // references only and other entities go on to the next test.
        if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
            AcDbObjectPointer<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
            if (block.openStatus() != Acad::eOk) return false;
            AcString name;
            if (block->getName(name) != Acad::eOk) return false;
            if (!Matches(Upper(CString(name.kwszPtr())), BlockName)) return false;
        }
    }
    if (!Layer.IsEmpty() && !Matches(Upper(CString(entity->layer().kwszPtr())), Layer)) return false;
    if (AppName.IsEmpty()) return true;
    // GroupCode counts only together with an AppName. At -1 any extended data of that application
    // is enough.
    return OZMHasXData(id, AppName, GroupCode);
}

CString tagOZMEntity::GetText(AcDbObjectId id) {
    CString text = FillFormat(EntityNameStart, {Name.GetString()});
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        text += items[i].GetText(id) + L"\n";
    text += EntityNameEnd;
    return text;
}

// The configuration is not const because finding a value stores it in the items and their ways.
bool OZMGetEntityText(AcDbObjectId id, CString& text, tagOZMAllCategorys& config) {
    for (INT_PTR c = 0; c < config.categories.GetSize(); ++c) {
        tagOZMCategory& category = config.categories[c];
        for (INT_PTR e = 0; e < category.entities.GetSize(); ++e) {
            tagOZMEntity& entity = category.entities[e];
            // The first match wins, so a general filter placed early in the file hides the
            // narrower ones after it.
            if (!entity.filter.IsMatch(id)) continue;
            text = entity.GetText(id);
            return true;
        }
    }
    return false;
}
