// LandXML alignments, read with the station equations taken as breaks: a
// refused file leaves the caller's records and breaks as they were, and an
// accepted one reads to as many records without the breaks taken.
#include "otherfuzz.h"
#include "roadcore/curves/landxmlfile.h"
#include "roadstore/brokenchain.h"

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
    // Units in grads written clockwise from north, points with elevations,
    // a feature among the alignments, an arc first without its PI, a line
    // without length, a line given by its direction alone, station equations.
    otherfuzz::Seed(
        "units.xml",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n"
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\"><Units><Metric linearUnit=\"meter\" "
        "angularUnit=\"grads\" directionUnit=\"grads\"/></Units><Alignments><Feature code=\"\xAE\"/>"
        "<Alignment name=\"R\xE1\" staStart=\"100\"><CoordGeom>"
        "<Curve radius=\"400\" length=\"120.5\" rot=\"cw\"><Start>3000329.5 500332.8 12</Start>"
        "<Center>2999952.1 500465.3</Center><End>3000351.8 500450.8 12.5</End></Curve>"
        "<Spiral spiType=\"clothoid\" length=\"50\" radiusStart=\"400\" radiusEnd=\"INF\" rot=\"cw\">"
        "<Start>3000351.8 500450.8</Start><End>3000350.9 500500.7</End></Spiral>"
        "<Line dir=\"104.3237\"><Start>3000350.9 500500.7</Start><End>3000340.9 500560.7</End></Line>"
        "<Line dir=\"104.3237\" length=\"20\"><Start>3000340.9 500560.7</Start></Line>"
        "</CoordGeom><StaEquation staInternal=\"150\" staBack=\"150\" staAhead=\"170\"/>"
        "<StaEquation staInternal=\"200\" staAhead=\"180\"/></Alignment></Alignments></LandXML>\n");
    // A first spiral placed by its rot, directions in degrees, minutes and
    // seconds, names with a namespace prefix.
    otherfuzz::Seed("prefixed.xml",
                    "<?xml version=\"1.0\"?>\n<lx:LandXML xmlns:lx=\"http://www.landxml.org/schema/LandXML-1.2\">"
                    "<lx:Units><lx:Imperial directionUnit=\"decimal dd.mm.ss\"/></lx:Units><lx:Alignments>"
                    "<lx:Alignment name=\"S\"><lx:CoordGeom>"
                    "<lx:Spiral spiType=\"clothoid\" length=\"60\" radiusStart=\"INF\" radiusEnd=\"250\" rot=\"ccw\">"
                    "<lx:Start>100 200</lx:Start><lx:End>120 256</lx:End></lx:Spiral>"
                    "<lx:Line dir=\"45.3025\" length=\"30\"><lx:Start>120 256</lx:Start></lx:Line>"
                    "</lx:CoordGeom></lx:Alignment></lx:Alignments></lx:LandXML>\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    otherfuzz::Run(".xml", data, size, [](const CString& path, otherfuzz::Curves& curves) {
        CBrokenChain chains;
        const bool ok = HhQx::ReadLandXmlFile(path, curves, &chains);
        if (!ok && !chains.IsEmpty()) std::abort();
        if (ok) {
            otherfuzz::Curves plain;
            if (!HhQx::ReadLandXmlFile(path, plain) || plain.GetSize() + 1 != curves.GetSize()) std::abort();
        }
        return ok;
    });
    return 0;
}
