// The message boxes as the user meets them: Return presses the question's default button.
#include "dialogs/QtPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "launch/MameConfigProbe.h"
#include "mainwindow/GameFileCleanup.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::TempDir;
using test::WriteFile;

// Presses Return in the next message box that opens and keeps the text it showed.
void PressReturnInNextBox(QString& shown) {
  QTimer::singleShot(50, [&shown]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return PressReturnInNextBox(shown);
    shown = box->text();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : box, Qt::Key_Return);
  });
}

TEST(QtPrompts, ReturnPressesTheDefaultButton) {
  QtPrompts prompts;
  const struct {
    MsgButtons buttons;
    MsgAnswer defaultAnswer;
  } rows[] = {
      {MsgButtons::YesNo, MsgAnswer::No},
      {MsgButtons::YesNo, MsgAnswer::Yes},
      {MsgButtons::YesNoCancel, MsgAnswer::Yes},
      {MsgButtons::RetryCancel, MsgAnswer::Cancel},
  };
  for (const auto& r : rows) {
    QString shown;
    PressReturnInNextBox(shown);
    EXPECT_EQ(prompts.MessageBox("Sure?", "Question", MsgIcon::Question, r.buttons, r.defaultAnswer), r.defaultAnswer);
    EXPECT_EQ(shown, "Sure?");
  }
}

// The Delete menu's question: Return keeps the file, and the path shown is the one on disk.
TEST(QtPrompts, ReturnInTheDeleteQuestionKeepsTheFile) {
  ProgramHome home;
  TempDir mame;
  const std::string file = mame / "My MAME/Cfg/pacman.cfg";
  WriteFile(file, "x");
  WriteFile(mame / "My MAME/mame.cfg", "[directory]\r\ncfg=cfg\r\n");
  SetReferenceMamePath(mame / "My MAME/mame.exe");
  ForgetMameConfigProbes();
  QtPrompts prompts;
  SetPrompts(&prompts);
  QString shown;
  PressReturnInNextBox(shown);
  std::vector<std::string> ticker;
  DeleteGameFile(0, "pacman", [&ticker](const std::string& t) { ticker.push_back(t); });
  SetPrompts(nullptr);
  EXPECT_EQ(shown.toStdString(), "Are you sure you want to delete the file\r\n\r\n" + file + "?");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(ticker.empty());
}

}  // namespace
}  // namespace tessaron
