// A fresh main window per test on a temporary program folder, with the error
// box and both file dialogs replaced by recorders, so that no test blocks.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "engine/saved_variant.h"
#include "tests/ui/qt_printers.h"
#include "ui/window/main_window.h"

namespace tovrask::testing {

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// The lines joined as the files hold them: each followed by CR LF.
inline QByteArray CrLfText(const Lines& lines) {
  QByteArray out;
  for (const auto& line : lines) out += QByteArray::fromStdString(line) + "\r\n";
  return out;
}

inline const char* const kNow = "01.02.2026 10:00:00";

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    programDir = dir_.path() + "/";
  }

  MainWindow& Form() {
    if (!form) CreateForm();
    return *form;
  }

  void CreateForm() {
    WindowHooks hooks;
    hooks.showError = [this](const QString& message) { errors << message; };
    hooks.askVariantFolder = [this] { return nextFolder; };
    if (!realSaveDialog) {
      hooks.askSaveFileName = [this] {
        ++saveAsks;
        return nextSaveFile;
      };
    }
    hooks.askCreateFile = [this](const QString& file) {
      createAsks << file;
      return onCreateAsk ? onCreateAsk(file) : true;
    };
    Environment env;
    env.now = clock ? clock : [] { return std::string(kNow); };
    env.decimalSeparator = '.';
    hooks.environment = env;
    form = std::make_unique<MainWindow>(programDir.toStdString(), hooks);
  }

  template <class Widget>
  Widget* Find(const char* name) {
    auto* widget = Form().findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // The window's widget of `meaning` (a Field, Option, Memo, Part or
  // Caption), through the window's one table of widgets by meaning.
  template <class Widget = QWidget, class Meaning>
  Widget* WidgetOf(Meaning meaning) {
    auto* widget = FindWidget<Widget>(Form(), meaning);
    EXPECT_NE(widget, nullptr) << WidgetName(meaning);
    return widget;
  }

  Lines MemoLinesOf(Memo memo) { return Form().Fields().List(memo).All(); }
  std::string TextOf(Field field) { return Form().Fields().Text(field); }
  QString InProgramDir(const QString& name) const { return programDir + name; }

  QTemporaryDir dir_;
  QString programDir;
  std::unique_ptr<MainWindow> form;
  QStringList errors;
  std::optional<QString> nextFolder;
  std::optional<QString> nextSaveFile;
  int saveAsks = 0;
  bool realSaveDialog = false;  // SD1 itself is shown (the test drives it)
  QStringList createAsks;       // files SD1 asked about before creating them
  std::function<bool(const QString&)> onCreateAsk;
  std::function<std::string()> clock;  // the windows' clock; none: always kNow
};

}  // namespace tovrask::testing
