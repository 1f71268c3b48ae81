// Raster image definitions: the image file a raster image shows, kept in the
// drawing's image dictionary ("ACAD_IMAGE_DICT" of the named objects), and
// the reactor that ties an image to its definition. Loading reads only the
// picture's size in pixels from the file's header (PNG, BMP, GIF, JPEG).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

#include <cstddef>
#include <string>

class AcDbRasterImageDef : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbRasterImageDef);

public:
    AcDbRasterImageDef();

    // The file the definition shows (kept as given; Windows paths are mapped
    // when the file is read).
    Acad::ErrorStatus setSourceFileName(const wchar_t* path);
    const wchar_t* sourceFileName() const { return mSource.c_str(); }
    // Reads the picture's size: eFileNotFound without a readable file,
    // eInvalidInput when the header is no picture this reader knows.
    Acad::ErrorStatus load();
    Acad::ErrorStatus unload();
    bool isLoaded() const { return mLoaded; }
    // The size in pixels ((0, 0) before a load).
    AcGeVector2d size() const { return mSize; }
    // The size of one pixel in drawing units (1 by 1 when the file gives no
    // resolution).
    AcGeVector2d resolutionMMPerPixel() const { return mPixel; }

    // The image dictionary of the drawing (null id when there is none).
    static AcDbObjectId imageDictionary(AcDbDatabase* db);
    // Makes the image dictionary when missing; its id either way.
    static Acad::ErrorStatus createImageDictionary(AcDbDatabase* db, AcDbObjectId& dictId);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    std::wstring mSource;
    AcGeVector2d mSize{0, 0};
    AcGeVector2d mPixel{1, 1};
    bool mLoaded = false;
};

// Owned by an image and kept as a persistent reactor of its definition.
class AcDbRasterImageDefReactor : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbRasterImageDefReactor);

public:
    AcDbRasterImageDefReactor();
    // Switches the notifications of every definition reactor on or off (the
    // process-wide switch callers turn off while they tie an image).
    static void setEnable(bool enable);
    static bool isEnabled();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
};

void acdbRegisterRasterImageDefClasses();

namespace acdbimage {
// The size in pixels from a picture file's first bytes (PNG, BMP, GIF,
// JPEG); false for anything else or a damaged header.
bool PixelSize(const unsigned char* data, std::size_t size, int& width, int& height);
} // namespace acdbimage

#pragma GCC visibility pop
