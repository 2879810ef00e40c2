#include "ui/font_catalogue.h"

#include <fontconfig/fontconfig.h>

namespace tovrask {

// FcInit loads the current configuration once per process; Qt's font
// database then takes that configuration as it is.
FontCatalogueReader::FontCatalogueReader() : reader_([] { FcInit(); }) {}

FontCatalogueReader::~FontCatalogueReader() {
  Await();
}

void FontCatalogueReader::Await() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace tovrask
