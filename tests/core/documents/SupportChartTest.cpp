/*
 * Tests turning a support series into a chart drawing, finding the series point under a pointer,
 * writing the drawing as SVG, and carrying PNG pictures through RTF. SteppedSeries feeds
 * DrawSupportChart. The SupportChart it returns supplies pointPlaces and the plot rectangle to
 * SeriesPointAt, and its drawing to ChartSvg. RtfPngPicture turns PNG bytes into a picture group.
 * WithPicturePage adds that group to an existing document on a page of its own, and ReadRtf parses
 * the result back into paragraphs whose runs may carry a picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/documents/ChartSvg.h"
#include "core/documents/RtfDocument.h"
#include "core/documents/RtfPicture.h"
#include "core/documents/SupportChart.h"

namespace {

using namespace brenmoor;

// `own` sets casePoint, the flag for the case's own point, which the first test expects to find
// circled on the chart.
SeriesPoint Point(double input, double support, bool own = false) {
    SeriesPoint point;
    point.input = input;
    point.support = support;
    point.casePoint = own;
    return point;
}

// A small series with a step at 36,000: 600 just below, 700 just above.
SupportSeries SteppedSeries() {
    // The two points beside the step are one input unit apart. Across a 0 to 60,000 range they
    // should land almost on the same x while their supports (600 and 700) stay clearly apart.
    SupportSeries series;
    series.range = {0, 60000, 3};
    series.points = {Point(0, 50), Point(30000, 500, true), Point(35999.5, 600), Point(36000.5, 700), Point(60000, 900)};
    // The case point is a copy of points[1], the only point built with `own` set.
    series.casePoint = series.points[1];
    // The guideline band mark sits on the upper side of the step. The first test expects the chart
    // to name the minimum support mark.
    series.marks = {{SeriesMarkKind::guidelineBand, 36000.5}, {SeriesMarkKind::minimumSupport, 6012}};
    return series;
}

TEST(SupportChart, PlacesEveryPointAndShowsTheStepUpright) {
    const SupportChart chart = DrawSupportChart(SteppedSeries());
    // One place for each of the five input points, in input order, so indexes here match indexes
    // in series.points.
    ASSERT_EQ(chart.pointPlaces.size(), 5u);
    EXPECT_TRUE(std::is_sorted(chart.pointPlaces.begin(), chart.pointPlaces.end(),
                               [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; }));
    // Both sides of the step lie within a unit of each other across, and
    // apart up and down (higher support is higher on the page).
    EXPECT_LT(chart.pointPlaces[3].x - chart.pointPlaces[2].x, 0.1);
    // Page y grows downwards, so the 700 side must have the smaller y, by more than 10 units.
    EXPECT_LT(chart.pointPlaces[3].y, chart.pointPlaces[2].y - 10);
    // Inside the plotting area.
    for (const ChartPoint& p : chart.pointPlaces) {
        // The plot rectangle's bounds are inclusive: a point on its edge passes.
        EXPECT_GE(p.x, chart.plot.x);
        EXPECT_LE(p.x, chart.plot.x + chart.plot.width);
        EXPECT_GE(p.y, chart.plot.y);
        EXPECT_LE(p.y, chart.plot.y + chart.plot.height);
    }
    // The case's point is marked where its point lies.
    const ChartPoint own = chart.pointPlaces[1];
    // The circle is expected at exactly the computed place, so the tolerance is only for rounding.
    EXPECT_TRUE(std::any_of(chart.drawing.circles.begin(), chart.drawing.circles.end(), [&](const ChartCircle& c) {
        return std::abs(c.centre.x - own.x) < 1e-9 && std::abs(c.centre.y - own.y) < 1e-9;
    }));
    // The minimum support is named on the chart.
    EXPECT_TRUE(std::any_of(chart.drawing.texts.begin(), chart.drawing.texts.end(),
                            [](const ChartText& t) { return t.text == "Minimum support"; }));
}

TEST(SupportChart, ThePointerPicksTheNearestPointAndAtAStepTheNearerSide) {
    const SupportChart chart = DrawSupportChart(SteppedSeries());
    const ChartPoint low = chart.pointPlaces[2];
    const ChartPoint high = chart.pointPlaces[3];
    // The two step points share almost the same x. A pointer 2 units below the low side picks
    // index 2, and 2 units above the high side picks index 3, so the vertical distance decides at
    // a step.
    EXPECT_EQ(SeriesPointAt(chart, {low.x, low.y + 2}), 2u);
    EXPECT_EQ(SeriesPointAt(chart, {high.x, high.y - 2}), 3u);
    // A pointer near the plot's top edge, 3 units right of point 1, still picks point 1, so the
    // pointer need not be close to the line up and down.
    EXPECT_EQ(SeriesPointAt(chart, {chart.pointPlaces[1].x + 3, chart.plot.y + 5}), 1u);
    // (1, 1) lies outside the plot rectangle, so no point is picked however near one might be.
    EXPECT_EQ(SeriesPointAt(chart, {1, 1}), std::nullopt);  // outside the plotting area
}

TEST(SupportChart, SvgHoldsTheShapesAndEscapesText) {
    SupportChart chart = DrawSupportChart(SteppedSeries());
    // Text with '&', '<' and '>' must come out as entities and never as raw markup.
    chart.drawing.texts.push_back(ChartText{{10, 10}, "Smith & <Jones>", 10, ChartAnchor::start, {}, false, false});
    const std::string svg = ChartSvg(chart.drawing);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("Smith &amp; &lt;Jones&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<Jones>"), std::string::npos);
    // One polyline with a coordinate pair for each point.
    const auto start = svg.find("<polyline");
    ASSERT_NE(start, std::string::npos);
    // The polyline element runs from "<polyline" up to, but not including, its closing "/>".
    const std::string polyline = svg.substr(start, svg.find("/>", start) - start);
    // Five points give five "x,y" pairs, so exactly five commas are allowed in the element.
    EXPECT_EQ(std::count(polyline.begin(), polyline.end(), ','), 5);
    EXPECT_NE(svg.find("<title>Monthly child support as the noncustodial parent's yearly wage changes</title>"),
              std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// The smallest PNG header our reader and the picture group need: the
// signature and an IHDR chunk of 3 × 2 pixels, then some bytes.
std::string TinyPng() {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is passed explicitly because the bytes hold NULs, which would end a plain string
    // literal early.
    png += std::string("\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0", 21);
    // These six bytes check that RTF's special characters inside the picture data survive the
    // round trip.
    png += std::string("\x7b\x00\xff{}\\", 6);  // bytes that are braces and a backslash in RTF
    return png;
}

TEST(RtfPicture, APngPageReadsBackWithItsBytesAndSize) {
    // The goal size is in twips. The pixel size 3 × 2 must be read from the IHDR chunk and not
    // taken from the arguments.
    const std::optional<std::string> group = RtfPngPicture(TinyPng(), 9360, 5616);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->rfind("{\\pict\\pngblip\\picw3\\pich2\\picwgoal9360\\pichgoal5616", 0), 0u);
    // The caption holds braces on purpose: they must come back as literal text, not as RTF groups.
    const std::string document =
        WithPicturePage("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 Analysis\\par}", "CHART",
                        *group, "This case: {wage} 40,000.00.");
    std::string error;
    const std::optional<RtfDocument> read = ReadRtf(document, &error);
    ASSERT_TRUE(read) << error;
    // The original page plus the picture page.
    ASSERT_EQ(read->pageCount(), 2);
    const auto picture = std::find_if(read->paragraphs.begin(), read->paragraphs.end(), [](const RtfParagraph& p) {
        return !p.runs.empty() && p.runs.front().picture.has_value();
    });
    ASSERT_NE(picture, read->paragraphs.end());
    // The read-back bytes must equal the input exactly, including the brace and backslash bytes.
    EXPECT_EQ(picture->runs.front().picture->png, TinyPng());
    EXPECT_EQ(picture->runs.front().picture->widthTwips, 9360);
    EXPECT_EQ(picture->runs.front().picture->heightTwips, 5616);
    EXPECT_EQ(picture->alignment, RtfAlignment::center);
    // A picture run adds no characters to its paragraph's text.
    EXPECT_EQ(picture->Text(), "");
    EXPECT_NE(read->PlainText().find("CHART\n"), std::string::npos);
    EXPECT_NE(read->PlainText().find("This case: {wage} 40,000.00."), std::string::npos);
    // Bytes without the PNG signature give no group.
    EXPECT_EQ(RtfPngPicture("GIF89a....................", 100, 100), std::nullopt);
}

TEST(RtfPicture, OtherPicturesShowNothingAndTheirDataIsNotText) {
    const struct {
        const char* what;
        const char* rtf;
        std::size_t pixelsWide;  // 0: no picture
    } cases[] = {
        {"metafile", "{\\rtf1 A{\\pict\\wmetafile8\\picw10\\pich10 0102abcdef}B\\par}", 0},
        {"png in a skipped group", "{\\rtf1 A{\\*\\shppict{\\pict\\pngblip 89504e47}}B\\par}", 0},
        {"png without a goal", "{\\rtf1 A{\\pict\\pngblip\\picw4\\pich2{\\*\\blipuid 0011}89 50\r\n4e47}B\\par}", 4},
    };
    // In every case the plain text is only "AB\n": picture data, hex or not, never leaks into the
    // text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RtfDocument> read = ReadRtf(c.rtf);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->PlainText(), "AB\n");
        const auto& runs = read->paragraphs.at(0).runs;
        const auto picture = std::find_if(runs.begin(), runs.end(), [](const RtfRun& r) { return r.picture; });
        if (c.pixelsWide == 0) {
            EXPECT_EQ(picture, runs.end());
        } else {
            ASSERT_NE(picture, runs.end());
            // The hex is split by a space and CRLF yet is joined back into four bytes. The
            // blipuid's digits are left out.
            EXPECT_EQ(picture->picture->png, "\x89PNG");  // the blip's id is not part of the picture
            // With no picwgoal, the width comes from picw: 4 pixels × 15 = 60 twips.
            EXPECT_EQ(picture->picture->widthTwips, 60);  // 15 twips a pixel
        }
    }
}

}  // namespace
