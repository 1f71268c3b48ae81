// The proxy graphics an entity leaves in a drawing file for other programs,
// read back here byte by byte: a text drawn through a model transform.
#include "db/dbproxypicture.h"
#include "ge/getol.h"
#include "gi/gidraw.h"
#include "gi/textstyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace proxygraphics {

constexpr double kPi = 3.14159265358979323846;
const AcGePoint3d kSurvey(500000, 3000000, 0);

// Draws one text through a model transform of its own.
class TransformedText : public AcDbEntity {
public:
    AcGeMatrix3d transform;
    AcGePoint3d at;
    AcGeVector3d direction;
    double height = 0;
    std::wstring content;

    bool worldDraw(AcGiWorldDraw* mode) override {
        mode->geometry().pushModelTransform(transform);
        mode->geometry().text(at, AcGeVector3d::kZAxis, direction, height, 1.0, 0.0, content.c_str());
        mode->geometry().popModelTransform();
        return true;
    }
};

// One command of the proxy graphics: its type and its data.
struct Command {
    std::uint32_t type = 0;
    std::string data;
};

// The commands of the bytes, after checking the header's size and count and
// each command's size.
std::vector<Command> decode(const std::string& bytes) {
    const auto u32 = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        if (at + 4 <= bytes.size())
            for (int i = 0; i < 4; ++i)
                v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return v;
    };
    std::vector<Command> out;
    EXPECT_EQ(u32(0), bytes.size());
    const std::uint32_t count = u32(4);
    std::size_t at = 8;
    for (std::uint32_t k = 0; k < count && at + 8 <= bytes.size(); ++k) {
        const std::uint32_t size = u32(at);
        EXPECT_GE(size, 8u);
        EXPECT_LE(at + size, bytes.size());
        if (size < 8 || at + size > bytes.size()) break;
        out.push_back({u32(at + 4), bytes.substr(at + 8, size - 8)});
        at += size;
    }
    EXPECT_EQ(out.size(), count);
    EXPECT_EQ(at, bytes.size());
    return out;
}

// Reads a command's data in order.
class Fields {
public:
    explicit Fields(const std::string& data) : mData(data) {}
    double real() {
        double v = 0;
        if (take(8)) std::memcpy(&v, mData.data() + mAt - 8, 8);
        return v;
    }
    AcGePoint3d point() {
        const double x = real(), y = real();
        return {x, y, real()};
    }
    AcGeVector3d vector() {
        const double x = real(), y = real();
        return {x, y, real()};
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        if (take(4)) std::memcpy(&v, mData.data() + mAt - 4, 4);
        return v;
    }
    // UTF-16LE up to its zero unit (pairs joined), then the padding to 4.
    std::wstring utf16() {
        std::vector<std::uint32_t> units;
        while (take(2)) {
            const auto* b = reinterpret_cast<const unsigned char*>(mData.data() + mAt - 2);
            const std::uint32_t unit = b[0] | (b[1] << 8);
            if (unit == 0) break;
            units.push_back(unit);
        }
        std::wstring s;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size()) {
                s.push_back(
                    static_cast<wchar_t>(0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
                ++i;
            } else {
                s.push_back(static_cast<wchar_t>(units[i]));
            }
        }
        while (mAt % 4 != 0 && take(1))
            EXPECT_EQ(mData[mAt - 1], '\0');
        return s;
    }
    bool atEnd() const { return mAt == mData.size(); }

private:
    bool take(std::size_t n) {
        if (mAt + n > mData.size()) return false;
        mAt += n;
        return true;
    }
    const std::string& mData;
    std::size_t mAt = 0;
};

// The point p of the text's model space as the transform places it.
using Place = AcGePoint3d (*)(const AcGePoint3d& p);

// A text under a similarity is a text of the transformed height along the
// transformed (unit) direction in the transformed plane. Under any other
// transform it is the outline of its box, closed, through the transform.
TEST(ProxyGraphics, ATextUnderATransformKeepsItsShapeOrBecomesItsOutline) {
    const double turn = kPi / 6;
    struct Row {
        const char* name;
        AcGeMatrix3d transform;
        Place place;         // the transform, written out by hand
        bool text;           // a text command, else an outline
        double scale;        // the text's: its height times this
        AcGeVector3d normal; // the text's plane, then its direction
        AcGeVector3d direction;
    };
    AcGeMatrix3d stretch; // twice as wide along x, about the survey point
    stretch.entry[0][0] = 2;
    stretch.entry[0][3] = -kSurvey.x;
    AcGeMatrix3d mirror; // across the plane x = 500000
    mirror.entry[0][0] = -1;
    mirror.entry[0][3] = 2 * kSurvey.x;
    const Row rows[] = {
        {"scaled 2.5 and turned 30 degrees in plan",
         AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, kSurvey) * AcGeMatrix3d::scaling(2.5, kSurvey),
         [](const AcGePoint3d& p) {
             const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
             const double dx = 2.5 * (p.x - kSurvey.x), dy = 2.5 * (p.y - kSurvey.y);
             return AcGePoint3d(kSurvey.x + c * dx - s * dy, kSurvey.y + s * dx + c * dy, 2.5 * p.z);
         },
         true, 2.5, AcGeVector3d::kZAxis, AcGeVector3d(std::cos(turn), std::sin(turn), 0)},
        {"halved and stood up about the x axis",
         AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis, kSurvey) * AcGeMatrix3d::scaling(0.5, kSurvey),
         [](const AcGePoint3d& p) {
             return AcGePoint3d(kSurvey.x + 0.5 * (p.x - kSurvey.x), kSurvey.y - 0.5 * p.z,
                                0.5 * (p.y - kSurvey.y));
         },
         true, 0.5, AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0)},
        {"stretched along x",
         stretch,
         [](const AcGePoint3d& p) { return AcGePoint3d(kSurvey.x + 2 * (p.x - kSurvey.x), p.y, p.z); },
         false,
         0,
         {},
         {}},
        {"mirrored",
         mirror,
         [](const AcGePoint3d& p) { return AcGePoint3d(2 * kSurvey.x - p.x, p.y, p.z); },
         false,
         0,
         {},
         {}},
    };
    const AcGePoint3d at(500012.5, 3000007.25, 0);
    const double height = 3.5;
    const std::wstring content = L"K0+500 \x6869\U00020BB7";
    const AcGeTol placeTol{ge::kOnCurveTol, ge::kRelTol};
    const auto check = [&](const Row& row) {
        TransformedText entity;
        entity.transform = row.transform;
        entity.at = at;
        entity.direction = AcGeVector3d::kXAxis;
        entity.height = height;
        entity.content = content;
        std::string bytes;
        ASSERT_TRUE(acdbProxyGraphics(&entity, bytes));
        const std::vector<Command> commands = decode(bytes);
        ASSERT_EQ(commands.size(), 1u);
        Fields f(commands[0].data);
        if (row.text) {
            ASSERT_EQ(commands[0].type, 36u) << "a Unicode text";
            EXPECT_TRUE(f.point().isEqualTo(row.place(at), placeTol));
            const AcGeVector3d normal = f.vector(), direction = f.vector();
            EXPECT_NEAR(normal.length(), 1, ge::kRelTol);
            EXPECT_NEAR(direction.length(), 1, ge::kRelTol);
            EXPECT_TRUE(normal.isEqualTo(row.normal, placeTol))
                << normal.x << "," << normal.y << "," << normal.z;
            EXPECT_TRUE(direction.isEqualTo(row.direction, placeTol))
                << direction.x << "," << direction.y << "," << direction.z;
            EXPECT_NEAR(f.real(), height * row.scale, height * row.scale * ge::kRelTol) << "height";
            EXPECT_EQ(f.real(), 1.0) << "width factor";
            EXPECT_EQ(f.real(), 0.0) << "oblique";
            EXPECT_EQ(f.utf16(), content);
        } else {
            ASSERT_EQ(commands[0].type, 6u) << "a polyline";
            AcGiTextStyle style;
            style.setTextSize(height);
            AcGePoint3d ll, ur;
            style.textBox(content.c_str(), ll, ur);
            const AcGePoint3d corners[] = {
                {ll.x, ll.y, 0}, {ur.x, ll.y, 0}, {ur.x, ur.y, 0}, {ll.x, ur.y, 0}, {ll.x, ll.y, 0}};
            ASSERT_EQ(f.u32(), 5u);
            for (const AcGePoint3d& c : corners) {
                const AcGePoint3d expected = row.place(at + c.asVector());
                const AcGePoint3d drawn = f.point();
                EXPECT_TRUE(drawn.isEqualTo(expected, placeTol))
                    << drawn.x << "," << drawn.y << "," << drawn.z;
            }
        }
        EXPECT_TRUE(f.atEnd());
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        check(row);
    }
}

} // namespace proxygraphics
