// The reference pages: excerpts of the road design standards' clauses and
// tables that the design dialogs show beside their inputs, kept as HTML
// resources in the GBK code page. Each page ends with a link that closes the
// reference window ("app:ok").
#include "base/codepage.h"
#include "base/resources.h"

#include <string>
#include <vector>

namespace roadstore {

namespace {

// The code page has to agree with the charset that Page declares in its meta tag; bytes in another
// encoding would show the Chinese text garbled. The vector carries the exact length, with no
// terminating zero.
std::vector<BYTE> Gbk(const std::wstring& html) {
    std::string bytes = platform::FromWide(html, 936);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// The title is used twice, for the window title and the heading. Title and body go in as they
// stand, without escaping, so a body must be well-formed markup that closes its own paragraphs and
// tables before the closing link follows. The first literal is wrapped in std::wstring because two
// plain wide-character pointers cannot be added.
std::wstring Page(const wchar_t* title, const wchar_t* body) {
    return std::wstring(
               L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
               L"<title>") +
           title + L"</title></head><body><h3>" + title + L"</h3>" + body +
           L"<p><a href=\"app:ok\">关闭</a></p></body></html>";
}

// The adjacent literals join into one string with nothing between them, so a table row may break
// anywhere between cells. The ramp table pairs its rows by column: at 60 km/h the smallest
// parameter A is 70 m and the smallest length 50 m. Its length row is repeated in kSpiralLength,
// and a change to one needs the same change in the other.
const wchar_t* const kSpiralUse =
    L"<p><b>《公路路线设计规范》JTG D20-2006 第9.2.4条 回旋线的运用</b></p>"
    L"<p>1 回旋线参数宜依据地形条件及相接圆曲线的半径确定：当R小于100m时，A宜大于或等于R；"
    L"当R接近于100m时，A宜等于R；当R较大或接近于3000m时，A宜等于R/3；当R大于3000m时，A宜小于R/3。"
    L"一般宜满足 R/3 ≤ A ≤ R。</p>"
    L"<p>2 S形曲线：两反向圆曲线间用回旋线连接，相邻两回旋线参数A1与A2之比宜小于2.0，有条件时以小于1.5为宜；"
    L"两圆曲线半径之比宜为 R大/R小 ≤ 2。</p>"
    L"<p>3 卵形曲线：连接两同向圆曲线的回旋线参数宜满足 R2/2 ≤ A ≤ R2（R2为小圆半径），"
    L"两圆曲线半径之比宜为 0.2 ≤ R2/R1 ≤ 0.8，两圆曲线的间距宜为 0.003 ≤ D/R2 ≤ 0.03。</p>"
    L"<p>4 凸形曲线：两同向回旋线在曲率相同处径相衔接，仅在受地形限制的山岭区方可采用，"
    L"其回旋线参数及连接点的曲率半径应分别符合容许最小回旋线参数和圆曲线一般最小半径的规定。</p>"
    L"<p>5 复合曲线：两个以上同向回旋线在曲率相同处径相衔接，其大回旋线参数与小回旋线参数之比宜为 1:1.5。</p>"
    L"<p>6 C形曲线：同向曲线的两回旋线在曲率为零处径相衔接，仅在特殊地形条件下方可采用。</p>"
    L"<p><b>第11.3.3条 表11.3.3-2 匝道回旋线参数及长度</b></p>"
    L"<table border=1><tr><th>匝道设计速度(km/h)</th><th>80</th><th>70</th><th>60</th><th>50</th><th>40</th>"
    L"<th>35</th><th>30</th></tr>"
    L"<tr><td>回旋线最小参数A(m)</td><td>140</td><td>100</td><td>70</td><td>50</td><td>35</td><td>30</td>"
    L"<td>20</td></tr>"
    L"<tr><td>回旋线最小长度(m)</td><td>70</td><td>60</td><td>50</td><td>45</td><td>35</td><td>30</td>"
    L"<td>25</td></tr></table>";

// Three tables with different speed columns, so values cannot be compared by position: the third
// column stands for 80 km/h in the first table but for 60 km/h in the other two. Each row needs
// one label and seven values to stay under its headings.
const wchar_t* const kSpiralLength =
    L"<p><b>《公路路线设计规范》JTG D20-2006 表7.4.3 回旋线最小长度</b></p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>120</th><th>100</th><th>80</th><th>60</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>回旋线最小长度(m)</td><td>100</td><td>85</td><td>70</td><td>50</td><td>35</td><td>25</td>"
    L"<td>20</td></tr></table>"
    L"<p><b>表11.3.3-2 匝道回旋线参数及长度</b></p>"
    L"<table border=1><tr><th>匝道设计速度(km/h)</th><th>80</th><th>70</th><th>60</th><th>50</th><th>40</th>"
    L"<th>35</th><th>30</th></tr>"
    L"<tr><td>回旋线最小长度(m)</td><td>70</td><td>60</td><td>50</td><td>45</td><td>35</td><td>30</td>"
    L"<td>25</td></tr></table>"
    L"<p><b>《城市道路工程设计规范》CJJ 37-2012 表6.2.4-1 缓和曲线最小长度</b></p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>100</th><th>80</th><th>60</th><th>50</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>缓和曲线最小长度(m)</td><td>85</td><td>70</td><td>50</td><td>45</td><td>35</td><td>25</td>"
    L"<td>20</td></tr></table>";

// In the small-angle table the length is a quotient by the turning angle in degrees. At 60 km/h,
// 700/θ gives 140 m for 5° and 100 m for 7°, which meets the minimum in the table above; below 2°
// the angle counts as 2°, which caps the length at 350 m. The less-than sign in the text is the
// fullwidth one, since an ASCII one would be read as the start of a tag.
const wchar_t* const kCurveLength =
    L"<p><b>《公路路线设计规范》JTG D20-2006 第7.8条 平曲线长度</b></p>"
    L"<p>7.8.1 公路的平曲线一般最小长度为设计速度的9倍（以秒计的行程），平曲线最小长度为设计速度的3倍，"
    L"并不应小于两端回旋线最小长度之和。</p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>120</th><th>100</th><th>80</th><th>60</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>一般值(m)</td><td>600</td><td>500</td><td>400</td><td>300</td><td>200</td><td>150</td>"
    L"<td>100</td></tr>"
    L"<tr><td>最小值(m)</td><td>200</td><td>170</td><td>140</td><td>100</td><td>70</td><td>50</td>"
    L"<td>40</td></tr></table>"
    L"<p>7.8.2 公路转角等于或小于7°时，应设置较长的平曲线，其长度应大于下表规定的值（θ为路线转角值，"
    L"当θ＜2°时按2°计）。</p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>120</th><th>100</th><th>80</th><th>60</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>平曲线长度(m)</td><td>1400/θ</td><td>1200/θ</td><td>1000/θ</td><td>700/θ</td><td>500/θ</td>"
    L"<td>350/θ</td><td>280/θ</td></tr></table>"
    L"<p><b>《城市道路工程设计规范》CJJ 37-2012 表6.2.3 平曲线与圆曲线最小长度</b></p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>100</th><th>80</th><th>60</th><th>50</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>平曲线最小长度 一般值(m)</td><td>260</td><td>210</td><td>150</td><td>130</td><td>110</td>"
    L"<td>80</td><td>60</td></tr>"
    L"<tr><td>平曲线最小长度 极限值(m)</td><td>170</td><td>140</td><td>100</td><td>85</td><td>70</td>"
    L"<td>50</td><td>40</td></tr>"
    L"<tr><td>圆曲线最小长度(m)</td><td>85</td><td>70</td><td>50</td><td>40</td><td>35</td><td>25</td>"
    L"<td>20</td></tr></table>";

// The row labels differ between the three tables and so do the speeds. At 80 km/h the highway
// table gives 400 m as the general value and 250 m as the limit, while the ramp table gives 280 m
// and 230 m for the same speed, so a figure must be read with its own table's heading.
const wchar_t* const kRadius =
    L"<p><b>《公路路线设计规范》JTG D20-2006 第7.3条 圆曲线</b></p>"
    L"<p>7.3.2 圆曲线最小半径</p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>120</th><th>100</th><th>80</th><th>60</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>一般值(m)</td><td>1000</td><td>700</td><td>400</td><td>200</td><td>100</td><td>65</td>"
    L"<td>30</td></tr>"
    L"<tr><td>极限值(m)</td><td>650</td><td>400</td><td>250</td><td>125</td><td>60</td><td>30</td>"
    L"<td>15</td></tr>"
    L"<tr><td>不设超高最小半径 路拱≤2.0%(m)</td><td>5500</td><td>4000</td><td>2500</td><td>1500</td>"
    L"<td>600</td><td>350</td><td>150</td></tr></table>"
    L"<p>7.3.3 圆曲线最大半径不宜超过10000m。</p>"
    L"<p><b>表11.3.3-1 匝道圆曲线最小半径</b></p>"
    L"<table border=1><tr><th>匝道设计速度(km/h)</th><th>80</th><th>70</th><th>60</th><th>50</th><th>40</th>"
    L"<th>35</th><th>30</th></tr>"
    L"<tr><td>一般值(m)</td><td>280</td><td>210</td><td>150</td><td>100</td><td>60</td><td>40</td>"
    L"<td>30</td></tr>"
    L"<tr><td>极限值(m)</td><td>230</td><td>175</td><td>120</td><td>80</td><td>50</td><td>35</td>"
    L"<td>25</td></tr></table>"
    L"<p><b>《城市道路工程设计规范》CJJ 37-2012 表6.2.2 圆曲线最小半径</b></p>"
    L"<table border=1><tr><th>设计速度(km/h)</th><th>100</th><th>80</th><th>60</th><th>50</th><th>40</th>"
    L"<th>30</th><th>20</th></tr>"
    L"<tr><td>不设超高最小半径(m)</td><td>1600</td><td>1000</td><td>600</td><td>400</td><td>300</td>"
    L"<td>150</td><td>70</td></tr>"
    L"<tr><td>设超高推荐半径(m)</td><td>650</td><td>400</td><td>300</td><td>200</td><td>150</td>"
    L"<td>85</td><td>40</td></tr>"
    L"<tr><td>设超高最小半径(m)</td><td>400</td><td>250</td><td>150</td><td>100</td><td>70</td><td>40</td>"
    L"<td>20</td></tr></table>";

// The rule mixes units on purpose: the length in metres is a multiple of the speed's number in
// km/h. At 80 km/h that is 480 m between curves turning the same way and 160 m between opposite
// ones.
const wchar_t* const kTangentLength =
    L"<p><b>《公路路线设计规范》JTG D20-2006 第7.2.2条 直线的长度</b></p>"
    L"<p>设计速度大于或等于60km/h的公路，同向圆曲线间最小直线长度（以m计）以不小于设计速度（以km/h计）"
    L"的6倍为宜；反向圆曲线间最小直线长度（以m计）以不小于设计速度（以km/h计）的2倍为宜。</p>"
    L"<p>设计速度小于或等于40km/h的公路，可参照上述规定执行。</p>";

// The two value columns split at 50 km/h, and 50 itself belongs to the first. The heading of the
// second uses the fullwidth less-than sign, for the same reason as in kCurveLength.
const wchar_t* const kIslands =
    L"<p><b>《城市道路交叉口设计规程》CJJ 152-2010 第4.7.6条 交通岛</b></p>"
    L"<p>1 渠化岛的面积不宜小于7m²，用地困难时不应小于5m²；导流岛应由路缘石围成，"
    L"岛的端部应做成圆角。</p>"
    L"<p>2 交通岛的边缘应自车道边线偏移（偏移距），并对来车方向设置内移距：</p>"
    L"<table border=1><tr><th>项目</th><th>设计速度≥50km/h</th><th>设计速度＜50km/h</th></tr>"
    L"<tr><td>偏移距(m)</td><td>0.50～1.00</td><td>0.25～0.50</td></tr>"
    L"<tr><td>内移距(m)</td><td>1.00～1.50</td><td>0.50～1.00</td></tr>"
    L"<tr><td>端部圆角半径(m)</td><td>0.50～1.00</td><td>0.30～0.50</td></tr></table>"
    L"<p>3 导流岛的最小尺寸：边长不宜小于3.0m，岛的宽度不宜小于1.0m（设置标志时不宜小于1.5m），"
    L"行人过街二次等候的岛宽不宜小于2.0m。</p>";

// Ten speeds run from high to low over two source lines, and the distance row must keep the same
// order and count. From 40 km/h downwards the distance in metres equals the speed's number; above
// that it grows faster, with 50 m at 45 km/h and 75 m at 60 km/h.
const wchar_t* const kSightTriangles =
    L"<p><b>《城市道路交叉口设计规程》CJJ 152-2010 第4.3.3条 视距三角形</b></p>"
    L"<p>交叉口视距三角形范围内不得有任何高出路面1.2m的妨碍驾驶员视线的障碍物。"
    L"视距三角形应以最不利的冲突点按下表的停车视距绘制。</p>"
    L"<table border=1><tr><th>交叉口直行车设计速度(km/h)</th><th>60</th><th>50</th><th>45</th><th>40</th>"
    L"<th>35</th><th>30</th><th>25</th><th>20</th><th>15</th><th>10</th></tr>"
    L"<tr><td>安全停车视距(m)</td><td>75</td><td>60</td><td>50</td><td>40</td><td>35</td><td>30</td>"
    L"<td>25</td><td>20</td><td>15</td><td>10</td></tr></table>";

// The pages are built and encoded once, while the program's static objects are initialised. This
// can rely on the text constants above because pointers to literals are set before any such code
// runs. Each name is the key its page is registered under, and one ends in HTM while the rest end
// in HTML, so the spelling must be kept exactly. A new page needs its text constant and an entry
// here.
const platform::ResourceRegistration kPages({
    .binaries =
        {{.type = RT_HTML, .name = L"A.HTM", .bytes = Gbk(Page(L"回旋线的运用", kSpiralUse))},
         {.type = RT_HTML, .name = L"LS.HTML", .bytes = Gbk(Page(L"回旋线最小长度", kSpiralLength))},
         {.type = RT_HTML, .name = L"LEN.HTML", .bytes = Gbk(Page(L"平曲线最小长度", kCurveLength))},
         {.type = RT_HTML, .name = L"R.HTML", .bytes = Gbk(Page(L"圆曲线半径", kRadius))},
         {.type = RT_HTML, .name = L"LINELEN.HTML", .bytes = Gbk(Page(L"直线的长度", kTangentLength))},
         {.type = RT_HTML, .name = L"DLD.HTML", .bytes = Gbk(Page(L"交叉口交通岛", kIslands))},
         {.type = RT_HTML, .name = L"TCSJ.HTML", .bytes = Gbk(Page(L"交叉口视距三角形", kSightTriangles))}},
});

} // namespace

} // namespace roadstore
