// The program: the single-instance guard, then the main window, the variant
// dialog and the About box, in this order, and the event loop.
#include <QApplication>
#include <QDir>

#include "ui/about_box.h"
#include "ui/app_environment.h"
#include "ui/instance_guard.h"
#include "ui/main_window.h"
#include "ui/probe.h"
#include "ui/variant_dialog.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tovrask");
  // A refused copy creates no window and ends with code 0.
  if (!tovrask::CheckSingleInstance(true)) return 0;

  auto* form = new tovrask::TForm1(tovrask::ResolveProgramDir());
  auto* dlgSelVar = new tovrask::TDlgSelVar(form);
  auto* aboutBox = new tovrask::TAboutBox(form);
  form->SetDialogs(dlgSelVar, aboutBox);
  tovrask::probe::Watch(form, [form] { form->SpeedButton1Click(); });
  form->showMaximized();
  QApplication::exec();
  delete form;  // the dialogs go with it
  return 0;
}
