// Hand-made streams of slope components as programs of each version wrote
// them, and of lists of them.
#pragma once

#include "streamwriter.h"

#include <initializer_list>

namespace storetest {

// A component as a program of that version wrote it: type code, the flag,
// value 1 and the other numbers zero, and the tail the version has.
inline Stream Slp(int version, int code, double v1) {
    Stream s;
    s.I32(code).I32(1).F64(v1);
    for (int i = 0; i < 21; ++i)
        s.F64(0);
    if (version == 300 || version == 401 || version == 500) return s.F64(13);
    const bool late = (version >= 800 && version <= 802) || (version >= 900 && version <= 904);
    if (version != 600 && version != 700 && !late) return s;
    s.F64(13).F64(24).F64(25);
    if (version == 600) return s;
    s.F64(27).I32(0);
    if (version == 700) return s;
    s.Bool(true).Bool(false).F64(28).F64(29);
    if (version <= 801) return s;
    s.Bool(false).F64(26);
    if (version <= 900) return s;
    return s.Str(u"c").I32(0);
}

// A list holding the given components.
inline Stream List(std::initializer_list<Stream> items) {
    Stream s;
    s.I32(static_cast<int>(items.size()));
    for (const Stream& i : items)
        s.Append(i);
    return s;
}

} // namespace storetest
