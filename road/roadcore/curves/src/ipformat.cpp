// The intersection-point file's kind codes and row check.
#include "roadcore/curves/ipformat.h"

#include "commonkit/strtools.h"
#include "mfc/collections.h"

#include <cmath>
#include <cwchar>
#include <limits>

namespace HhQx {

namespace {

// What one field of a row must hold.
enum class FieldKind { kNone, kCoordinate, kStake, kRadius, kSpiral };

// The least number of fields a kind needs and the message when a row has
// fewer; an empty message marks a kind that is not known.
struct KindMinimum {
    int fields;
    const wchar_t* message;
};

KindMinimum MinimumOf(int kind) {
    switch (kind) {
    case kJdEndRow:
        return {3, L"第%d行数据错误，终点数据必须为3个!"};
    case kJdStartRow:
        return {4, L"第%d行数据错误，起点数据必须为4个!"};
    case 0:
        return {3, L"第%d行数据错误，折点数据必须为3个!"};
    case 1:
    case 2:
        return {8, L"第%d行数据错误，单交点三单元平曲线数据必须为8个!"};
    case 3:
    case 4:
    case 5:
        return {12, L"第%d行数据错误，双交点五单元平曲线数据必须为12个!"};
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        return {6, L"第%d行数据错误，单缓和段数据必须为6个!"};
    case 11:
        return {10, L"第%d行数据错误，双交点三单元平曲线数据必须为10个!"};
    case 12:
        return {10, L"第%d行数据错误，三单元回头曲线数据必须为10个!"};
    case 13:
        return {11, L"第%d行数据错误，单交点五单元平曲线数据必须为11个!"};
    case 14:
        return {13, L"第%d行数据错误，五单元回头曲线数据必须为13个!"};
    default:
        return {0, nullptr};
    }
}

// What field `number` (from 2) of a row of this kind must hold.
FieldKind FieldOf(int kind, int number) {
    switch (kind) {
    case kJdEndRow:
    case 0:
        return number <= 3 ? FieldKind::kCoordinate : FieldKind::kNone;
    case kJdStartRow:
        if (number <= 3) return FieldKind::kCoordinate;
        return number == 4 ? FieldKind::kStake : FieldKind::kNone;
    case 1:
    case 2:
    case 13:
        if (number <= 3) return FieldKind::kCoordinate;
        return number % 2 == 0 ? FieldKind::kRadius : FieldKind::kSpiral;
    case 3:
    case 4:
    case 5:
    case 11:
    case 14:
        if (number <= 5) return FieldKind::kCoordinate;
        return number % 2 == 0 ? FieldKind::kRadius : FieldKind::kSpiral;
    case 10:
        if (number <= 3) return FieldKind::kCoordinate;
        if (number == 4 || number == 6) return FieldKind::kRadius;
        return number == 5 ? FieldKind::kSpiral : FieldKind::kNone;
    default:
        return FieldKind::kNone;
    }
}

// A decimal number, with an exponent or without ("1e7", "2.5E-3"), that a
// double holds (a run of digits too long for one is not).
bool IpIsNumber(const CString& text) {
    CString mantissa = text;
    mantissa.Trim();
    const int e = mantissa.FindOneOf(L"eE");
    if (e >= 0) {
        CString exponent = mantissa.Mid(e + 1);
        mantissa = mantissa.Left(e);
        if (!exponent.IsEmpty() && (exponent[0] == L'+' || exponent[0] == L'-')) exponent = exponent.Mid(1);
        if (exponent.IsEmpty() || exponent.SpanIncluding(L"0123456789") != exponent) return false;
    }
    return KV::IsNum(mantissa) && std::isfinite(JdFieldValue(text));
}

// A number above 0 ("+0", "0.0" and "0e5" are not).
bool IpIsPositive(const CString& text) {
    return IpIsNumber(text) && JdFieldValue(text) > 0;
}

bool IsNotNegative(const CString& text) {
    return IpIsNumber(text) && JdFieldValue(text) >= 0;
}

} // namespace

int GetNewQxType(int code, bool currentCodes) {
    if (currentCodes) return code;
    switch (code) {
    case kJdEndRow:
    case kJdStartRow:
        return code;
    case 3:
        return 1;
    case 4:
        return 12;
    case 5:
        return 13;
    case 6:
        return 14;
    default:
        return 0;
    }
}

double JdFieldValue(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}

int JdKindValue(const CString& text) {
    const long value = std::wcstol(text.GetString(), nullptr, 10);
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()
               ? std::numeric_limits<int>::max()
               : static_cast<int>(value);
}

int CountJdFields(const CStringArray& fields) {
    int n = static_cast<int>(fields.GetSize());
    while (n > 0 && !IpIsNumber(fields[n - 1]) && !KV::IsInt(fields[n - 1]))
        --n;
    return n;
}

// The kind is read as given: the reader hands in rows whose field 1 it has
// already converted to the current codes.
bool CheckJdText(int index, const CStringArray& fields, CString& message, bool /*currentCodes*/) {
    if (fields.GetSize() == 0) return false;
    const int row = index + 1;
    const int n = CountJdFields(fields);
    if (!KV::IsInt(fields[0])) {
        message.Format(L"第%d行第1个数据错误，交点表示符必须为整数!\n\n错误的数据： %s 。", row, fields[0]);
        return false;
    }
    const int kind = JdKindValue(fields[0]);
    const KindMinimum minimum = MinimumOf(kind);
    if (!minimum.message) {
        message.Format(L"第%d行数据错误，包含不能识别的交点标示符!", row);
        return false;
    }
    if (n < minimum.fields) {
        message.Format(minimum.message, row);
        return false;
    }
    for (int number = 2; number <= n; ++number) {
        const CString& text = fields[number - 1];
        switch (FieldOf(kind, number)) {
        case FieldKind::kNone:
            break;
        case FieldKind::kCoordinate:
            if (IpIsNumber(text)) break;
            message.Format(L"第%d行第%d个数据错误，坐标值必须为数!\n\n错误数据为： %s", row, number, text);
            return false;
        case FieldKind::kStake:
            if (IpIsNumber(text)) break;
            message.Format(L"第%d行第%d个数据错误，桩号值必须为数!\n\n错误数据为： %s", row, number, text);
            return false;
        case FieldKind::kRadius:
            if (IpIsPositive(text)) break;
            message.Format(L"第%d行第%d个数据错误，半径值必须为正数!\n\n错误数据为： %s", row, number, text);
            return false;
        case FieldKind::kSpiral:
            if (IsNotNegative(text)) break;
            if (kind == 10)
                message.Format(L"第%d行第%d个数据错误，缓和曲线参数必须为非负数!\n\n错误数据为： %s", row,
                               number, text);
            else
                message.Format(L"第%d行第%d个数据错误，缓和曲线参数或长度值必须为非负数!\n\n错误数据为： %s",
                               row, number, text);
            return false;
        }
    }
    return true;
}

} // namespace HhQx
