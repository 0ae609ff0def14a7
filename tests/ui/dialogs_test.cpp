// The project information dialog (OK, Cancel, the close box, the working
// copy), the About box and the permission dialog.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "engine/s_qt_text.h"
#include "main_window_fixture.h"
#include "model/gbk_codec.h"
#include "model/s_date.h"
#include "ui/about_form_unit.h"
#include "ui/component_panel.h"
#include "ui/permission_setting_form_unit.h"
#include "ui/project_info_form_unit.h"
#include "ui/s_date_edit.h"

namespace {

using Kind = Scripted_UI_Services::Kind;

}  // namespace

// Fixture for the project information dialog; field and date look up its controls by object name
// in the dialog object kept in windows.dialogs.
class Project_Dialog_Test : public Main_Window_Test {
 protected:
  TProject_Info_Form& dialog() { return *windows.dialogs.project_info; }
  QLineEdit& field(const char* name) { return *dialog().findChild<QLineEdit*>(QString::fromLatin1(name)); }
  S_Date_Edit& date(const char* name) { return *dialog().findChild<S_Date_Edit*>(QString::fromLatin1(name)); }
  // Opens the dialog through its action and runs the step on it.
  void open_dialog(std::function<void(TProject_Info_Form&)> step) {
    // The step is queued before the trigger, because the scripted services run each queued step on
    // the dialog that the action shows.
    ui.dialog_steps.push_back([step](QDialog& d) { step(static_cast<TProject_Info_Form&>(d)); });
    child<QAction>("Project_Info_Act")->trigger();
  }
};

// On a fresh program the name is today's date followed by the new-project text, and all three
// dates are today; sButton2 is OK, as the closings table further down shows.
TEST_F(Project_Dialog_Test, ShowsTheProjectsDefaultsOnAFreshProgram) {
  open_dialog([this](TProject_Info_Form& d) {
    EXPECT_EQ(field("Project_Name").text(), QString::fromStdString(today_text()) + QStringLiteral(" 新工程"));
    for (const char* name : {"Construction_Date", "Agent_Date", "Report_Date"}) {
      EXPECT_EQ(date(name).text(), QString::fromStdString(today_text())) << name;
    }
    EXPECT_EQ(field("Examine_Unit").text(), QString());
    d.sButton2->click();
  });
  // The dialog is recorded as a modal run under its class name, and its title and size are checked
  // after it has closed.
  EXPECT_EQ(ui.asked.back(),
            (Scripted_UI_Services::Asked{Kind::Modal, QStringLiteral("TProject_Info_Form")}));
  EXPECT_EQ(dialog().windowTitle(), QStringLiteral("工程信息"));
  EXPECT_EQ(dialog().size(), QSize(554, 498));
}

// OK stores the sixteen typed texts and the typed agent date, while examine_environment and
// examine_reason, which no control here edits, keep the bytes set before.
TEST_F(Project_Dialog_Test, OkStoresEveryFieldAndKeepsTheTextsWithoutControl) {
  form().project.examine_environment.assign(utf8_to_gbk("晴"));
  form().project.examine_reason.assign(utf8_to_gbk("验收"));
  // Pointers to members let one loop both type into each control and read back the matching
  // project field.
  const std::pair<const char*, S_String Rebound_Project::*> texts[] = {
      {"Project_Name", &Rebound_Project::project_name},
      {"Project_Address", &Rebound_Project::project_address},
      {"Constructor", &Rebound_Project::construction_unit},
      {"Agent_Unit", &Rebound_Project::agent_unit},
      {"Design_Unit", &Rebound_Project::design_unit},
      {"Supervision_Unit", &Rebound_Project::supervision_unit},
      {"Report_Serial", &Rebound_Project::report_serial},
      {"Monitor", &Rebound_Project::monitor_unit},
      {"Examine_Serial", &Rebound_Project::examine_serial},
      {"Concrete_Producer", &Rebound_Project::concrete_producer},
      {"Examine_Unit", &Rebound_Project::examine_unit},
      {"Examine_Unit_Address", &Rebound_Project::examine_unit_address},
      {"Unit_Certification_Serial", &Rebound_Project::unit_certification_serial},
      {"Zip_Code", &Rebound_Project::zip_code},
      {"Phone_No", &Rebound_Project::phone_no},
      {"Fax_No", &Rebound_Project::fax_no},
  };
  open_dialog([&](TProject_Info_Form& d) {
    for (const auto& [name, member] : texts)
      retype(field(name), QStringLiteral("值") + QString::fromLatin1(name));
    retype(date("Agent_Date"), QStringLiteral("20190301"));
    d.sButton2->click();
  });
  for (const auto& [name, member] : texts) {
    // Each field holds "值" followed by its control's name, stored as GBK bytes.
    EXPECT_EQ((form().project.*member).bytes(), utf8_to_gbk("值" + std::string(name))) << name;
  }
  EXPECT_EQ(form().project.agent_date.bytes(), "2019-03-01");
  EXPECT_EQ(form().project.examine_environment.bytes(), utf8_to_gbk("晴"));
  EXPECT_EQ(form().project.examine_reason.bytes(), utf8_to_gbk("验收"));
}

// sButton1 is Cancel: the project keeps its old name, and the control goes back to showing it.
TEST_F(Project_Dialog_Test, CancelDiscardsTheEdits) {
  import_samples({2, 2});
  const S_String name = form().project.project_name;
  open_dialog([this](TProject_Info_Form& d) {
    retype(field("Project_Name"), QStringLiteral("改"));
    d.sButton1->click();
  });
  EXPECT_EQ(form().project.project_name, name);
  EXPECT_EQ(field("Project_Name").text(), to_qstring(name));
}

// Each way of closing is tried in turn on one program; row 1 must stay selected, and the Tester
// edit must reach component 1 only, leaving component 0's tester empty.
TEST_F(Project_Dialog_Test, TheCurrentComponentStaysCurrentHoweverTheDialogCloses) {
  const std::pair<const char*, void (*)(TProject_Info_Form&)> closings[] = {
      {"OK", [](TProject_Info_Form& d) { d.sButton2->click(); }},
      {"Cancel", [](TProject_Info_Form& d) { d.sButton1->click(); }},
      {"close box", [](TProject_Info_Form& d) { d.close(); }},
  };
  import_samples({2, 2, 2});
  for (const auto& [how, close] : closings) {
    SCOPED_TRACE(how);
    select(1);
    open_dialog([&](TProject_Info_Form& d) {
      EXPECT_EQ(panel().Component_Name->text(), QStringLiteral("C2"));
      close(d);
    });
    EXPECT_EQ(list().selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(panel().Component_Name->text(), QStringLiteral("C2"));
    retype(*panel().Tester, QString::fromLatin1(how));
    // The closing names are plain ASCII, so the stored bytes equal them without conversion.
    EXPECT_EQ(form().project.component(1)->tester.bytes(), how);
    EXPECT_EQ(form().project.component(0)->tester.bytes(), "");
  }
}

// Unlike Cancel, the close box leaves the typed text in the control: the project name is unchanged
// until the dialog is shown again or a save stores the controls.
TEST_F(Project_Dialog_Test, CloseBoxKeepsTheEditsInTheControlsUntilTheNextStoreOrShow) {
  import_samples({2});
  const S_String name = form().project.project_name;
  open_dialog([this](TProject_Info_Form& d) {
    retype(field("Project_Name"), QStringLiteral("关窗"));
    d.close();
  });
  EXPECT_EQ(form().project.project_name, name);
  EXPECT_EQ(field("Project_Name").text(), QStringLiteral("关窗"));

  // Reopened: the project's text is shown again.
  open_dialog([this, &name](TProject_Info_Form& d) {
    EXPECT_EQ(field("Project_Name").text(), to_qstring(name));
    retype(field("Project_Name"), QStringLiteral("再关"));
    d.close();
  });
  // A save stores what the controls hold.
  ui.files_to_save = {path(QStringLiteral("p"))};
  // The save stores what the dialog's controls hold, so the second close-box edit becomes the
  // project name.
  child<QAction>("Save_Act")->trigger();
  EXPECT_EQ(form().project.project_name.bytes(), utf8_to_gbk("再关"));
}

// Deleting all of a date's text stores EMPTY_DATE_TEXT; when the dialog is opened again the date
// shows as invalid, and a second OK keeps it empty, while the untouched agent date stays valid.
TEST_F(Project_Dialog_Test, AClearedDateIsStoredAsTheDateZeroAndShownEmpty) {
  open_dialog([this](TProject_Info_Form& d) {
    S_Date_Edit& report = date("Report_Date");
    report.selectAll();
    QTest::keyClick(&report, Qt::Key_Delete);
    d.sButton2->click();
  });
  EXPECT_EQ(form().project.report_date.bytes(), EMPTY_DATE_TEXT);
  open_dialog([this](TProject_Info_Form& d) {
    EXPECT_FALSE(date("Report_Date").date().isValid());
    EXPECT_TRUE(date("Agent_Date").date().isValid());
    d.sButton2->click();
  });
  EXPECT_EQ(form().project.report_date.bytes(), EMPTY_DATE_TEXT);
}

// A date that names no real day is shown empty and keeps its bytes through OK when it is not
// edited, while the edited agent date is replaced; the component list and the panel stay as they
// were.
TEST_F(Project_Dialog_Test, ADateThatNamesNoDateShowsEmptyAndIsKeptUntilEdited) {
  import_samples({2});
  form().project.construction_date.assign("2019-02-30");
  form().project.agent_date.assign("damaged");
  form().project.supervision_unit.assign(utf8_to_gbk("监理"));
  open_dialog([this](TProject_Info_Form& d) {
    EXPECT_FALSE(date("Construction_Date").date().isValid());
    EXPECT_EQ(field("Supervision_Unit").text(), QStringLiteral("监理"));
    retype(date("Agent_Date"), QStringLiteral("20200101"));
    d.sButton2->click();
  });
  EXPECT_EQ(form().project.construction_date.bytes(), "2019-02-30");
  EXPECT_EQ(form().project.agent_date.bytes(), "2020-01-01");
  EXPECT_EQ(list_rows(), 1);
  EXPECT_EQ(panel().Component_Name->text(), QStringLiteral("C1"));
}

// The design unit ends in a stray byte, and after a show and a save the reread file must still
// hold exactly those bytes, because the text was never edited.
TEST_F(Project_Dialog_Test, TextsThatWereNotEditedKeepTheirBytesThroughASave) {
  import_samples({2});
  const std::string damaged = utf8_to_gbk("桥") + "\xB9";  // cut inside a character
  form().project.design_unit.assign(damaged);
  form().Show_Project();
  ui.files_to_save = {path(QStringLiteral("kept"))};
  child<QAction>("Save_Act")->trigger();
  Rebound_Project reread;
  ASSERT_EQ(reread.load(path(QStringLiteral("kept.prj")).toStdString()), std::nullopt);
  EXPECT_EQ(reread.design_unit.bytes(), damaged);
}

// The step clicks sButton1, the default button, so the box is hidden once the action returns; the
// built-with label must contain the Qt version the program was compiled with.
TEST_F(Main_Window_Test, AboutBoxShowsTheProductAndWhatItIsBuiltWith) {
  TAbout_Form& about = *windows.dialogs.about;
  ui.dialog_steps.push_back([](QDialog& d) { static_cast<TAbout_Form&>(d).sButton1->click(); });
  child<QAction>("About_Act")->trigger();
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.windowTitle(), QStringLiteral("关于..."));
  EXPECT_EQ(about.size(), QSize(540, 317));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Product_Name_Lbl"))->text(), PRODUCT_NAME);
  EXPECT_EQ(PRODUCT_NAME, QStringLiteral("RV820-数显回弹仪分析软件"));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Version_Lbl"))->text(), QStringLiteral("v1.0a"));
  const QString built_with = about.findChild<QLabel*>(QStringLiteral("Built_With_Lbl"))->text();
  EXPECT_TRUE(built_with.contains(QStringLiteral(QT_VERSION_STR)));
  EXPECT_TRUE(about.sButton1->isDefault());
}

// The permission dialog is driven through its slot, called directly; its password-mode edit keeps
// its text, and sButton1 only closes the dialog.
TEST_F(Main_Window_Test, PermissionDialogOnlyClosesItself) {
  TPermission_Setting_Form& permission = *windows.dialogs.permission;
  EXPECT_EQ(permission.sEdit1->text(), QStringLiteral("sEdit1"));
  EXPECT_EQ(permission.sEdit1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(permission.windowTitle(), QStringLiteral("权限设置"));
  EXPECT_EQ(permission.size(), QSize(253, 48));
  ui.dialog_steps.push_back([](QDialog& d) { static_cast<TPermission_Setting_Form&>(d).sButton1->click(); });
  form().Permission_ActExecute();
  EXPECT_FALSE(permission.isVisible());
  EXPECT_EQ(permission.sEdit1->text(), QStringLiteral("sEdit1"));
}
