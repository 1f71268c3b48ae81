#include "dxfchain.h"
#include "dxfio.h"

#include "db/adsdef.h"
#include "db/dbmain.h"

#include <cstdint>
#include <cstring>

namespace dxf {

bool isPointX(int code) {
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || (code >= 210 && code <= 213) ||
           (code >= 1010 && code <= 1013);
}

bool groupsToChain(const std::vector<Group>& gs, std::size_t from, std::size_t to, const ChainRules& rules,
                   resbuf*& out) {
    out = nullptr;
    resbuf** tail = &out;
    bool ok = true;
    for (std::size_t i = from; i < to && ok; ++i) {
        const Group& g = gs[i];
        const int code = g.code;
        AcDb::DwgDataType t = acdbGroupCodeToType(code);
        if (t == AcDb::kDwgNull || t == AcDb::kDwgNotRecognized || code == 999) continue;
        resbuf* rb = acutNewRb(code);
        if (rb == nullptr) continue;
        *tail = rb;
        tail = &rb->rbnext;
        switch (t) {
        case AcDb::kDwgText:
            rb->resval.rstring = acutNewString(rules.text(g.value).c_str());
            break;
        case AcDb::kDwgHandle:
            rb->resval.rstring = acutNewString(rules.handle(code, g.value).c_str());
            break;
        case AcDb::kDwg3Real:
            ok = parseDouble(g.value, rb->resval.rpoint[0]);
            if (isPointX(code) && i + 1 < to && gs[i + 1].code == code + 10) {
                ok = ok && parseDouble(gs[++i].value, rb->resval.rpoint[1]);
                if (i + 1 < to && gs[i + 1].code == code + 20)
                    ok = ok && parseDouble(gs[++i].value, rb->resval.rpoint[2]);
            }
            break;
        case AcDb::kDwgReal:
            ok = parseDouble(g.value, rb->resval.rreal);
            break;
        case AcDb::kDwgInt16:
        case AcDb::kDwgInt8: {
            long long v = 0;
            ok = parseInt(g.value, v);
            rb->resval.rint = static_cast<short>(v);
            break;
        }
        case AcDb::kDwgInt32: {
            long long v = 0;
            ok = parseInt(g.value, v);
            rb->resval.rlong = static_cast<std::int32_t>(v);
            break;
        }
        case AcDb::kDwgInt64: {
            long long v = 0;
            ok = parseInt(g.value, v);
            rb->resval.mnInt64 = v;
            break;
        }
        case AcDb::kDwgBChunk: {
            // A full line goes on in the next line of the same code (the
            // writer ends an item of whole lines with an empty line) while
            // the item holds it; a line it cannot hold begins the next item,
            // so a run of any length is read whole.
            std::string bytes;
            ok = appendHexBytes(g.value, bytes);
            std::size_t line = bytes.size();
            while (ok && line == kBinaryLine && i + 1 < to && gs[i + 1].code == code &&
                   bytes.size() + binaryLineBytes(gs[i + 1].value) <= kBinaryItemMost) {
                const std::size_t before = bytes.size();
                ok = appendHexBytes(gs[++i].value, bytes);
                line = bytes.size() - before;
            }
            ok = ok && bytes.size() <= kBinaryItemMost;
            if (ok && !bytes.empty()) {
                rb->resval.rbinary.clen = static_cast<short>(bytes.size());
                rb->resval.rbinary.buf = new char[bytes.size()];
                std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
            }
            break;
        }
        case AcDb::kDwgSoftPointerId:
        case AcDb::kDwgHardPointerId:
        case AcDb::kDwgSoftOwnershipId:
        case AcDb::kDwgHardOwnershipId: {
            AcDbObjectId id = rules.object(g.value);
            ads_name n = {0, 0};
            if (!id.isNull()) acdbGetAdsName(n, id);
            rb->resval.rlname[0] = n[0];
            rb->resval.rlname[1] = n[1];
            break;
        }
        default:
            break;
        }
    }
    if (!ok) {
        acutRelRb(out);
        out = nullptr;
    }
    return ok;
}

} // namespace dxf
