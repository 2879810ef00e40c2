// The report text: the table, the cargo schedule section and the footer.
#include "text/report.h"

#include "text/textutil.h"

namespace tovrask {

namespace {

constexpr const char* kScheduleHeading = "     GRAPHIC (COL,CAP)";
constexpr const char* kScheduleRule = "---------------------------";

void AppendLines(Lines& report, const Lines& lines) {
  report.insert(report.end(), lines.begin(), lines.end());
}

}  // namespace

void AppendScheduleSection(Lines& report, const Lines& schedule) {
  // Only a list without elements skips the section. A schedule of nothing but blank lines passes
  // this test and gives the heading and two rules with nothing between them.
  if (schedule.empty()) return;
  report.emplace_back(kScheduleHeading);
  report.emplace_back(kScheduleRule);
  for (const std::string& line : schedule) {
    std::string trimmed = Trimmed(line);
    if (!trimmed.empty()) report.push_back(std::move(trimmed));
  }
  report.emplace_back(kScheduleRule);
}

Lines ComposeReport(const Lines& tableCopy, const Lines& schedule, const Lines& footer) {
  Lines report = tableCopy;
  // Added whether or not a schedule follows, so with an empty schedule two empty lines in a row
  // part the table from the footer.
  report.emplace_back();
  AppendScheduleSection(report, schedule);
  report.emplace_back();
  AppendLines(report, footer);
  report.emplace_back();
  return report;
}

Lines SaveAsReport(const Lines& table, const Lines& schedule) {
  Lines report = table;
  // With an empty schedule this empty line ends the report.
  report.emplace_back();
  AppendScheduleSection(report, schedule);
  return report;
}

}  // namespace tovrask
