// Report_Qrcode: a QR code of a template. Its text may hold placeholders; it
// is encoded by libqrencode (byte mode, UTF-8, error correction level M) and
// drawn as vector rectangles, one a run of dark modules along a row, so that
// it stays sharp at any resolution.
#pragma once

#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "engine/report_drawing.h"
#include "engine/report_text.h"

// The modules of a QR code: width × width, row by row, true where dark.
struct Report_Qr_Modules {
  int width = 0;
  std::vector<bool> dark;
};

// Encodes text; false when it is too long for the largest QR code. An empty
// text has no modules.
bool encode_qrcode(const QString& text, Report_Qr_Modules& out);

// The QR codes of one report: each distinct text is encoded once and its
// drawing shared by every code that shows it. The codes of a report have at
// most MAX_MODULES modules together (each element of the template counted
// once a page, whatever its text and however often the layout measures it),
// so that no template can make the work of a report unbounded; past that a
// code is a crossed box with a notice, as is one whose text is too long.
class Report_Qrcodes {
 public:
  // About 4,500 codes of a report number (21 × 21 modules), or 60 of the
  // largest size (177 × 177).
  static constexpr qint64 MAX_MODULES = 2'000'000;

  // The drawing of a code of text for the element (any address that tells
  // it apart) on a page: null for an empty text. The notice of a crossed box
  // is written in font.
  std::shared_ptr<const Report_Drawing> drawing(const QString& text, const void* element, int page,
                                                const QFont& font);

  // Starts counting the modules afresh for another layout of the report;
  // the codes made are kept.
  void lay_out_again() {
    modules = 0;
    too_many = false;
    counted.clear();
  }

  bool too_long = false;  // a text was too long for a QR code
  bool too_many = false;  // codes were left out past MAX_MODULES

 private:
  struct Code {
    std::shared_ptr<const Report_Drawing> drawing;
    qint64 modules = 0;
  };
  QHash<QString, Code> by_text;
  QSet<std::pair<const void*, int>> counted;  // the elements and pages in modules
  qint64 modules = 0;
};

struct Report_Qrcode {
  Report_Text text;
  double size = 20.0;  // mm, the side of the code with its quiet zone

  // The code of the text expanded with values, from the report's codes.
  std::shared_ptr<const Report_Drawing> drawing(const Report_Text_Values& values, Report_Qrcodes& codes,
                                                const QFont& font) const;
};
