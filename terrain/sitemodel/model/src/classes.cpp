// The land model's database classes: their run-time members and the filing
// of those that hold no fields of their own yet.
#include "sitemodel/base/filing.h"
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/feature.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/site.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/varsland.h"

#include "db/dbfiler.h"

namespace sitemodel {
// Defines the run-time class data of the land model's database classes and generates the filing
// for four of them that store nothing but a version. Each definition row ties a C++ class to its
// parent, a registered name and a set of proxy flags. The version-only rows at the end supply the
// filing that derived classes call first: an alignment, for one, files its CCivilDbFeature part
// before its own groups and elements. A change to such a base record therefore moves the data of
// the classes built on it. The string below holds descriptive text about the product, split by
// bars.
const wchar_t* const kClassAppName =
    L"\"sitemodel\t|产品描述:    Tarvel土地模型\t|公司:        Tarvel\t|网址:        www.tarvel.cn\"";
} // namespace sitemodel

using Tarvel::CCivilDbEntity;
using Tarvel::CCivilDbObject;
using Tarvel::CCivilDbStyle;
using Tarvel::CCivilDbVars;
using sitemodel::kEntityProxyFlags;
using sitemodel::kObjectProxyFlags;

// The second argument must be the class's real C++ base. Drawable classes take kEntityProxyFlags;
// styles, the grading group and the variables take kObjectProxyFlags. The quoted name can differ
// from the class name, as with CCivilDbSurfaceTin and CIVIL_TIN_SURFACE, so search for both. Rows
// are not sorted base first: the alignment precedes CCivilDbFeature, its parent, so this order
// cannot serve for class initialisation, where a parent must come first. A class in the
// version-only rows that gains fields needs its own filing functions in place of its row, still
// calling the base first.
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSurface, CCivilDbEntity, L"CIVIL_SURFACE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSurfaceTin, CCivilDbSurface, L"CIVIL_TIN_SURFACE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbAlignment, CCivilDbFeature, L"CIVIL_ALIGNMENT", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSite, CCivilDbEntity, L"CIVIL_SITE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSampleLine, CCivilDbEntity, L"CIVIL_SAMPLE_LINE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSurfaceStyle, CCivilDbStyle, L"CIVIL_SURFACE_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbAlignmentStyle, CCivilDbStyle, L"CIVIL_ALIGNMENT_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSiteStyle, CCivilDbStyle, L"CIVIL_SITE_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSampleLineStyle, CCivilDbStyle, L"CIVIL_SAMPLE_LINE_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSection, CCivilDbEntity, L"CIVIL_SECTION", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGradingGroup, CCivilDbObject, L"CIVIL_GRADING_GROUP", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbScheduleTable, CCivilDbEntity, L"CIVIL_TABLE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbScheduleTableStyle, CCivilDbStyle, L"CIVIL_TABLE_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSampleLineGroup, CCivilDbEntity, L"CIVIL_SAMPLE_LINE_GROUP", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSectionStyle, CCivilDbStyle, L"CIVIL_SECTION_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbSlopePattern, CCivilDbStyle, L"CIVIL_SLOPE_PATTERN", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbVarsLand, CCivilDbVars, L"CIVIL_VARS_LAND", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbFeature, CCivilDbEntity, L"CIVIL_FEATURE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbFeatureLine, CCivilDbFeature, L"CIVIL_FEATURE_LINE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbFace, CCivilDbEntity, L"CIVIL_FACE", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGrading, CCivilDbFace, L"CIVIL_GRADING", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraph, CCivilDbEntity, L"CIVIL_GRAPH", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraphCrossSection, CCivilDbGraph, L"CIVIL_GRAPH_SECTION_VIEW", kEntityProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraphStyle, CCivilDbStyle, L"CIVIL_GRAPH_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraphStyleCrossSection, CCivilDbGraphStyle, L"CIVIL_SECTION_VIEW_STYLE",
                          kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraphStyleBands, CCivilDbStyle, L"CIVIL_BAND_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraphStyleSectionBands, CCivilDbGraphStyleBands, L"CIVIL_SECTION_VIEW_BAND_STYLE",
                          kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGraphStyleSectionDataBands, CCivilDbGraphStyleSectionBands,
                          L"CIVIL_SECTION_VIEW_DATA_BAND_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbFeatureLineStyle, CCivilDbStyle, L"CIVIL_FEATURE_LINE_STYLE", kObjectProxyFlags)
SITEMODEL_DEFINE_DB_CLASS(CCivilDbGradingStyle, CCivilDbStyle, L"CIVIL_GRADING_STYLE", kObjectProxyFlags)

SITEMODEL_VERSION_ONLY_FILING(CCivilDbFeature, CCivilDbEntity)
SITEMODEL_VERSION_ONLY_FILING(CCivilDbFace, CCivilDbEntity)
SITEMODEL_VERSION_ONLY_FILING(CCivilDbFeatureLineStyle, CCivilDbStyle)
SITEMODEL_VERSION_ONLY_FILING(CCivilDbGradingStyle, CCivilDbStyle)
