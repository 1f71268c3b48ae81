// Outside content put into the working drawing: a drawing file inserted as a
// block reference in model space, a block definition copied under a new
// name, and raster image files attached in model space or measured.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"

class AcDbEntity;
class AcGePoint3d;

// Inserts the drawing file as a reference of the block named after the file
// (its name up to the first "."), defining the block from the file the first
// time. 0, or: -7 no file, -1 no working drawing, -2 no block table, -3 the
// file does not read, -4 the block cannot be defined, -5 no model space,
// -6 the reference cannot be added, -10 an exception.
int KVInsert(const wchar_t* path, double x, double y, double z, double scaleX, double scaleY, double scaleZ,
             double rotation, ads_name entity);
int KVInsert(const wchar_t* path, const AcGePoint3d& point, double scaleX, double scaleY, double scaleZ,
             double rotation, ads_name entity);

// Copies the source block's entities, nested blocks' entities in their place
// untransformed, into a new block; a colour 0 to 256 is given to the copies.
// 0, or: -5 a blank name, -1 no working drawing or block table, -3 the new
// name exists, -2 no source block, -4 nothing copied. A block nested in
// itself is copied once along each nesting path.
int CloneBlock(const wchar_t* source, const wchar_t* name, int colour);

// Attaches a picture file in model space at the point, rotated about it. The
// definition is named by `name`, or when none by the file name after its
// folder with "." made "_" and in lower case (a path without a folder is the
// name as it stands). Width or height 0 or less takes the picture's own size
// (one drawing unit a pixel); with keepAspect the picture is fitted inside
// width by height. 0 attached with a new definition, 1 with the definition
// already under that name, -1 failure.
int KVImage(const wchar_t* name, const wchar_t* path, AcDbObjectId& image, const AcGePoint3d& point,
            double width, double height, int keepAspect, double rotation);
// The same at the picture's own size scaled about the point.
int KVImage(const wchar_t* name, const wchar_t* path, AcDbObjectId& image, const AcGePoint3d& point,
            double rotation, double scaleX, double scaleY, double scaleZ);
// The picture's size in pixels; with `registerDef` its definition is added
// to the drawing's image dictionary (named as for KVImage, not in lower
// case). 1 (also when a definition of that name existed), 0 failure.
int KVGetImageSize(const wchar_t* name, const wchar_t* path, double& width, double& height, int registerDef);

// The steps of attaching a picture, after the host's raster image interface;
// one object for each call. Results are host statuses (0 success) or the
// values below.
class CustomApplication {
public:
    enum Status : int {
        kDefinitionExists = 14, // its id is given back
        kNoDefinition = 15,
        kNoImage = 20,
        kNoDatabase = 124,
        kNoPath = 20003,
    };

    CustomApplication() = default;
    virtual ~CustomApplication() = default;

    virtual int AttachImage(const wchar_t* name, const wchar_t* path, AcDbObjectId& image,
                            const AcGePoint3d& point, double width, double height, double rotation,
                            double scaleX, double scaleY, double scaleZ, int keepAspect);
    // Gives the image a fixed test orientation and clip boundary.
    virtual int SetSampleClip(AcDbObjectId image);
    virtual int CreateImage(const AcGePoint3d& point, double width, double height, double rotation,
                            double scaleX, double scaleY, double scaleZ, int keepAspect,
                            AcDbObjectId definition, AcDbObjectId& image);
    virtual int CreateImageDef(AcDbObjectId& definition, const wchar_t* name, const wchar_t* path);
    virtual int GetImageDefSize(AcDbObjectId& definition, const wchar_t* name, const wchar_t* path,
                                double& width, double& height, int registerDef);
    virtual int CreateDefReactor(AcDbObjectId& reactor, AcDbObjectId definition, AcDbObjectId image);
    virtual int AppendToSpace(AcDbEntity* entity, bool paperSpace);
};

#pragma GCC visibility pop
