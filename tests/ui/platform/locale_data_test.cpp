// The table, the report, the settings and the schedule with its marks are data:
// a calculation in the window under a Russian locale (its translation, its
// decimal comma, its C library locale) writes byte for byte the same files as
// one under the "C" locale. Each runs in a child process of this test program,
// started with the locale in its environment as a user's session would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <clocale>
#include <map>

#include "tests/ui/ui_fixture.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"
#include "ui/platform/app_environment.h"

namespace tovrask::testing {
namespace {

const char* const kChildDirVariable = "TOVRASK_LOCALE_CHILD_DIR";

std::map<QString, QByteArray> Snapshot(const QString& root) {
  std::map<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path.mid(root.size())] = it.fileInfo().isDir() ? "<folder>" : ReadBytes(path);
  }
  return files;
}

// The child: the window in this process's own locale, translated as the program
// does it; a calculation with terraforming and auto-save, Save As, and closing.
TEST(LocaleDataChild, CalculatesSavesAndClosesInTheProcessLocale) {
  const QString dir = qEnvironmentVariable(kChildDirVariable);
  if (dir.isEmpty()) GTEST_SKIP() << "run by LocaleDataTest in a child process";
  const std::vector<QTranslator*> translators = InstallTranslations();
  const QString programDir = dir + "/program/";
  ASSERT_TRUE(QDir().mkpath(programDir));
  QStringList errors;
  WindowHooks hooks;
  hooks.showError = [&](const QString& message) { errors << message; };
  hooks.askSaveFileName = [&] { return std::optional<QString>(programDir + "Report.txt"); };
  hooks.askCreateFile = [](const QString&) { return true; };
  Environment env = SystemEnvironment();  // the locale's decimal separator
  env.now = [] { return std::string(kNow); };
  hooks.environment = env;
  {
    MainWindow form(ToCp1251Lossy(programDir), hooks);
    const std::pair<const char*, const char*> fields[] = {
        {WidgetName(Field::Game), "game1"}, {WidgetName(Field::PlanetName), "Alpha"},
        {WidgetName(Field::Pop), "500"},    {WidgetName(Field::Ind), "100"},
        {WidgetName(Field::Col), "3"},      {WidgetName(Field::Res), "12"}};
    for (const auto& [name, text] : fields) form.findChild<QLineEdit*>(name)->setText(text);
    FindWidget<QCheckBox>(form, Option::Terraforming)->setChecked(true);
    FindWidget<QCheckBox>(form, Option::AutoSave)->setChecked(true);
    form.Fields()
        .List(Memo::Schedule)
        .Assign(
            {"ON 0 COL = 0", "ON 3 COL = 20.5", "on 4 cap 7.25", "ON 5 IND = 3", "* a comment"});
    QTest::mouseClick(FindWidget<QToolButton>(form, Part::CalculateButton), Qt::LeftButton);
    form.SaveAs();
    EXPECT_TRUE(form.close());
    QFile facts(dir + "/facts.txt");
    ASSERT_TRUE(facts.open(QIODevice::WriteOnly));
    facts.write((form.windowTitle() + '\n' + QChar(env.decimalSeparator) + '\n' +
                 QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)) + '\n' +
                 errors.join('|') + '\n')
                    .toUtf8());
  }
  for (QTranslator* translator : translators) delete translator;
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST(LocaleDataTest, ARussianLocaleWritesTheSameFilesAsC) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // The Russian locale, built for the test (Debian's locales package has its sources).
  const QString locales = root.path() + "/locales";
  QDir().mkpath(locales);
  ASSERT_EQ(QProcess::execute("localedef",
                              {"-c", "-i", "ru_RU", "-f", "UTF-8", locales + "/ru_RU.UTF-8"}),
            0);

  struct Run {
    QString name;
    QString lang;
    QStringList facts;
  };
  Run runs[] = {{"c", "C", {}}, {"ru", "ru_RU.UTF-8", {}}};
  for (Run& run : runs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LANGUAGE"})
      env.remove(name);
    env.insert("LANG", run.lang);
    env.insert("LOCPATH", locales);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(kChildDirVariable, root.path() + "/" + run.name);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LocaleDataChild.*", "--gtest_brief=1"});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    run.facts =
        QString::fromUtf8(ReadBytes(root.path() + "/" + run.name + "/facts.txt")).split('\n');
    ASSERT_GE(run.facts.size(), 4) << child.readAll().toStdString();
  }
  // Each child really ran in its locale: its language, its decimal separator.
  EXPECT_EQ(runs[0].facts.mid(0, 4),
            QStringList({"Calculate for planets (Morvane)", ".", "C", ""}));
  EXPECT_EQ(runs[1].facts.mid(0, 4),
            QStringList({QStringLiteral("Расчет планет (Morvane)"), ",", "ru_RU.UTF-8", ""}));

  const auto c = Snapshot(runs[0].facts.isEmpty() ? QString() : root.path() + "/c/program");
  const auto ru = Snapshot(root.path() + "/ru/program");
  EXPECT_GE(c.size(), 9u);  // 4 files, 3 in the variant folder and its 2 folders
  ASSERT_TRUE(c.count("/COL_CAP.txt"));
  EXPECT_TRUE(c.at("/COL_CAP.txt").contains(";ON 5 IND = 3 -> Error."))
      << c.at("/COL_CAP.txt").toStdString();
  ASSERT_TRUE(c.count("/Report.txt"));
  for (const auto& [name, bytes] : c) {
    ASSERT_TRUE(ru.count(name)) << name.toStdString();
    EXPECT_EQ(ru.at(name), bytes) << name.toStdString();
  }
  EXPECT_EQ(ru.size(), c.size());
}

}  // namespace
}  // namespace tovrask::testing
