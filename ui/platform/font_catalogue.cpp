#include "ui/platform/font_catalogue.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tovrask {

// FcInit loads the current configuration once per process; Qt's font
// database then takes that configuration as it is. Without a helper thread
// (none could be started) Qt reads the catalogue itself at the first font.
FontCatalogueReader::FontCatalogueReader() {
  try {
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

FontCatalogueReader::~FontCatalogueReader() {
  Await();
}

void FontCatalogueReader::Await() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace tovrask
