#include "engine/table_text.h"

#include <algorithm>

#include "engine/export.h"

namespace tovrask {

std::string TabSeparatedTable(const Trajectory& trajectory) {
  std::string text = TrajectoryCsv(trajectory);
  std::replace(text.begin(), text.end(), ',', '\t');
  return text;
}

}  // namespace tovrask
