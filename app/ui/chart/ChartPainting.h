#pragma once

#include <QByteArray>

class QPainter;

namespace brenmoor {

struct ChartDrawing;

// Paints the drawing in its own units (the caller scales the painter).
void PaintChart(QPainter& painter, const ChartDrawing& drawing);

// The drawing as a PNG file's bytes, `pixelsPerUnit` pixels for each of
// its units; empty when it could not be made.
QByteArray ChartPng(const ChartDrawing& drawing, double pixelsPerUnit);

}  // namespace brenmoor
