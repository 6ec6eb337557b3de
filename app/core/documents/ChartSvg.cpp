#include "core/documents/ChartSvg.h"

#include <cmath>
#include <cstdio>

namespace brenmoor {
namespace {

// The chart's text is in a sans-serif face that every system has one of.
constexpr const char* kFontFamily = "Liberation Sans, Arial, Helvetica, sans-serif";

std::string Number(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    // 12.50 -> 12.5, 3.00 -> 3
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Color(ChartColor color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.red, color.green, color.blue);
    return buffer;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters are not allowed in XML text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

const char* Anchor(ChartAnchor anchor) {
    switch (anchor) {
    case ChartAnchor::middle: return "middle";
    case ChartAnchor::end: return "end";
    case ChartAnchor::start: break;
    }
    return "start";
}

}  // namespace

std::string ChartSvg(const ChartDrawing& d) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(d.width) + "\" height=\"" +
           Number(d.height) + "\" viewBox=\"0 0 " + Number(d.width) + " " + Number(d.height) + "\">\n";
    svg += "<title>" + Escaped(d.title) + "</title>\n";
    for (const ChartRect& r : d.rects) {
        svg += "<rect x=\"" + Number(r.x) + "\" y=\"" + Number(r.y) + "\" width=\"" + Number(r.width) + "\" height=\"" +
               Number(r.height) + "\" fill=\"" + (r.filled ? Color(r.fill) : "none") + "\"";
        if (r.strokeWidth > 0) svg += " stroke=\"" + Color(r.stroke) + "\" stroke-width=\"" + Number(r.strokeWidth) + "\"";
        svg += "/>\n";
    }
    for (const ChartLine& l : d.lines) {
        svg += "<line x1=\"" + Number(l.from.x) + "\" y1=\"" + Number(l.from.y) + "\" x2=\"" + Number(l.to.x) +
               "\" y2=\"" + Number(l.to.y) + "\" stroke=\"" + Color(l.color) + "\" stroke-width=\"" + Number(l.width) +
               "\"" + (l.dashed ? " stroke-dasharray=\"4 3\"" : "") + "/>\n";
    }
    for (const ChartPolyline& p : d.polylines) {
        svg += "<polyline fill=\"none\" stroke=\"" + Color(p.color) + "\" stroke-width=\"" + Number(p.width) +
               "\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            svg += (i ? " " : "") + Number(p.points[i].x) + "," + Number(p.points[i].y);
        }
        svg += "\"/>\n";
    }
    for (const ChartCircle& c : d.circles) {
        svg += "<circle cx=\"" + Number(c.centre.x) + "\" cy=\"" + Number(c.centre.y) + "\" r=\"" + Number(c.radius) +
               "\" fill=\"" + Color(c.fill) + "\" stroke=\"" + Color(c.stroke) + "\" stroke-width=\"" +
               Number(c.strokeWidth) + "\"/>\n";
    }
    for (const ChartText& t : d.texts) {
        svg += "<text x=\"" + Number(t.at.x) + "\" y=\"" + Number(t.at.y) + "\" font-family=\"" + kFontFamily +
               "\" font-size=\"" + Number(t.size) + "\" text-anchor=\"" + Anchor(t.anchor) + "\" fill=\"" +
               Color(t.color) + "\"";
        if (t.bold) svg += " font-weight=\"bold\"";
        if (t.turned) svg += " transform=\"rotate(-90 " + Number(t.at.x) + " " + Number(t.at.y) + ")\"";
        svg += ">" + Escaped(t.text) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace brenmoor
