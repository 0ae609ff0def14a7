#include "engine/picture_decoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>

namespace {

const QByteArray PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);

// The PNG without its tEXt, zTXt and iTXt chunks; a chunk that runs past
// the end is kept as it is, for the decoder to refuse.
QByteArray without_text_chunks(const QByteArray& png) {
  QByteArray kept = png.first(PNG_SIGNATURE.size());
  qsizetype at = PNG_SIGNATURE.size();
  while (at + 8 <= png.size()) {
    const qint64 length = qFromBigEndian<quint32>(png.constData() + at);
    const qint64 chunk = 12 + length;  // length, type, data and CRC
    const QByteArrayView type(png.constData() + at + 4, 4);
    if (chunk > png.size() - at) break;
    if (type != "tEXt" && type != "zTXt" && type != "iTXt") kept.append(png.constData() + at, chunk);
    at += chunk;
  }
  kept.append(png.constData() + at, png.size() - at);
  return kept;
}

// The scans (SOS markers) of a JPEG, counted up to limit + 1, walking its
// segments: each marker segment is skipped by its length and the coded data
// after a scan's header up to the next marker.
int jpeg_scans(const QByteArray& jpeg, int limit) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg[i]); };
  int scans = 0;
  qsizetype at = 2;  // after SOI
  while (scans <= limit) {
    while (at < jpeg.size() && byte(at) != 0xFF) ++at;  // not at a marker: resync
    while (at < jpeg.size() && byte(at) == 0xFF) ++at;  // fill bytes
    if (at >= jpeg.size()) break;
    const unsigned char marker = byte(at++);
    if (marker == 0xD9) break;                                           // EOI
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (at + 2 > jpeg.size()) break;
    at += qFromBigEndian<quint16>(jpeg.constData() + at);
    if (marker != 0xDA) continue;
    ++scans;
    // The coded data: a 0xFF in it is followed by 0x00 (a stuffed byte) or
    // by a restart marker.
    for (; at + 1 < jpeg.size(); ++at) {
      if (byte(at) != 0xFF) continue;
      const unsigned char next = byte(at + 1);
      if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
      ++at;
    }
  }
  return scans;
}

}  // namespace

QImage decode_picture(const QByteArray& bytes, qint64 max_pixels, QString& reason) {
  const bool png = bytes.startsWith(PNG_SIGNATURE);
  const bool jpeg = bytes.startsWith("\xFF\xD8\xFF");
  if (!png && !jpeg) {
    reason = QStringLiteral("不是 PNG 或 JPEG 图片");
    return {};
  }
  if (jpeg && jpeg_scans(bytes, MAX_JPEG_SCANS) > MAX_JPEG_SCANS) {
    reason = QStringLiteral("的扫描超过 %1 次，不是正常的 JPEG 图片").arg(MAX_JPEG_SCANS);
    return {};
  }
  QByteArray data = png ? without_text_chunks(bytes) : bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, png ? "png" : "jpeg");
  const QSize pixels = reader.size();
  if (!pixels.isValid()) {
    reason = QStringLiteral("无法读取（%1）").arg(reader.errorString());
    return {};
  }
  const qint64 count = qint64(pixels.width()) * pixels.height();
  if (count > max_pixels) {
    reason = QStringLiteral("过大（%1 × %2 像素；一个报表的图片合计最多 %3 万像素）")
                 .arg(pixels.width())
                 .arg(pixels.height())
                 .arg(MAX_REPORT_PICTURE_PIXELS / 10'000);
    return {};
  }
  // Four bytes a pixel at most, in whole megabytes: the header's size, which
  // the decoder must keep to.
  reader.setAllocationLimit(static_cast<int>(std::max<qint64>(1, (count * 4 + (1 << 20) - 1) >> 20)));
  QImage image = reader.read();
  if (image.isNull()) reason = QStringLiteral("无法读取（%1）").arg(reader.errorString());
  return image;
}
