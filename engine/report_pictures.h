// Report_Pictures: the picture files of one template. A picture sits in the
// template's folder or below it; each file, however many <image> elements
// show it, is read and decoded once and its pixels shared, and the distinct
// pictures of the report together have at most MAX_REPORT_PICTURE_PIXELS.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

class Report_Pictures {
 public:
  // folder: the template's own; without one every picture is missing.
  explicit Report_Pictures(QString folder) : folder(std::move(folder)) {}

  // The picture of file, named relative to the folder. Null with the reason
  // when the name is absolute, climbs out with "..", leads out through a
  // link, or the file is missing, too large, no PNG or JPEG or broken.
  std::shared_ptr<const QImage> get(const QString& file, QString& error);

 private:
  QString folder;
  QHash<QString, std::shared_ptr<const QImage>> by_path;  // by canonical path
  qint64 pixels = 0;                                      // of the pictures decoded
};
