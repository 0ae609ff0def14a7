#include "engine/report_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/picture_decoding.h"

namespace {

// A picture file larger than this is no logo or stamp.
constexpr qint64 MAX_FILE_BYTES = 16 * 1024 * 1024;

// A name that does not start in the folder, on this system or another: from
// the root, a drive or a network share.
bool is_absolute(const QString& file) {
  return QDir::isAbsolutePath(file) || file.startsWith(u'/') || file.startsWith(u'\\') ||
         (file.size() >= 2 && file[1] == u':');
}

bool climbs_out(const QString& file) {
  for (const QStringView part : QStringView(file).split(u'/'))
    for (const QStringView name : part.split(u'\\'))
      if (name == u"..") return true;
  return false;
}

}  // namespace

std::shared_ptr<const QImage> Report_Pictures::get(const QString& file, QString& error) {
  if (is_absolute(file) || climbs_out(file)) {
    error = QStringLiteral("图片文件“%1”不在模板所在的文件夹中（路径要从模板的文件夹写起，不能有“..”）")
                .arg(file);
    return nullptr;
  }
  const QFileInfo info(folder.isEmpty() ? QString() : QDir(folder).filePath(file));
  if (folder.isEmpty() || !info.isFile()) {
    error = QStringLiteral("找不到图片文件“%1”").arg(file);
    return nullptr;
  }
  const QString path = info.canonicalFilePath();
  if (!path.startsWith(QDir(folder).canonicalPath() + u'/')) {
    error = QStringLiteral("图片文件“%1”经链接指向模板所在的文件夹之外").arg(file);
    return nullptr;
  }
  if (const auto known = by_path.constFind(path); known != by_path.cend()) return *known;
  QFile in(path);
  if (info.size() > MAX_FILE_BYTES || !in.open(QIODevice::ReadOnly)) {
    error = info.size() > MAX_FILE_BYTES ? QStringLiteral("图片文件“%1”过大").arg(file)
                                         : QStringLiteral("无法打开图片文件“%1”").arg(file);
    return nullptr;
  }
  QString reason;
  QImage image = decode_picture(in.read(MAX_FILE_BYTES), MAX_REPORT_PICTURE_PIXELS - pixels, reason);
  if (image.isNull()) {
    error = QStringLiteral("图片文件“%1”%2").arg(file, reason);
    return nullptr;
  }
  pixels += qint64(image.width()) * image.height();
  auto shared = std::make_shared<const QImage>(std::move(image));
  by_path.insert(path, shared);
  return shared;
}
