#include "roadcore/curves/dicadfile.h"

#include "importtext.h"

#include "commonkit/strtools.h"
#include "mfc/collections.h"

namespace HhQx {

namespace {

const wchar_t kCoordinate[] = L"第%d行第%d个数据错误，坐标值必须为数!\n\n错误数据为： %s";
const wchar_t kStake[] = L"第%d行第%d个数据错误，桩号值必须为数!\n\n错误数据为： %s";
const wchar_t kRadius[] = L"第%d行第%d个数据错误，半径值必须为正数!\n\n错误数据为： %s";
const wchar_t kSpiral[] = L"第%d行第%d个数据错误，缓和曲线参数或长度值必须为非负数!\n\n错误数据为： %s";

bool FieldFault(CString& message, const wchar_t* format, int row, int field, const CString& text) {
    message.Format(format, row, field + 1, static_cast<const wchar_t*>(text));
    return false;
}

CString WithoutLeading(CString text, wchar_t mark) {
    text.TrimLeft(mark);
    return text;
}

} // namespace

bool CheckDICadJdText(int index, const CStringArray& fields, CString& message) {
    if (fields.GetSize() == 0) return false;
    const int row = index + 1;
    int count = static_cast<int>(fields.GetSize());
    while (count > 0) {
        const CString& f = fields[count - 1];
        if (KV::IsNum(f) || KV::IsInt(f) || f.Left(1) == L"S") break;
        --count;
    }
    if (!KV::IsInt(fields[0])) {
        message.Format(L"第%d行第1个数据错误，交点表示符必须为整数!\n\n错误的数据： %s 。", row,
                       static_cast<const wchar_t*>(fields[0]));
        return false;
    }
    const int kind = importtext::LeadingInt(fields[0]);
    int needed = 0;
    const wchar_t* shortage = nullptr;
    switch (kind) {
    case -2:
        needed = 3, shortage = L"第%d行数据错误，终点数据必须为3个!";
        break;
    case -1:
        needed = 4, shortage = L"第%d行数据错误，起点数据必须为4个!";
        break;
    case 0:
        needed = 3, shortage = L"第%d行数据错误，终点数据必须为4个!";
        break;
    case 3:
        needed = 8, shortage = L"第%d行数据错误，单交点三单元平曲线数据必须为8个!";
        break;
    case 4:
        needed = 10, shortage = L"第%d行数据错误，三单元回头曲线数据必须为10个!";
        break;
    case 5:
        needed = 11, shortage = L"第%d行数据错误，单交点五单元平曲线数据必须为11个!";
        break;
    case 6:
        needed = 13, shortage = L"第%d行数据错误，五单元回头曲线数据必须为13个!";
        break;
    default:
        message.Format(L"第%d行数据错误，包含不能识别的交点标示符!", row);
        return false;
    }
    if (count < needed) {
        message.Format(shortage, row);
        return false;
    }
    // The coordinate fields, then radii (odd) and spiral values or lengths
    // (even) from the first field after them.
    const int coordinates = kind == 4 || kind == 6 ? 4 : 2;
    for (int i = 1; i < count; ++i) {
        const CString& f = fields[i];
        if (kind == -2 || kind == 0) {
            if (i > 2) break;
            if (!KV::IsNum(f)) return FieldFault(message, kCoordinate, row, i, f);
            continue;
        }
        if (kind == -1) {
            if (i > 3) break;
            if (!KV::IsNum(f)) return FieldFault(message, i == 3 ? kStake : kCoordinate, row, i, f);
            continue;
        }
        if (i <= coordinates) {
            if (!KV::IsNum(f)) return FieldFault(message, kCoordinate, row, i, f);
        } else if (i % 2 == 1) {
            if (!KV::IsPlusNum(f) || importtext::LeadingNumber(f) <= 0)
                return FieldFault(message, kRadius, row, i, f);
        } else {
            // Spiral values may be lengths ("L40"); the first arc of the
            // five-element and turn-back kinds a ratio ("S2").
            CString value = WithoutLeading(f, L'L');
            if (kind != 3) value = WithoutLeading(value, L'S');
            if (!KV::IsNum(value) || importtext::LeadingNumber(value) < 0)
                return FieldFault(message, kSpiral, row, i, f);
        }
    }
    return true;
}

} // namespace HhQx
