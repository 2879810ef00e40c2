// Not a check: with TOVRASK_DIALOG_SCREENSHOTS=<folder> (under Xvfb) it saves
// pictures of the About box and of the variant dialog into that folder, in the
// language of the locale.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "tests/ui/ui_fixture.h"
#include "ui/common/translations.h"
#include "ui/window/about_box.h"
#include "ui/window/variant_dialog.h"

namespace tovrask::testing {
namespace {

TEST(DialogScreenshots, AboutBoxAndVariantDialog) {
  const QString folder = qEnvironmentVariable("TOVRASK_DIALOG_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TOVRASK_DIALOG_SCREENSHOTS to a folder";
  const std::vector<QTranslator*> translators = InstallTranslations();
  AboutDialog about;
  about.execDialog = [&] {
    about.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::qWait(100);
    EXPECT_TRUE(about.grab().save(folder + "/about.png"));
    return int(QDialog::Accepted);
  };
  about.ShowAbout();

  QTemporaryDir root;
  for (const char* sub : {"!game1/#12/Var1", "!game1/Alpha_C/Var1", "!game2"})
    QDir(root.path()).mkpath(sub);
  VariantDialog dialog;
  dialog.OpenFolder(root.path() + "/!game1");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(100);
  EXPECT_TRUE(dialog.grab().save(folder + "/variants.png"));
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

}  // namespace
}  // namespace tovrask::testing
