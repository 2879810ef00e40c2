// The import form of tovrask-calc over the core's import of a planets table.
#include "cli/import_form.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "cli/form_workers.h"
#include "cli/plan_options.h"
#include "engine/game.h"
#include "engine/planet_table.h"
#include "storage/planet_import.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask::cli {
namespace {

constexpr const char* kCompareHeader = "planet\tplan\tquantity\tplanned\tactual\tdifference";
constexpr const char* kVariantsHeader = "planet\tvariant\tfolder";
constexpr const char* kUndoneNote = "nothing was imported: the game folder is as it was";
constexpr int kDecimals = 2;

std::string Fixed(double value) {
  return FixedText(value, kDecimals);
}

// The comparison's lines: each quantity that differs, or why nothing was compared.
void AddComparison(const ImportPlan& plan, std::vector<OutputLine>& lines) {
  // A planet that was not compared still fills all six columns of the header: dashes in the middle
  // four, its reason under "difference". A compared planet without differences adds no row.
  lines.push_back(FieldsOf(kCompareHeader));
  for (const PlanCheck& check : plan.checks) {
    const std::string planet = Cp1251ToUtf8(check.planet);
    if (!check.compared) {
      lines.push_back({planet, "-", "-", "-", "-", Cp1251ToUtf8(check.reason)});
      continue;
    }
    for (const QuantityDifference& row : check.differences) {
      lines.push_back({planet, Cp1251ToUtf8(check.plan), kQuantityColumns[row.quantity],
                       Fixed(row.planned), Fixed(row.actual), Fixed(row.difference)});
    }
  }
}

// The new variants, each folder below GAMEDIR as given.
void AddVariants(const ImportPlan& plan, const std::string& shown, std::vector<OutputLine>& lines) {
  // GAMEDIR may be typed with or without its final slash. "game" and "game/" both give "game/", so
  // a planet P with variant V is shown as "game/P/V".
  const std::string base = !shown.empty() && shown.back() == '/' ? shown : shown + "/";
  lines.push_back(FieldsOf(kVariantsHeader));
  for (const ImportedVariant& variant : plan.variants) {
    const std::string planet = Cp1251ToUtf8(variant.planet);
    lines.push_back({planet, variant.variant, base + planet + "/" + variant.variant});
  }
}

// A table without a turn column needs --turn: wrong usage, found before the game is read.
void RequireTurn(const PlanForm& form, const std::string& table) {
  // The table is parsed here just to learn whether it has a turn column, and the result is
  // dropped; PrepareImport gets the raw bytes again.
  if (form.turnGiven) return;
  try {
    if (ReadPlanetTable(table).turnColumn) return;
  } catch (const PlanetTableError&) {
    return;  // the import says what is wrong with the table
  }
  // As a UsageError this ends in main with the short usage and status 2, not the status 1 of a
  // faulty table.
  throw UsageError("the table has no column turn: '--import' needs '--turn T'");
}

}  // namespace

std::string ReadImportFile(const std::string& file) {
  if (file == "-") {
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), {});
    if (std::cin.bad()) throw std::runtime_error("Cannot read standard input");
    return bytes;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  // An empty file is no error here: it yields empty bytes, and the stream stays good.
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (!in || in.bad()) throw std::runtime_error("Cannot open file " + file);
  return bytes;
}

FormOutput RunImportForm(const PlanForm& form, const FormFolder& gameFolder,
                         const std::string& table, char decimalSeparator,
                         const std::function<std::string()>& now) {
  // Stays ahead of the folder check and outside the try, so a missing --turn is reported first,
  // even when the folder could not be taken.
  RequireTurn(form, table);
  if (gameFolder.dir.empty()) throw std::runtime_error(gameFolder.error);
  ImportOptions options;
  // form.turn is 0 when --turn is absent, so it is passed on only when given; otherwise 0 would
  // pass for a chosen turn.
  if (form.turnGiven) options.turn = form.turn;
  options.env.now = now;
  options.env.decimalSeparator = decimalSeparator;
  options.workers = FormWorkers();
  FormOutput out;
  // Tells a failure in planning from a later one: kUndoneNote is added only once PrepareImport has
  // returned.
  bool planned = false;
  try {
    const ImportPlan plan = PrepareImport(table, gameFolder.dir, options);
    planned = true;
    // A dry run skips this one step, so both tables come from the same plan either way.
    if (!form.dryRun) WriteImport(plan, options.env);
    AddComparison(plan, out.lines);
    // A single empty field prints as a blank line between the two tables.
    out.lines.push_back({""});
    AddVariants(plan, gameFolder.shown, out.lines);
  } catch (const TovraskError& error) {
    out.lines.clear();
    out.errors.push_back(NamedByItsPath(error.what(), gameFolder));
    if (planned) out.errors.push_back(kUndoneNote);
    out.status = 1;
  }
  return out;
}

}  // namespace tovrask::cli
