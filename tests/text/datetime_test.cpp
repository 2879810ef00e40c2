// The date and time text in real locales built for the test.
#include "text/datetime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/common/built_locale.h"
#include "tests/common/test_files.h"

namespace tovrask {
namespace {

std::tm Moment() {
  std::tm moment{};
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 11;
  moment.tm_mday = 19;
  moment.tm_hour = 0;
  moment.tm_min = 20;
  moment.tm_sec = 43;
  moment.tm_wday = 6;
  moment.tm_yday = 352;
  return moment;
}

TEST(DateTimeTextTest, ShortDateAndLongTimeOfTheUsersLocaleWithoutTimeZone) {
  testing::TempFolder locales("tovrask-locales");
  const std::string path = locales.path();
  struct Case {
    const char* source;
    const char* charmap;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"ru_RU", "UTF-8", "ru_RU.UTF-8", "19.12.2026 00:20:43"},
      {"en_US", "UTF-8", "en_US.UTF-8", "12/19/2026 12:20:43 AM"},
      {"de_DE", "UTF-8", "de_DE.UTF-8", "19.12.2026 00:20:43"},
      // The Japanese forms hold characters of no Windows-1251 code: the C forms.
      {"ja_JP", "UTF-8", "ja_JP.UTF-8", "12/19/26 00:20:43"},
  };
  {
    // The "C" forms, for the "C" locale and for a locale this system lacks.
    testing::ScopedTimeLocale plain(path, "C");
    EXPECT_EQ(DateTimeText(Moment()), "12/19/26 00:20:43");
    testing::ScopedTimeLocale unknown(path, "xx_NOWHERE.UTF-8");
    EXPECT_EQ(DateTimeText(Moment()), "12/19/26 00:20:43");
  }
  for (const Case& c : cases) {
    if (!testing::BuildLocale(path, c.source, c.charmap, c.name)) {
      GTEST_SKIP() << "localedef could not build " << c.name;
    }
    testing::ScopedTimeLocale locale(path, c.name);
    EXPECT_EQ(DateTimeText(Moment()), c.text) << c.name;
  }
}

}  // namespace
}  // namespace tovrask
