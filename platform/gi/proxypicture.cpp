// The picture a proxy entity keeps of the entity it stands for: the
// primitives the entity drew when its class left, drawn again for the proxy.
// Traits the entity set on its own primitives are kept; the ones it drew
// with its own properties follow the proxy's (whose colour, layer ... may
// change as its flags allow).
#include "db/dbproxypicture.h"
#include "gi/gidraw.h"

#include <vector>

namespace {

struct Kept {
    AcGiPrimitive primitive;
    bool ownColor = false, ownLayer = false, ownLinetype = false, ownWeight = false;
};

class RecordedPicture : public AcDbProxyPicture {
public:
    explicit RecordedPicture(std::vector<Kept> kept) : mKept(std::move(kept)) {}

    void draw(AcGiWorldDraw* mode) const override {
        AcGiWorldGeometry& g = mode->geometry();
        AcGiSubEntityTraits& t = mode->subEntityTraits();
        for (const Kept& k : mKept) {
            const AcGiPrimitive& p = k.primitive;
            if (k.ownColor) t.setTrueColor(p.traits.color);
            if (k.ownLayer) t.setLayer(p.traits.layer);
            if (k.ownLinetype) t.setLineType(p.traits.linetype);
            if (k.ownWeight) t.setLineWeight(p.traits.lineWeight);
            t.setFillType(p.traits.fillType);
            const auto n = static_cast<Adesk::UInt32>(p.points.size());
            if (p.kind == AcGiPrimitive::kPline || p.kind == AcGiPrimitive::kExtents) {
                // Drawn as its outline, in world coordinates.
                if (p.kind == AcGiPrimitive::kExtents) continue;
                std::vector<AcGePoint3d> outline;
                acgiPrimitiveOutline(p, outline);
                if (outline.size() >= 2)
                    g.polyline(static_cast<Adesk::UInt32>(outline.size()), outline.data(), nullptr, p.marker);
                continue;
            }
            g.pushModelTransform(p.transform);
            switch (p.kind) {
            case AcGiPrimitive::kPolyline:
                if (n >= 2) g.polyline(n, p.points.data(), p.hasNormal ? &p.normal : nullptr, p.marker);
                break;
            case AcGiPrimitive::kPolygon:
                if (n >= 3) g.polygon(n, p.points.data());
                break;
            case AcGiPrimitive::kCircle:
                if (n >= 1) g.circle(p.points[0], p.radius, p.normal);
                break;
            case AcGiPrimitive::kArc:
                if (n >= 1) g.circularArc(p.points[0], p.radius, p.normal, p.startVector, p.sweep, p.arcType);
                break;
            case AcGiPrimitive::kText:
                if (n >= 1)
                    g.text(p.points[0], p.normal, p.direction, p.height, p.widthFactor, p.oblique,
                           p.text.c_str());
                break;
            case AcGiPrimitive::kXline:
                if (n >= 2) g.xline(p.points[0], p.points[1]);
                break;
            case AcGiPrimitive::kRay:
                if (n >= 2) g.ray(p.points[0], p.points[1]);
                break;
            case AcGiPrimitive::kMesh:
                if (p.rows > 0 && p.columns > 0 && n >= p.rows * p.columns)
                    g.mesh(p.rows, p.columns, p.points.data());
                break;
            case AcGiPrimitive::kShell:
                g.shell(n, p.points.data(), static_cast<Adesk::UInt32>(p.faces.size()), p.faces.data());
                break;
            default:
                break;
            }
            g.popModelTransform();
        }
    }

private:
    std::vector<Kept> mKept;
};

AcDbProxyPicture* recordPicture(AcDbEntity* entity) {
    AcGiRecordingDraw rec(entity->database());
    rec.drawEntity(entity);
    if (rec.primitives().empty()) return nullptr;
    std::vector<Kept> kept;
    for (const AcGiPrimitive& p : rec.primitives()) {
        Kept k;
        k.primitive = p;
        k.ownColor = p.traits.color != entity->color();
        k.ownLayer = p.traits.layer != entity->layerId();
        k.ownLinetype = p.traits.linetype != entity->linetypeId();
        k.ownWeight = p.traits.lineWeight != entity->lineWeight();
        kept.push_back(std::move(k));
    }
    return new RecordedPicture(std::move(kept));
}

[[maybe_unused]] const bool gProxyPictureRegistered = [] {
    acdbSetProxyPictureHook(&recordPicture);
    return true;
}();

} // namespace
