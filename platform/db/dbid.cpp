/*
 * Turns handles into hexadecimal text and back, and answers questions about an object id from the
 * stub it points to. Wide and narrow text share one parser and one writer, so both obey the same
 * rules. The id queries give a fixed answer for a null id and otherwise read the stub, which must
 * still exist.
 */
#include "db/dbid.h"
#include "dbimpl.h"

#include <cstdio>

const AcDbObjectId AcDbObjectId::kNull;

namespace {
template <class C> std::uint64_t parseHex(const C* text) {
    if (text == nullptr || *text == 0) return 0;
    std::uint64_t v = 0;
    int digits = 0;
    for (; *text; ++text) {
        C c = *text;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return 0;
        // Sixteen digits fill the 64 bits; a seventeenth makes the whole text null, even when it
        // is a leading zero.
        if (++digits > 16) return 0;
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    return v;
}
template <class C> bool toHex(std::uint64_t v, C* buf, size_t len) {
    char tmp[24];
    std::snprintf(tmp, sizeof tmp, "%llX", static_cast<unsigned long long>(v));
    size_t n = 0;
    while (tmp[n])
        ++n;
    if (buf == nullptr) return false;
    // The terminator counts: 0x2F needs 3 characters, so a length of 2 fails.
    if (len < n + 1) {
        if (len > 0) buf[0] = 0;
        return false;
    }
    for (size_t i = 0; i <= n; ++i)
        buf[i] = static_cast<C>(tmp[i]);
    return true;
}
} // namespace

AcDbHandle::AcDbHandle(const wchar_t* text) : mValue(parseHex(text)) {}
AcDbHandle::AcDbHandle(const char* text) : mValue(parseHex(text)) {}
bool AcDbHandle::getIntoAsciiBuffer(wchar_t* pBuf, size_t nBufLen) const {
    return toHex(mValue, pBuf, nBufLen);
}
bool AcDbHandle::getIntoAsciiBuffer(char* pBuf, size_t nBufLen) const {
    return toHex(mValue, pBuf, nBufLen);
}

bool AcDbObjectId::isValid() const {
    return mStub != nullptr && mStub->db != nullptr;
}
bool AcDbObjectId::isErased() const {
    // A stub without an object counts as erased too; the null id does not.
    return mStub != nullptr && (mStub->erased || mStub->obj == nullptr);
}
bool AcDbObjectId::isResident() const {
    return mStub != nullptr && mStub->obj != nullptr;
}
AcDbDatabase* AcDbObjectId::database() const {
    return mStub ? mStub->db : nullptr;
}
AcDbHandle AcDbObjectId::handle() const {
    return mStub ? mStub->handle : AcDbHandle();
}
AcDbObjectId& AcDbObjectId::setFromOldId(std::intptr_t oldId) {
    mStub = reinterpret_cast<AcDbStub*>(oldId);
    return *this;
}
bool AcDbObjectId::operator<(const AcDbObjectId& id) const {
    if (mStub == id.mStub) return false;
    if (mStub == nullptr) return true;
    if (id.mStub == nullptr) return false;
    // std::less gives unrelated pointers a total order, which plain < does not guarantee.
    if (mStub->db != id.mStub->db) return std::less<AcDbDatabase*>()(mStub->db, id.mStub->db);
    return mStub->handle < id.mStub->handle;
}
