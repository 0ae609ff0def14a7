// Decoding a picture file of a template (PNG or JPEG) in bounded time and
// memory whatever its bytes: its size is checked before its pixels are
// decoded, the decoder may allocate no more than those pixels need, a PNG's
// text chunks are not read (compressed ones can inflate to megabytes each)
// and a JPEG may have only so many scans (each scan is a pass over the whole
// picture, so thousands of empty ones keep the decoder busy for hours).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A progressive JPEG has about ten scans; libjpeg-turbo's own tools refuse
// more than 500.
inline constexpr int MAX_JPEG_SCANS = 256;

// The pixels that the pictures of one report may have together: a logo, a
// stamp and a signature need far less.
inline constexpr qint64 MAX_REPORT_PICTURE_PIXELS = 25'000'000;

// The pixels of a PNG or JPEG file of at most max_pixels pixels (what is
// left of MAX_REPORT_PICTURE_PIXELS). A null image when it is none, larger,
// or broken, with the reason, which follows the file's name in a message
// ("不是 PNG 或 JPEG 图片", "过大（…）", …).
QImage decode_picture(const QByteArray& bytes, qint64 max_pixels, QString& reason);
