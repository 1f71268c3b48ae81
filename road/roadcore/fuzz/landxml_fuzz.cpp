// LandXML alignments.
#include "otherfuzz.h"
#include "roadcore/curves/landxmlfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    otherfuzz::Seed(
        "a.xml", "<?xml version=\"1.0\"?>\n<LandXML><Alignments>"
                 "<Alignment name=\"A\" staStart=\"1000\"><CoordGeom>"
                 "<Line dir=\"0\" length=\"50\"><Start>3000000 500000</Start><End>3000000 500050</End></Line>"
                 "<Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\">"
                 "<Start>3000000 500050</Start><PI>3000000 500090</PI><End>3000002 500110</End></Spiral>"
                 "<Curve crvType=\"arc\" radius=\"300\" length=\"100\"><Start>3000002 500110</Start>"
                 "<Center>3000300 500100</Center><End>3000030 500200</End></Curve>"
                 "</CoordGeom></Alignment>"
                 "<Alignment name=\"B\"><CoordGeom><Line dir=\"90\" length=\"10\"><Start>0 0</Start>"
                 "<End>10 0</End></Line></CoordGeom></Alignment></Alignments></LandXML>\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    otherfuzz::Run(".xml", data, size, [](const CString& path, otherfuzz::Curves& curves) {
        return HhQx::ReadLandXmlFile(path, curves);
    });
    return 0;
}
