// The program: --help and --version first, then the single-instance guard,
// the main window, the variant dialog and the About box, in this order, and
// the event loop.
#include <QApplication>
#include <QDir>

#include "ui/about_box.h"
#include "ui/app_environment.h"
#include "ui/command_line.h"
#include "ui/instance_guard.h"
#include "ui/main_window.h"
#include "ui/termination.h"
#include "ui/translations.h"
#include "ui/variant_dialog.h"

int main(int argc, char* argv[]) {
  if (const std::optional<int> answered = tovrask::AnswerCommandLine(argc, argv)) return *answered;
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tovrask");
  tovrask::InstallTranslations();
  tovrask::CatchTermination();
  // A refused copy creates no window and ends with code 0.
  if (!tovrask::CheckSingleInstance(true)) return 0;

  auto* form = new tovrask::TForm1(tovrask::ResolveProgramDir());
  auto* dlgSelVar = new tovrask::TDlgSelVar(form);
  auto* aboutBox = new tovrask::TAboutBox(form);
  form->SetDialogs(dlgSelVar, aboutBox);
  tovrask::CloseOnTermination(form);
  form->showMaximized();
  QApplication::exec();
  delete form;  // the dialogs go with it
  return 0;
}
