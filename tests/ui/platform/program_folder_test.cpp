// The program's folder when its path holds characters that Windows-1251
// cannot hold (a home folder named in another script): the core reaches it
// through a link in the private runtime folder, and the work lands in the real
// folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "tests/ui/qt_printers.h"
#include "tests/ui/ui_fixture.h"
#include "ui/platform/app_environment.h"
#include "ui/window/variant_dialog.h"

namespace tovrask::testing {
namespace {

// "josé": é has no Windows-1251 code.
const QString kForeignName = QStringLiteral("jos\u00e9");

class ForeignProgramFolderTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_TRUE(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    realFolder_ = dir_.path() + '/' + kForeignName + '/';
    ASSERT_TRUE(QDir().mkpath(realFolder_));
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", oldRuntime_); }

  QTemporaryDir runtime_;
  QByteArray oldRuntime_;
  QString realFolder_;
};

TEST_F(ForeignProgramFolderTest, TheCoreNamesTheFolderThroughTheLink) {
  const std::optional<std::string> core = ProgramFolderPath(realFolder_);
  ASSERT_TRUE(core.has_value());
  EXPECT_EQ(QString::fromStdString(*core), ProgramFolderLink() + '/');
  EXPECT_EQ(QFileInfo(ProgramFolderLink()).symLinkTarget(), QDir::cleanPath(realFolder_));

  // A variant folder the dialog returns below the real folder is named through the link.
  ASSERT_TRUE(QDir().mkpath(realFolder_ + "!game1/Alpha/Var1"));
  EXPECT_EQ(CoreFolderPath(realFolder_ + "!game1/Alpha/Var1"), *core + "!game1/Alpha/Var1/");
  EXPECT_EQ(CoreFolderPath(dir_.path() + "/other" + kForeignName), std::nullopt);
}

TEST_F(ForeignProgramFolderTest, CalculationAndClosingSaveIntoTheRealFolder) {
  const std::optional<std::string> core = ProgramFolderPath(realFolder_);
  ASSERT_TRUE(core.has_value());
  programDir = QString::fromStdString(*core);
  QTest::mouseClick(WidgetOf<QToolButton>(Part::CalculateButton), Qt::LeftButton);
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_TRUE(QFileInfo::exists(realFolder_ + "Result.txt"));
  EXPECT_TRUE(Form().close());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_TRUE(ReadBytes(realFolder_ + "Tovrask.ini").contains("MaxSizePlanet=2500.00\r\n"));
}

TEST_F(ForeignProgramFolderTest, TheVariantDialogOpensOnTheRealFolder) {
  const std::optional<std::string> core = ProgramFolderPath(realFolder_);
  ASSERT_TRUE(core.has_value());
  programDir = QString::fromStdString(*core);
  EXPECT_EQ(Form().VariantFolderDialog()->CurrentFolder(), QDir::cleanPath(realFolder_));
}

}  // namespace
}  // namespace tovrask::testing
