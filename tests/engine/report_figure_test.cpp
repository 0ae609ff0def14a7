// The figures of a template: pictures, QR codes and charts, rendered to PDF
// and read back with pdfimages, zbarimg (on the page as PNG) and pdftotext,
// and the template errors they give.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>
#include <functional>
#include <set>

#include "engine/picture_decoding.h"
#include "engine/qt_report_engine.h"
#include "engine/report_chart.h"
#include "engine/report_template.h"
#include "tests/engine/engine_test_support.h"

namespace {

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes;
}

// A small picture of two colours.
QImage small_picture(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QPainter(&image).fillRect(0, 0, side / 2, side, Qt::yellow);
  return image;
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
QByteArray png_chunk(const char* type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
  chunk += QByteArray(type, 4) + data;
  quint32 crc = 0xFFFFFFFF;
  for (qsizetype i = 4; i < chunk.size(); ++i) {
    crc ^= static_cast<unsigned char>(chunk[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  QByteArray tail(4, '\0');
  qToBigEndian<quint32>(~crc, tail.data());
  return chunk + tail;
}

// A 10 × 10 PNG with compressed text chunks that inflate to 7.9 MB each.
QByteArray png_with_text_bombs(int chunks) {
  const QByteArray png = encoded(small_picture(10), "PNG");
  // qCompress puts the length before the zlib stream.
  const QByteArray bomb = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(7'900'000, 'x'), 9).mid(4);
  QByteArray texts;
  for (int i = 0; i < chunks; ++i) texts += png_chunk("zTXt", bomb);
  const qsizetype after_header = 8 + 25;  // the signature, then IHDR
  return png.first(after_header) + texts + png.sliced(after_header);
}

// A progressive JPEG whose last scan is repeated to make scans in all.
QByteArray jpeg_of_scans(int scans) {
  QByteArray jpeg = encoded(small_picture(16), "JPEG", true);
  const QByteArray sos("\xFF\xDA", 2);  // a marker no coded data holds
  const int written = static_cast<int>(jpeg.count(sos));
  EXPECT_GT(written, 1) << "the JPEG writer wrote no progressive JPEG";
  const qsizetype last = jpeg.lastIndexOf(sos);
  const QByteArray scan = jpeg.sliced(last, jpeg.size() - 2 - last);  // up to EOI
  jpeg.chop(2);
  for (int i = written; i < scans; ++i) jpeg += scan;
  return jpeg + QByteArray("\xFF\xD9", 2);
}

// The images of a PDF as pdfimages lists them: type, pixel size and the
// resolution they are drawn at.
struct Pdf_Image {
  QString type;
  int width = 0, height = 0;
  double x_ppi = 0.0, y_ppi = 0.0;
};

std::vector<Pdf_Image> pdf_images(const QString& pdf) {
  std::vector<Pdf_Image> images;
  const QStringList lines = run_tool("pdfimages", {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {  // after the heading and its rule
    const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
    if (columns.size() < 14) continue;
    images.push_back(
        {columns[2], columns[3].toInt(), columns[4].toInt(), columns[12].toDouble(), columns[13].toDouble()});
  }
  return images;
}

// The texts of the QR codes on the first page of a PDF.
QStringList qr_codes(const QString& pdf) {
  QStringList codes;
  for (const std::string& code : pdf_reader::qr_codes(pdf.toStdString()))
    codes.push_back(QString::fromStdString(code));
  return codes;
}

class Report_Figure_Test : public ::testing::Test {
 protected:
  void load(Qt_Report_Engine& engine, const QByteArray& xml) {
    ASSERT_TRUE(engine.load_from_file(write_test_file(dir, "template.xml", xml)))
        << engine.last_error().toStdString();
  }

  // A logo drawn by the test: a wide picture of four colours, so that a
  // stretched or cut copy shows.
  void write_logo(const QString& name, int width, int height, const char* format) {
    QImage logo(width, height, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(0x1f, 0x4e, 0x9a));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(0xc0, 0x20, 0x20));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(QRect(0, 0, width, height).adjusted(4, 4, -4, -4));
    painter.end();
    ASSERT_TRUE(logo.save(dir.filePath(name), format));
  }

  QString pdf_of(Qt_Report_Engine& engine) {
    const QString pdf = dir.filePath("report.pdf");
    EXPECT_TRUE(engine.write_pdf(pdf));
    return pdf;
  }

  QTemporaryDir dir;
};

TEST_F(Report_Figure_Test, PicturesAreDrawnAtTheirSizeKeepingTheirShape) {
  write_logo("logo.png", 400, 100, "PNG");
  QDir(dir.path()).mkdir("stamps");
  write_logo("stamps/stamp.jpg", 200, 200, "JPEG");
  Qt_Report_Engine engine(report_field_names());
  // The logo is given a box taller than its shape: it is drawn 40 × 10 mm.
  // The stamp, in a cell of a grid, only by its height.
  load(engine, R"(<report>
  <report-header>
    <image file="logo.png" width="40" height="20" align="center"/>
    <grid widths="1 1"><row><cell>盖章</cell><cell align="right"><image file="stamps/stamp.jpg" height="25.4"/></cell></row></grid>
  </report-header>
</report>)");
  const std::vector<Pdf_Image> images = pdf_images(pdf_of(engine));
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 400);
  EXPECT_EQ(images[0].height, 100);
  EXPECT_NEAR(images[0].x_ppi, 400 / (40 / 25.4), 2.0);
  EXPECT_NEAR(images[0].y_ppi, images[0].x_ppi, 2.0);
  EXPECT_EQ(images[1].width, 200);
  EXPECT_NEAR(images[1].x_ppi, 200.0, 2.0);
  EXPECT_NEAR(images[1].y_ppi, 200.0, 2.0);
}

TEST_F(Report_Figure_Test, QrCodesHoldTheirTextsWithTheFieldsFilled) {
  Qt_Report_Engine engine(report_field_names());
  load(engine, R"(<report>
  <page-header>
    <grid widths="3 1" border="none"><row><cell>{检测单位}</cell><cell align="right"><qrcode size="22">{报告编号}</qrcode></cell></row></grid>
  </page-header>
  <report-footer><qrcode size="30" align="right">报告编号：{报告编号}
工程：{工程名称}</qrcode></report-footer>
</report>)");
  engine.set_records({text_record({{"报告编号", QStringLiteral("JC-2024-0815")},
                                   {"工程名称", QStringLiteral("滨江花园三期")},
                                   {"检测单位", QStringLiteral("检测中心")}})});
  const QString pdf = pdf_of(engine);
  EXPECT_EQ(qr_codes(pdf), QStringList({QStringLiteral("JC-2024-0815"),
                                        QStringLiteral("报告编号：JC-2024-0815\n工程：滨江花园三期")}));
  // Drawn as vectors: the PDF holds no picture.
  EXPECT_TRUE(pdf_images(pdf).empty());
}

TEST_F(Report_Figure_Test, QrCodeTooLongOnceFilledIsCrossedOutWithANotice) {
  Qt_Report_Engine engine(report_field_names());
  load(engine, "<report><report-header><qrcode>{备注信息}</qrcode></report-header></report>");
  engine.set_records({text_record({{"备注信息", QString(1000, QChar(0x6D4B))}})});  // 3,000 bytes of UTF-8
  const QString pdf = pdf_of(engine);
  EXPECT_TRUE(pdf_text(pdf).contains(QStringLiteral("二维码内容过长")));
  EXPECT_TRUE(qr_codes(pdf).isEmpty());
  // The print command is told.
  EXPECT_TRUE(engine.layout_warning().contains(QStringLiteral("二维码的文字过长")))
      << engine.layout_warning().toStdString();
}

TEST_F(Report_Figure_Test, APictureShownManyTimesIsDecodedOnce) {
  // 16 megapixels: two decoded copies would pass the report's bound already.
  QImage big(4000, 4000, QImage::Format_Mono);
  big.fill(0);
  ASSERT_TRUE(big.save(dir.filePath("big.png"), "PNG"));
  QByteArray xml = "<report><report-header>";
  for (int i = 0; i < 40; ++i) xml += R"(<image file="big.png" width="5"/>)";
  Qt_Report_Engine engine(report_field_names());
  load(engine, xml + "</report-header></report>");
  std::set<const QImage*> decoded;
  for (const Report_Item& item : engine.definition().report_header)
    decoded.insert(std::get<Report_Image>(std::get<Report_Figure>(item).content).image.get());
  EXPECT_EQ(decoded.size(), 1u);
}

// Pictures that look hostile but are fine: they print, without their text.
struct Odd_Picture {
  const char* what;
  std::function<QByteArray()> bytes;
  int side;
};
void PrintTo(const Odd_Picture& c, std::ostream* os) { *os << c.what; }

const Odd_Picture ODD_PICTURES[] = {
    {"PNG with compressed text chunks", [] { return png_with_text_bombs(3); }, 10},
    {"progressive JPEG", [] { return jpeg_of_scans(0); }, 16},
};

class Odd_Picture_Test : public Report_Figure_Test, public ::testing::WithParamInterface<Odd_Picture> {};

TEST_P(Odd_Picture_Test, PrintsWithoutItsTexts) {
  write_test_file(dir, "odd", GetParam().bytes());
  Qt_Report_Engine engine(report_field_names());
  load(engine, R"(<report><report-header><image file="odd" width="10"/></report-header></report>)");
  const auto& image =
      std::get<Report_Image>(std::get<Report_Figure>(engine.definition().report_header.front()).content);
  EXPECT_TRUE(image.image->textKeys().isEmpty()) << image.image->textKeys().join(u',').toStdString();
  const std::vector<Pdf_Image> images = pdf_images(pdf_of(engine));
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Pictures, Odd_Picture_Test, ::testing::ValuesIn(ODD_PICTURES), Case_Name());

TEST_F(Report_Figure_Test, QrCodesOfAReportAreMadeOnceEachAndBoundedTogether) {
  // A thousand codes of the largest size: 31 million modules.
  QByteArray xml = "<report><report-header>";
  for (int i = 0; i < 1000; ++i) xml += R"(<qrcode size="15">{工程名称}</qrcode>)";
  Qt_Report_Engine engine(report_field_names());
  load(engine, xml + "</report-header></report>");
  engine.set_records({text_record({{"工程名称", QString(2300, u'x')}})});
  const QString pdf = pdf_of(engine);
  EXPECT_TRUE(QString::fromStdString(pdf_reader::blank_free_text(pdf.toStdString()))
                  .contains(QStringLiteral("二维码过多")));
  EXPECT_TRUE(engine.layout_warning().contains(QStringLiteral("二维码过多")))
      << engine.layout_warning().toStdString();
}

// A component of five areas: two strengths the report shows as text only.
const char* const AREA_CHART_TEMPLATE = R"(<report>
  <report-header><text>{构件名称}</text></report-header>
  <detail><column label="测区" width="1" field="序号"/><column label="强度" width="1" field="修正后强度"/></detail>
  <report-footer>
    <chart field="修正后强度" label="{序号}" axis="换算强度（MPa）" height="60">
      <mark field="强度平均值" label="平均值 {强度平均值}"/>
      <mark field="强度推定值" label="推定值 {强度推定值}"/>
      <mark field="强度标准差" label="标准差 {强度标准差}"/>
    </chart>
  </report-footer>
</report>)";

TEST_F(Report_Figure_Test, ChartLabelsAreInThePageText) {
  Qt_Report_Engine engine(report_field_names());
  load(engine, AREA_CHART_TEMPLATE);
  const Report_Value strengths[] = {
      {QStringLiteral("31.2 MPa"), 31.2}, {QStringLiteral(">100.0"), std::nullopt},
      {QStringLiteral("28.4 MPa"), 28.4}, {QStringLiteral("0.0"), std::nullopt},
      {QStringLiteral("35.9 MPa"), 35.9},
  };
  Report_Records records;
  for (const Report_Value& strength : strengths) {
    Report_Record& record = records.emplace_back(text_record({{"构件名称", QStringLiteral("三层梁KL7")}}));
    record[QStringLiteral("序号")] = {QString::number(records.size()), static_cast<double>(records.size())};
    record[QStringLiteral("修正后强度")] = strength;
    record[QStringLiteral("强度平均值")] = {QStringLiteral("31.8 MPa"), 31.8};
    record[QStringLiteral("强度推定值")] = {QStringLiteral("27.3 MPa"), 27.3};
    record[QStringLiteral("强度标准差")] = {QStringLiteral("-.-"), std::nullopt};
  }
  engine.set_records(records);
  const QString text = pdf_text(pdf_of(engine));
  for (const char* label : {"换算强度（MPa）", "平均值 31.8 MPa", "推定值 27.3 MPa"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("标准差")));  // a mark of "-.-" is not drawn
  // The area numbers under the bars and the axis ticks, each a word of its own.
  const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  for (const char* word : {"1", "2", "3", "4", "5", "0", "10", "20", "30", "40"})
    EXPECT_GE(words.count(QString::fromLatin1(word)), 1) << word;
  // Each bar's number stands on it, besides the table's "31.2 MPa"; a text
  // value and a strength shown as "0.0" have no bar and no number.
  for (const char* word : {"31.2", "28.4", "35.9"})
    EXPECT_EQ(words.count(QString::fromLatin1(word)), 2) << word;
  EXPECT_EQ(words.count(QStringLiteral(">100.0")), 1);
  EXPECT_EQ(words.count(QStringLiteral("0.0")), 1);
}

// A chart of the field 修正后强度 (field 0), with marks at the fields the
// marks name (fields 1 on), painted on a white image at dpi; the labels of
// the marks are their values.
QImage painted_chart(const std::vector<Report_Row>& records, int marks, QSize size, int dpi) {
  Report_Chart chart;
  QString error;
  qsizetype error_at = 0;
  const auto field = [&](const QString& text, Report_Text& out, int index) {
    EXPECT_TRUE(Report_Text::parse(
        text, [index](const QString&) { return index; }, out, error, error_at));
  };
  field(QStringLiteral("{修正后强度}"), chart.value, 0);
  for (int i = 1; i <= marks; ++i) {
    Report_Chart_Mark& mark = chart.marks.emplace_back();
    field(QStringLiteral("{强度平均值}"), mark.value, i);
    field(QStringLiteral("{强度平均值}"), mark.label, i);
  }
  QImage image(size, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  const QFont font(QFont(QStringLiteral("Noto Sans CJK SC"), 8), &image);
  const auto drawing = chart.drawing(records, {&records.front(), 1, 1, {}}, font, image.size(), dpi, dpi);
  QPainter painter(&image);
  drawing->paint(painter, QRectF(QPointF(), QSizeF(image.size())));
  return image;
}

const QRgb BAR_COLOUR = qRgb(0xa9, 0xbc, 0xd0);

// The bars of a chart painted on an image: the runs of bar colour along the
// lowest row that has any, just above the axis.
int bar_count(const QImage& image) {
  int runs = 0;
  for (int y = image.height() - 1; y >= 0 && runs == 0; --y) {
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
      const bool is_bar = image.pixel(x, y) == BAR_COLOUR;
      if (is_bar && !inside) ++runs;
      inside = is_bar;
    }
  }
  return runs;
}

// A chart of values and the bars it shows.
struct Chart_Bars {
  const char* what;
  std::vector<Report_Value> values;
  int copies;  // of the values
  QSize size;
  int dpi;
  int bars;
};
void PrintTo(const Chart_Bars& c, std::ostream* os) { *os << c.what; }

const Chart_Bars CHART_BARS[] = {
    {"one bar for every value shown as a number",
     {{QStringLiteral("20.0 MPa"), 20.0},
      {QStringLiteral(">100.0"), std::nullopt},
      {QStringLiteral("35.0 MPa"), 35.0},
      {QStringLiteral("-.-"), std::nullopt},
      {QStringLiteral("0.0"), std::nullopt},
      {QStringLiteral("41.5 MPa"), 41.5}},
     1,
     {800, 300},
     96,
     3},
    // As many bars as a chart of several hundred components has on paper.
    {"bars narrower than their border",
     {{QStringLiteral("31.0 MPa"), 31.0}, {QStringLiteral("36.5 MPa"), 36.5}},
     75,
     {800, 300},
     600,
     150},
};

class Chart_Bars_Test : public ::testing::TestWithParam<Chart_Bars> {};

TEST_P(Chart_Bars_Test, EachBarIsSeen) {
  const Chart_Bars& c = GetParam();
  std::vector<Report_Row> records;
  for (int copy = 0; copy < c.copies; ++copy)
    for (const Report_Value& value : c.values) records.push_back({value});
  const QImage image = painted_chart(records, 0, c.size, c.dpi);
  EXPECT_EQ(bar_count(image), c.bars);
}

INSTANTIATE_TEST_SUITE_P(Charts, Chart_Bars_Test, ::testing::ValuesIn(CHART_BARS), Case_Name());

// A chart draws the numbers the values hold, never one read from a text; a
// value that holds none draws no bar, whatever its text.
TEST(Report_Chart_Test, BarsFollowTheNumbersNotTheTexts) {
  const std::vector<Report_Row> records = {
      {{QStringLiteral("30.0"), 30.0}},
      {{QStringLiteral("12.0 MPa"), std::nullopt}},
      {{QStringLiteral("约"), 15.0}},
  };
  const QImage image = painted_chart(records, 0, QSize(600, 300), 96);
  EXPECT_EQ(bar_count(image), 2);
}

// A bar just below a mark's line: its number stands clear above the line,
// not across it. Rows of the image from the bar's border up to the line hold
// nothing dark in the bar's column.
TEST(Report_Chart_Test, NumbersOfBarsStandClearOfTheMarksLines) {
  const std::vector<Report_Row> records = {
      {{QStringLiteral("30.0 MPa"), 30.0}, {QStringLiteral("31.3 MPa"), 31.3}},
      {{QStringLiteral("12.0 MPa"), 12.0}, {}},
  };
  const QImage image = painted_chart(records, 1, QSize(600, 400), 96);
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
  // The first bar's column, and its top.
  int column = 0;
  for (int x = 0; x < image.width() && column == 0; ++x)
    if (image.pixel(x, image.height() * 3 / 4) == BAR_COLOUR) column = x;
  ASSERT_GT(column, 0);
  int bar_top = image.height() * 3 / 4;
  while (image.pixel(column, bar_top - 1) == BAR_COLOUR) --bar_top;
  // The mark's line: the row above the bar with the most dark pixels.
  int line = 0, most = 0;
  for (int y = 0; y < bar_top; ++y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += dark(x, y);
    if (count > most) {
      most = count;
      line = y;
    }
  }
  ASSERT_GT(most, image.width() / 4) << "no mark line found";
  // The bar's number spans about 30 pixels around its centre.
  int centre = column;
  while (image.pixel(centre, bar_top + 2) == BAR_COLOUR) ++centre;
  centre = (column + centre) / 2;
  for (int y = line + 2; y < bar_top - 1; ++y)  // above the bar's border
    for (int x = centre - 20; x <= centre + 20; ++x) EXPECT_FALSE(dark(x, y)) << x << "," << y;
  bool number_above = false;
  for (int y = 0; y < line - 1; ++y)
    for (int x = centre - 20; x <= centre + 20; ++x) number_above = number_above || dark(x, y);
  EXPECT_TRUE(number_above);
}

struct Broken_Figure {
  const char* what;
  std::string xml;
  int line;
  const char* says;
};
// Listed by its what (test names stay the same from run to run).
void PrintTo(const Broken_Figure& c, std::ostream* os) { *os << c.what; }

const Broken_Figure BROKEN_FIGURES[] = {
    {"missing picture",
     "<report>\n<report-header>\n<image file=\"nowhere.png\" width=\"20\"/>\n</report-header>\n</report>", 3,
     "nowhere.png"},
    {"text that is not a picture",
     "<report>\n<page-header>\n\n<image file=\"notes.png\" width=\"20\"/>\n</page-header>\n</report>", 4,
     "PNG"},
    {"cut picture",
     "<report>\n<page-header>\n<image file=\"cut.png\" height=\"20\"/>\n</page-header>\n</report>", 3,
     "cut.png"},
    {"BMP picture",
     "<report>\n<page-header>\n<image file=\"logo.bmp\" height=\"20\"/>\n</page-header>\n</report>", 3,
     "PNG"},
    {"picture without size", "<report>\n<page-header>\n<image file=\"logo.png\"/>\n</page-header>\n</report>",
     3, "width"},
    {"picture without file", "<report>\n<page-header>\n<image width=\"3\"/>\n</page-header>\n</report>", 3,
     "file"},
    {"QR code too long",
     "<report>\n<report-footer>\n<qrcode size=\"30\">\n{报告编号}" + std::string(2400, 'x') +
         "\n</qrcode>\n</report-footer>\n</report>",
     3, "二维码"},
    {"QR code of no size",
     "<report>\n<report-footer>\n<qrcode size=\"0\">a</qrcode>\n</report-footer>\n</report>", 3, "size"},
    {"element in a QR code",
     "<report>\n<report-footer>\n<qrcode>a\n<text/></qrcode>\n</report-footer>\n</report>", 4, "<text>"},
    {"chart without field", "<report>\n<report-footer>\n<chart height=\"40\"/>\n</report-footer>\n</report>",
     3, "field"},
    {"chart of no height",
     "<report>\n<report-footer>\n<chart field=\"修正后强度\" height=\"0\"/>\n</report-footer>\n</report>", 3,
     "height"},
    {"mark without field",
     "<report>\n<report-footer>\n<chart field=\"修正后强度\">\n<mark "
     "label=\"平均值\"/>\n</chart>\n</report-footer>\n</report>",
     4, "field"},
    {"unknown element in a chart",
     "<report>\n<report-footer>\n<chart "
     "field=\"修正后强度\">\n\n<bar/>\n</chart>\n</report-footer>\n</report>",
     5, "<bar>"},
    {"brace in a chart label",
     "<report>\n<report-footer>\n<chart field=\"修正后强度\" label=\"{序号\"/>\n</report-footer>\n</report>",
     3, "“{”"},
    {"text beside a figure in a cell",
     "<report>\n<page-header>\n<grid widths=\"1\">\n<row><cell>编号<qrcode>a</qrcode></cell></row>\n</grid>\n"
     "</page-header>\n</report>",
     4, "文字"},
    {"two figures in a cell",
     "<report>\n<page-header>\n<grid "
     "widths=\"1\">\n<row><cell>\n<qrcode>a</qrcode>\n<qrcode>b</qrcode>\n</cell></row>\n"
     "</grid>\n</page-header>\n</report>",
     6, "一个"},
    {"figure aligned in a cell",
     "<report>\n<page-header>\n<grid widths=\"1\">\n<row><cell><qrcode "
     "align=\"right\">a</qrcode></cell></row>\n"
     "</grid>\n</page-header>\n</report>",
     4, "align"},
    {"figure in a column",
     "<report>\n<detail>\n<column width=\"1\" field=\"序号\"><qrcode/></column>\n</detail>\n</report>", 3,
     "<qrcode>"},
};

class Broken_Figure_Test : public ::testing::TestWithParam<Broken_Figure> {};

TEST_P(Broken_Figure_Test, IsATemplateErrorWithItsLine) {
  const Broken_Figure& broken = GetParam();
  QTemporaryDir dir;
  write_test_file(dir, "notes.png", "这不是图片");
  QImage logo(60, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(dir.filePath("logo.png"), "PNG"));
  ASSERT_TRUE(logo.save(dir.filePath("logo.bmp"), "BMP"));
  QFile png(dir.filePath("logo.png"));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  write_test_file(dir, "cut.png", png.read(png.size() / 2));
  Qt_Report_Engine engine(report_field_names());
  ASSERT_FALSE(
      engine.load_from_file(write_test_file(dir, "broken.xml", QByteArray::fromStdString(broken.xml))));
  const QString error = engine.last_error();
  EXPECT_TRUE(error.startsWith(QStringLiteral("第 %1 行：").arg(broken.line))) << error.toStdString();
  EXPECT_TRUE(error.contains(QString::fromUtf8(broken.says))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Figures, Broken_Figure_Test, ::testing::ValuesIn(BROKEN_FIGURES), Case_Name());

}  // namespace

namespace {

// Pictures a template may not use: each a template error at its line.
struct Refused_Picture {
  const char* what;
  // Writes the pictures into the template's folder and another one.
  std::function<void(const QTemporaryDir& folder, const QTemporaryDir& elsewhere)> make;
  // As the template names it: @DIR@ stands for the template's folder,
  // @ELSEWHERE@ for the other folder's name.
  const char* file;
  const char* says;
};
void PrintTo(const Refused_Picture& c, std::ostream* os) { *os << c.what; }

void write_picture(const QTemporaryDir& dir, const QString& name, const QImage& image) {
  ASSERT_TRUE(image.save(dir.filePath(name), "PNG"));
}

// 16 megapixels, small as a file.
QImage big_picture(int colour) {
  QImage big(4000, 4000, QImage::Format_Mono);
  big.fill(colour);
  return big;
}

const Refused_Picture REFUSED_PICTURES[] = {
    {"absolute path", [](auto& folder, auto&) { write_picture(folder, "logo.png", small_picture(8)); },
     "@DIR@/logo.png", "不在模板所在的文件夹中"},
    {"drive path", [](auto&, auto&) {}, "C:/logo.png", "不在模板所在的文件夹中"},
    {"path climbing out",
     [](auto&, auto& elsewhere) { write_picture(elsewhere, "secret.png", small_picture(8)); },
     "../@ELSEWHERE@/secret.png", "不在模板所在的文件夹中"},
    {"link out of the folder",
     [](auto& folder, auto& elsewhere) {
#ifdef _WIN32
       GTEST_SKIP() << "QFile::link makes a shortcut on Windows, a file that no program follows; a symbolic "
                       "link there needs developer mode, and Wine makes none";
#endif
       write_picture(elsewhere, "secret.png", small_picture(8));
       ASSERT_TRUE(QFile::link(elsewhere.filePath("secret.png"), folder.filePath("link.png")));
     },
     "link.png", "链接"},
    {"JPEG of too many scans",
     [](auto& folder, auto&) { write_test_file(folder, "scans.jpg", jpeg_of_scans(MAX_JPEG_SCANS + 1)); },
     "scans.jpg", "扫描"},
    {"pictures past the report's pixels",
     [](auto& folder, auto&) {
       write_picture(folder, "first.png", big_picture(0));
       write_picture(folder, "second.png", big_picture(1));
     },
     "second.png", "2500 万像素"},
};

class Refused_Picture_Test : public ::testing::TestWithParam<Refused_Picture> {};

TEST_P(Refused_Picture_Test, IsATemplateErrorWithItsLine) {
  const Refused_Picture& refused = GetParam();
  QTemporaryDir folder, elsewhere;
  write_picture(folder, "first.png", small_picture(8));
  refused.make(folder, elsewhere);
  if (IsSkipped()) return;
  const QString file = QString::fromUtf8(refused.file)
                           .replace(QStringLiteral("@DIR@"), folder.path())
                           .replace(QStringLiteral("@ELSEWHERE@"), QFileInfo(elsewhere.path()).fileName());
  const QString xml = QStringLiteral(
                          "<report>\n<report-header>\n<image file=\"first.png\" width=\"10\"/>\n"
                          "<image file=\"%1\" width=\"10\"/>\n</report-header>\n</report>")
                          .arg(file);
  Qt_Report_Engine engine(report_field_names());
  ASSERT_FALSE(engine.load_from_file(write_test_file(folder, "template.xml", xml.toUtf8())));
  const QString error = engine.last_error();
  EXPECT_TRUE(error.startsWith(QStringLiteral("第 4 行："))) << error.toStdString();
  EXPECT_TRUE(error.contains(QString::fromUtf8(refused.says))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pictures, Refused_Picture_Test, ::testing::ValuesIn(REFUSED_PICTURES), Case_Name());

}  // namespace
