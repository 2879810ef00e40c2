// The clipboard's table: the CSV's header words and exact numbers, by tabs.
#include <gtest/gtest.h>

#include "engine/table_text.h"

namespace tovrask {
namespace {

TEST(TableTextTest, TheCsvsColumnsAndNumbersSeparatedByTabs) {
  Trajectory trajectory;
  trajectory.rows.push_back({7, {1000, 10, 0.1, 0, 0, 0, 0.025}, true});
  trajectory.rows.push_back({8, {1025, 9.25, 123.456789, 12.5, 3, 1e-7, 92.6}, false});
  EXPECT_EQ(TabSeparatedTable(trajectory),
            "turn\tsize\tres\tpop\tcol\tl\tind\tcap\tterraforming\r\n"
            "7\t1000\t10\t0.1\t0\t0.025\t0\t0\t1\r\n"
            "8\t1025\t9.25\t123.456789\t12.5\t92.6\t3\t1e-07\t0\r\n");
}

}  // namespace
}  // namespace tovrask
