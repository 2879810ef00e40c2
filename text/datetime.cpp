#include "text/datetime.h"

#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "text/cp1251.h"

namespace tovrask {

namespace {

// %x and %X: the locale's date and time representations.
std::string ShortDateLongTime(const std::tm& moment, const std::locale& locale) {
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&moment, "%x %X");
  return out.str();
}

std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();  // the environment names a locale this system lacks
  }
}

}  // namespace

std::string DateTimeText(const std::tm& moment) {
  if (std::optional<std::string> text = Utf8ToCp1251(ShortDateLongTime(moment, UserLocale())))
    return *text;
  return ShortDateLongTime(moment, std::locale::classic());
}

}  // namespace tovrask
