// Lays a report out on one output device: the template's bands and the
// records become pages of positioned texts and lines, measured in the
// device's pixels, which can then be painted as often as needed. Each text is
// laid out once, in time proportional to its length; a row or a band taller
// than the space of a page goes on over the next pages.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "engine/report_block.h"
#include "engine/report_template.h"
#include "model/s_progress.h"

class QPainter;

struct Report_Laid_Out_Page {
  Report_Block margins;  // the page header and footer
  Report_Block body;     // drawn clipped to body_rect
  QRectF body_rect;
};

// What the layout had to cut short: a page header or page footer that would
// leave too little of the page for the body has its texts shortened, the
// last line shown ending in "…".
struct Report_Layout_Notes {
  bool page_header_cut = false;
  bool page_footer_cut = false;
  bool qrcode_too_long = false;   // a QR code's text, filled, was too long: a crossed box stands for it
  bool qrcodes_left_out = false;  // QR codes past the report's bound: crossed boxes stand for them
};

// One page at least. Field values come from records (by field index); texts
// outside the detail band take those of the first record. The progress
// counts the records laid out; when it says to stop, the layout stops there
// and gives no page.
std::vector<Report_Laid_Out_Page> lay_out_report(const Report_Definition& definition,
                                                 const std::vector<Report_Row>& records,
                                                 const Report_Sheet& sheet, const QString& date,
                                                 Report_Layout_Notes* notes = nullptr,
                                                 const S_Progress& progress = {});

// Paints a page with the painter in sheet coordinates.
void paint_report_page(const Report_Laid_Out_Page& page, QPainter& painter);
