// F1 and the entry of the 帮助 menu show the manual inside the program, from
// the start directory the window was started in; its link to the template
// reference opens in the same window.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include "main_window_fixture.h"
#include "ui/manual_form.h"

class Manual_Test : public Main_Window_Test {
 protected:
  void SetUp() override {
    Main_Window_Test::SetUp();
    for (const char* name : {"manual.md", "templates.md"}) {
      const QString file = QString::fromLatin1(name);
      ASSERT_TRUE(QFile::copy(QStringLiteral(RV820_DOCS_DIR "/") + file, path(file))) << name;
    }
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  }
};

TEST_F(Manual_Test, F1OpensTheManualWindowShowingItsTitle) {
  QTest::keyClick(&form(), Qt::Key_F1);
  auto* manual = form().findChild<TManual_Form*>(QStringLiteral("TManual_Form"));
  ASSERT_TRUE(manual);
  EXPECT_TRUE(manual->isVisible());
  EXPECT_EQ(manual->windowTitle(), QStringLiteral("使用手册"));
  const QString text = manual->Manual_Browser->toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("RV820 数显回弹仪分析软件 使用手册")))
      << text.left(80).toStdString();
  // Rendered, not shown as its Markdown source.
  EXPECT_FALSE(text.contains(QStringLiteral("# "))) << text.left(80).toStdString();
  EXPECT_TRUE(ui.informations().isEmpty());

  // The link to the template reference.
  manual->Manual_Browser->setSource(
      manual->Manual_Browser->source().resolved(QUrl(QStringLiteral("templates.md"))));
  EXPECT_TRUE(manual->Manual_Browser->toPlainText().startsWith(QStringLiteral("报表模版参考")));

  // The menu entry shows the same window again, with the manual.
  manual->close();
  QAction* entry = child<QAction>("Manual_Act");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(child<QMenu>("Help_Menu")->actions().contains(entry));
  entry->trigger();
  EXPECT_TRUE(manual->isVisible());
  EXPECT_TRUE(
      manual->Manual_Browser->toPlainText().startsWith(QStringLiteral("RV820 数显回弹仪分析软件 使用手册")));
  EXPECT_EQ(form().findChildren<TManual_Form*>().size(), 1);
}
