// The pieces that the layout of a report and the layout of its figures
// share: a block of positioned texts, lines and figures, and the sheet it is
// measured on.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <climits>
#include <memory>
#include <vector>

#include "engine/report_drawing.h"

class QPaintDevice;
class QTextLayout;

// A piece of a page; positions are device pixels from the sheet's top left.
struct Report_Block {
  // The lines first_line up to end_line of a laid-out text, drawn at
  // position (where the text's own origin lies).
  struct Text {
    std::shared_ptr<const QTextLayout> layout;
    QPointF position;
    int first_line = 0;
    int end_line = INT_MAX;
  };
  struct Line {
    QLineF line;
    double width = 0.0;
  };
  struct Figure {
    std::shared_ptr<const Report_Drawing> drawing;
    QRectF box;
  };
  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<Figure> figures;
  double height = 0.0;

  // Adds other's texts, lines and figures moved by offset.
  void append(const Report_Block& other, QPointF offset);
};

// The sheet the report is laid out on: the device whose font metrics are
// used, its resolution and the whole sheet in device pixels.
struct Report_Sheet {
  const QPaintDevice* device = nullptr;
  double dpi_x = 72.0;
  double dpi_y = 72.0;
  QRectF paper;
};
