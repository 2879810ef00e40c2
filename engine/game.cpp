// The whole game at once, over the planets' runs as data.
#include "engine/game.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <variant>

#include "engine/goal_seek.h"
#include "engine/repeated_sum.h"
#include "engine/summary.h"
#include "text/errors.h"

namespace tovrask {
namespace {

constexpr int kMaxAmountDecimals = 6;
constexpr std::size_t kMaxAmountDigits = 15;  // exact in a double and an int64

// The planets that have a run, by index.
template <typename Visit>
void ForEachRun(const std::vector<GamePlanet>& planets, Visit visit) {
  for (std::size_t k = 0; k < planets.size(); ++k) {
    if (planets[k].run) visit(k, *planets[k].run);
  }
}

// The schedule with orders appended as its last lines, in their order.
class DeliveriesWithLast : public DeliverySource {
 public:
  DeliveriesWithLast(const CompiledSchedule& schedule, std::vector<CargoOrder> last)
      : schedule_(schedule), last_(std::move(last)) {}
  DeliverySums Deliveries(std::int32_t turn) override {
    return schedule_.SumsWithLast(turn, last_);
  }

 private:
  const CompiledSchedule& schedule_;
  std::vector<CargoOrder> last_;
};

// One planet run again and again with orders appended to its schedule, the
// earliest of them for turn T. The turns before T read none of them, so each
// run goes on from the same builder, stopped after the turn before T: the very
// rows that a run from the start would compute. Without an order to append the
// builder runs to its end.
class PlanetWithOrders {
 public:
  PlanetWithOrders(const PlanInput& input, std::optional<std::int32_t> earliest)
      : start_(ReadRunStart(input.request)), schedule_(input.schedule), builder_(start_) {
    CompiledDeliveries deliveries(schedule_);
    goesOn_ = !builder_.Ended();
    const std::int64_t before = earliest ? static_cast<std::int64_t>(*earliest) - 1
                                         : std::numeric_limits<std::int64_t>::max();
    while (goesOn_ && static_cast<std::int64_t>(builder_.LastRow().turn) < before &&
           builder_.trajectory().ComputedTurns() <= kTurnLimit) {
      goesOn_ = builder_.Step(deliveries);
    }
  }

  // The run with `orders` appended in their order, lines that the schedule's
  // parser reads as orders.
  Trajectory Run(const std::vector<const std::string*>& orders) const {
    if (!goesOn_) return builder_.trajectory();  // the run ends before the orders' turns
    std::vector<CargoOrder> last;
    last.reserve(orders.size());
    for (const std::string* order : orders) {
      const ParsedLine parsed = ParseCargoLine(*order);
      const auto* read = std::get_if<CargoOrder>(&parsed);
      if (read == nullptr) throw std::logic_error("not an order: " + *order);
      last.push_back(*read);
    }
    DeliveriesWithLast deliveries(schedule_, std::move(last));
    TrajectoryBuilder builder = builder_;
    while (builder.Step(deliveries)) {
    }
    return builder.Take();
  }

 private:
  RunStart start_;
  CompiledSchedule schedule_;
  TrajectoryBuilder builder_;
  bool goesOn_ = true;
};

// The planet's production with each run's orders, or the error that stopped a run.
struct PlanetProductions {
  std::vector<long double> production;                 // by the run's index
  std::vector<std::optional<std::int32_t>> fullBuild;  // the run's own, by the run's index
  std::string error;
};

// Fills `lines` with the orders that run `run` appends, in their order.
using OrdersOfRun = std::function<void(std::size_t run, std::vector<const std::string*>& lines)>;

// `runs` runs of the planet, none of whose orders acts before `earliest`.
PlanetProductions ProductionsWithOrders(const GamePlanet& planet, const GameTurns& turns,
                                        std::optional<std::int32_t> earliest, std::size_t runs,
                                        const OrdersOfRun& ordersOf) {
  PlanetProductions out;
  if (!planet.run || !planet.input) {
    out.error = planet.error;
    return out;
  }
  try {
    const PlanetWithOrders runner(*planet.input, earliest);
    out.production.reserve(runs);
    std::vector<const std::string*> lines;
    for (std::size_t k = 0; k < runs; ++k) {
      lines.clear();
      ordersOf(k, lines);
      const Trajectory run = runner.Run(lines);
      out.production.push_back(PlanetProduction(run, turns));
      out.fullBuild.push_back(run.fullBuildTurn);
    }
  } catch (const TovraskError& error) {
    out.production.clear();
    out.fullBuild.clear();
    out.error = error.what();
  }
  return out;
}

// The valid orders of the planet's schedule, in their order, as the run reads
// them. Throws TovraskError("Floating point overflow") for a value beyond double.
std::vector<ShippingOrder> PlanetOrders(const GamePlanet& planet) {
  std::vector<ShippingOrder> orders;
  const Lines& lines = planet.input->schedule;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const ParsedLine parsed = ParseCargoLine(lines[k]);
    const auto* order = std::get_if<CargoOrder>(&parsed);
    if (order == nullptr) continue;
    ShippingOrder shipped{order->turn, planet.folder, order->kind, order->value, false,
                          k,           planet.name};
    // A run computes the turns after its start up to its last row.
    shipped.used = planet.run && order->turn > planet.run->StartTurn() &&
                   static_cast<std::int64_t>(order->turn) <= LastTurn(*planet.run);
    orders.push_back(std::move(shipped));
  }
  return orders;
}

// The amount in units of 10^-decimals (decimals >= its own); none when they
// pass `most`.
std::optional<std::uint64_t> ScaledUnits(const CargoAmount& amount, int decimals,
                                         std::uint64_t most) {
  auto units = static_cast<std::uint64_t>(amount.units);
  for (int d = amount.decimals; d < decimals; ++d) {
    if (units > most / 10) return std::nullopt;
    units *= 10;
  }
  if (units > most) return std::nullopt;
  return units;
}

// A planet's vectors of amounts: one digit per ship that reaches it, 0..count
// steps of that ship, the ships in their order and the first the most
// significant, so that a larger index is a larger first amount, then second...
struct PlanetVectors {
  std::vector<std::size_t> ships;        // the ships that reach it, in the ships' order
  std::vector<std::size_t> radix;        // count + 1 of each
  std::vector<std::size_t> weight;       // of each digit in a vector's index
  std::size_t count = 1;                 // how many vectors
  std::optional<std::int32_t> earliest;  // the earliest arrival among the ships; none: no ship

  std::size_t Digit(std::size_t vector, std::size_t r) const {
    return vector / weight[r] % radix[r];
  }
};

PlanetVectors VectorsOf(const std::vector<Ship>& ships, const std::vector<SplitSteps>& steps,
                        std::size_t planet) {
  PlanetVectors vectors;
  for (std::size_t j = 0; j < ships.size(); ++j) {
    const std::optional<std::int32_t>& arrival = ships[j].arrival[planet];
    if (!arrival) continue;
    vectors.ships.push_back(j);
    vectors.radix.push_back(static_cast<std::size_t>(steps[j].count) + 1);
    vectors.earliest = std::min(vectors.earliest.value_or(*arrival), *arrival);
  }
  vectors.weight.resize(vectors.ships.size());
  for (std::size_t r = vectors.ships.size(); r-- > 0;) {
    vectors.weight[r] = vectors.count;
    vectors.count *= vectors.radix[r];
  }
  return vectors;
}

// The amounts of each ship as the orders write them, by the number of steps.
std::vector<std::vector<std::string>> AmountTexts(const std::vector<SplitSteps>& steps) {
  std::vector<std::vector<std::string>> texts(steps.size());
  for (std::size_t j = 0; j < steps.size(); ++j) {
    for (std::int64_t k = 0; k <= steps[j].count; ++k) {
      texts[j].push_back(
          CargoAmountText(static_cast<std::uint64_t>(k) * steps[j].stepUnits, steps[j].decimals));
    }
  }
  return texts;
}

// The planet's production with each of its vectors: one line per ship that
// reaches it appended, in the ships' order, 0 included.
PlanetProductions JointProductions(const GamePlanet& planet, const GameTurns& turns,
                                   const std::vector<Ship>& ships, std::size_t index,
                                   const PlanetVectors& vectors,
                                   const std::vector<std::vector<std::string>>& texts) {
  std::vector<std::vector<std::string>> lines(vectors.ships.size());  // by ship, by amount
  for (std::size_t r = 0; r < vectors.ships.size(); ++r) {
    const Ship& ship = ships[vectors.ships[r]];
    for (const std::string& amount : texts[vectors.ships[r]]) {
      lines[r].push_back(CargoOrderLine(*ship.arrival[index], ship.kind, amount));
    }
  }
  return ProductionsWithOrders(planet, turns, vectors.earliest, vectors.count,
                               [&](std::size_t vector, std::vector<const std::string*>& orders) {
                                 for (std::size_t r = 0; r < lines.size(); ++r) {
                                   orders.push_back(&lines[r][vectors.Digit(vector, r)]);
                                 }
                               });
}

// What is left of every ship as one index: one digit per ship, ship 0 the most
// significant. A ship that no planet able to take cargo reaches has 0 steps.
struct LeftSpace {
  std::vector<std::size_t> radix, weight;  // by ship
  std::size_t size = 1;

  std::size_t Digit(std::size_t left, std::size_t ship) const {
    return left / weight[ship] % radix[ship];
  }
};

// A planet that can take cargo, in the dynamic programme.
struct JointPlanet {
  const std::vector<long double>* production = nullptr;  // by vector
  const PlanetVectors* vectors = nullptr;
  std::vector<std::size_t> leftWeight;  // of each of its ships' digits in LeftSpace
  std::vector<std::size_t> offset;      // by vector: its amounts as an index of LeftSpace

  // The vector of what is left of its own ships, all of it.
  std::size_t VectorOf(std::size_t left, const LeftSpace& space) const {
    std::size_t vector = 0;
    for (std::size_t r = 0; r < vectors->ships.size(); ++r) {
      vector += space.Digit(left, vectors->ships[r]) * vectors->weight[r];
    }
    return vector;
  }
  // Whether no amount of the vector passes what is left of its ship.
  bool Fits(std::size_t vector, std::size_t left, const LeftSpace& space) const {
    for (std::size_t r = 0; r < vectors->ships.size(); ++r) {
      if (vectors->Digit(vector, r) > space.Digit(left, vectors->ships[r])) return false;
    }
    return true;
  }
};

JointPlanet JointPlanetOf(const std::vector<long double>& production, const PlanetVectors& vectors,
                          const LeftSpace& space) {
  JointPlanet planet{&production, &vectors, {}, {}};
  for (std::size_t ship : vectors.ships) planet.leftWeight.push_back(space.weight[ship]);
  planet.offset.resize(vectors.count);
  for (std::size_t v = 0; v < vectors.count; ++v) {
    for (std::size_t r = 0; r < vectors.ships.size(); ++r) {
      planet.offset[v] += vectors.Digit(v, r) * planet.leftWeight[r];
    }
  }
  return planet;
}

// Rows of the dynamic programme: best[left] is the largest production that the
// planets from this one on can make with exactly `left` among them (an index
// of LeftSpace); -infinity where they cannot take it all: a ship has something
// left that none of them reaches.
using BestRow = std::vector<long double>;
constexpr long double kInfeasible = -std::numeric_limits<long double>::infinity();

// The last planet takes what is left, when it reaches every ship that has some.
BestRow LastPlanetRow(const JointPlanet& planet, const LeftSpace& space) {
  BestRow best(space.size, kInfeasible);
  for (std::size_t left = 0; left < space.size; ++left) {
    const std::size_t vector = planet.VectorOf(left, space);
    if (planet.offset[vector] == left) best[left] = (*planet.production)[vector];
  }
  return best;
}

// best[left] of a planet: each of its vectors a <= left with the planets after
// it on left - a, the last of its ships' digits innermost. `digit` and `bound`
// are the caller's room for the outer digits and what is left of each ship.
long double BestAt(const JointPlanet& planet, const BestRow& after, const LeftSpace& space,
                   std::size_t left, std::vector<std::size_t>& digit,
                   std::vector<std::size_t>& bound) {
  const std::vector<long double>& production = *planet.production;
  const std::size_t ships = planet.vectors->ships.size();
  if (ships == 0) return production[0] + after[left];
  for (std::size_t r = 0; r < ships; ++r) {
    bound[r] = space.Digit(left, planet.vectors->ships[r]);
    digit[r] = 0;
  }
  const std::size_t innerWeight = planet.leftWeight[ships - 1];  // its weight in a vector is 1
  const std::size_t innerBound = bound[ships - 1];
  long double most = kInfeasible;
  std::size_t vector = 0, offset = 0;  // of the outer digits
  for (;;) {
    for (std::size_t a = 0; a <= innerBound; ++a) {
      most = std::max(most, production[vector + a] + after[left - offset - a * innerWeight]);
    }
    // The next outer digits, the last of them first.
    std::size_t r = ships - 1;
    for (;;) {
      if (r == 0) return most;
      --r;
      if (digit[r] < bound[r]) {
        ++digit[r];
        vector += planet.vectors->weight[r];
        offset += planet.leftWeight[r];
        break;
      }
      vector -= digit[r] * planet.vectors->weight[r];
      offset -= digit[r] * planet.leftWeight[r];
      digit[r] = 0;
    }
  }
}

// Rows of this many states or more are shared out among the workers.
constexpr std::size_t kSharedRow = 256;

BestRow BestWithPlanet(const JointPlanet& planet, const BestRow& after, const LeftSpace& space,
                       unsigned workers) {
  BestRow best(after.size());
  const std::size_t parts = after.size() >= kSharedRow ? std::max(1u, workers) : 1;
  ForEachIndex(parts, workers, [&](std::size_t part) {
    const std::size_t ships = planet.vectors->ships.size();
    std::vector<std::size_t> digit(ships), bound(ships);
    for (std::size_t left = part; left < after.size(); left += parts) {
      best[left] = BestAt(planet, after, space, left, digit, bound);
    }
  });
  return best;
}

// The planet's vector for `left` by the tie rule: the largest index, that is
// the largest amounts ship by ship in the ships' order, whose total is
// best[left], the sum compared being the very one BestAt made.
std::size_t ChosenVector(const JointPlanet& planet, const BestRow& after, const LeftSpace& space,
                         std::size_t left, long double best) {
  const std::vector<long double>& production = *planet.production;
  for (std::size_t v = planet.vectors->count; v-- > 0;) {
    if (!planet.Fits(v, left, space)) continue;
    if (production[v] + after[left - planet.offset[v]] == best) return v;
  }
  return 0;
}

// The vector of each planet in the best joint split of what LeftSpace holds.
// Ties: the planets are served in their order, and each takes the largest
// amounts, ship by ship in the ships' order (the first ship's amount counts
// first), that still leave the best total for the planets after it. With one
// ship that is the largest amount that still leaves the best total.
std::vector<std::size_t> BestVectors(const std::vector<JointPlanet>& planets,
                                     const LeftSpace& space, unsigned workers) {
  if (planets.empty()) return {};
  // best[i]: planets i.. among them; the last one takes what is left.
  std::vector<BestRow> best(planets.size());
  best.back() = LastPlanetRow(planets.back(), space);
  for (std::size_t i = planets.size() - 1; i-- > 0;) {
    best[i] = BestWithPlanet(planets[i], best[i + 1], space, workers);
  }
  std::vector<std::size_t> chosen;
  std::size_t left = space.size - 1;  // every ship's all
  for (std::size_t i = 0; i + 1 < planets.size(); ++i) {
    chosen.push_back(ChosenVector(planets[i], best[i + 1], space, left, best[i][left]));
    left -= planets[i].offset[chosen.back()];
  }
  chosen.push_back(planets.back().VectorOf(left, space));
  return chosen;
}

// The steps that count in the programme: a ship that no planet able to take
// cargo reaches has none.
LeftSpace LeftSpaceOf(const std::vector<SplitSteps>& steps,
                      const std::vector<PlanetVectors>& vectors,
                      const std::vector<PlanetProductions>& with) {
  std::vector<bool> delivers(steps.size(), false);
  for (std::size_t k = 0; k < vectors.size(); ++k) {
    if (with[k].production.empty()) continue;  // it cannot take cargo
    for (std::size_t ship : vectors[k].ships) delivers[ship] = true;
  }
  LeftSpace space;
  space.radix.resize(steps.size());
  space.weight.resize(steps.size());
  for (std::size_t j = steps.size(); j-- > 0;) {
    space.radix[j] = delivers[j] ? static_cast<std::size_t>(steps[j].count) + 1 : 1;
    space.weight[j] = space.size;
    space.size *= space.radix[j];
  }
  return space;
}
}  // namespace

void RequireArrivalInGame(std::int32_t turn, const GameTurns& turns) {
  if (turn > turns.start && turn <= turns.until) return;
  if (turns.until == turns.start) {
    throw TovraskError(ArrivalInGameOfOneTurnMessage(turn, turns.start));
  }
  throw TovraskError(ArrivalOutsideGameMessage(turn, turns.start, turns.until));
}

std::optional<GameTurns> GameTurnsOf(const std::vector<GamePlanet>& planets,
                                     std::optional<std::int32_t> until) {
  std::optional<std::int32_t> start;
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  ForEachRun(planets, [&](std::size_t, const Trajectory& run) {
    start = std::max(start.value_or(run.StartTurn()), run.StartTurn());
    last = std::max(last, LastTurn(run));
  });
  if (!start) return std::nullopt;
  GameTurns turns{*start, 0};
  const std::int64_t n = until ? *until : std::max<std::int64_t>(last, *start);
  if (n < *start) throw TovraskError(UntilBeforeGameStartMessage(n, *start));
  turns.until = static_cast<std::int32_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
  return turns;
}

const TrajectoryRow& RowAt(const Trajectory& run, std::int32_t turn) {
  const std::int64_t index = static_cast<std::int64_t>(turn) - run.StartTurn();
  const std::size_t last = run.rows.size() - 1;
  return run.rows[std::min<std::size_t>(static_cast<std::size_t>(index), last)];
}

double PlanetProduction(const Trajectory& run, const GameTurns& turns) {
  long double sum = 0;
  const std::int64_t last = std::min<std::int64_t>(LastTurn(run), turns.until);
  for (std::int64_t t = static_cast<std::int64_t>(turns.start) + 1; t <= last; ++t) {
    sum += RowAt(run, static_cast<std::int32_t>(t)).state.L;
  }
  // After the run's last row its L counts on, turn after turn.
  sum = AddRepeatedly(sum, run.rows.back().state.L,
                      turns.until - std::max<std::int64_t>(last, turns.start));
  return static_cast<double>(sum);
}

std::optional<std::int32_t> FullBuildBy(const Trajectory& run, std::int32_t until) {
  if (run.fullBuildTurn && *run.fullBuildTurn <= until) return run.fullBuildTurn;
  return std::nullopt;
}

GameTurnSums TurnSumsAt(const std::vector<GamePlanet>& planets, std::int32_t turn) {
  long double pop = 0, col = 0, l = 0, ind = 0, cap = 0;
  GameTurnSums row;
  row.turn = turn;
  ForEachRun(planets, [&](std::size_t, const Trajectory& run) {
    const PlanetState& state = RowAt(run, turn).state;
    ++row.planets;
    if (FullBuildBy(run, turn)) ++row.built;
    pop += state.Pop;
    col += state.COL;
    l += state.L;
    ind += state.IND;
    cap += state.CAP;
  });
  row.pop = static_cast<double>(pop);
  row.col = static_cast<double>(col);
  row.l = static_cast<double>(l);
  row.ind = static_cast<double>(ind);
  row.cap = static_cast<double>(cap);
  return row;
}

std::vector<GameTurnSums> TurnSumsOf(const std::vector<GamePlanet>& planets,
                                     const GameTurns& turns) {
  std::vector<GameTurnSums> sums;
  ForEachTurnSums(planets, turns, [&](const GameTurnSums& row) { sums.push_back(row); });
  return sums;
}

void ForEachTurnSums(const std::vector<GamePlanet>& planets, const GameTurns& turns,
                     const std::function<void(const GameTurnSums&)>& visit) {
  for (std::int64_t t = turns.start; t <= turns.until; ++t) {
    visit(TurnSumsAt(planets, static_cast<std::int32_t>(t)));
  }
}

double GameProduction(const std::vector<double>& productions) {
  long double sum = 0;
  for (double production : productions) sum += production;
  return static_cast<double>(sum);
}

GameOverview GameOverviewOf(const std::vector<GamePlanet>& planets,
                            std::optional<std::int32_t> until) {
  GameOverview overview;
  overview.turns = GameTurnsOf(planets, until);
  std::vector<double> productions;
  bool allBuilt = overview.turns.has_value();
  for (const GamePlanet& planet : planets) {
    PlanetOutcome outcome;
    if (!planet.run || !overview.turns) {
      outcome.error = planet.error;
      allBuilt = false;
      overview.planets.push_back(std::move(outcome));
      continue;
    }
    const Trajectory& run = *planet.run;
    const GameTurns& turns = *overview.turns;
    outcome.start = run.StartTurn();
    outcome.fullBuildTurn = run.fullBuildTurn;
    outcome.stop = Summarize(run, turns.until).stop;
    outcome.production = PlanetProduction(run, turns);
    productions.push_back(outcome.production);
    const std::optional<std::int32_t> builtByN = FullBuildBy(run, turns.until);
    if (!builtByN) {
      allBuilt = false;
    } else if (!overview.latestFullBuild || *builtByN > *overview.latestFullBuild) {
      overview.latestFullBuild = builtByN;
    }
    overview.planets.push_back(std::move(outcome));
  }
  overview.production = GameProduction(productions);
  if (!allBuilt) overview.latestFullBuild.reset();
  return overview;
}

ShippingList ShippingListOf(const std::vector<GamePlanet>& planets) {
  ShippingList list;
  for (const GamePlanet& planet : planets) {
    std::string& error = list.errors.emplace_back(planet.run ? "" : planet.error);
    if (!planet.input) continue;
    try {
      for (ShippingOrder& order : PlanetOrders(planet)) list.orders.push_back(std::move(order));
    } catch (const TovraskError& failure) {
      error = failure.what();
    }
  }
  // Gathered planet by planet, each in its schedule's order: sorting by turn
  // alone keeps the planets' order and each schedule's within a turn.
  std::stable_sort(list.orders.begin(), list.orders.end(),
                   [](const ShippingOrder& a, const ShippingOrder& b) { return a.turn < b.turn; });
  return list;
}

std::vector<Destination> RankDestinations(const std::vector<GamePlanet>& planets,
                                          const GameTurns& turns, const CargoDelivery& delivery,
                                          unsigned workers, const GameProgress& progress) {
  RequireArrivalInGame(delivery.turn, turns);
  const std::string order = CargoOrderLine(delivery.turn, delivery.kind, delivery.valueText);
  std::vector<PlanetProductions> with(planets.size());
  ProgressCounter counter(progress, planets.size());
  ForEachIndex(planets.size(), workers, [&](std::size_t k) {
    with[k] = ProductionsWithOrders(
        planets[k], turns, delivery.turn, 1,
        [&](std::size_t, std::vector<const std::string*>& lines) { lines.push_back(&order); });
    counter.PlanetDone();
  });

  std::vector<double> base;
  ForEachRun(planets, [&](std::size_t, const Trajectory& run) {
    base.push_back(PlanetProduction(run, turns));
  });
  const double without = GameProduction(base);
  std::vector<Destination> ranking;
  std::size_t place = 0;  // the planet's place among those with a run
  for (std::size_t k = 0; k < planets.size(); ++k) {
    Destination row;
    row.planet = k;
    if (!planets[k].run) {
      row.error = planets[k].error;
      ranking.push_back(std::move(row));
      continue;
    }
    row.fullBuildBefore = planets[k].run->fullBuildTurn;
    if (with[k].error.empty()) {
      std::vector<double> productions = base;
      productions[place] = static_cast<double>(with[k].production.front());
      row.gain = GameProduction(productions) - without;
      row.fullBuildAfter = with[k].fullBuild.front();
    } else {
      row.error = with[k].error;
    }
    ++place;
    ranking.push_back(std::move(row));
  }
  // Planets with a run first, then by gain, then the planets' order.
  std::stable_sort(ranking.begin(), ranking.end(), [](const Destination& a, const Destination& b) {
    if (a.error.empty() != b.error.empty()) return a.error.empty();
    return a.error.empty() && a.gain > b.gain;
  });
  return ranking;
}

std::optional<CargoAmount> ParseCargoAmount(const std::string& text) {
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  const auto digits = [](const std::string& part) {
    return part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(whole) || !digits(fraction) || whole.size() + fraction.size() == 0 ||
      whole.size() + fraction.size() > kMaxAmountDigits ||
      fraction.size() > static_cast<std::size_t>(kMaxAmountDecimals) ||
      (point != std::string::npos && fraction.empty())) {
    return std::nullopt;
  }
  return CargoAmount{std::stoll("0" + whole + fraction), static_cast<int>(fraction.size())};
}

std::optional<CargoAmount> ParseCargoStep(const std::string& text) {
  if (text.starts_with('-') && ParseCargoAmount(text.substr(1))) {
    throw TovraskError(kStepNotPositiveMessage);
  }
  return ParseCargoAmount(text);
}

SplitSteps SplitStepsOf(const CargoAmount& total, const CargoAmount& step) {
  if (step.units <= 0) throw TovraskError(kStepNotPositiveMessage);
  SplitSteps steps;
  steps.decimals = std::max(total.decimals, step.decimals);
  // Either amount has `decimals` decimals itself, so at most one is scaled: a
  // step beyond the range passes every total, and a total beyond
  // kMaxSplitSteps steps holds too many of them.
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  const std::optional<std::uint64_t> stepUnits = ScaledUnits(step, steps.decimals, kMost);
  constexpr auto kMaxSteps = static_cast<std::uint64_t>(kMaxSplitSteps);
  const std::uint64_t most =
      stepUnits && *stepUnits <= kMost / kMaxSteps ? *stepUnits * kMaxSteps : kMost;
  const std::optional<std::uint64_t> totalUnits = ScaledUnits(total, steps.decimals, most);
  if (!totalUnits) throw TovraskError(TooManyStepsMessage(kMaxSplitSteps));
  if (*totalUnits == 0) return steps;  // nothing to share out: the amount 0 alone
  if (!stepUnits || *totalUnits % *stepUnits != 0) {
    throw TovraskError(NotMultipleOfStepMessage(CargoAmountText(total.units, total.decimals),
                                                CargoAmountText(step.units, step.decimals)));
  }
  steps.stepUnits = *stepUnits;
  steps.count = static_cast<std::int64_t>(*totalUnits / *stepUnits);
  return steps;
}

std::string CargoAmountText(std::uint64_t units, int decimals) {
  while (decimals > 0 && units % 10 == 0) {
    units /= 10;
    --decimals;
  }
  std::string digits = std::to_string(units);
  if (decimals == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return digits;
}

SplitPlan BestSplit(const std::vector<GamePlanet>& planets, const GameTurns& turns, CargoKind kind,
                    std::int32_t turn, const CargoAmount& total, const CargoAmount& step,
                    unsigned workers, const GameProgress& progress) {
  RequireArrivalInGame(turn, turns);  // also when there is no planet to reach
  const Ship ship{kind, total, step,
                  std::vector<std::optional<std::int32_t>>(planets.size(), turn)};
  return BestJointSplit(planets, turns, {ship}, workers, progress);
}

std::vector<SplitSteps> ShipStepsOf(const std::vector<Ship>& ships, const GameTurns& turns) {
  std::vector<SplitSteps> steps;
  for (const Ship& ship : ships) {
    for (const std::optional<std::int32_t>& arrival : ship.arrival) {
      if (arrival) RequireArrivalInGame(*arrival, turns);
    }
    steps.push_back(SplitStepsOf(ship.value, ship.step));
  }
  if (ships.size() < 2) return steps;
  std::int64_t vectors = 1;
  for (const SplitSteps& ship : steps) {
    // vectors * (count + 1) > most, without leaving the range
    if (vectors > kMaxSplitVectors / (ship.count + 1)) {
      throw TovraskError(TooManyVectorsMessage(kMaxSplitVectors));
    }
    vectors *= ship.count + 1;
  }
  return steps;
}

SplitPlan BestJointSplit(const std::vector<GamePlanet>& planets, const GameTurns& turns,
                         const std::vector<Ship>& ships, unsigned workers,
                         const GameProgress& progress) {
  const std::vector<SplitSteps> steps = ShipStepsOf(ships, turns);
  for (const Ship& ship : ships) {
    if (ship.arrival.size() != planets.size()) {
      throw std::invalid_argument("a ship's arrivals are not one per planet");
    }
  }
  const std::vector<std::vector<std::string>> texts = AmountTexts(steps);
  std::vector<PlanetVectors> vectors;
  for (std::size_t k = 0; k < planets.size(); ++k) vectors.push_back(VectorsOf(ships, steps, k));
  std::vector<PlanetProductions> with(planets.size());
  ProgressCounter counter(progress, planets.size());
  ForEachIndex(planets.size(), workers, [&](std::size_t k) {
    with[k] = JointProductions(planets[k], turns, ships, k, vectors[k], texts);
    counter.PlanetDone();
  });

  SplitPlan plan;
  const LeftSpace space = LeftSpaceOf(steps, vectors, with);
  std::vector<JointPlanet> receiving;  // the planets that can take cargo
  for (std::size_t k = 0; k < planets.size(); ++k) {
    plan.errors.push_back(with[k].error);
    if (!with[k].production.empty()) {
      receiving.push_back(JointPlanetOf(with[k].production, vectors[k], space));
    }
  }
  const std::vector<std::size_t> chosen = BestVectors(receiving, space, workers);
  std::vector<double> without, withSplit;
  std::size_t next = 0;  // the next receiving planet
  ForEachRun(planets, [&](std::size_t k, const Trajectory& run) {
    without.push_back(PlanetProduction(run, turns));
    if (with[k].production.empty()) {  // its runs with the orders failed: it keeps its production
      withSplit.push_back(without.back());
      return;
    }
    const std::size_t vector = chosen[next++];
    withSplit.push_back(static_cast<double>(with[k].production[vector]));
    for (std::size_t r = 0; r < vectors[k].ships.size(); ++r) {
      const std::size_t ship = vectors[k].ships[r];
      const std::size_t amount = vectors[k].Digit(vector, r);
      if (amount == 0) continue;
      const std::string& text = texts[ship][amount];
      plan.shares.push_back(
          {k, text, CargoOrderLine(*ships[ship].arrival[k], ships[ship].kind, text), ship});
    }
  });
  plan.production = GameProduction(withSplit);
  plan.gain = plan.production - GameProduction(without);
  return plan;
}

void ProgressCounter::PlanetDone() {
  if (!progress_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  progress_(++done_, total_);
}

unsigned GameWorkers(unsigned kept, unsigned cores) {
  if (cores == 0) cores = std::thread::hardware_concurrency();
  return cores > kept ? cores - kept : 1;
}

void ForEachIndex(std::size_t count, unsigned workers,
                  const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  const auto drain = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) work(k);
  };
  const std::size_t helpers =
      std::min<std::size_t>(workers > 0 ? workers - 1 : 0, count > 0 ? count - 1 : 0);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (std::size_t h = 0; h < helpers; ++h) threads.emplace_back(drain);
  drain();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace tovrask
