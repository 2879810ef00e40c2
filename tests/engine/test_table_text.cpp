// The clipboard's table: the CSV's header words, the table's 2 decimals, by tabs.
#include <gtest/gtest.h>

#include "engine/table_text.h"

namespace tovrask {
namespace {

TEST(TableTextTest, TheCsvsColumnsWithTheTablesDecimalsSeparatedByTabs) {
  Trajectory trajectory;
  trajectory.rows.push_back({7, {1000, 10, 0.1, 0, 0, 0, 0.025}, true});
  trajectory.rows.push_back({8, {1025, 9.25, 123.456789, 12.5, 3, 1e-7, 92.6}, false});
  EXPECT_EQ(TabSeparatedTable(trajectory),
            "turn\tsize\tres\tpop\tcol\tl\tind\tcap\tterraforming\r\n"
            "7\t1000.00\t10.00\t0.10\t0.00\t0.03\t0.00\t0.00\t1\r\n"
            "8\t1025.00\t9.25\t123.46\t12.50\t92.60\t3.00\t0.00\t0\r\n");
}

}  // namespace
}  // namespace tovrask
