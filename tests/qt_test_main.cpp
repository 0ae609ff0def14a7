// Runs a Qt suite inside an offscreen application, so no test needs a display.
// The offscreen desktop has two screens (offscreen_screens.json): first and
// primary a full-HD one, where every window has room; beside it one of
// 640 × 400, smaller than the main window (as a screen at a scale factor of 2
// can be).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + RV820_OFFSCREEN_SCREENS);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
