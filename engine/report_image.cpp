#include "engine/report_image.h"

#include <QPainter>

namespace {

class Image_Drawing : public Report_Drawing {
 public:
  explicit Image_Drawing(std::shared_ptr<const QImage> image) : image(std::move(image)) {}

  void paint(QPainter& painter, const QRectF& box) const override {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, *image);
    painter.restore();
  }

 private:
  std::shared_ptr<const QImage> image;
};

}  // namespace

QSizeF Report_Image::size() const {
  if (!image || image->isNull()) return QSizeF(width, height);
  const double aspect = double(image->width()) / image->height();  // width over height
  if (height <= 0.0 || (width > 0.0 && width / height < aspect)) return QSizeF(width, width / aspect);
  return QSizeF(height * aspect, height);
}

std::shared_ptr<const Report_Drawing> Report_Image::drawing() const {
  if (!image) return nullptr;
  return std::make_shared<Image_Drawing>(image);
}
