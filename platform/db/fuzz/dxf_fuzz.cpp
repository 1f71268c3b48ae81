// Drawing files: any text, or binary DXF, is read into an empty drawing or
// refused with nothing read. A drawing that was read saves to text that
// holds what was read, record by record (by handle: its type, in upper case
// as the reader reads a type in any case, the groups of a record kept as
// read, binary chunks, text positions, a text's alignment point as its
// insertion point where the file gives none, an attribute part's own
// groups and tag, an insert's block name (a block the drawing does not
// define counted in the read's report), a vertex or attribute in the
// sequence it followed, table records' names, colour indexes beside true
// colours, spline flags and knots, a kept record's layer and colour of its
// entity part and the other values the suite promises to keep;
// texts of records kept as read as written, caret escapes included; a form
// written with \U+ escapes only where the input wrote it; what no object
// holds, such as a point's y without its x, and what the reader leaves out,
// such as a text's part of another class or a vertex, counted in the read's
// report),
// with no replacement character the input did not have, no control character
// inside a value and every number finite, and nothing of a record the input ends in (no 0 group after it:
// it may have lost groups), is laid out as DXF (a polyline's and an attributed insert's records ended
// by a SEQEND), reads back, and saves again to the same text.
#include "fuzzseeds.h"
#include "db/dxffile.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "base/codepage.h"
#include "dxfbinary.h"
#include "dxfio.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Seeds

// The same groups in binary DXF: codes in two bytes, or (release 12 form) in
// one byte with 255 before a larger code.
std::string binaryOf(const std::string& text, bool wideCodes) {
    std::string out(dxf::kBinarySentinel);
    auto put = [&out](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    dxf::Tokenizer tk(text.data(), text.size());
    dxf::Group g;
    while (tk.next(g) == Acad::eOk) {
        if (wideCodes) {
            put(static_cast<std::uint64_t>(g.code), 2);
        } else if (g.code < 255) {
            put(static_cast<std::uint64_t>(g.code), 1);
        } else {
            put(255, 1);
            put(static_cast<std::uint64_t>(g.code), 2);
        }
        double d = 0;
        long long i = 0;
        std::string bytes;
        switch (dxf::binaryValueOf(g.code)) {
        case dxf::BinaryValue::kString:
            // Binary strings are as they are: no caret escapes.
            out += dxf::toUtf8(dxf::toWide(g.value).c_str());
            out.push_back('\0');
            break;
        case dxf::BinaryValue::kReal:
            dxf::parseDouble(g.value, d);
            std::uint64_t u;
            std::memcpy(&u, &d, sizeof u);
            put(u, 8);
            break;
        case dxf::BinaryValue::kInt16:
            dxf::parseInt(g.value, i);
            put(static_cast<std::uint64_t>(i), 2);
            break;
        case dxf::BinaryValue::kInt32:
            dxf::parseInt(g.value, i);
            put(static_cast<std::uint64_t>(i), 4);
            break;
        case dxf::BinaryValue::kInt64:
            dxf::parseInt(g.value, i);
            put(static_cast<std::uint64_t>(i), 8);
            break;
        case dxf::BinaryValue::kBool:
            dxf::parseInt(g.value, i);
            put(static_cast<std::uint64_t>(i), 1);
            break;
        case dxf::BinaryValue::kChunk:
            dxf::appendHexBytes(g.value, bytes);
            put(bytes.size(), 1);
            out += bytes;
            break;
        case dxf::BinaryValue::kNone:
            break;
        }
    }
    return out;
}

// Records of other programs that the reader keeps as they were read: an
// entity of a class it does not know with binary chunks and extended data, a
// proxy entity, a mirrored block reference with a zero z scale, a multiline
// attribute definition with its attribute part's 71, 72 and 11, a polyline
// whose SEQEND follows it right away, an entity whose type holds a control
// character (saved as DXF escapes it) and an XRECORD holding a chunk.
const char kOthers[] = "  0\nSECTION\n  2\nBLOCKS\n"
                       "  0\nBLOCK\n  5\n2B0\n  8\n0\n  2\nMARK\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
                       "  0\nCIRCLE\n  5\n2B1\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n"
                       "  0\nENDBLK\n  5\n2B2\n  8\n0\n"
                       "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                       "  0\nROADMARK\n  5\n2A0\n100\nAcDbEntity\n  8\n0\n100\nRoadMark\n 10\n500000.5\n"
                       " 20\n3000000.25\n 30\n0\n 90\n4\n310\n0A0B0C0D\n  1\nK0+100\n"
                       "1001\nACAD\n1004\nFF00FF\n"
                       "  0\nINSERT\n  5\n2A2\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nMARK\n"
                       " 10\n500010\n 20\n3000010\n 30\n0\n 41\n-0.75\n 42\n0.75\n 43\n0\n"
                       "  0\nACAD_PROXY_ENTITY\n  5\n2A3\n100\nAcDbEntity\n  8\n0\n 62\n1\n100\nAcDbProxyEntity\n"
                       " 90\n498\n 91\n500\n 71\n0\n 92\n8\n310\n0102030405060708\n 93\n32\n310\n0A0B0C0D\n"
                       " 94\n0\n 95\n28\n 70\n0\n"
                       "  0\nATTDEF\n  5\n2A4\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500020\n 20\n3000000\n"
                       " 30\n0\n 40\n2.5\n  1\nLINE1\n100\nAcDbAttributeDefinition\n  3\nP\n  2\nNOTE\n 70\n0\n"
                       " 71\n4\n 72\n0\n 11\n500020\n 21\n3000000\n 31\n0\n101\nEmbedded Object\n 10\n500020\n"
                       " 20\n3000000\n 30\n0\n 40\n2.5\n 71\n1\n 72\n5\n  1\nLINE1\\PLINE2\n"
                       "  0\nPOLYLINE\n  5\n2A5\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n"
                       " 20\n0\n 30\n0\n 70\n0\n  0\nSEQEND\n  5\n2A6\n100\nAcDbEntity\n  8\n0\n"
                       "  0\nROAD\x01SIGN\n  5\n2A7\n100\nAcDbEntity\n  8\n0\n100\nRoadSign\n 10\n500030\n"
                       " 20\n3000000\n 30\n0\n"
                       "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
                       "  0\nXRECORD\n  5\n2A1\n100\nAcDbXrecord\n280\n1\n310\n00112233445566778899\n"
                       "  1\nstake\n 40\n1.5\n"
                       "  0\nENDSEC\n  0\nEOF\n";

// Extended data followed by groups that are none of it, of a line and of a
// record of a kind the suite does not know (whose extended data a save
// once lost whole).
const char kXdataFollowed[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 11\n500001\n 21\n3000001\n 31\n0\n1001\nACME\n1000\nkept\n100\nAcDbMore\n"
    "  0\nACME_WIDGET\n  5\n30\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbAcmeWidget\n  1\nnote\n 10\n500001\n"
    " 20\n3000002\n 30\n0\n1001\nACME\n1000\nkept\n1004\nABCD\n100\nAcDbMore\n  2\nNAME\n 10\n500005\n"
    " 20\n3000006\n 30\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// A drawing of another program in no code page (UNDEFINED, a degree sign as
// the byte 0xB0), with what the suite keeps as read: layer names with
// blanks and characters outside the naming rule, a colour index beside a
// true colour, a 3-D spline that is not planar, a periodic rational spline
// with one period's knots and a fit tolerance, a dimension's groups it does
// not draw by, and attributes whose handles do not follow their order.
const char kKept[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  9\n$DWGCODEPAGE\n  3\nUNDEFINED\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n3\n"
    "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nRD\n 70\n0\n 62\n1\n"
    "  6\nCONTINUOUS\n"
    "  0\nLAYER\n  5\n11\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nRD \n 70\n0\n 62\n250\n"
    "420\n4473924\n  6\nCONTINUOUS\n"
    "  0\nLAYER\n  5\n12\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nLayer \"q\" /\\ 77\xB0\n"
    " 70\n0\n 62\n3\n  6\nCONTINUOUS\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n  8\n0\n  2\nSTAKE\n 70\n2\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nATTDEF\n  5\n21\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n  1\n\n  3\nA\n  2\nA\n 70\n0\n"
    "  0\nENDBLK\n  5\n22\n  8\n0\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\nRD \n 62\n250\n420\n4473924\n100\nAcDbLine\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n 11\n500010\n 21\n3000000\n 31\n0\n"
    "  0\nTEXT\n  5\n31\n100\nAcDbEntity\n  8\nLayer \"q\" /\\ 77\xB0\n100\nAcDbText\n"
    " 10\n500000\n 20\n3000010\n 30\n0\n 40\n2.5\n  1\nSlope 77\xB0\n"
    "  0\nSPLINE\n  5\n32\n100\nAcDbEntity\n  8\nRD\n100\nAcDbSpline\n 70\n0\n 71\n3\n 72\n8\n 73\n4\n"
    " 74\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n"
    " 10\n500005\n 20\n3000000\n 30\n0\n 10\n500004\n 20\n3000002\n 30\n1\n"
    " 10\n500002\n 20\n3000004\n 30\n2\n 10\n500000\n 20\n3000005\n 30\n3\n"
    "  0\nSPLINE\n  5\n33\n100\nAcDbEntity\n  8\nRD\n100\nAcDbSpline\n 70\n7\n 71\n3\n 72\n5\n 73\n4\n"
    " 74\n0\n 44\n1e-10\n 40\n0\n 40\n1\n 40\n2\n 40\n3\n 40\n4\n 41\n3\n 41\n1\n 41\n1\n 41\n1\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n 10\n500012\n 20\n3000015\n 30\n0\n"
    " 10\n500031\n 20\n3000006\n 30\n0\n 10\n500022\n 20\n3000012\n 30\n0\n"
    "  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n280\n0\n  3\nStandard\n"
    " 10\n500000\n 20\n3000005\n 30\n0\n 11\n500005\n 21\n3000005\n 31\n0\n 12\n500003\n 22\n3000007\n"
    " 32\n0\n 70\n32\n 71\n5\n 72\n1\n 41\n1\n  1\n<>\n100\nAcDbAlignedDimension\n"
    " 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n 24\n3000000\n 34\n0\n 50\n0\n"
    "100\nAcDbRotatedDimension\n"
    "  0\nINSERT\n  5\n35\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nSTAKE\n"
    " 10\n500000\n 20\n3000040\n 30\n0\n"
    "  0\nATTRIB\n  5\n38\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000042\n 30\n0\n"
    " 40\n2.5\n  1\nc\n100\nAcDbAttribute\n  2\nC\n 70\n0\n"
    "  0\nATTRIB\n  5\n36\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000040\n 30\n0\n"
    " 40\n2.5\n  1\na\n100\nAcDbAttribute\n  2\nA\n 70\n0\n"
    "  0\nSEQEND\n  5\n39\n100\nAcDbEntity\n  8\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// A GBK drawing of an older release whose Chinese text is valid UTF-8 as
// well ("路" is C2 B7, "目录" C4 BF C2 BC): read in the page it names; and
// text written with \U+ escapes, saved as written.
const char kCodePage[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n1\n"
    "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n\xC2\xB7\n 70\n0\n 62\n1\n"
    "  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\n\xC2\xB7\n100\nAcDbText\n"
    " 10\n500000\n 20\n3000010\n 30\n0\n 40\n2.5\n  1\nK0+100 \xC2\xB7\n"
    "  0\nTEXT\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n"
    " 10\n500000\n 20\n3000020\n 30\n0\n 40\n2.5\n  1\n\xC4\xBF\xC2\xBC \\U+00C4\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Records of kinds the suite does not know whose texts hold caret escapes
// (a TOLERANCE, an entity and an object of another program, one with a tab
// as it is), and texts written with \U+ escapes beside values that read
// the same (a handle in extended data, a layer's name, an MTEXT paragraph),
// an MTEXT of escapes long enough to be cut into groups, and an MTEXT whose
// embedded object's text holds an escape and a control character as it is
// (kept as written, the control character saved in the caret form).
const char kEscapes[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTOLERANCE\n  5\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbFcf\n  3\nStandard\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n  1\n{\\Fgdt;r}%%v1^J10\n 11\n1\n 21\n0\n 31\n0\n"
    "  0\nACME_WIDGET\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcmeWidget\n  1\nLine1^M^JLine2\n  2\nA^IB^ C\n"
    "  3\nTab\there\n 10\n500001\n 20\n3000002\n 30\n0\n"
    "  0\nTEXT\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000010\n 30\n0\n 40\n1\n"
    "  1\n\\U+00320\n100\nAcDbText\n"
    "  0\nTEXT\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000011\n 30\n0\n 40\n1\n"
    "  1\n\\U+0041BC\n100\nAcDbText\n"
    "  0\nTEXT\n  5\n23\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000012\n 30\n0\n 40\n1\n"
    "  1\nLine1\\\\U+0050Line2\n100\nAcDbText\n"
    "  0\nLINE\n  5\n22\n100\nAcDbEntity\n  8\nABC\n100\nAcDbLine\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 11\n500001\n 21\n3000001\n 31\n0\n1001\nACAD\n1000\nx\n1005\n20\n"
    "  0\nMTEXT\n  5\n24\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n500000\n 20\n3000020\n 30\n0\n"
    " 40\n1\n 71\n1\n  1\nLine1\\PLine2\n"
    "  0\nMTEXT\n  5\n25\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n500000\n 20\n3000030\n 30\n0\n"
    " 40\n1\n 71\n1\n  3\n"
    "\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4"
    "\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4"
    "\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4ab\n"
    "  1\n\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\\U+00C4\n"
    "  0\nMTEXT\n  5\n26\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n500000\n 20\n3000040\n 30\n0\n"
    " 40\n1\n 71\n1\n  1\nK0+100\n101\nEmbedded Object\n 70\n1\n  1\nK0+100 \\U+00C4\x0C\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n  3\nACME_NOTES\n350\n50\n"
    "  0\nACME_NOTE\n  5\n50\n330\nC\n100\nAcmeNote\n  1\nfirst^Jsecond\n"
    "  0\nENDSEC\n  0\nEOF\n";

// A GBK drawing of an older release whose text is GBK (some of it valid
// UTF-8 as well) beside one UTF-8 text, and a record of a kind the suite
// does not know holding both: each value read in the page, the UTF-8 one
// as UTF-8.
const char kPages[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\n\xC2\xB7\n100\nAcDbText\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n 40\n2.5\n  1\n\xB5\xC0\xC2\xB7\xC9\xE8\xBC\xC6\n"
    "  0\nTEXT\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n"
    " 10\n500000\n 20\n3000010\n 30\n0\n 40\n2.5\n  1\n\xC4\xBF\xC2\xBC\n"
    "  0\nTEXT\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n"
    " 10\n500000\n 20\n3000020\n 30\n0\n 40\n2.5\n  1\n\xE8\xB7\xAF K0\n"
    "  0\nROADSIGN\n  5\n33\n100\nAcDbEntity\n  8\n0\n100\nRoadSign\n  1\n\xC2\xB7\n  2\n\xE8\xB7\xAF K0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// A damaged drawing of another program, with what the reader mends or
// leaves out: a header variable of two values, a UCS axis of components
// whose squares pass the largest double, a viewport of a height too small
// for its aspect ratio, a layer with an embedded object, a block record
// with a binary group besides its preview, a record with two handle
// groups, a polyface mesh with flags other programs write, an entity of
// release 12's form and one in paper space by its owner, objects in
// ENTITIES, a record whose point has no y, and entities in OBJECTS.
const char kMended[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$ROADVAR\n 70\n1\n 70\n2\n"
    "  9\n$UCSXDIR\n 10\n1\n 20\n0\n 30\n0\n  9\n$UCSYDIR\n 10\n0\n 20\n1\n 30\n1.6832434884954795e+212\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nVPORT\n  5\n8\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nVPORT\n  5\n11\n330\n8\n100\nAcDbSymbolTableRecord\n100\nAcDbViewportTableRecord\n  2\n*Active\n"
    " 70\n0\n 12\n500000\n 22\n3000000\n 40\n1.24943112172035e-310\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nRD\n 70\n0\n"
    " 62\n3\n  6\nCONTINUOUS\n101\nEmbedded Object\n 70\n1\n 62\n5\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n"
    "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
    "  2\n*Model_Space\n310\n0A0B0C\n312\n0D0E\n"
    "  0\nBLOCK_RECORD\n  5\n1E\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
    "  2\n*Paper_Space\n  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Model_Space\n 70\n0\n"
    " 10\n0\n 20\n0\n 30\n0\n  0\nENDBLK\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
    "  0\nBLOCK\n  5\n22\n330\n1E\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Paper_Space\n"
    " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  0\nENDBLK\n  5\n23\n330\n1E\n100\nAcDbEntity\n 67\n1\n  8\n0\n"
    "100\nAcDbBlockEnd\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n0\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\nRD\n100\nAcDbLine\n 10\n500000\n 20\n3000000\n"
    " 30\n0\n 11\n500010\n 21\n3000000\n 31\n0\n"
    "  0\nPOLYLINE\n  5\n31\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyFaceMesh\n 66\n1\n 10\n0\n 20\n0\n"
    " 30\n0\n 70\n193\n 71\n3\n 72\n1\n"
    "  0\nVERTEX\n  5\n32\n330\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDbPolyFaceMeshVertex\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  5\n33\n330\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDbPolyFaceMeshVertex\n"
    " 10\n500005\n 20\n3000000\n 30\n0\n 70\n200\n"
    "  0\nVERTEX\n  5\n34\n330\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDbPolyFaceMeshVertex\n"
    " 10\n500005\n 20\n3000005\n 30\n0\n 70\n192\n"
    "  0\nVERTEX\n  5\n35\n330\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDbFaceRecord\n"
    " 10\n0\n 20\n0\n 30\n0\n 70\n144\n 71\n1\n 72\n2\n 73\n3\n"
    "  0\nSEQEND\n  5\n36\n330\n31\n100\nAcDbEntity\n  8\n0\n"
    "  0\nROADSIGN\n  5\n37\n  8\n0\n 10\n500005\n 20\n3000005\n 30\n0\n  1\nSTOP\n"
    "  0\nROADMARK\n  5\n38\n330\n1E\n100\nAcDbEntity\n  8\n0\n100\nRoadMark\n 10\n5\n 20\n5\n 30\n0\n"
    "  0\nROADMARK\n  5\n39\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nRoadMark\n 10\n500005\n 40\n1\n"
    "  0\nLAYOUT\n  5\n3A\n330\nC\n100\nAcDbPlotSettings\n  1\n\n100\nAcDbLayout\n  1\nStray\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nROAD\n350\n40\n"
    "  0\nXRECORD\n  5\n40\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\nkept\n"
    "  0\nVERTEX\n  5\n41\n330\nC\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
    " 10\n1\n 20\n2\n 30\n0\n 70\n0\n"
    "  0\nLINE\n  5\n42\n330\nC\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
    " 11\n1\n 21\n1\n 31\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Damage the reader once lost values to: a dimension whose definition
// point's y follows a damaged subclass marker (the marker left out, the y
// is its x's), a text whose parts' markers are damaged, an MTEXT whose
// text holds a damaged \U+ escape just before an escape where a 250-byte
// group ends, an MTEXT followed by a line's groups (the line's 0 group
// lost: its position and layer are not the text's), and a dimension whose
// parts' markers are all damaged (its definition point once lost).
const char kDamagedValues[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n 10\n500010\n100\nAcDbAlig500000\n"
    " 20\n3000005\n 30\n0\n 11\n500004\n 21\n3000007\n 31\n0\n 70\n32\n  1\n<>\n100\nAcDbAlignedDimension\n"
    " 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n 24\n3000000\n 34\n0\n100\nAcDbRotatedDimension\n 50\n0\n"
    "  0\nTEXT\n  5\n36\n100\nAcDbEnt1ty\n  8\n0\n100\nAcDbTExt\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 40\n2.5\n  1\nabc\n100\nAcDbText\n"
    "  0\nMTEXT\n  5\n35\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 40\n2.5\n 71\n1\n  1\n"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\\U+0\\U+00C4ab\n"
    "  0\nMTEXT\n  5\n37\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n500000\n 20\n3000010\n 30\n0\n"
    " 40\n2.5\n 71\n1\n  1\nK0+100\n  8\nKERB\n100\nAcDbLine\n 10\n500009\n 20\n3000009\n 30\n0\n"
    " 11\n500019\n 21\n3000009\n 31\n0\n"
    "  0\nDIMENSION\n  5\n38\n100\nAcDbEntity\n  8\n0\n100\nAcDbAlgnedDim\n 13\n500000\n 23\n3000000\n"
    " 33\n0\n 14\n500010\n 24\n3000000\n 34\n0\n100\nAcDbDimensin\n 10\n500010\n 20\n3000005\n 30\n0\n"
    " 11\n500004\n 21\n3000007\n 31\n0\n 70\n32\n  1\n<>\n"
    "  0\nENDSEC\n  0\nEOF\n";

// A GBK drawing whose extended data names a handle in the page's text (no
// byte of it may be lost).
const char kHandleText[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 11\n500005\n 21\n3000000\n 31\n0\n1001\nACME\n1005\n\xB5\xC0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// What the reader reads as other readers do, which this target's checks
// once took for losses: a record whose type names an object in another
// case ("Table", a type ezdxf does not know, kept as read), a line whose
// layer follows a damaged subclass marker (read from its last 8, as ezdxf
// reads a LINE's groups; a "LiNE" is a LINE too), a section named as
// ENTITIES but for the case of a letter (a section neither reads), a
// drawing naming an EBCDIC page (no drawing's page: its text is read as
// UTF-8) and a dimension whose definition point's x comes twice, the
// second without a y (its point is the last, as for any group given
// twice); and a "tEXT" whose markers are misspelt, once read past the
// rules of a text (its position lost), and a polyface mesh written as
// "POLYlINE", once read as a 2-D polyline (its save reopened as a mesh).
const char kReadAsOthers[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTable\n  5\n20\n100\nAcDbEntity\n  8\n0\n"
    "  0\nLINE\n  5\n22\n  8\nABC\n100\nAcDbLinEXT\n  8\n0\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 11\n500005\n 21\n3000000\n 31\n0\n"
    "  0\nLiNE\n  5\n23\n100\nAcDbEntiy\n  8\nABC\n 10\n500000\n 20\n3000001\n 30\n0\n"
    " 11\n500005\n 21\n3000001\n 31\n0\n"
    "  0\ntEXT\n  5\n24\n100\nAcDbEntity\n  8\n0\n100\nAcDbTxt\n 10\n500001\n 20\n3000002\n 30\n0\n"
    " 40\n2.5\n  1\nhello\n100\nAcDbTxt\n 72\n1\n 11\n500005\n 21\n3000006\n 31\n0\n"
    "  0\nPOLYlINE\n  5\n25\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyFaceMesh\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n"
    " 70\n64\n 71\n0\n 72\n0\n"
    "  0\nDIMENSION\n  5\n26\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n 10\n500000\n 20\n3000005\n"
    " 30\n0\n 10\n500005\n 70\n32\n  1\n<>\n100\nAcDbAlignedDimension\n 13\n500000\n 23\n3000000\n 33\n0\n"
    " 14\n500010\n 24\n3000000\n 34\n0\n100\nAcDbRotatedDimension\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nENTiTIES\n  0\nACME_NOTE\n  5\n9\n  0\nENDSEC\n  0\nEOF\n";
// A drawing of page 1252 whose record of a kind the suite does not know has
// a type of the bytes EE 81 B8 (valid UTF-8 too, but the drawing names its
// page): read in the page as U+00EE, U+0081 (a byte the page leaves
// undefined) and U+00B8, as ezdxf reads it, and kept so through each save.
const char kTypeInPage1252[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\n\xEE\x81\xB8\n  5\n20\n100\nAcDbEntity\n  8\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kEbcdicPage[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1112\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 40\n2.5\n  1\nK0+100 \\U+0032\n100\nAcDbText\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Damage whose values no object of the suite can hold, which the reader
// once dropped without a word (now left out and reported), one a file so
// that each report stands for its own: a dimension's insertion point's y
// and z without its x, a spline's z before its first control point, a
// layer table's head holding a layer's groups (the
// layer's 0 group lost), and an XRECORD whose data an embedded object cuts
// off.
const char kLoneY[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n280\n0\n  3\nStandard\n"
    " 10\n500000\n 20\n3000005\n 30\n0\n 11\n500005\n 21\n3000005\n 31\n0\n 22\n3000007\n 32\n0\n"
    " 70\n32\n 71\n5\n 72\n1\n 41\n1\n  1\n<>\n100\nAcDbAlignedDimension\n"
    " 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n 24\n3000000\n 34\n0\n 50\n0\n"
    "100\nAcDbRotatedDimension\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kLoneZ[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nSPLINE\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n"
    " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n 30\n4\n"
    " 10\n500000\n 20\n3000000\n 10\n500012\n 20\n3000015\n 30\n0\n"
    " 10\n500031\n 20\n3000006\n 30\n0\n 10\n500022\n 20\n3000012\n 30\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kTableHead[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n2\n100\nAcDbSymbolTableRecord\n"
    "100\nAcDbLayerTableRecord\n  2\nRD \n 70\n0\n 62\n250\n420\n4473924\n  6\nCONTINUOUS\n"
    "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nRD\n 70\n0\n 62\n1\n"
    "  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\nRD \n100\nAcDbLine\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 11\n500010\n 21\n3000000\n 31\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kXrecordEmbedded[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nROAD\n350\n40\n"
    "  0\nXRECORD\n  5\n40\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\nstake\n 40\n1.5\n"
    "101\nEmbedded Object\n 70\n1\n 10\n1\n 20\n2\n 30\n0\n  1\nafter\n"
    "  0\nENDSEC\n  0\nEOF\n";
// A dimension whose markers lack its AcDbDimension part: its groups go to
// their parts by their codes.
const char kDimensionWithoutItsPart[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nDIMENSION\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbAlignedDimension\n"
    " 10\n500010\n 20\n3000005\n 30\n0\n 11\n500004\n 21\n3000007\n 31\n0\n 70\n33\n  1\n<>\n"
    " 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n 24\n3000000\n 34\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
// A dimension whose second extension line's point (14) has no y and whose
// definition point stands in its AcDbDimension part given again after its
// aligned part: the point is left out and reported, the definition point
// keeps its value (it was saved as the 14's x).
const char kDimension14WithoutY[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  3\nStandard\n 70\n32\n  1\n<>\n"
    "100\nAcDbAlignedDimension\n 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n"
    "100\nAcDbDimension\n 10\n500000\n 20\n3000005\n 30\n0\n 24\n3000000\n 34\n0\n 50\n0\n"
    "100\nAcDbRotatedDimension\n"
    "  0\nENDSEC\n  0\nEOF\n";
// A spline whose control point's z follows a knot instead of its y: the z
// is left out and reported, the knot stays a knot.
const char kSplineZAfterKnot[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nSPLINE\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n"
    " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n 10\n500010\n 40\n2\n 30\n7\n"
    " 10\n500020\n 20\n2999995\n 30\n0\n 10\n500030\n 20\n3000000\n 30\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
// Dimensions whose definition point stands behind a damaged marker after
// its aligned part, or in an AcDbDimension part given again after an
// aligned part whose marker is misspelt (found by fuzzing): the point was
// lost, the 14's x or 0 saved in its place.
const char kDimensionBehindDamagedMarker[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  3\nStandard\n 70\n32\n  1\n<>\n"
    "100\nAcDbAlignedDimension\n 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n"
    "100\nAciDDbmension\n 10\n500000\n 20\n3000005\n 30\n0\n 24\n3000000\n 34\n0\n 50\n0\n"
    "100\nAcDbRotatedDimension\n"
    "  0\nDIMENSION\n  5\n35\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  3\nStandard\n 70\n32\n  1\n<>\n"
    "100\nAcDbAligne$Dimension\n 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n"
    "100\nAcDbDimension\n 10\n500000\n 20\n3000005\n 30\n0\n 24\n3000000\n 34\n0\n 50\n0\n"
    "100\nAcDbRotatedDimension\n"
    "  0\nENDSEC\n  0\nEOF\n";
// Polylines whose groups hold an earlier flags group (70) of another value
// and many groups their class does not read before their last flags group
// (found by fuzzing): each read as the kind its last flags name, once saved
// with the earlier flags, which named another kind.
std::string polylinesOfEarlierFlags() {
    std::string unread, out = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 70; ++i)
        unread += " 98\n1\n";
    const int flags[][2] = {{0, 16}, {16, 64}, {64, 8}, {8, 0}};
    for (int k = 0; k < 4; ++k)
        out += "  0\nPOLYLINE\n  5\n" + std::to_string(30 + k) +
               "\n100\nAcDbEntity\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n" + std::to_string(flags[k][0]) +
               "\n" + unread + " 70\n" + std::to_string(flags[k][1]) + "\n 71\n2\n 72\n2\n";
    return out + "  0\nENDSEC\n  0\nEOF\n";
}
// A text whose 1 group comes twice, first written with an escape, then
// plain and reading the same (found by fuzzing): once saved in the first
// value's escaped form.
const char kTextEscapedThenPlain[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000000\n 30\n0\n 40\n1\n"
    "  1\n\\U+00320\n  1\n20\n100\nAcDbText\n"
    "  0\nENDSEC\n  0\nEOF\n";
// A text style without a name whose first flags say shape file and whose
// last do not (found by fuzzing): once read as a shape file's by the first,
// saved so and left out when the save was opened.
const char kStyleFlagsTwice[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nSTYLE\n  5\n3\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nSTYLE\n  5\n72\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n 70\n1\n  2\n\n"
    " 70\n0\n 40\n0\n 41\n1\n  3\ntxt\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
// An attribute whose tag holds a blank, which no attribute holds (found by
// fuzzing): once dropped without a word.
const char kTagWithBlank[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nINSERT\n  5\n30\n  8\n0\n 66\n1\n  2\nMARK\n 10\n500000\n 20\n3000000\n 30\n0\n"
    "  0\nATTRIB\n  5\n31\n  8\n0\n 10\n500000\n 20\n3000001\n 30\n0\n 40\n2.5\n  1\nK0+100\n"
    "  2\nStake Mark\n 70\n0\n  0\nSEQEND\n  5\n32\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
// An XRECORD's elevation, thickness and z alone: one value each.
const char kXrecordSingleValues[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nROAD\n350\n40\n"
    "  0\nXRECORD\n  5\n40\n330\nC\n100\nAcDbXrecord\n280\n1\n 38\n7.5\n 39\n8.5\n 30\n9.5\n 40\n1.25\n"
    "  0\nENDSEC\n  0\nEOF\n";
// A plain text followed by an embedded object, which only a multiline
// text or attribute has: left out and reported.
const char kTextEmbedded[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500000\n 20\n3000000\n 30\n0\n"
    " 40\n1\n  1\nK0+100\n100\nAcDbText\n101\nEmbedded Object\n 70\n1\n  1\nK0+100 \\U+00C4\n"
    "  0\nENDSEC\n  0\nEOF\n";

// What the suite once opened differently from its save: an active view
// whose centre and target are 1e308 each (the view shown, their sum, is
// not finite), a record of a kind the suite does not know whose extended
// data is followed by a layer and a colour (its AcDbEntity part's stay
// its own), and a text whose two AcDbText markers are misspelt (its
// alignment behind the second).
const char kReopened[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n  5\n8\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nVPORT\n  5\n29\n330\n8\n100\nAcDbSymbolTableRecord\n100\nAcDbViewportTableRecord\n  2\n*Active\n"
    " 70\n0\n 12\n1e308\n 22\n0\n 17\n1e308\n 27\n0\n 37\n0\n 40\n5\n 41\n2\n  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nACME_WIDGET\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcmeWidget\n  1\nwidget\n1001\nACME\n1000\nx\n"
    "  8\nL\n 62\n1\n"
    "  0\nTEXT\n  5\n23\n100\nAcDbEntity\n  8\n0\n100\nAcDbTxt\n 10\n500001\n 20\n3000002\n 30\n0\n"
    " 40\n2.5\n  1\nhello\n100\nAcDbTxt\n 72\n1\n 11\n500005\n 21\n3000006\n 31\n0\n"
    "  0\nLINE\n  5\n99\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbLine\n 10\n500001\n 20\n3000001\n 30\n0\n"
    " 11\n500002\n 21\n3000002\n 31\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Records behind damaged markers, which the suite once read otherwise: an
// attribute definition whose AcDbAttributeDefinition marker is misspelt
// (its tag, prompt and alignment once lost), and records of a kind the
// suite does not know whose groups end in their AcDbEntity part or that
// have no marker, followed by a layer and a colour after their extended
// data (once their layer and colour, saved as a second layer of the part);
// and, one a file so that each report stands for its own, an LWPOLYLINE
// with a layer and a colour in its own part and a TEXT with an alignment in
// a fourth part of another class (once dropped without a report), and a
// "polyline" in lower case (once saved without its vertices).
const char kBehindMarkers[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nATTDEF\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500001\n 20\n3000002\n 30\n0\n"
    " 40\n2.5\n  1\nd\n100\nAcDbAttributeDefinitio\n  3\nP\n  2\nTAG\n 70\n0\n 74\n2\n"
    "  0\nACME_WIDGET\n  5\n23\n100\nAcDbEntity\n  8\n0\n1001\nACME\n1000\nx\n  8\nL\n 62\n1\n"
    "  0\nACME_WIDGET\n  5\n24\n  8\n0\n1001\nACME\n1000\nx\n  8\nL\n 62\n1\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kLwPolylineOwnPart[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLWPOLYLINE\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n2\n 70\n0\n  8\nL\n 62\n1\n"
    " 10\n500000\n 20\n3000000\n 10\n500004\n 20\n3000003\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kTextFourthPart[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500001\n 20\n3000002\n 30\n0\n"
    " 40\n2.5\n  1\nhello\n100\nAcDbText\n 73\n2\n100\nAcDbFoo\n 72\n1\n 11\n500005\n 21\n3000006\n 31\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kLowerPolyline[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\npolyline\n  5\n22\n100\nAcDbEntity\n  8\nROAD\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n"
    " 70\n0\n"
    "  0\nVERTEX\n  5\n23\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n500001\n"
    " 20\n3000001\n 30\n0\n"
    "  0\nVERTEX\n  5\n24\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n500005\n"
    " 20\n3000002\n 30\n0\n"
    "  0\nSEQEND\n  5\n25\n100\nAcDbEntity\n  8\nROAD\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Texts aligned otherwise than left on the base line whose files give no
// alignment point (as ezdxf writes one whose alignment point is its
// insertion point), once saved with the origin as their alignment point: a
// centred and middle TEXT, a right-aligned ATTDEF of a block, the insert's
// centred ATTRIB and a middle TEXT.
const char kAlignedWithoutPoint[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nSTAKE\n 70\n2\n"
    " 10\n0\n 20\n0\n 30\n0\n"
    "  0\nATTDEF\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n2\n 20\n1\n 30\n0\n 40\n2.5\n"
    "  1\n\n 72\n2\n100\nAcDbAttributeDefinition\n  3\nStake?\n  2\nSTAKE\n 70\n0\n 74\n1\n"
    "  0\nENDBLK\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  5\n2F\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n10.0\n 20\n20.0\n 30\n0.0\n"
    " 40\n2.5\n  1\nhello\n 72\n1\n100\nAcDbText\n 73\n2\n"
    "  0\nINSERT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nSTAKE\n"
    " 10\n500010\n 20\n3000010\n 30\n0\n"
    "  0\nATTRIB\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500012\n 20\n3000011\n 30\n0\n"
    " 40\n2.5\n  1\nK0+100\n 72\n1\n100\nAcDbAttribute\n  2\nSTAKE\n 70\n0\n 74\n2\n"
    "  0\nSEQEND\n  5\n32\n100\nAcDbEntity\n  8\n0\n"
    "  0\nTEXT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500020\n 20\n3000020\n 30\n0\n"
    " 40\n2.5\n  1\nK0+200\n 72\n4\n100\nAcDbText\n"
    "  0\nENDSEC\n  0\nEOF\n";
// The same whose alignment points stand in a part of another class behind
// a damaged marker (left out and reported), once saved at the origin: an
// ATTDEF and an ATTRIB.
const char kAlignedBehindMarker[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nSTAKE\n 70\n2\n"
    " 10\n0\n 20\n0\n 30\n0\n"
    "  0\nATTDEF\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n2\n 20\n1\n 30\n0\n 40\n2.5\n"
    "  1\n\n 72\n2\n100\nAcDbAttributeDefinition\n  3\nStake?\n  2\nSTAKE\n 70\n0\n 74\n1\n"
    "100\nAcDbRoadNote\n 11\n500040\n 21\n3000040\n 31\n0\n"
    "  0\nENDBLK\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nINSERT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nSTAKE\n"
    " 10\n500010\n 20\n3000010\n 30\n0\n"
    "  0\nATTRIB\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500012\n 20\n3000011\n 30\n0\n"
    " 40\n2.5\n  1\nK0+100\n 72\n1\n100\nAcDbAttribute\n  2\nSTAKE\n 70\n0\n 74\n2\n"
    "100\nAcDbRoadNote\n 11\n500040\n 21\n3000040\n 31\n0\n"
    "  0\nSEQEND\n  5\n32\n100\nAcDbEntity\n  8\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Records written in lower case, once saved otherwise than the file says:
// an ezdxf drawing's block BLK with an attribute and its INSERT written
// "insert" (saved naming no block), and a "Polyline" whose "vertex" and
// "seqend" are in lower case too (saved without its vertex, the vertex a
// record of its own), as the files showed it.
const char kLowerInsert[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n30\n330\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nBLK\n 70\n2\n"
    " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nBLK\n  1\n\n"
    "  0\nLINE\n  5\n32\n330\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    " 11\n1.0\n 21\n1.0\n 31\n0.0\n"
    "  0\nATTDEF\n  5\n33\n330\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    " 40\n2.5\n  1\n\n100\nAcDbAttributeDefinition\n  3\n\n  2\nTAG\n 70\n0\n"
    "  0\nENDBLK\n  5\n31\n330\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\ninsert\n  5\n34\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nBLK\n"
    " 10\n3.0\n 20\n4.0\n 30\n0.0\n"
    "  0\nATTRIB\n  5\n36\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n3.0\n 20\n4.0\n 30\n0.0\n"
    " 40\n2.5\n  1\nval\n100\nAcDbAttribute\n  2\nTAG\n 70\n0\n"
    "  0\nSEQEND\n  5\n35\n330\n17\n100\nAcDbEntity\n  8\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";
const char kLowerPolylineVertex[] =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n9\n$HANDSEED\n5\nFFF\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nVPORT\n5\n8\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLTYPE\n5\n5\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nLTYPE\n5\n14\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nByBlock\n70\n"
    "0\n3\n\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n5\n15\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nByLayer\n70\n"
    "0\n3\n\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n5\n16\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nContinuous\n"
    "70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n5\n17\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nDASHED\n70\n"
    "0\n3\n__ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n2\n"
    "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n0\n70\n0\n62\n7\n"
    "6\nContinuous\n"
    "0\nLAYER\n5\n11\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nROAD\n70\n0\n62\n"
    "3\n6\nContinuous\n"
    "0\nLAYER\n5\n12\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nV\n70\n0\n62\n5\n"
    "6\nContinuous\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nAPPID\n5\n9\n330\n0\n100\nAcDbSymbolTable\n70\n3\n"
    "0\nAPPID\n5\n30\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nACAD\n70\n0\n"
    "0\nAPPID\n5\n31\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nACME\n70\n0\n"
    "0\nAPPID\n5\n32\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nB\n70\n0\n"
    "0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPolyline\n5\n22\n100\nAcDbEntity\n8\n0\n100\nAcDb2dPolyline\n66\n1\n10\n0\n20\n0\n30\n0\n70\n0\n"
    "0\nvertex\n5\n23\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n10\n1\n20\n1\n30\n0\n"
    "0\nseqend\n5\n25\n100\nAcDbEntity\n8\n0\n"
    "0\nLINE\n5\n99\n100\nAcDbEntity\n8\nROAD\n100\nAcDbLine\n10\n1\n20\n1\n30\n0\n11\n2\n21\n2\n31\n0\n"
    "0\nENDSEC\n"
    "0\nEOF\n";

// Inserts of blocks the drawing does not define, one in upper case and one
// whose records are all in lower case: each once saved naming no block.
const char kInsertOfNoBlock[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\nINSERT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nMARK\n"
    " 10\n500000\n 20\n3000000\n 30\n0\n"
    "  0\ninsert\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nStake Mark\n"
    " 10\n500010\n 20\n3000000\n 30\n0\n"
    "  0\nattrib\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500010\n 20\n3000001\n 30\n0\n"
    " 40\n2.5\n  1\nK0+100\n100\nAcDbAttribute\n  2\nSTAKE\n 70\n0\n"
    "  0\nseqend\n  5\n33\n100\nAcDbEntity\n  8\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// ---------------------------------------------------------------------------
// Records of a file by handle

struct FileRecord {
    std::string type; // upper case
    std::vector<dxf::Group> groups;
    bool tableHead = false; // a TABLE of the TABLES section
    std::string written;    // its type as written
    bool repeated = false; // another record has the handle too
    // A VERTEX, ATTRIB or SEQEND that follows no POLYLINE or INSERT (and its
    // vertices or attributes): it belongs to nothing, and is not read.
    bool orphan = false;
    // Of one that follows: the handle and the groups of the POLYLINE or
    // INSERT it follows.
    std::uint64_t parent = 0;
    std::string parentType = {};
    std::vector<dxf::Group> parentGroups = {};
    bool entity = false; // of BLOCKS or ENTITIES
};
using Records = std::map<std::uint64_t, FileRecord>;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string upper(std::string_view s) {
    std::string out(trimmed(s));
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A value with its caret escapes decoded, as the reader takes them: a
// control character is saved as DXF escapes it ("^E" for 5, "^ " for a
// caret).
std::string unescaped(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '^' && i + 1 < v.size() && (v[i + 1] == ' ' || (v[i + 1] >= '@' && v[i + 1] <= '_'))) {
            out.push_back(v[i + 1] == ' ' ? '^' : static_cast<char>(v[i + 1] - 64));
            ++i;
        } else {
            out.push_back(v[i]);
        }
    }
    return out;
}

// The handle of a record (0 when it has none): its last handle group (5,
// 105) before its first subclass marker, an owner group after a handle or a
// handle after an owner, as ezdxf takes it; a DIMSTYLE's 105, or a 5 before
// any 105.
std::uint64_t handleOf(const std::string& type, const std::vector<dxf::Group>& groups) {
    std::uint64_t handle = 0;
    bool in102 = false, handleSeen = false, ownerSeen = false, saw105 = false;
    for (const dxf::Group& g : groups) {
        if (g.code == 100) break;
        if (g.code == 102) {
            in102 = upper(g.value).rfind("{", 0) == 0;
        } else if (g.code == 330 && !in102) {
            if (handleSeen) break;
            ownerSeen = true;
        } else if (g.code == 5 || g.code == 105) {
            std::uint64_t h = 0;
            if ((g.code == 5 && saw105 && type == "DIMSTYLE") || !dxf::parseHex(g.value, h)) continue;
            handle = h;
            handleSeen = true;
            saw105 = saw105 || g.code == 105;
            if (ownerSeen) break;
        }
    }
    return handle;
}

// The records with handles of TABLES, BLOCKS, ENTITIES and OBJECTS; false
// when the text ends in damage. `unfinished`, when given, is the handle of
// a record the text ends in, no 0 group (not even one cut off) following
// it: it may have lost groups (0 when there is none).
bool recordsOf(std::string_view text, Records& out, std::uint64_t* unfinished = nullptr) {
    dxf::Tokenizer tk(text.data(), text.size());
    dxf::Group g;
    bool kept = false, namePending = false, tables = false, entities = false;
    FileRecord cur;
    bool inRecord = false;
    bool open = false; // a POLYLINE or INSERT takes the vertices or attributes that follow
    FileRecord head;   // the last POLYLINE or INSERT
    auto flush = [&] {
        if (!inRecord) return;
        inRecord = false;
        if (cur.type == "POLYLINE" || cur.type == "INSERT") head = cur;
        const std::uint64_t h = handleOf(cur.type, cur.groups);
        if (h == 0) return;
        auto [it, fresh] = out.emplace(h, cur);
        if (!fresh) it->second.repeated = true;
    };
    if (unfinished) *unfinished = 0;
    Acad::ErrorStatus es;
    while ((es = tk.next(g)) == Acad::eOk) {
        if (g.code == 999) continue;
        if (namePending) {
            namePending = false;
            // (Sections and the file's structure by their names as written,
            // as the reader and ezdxf take them: "ENTiTIES" is a section
            // neither keeps.)
            const std::string n(trimmed(g.value));
            kept = g.code == 2 && (n == "TABLES" || n == "BLOCKS" || n == "ENTITIES" || n == "OBJECTS");
            tables = kept && n == "TABLES";
            entities = n == "BLOCKS" || n == "ENTITIES";
            continue;
        }
        if (g.code == 0) {
            flush();
            // (A type as the reader takes it: its escapes decoded.)
            const std::string t = upper(unescaped(g.value));
            const std::string_view written = trimmed(g.value);
            if (written == "SECTION") {
                namePending = true;
                kept = false;
                open = false;
                continue;
            }
            if (written == "EOF") return true;
            if (!kept || written == "ENDSEC") continue;
            cur = FileRecord{t, {}, tables && written == "TABLE", std::string(written), false, false};
            cur.entity = entities;
            // (A sequence's records by their types in any case, as the
            // reader reads every record as its type in upper case: a
            // "vertex" after a "Polyline" is its vertex.)
            const std::string sequence = upper(written);
            if (sequence == "VERTEX" || sequence == "ATTRIB" || sequence == "SEQEND") {
                cur.orphan = !open;
                if (open && entities) {
                    cur.parent = handleOf(head.type, head.groups);
                    cur.parentType = head.type;
                    cur.parentGroups = head.groups;
                }
                if (sequence == "SEQEND") open = false;
            } else {
                open = sequence == "POLYLINE" || sequence == "INSERT";
            }
            inRecord = true;
            continue;
        }
        if (inRecord) cur.groups.push_back(g);
    }
    if (unfinished) {
        if (inRecord && !(es != Acad::eEndOfFile && g.code == 0)) *unfinished = handleOf(cur.type, cur.groups);
    }
    flush();
    return es == Acad::eEndOfFile;
}

// The part of a record's groups before its extended data, without its
// reactor and extension dictionary groups, and up to an embedded object
// ("101 Embedded Object", in that case as the reader and ezdxf take it; a
// 101 group of another value is one of the record's) when `embedded` is
// false.
std::vector<dxf::Group> classPart(const FileRecord& r, bool embedded) {
    std::vector<dxf::Group> out;
    bool in102 = false;
    for (const dxf::Group& g : r.groups) {
        if (g.code == 1001) break;
        if (g.code == 101 && !embedded && trimmed(g.value) == "Embedded Object") break;
        if (g.code == 102) {
            in102 = upper(g.value).rfind("{", 0) == 0;
            continue;
        }
        if (!in102) out.push_back(g);
    }
    return out;
}

std::vector<dxf::Group> xdataPart(const FileRecord& r) {
    std::vector<dxf::Group> out;
    bool in = false;
    for (const dxf::Group& g : r.groups) {
        in = in || g.code == 1001;
        if (in) out.push_back(g);
    }
    return out;
}

// The bytes of a binary code's groups, joined; false when a value is not
// hexadecimal (the reader takes no bytes from it).
bool bytesOf(const std::vector<dxf::Group>& gs, int code, std::string& out) {
    out.clear();
    for (const dxf::Group& g : gs)
        if (g.code == code && !dxf::appendHexBytes(g.value, out)) return false;
    return true;
}

std::size_t countOf(const std::vector<dxf::Group>& gs, int code) {
    return static_cast<std::size_t>(
        std::count_if(gs.begin(), gs.end(), [code](const dxf::Group& g) { return g.code == code; }));
}

const dxf::Group* firstOf(const std::vector<dxf::Group>& gs, int code) {
    for (const dxf::Group& g : gs)
        if (g.code == code) return &g;
    return nullptr;
}

bool isReference(int code) {
    return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 ||
           code == 1005;
}

// Groups the reader takes as an entity's common properties.
bool isTakenCommon(int code) {
    for (int c : {8, 6, 62, 420, 347, 370, 48, 60, 440, 67, 410})
        if (c == code) return true;
    return false;
}

// Groups of the entity part that a record kept as read gives to its entity
// (and the entity writes from its own properties).
bool isEntityCommon(int code) {
    switch (code) {
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 67:
    case 284:
    case 347:
    case 348:
    case 370:
    case 380:
    case 410:
    case 420:
    case 430:
    case 440:
        return true;
    default:
        return false;
    }
}

std::string hexOf(std::uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
    return buf;
}

// Whether a group's value is an integer.
bool isIntegerCode(int code) {
    const AcDb::DwgDataType t = acdbGroupCodeToType(code);
    return t == AcDb::kDwgInt8 || t == AcDb::kDwgInt16 || t == AcDb::kDwgInt32 || t == AcDb::kDwgInt64;
}

// Values of a class the suite keeps as read: group, and the value a save may
// leave out (nullptr: none).
struct KeptValue {
    const char* type;
    int code;
    const char* omitted;
};
const KeptValue kKeptValues[] = {
    {"INSERT", 41, "1"},        {"INSERT", 42, "1"},         {"INSERT", 43, "1"},        {"POLYLINE", 70, "0"},
    {"POLYLINE", 75, "0"},      {"VERTEX", 70, "0"},         {"VIEWPORT", 68, nullptr},  {"VIEWPORT", 69, nullptr},
    {"VIEWPORT", 90, "0"},      {"SPLINE", 44, nullptr},     {"DIMENSION", 10, nullptr}, {"DIMENSION", 20, nullptr},
    {"DIMENSION", 12, nullptr}, {"DIMENSION", 22, nullptr},  {"DIMENSION", 32, nullptr}, {"DIMENSION", 41, nullptr},
    {"DIMENSION", 71, nullptr}, {"DIMENSION", 72, nullptr},  {"DIMENSION", 280, nullptr},
};

// The types of the symbol tables' records.
bool isTableRecord(const std::string& type) {
    for (const char* t : {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"})
        if (type == t) return true;
    return false;
}

// Whether an integer group's value fits the 16 bits its code has (larger
// ones wrap as they are read: not kept).
bool fitsItsCode(int code, std::string_view v) {
    if (acdbGroupCodeToType(code) != AcDb::kDwgInt16) return true;
    double d = 0;
    return dxf::parseDouble(v, d) && d >= -32768 && d <= 32767;
}

// A value as compared: a number in its shortest form, text in upper case.
std::string canonical(std::string_view v) {
    double d = 0;
    if (!dxf::parseDouble(v, d)) return upper(v);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// Whether every group of `part` is in `whole` (as often).
bool within(const std::multimap<int, std::string>& part, const std::multimap<int, std::string>& whole) {
    std::multimap<int, std::string> left = whole;
    for (const auto& g : part) {
        auto [lo, hi] = left.equal_range(g.first);
        auto it = std::find_if(lo, hi, [&g](const auto& x) { return x.second == g.second; });
        if (it == hi) return false;
        left.erase(it);
    }
    return true;
}

// Bytes in a Windows code page as the C library reads them (an oracle of
// its own, apart from the suite's codec); false when they are not valid
// there or the library lacks the page.
bool libraryReads(unsigned page, const std::string& bytes, std::string& utf8) {
    const std::string name = "CP" + std::to_string(page);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = bytes, out(bytes.size() * 4 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool ok = iconv(cd, &from, &left, &to, &room) != static_cast<std::size_t>(-1) && left == 0;
    iconv_close(cd);
    if (ok) utf8.assign(out.data(), out.size() - room);
    return ok;
}

// Bytes in a Windows code page as a drawing of that page gives them: as the
// C library reads them, except that the five bytes page 1252 leaves
// undefined, which the library refuses, stand for the control characters of
// their own numbers (U+0081, U+008D, U+008F, U+0090, U+009D), as Windows and
// ezdxf read them.
bool inCodePage(unsigned page, const std::string& bytes, std::string& utf8) {
    if (page != 1252) return libraryReads(page, bytes, utf8);
    const auto undefined = [](unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; };
    std::string out, run, spelled;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        if (!end && !undefined(static_cast<unsigned char>(bytes[i]))) {
            run.push_back(bytes[i]);
            continue;
        }
        if (!run.empty()) {
            if (!libraryReads(page, run, spelled)) return false;
            out += spelled;
            run.clear();
        }
        if (end) break;
        out.push_back(static_cast<char>(0xC2)); // U+0080-U+00BF in UTF-8
        out.push_back(bytes[i]);
    }
    utf8 = out;
    return true;
}

bool isAscii(std::string_view v) {
    return std::none_of(v.begin(), v.end(), [](char c) { return (c & 0x80) != 0; });
}

// How the input's text is read: a file of a release before 2007 that names
// its code page is read as UTF-8 when every text of it that is not ASCII is
// valid UTF-8 and some text is not valid in the page; else each text in the
// page (`page`), a text not valid there but valid UTF-8 as UTF-8. Every
// other file reads text that is valid UTF-8 as UTF-8 (`utf8First`).
struct TextRule {
    bool utf8First = true;
    unsigned page = 0;
};
TextRule gRule;

// What the reader's report says it left out of the input (a value the
// suite's objects cannot hold is counted there, never dropped silently).
AcDbDxfReadReport gReport;

TextRule textRuleOf(std::string_view input) {
    dxf::Tokenizer tk(input.data(), input.size());
    dxf::Group g;
    std::string version, page, variable, section;
    bool sectionName = false;
    std::size_t values = 0; // of the header variable
    std::vector<std::string> texts;
    while (tk.next(g) == Acad::eOk) {
        if (sectionName) {
            section = std::string(trimmed(g.value));
            sectionName = false;
        }
        if (g.code == 0) sectionName = trimmed(g.value) == "SECTION";
        if (g.code == 9) {
            variable = upper(g.value);
            values = 0;
        } else if (section == "HEADER" && g.code != 0 && g.code != 999 && values++ == 0) {
            // (A variable's first value, whatever its code; one named
            // without its "$" is the one with it; a drawing without a
            // version is an older one.)
            if (variable == "$ACADVER" || variable == "ACADVER") version = upper(g.value);
            if (variable == "$DWGCODEPAGE" || variable == "DWGCODEPAGE") page = upper(g.value);
        }
        const bool read = section == "HEADER" || section == "TABLES" || section == "BLOCKS" || section == "ENTITIES" ||
                          section == "OBJECTS";
        // (The texts are values: a header variable's name, 9, is none.)
        if (read && g.code != 0 && g.code != 9 && g.code != 999 && acdbGroupCodeToType(g.code) == AcDb::kDwgText &&
            !isAscii(g.value))
            texts.emplace_back(unescaped(g.value));
    }
    TextRule rule;
    if (version >= "AC1021" || page.rfind("ANSI_", 0) != 0 || page.size() > 10) return rule;
    unsigned cp = 0;
    for (char c : page.substr(5)) {
        if (c < '0' || c > '9') return rule;
        cp = cp * 10 + static_cast<unsigned>(c - '0');
    }
    // A page the oracle cannot read, or one that does not spell ASCII as
    // ASCII (EBCDIC's, which no drawing names and the reader does not take
    // for a drawing's page), is none.
    std::string ascii, spelled;
    for (char c = ' '; c < 0x7F; ++c)
        ascii.push_back(c);
    if (!inCodePage(cp, ascii, spelled) || spelled != ascii) return rule;
    bool outside = false, allUtf8 = true;
    for (const std::string& t : texts) {
        allUtf8 = allUtf8 && platform::IsValidUtf8(t);
        outside = outside || !inCodePage(cp, t, spelled);
    }
    rule.utf8First = outside && allUtf8;
    rule.page = rule.utf8First ? 0 : cp;
    return rule;
}

// Whether the reader keeps a text value's bytes as they are (a save writes
// them back unchanged): UTF-8 where the file's text is read as UTF-8, else
// ASCII, and UTF-8 the page lacks (text in a code page is written as UTF-8,
// which the checks for replacement characters and of the code page cover).
bool keptAsIs(std::string_view v) {
    if (gRule.utf8First || isAscii(v)) return platform::IsValidUtf8(v);
    std::string spelled;
    return platform::IsValidUtf8(v) && !inCodePage(gRule.page, std::string(v), spelled);
}

// A value as a save writes a value it keeps as read: a control character
// held as it is (no value line of a save holds one) in the caret form.
std::string savedForm(std::string_view v) {
    std::string out;
    for (char c : v)
        if (static_cast<unsigned char>(c) < 0x20) {
            out.push_back('^');
            out.push_back(static_cast<char>(c + 64));
        } else {
            out.push_back(c);
        }
    return out;
}

// A kept group's value as a save writes it: a number of a numeric code as
// the reader takes it (the blanks and tabs around it are none of it), any
// other value in its saved form.
std::string keptForm(int code, std::string_view v) {
    switch (acdbGroupCodeToType(code)) {
    case AcDb::kDwgReal:
    case AcDb::kDwg3Real:
    case AcDb::kDwgInt8:
    case AcDb::kDwgInt16:
    case AcDb::kDwgInt32:
    case AcDb::kDwgInt64:
        return canonical(savedForm(trimmed(v)));
    default:
        return canonical(savedForm(v));
    }
}

// The groups from a record's embedded object ("101 Embedded Object") to its
// extended data, as a save writes them (texts as written, \U+ escapes
// included, a control character held as it is in the caret form). (A 101 group of another name is a damaged marker, which the
// reader takes as the subclass marker it stands for.)
// (Handle groups before the first subclass marker are the record's handle,
// see handleOf; text that is no UTF-8 is read in a code page and written as
// UTF-8, which the check for replacement characters covers.)
std::multimap<int, std::string> embeddedOf(const FileRecord& r) {
    std::multimap<int, std::string> out;
    bool in = false, head = true;
    for (const dxf::Group& g : r.groups) {
        if (g.code == 1001) break;
        head = head && g.code != 100;
        if (in && !(head && (g.code == 5 || g.code == 105)) && keptAsIs(g.value))
            out.emplace(g.code, keptForm(g.code, g.value));
        in = in || (g.code == 101 && trimmed(g.value) == "Embedded Object");
    }
    return out;
}

// A text's groups in its text part (AcDbText, and the entity part before
// it) and in its attribute part, before an embedded object; false when the
// record has not both markers.
bool subclassParts(const FileRecord& r, std::multimap<int, std::string>& text,
                   std::multimap<int, std::string>& attribute) {
    std::multimap<int, std::string>* part = &text;
    bool sawText = false, sawAttribute = false;
    for (const dxf::Group& g : classPart(r, false)) {
        if (g.code == 100) {
            std::string_view m = g.value;
            while (!m.empty() && (m.front() == ' ' || m.front() == '\t'))
                m.remove_prefix(1);
            while (!m.empty() && (m.back() == ' ' || m.back() == '\t' || m.back() == '\r'))
                m.remove_suffix(1);
            const bool isText = m == "AcDbText" || m == "AcDbEntity";
            const bool isAttribute = m == "AcDbAttribute" || m == "AcDbAttributeDefinition";
            sawText = sawText || m == "AcDbText";
            sawAttribute = sawAttribute || isAttribute;
            part = isText ? &text : isAttribute ? &attribute : nullptr;
            continue;
        }
        if (part) part->emplace(g.code, canonical(g.value));
    }
    return sawText && sawAttribute;
}

// A text's groups of its own parts, before an embedded object: the groups
// of a part of another class are not the text's; a TEXT's first three parts,
// an attribute's third (its attribute part) and an MTEXT's first two are
// its own whatever their markers say.
std::vector<dxf::Group> textParts(const FileRecord& r) {
    std::vector<dxf::Group> out;
    bool own = true;
    int parts = 0;
    for (const dxf::Group& g : classPart(r, false)) {
        if (g.code == 100) {
            const std::string m = upper(g.value);
            ++parts;
            own = r.type == "MTEXT"
                      ? m == "ACDBENTITY" || m == "ACDBMTEXT" || parts <= 2
                      : m == "ACDBENTITY" || m == "ACDBTEXT" || m == "ACDBMTEXT" || m == "ACDBATTRIBUTE" ||
                            m == "ACDBATTRIBUTEDEFINITION" || (r.type == "TEXT" && parts <= 3) ||
                            ((r.type == "ATTRIB" || r.type == "ATTDEF") && parts == 3);
            continue;
        }
        if (own) out.push_back(g);
    }
    return out;
}

// Whether the reader leaves a part of a text out (its part of another class
// than its own, as the reader names them, case and all), and the text's
// tag (an attribute's last 2 of its own parts; "" when none). The first two
// parts are the entity's and the text's unless a part named AcDbText came
// before; a TEXT's third is its own, and so is an attribute's third (its
// attribute part) unless its first was named AcDbText.
bool textPartLeftOut(const FileRecord& r, std::string& tag) {
    bool own = true, other = false, textSeen = false, textFirst = false;
    int parts = 0;
    const bool attribute = r.type == "ATTRIB" || r.type == "ATTDEF";
    tag.clear();
    for (const dxf::Group& g : classPart(r, false)) {
        if (g.code == 100) {
            const std::string_view m = trimmed(g.value);
            ++parts;
            textFirst = textFirst || (parts == 1 && m == "AcDbText");
            const bool named = m == "AcDbEntity" || m == "AcDbText" || m == "AcDbMText" || m == "AcDbAttribute" ||
                               m == "AcDbAttributeDefinition";
            own = named || (attribute ? (parts == 3 && !textFirst) || (parts <= 2 && !textSeen) : parts <= 3);
            textSeen = textSeen || m == "AcDbText";
            other = other || !own;
            continue;
        }
        if (own && g.code == 2) tag = trimmed(g.value);
    }
    return other;
}

bool sameNumber(std::string_view a, std::string_view b) {
    double x = 0, y = 0;
    return dxf::parseDouble(a, x) && dxf::parseDouble(b, y) && x == y;
}

// The alignment point groups (11, 21, 31) of a text's own text parts, as
// the reader names the parts: not those of its attribute part (an
// attribute's own, kept as read: one named so, or an attribute's third
// unless its first was named AcDbText) nor of a part of another class
// (left out: a TEXT's past its third, an attribute's past its second or
// after its text part).
std::vector<dxf::Group> alignmentGroups(const FileRecord& r) {
    std::vector<dxf::Group> out;
    const bool attribute = r.type == "ATTRIB" || r.type == "ATTDEF";
    bool textual = true, textSeen = false, textFirst = false;
    int parts = 0;
    for (const dxf::Group& g : classPart(r, false)) {
        if (g.code == 100) {
            const std::string_view m = trimmed(g.value);
            ++parts;
            textFirst = textFirst || (parts == 1 && m == "AcDbText");
            const bool attributeNamed = m == "AcDbAttribute" || m == "AcDbAttributeDefinition";
            const bool named = attributeNamed || m == "AcDbEntity" || m == "AcDbText" || m == "AcDbMText";
            const bool attributePart = attributeNamed || (attribute && !named && parts == 3 && !textFirst);
            const bool other = !named && !attributePart && (attribute ? parts > 2 || textSeen : parts > 3);
            textual = !attributePart && !other;
            textSeen = textSeen || m == "AcDbText";
            continue;
        }
        if (textual && (g.code == 11 || g.code == 21 || g.code == 31)) out.push_back(g);
    }
    return out;
}

// What of record `in` (read from the input) its saved record `out` lost; ""
// when nothing. `asRead`: the reader kept the record as it was read.
std::string lossOf(const FileRecord& in, const FileRecord& out, bool asRead) {
    // (A type is read by the rule for text: kept as it is, or read in the
    // drawing's page and saved as what the page gives; one in neither, no
    // UTF-8, the check for replacement characters covers.)
    if (keptAsIs(in.type)) {
        if (out.type != in.type) return "its type became " + out.type;
    } else if (std::string spelled; gRule.page != 0 && inCodePage(gRule.page, in.type, spelled) &&
                                    out.type != spelled) {
        return "its type became " + out.type + ", not " + spelled + " of code page " + std::to_string(gRule.page);
    }
    const std::vector<dxf::Group> inPart = classPart(in, true), outPart = classPart(out, true);
    // Binary chunks: of records kept as read and of block records (their
    // preview), and in extended data.
    // (A record kept as read saves the groups its input held after its
    // extended data before it, in their order.)
    std::vector<dxf::Group> inKept = inPart;
    if (asRead) {
        const std::vector<dxf::Group> xdata = xdataPart(in);
        for (const dxf::Group& g : xdata)
            if (g.code < 1000) inKept.push_back(g);
    }
    std::string a, b;
    if (asRead || in.type == "BLOCK_RECORD")
        for (int code = 310; code <= 319; ++code)
            if (bytesOf(inKept, code, a) && (bytesOf(outPart, code, b), a != b))
                return "its binary chunks " + std::to_string(code) + " changed";
    if (bytesOf(xdataPart(in), 1004, a) && (bytesOf(xdataPart(out), 1004, b), a != b))
        return "its extended data's binary chunks changed";
    // Text positions (of the text's own parts: the groups of a part of
    // another class are not the text's; a TEXT's first three parts and an
    // MTEXT's first two are its own whatever their markers say).
    if (in.type == "TEXT" || in.type == "MTEXT" || in.type == "ATTRIB" || in.type == "ATTDEF") {
        const std::vector<dxf::Group> inText = textParts(in), outText = textParts(out);
        double v = 0;
        bool single = true;
        for (int code : {10, 20, 30})
            if (countOf(inText, code) > 1 ||
                (countOf(inText, code) == 1 && !dxf::parseDouble(firstOf(inText, code)->value, v)))
                single = false;
        // (The point as the reader takes it: a y right after its x, a z
        // right after its y; one elsewhere is no point's, left out and
        // reported.)
        const std::vector<dxf::Group> all = classPart(in, false);
        std::size_t axes = 0;
        if (single && countOf(inText, 10) == 1 && countOf(inText, 20) == 1)
            for (std::size_t k = 0; k + 1 < all.size() && axes == 0; ++k)
                if (all[k].code == 10 && all[k].value == firstOf(inText, 10)->value && all[k + 1].code == 20 &&
                    all[k + 1].value == firstOf(inText, 20)->value)
                    axes = k + 2 < all.size() && all[k + 2].code == 30 && countOf(inText, 30) == 1 &&
                                   all[k + 2].value == firstOf(inText, 30)->value
                               ? 3
                               : countOf(inText, 30) == 0 ? 3 : 2;
        if (axes > 0)
            for (int code : {10, 20, 30}) {
                if (code == 30 && axes < 3) break;
                const dxf::Group* i = firstOf(inText, code);
                const dxf::Group* o = firstOf(outText, code);
                const std::string_view iv = i ? i->value : "0", ov = o ? o->value : "0";
                if (!sameNumber(iv, ov))
                    return "its position's " + std::to_string(code) + " " + std::string(iv) + " became " +
                           std::string(ov);
            }
    }
    // A text whose own parts give no alignment point stands at its
    // insertion point: a save that writes one writes that point (another
    // reader takes the insertion point where a file gives none).
    if (!asRead && (in.type == "TEXT" || in.type == "ATTRIB" || in.type == "ATTDEF") &&
        alignmentGroups(in).empty()) {
        const std::vector<dxf::Group> inText = textParts(in), saved = alignmentGroups(out);
        const std::vector<dxf::Group> all = classPart(in, false);
        // (Where the file's point is one, its axes following each other.)
        for (std::size_t k = 0; k + 1 < all.size() && !saved.empty(); ++k) {
            if (all[k].code != 10 || all[k + 1].code != 20 || countOf(inText, 10) != 1 ||
                firstOf(inText, 10)->value != all[k].value || countOf(inText, 20) != 1 || countOf(inText, 30) > 1)
                continue;
            const std::string_view z = k + 2 < all.size() && all[k + 2].code == 30 ? all[k + 2].value : "0";
            if (countOf(inText, 30) == 1 && z != firstOf(inText, 30)->value) break;
            const std::string_view at[] = {all[k].value, all[k + 1].value, z};
            for (int axis = 0; axis < 3; ++axis) {
                const dxf::Group* o = firstOf(saved, 11 + 10 * axis);
                if (!sameNumber(at[axis], o ? o->value : "0"))
                    return "its alignment point's " + std::to_string(11 + 10 * axis) + " became " +
                           (o ? std::string(o->value) : std::string("none")) +
                           " where the file gives none (its insertion point's is " + std::string(at[axis]) + ")";
            }
            break;
        }
    }
    // An insert keeps the name of the block it names, as written also
    // where the drawing defines no such block (names compare in any ASCII
    // case; a name with escapes is read by their rules, and one of a
    // reserved block, "*...", may be numbered anew; a control character is
    // saved as DXF escapes it, "^I" for a tab).
    if (const std::vector<dxf::Group> inGroups = classPart(in, false), outGroups = classPart(out, false);
        !asRead && in.type == "INSERT" && countOf(inGroups, 2) == 1) {
        const std::string_view name = trimmed(firstOf(inGroups, 2)->value);
        const dxf::Group* o = firstOf(outGroups, 2);
        if (!name.empty() && name.front() != '*' && keptAsIs(name) &&
            name.find_first_of("\\^") == std::string_view::npos && (o == nullptr || upper(unescaped(o->value)) != upper(name)))
            return "its block name " + std::string(name) + " became " + (o ? std::string(o->value) : std::string("none"));
    }
    // An embedded object (of a multiline text or attribute, and of a
    // record kept as read; in a record of another kind it is not the
    // record's, and is left out: an XRECORD's data ends where one begins,
    // as other readers take it, and a plain TEXT has none).
    const bool embeds = in.type == "MTEXT" || in.type == "ATTRIB" || in.type == "ATTDEF";
    const bool xrecord = in.type == "XRECORD", cutOff = xrecord || in.type == "TEXT";
    if ((embeds || (asRead && !xrecord)) && !within(embeddedOf(in), embeddedOf(out)))
        return "its embedded object lost groups";
    if (cutOff && !asRead && classPart(in, false).size() < inPart.size() && gReport.leftOut == 0)
        return "its groups from an embedded object on were left out without a report";
    // A text's part of another class than its own is left out and
    // reported; an attribute's tag, of its attribute part whatever that
    // part's marker says, is kept.
    if (!asRead && (in.type == "TEXT" || in.type == "ATTRIB" || in.type == "ATTDEF")) {
        std::string tag, savedTag;
        if (textPartLeftOut(in, tag) && gReport.leftOut == 0)
            return "its part of another class was left out without a report";
        textPartLeftOut(out, savedTag);
        // (A control character in it is saved as DXF escapes it, "^N"; one
        // with a blank is no tag an attribute holds: left out, and
        // reported.)
        if (in.type != "TEXT" && !tag.empty() && keptAsIs(tag) && tag.find_first_of("\\^") == std::string::npos &&
            unescaped(savedTag) != tag && !(tag.find(' ') != std::string::npos && gReport.leftOut > 0))
            return "its tag " + tag + " became " + savedTag;
    }
    // An LWPOLYLINE's common groups are its entity part's (one named so, or
    // its first unless named as the polyline's): one in another part is left
    // out and reported.
    if (!asRead && in.type == "LWPOLYLINE") {
        bool entityPart = true;
        int parts = 0;
        for (const dxf::Group& g : classPart(in, false)) {
            if (g.code == 100) {
                const std::string_view m = trimmed(g.value);
                entityPart = m == "AcDbEntity" || (++parts == 1 && m != "AcDbPolyline");
                continue;
            }
            if (!entityPart && isTakenCommon(g.code) && gReport.leftOut == 0)
                return "its group " + std::to_string(g.code) + " outside its entity part was left out without a report";
        }
    }
    // A record kept as read has the layer and colour of its head and its
    // AcDbEntity part before its extended data, where its save writes them:
    // groups after its extended data are never its layer or colour. (An
    // object has none: an XRECORD's data is values, and ends where an
    // embedded object begins; another object's groups are its own.)
    if (asRead && in.entity) {
        auto common = [](const FileRecord& r, int code) {
            bool entityPart = true;
            std::string v = code == 8 ? "0" : "256";
            for (const dxf::Group& g : r.groups) {
                if (g.code == 1001) break;
                if (g.code == 100)
                    entityPart = trimmed(g.value) == "AcDbEntity";
                else if (entityPart && g.code == code)
                    v = canonical(trimmed(unescaped(g.value)));
            }
            return v;
        };
        for (int code : {8, 62})
            if (const std::string a = common(in, code), b = common(out, code); keptAsIs(a) && a != b)
                return "its group " + std::to_string(code) + " " + a + " became " + b;
    }
    // An attribute's own part: its 71 (single or multiline), 72 and 11 stay
    // there and are not the text part's.
    if (in.type == "ATTRIB" || in.type == "ATTDEF") {
        std::multimap<int, std::string> inText, inOwn, outText, outOwn;
        const bool parts = subclassParts(in, inText, inOwn);
        subclassParts(out, outText, outOwn);
        if (parts) {
            auto own = [](const std::multimap<int, std::string>& m) {
                std::multimap<int, std::string> o;
                for (const auto& [code, value] : m)
                    if (code == 71 || code == 72 || code == 11 || code == 21 || code == 31) o.emplace(code, value);
                return o;
            };
            if (!within(own(inOwn), own(outOwn))) return "its attribute part lost its 71, 72 or 11";
            auto generation = [](const std::multimap<int, std::string>& m, long long& flags) {
                flags = 0;
                if (m.count(71) > 1) return false;
                auto it = m.find(71);
                double d = 0;
                if (it == m.end()) return true;
                if (!dxf::parseDouble(it->second, d) || !(d >= -32768 && d <= 32767)) return false;
                flags = static_cast<long long>(d) & 6;
                return true;
            };
            long long a = 0, b = 0;
            if (generation(inText, a) && (generation(outText, b), a != b))
                return "its text generation flags " + std::to_string(a) + " became " + std::to_string(b);
        }
    }
    // The groups of a record kept as read: all but its handle (5, or 105,
    // which is compared by the key), references (which follow objects that
    // had to get other handles), what its entity part took (a save may add
    // the groups its class always writes) and text that is no UTF-8 (read in
    // a code page: the save writes it as UTF-8, and the check for
    // replacement characters covers it).
    // Texts as written, caret escapes included (a control character held
    // as it is: in the caret form). An XRECORD's data holds no group of a
    // code DXF does not define: the reader leaves those out and reports them.
    if (asRead) {
        // (An XRECORD holds its data as values: an integer written as a
        // real is its whole part, as ezdxf reads it too; one past its
        // code's width is left out, and reported.)
        auto fits = [](int code, std::string_view v) {
            const AcDb::DwgDataType t = acdbGroupCodeToType(code);
            long long i = 0;
            if (!dxf::parseInt(trimmed(v), i)) return true;
            if (t == AcDb::kDwgInt8 || t == AcDb::kDwgInt16) return i >= -32768 && i <= 32767;
            return t != AcDb::kDwgInt32 || (i >= -2147483648LL && i <= 2147483647LL);
        };
        if (xrecord && gReport.leftOut == 0)
            for (const dxf::Group& g : classPart(in, false)) {
                if (!fits(g.code, g.value))
                    return "its group " + std::to_string(g.code) + " " + std::string(g.value) +
                           " past its code's width was left out without a report";
                // (A negative code names what a session holds only.)
                if (g.code < 0)
                    return "its group " + std::to_string(g.code) +
                           " of a session was left out without a report";
            }
        // (An XRECORD's texts are values too: their caret escapes read as
        // what they stand for, a caret of its own saved as "^ ".)
        auto form = [xrecord](int code, std::string_view v) {
            long long i = 0;
            if (xrecord && isIntegerCode(code) && dxf::parseInt(trimmed(v), i)) return std::to_string(i);
            if (xrecord && acdbGroupCodeToType(code) == AcDb::kDwgText) return canonical(unescaped(v));
            return keptForm(code, v);
        };
        auto groups = [xrecord, &form, &fits](const std::vector<dxf::Group>& gs) {
            std::multimap<int, std::string> m;
            for (const dxf::Group& g : gs)
                if (g.code != 5 && g.code != 105 && g.code != 100 && !isReference(g.code) &&
                    !isEntityCommon(g.code) && keptAsIs(g.value) &&
                    !(xrecord && (g.code < 0 ||
                                  (g.code != 999 && acdbGroupCodeToType(g.code) == AcDb::kDwgNotRecognized) ||
                                  !fits(g.code, g.value))))
                    m.emplace(g.code, form(g.code, g.value));
            return m;
        };
        if (!within(groups(xrecord ? classPart(in, false) : inPart), groups(outPart)))
            return "it lost groups";
    }
    // A text's or extended data's form written with escapes (\U+..., \M+...)
    // belongs to the value written so: a value of the save in such a form
    // was written so in the record's group of its code (an MTEXT's text in
    // its 3 and 1 groups, joined).
    {
        // (A value in such a form holds an escape that decodes: a damaged
        // one, "\U+0", reads as it is written.)
        auto escaped = [](std::string_view v, bool formatted = false) {
            std::wstring w = dxf::toWide(v), decoded = w;
            dxf::decodeCharEscapes(decoded, formatted);
            return decoded != w;
        };
        // (The input's value as the save spells it: UTF-8 as it is, else
        // in the page the file names; in neither it is not compared.)
        auto writtenSo = [](std::string_view in, std::string_view saved) {
            std::string spelled = unescaped(in);
            if (!keptAsIs(in) && (gRule.page == 0 || !inCodePage(gRule.page, unescaped(in), spelled)))
                return true;
            return spelled == unescaped(saved);
        };
        const bool mtext = in.type == "MTEXT";
        for (const dxf::Group& o : out.groups) {
            if (!((o.code == 1 && !mtext) || (o.code >= 1000 && o.code <= 1009)) || !escaped(o.value)) continue;
            if (std::none_of(in.groups.begin(), in.groups.end(),
                             [&](const dxf::Group& i) { return i.code == o.code && writtenSo(i.value, o.value); }))
                return "its group " + std::to_string(o.code) + " " + std::string(o.value) +
                       " was not written so";
        }
        auto textOf = [](const FileRecord& r) {
            std::string t;
            for (const dxf::Group& g : textParts(r))
                if (g.code == 3 || g.code == 1) t += g.value;
            return t;
        };
        if (mtext && escaped(textOf(out), true) && !writtenSo(textOf(in), textOf(out)))
            return "its text " + textOf(out) + " was not written so";
    }
    // An MTEXT's text is cut into its groups between escapes, which readers
    // decode group by group.
    if (in.type == "MTEXT")
        for (const dxf::Group& o : out.groups) {
            if (o.code != 3) continue; // (the groups before the last, 1)
            const std::string u = upper(o.value);
            for (std::size_t at = u.find('\\'); at != std::string::npos; at = u.find('\\', at + 1))
                if (at + 2 < u.size() && u[at + 2] == '+' && (u[at + 1] == 'U' || u[at + 1] == 'M') &&
                    at + (u[at + 1] == 'U' ? 7 : 8) > u.size())
                    return "its text is cut inside the escape " + std::string(o.value.substr(at));
        }
    const std::vector<dxf::Group> inText = classPart(in, false), outText = classPart(out, false);
    // A table record's name, as written (blanks and characters outside the
    // naming rule included) when it is UTF-8 and holds no escapes; names of
    // the reserved kind ("*...") may be numbered.
    // A control character is saved as DXF escapes it ("^E" for 5).
    if (isTableRecord(in.type) && countOf(inText, 2) == 1) {
        const std::string_view name = firstOf(inText, 2)->value;
        const dxf::Group* o = firstOf(outText, 2);
        if (!name.empty() && name.front() != '*' && keptAsIs(name) &&
            name.find_first_of("\\^") == std::string_view::npos && (o == nullptr || unescaped(o->value) != name))
            return "its name " + std::string(name) + " became " + (o ? std::string(o->value) : std::string("none"));
    }
    // A table's head holds no colour and no record's subclass: a damaged
    // file's record whose 0 group was lost, its groups in the head, is left
    // out and reported (other readers do not read those groups either).
    if (in.tableHead) {
        bool foreign = countOf(inText, 62) > 0 || countOf(inText, 420) > 0;
        for (const dxf::Group& g : inText)
            if (g.code == 100 && upper(g.value) != "ACDBSYMBOLTABLE" && upper(g.value) != "ACDBDIMSTYLETABLE")
                foreign = true;
        if (foreign && gReport.leftOut == 0)
            return "its head held another record's groups, left out without a report";
    }
    // A colour index beside a true colour: both as read (of a record that
    // has a colour: of the symbol tables' records only a layer has one).
    const bool coloured = !isTableRecord(in.type) || upper(in.type) == "LAYER";
    if (!in.tableHead && coloured && countOf(inText, 62) == 1 && countOf(inText, 420) == 1) {
        double index = 0, rgb = 0;
        if (dxf::parseDouble(firstOf(inText, 62)->value, index) && std::fabs(index) >= 1 && std::fabs(index) <= 255 &&
            index == std::floor(index) && dxf::parseDouble(firstOf(inText, 420)->value, rgb) && rgb >= 0 &&
            rgb <= 0xFFFFFF && rgb == std::floor(rgb))
            for (int code : {62, 420}) {
                const dxf::Group* o = firstOf(outText, code);
                if (o == nullptr || !sameNumber(firstOf(inText, code)->value, o->value))
                    return "its colour group " + std::to_string(code) + " " + std::string(firstOf(inText, code)->value) +
                           " became " + (o ? std::string(o->value) : std::string("none"));
            }
    }
    // A spline's flags (those DXF defines), knots, weights and control
    // points as read, irregular ones included.
    if (in.type == "SPLINE" && !asRead && countOf(inText, 10) > 0) {
        const dxf::Group* flags = firstOf(inText, 70);
        double f = 0;
        if (countOf(inText, 70) == 1 && dxf::parseDouble(flags->value, f) && f >= 0 && f <= 4095 &&
            f == std::floor(f) && (firstOf(outText, 70) == nullptr || !sameNumber(flags->value, firstOf(outText, 70)->value)))
            return "its flags " + std::string(flags->value) + " changed";
        std::vector<int> codes = {40, 41};
        // (A y or z is its x's when it follows that x before the next x or
        // subclass marker, as the reader orders the axes; one that is no
        // x's is no point's: left out, and reported.)
        std::vector<bool> taken(inText.size(), false);
        for (std::size_t i = 0; i < inText.size(); ++i) {
            if (inText[i].code != 10) continue;
            for (int axis : {20, 30})
                for (std::size_t j = i + 1; j < inText.size(); ++j) {
                    const int c = inText[j].code;
                    if (c == 10 || c == 100 || c == 101) break;
                    if (c == axis && !taken[j]) {
                        taken[j] = true;
                        break;
                    }
                }
        }
        bool lone = false;
        for (std::size_t i = 0; i < inText.size(); ++i)
            lone = lone || ((inText[i].code == 20 || inText[i].code == 30) && !taken[i]);
        if (lone && gReport.leftOut == 0)
            return "its control point's y or z without its x was left out without a report";
        if (!lone && countOf(inText, 10) == countOf(inText, 20) && countOf(inText, 10) == countOf(inText, 30))
            codes.insert(codes.end(), {10, 20, 30});
        for (int code : codes) {
            std::vector<std::string> a, b;
            for (const dxf::Group& g : inText)
                if (g.code == code) a.push_back(canonical(g.value));
            for (const dxf::Group& g : outText)
                if (g.code == code) b.push_back(canonical(g.value));
            if (a != b) return "its groups " + std::to_string(code) + " changed";
        }
    }
    // A layer's frozen and locked flags (1, 4: those a layer holds).
    if (in.type == "LAYER" && countOf(inText, 70) == 1) {
        long long a = 0, b = 0;
        const dxf::Group* o = firstOf(outText, 70);
        if (fitsItsCode(70, firstOf(inText, 70)->value) && dxf::parseInt(firstOf(inText, 70)->value, a) &&
            (o == nullptr || !dxf::parseInt(o->value, b) || (a & 5) != (b & 5)))
            return "its flags " + std::string(firstOf(inText, 70)->value) + " became " +
                   (o ? std::string(o->value) : std::string("none"));
    }
    // Values the suite keeps as read. A point's y or z with no x before
    // it (a damaged file's point that lost its x) is no point's: left out,
    // and reported.
    for (const KeptValue& k : kKeptValues) {
        if (in.type != k.type) continue;
        double v = 0;
        if (countOf(inText, k.code) != 1 || !dxf::parseDouble(firstOf(inText, k.code)->value, v)) continue;
        if (!fitsItsCode(k.code, firstOf(inText, k.code)->value)) continue;
        if (k.code >= 20 && k.code < 40) {
            // (A z needs its y before it, and that y its x.)
            const dxf::Group* at = firstOf(inText, k.code);
            bool yBefore = false, xBefore = false;
            for (const dxf::Group& g : inText) {
                if (&g == at) break;
                xBefore = xBefore || g.code == (k.code < 30 ? k.code - 10 : k.code - 20);
                yBefore = yBefore || (xBefore && g.code == k.code - 10);
            }
            if (!(k.code < 30 ? xBefore : yBefore)) {
                // (A record kept as read writes it back as read.)
                const dxf::Group* o = firstOf(outText, k.code);
                if (asRead && o != nullptr && sameNumber(at->value, o->value)) continue;
                if (gReport.leftOut == 0)
                    return "its group " + std::to_string(k.code) +
                           " without its x was left out without a report";
                continue;
            }
            // (A point given twice is its last, as the reader takes it:
            // the y of the one before is not compared.)
            if (countOf(inText, k.code < 30 ? k.code - 10 : k.code - 20) != 1) continue;
        } else if (k.code >= 10 && k.code < 20) {
            // (A point's x whose y does not follow it is no point's where
            // the reader says it left something out: a reading that takes
            // it, a y from elsewhere, keeps it.)
            const dxf::Group* at = firstOf(inText, k.code);
            if ((at + 1 == inText.data() + inText.size() || at[1].code != k.code + 10) &&
                gReport.leftOut != 0)
                continue;
        }
        const dxf::Group* o = firstOf(outText, k.code);
        const std::string_view iv = firstOf(inText, k.code)->value;
        // (An integer written as a real is its whole part, as the reader
        // and ezdxf take it.)
        auto same = [integer = isIntegerCode(k.code)](std::string_view a, std::string_view b) {
            long long i = 0, j = 0;
            if (integer) return dxf::parseInt(a, i) && dxf::parseInt(b, j) && i == j;
            return sameNumber(a, b);
        };
        if (o ? !same(iv, o->value) : !(k.omitted && same(iv, k.omitted)))
            return "its group " + std::to_string(k.code) + " " + std::string(iv) + " became " +
                   (o ? std::string(o->value) : std::string("none"));
    }
    return "";
}

// What the reader made of the record of handle h: nothing (it left the
// record out), an object, or an object that keeps the record as it was
// read (a raw record or proxy, an XRECORD).
enum class Made { kNothing, kObject, kAsRead };
Made madeOf(AcDbDatabase* db, std::uint64_t h) {
    AcDbObjectId id;
    if (db->getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk || id.isNull()) return Made::kNothing;
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead, true) != Acad::eOk) return Made::kNothing;
    const bool asRead = o->isKindOf(AcDbProxyObject::desc()) || o->isKindOf(AcDbProxyEntity::desc()) ||
                        o->isKindOf(AcDbXrecord::desc());
    o->close();
    return asRead ? Made::kAsRead : Made::kObject;
}

// Whether the reader made the record of handle h: an object of its type,
// or one that keeps it as read.
bool madeAs(AcDbDatabase* db, std::uint64_t h, const std::string& type) {
    const Made made = madeOf(db, h);
    if (made != Made::kObject) return made == Made::kAsRead;
    AcDbObjectId id;
    AcDbObject* o = nullptr;
    if (db->getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk ||
        acdbOpenObject(o, id, AcDb::kForRead, true) != Acad::eOk)
        return false;
    const wchar_t* name = o->isA()->dxfName();
    std::string n;
    for (; name && *name; ++name)
        n.push_back(static_cast<char>(*name));
    o->close();
    return upper(n) == type;
}

// Whether a VERTEX is the vertex of another kind of polyline than the one it
// follows (whose POLYLINE a damaged file lacks): by its flags (70: 32 a 3-D
// polyline's, 64 a mesh's, 128 a polyface's) that its polyline's kind (by
// its flags: 16 a mesh, 64 a polyface, 8 a 3-D polyline, else 2-D) does not
// have. The reader leaves such a vertex out; any other vertex of a polyline
// it reads is that polyline's, in whatever case the POLYLINE is written.
bool foreignVertex(const FileRecord& vertex) {
    long long kind = 0, flags = 0;
    for (const dxf::Group& g : vertex.parentGroups)
        if (g.code == 70) dxf::parseInt(trimmed(g.value), kind);
    for (const dxf::Group& g : vertex.groups)
        if (g.code == 70) dxf::parseInt(trimmed(g.value), flags);
    const long long foreign = (kind & 16) ? 32 | 128 : (kind & 64) ? 32 : (kind & 8) ? 64 | 128 : 32 | 64 | 128;
    return (flags & foreign) != 0;
}

// What the first save lost of the records read: "" when nothing. A record
// the reader left out (by its rules: a number that is not finite, a circle
// without a radius, damage at the end, a table record without a name, a
// vertex of no polyline ...) is not looked for, and the ends of blocks and
// vertex lists (BLOCK, ENDBLK, SEQEND: no objects of their own) are written
// with handles of the save's.
std::string firstSaveLoss(std::string_view input, const std::string& saved, AcDbDatabase* db) {
    Records read, back;
    std::uint64_t unfinished = 0;
    recordsOf(input, read, &unfinished);
    if (!recordsOf(saved, back)) return "the save does not read as records";
    // The record a damaged file ends in is not whole: nothing is made of it
    // (the objects a reader makes for what the file lacks are of other
    // types).
    if (auto it = read.find(unfinished);
        unfinished != 0 && it != read.end() && !it->second.repeated && madeAs(db, unfinished, it->second.type))
        return "record " + hexOf(unfinished) + " (" + it->second.type + "), which the file ends in, is read";
    for (const auto& [h, in] : read) {
        if (in.repeated || in.orphan || h > (std::uint64_t(1) << 60) || h == unfinished) continue;
        if (in.type == "BLOCK" || in.type == "ENDBLK" || in.type == "SEQEND") continue;
        const Made made = madeOf(db, h);
        // (A polyline whose handle another record has too is not found by
        // it: the object of that handle may be the other's.)
        if (made == Made::kNothing && in.type == "VERTEX" && in.parentType == "POLYLINE" && in.parent != 0 &&
            gReport.refused == 0 && read.count(in.parent) && !read.at(in.parent).repeated &&
            madeOf(db, in.parent) == Made::kObject && madeAs(db, in.parent, "POLYLINE") && !foreignVertex(in))
            return "vertex " + hexOf(h) + " of polyline " + hexOf(in.parent) + " is lost";
        if (made == Made::kNothing) continue;
        auto it = back.find(h);
        if (it == back.end()) return "record " + hexOf(h) + " (" + in.type + ") is lost";
        const FileRecord& out = it->second;
        const std::string loss = lossOf(in, out, made == Made::kAsRead);
        if (!loss.empty()) return "record " + hexOf(h) + " (" + in.type + "): " + loss;
        // A record is read as its type in upper case, in which the save
        // writes it (a record kept as read keeps its type as written, but
        // for a polyline's and its vertices', which DXF's readers take by
        // it).
        if ((made == Made::kObject || in.type == "POLYLINE" || (in.type == "VERTEX" && in.parent != 0)) &&
            keptAsIs(in.written) && out.written != out.type)
            return "record " + hexOf(h) + " (" + in.type + ") is saved as " + out.written;
        // A vertex or an attribute stays in the sequence of the polyline or
        // insert it follows (in whatever case their types are written).
        if (auto p = read.find(in.parent); in.parent != 0 && p != read.end() && !p->second.repeated &&
                                           madeOf(db, in.parent) != Made::kNothing && out.parent != in.parent)
            return "record " + hexOf(h) + " (" + in.type + ") of " + hexOf(in.parent) + " is saved " +
                   (out.parent != 0 ? "in the sequence of " + hexOf(out.parent) : std::string("outside its sequence"));
        // An insert of a block the save does not define names a block the
        // file does not define either: the open's report counts it.
        if (in.type == "INSERT" && made == Made::kObject && gReport.undefinedBlockReferences == 0) {
            const std::vector<dxf::Group> groups = classPart(out, false);
            const dxf::Group* name = firstOf(groups, 2);
            if (name != nullptr && !trimmed(name->value).empty() &&
                std::none_of(back.begin(), back.end(), [&](const auto& b) {
                    if (b.second.type != "BLOCK") return false;
                    const std::vector<dxf::Group> block = classPart(b.second, false);
                    const dxf::Group* n = firstOf(block, 2);
                    return n != nullptr && upper(unescaped(n->value)) == upper(unescaped(name->value));
                }))
                return "record " + hexOf(h) + " (INSERT) names the block " + std::string(name->value) +
                       ", which the save does not define, and the open's report does not count it";
        }
    }
    return "";
}

// Text of a file read in the code page it names (see textRuleOf) is saved
// as that page spells it: a TEXT's string and an entity's layer name (text
// that would also be valid UTF-8 included). "" when so, or when the file's
// text is not read in a page.
std::string codePageFault(std::string_view input, const std::string& saved) {
    if (gRule.page == 0) return "";
    Records read, back;
    recordsOf(input, read);
    if (!recordsOf(saved, back)) return "";
    std::string spelled;
    for (const auto& [h, in] : read) {
        // (The ends of blocks and vertex lists have no objects of their
        // own: a save writes them anew, see firstSaveLoss.)
        if (in.repeated || in.orphan || in.type == "BLOCK" || in.type == "ENDBLK" || in.type == "SEQEND") continue;
        auto it = back.find(h);
        if (it == back.end() || it->second.type != in.type) continue;
        for (int code : {1, 8}) {
            // (An object has no layer: its 8 is one of its own groups.)
            if ((code == 1 && in.type != "TEXT") || (code == 8 && !in.entity)) continue;
            // (The last of the entity's and the text's own parts, as the
            // reader takes them: the groups of a part of another class are
            // not the text's; a TEXT's first three parts are its own
            // whatever their markers say, and so is a part named as a
            // multiline text's. The entities ezdxf reads from all
            // their parts alike, a LINE, CIRCLE, ARC, POINT, INSERT and the
            // texts, take their layer from their last 8 wherever it
            // stands, as the reader takes it, in any case of their types.)
            const std::string& w = in.type;
            const bool anywhere =
                code == 8 && (w == "LINE" || w == "CIRCLE" || w == "ARC" || w == "POINT" || w == "INSERT" ||
                              w == "TEXT" || w == "ATTRIB" || w == "ATTDEF");
            auto taken = [code, anywhere](const FileRecord& r) -> const dxf::Group* {
                bool own = true;
                int parts = 0;
                const dxf::Group* found = nullptr;
                for (const dxf::Group& x : r.groups) {
                    // (An embedded object's groups are not the record's.)
                    if (x.code == 1001 || (x.code == 101 && trimmed(x.value) == "Embedded Object")) break;
                    if (x.code == 100) {
                        ++parts;
                        // (An MTEXT's layer is its entity part's: its first
                        // part's whatever its marker, not its text part's.)
                        own = upper(x.value) == "ACDBENTITY" ||
                              (r.type == "MTEXT"
                                   ? parts == 1 && upper(x.value) != "ACDBMTEXT"
                                   : upper(x.value) == "ACDBTEXT" || upper(x.value) == "ACDBMTEXT" ||
                                         (r.type == "TEXT" && parts <= 3));
                    }
                    if (x.code == code && (own || anywhere)) found = &x;
                }
                return found;
            };
            const dxf::Group* a = taken(in);
            const dxf::Group* b = taken(it->second);
            if (a == nullptr || b == nullptr || trimmed(a->value).empty()) continue;
            const std::string want = code == 8 ? std::string(trimmed(unescaped(a->value))) : unescaped(a->value);
            if (!inCodePage(gRule.page, want, spelled)) continue;
            const std::string got = code == 8 ? std::string(trimmed(unescaped(b->value))) : unescaped(b->value);
            if (got != spelled)
                return "record " + hexOf(h) + " (" + in.type + "): group " + std::to_string(code) + " \"" + got +
                       "\" is not \"" + spelled + "\" of code page " + std::to_string(gRule.page);
        }
    }
    return "";
}

// Whether the saved text's entity sections (BLOCKS, ENTITIES) are laid out
// as DXF: a POLYLINE, and an INSERT that says attributes follow (66 1), is
// followed by its VERTEX or ATTRIB records and a SEQEND, and those appear
// nowhere else. "" when so.
std::string structureFault(const std::string& saved) {
    dxf::Tokenizer tk(saved.data(), saved.size());
    dxf::Group g;
    std::string type, open; // the record being read; the sequence it is in
    bool follows = false;   // the record being read says others follow it
    bool entities = false, namePending = false;
    auto ended = [&]() -> std::string {
        // The record before a 0 group is whole: where does it leave the
        // sequence?
        if (type == "POLYLINE" || (type == "INSERT" && follows)) {
            if (!open.empty()) return type + " inside the " + open + "'s sequence";
            open = type;
        } else if (type == "VERTEX" || type == "ATTRIB") {
            if (open != (type == "VERTEX" ? "POLYLINE" : "INSERT")) return type + " outside a sequence of its kind";
        } else if (type == "SEQEND") {
            if (open.empty()) return "SEQEND outside a sequence";
            open.clear();
        } else if (!type.empty() && !open.empty()) {
            return "the " + open + "'s sequence not ended by a SEQEND before " + type;
        }
        return "";
    };
    while (tk.next(g) == Acad::eOk) {
        if (namePending) {
            const std::string n = upper(g.value);
            entities = g.code == 2 && (n == "BLOCKS" || n == "ENTITIES");
            namePending = false;
            continue;
        }
        if (g.code == 0) {
            if (std::string why = ended(); !why.empty()) return why;
            // (Types in their case, as ezdxf takes them: "VERtEX" is no
            // VERTEX.)
            type = std::string(trimmed(g.value));
            follows = false;
            if (type == "SECTION" || type == "ENDSEC" || type == "EOF" || type == "BLOCK" || type == "ENDBLK") {
                if (!open.empty()) return "the " + open + "'s sequence not ended by a SEQEND before " + type;
                namePending = type == "SECTION";
                type.clear();
            } else if (!entities) {
                type.clear();
            }
        } else if (g.code == 66) {
            long long v = 0;
            follows = dxf::parseInt(g.value, v) && v == 1;
        }
    }
    return "";
}

// Types of entities and of objects as ezdxf (the independent reader of our
// saves) knows them: a record of one of these types, or an unknown one
// without an AcDbEntity part, is an object to it (which it leaves out of a
// block or the entities), one of the others an entity (left out of the
// OBJECTS section).
bool isKnownObjectType(const std::string& type) {
    static const char* const kTypes[] = {
        "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "DGNDEFINITION", "DICTIONARY",     "DICTIONARYVAR",
        "DWFDEFINITION",       "FIELDLIST",       "GEODATA",       "GROUP",          "IDBUFFER",
        "IMAGEDEF",            "IMAGEDEF_REACTOR", "LAYER_FILTER", "LAYOUT",         "MATERIAL",
        "MLEADERSTYLE",        "MLINESTYLE",      "PDFDEFINITION", "PLOTSETTINGS",   "RASTERVARIABLES",
        "SORTENTSTABLE",       "SUN",             "VBA_PROJECT",   "VISUALSTYLE",    "WIPEOUTVARIABLES",
        "XRECORD",             "CLASS",           "BLOCK_RECORD",  "DIMSTYLE",       "LAYER",
        "LTYPE",               "STYLE",           "UCS",           "VIEW",           "VPORT",
        "APPID",               "TABLE"};
    for (const char* t : kTypes)
        if (type == t) return true;
    return false;
}
bool isKnownEntityType(const std::string& type) {
    static const char* const kTypes[] = {
        "3DFACE",      "3DSOLID",   "ACAD_PROXY_ENTITY", "ARC",          "ARC_DIMENSION",   "ATTDEF",
        "ATTRIB",      "BODY",      "CIRCLE",            "DGNUNDERLAY",  "DIMENSION",       "DWFUNDERLAY",
        "ELLIPSE",     "EXTRUDEDSURFACE", "HATCH",       "HELIX",        "IMAGE",           "INSERT",
        "LARGE_RADIAL_DIMENSION", "LEADER", "LIGHT",     "LINE",         "LOFTEDSURFACE",   "LWPOLYLINE",
        "MESH",        "MLEADER",   "MLINE",             "MPOLYGON",     "MTEXT",           "MULTILEADER",
        "OLE2FRAME",   "PDFUNDERLAY", "POINT",           "POLYLINE",     "RAY",             "REGION",
        "REVOLVEDSURFACE", "SEQEND", "SHAPE",            "SOLID",        "SPLINE",          "SURFACE",
        "SWEPTSURFACE", "TEXT",     "TOLERANCE",         "TRACE",        "VERTEX",          "VIEWPORT",
        "WIPEOUT",     "XLINE",     "BLOCK",             "ENDBLK"};
    for (const char* t : kTypes)
        if (type == t) return true;
    return false;
}

// Whether every record of the saved text's BLOCKS and ENTITIES sections is
// an entity (an AcDbEntity part, no type of an object) and none of its
// OBJECTS section is one (its first subclass AcDbEntity, or the type of an
// entity). "" when so.
std::string sectionFault(const std::string& saved) {
    dxf::Tokenizer tk(saved.data(), saved.size());
    dxf::Group g;
    std::string section, type;
    bool namePending = false, inRecord = false, entityPart = false, firstMarker = true, entityFirst = false;
    auto ended = [&]() -> std::string {
        if (!inRecord) return "";
        if (section == "BLOCKS" || section == "ENTITIES") {
            if (isKnownObjectType(type)) return "the object " + type + " in " + section;
            if (!entityPart) return type + " without an AcDbEntity part in " + section;
        } else if (section == "OBJECTS" && (entityFirst || isKnownEntityType(type))) {
            return "the entity " + type + " in OBJECTS";
        }
        return "";
    };
    while (tk.next(g) == Acad::eOk) {
        if (namePending) {
            section = upper(g.value);
            namePending = false;
            continue;
        }
        if (g.code == 0) {
            if (std::string why = ended(); !why.empty()) return why;
            // (Types in their case, as ezdxf takes them: "Table" is none of
            // its objects, but a record of a type it does not know.)
            type = std::string(trimmed(g.value));
            entityPart = entityFirst = false;
            firstMarker = true;
            inRecord = !(type == "SECTION" || type == "ENDSEC" || type == "EOF");
            if (!inRecord) {
                namePending = type == "SECTION";
                if (type != "SECTION") section.clear();
            }
        } else if (g.code == 100) {
            const bool entity = upper(g.value) == "ACDBENTITY";
            entityPart = entityPart || entity;
            entityFirst = entityFirst || (firstMarker && entity);
            firstMarker = false;
        }
    }
    return "";
}

// The first real group of the saved text whose number is not finite (the
// reader refuses such a record, and a header variable's value is then not
// applied): "" when none.
std::string nonFiniteIn(const std::string& saved) {
    dxf::Tokenizer tk(saved.data(), saved.size());
    dxf::Group g;
    std::string record, variable;
    while (tk.next(g) == Acad::eOk) {
        if (g.code == 0) record = upper(g.value);
        if (g.code == 9) variable = std::string(g.value);
        double d = 0;
        if (dxf::binaryValueOf(g.code) == dxf::BinaryValue::kReal && dxf::parseDouble(g.value, d) &&
            !std::isfinite(d))
            return "the save holds " + std::string(g.value) + " in group " + std::to_string(g.code) + " of " +
                   (record == "SECTION" ? variable : record);
    }
    return "";
}

[[noreturn]] void fail(const std::string& why, std::string_view read, const std::string& saved) {
    std::fprintf(stderr, "dxf: %s\n", why.c_str());
    fuzzseeds::Dump("read.dxf", read);
    fuzzseeds::Dump("first-save.dxf", saved);
    std::abort();
}

} // namespace

// A drawing with a few common entities, as our writer saves it, records of
// other programs kept as read, and both in binary DXF (both code widths).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return 0;
    const double x = 500000.0, y = 3000000.0;
    // Appended entities stay open for write until closed (the writer skips
    // open ones).
    auto add = [&](AcDbEntity* e) {
        if (ms->appendAcDbEntity(e) == Acad::eOk)
            e->close();
        else
            delete e;
    };
    add(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10, y + 5, 0)));
    add(new AcDbCircle(AcGePoint3d(x + 3, y + 4, 0), AcGeVector3d::kZAxis, 2.5));
    add(new AcDbText(AcGePoint3d(x, y - 3, 0), L"K0+100 路"));
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(x, y), 0.5);
    pl->addVertexAt(1, AcGePoint2d(x + 20, y));
    pl->addVertexAt(2, AcGePoint2d(x + 20, y + 8));
    add(pl);
    // Entities with vertices, each one of its own VERTEX records.
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(x, y, 1));
    pts.append(AcGePoint3d(x + 5, y, 2));
    pts.append(AcGePoint3d(x + 5, y + 5, 3));
    add(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 1.5, true));
    add(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false));
    auto* faces = new AcDbPolyFaceMesh;
    for (const AcGePoint3d& p : pts)
        faces->appendVertex(new AcDbPolyFaceMeshVertex(p));
    faces->appendFaceRecord(new AcDbFaceRecord(1, 2, -3, 0));
    add(faces);
    auto* grid = new AcDbPolygonMesh;
    for (int i = 0; i < 4; ++i)
        grid->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(x + i / 2, y + i % 2, i)));
    add(grid);
    ms->close();
    std::string text;
    if (acdbDxfWriteString(db.get(), text) == Acad::eOk) {
        fuzzseeds::Write("drawing.dxf", text);
        fuzzseeds::Write("drawing-binary.dxf", binaryOf(text, true));
        fuzzseeds::Write("drawing-binary-r12.dxf", binaryOf(text, false));
        // Cut after the start x of its line (between two groups), and in
        // that value.
        const std::size_t line = text.find("  0\nLINE\n", text.find("ENTITIES"));
        const std::size_t x = line == std::string::npos ? line : text.find("\n 10\n", line);
        if (x != std::string::npos) {
            const std::size_t end = text.find('\n', x + 5);
            const std::string cut = text.substr(0, end + 1);
            fuzzseeds::Write("drawing-cut.dxf", cut);
            fuzzseeds::Write("drawing-cut-binary-r12.dxf", binaryOf(cut, false));
            fuzzseeds::Write("drawing-cut-in-a-value.dxf", text.substr(0, end - 2));
        }
    }
    auto empty = std::make_unique<AcDbDatabase>(true, true);
    if (acdbDxfWriteString(empty.get(), text) == Acad::eOk) fuzzseeds::Write("empty.dxf", text);
    fuzzseeds::Write("others.dxf", kOthers);
    fuzzseeds::Write("others-binary.dxf", binaryOf(kOthers, true));
    fuzzseeds::Write("kept.dxf", kKept);
    fuzzseeds::Write("xdata-followed.dxf", kXdataFollowed);
    fuzzseeds::Write("xdata-followed-binary.dxf", binaryOf(kXdataFollowed, true));
    fuzzseeds::Write("codepage.dxf", kCodePage);
    fuzzseeds::Write("escapes.dxf", kEscapes);
    fuzzseeds::Write("escapes-binary.dxf", binaryOf(kEscapes, true));
    fuzzseeds::Write("pages.dxf", kPages);
    fuzzseeds::Write("mended.dxf", kMended);
    fuzzseeds::Write("mended-binary.dxf", binaryOf(kMended, true));
    fuzzseeds::Write("damaged-values.dxf", kDamagedValues);
    fuzzseeds::Write("damaged-values-binary.dxf", binaryOf(kDamagedValues, true));
    fuzzseeds::Write("lone-y.dxf", kLoneY);
    fuzzseeds::Write("lone-y-binary.dxf", binaryOf(kLoneY, true));
    fuzzseeds::Write("lone-z.dxf", kLoneZ);
    fuzzseeds::Write("table-head.dxf", kTableHead);
    fuzzseeds::Write("table-head-binary.dxf", binaryOf(kTableHead, true));
    fuzzseeds::Write("xrecord-embedded.dxf", kXrecordEmbedded);
    fuzzseeds::Write("xrecord-embedded-binary.dxf", binaryOf(kXrecordEmbedded, true));
    fuzzseeds::Write("text-embedded.dxf", kTextEmbedded);
    fuzzseeds::Write("dimension-without-its-part.dxf", kDimensionWithoutItsPart);
    fuzzseeds::Write("spline-z-after-knot.dxf", kSplineZAfterKnot);
    fuzzseeds::Write("dimension-14-without-y.dxf", kDimension14WithoutY);
    fuzzseeds::Write("dimension-behind-damaged-marker.dxf", kDimensionBehindDamagedMarker);
    fuzzseeds::Write("polylines-of-earlier-flags.dxf", polylinesOfEarlierFlags());
    fuzzseeds::Write("text-escaped-then-plain.dxf", kTextEscapedThenPlain);
    fuzzseeds::Write("style-flags-twice.dxf", kStyleFlagsTwice);
    fuzzseeds::Write("tag-with-blank.dxf", kTagWithBlank);
    fuzzseeds::Write("xrecord-single-values.dxf", kXrecordSingleValues);
    fuzzseeds::Write("text-embedded-binary.dxf", binaryOf(kTextEmbedded, true));
    fuzzseeds::Write("handle-text.dxf", kHandleText);
    fuzzseeds::Write("read-as-others.dxf", kReadAsOthers);
    fuzzseeds::Write("read-as-others-binary.dxf", binaryOf(kReadAsOthers, true));
    fuzzseeds::Write("ebcdic-page.dxf", kEbcdicPage);
    fuzzseeds::Write("type-in-page-1252.dxf", kTypeInPage1252);
    fuzzseeds::Write("reopened.dxf", kReopened);
    fuzzseeds::Write("reopened-binary.dxf", binaryOf(kReopened, true));
    fuzzseeds::Write("behind-markers.dxf", kBehindMarkers);
    fuzzseeds::Write("behind-markers-binary.dxf", binaryOf(kBehindMarkers, true));
    fuzzseeds::Write("lwpolyline-own-part.dxf", kLwPolylineOwnPart);
    fuzzseeds::Write("text-fourth-part.dxf", kTextFourthPart);
    fuzzseeds::Write("lower-polyline.dxf", kLowerPolyline);
    fuzzseeds::Write("aligned-without-point.dxf", kAlignedWithoutPoint);
    fuzzseeds::Write("aligned-without-point-binary.dxf", binaryOf(kAlignedWithoutPoint, true));
    fuzzseeds::Write("aligned-behind-marker.dxf", kAlignedBehindMarker);
    fuzzseeds::Write("lower-insert.dxf", kLowerInsert);
    fuzzseeds::Write("lower-insert-binary.dxf", binaryOf(kLowerInsert, true));
    fuzzseeds::Write("lower-polyline-vertex.dxf", kLowerPolylineVertex);
    fuzzseeds::Write("insert-of-no-block.dxf", kInsertOfNoBlock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    const char* bytes = reinterpret_cast<const char*>(data);
    gReport = AcDbDxfReadReport();
    if (acdbDxfReadBuffer(db.get(), bytes, size, &gReport) != Acad::eOk) return 0;
    // What was read, as text (a binary file's groups).
    std::string_view read(bytes, size);
    std::string fromBinary;
    dxf::BinaryStop stop;
    if (dxf::isBinaryDxf(bytes, size)) {
        if (dxf::binaryToText(bytes, size, fromBinary, stop, std::size_t(1) << 31) != Acad::eOk) std::abort();
        read = fromBinary;
    }
    gRule = textRuleOf(read);
    std::string saved;
    if (acdbDxfWriteString(db.get(), saved) != Acad::eOk) std::abort();
    // The first save holds what was read, laid out as DXF, and no
    // replacement character that the input did not have (its text is read
    // by a rule that loses no byte).
    if (const std::string loss = firstSaveLoss(read, saved, db.get()); !loss.empty())
        fail(loss, read, saved);
    if (const std::string fault = structureFault(saved); !fault.empty()) fail(fault, read, saved);
    if (const std::string fault = codePageFault(read, saved); !fault.empty()) fail(fault, read, saved);
    if (const std::string fault = sectionFault(saved); !fault.empty()) fail(fault, read, saved);
    if (const std::string fault = nonFiniteIn(saved); !fault.empty()) fail(fault, read, saved);
    if (std::any_of(saved.begin(), saved.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }))
        fail("the save holds a control character inside a value", read, saved);
    const auto has = [](std::string_view text, std::string_view part) {
        return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
                   return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == (b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
               }) != text.end();
    };
    if (has(saved, "\xEF\xBF\xBD") && !has(read, "\xEF\xBF\xBD") && !has(read, "FFFD"))
        fail("the save holds a replacement character the input did not", read, saved);
    auto again = std::make_unique<AcDbDatabase>(false, true);
    if (acdbDxfReadBuffer(again.get(), saved.data(), saved.size()) != Acad::eOk)
        fail("the first save does not read back", read, saved);
    std::string resaved;
    if (acdbDxfWriteString(again.get(), resaved) != Acad::eOk) std::abort();
    if (resaved != saved) {
        fuzzseeds::Dump("second-save.dxf", resaved);
        fail("the second save differs from the first", read, saved);
    }
    return 0;
}
