#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brenmoor {

// A chart as shapes on a page of `width` × `height` units (y grows
// downwards), painted in order: rectangles, lines, polylines, circles, texts.
// The SVG file, the chart window and the analysis's picture all paint this
// one drawing, so they cannot disagree.

struct ChartColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const ChartColor&) const = default;
};

struct ChartPoint {
    double x = 0;
    double y = 0;
};

struct ChartRect {
    double x = 0, y = 0, width = 0, height = 0;
    ChartColor fill;
    bool filled = true;
    ChartColor stroke;
    double strokeWidth = 0;  // 0: no outline
};

struct ChartLine {
    ChartPoint from;
    ChartPoint to;
    ChartColor color;
    double width = 1;
    bool dashed = false;
};

struct ChartPolyline {
    std::vector<ChartPoint> points;
    ChartColor color;
    double width = 1;
};

struct ChartCircle {
    ChartPoint centre;
    double radius = 3;
    ChartColor fill;
    ChartColor stroke;
    double strokeWidth = 1;
};

enum class ChartAnchor { start, middle, end };

// `at` is the start, middle or end of the text's baseline; a turned text
// reads upwards, its baseline turned about `at`.
struct ChartText {
    ChartPoint at;
    std::string text;  // UTF-8
    double size = 10;
    ChartAnchor anchor = ChartAnchor::start;
    ChartColor color;
    bool bold = false;
    bool turned = false;
};

struct ChartDrawing {
    double width = 0;
    double height = 0;
    std::string title;
    std::vector<ChartRect> rects;
    std::vector<ChartLine> lines;
    std::vector<ChartPolyline> polylines;
    std::vector<ChartCircle> circles;
    std::vector<ChartText> texts;
};

}  // namespace brenmoor
