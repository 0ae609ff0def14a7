// The information box of the window: however many lines its text has (the
// messages of an import of hundreds of damaged files), it fits on the screen
// and shows every line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "ui/qt_ui_services.h"

TEST(Information_Box, FitsOnTheScreenWithEveryLine) {
  for (const int count : {3, 300}) {
    SCOPED_TRACE(count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
      lines << QStringLiteral("构件文件[/数据/回弹%1.R82]不完整：6个测区的数据不全，缺少的数据按0读入！")
                   .arg(i);
    const QString text = lines.join(u'\n');
    QRect shown;
    QString listed;
    bool closed = false;
    // Looks at the box once it is up, then closes it.
    QTimer::singleShot(100, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      shown = box->frameGeometry();
      if (const auto* list = box->findChild<QPlainTextEdit*>()) {
        listed = list->toPlainText();
      } else if (const auto* message = qobject_cast<QMessageBox*>(box)) {
        listed = message->text();
      }
      box->close();
      closed = true;
    });
    Qt_UI_Services().information(text);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(QApplication::primaryScreen()->availableGeometry().contains(shown)) << shown.height();
    EXPECT_EQ(listed, text);
  }
}
