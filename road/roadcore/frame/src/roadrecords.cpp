/*
 * Value types of the road frame, with their copying and tolerant comparison, and a guard that
 * changes a CAD system variable for its own lifetime. The guard's constructor saves the current
 * value and then sets the new one; its destructor puts the saved one back. The saved buffer also
 * tells the variable's type, so the typed setters work only after GetVar has succeeded.
 */
#include "roadcore/frame/roadrecords.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/strtools.h"

#include "ed/aced.h"

#include <cmath>
#include <cwchar>

namespace {

// Second values of gullies and watersheds within this are equal.
constexpr double kGullySecondTol = 0.0001;

double StakeTol() {
    return DL::GetDoublePrec(-1);
}

// Clears the whole field first and copies at most N - 1 characters, so the text always ends in a
// null: a field of 4 given "ABCDE" holds "ABC". A null text leaves the field empty.
template <int N> void PutText(wchar_t (&field)[N], const wchar_t* text) {
    std::wmemset(field, L'\0', N);
    if (text != nullptr) std::wcsncpy(field, text, N - 1);
}

} // namespace

// CObject cannot be copied, so the base is built by default and the assignment copies the members.
Road::Road(const Road& other) : CObject() {
    *this = other;
}

Road& Road::operator=(const Road& other) {
    if (this == &other) return *this;
    m_LRoadEnt.Copy(other.m_LRoadEnt);
    m_RRoadEnt.Copy(other.m_RRoadEnt);
    return *this;
}

Road::~Road() = default;

KvStake::KvStake() {
    PutText(StakeCode, nullptr);
    PutText(RoadName, nullptr);
}

KvStake::KvStake(const wchar_t* c, const wchar_t* n) {
    PutText(StakeCode, c);
    PutText(RoadName, n);
}

namespace ZDM {

// Stakes within the tolerance are not less than each other: with a tolerance of 0.001, 10.0005 and
// 10.000 have no order between them.
bool StakeAndDist::operator<(const StakeAndDist& other) const {
    return stake - other.stake < -StakeTol();
}

bool StakeAndDist::operator==(const StakeAndDist& other) const {
    return KV::IsDoubleEQ(stake, other.stake, StakeTol());
}

bool GullyOrShed::operator<(const GullyOrShed& other) const {
    return stake - other.stake < -StakeTol();
}

// Equality also compares second and gully, whereas the order above looks at the stake alone.
bool GullyOrShed::operator==(const GullyOrShed& other) const {
    return KV::IsDoubleEQ(stake, other.stake, StakeTol()) &&
           KV::IsDoubleEQ(second, other.second, kGullySecondTol) && gully == other.gully;
}

} // namespace ZDM

namespace RoadPub {

RdGradeData::RdGradeData(const RdGradeData& other) {
    *this = other;
}

RdGradeData& RdGradeData::operator=(const RdGradeData& other) {
    // Without this test, assigning a record to itself would empty its speeds before they are
    // appended.
    if (this == &other) return *this;
    name = other.name;
    defaultSpeed = other.defaultSpeed;
    speeds.RemoveAll();
    speeds.Append(other.speeds);
    return *this;
}

} // namespace RoadPub

void PCCParamStyle::Reset() {
    for (auto& row : cells)
        for (CString& cell : row)
            cell.Empty();
}

CKvSysVar::CKvSysVar(const wchar_t* name, int value) : m_name(name) {
    Start(value);
}
CKvSysVar::CKvSysVar(const wchar_t* name, const wchar_t* value) : m_name(name) {
    Start(value);
}
CKvSysVar::CKvSysVar(const wchar_t* name, double value) : m_name(name) {
    Start(value);
}

// m_restore is set only when both the saving and the setting succeeded, so the destructor never
// writes back a variable that was not changed here.
template <class T> void CKvSysVar::Start(const T& value) {
    if (m_name.IsEmpty()) return;
    if (GetVar() && SetVar(value)) m_restore = true;
}

CKvSysVar::~CKvSysVar() {
    if (m_restore && m_saved != nullptr) SetVar(m_saved);
    acutRelRb(m_saved);
}

bool CKvSysVar::GetVar() {
    resbuf current{};
    if (acedGetVar(m_name, &current) != RTNORM) return false;
    // The older buffer is released only once a new value has been read; a failed read keeps it.
    acutRelRb(m_saved);
    m_saved = acutNewRb(current.restype);
    m_saved->resval = current.resval; // takes the text over, released with the buffer
    return true;
}

bool CKvSysVar::SetVar(const resbuf* value) {
    return acedSetVar(m_name, value) == RTNORM;
}

bool CKvSysVar::SetVar(int value) {
    // A setter for another type than the variable's fails without calling the host.
    if (m_saved == nullptr || m_saved->restype != RTSHORT) return false;
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    return SetVar(&rb);
}

bool CKvSysVar::SetVar(const wchar_t* value) {
    if (m_saved == nullptr || m_saved->restype != RTSTR) return false;
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<wchar_t*>(value != nullptr ? value : L"");
    return SetVar(&rb);
}

bool CKvSysVar::SetVar(double value) {
    if (m_saved == nullptr || m_saved->restype != RTREAL) return false;
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return SetVar(&rb);
}

namespace CalDrawPub {

// The units are powers of ten, and power is 1 for lengths, 2 for areas: from 0 to 3, a value of 2
// becomes 2000 with power 1 and 2000000 with power 2.
double ConvertUnit(double value, int from, int to, int power) {
    if (from == to) return value;
    return value * std::pow(10.0, (to - from) * power);
}

} // namespace CalDrawPub

namespace DL {

// ads_name_set takes the source first, the reverse of this function's order.
void copyEname(ads_name destination, const ads_name source) {
    ads_name_set(source, destination);
}

} // namespace DL
