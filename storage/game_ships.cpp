// The game's ships in "Game.ini": read, written whole, and read as the core's.
#include "storage/game_ships.h"

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "engine/numbers.h"
#include "storage/game_folder.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr const char* kKindKey = "KIND";
constexpr const char* kValueKey = "VALUE";
constexpr const char* kStepKey = "STEP";
constexpr const char* kArrivalPrefix = "T.";
constexpr const char* kCapName = "CAP";
constexpr const char* kColName = "COL";
constexpr std::size_t kMostNumberDigits = 9;  // a ship's number fits an int32

// A ship's key "<number>.<rest>": its number and the rest; none for another form.
std::optional<std::pair<std::int32_t, std::string>> SplitShipKey(const std::string& key) {
  const std::size_t dot = key.find('.');
  // The dot's index equals the count of digits before it, so this test bounds the number at
  // 999999999, below the int32 limit of 2147483647, and the sum below cannot overflow. Only the
  // first dot splits the key: "1.T.#12" gives 1 and "T.#12".
  if (dot == 0 || dot == std::string::npos || dot > kMostNumberDigits) return std::nullopt;
  std::int32_t number = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (key[i] < '0' || key[i] > '9') return std::nullopt;
    number = number * 10 + (key[i] - '0');
  }
  return std::pair(number, key.substr(dot + 1));
}

bool StartsWithName(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && IniSameName(text.substr(0, prefix.size()), prefix);
}

// One key of a ship into its plan; a key already read keeps the first value,
// as an INI reader takes the first of a name.
void ReadShipKey(ShipPlan& ship, std::set<std::string>& seen, const std::string& rest,
                 const std::string& value) {
  // Arrivals are taken before the folding below, because the rest is a planet's key and turning
  // its letters into capitals would spell another name. emplace keeps the first turn of a planet,
  // so these keys need no place in `seen`.
  if (StartsWithName(rest, kArrivalPrefix)) {
    ship.arrivals.emplace(PlanetOfKey(rest.substr(std::char_traits<char>::length(kArrivalPrefix))),
                          value);
    return;
  }
  const std::string folded = IniFoldedName(rest);
  // The first key counts even when its value is empty: after "1.STEP=" a later "1.step=5" is
  // passed over and the step stays empty.
  if (!seen.insert(folded).second) return;
  if (folded == kKindKey)
    ship.kind = IniSameName(value, kCapName) ? CargoKind::CAP : CargoKind::COL;
  if (folded == kValueKey) ship.value = value;
  if (folded == kStepKey) ship.step = value;
}

// A line end left in the text would start a line of its own in the file, where it could read as
// another key. CR and LF each become a blank, so "4", CR LF, "0" is stored with two blanks between
// the digits.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return Trimmed(text);
}

std::vector<IniDocument::KeyValue> ShipEntries(const std::vector<ShipPlan>& ships) {
  std::vector<IniDocument::KeyValue> entries;
  for (std::size_t k = 0; k < ships.size(); ++k) {
    const ShipPlan& ship = ships[k];
    // Numbers come from the place in the list, so gaps close on saving: ships read as 2 and 7 are
    // written as 1 and 2.
    const std::string prefix = std::to_string(k + 1) + ".";
    entries.push_back({prefix + kKindKey, ship.kind == CargoKind::CAP ? kCapName : kColName});
    entries.push_back({prefix + kValueKey, OneLine(ship.value)});
    entries.push_back({prefix + kStepKey, OneLine(ship.step)});
    for (const auto& [planet, turn] : ship.arrivals) {
      const std::string text = OneLine(turn);
      if (!text.empty()) entries.push_back({prefix + kArrivalPrefix + PlanetKey(planet), text});
    }
  }
  return entries;
}

// The caller picks the reader and passes its result in; `text` serves just the message.
CargoAmount AmountOf(const std::string& text, const std::optional<CargoAmount>& amount) {
  if (!amount) throw TovraskError(NotCargoValueMessage(text));
  return *amount;
}

// No entry and blanks alone both mean not reached, while text that is no turn number throws, so
// that a typing slip does not pass for a planet the ship leaves out.
std::optional<std::int32_t> ArrivalOf(const ShipPlan& ship, const std::string& planet) {
  const auto typed = ship.arrivals.find(planet);
  if (typed == ship.arrivals.end()) return std::nullopt;
  const std::string text = Trimmed(typed->second);
  if (text.empty()) return std::nullopt;
  const std::optional<std::int32_t> turn = ParseTurnNumber(text);
  if (!turn) throw TovraskError(NotTurnNumberMessage(text));
  return turn;
}

}  // namespace

std::vector<ShipPlan> ReadShipPlans(const std::string& gameDir) {
  const std::optional<std::string> bytes = ReadExistingFile(gameDir + kGameFileName);
  if (!bytes) return {};
  // The map puts the ships in number order whatever the order of the lines, 2 before 10, and each
  // ship carries its own set of the names already read.
  std::map<std::int32_t, std::pair<ShipPlan, std::set<std::string>>> byNumber;
  for (const IniDocument::KeyValue& entry : IniDocument::Parse(*bytes).Entries(kShipsSection)) {
    const auto key = SplitShipKey(entry.key);
    if (!key) continue;
    // operator[] makes the ship at its first key of the right form, even one whose name
    // ReadShipKey ignores: "3.X=1" alone gives a ship with the default kind and step.
    auto& [ship, seen] = byNumber[key->first];
    ReadShipKey(ship, seen, key->second, entry.value);
  }
  std::vector<ShipPlan> ships;
  for (auto& [number, read] : byNumber) ships.push_back(std::move(read.first));
  return ships;
}

void SaveShipPlans(const std::string& gameDir, const std::vector<ShipPlan>& ships) {
  const std::string path = gameDir + kGameFileName;
  // With a file present an empty list goes on, since the old section must still be removed.
  if (ships.empty() && PathMissing(path)) return;
  IniEditDocument(path, [&ships](IniDocument& document) {
    document.ReplaceSection(kShipsSection, ShipEntries(ships));
  });
}

std::vector<Ship> ShipsOfPlans(const std::vector<ShipPlan>& ships,
                               const std::vector<GamePlanet>& planets) {
  std::vector<Ship> read;
  for (const ShipPlan& plan : ships) {
    Ship ship;
    ship.kind = plan.kind;
    const std::string value = Trimmed(plan.value), step = Trimmed(plan.step);
    ship.value = AmountOf(value, ParseCargoAmount(value));
    ship.step = AmountOf(step, ParseCargoStep(step));
    // One element is added per planet, empty where the ship does not go, so index i of `arrival`
    // stands for planets[i]. Turns kept for folders outside `planets` are not parsed here and
    // cannot throw.
    for (const GamePlanet& planet : planets) ship.arrival.push_back(ArrivalOf(plan, planet.folder));
    read.push_back(std::move(ship));
  }
  return read;
}

}  // namespace tovrask
