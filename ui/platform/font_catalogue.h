// The system's font catalogue, read ahead of the window. Reading it (the
// fontconfig set-up: its configuration files and font caches) takes several
// milliseconds and does not need the X connection, so a helper thread reads it
// while the application connects to the display; the window's first font then
// finds the catalogue ready.
#pragma once

#include <thread>

namespace tovrask {

class FontCatalogueReader {
 public:
  FontCatalogueReader();   // starts the read on a helper thread
  ~FontCatalogueReader();  // waits for it, if it has not been awaited
  FontCatalogueReader(const FontCatalogueReader&) = delete;
  FontCatalogueReader& operator=(const FontCatalogueReader&) = delete;

  // Waits for the read to end. Call before the first font is used, so the
  // catalogue is read once and not a second time beside it.
  void Await();

 private:
  std::thread reader_;
};

}  // namespace tovrask
