#include "engine/report_qrcode.h"

#include <qrencode.h>

#include <QPainter>
#include <QRectF>
#include <algorithm>

namespace {

// The light border every reader needs around the code, in modules.
constexpr int QUIET_ZONE = 4;
// The bytes a QR code holds at most at level M.
constexpr qsizetype MAX_BYTES = 2331;

// The runs of dark modules along each row, in module units with the quiet
// zone around them.
std::vector<QRectF> module_runs(const Report_Qr_Modules& modules) {
  std::vector<QRectF> runs;
  for (int y = 0; y < modules.width; ++y) {
    const auto dark = [&](int x) { return modules.dark[static_cast<size_t>(y) * modules.width + x]; };
    for (int x = 0; x < modules.width;) {
      if (!dark(x)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < modules.width && dark(x)) ++x;
      runs.emplace_back(start + QUIET_ZONE, y + QUIET_ZONE, x - start, 1);
    }
  }
  return runs;
}

// The runs are drawn by one drawRects: a PDF fills them as one shape, without
// seams between neighbours, and no path of thousands of rectangles is built.
class Qrcode_Drawing : public Report_Drawing {
 public:
  explicit Qrcode_Drawing(const Report_Qr_Modules& modules)
      : runs(module_runs(modules)), side(modules.width) {}

  void paint(QPainter& painter, const QRectF& box) const override {
    const double extent = side + 2 * QUIET_ZONE;
    const double scale = std::min(box.width(), box.height()) / extent;
    painter.save();
    painter.translate(box.center() - QPointF(extent * scale / 2, extent * scale / 2));
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(runs.data(), static_cast<int>(runs.size()));
    painter.restore();
  }

 private:
  std::vector<QRectF> runs;
  int side;
};

// In place of a code that is not drawn: a crossed box and the reason.
class Crossed_Drawing : public Report_Drawing {
 public:
  Crossed_Drawing(const QFont& font, QString notice) : font(font), notice(std::move(notice)) {}

  void paint(QPainter& painter, const QRectF& box) const override {
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, notice);
    painter.restore();
  }

 private:
  QFont font;
  QString notice;
};

}  // namespace

bool encode_qrcode(const QString& text, Report_Qr_Modules& out) {
  const QByteArray bytes = text.toUtf8();
  out = {};
  if (bytes.isEmpty()) return true;
  if (bytes.size() > MAX_BYTES) return false;
  // A text beyond ASCII says that it is UTF-8 (ECI 26): readers would
  // otherwise guess its character set, and some guess wrong.
  QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
  if (input == nullptr) return false;
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
  QRcode* code = nullptr;
  if ((ascii || QRinput_appendECIheader(input, 26) == 0) &&
      QRinput_append(input, QR_MODE_8, static_cast<int>(bytes.size()),
                     reinterpret_cast<const unsigned char*>(bytes.constData())) == 0)
    code = QRcode_encodeInput(input);
  QRinput_free(input);
  if (code == nullptr) return false;
  out.width = code->width;
  out.dark.resize(static_cast<size_t>(code->width) * code->width);
  for (size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (code->data[i] & 1) != 0;
  QRcode_free(code);
  return true;
}

std::shared_ptr<const Report_Drawing> Report_Qrcodes::drawing(const QString& text, const void* element,
                                                              int page, const QFont& font) {
  const auto left_out = [&] {
    too_many = true;
    return std::make_shared<Crossed_Drawing>(font, QStringLiteral("二维码过多"));
  };
  auto known = by_text.find(text);
  if (known == by_text.end()) {
    // A code's size is known only once it is made: no text is encoded once
    // the codes have filled the report, so that the encoding is bounded too.
    if (too_many) return left_out();
    Code code;
    Report_Qr_Modules made;
    if (!encode_qrcode(text, made)) {
      too_long = true;
      code.drawing = std::make_shared<Crossed_Drawing>(font, QStringLiteral("二维码内容过长"));
    } else if (made.width > 0) {
      code.drawing = std::make_shared<Qrcode_Drawing>(made);
      code.modules = qint64(made.width) * made.width;
    }
    known = by_text.insert(text, std::move(code));
  }
  const std::pair<const void*, int> use(element, page);
  if (!counted.contains(use)) {
    if (modules + known->modules > MAX_MODULES) return left_out();
    modules += known->modules;
    counted.insert(use);
  }
  return known->drawing;
}

std::shared_ptr<const Report_Drawing> Report_Qrcode::drawing(const Report_Text_Values& values,
                                                             Report_Qrcodes& codes, const QFont& font) const {
  return codes.drawing(text.expand(values), this, values.page, font);
}
