// A TIN agent for the client's tests, on the terrain kernel: it takes the
// request event's, the reply event's and the area's names from its command
// line, signals ready, and answers the operations 0 to 9 until it is told
// to quit. Operation 1 writes the kernel's terrain file at the given path
// with ".tin" and an empty ".pnt".
//
// SITEMODEL_TEST_AGENT chooses a misbehaviour: "never-ready", "exit" (exits
// during the first request), "late" (replies after 3 s), "fail" (status 0),
// "count" (writes 1000 as the index count), "keep-view" (keeps its view
// after operation 0), "bad-tin" (writes an unreadable terrain file).
// SITEMODEL_TEST_AGENT_LOG names a file that gets the
// arguments, one a line, and the operations as they come.
#include "trimesh/tin.h"

#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/handle.h"
#include "win/mapping.h"
#include "win/sync.h"
#include "win/time.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Mode() {
    const char* mode = std::getenv("SITEMODEL_TEST_AGENT");
    return mode != nullptr ? mode : "";
}

// Opens, appends and closes for each line, so whatever was logged before an early return or a kill
// is already in the file.
void Log(const std::string& line) {
    const char* path = std::getenv("SITEMODEL_TEST_AGENT_LOG");
    if (path != nullptr) std::ofstream(path, std::ios::app) << line << "\n";
}

// Widens byte by byte without decoding. The step through unsigned char keeps a byte such as 0xE9
// at 0x00E9, where a signed char would be sign-extended into another character.
std::wstring Wide(const char* text) {
    std::wstring out;
    for (const char* c = text; *c != 0; ++c)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return out;
}

// The shared area as the code below uses it: the status at byte 0, the operation at 4, the count
// at 8 and points of three doubles from 16 on. Some operations put a path or a tolerance at byte 8
// instead of the count.
struct Area {
    HANDLE mapping = nullptr;
    unsigned char* view = nullptr;
    std::size_t size = 0;
    std::wstring name;

    // Does nothing while a view is held, so the loop can call it for each request. After operation
    // 0 has closed the view, the next request opens the mapping by name again and takes its size
    // afresh.
    bool Open() {
        if (view != nullptr) return true;
        mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
        if (mapping == nullptr) return false;
        size = static_cast<std::size_t>(platform::MappingSize(mapping));
        view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        return view != nullptr;
    }
    // Setting the size to 0 also makes Int answer 0, SetInt write nothing and Points come back
    // empty, so none of them touches the unmapped view.
    void Close() {
        if (view != nullptr) UnmapViewOfFile(view);
        if (mapping != nullptr) CloseHandle(mapping);
        view = nullptr;
        mapping = nullptr;
        size = 0;
    }
    std::int32_t Int(std::size_t at) const {
        std::int32_t v = 0;
        if (at + 4 <= size) std::memcpy(&v, view + at, 4);
        return v;
    }
    void SetInt(std::size_t at, std::int32_t v) {
        if (at + 4 <= size) std::memcpy(view + at, &v, 4);
    }
    // Point 2 starts at 16 + 24 * 2 = 64. A point that does not lie wholly in the area comes back
    // as the origin.
    AcGePoint3d Point(std::size_t i) const {
        double xyz[3] = {};
        const std::size_t at = 16 + 24 * i;
        if (at + 24 <= size) std::memcpy(xyz, view + at, 24);
        return AcGePoint3d(xyz[0], xyz[1], xyz[2]);
    }
    // Stops at the last point that fits, whatever count was asked for: an area of 100 bytes gives
    // at most 3, since a fourth would end at byte 112.
    AcGePoint3dArray Points(std::size_t n) const {
        AcGePoint3dArray points;
        for (std::size_t i = 0; i < n && 16 + 24 * (i + 1) <= size; ++i)
            points.append(Point(i));
        return points;
    }
};

} // namespace

int main(int argc, char** argv) {
    Log("pid " + std::to_string(GetCurrentProcessId()));
    for (int i = 0; i < argc; ++i)
        Log(std::string("arg ") + argv[i]);
    // The arguments start at argv[0], with no program name in front of the request event's name.
    if (argc != 3) return 2;
    const std::string mode = Mode();
    HANDLE request = OpenEventW(0, FALSE, Wide(argv[0]).c_str());
    HANDLE reply = OpenEventW(0, FALSE, Wide(argv[1]).c_str());
    if (request == nullptr || reply == nullptr) return 3;
    Area area;
    area.name = Wide(argv[2]);
    // One terrain lives through the whole loop, so points, break lines and boundaries of
    // successive requests build on each other.
    CTin tin;
    tin.SetTolerance(1e-7);
    if (mode == "never-ready") {
        for (;;)
            Sleep(1000);
    }
    // The reply event serves twice: its first signal means ready, the later ones that a request
    // has been answered.
    SetEvent(reply);
    for (;;) {
        if (WaitForSingleObject(request, INFINITE) != WAIT_OBJECT_0) return 4;
        if (!area.Open()) return 5;
        const std::int32_t op = area.Int(4);
        Log("op " + std::to_string(op) + " count " + std::to_string(area.Int(8)) + " size " +
            std::to_string(area.size));
        // Leaves after the request has been logged but with no status written and no reply
        // signalled.
        if (mode == "exit") return 6;
        if (mode == "late") Sleep(3000);
        bool ok = true;
        // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge
        // size. For operations 1, 8 and 9 these bytes are no count and n is not used.
        const std::size_t n = static_cast<std::size_t>(std::max(area.Int(8), 0));
        switch (op) {
        case 0:
            // The view is gone after this, so the operation skips the status write at the end of
            // the loop and answers with the event alone.
            if (mode != "keep-view") area.Close();
            SetEvent(reply);
            continue;
        case 1: {
            std::wstring path;
            // The path is UTF-16 from byte 8, ended by a zero unit, the end of the area or 256
            // units, whichever comes first.
            for (std::size_t at = 8; at + 2 <= area.size && at < 8 + 512; at += 2) {
                char16_t c = 0;
                std::memcpy(&c, area.view + at, 2);
                if (c == 0) break;
                path += static_cast<wchar_t>(c);
            }
            const std::size_t slash = path.find_last_of(L'\\');
            // Save takes folder and file apart: T:\agent\base becomes T:\agent and base.tin.
            // Without a backslash the test stops here and nothing is saved.
            ok = slash != std::wstring::npos &&
                 tin.Save(path.substr(0, slash).c_str(), (path.substr(slash + 1) + L".tin").c_str()) != 0;
            if (ok && mode == "bad-tin") {
                // A terrain file the kernel cannot read, reported as written.
                std::ofstream(platform::MapPath(path + L".tin"), std::ios::binary | std::ios::trunc)
                    << "not a terrain";
            }
            Log(std::string("save ") + (ok ? "ok" : "failed"));
            break;
        }
        case 2:
        case 3: {
            const AcGePoint3dArray points = area.Points(n);
            CTerrainPoint last;
            AcArray<int> status;
            ok = tin.InsertPoints(points, last, status, nullptr) != 0;
            // Operation 3 differs from 2 only in handing back an index for each point.
            if (op == 3) {
                for (int i = 0; i < points.length(); ++i) {
                    const double index = i + 1;
                    // The 1-based index, as a double, replaces the point's z: the first goes to
                    // byte 32, the second to byte 56. The points were copied out before, and
                    // Points returned only those that fit, so each slot lies inside the area.
                    std::memcpy(area.view + 16 + 24 * i + 16, &index, 8);
                }
                // In the "count" mode the number no longer matches the indexes written above.
                area.SetInt(8, mode == "count" ? 1000 : points.length());
            }
            break;
        }
        case 4: {
            CTerrainPoint vertex;
            ok = tin.InsertBreakline(area.Points(n), vertex, nullptr) != 0;
            break;
        }
        case 5: {
            CTerrainPoint vertex;
            // Always asks for two points; the count field plays no part.
            AcGePoint3dArray two = area.Points(2);
            ok = tin.InsertBreakline(two, vertex, nullptr) != 0;
            break;
        }
        case 6: {
            AcGePoint3dArray ring = area.Points(n);
            if (ring.isEmpty()) {
                ok = false;
                break;
            }
            // The last point is no corner but carries the flags, so a ring of four corners comes
            // with a count of 5. Here y is passed ahead of x, and z is only logged.
            const AcGePoint3d flags = ring.last();
            ring.removeLast();
            Log("boundary " + std::to_string(flags.x) + " " + std::to_string(flags.y) + " " +
                std::to_string(flags.z));
            ok = tin.SetInnerBoundary(ring, 0, static_cast<int>(flags.y), static_cast<int>(flags.x), 0, 0) != 0;
            break;
        }
        case 7:
            // Quitting gives neither a status nor a reply.
            return 0;
        case 8:
        case 9: {
            double tolerance = 0.0;
            std::memcpy(&tolerance, area.view + 8, 8);
            Log("tolerance " + std::to_string(tolerance));
            // Operation 9 reads and logs the tolerance like 8 but leaves the terrain's own
            // unchanged.
            if (op == 8) tin.SetTolerance(tolerance);
            break;
        }
        default:
            // An unknown operation is still answered, with status 0, so the client is not left
            // waiting.
            ok = false;
        }
        // The status must be in the area before the event is set, since the client may read it as
        // soon as it wakes. In the "fail" mode the operation has been carried out all the same.
        area.SetInt(0, mode == "fail" ? 0 : (ok ? 1 : 0));
        SetEvent(reply);
    }
}
