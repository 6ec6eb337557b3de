#include "ui/chart/ChartPainting.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "core/documents/ChartDrawing.h"

namespace brenmoor {
namespace {

QColor ToQt(ChartColor color) { return QColor(color.red, color.green, color.blue); }

QPen Pen(ChartColor color, double width, bool dashed = false) {
    QPen pen(ToQt(color), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (dashed) pen.setDashPattern({4.0 / width, 3.0 / width});
    return pen;
}

// The sans-serif face the SVG names first, else the system's.
QFont ChartFont(double size, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
    font.setBold(bold);
    return font;
}

}  // namespace

void PaintChart(QPainter& painter, const ChartDrawing& drawing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ChartRect& r : drawing.rects) {
        painter.setPen(r.strokeWidth > 0 ? Pen(r.stroke, r.strokeWidth) : QPen(Qt::NoPen));
        painter.setBrush(r.filled ? QBrush(ToQt(r.fill)) : QBrush(Qt::NoBrush));
        painter.drawRect(QRectF(r.x, r.y, r.width, r.height));
    }
    painter.setBrush(Qt::NoBrush);
    for (const ChartLine& l : drawing.lines) {
        painter.setPen(Pen(l.color, l.width, l.dashed));
        painter.drawLine(QPointF(l.from.x, l.from.y), QPointF(l.to.x, l.to.y));
    }
    for (const ChartPolyline& p : drawing.polylines) {
        QPolygonF polygon;
        for (const ChartPoint& point : p.points) polygon << QPointF(point.x, point.y);
        painter.setPen(Pen(p.color, p.width));
        painter.drawPolyline(polygon);
    }
    for (const ChartCircle& c : drawing.circles) {
        painter.setPen(Pen(c.stroke, c.strokeWidth));
        painter.setBrush(ToQt(c.fill));
        painter.drawEllipse(QPointF(c.centre.x, c.centre.y), c.radius, c.radius);
    }
    for (const ChartText& t : drawing.texts) {
        const QFont font = ChartFont(t.size, t.bold);
        painter.setFont(font);
        painter.setPen(ToQt(t.color));
        const QString text = QString::fromStdString(t.text);
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
        const double shift = t.anchor == ChartAnchor::middle ? width / 2 : t.anchor == ChartAnchor::end ? width : 0;
        painter.save();
        painter.translate(t.at.x, t.at.y);
        if (t.turned) painter.rotate(-90);
        painter.drawText(QPointF(-shift, 0), text);
        painter.restore();
    }
    painter.restore();
}

QByteArray ChartPng(const ChartDrawing& drawing, double pixelsPerUnit) {
    const QSize size(static_cast<int>(drawing.width * pixelsPerUnit + 0.5),
                     static_cast<int>(drawing.height * pixelsPerUnit + 0.5));
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // At 72 units an inch, so that the file says how large it is meant to be.
    const int dotsPerMeter = static_cast<int>(72 * pixelsPerUnit / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        painter.scale(pixelsPerUnit, pixelsPerUnit);
        PaintChart(painter, drawing);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace brenmoor
