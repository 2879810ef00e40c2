// The program: --help and --version first, then the single-instance guard,
// the main window and the event loop; the window builds its dialogs when they
// are first shown.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QThreadPool>

#include "ui/common/translations.h"
#include "ui/platform/app_environment.h"
#include "ui/platform/command_line.h"
#include "ui/platform/font_catalogue.h"
#include "ui/platform/instance_guard.h"
#include "ui/platform/probe.h"
#include "ui/platform/termination.h"
#include "ui/platform/window_style.h"
#include "ui/window/form_fields.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  if (const std::optional<int> answered = tovrask::AnswerCommandLine(argc, argv)) return *answered;
  // The font catalogue is read while the application connects to the display.
  tovrask::FontCatalogueReader fontCatalogue;
  QApplication application(argc, argv);
  fontCatalogue.Await();
  QApplication::setApplicationName("Tovrask");
  tovrask::InstallTranslations();
  tovrask::CatchTermination();
  // A refused copy creates no window; it ends with code 0 when another copy
  // runs, with another code when the guard could not tell.
  const tovrask::InstanceState guard = tovrask::CheckSingleInstance(true);
  if (guard != tovrask::InstanceState::OnlyCopy) return tovrask::RefusedExitStatus(guard);

  QApplication::setStyle(new tovrask::WindowStyle);
  // Qt splits every fill of more than a few dozen lines across its global
  // thread pool. The window's paints are small and come once per computed
  // turn, so waking a handful of threads for each costs more than it saves:
  // painting keeps to one helper thread.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // The variant dialog and the About box are built by the window when first shown.
  auto* form = new tovrask::MainWindow(tovrask::ResolveProgramDir());
  tovrask::CloseOnTermination(form);
  // A second start raises this window.
  new tovrask::RaiseListener(
      tovrask::ExecutableFileName(), [form] { tovrask::RaiseAndActivate(form); }, form);
  auto* table = tovrask::FindWidget<QPlainTextEdit>(*form, tovrask::Memo::Table);
  tovrask::probe::Watch(
      form, [form] { form->Calculate(); }, table->viewport());
  form->ShowAtStart();
  QApplication::exec();
  delete form;  // the dialogs go with it
  return 0;
}
