// Raster image files attached in model space and measured, one step of the
// host's raster image interface at a time.
#include "roadcore/frame/blockinsert.h"

#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dbimage.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The definition name a file gives: its name after the folder with every
// "." made "_", in lower case when asked; a path without a folder stays as
// it is when `wholeWithoutFolder`.
CString DefinitionName(const wchar_t* name, const wchar_t* path, bool lower, bool wholeWithoutFolder) {
    if (name != nullptr && *name != L'\0') return name;
    const CString full(path);
    const int slash = std::max(full.ReverseFind(L'\\'), full.ReverseFind(L'/'));
    if (slash < 0 && wholeWithoutFolder) return full;
    CString file = full.Mid(slash + 1);
    file.Replace(L'.', L'_');
    if (lower) file.MakeLower();
    return file;
}

// A definition of the file, loaded; nullptr with the status when it cannot be.
std::unique_ptr<AcDbRasterImageDef> LoadedDefinition(const wchar_t* path, int& status) {
    auto def = std::make_unique<AcDbRasterImageDef>();
    status = def->setSourceFileName(path);
    if (status == Acad::eOk) status = def->load();
    if (status != Acad::eOk) return nullptr;
    return def;
}

// Files the definition in the image dictionary under the name: the id of
// the one already there (kDefinitionExists), or of the new entry.
int Register(std::unique_ptr<AcDbRasterImageDef> def, const wchar_t* name, AcDbObjectId& definition) {
    AcDbDatabase* db = WorkingDb();
    if (db == nullptr) return CustomApplication::kNoDatabase;
    AcDbObjectId dictId = AcDbRasterImageDef::imageDictionary(db);
    if (dictId.isNull()) {
        const Acad::ErrorStatus es = AcDbRasterImageDef::createImageDictionary(db, dictId);
        if (es != Acad::eOk) return es;
    }
    AcDbDictionary* dict = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(dict, dictId, AcDb::kForWrite);
    if (opened != Acad::eOk) return opened;
    if (dict->has(name)) {
        dict->getAt(name, definition);
        dict->close();
        return CustomApplication::kDefinitionExists;
    }
    const Acad::ErrorStatus added = dict->setAt(name, def.get(), definition);
    dict->close();
    if (added != Acad::eOk) return added;
    def.release()->close();
    return Acad::eOk;
}

} // namespace

int CustomApplication::AttachImage(const wchar_t* name, const wchar_t* path, AcDbObjectId& image,
                                   const AcGePoint3d& point, double width, double height, double rotation,
                                   double scaleX, double scaleY, double scaleZ, int keepAspect) {
    if (path == nullptr || *path == L'\0') return kNoPath;
    const CString defName = DefinitionName(name, path, true, true);
    AcDbObjectId definition;
    const int defined = CreateImageDef(definition, defName.GetString(), path);
    if (defined != Acad::eOk && defined != kDefinitionExists) return defined;
    const int made =
        CreateImage(point, width, height, rotation, scaleX, scaleY, scaleZ, keepAspect, definition, image);
    if (made != Acad::eOk) return made;
    AcDbObjectId reactor;
    const int tied = CreateDefReactor(reactor, definition, image);
    if (tied != Acad::eOk) return tied;
    return defined;
}

int CustomApplication::SetSampleClip(AcDbObjectId imageId) {
    AcDbRasterImage* image = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(image, imageId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    image->setOrientation(AcGePoint3d(4, 3, 0), AcGeVector3d(50, 0, 0), AcGeVector3d(0, 50, 0));
    AcGePoint2dArray clip;
    for (const auto& [x, y] : {std::pair{100, 100}, {300, 200}, {600, 200}, {100, 400}, {100, 100}})
        clip.append(AcGePoint2d(x, y));
    const Acad::ErrorStatus clipped = image->setClipBoundary(clip);
    image->close();
    return clipped;
}

int CustomApplication::CreateImage(const AcGePoint3d& point, double width, double height, double rotation,
                                   double scaleX, double scaleY, double scaleZ, int keepAspect,
                                   AcDbObjectId definition, AcDbObjectId& imageId) {
    auto image = std::make_unique<AcDbRasterImage>();
    const Acad::ErrorStatus tied = image->setImageDefId(definition);
    if (tied != Acad::eOk) return tied;
    AcGePoint3d origin;
    AcGeVector3d u, v;
    image->getOrientation(origin, u, v);
    const double defaultWidth = u.x, defaultHeight = v.y;
    if (width <= 0) width = defaultWidth;
    if (height <= 0) height = defaultHeight;
    if (keepAspect != 0 && defaultWidth > 0 && defaultHeight > 0) {
        const double factor = std::min(width / defaultWidth, height / defaultHeight);
        width = defaultWidth * factor;
        height = defaultHeight * factor;
    }
    const Acad::ErrorStatus oriented =
        image->setOrientation(point, AcGeVector3d(width, 0, 0), AcGeVector3d(0, height, 0));
    if (oriented != Acad::eOk) return oriented;
    // translate(p) · rotate(z) · scale(fx, fy, fz) · translate(-p)
    const double c = std::cos(rotation), s = std::sin(rotation);
    const double x = point.x, y = point.y, z = point.z;
    AcGeMatrix3d m;
    m(0, 0) = scaleX * c, m(0, 1) = -scaleY * s, m(0, 2) = 0, m(0, 3) = x - c * scaleX * x + s * scaleY * y;
    m(1, 0) = scaleX * s, m(1, 1) = scaleY * c, m(1, 2) = 0, m(1, 3) = y - s * scaleX * x - c * scaleY * y;
    m(2, 0) = 0, m(2, 1) = 0, m(2, 2) = scaleZ, m(2, 3) = z - scaleZ * z;
    m(3, 0) = 0, m(3, 1) = 0, m(3, 2) = 0, m(3, 3) = 1;
    const Acad::ErrorStatus moved = image->transformBy(m);
    if (moved != Acad::eOk) return moved;
    const int appended = AppendToSpace(image.get(), false);
    if (appended != Acad::eOk) return appended;
    AcDbRasterImage* placed = image.release();
    imageId = placed->objectId();
    placed->close();
    return Acad::eOk;
}

int CustomApplication::CreateImageDef(AcDbObjectId& definition, const wchar_t* name, const wchar_t* path) {
    int status = Acad::eOk;
    std::unique_ptr<AcDbRasterImageDef> def = LoadedDefinition(path, status);
    if (!def) return status;
    return Register(std::move(def), name, definition);
}

int CustomApplication::GetImageDefSize(AcDbObjectId& definition, const wchar_t* name, const wchar_t* path,
                                       double& width, double& height, int registerDef) {
    int status = Acad::eOk;
    std::unique_ptr<AcDbRasterImageDef> def = LoadedDefinition(path, status);
    if (!def) return status;
    width = def->size().x;
    height = def->size().y;
    if (registerDef == 0) return Acad::eOk;
    return Register(std::move(def), name, definition);
}

int CustomApplication::CreateDefReactor(AcDbObjectId& reactorId, AcDbObjectId definition,
                                        AcDbObjectId imageId) {
    // Notifications stay off while the image is tied, whatever the way out.
    struct Quiet {
        Quiet() { AcDbRasterImageDefReactor::setEnable(false); }
        ~Quiet() { AcDbRasterImageDefReactor::setEnable(true); }
    } quiet;
    AcDbRasterImageDef* def = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(def, definition, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbRasterImage* image = nullptr;
    es = acdbOpenObject(image, imageId, AcDb::kForWrite);
    if (es != Acad::eOk) {
        def->close();
        return es;
    }
    AcDbDatabase* db = image->database();
    auto reactor = std::make_unique<AcDbRasterImageDefReactor>();
    es = reactor->setOwnerId(imageId);
    if (es == Acad::eOk) es = db != nullptr ? db->addAcDbObject(reactorId, reactor.get()) : Acad::eNoDatabase;
    if (es != Acad::eOk) {
        def->close();
        image->close();
        return es;
    }
    AcDbRasterImageDefReactor* added = reactor.release();
    image->setReactorId(reactorId);
    def->addPersistentReactor(reactorId);
    added->close();
    def->close();
    image->close();
    return Acad::eOk;
}

int CustomApplication::AppendToSpace(AcDbEntity* entity, bool paperSpace) {
    AcDbDatabase* db = WorkingDb();
    if (db == nullptr) return kNoDatabase;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* space = nullptr;
    es = table->getAt(paperSpace ? L"*Paper_Space" : L"*Model_Space", space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return es;
    es = space->appendAcDbEntity(entity);
    space->close();
    return es;
}

int KVImage(const wchar_t* name, const wchar_t* path, AcDbObjectId& image, const AcGePoint3d& point,
            double width, double height, int keepAspect, double rotation) {
    CustomApplication app;
    const int status =
        app.AttachImage(name, path, image, point, width, height, rotation, 1.0, 1.0, 1.0, keepAspect);
    return status == Acad::eOk ? 0 : status == CustomApplication::kDefinitionExists ? 1 : -1;
}

int KVImage(const wchar_t* name, const wchar_t* path, AcDbObjectId& image, const AcGePoint3d& point,
            double rotation, double scaleX, double scaleY, double scaleZ) {
    CustomApplication app;
    const int status = app.AttachImage(name, path, image, point, 0, 0, rotation, scaleX, scaleY, scaleZ, 0);
    return status == Acad::eOk ? 0 : status == CustomApplication::kDefinitionExists ? 1 : -1;
}

int KVGetImageSize(const wchar_t* name, const wchar_t* path, double& width, double& height, int registerDef) {
    if (path == nullptr || *path == L'\0') return 0;
    const CString defName = DefinitionName(name, path, false, false);
    CustomApplication app;
    AcDbObjectId definition;
    const int status = app.GetImageDefSize(definition, defName.GetString(), path, width, height, registerDef);
    return status == Acad::eOk || status == CustomApplication::kDefinitionExists ? 1 : 0;
}
