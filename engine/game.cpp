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

// The schedule with one more order as its last line.
class DeliveriesWithLast : public DeliverySource {
 public:
  DeliveriesWithLast(const CompiledSchedule& schedule, const CargoOrder& last)
      : schedule_(schedule), last_(last) {}
  DeliverySums Deliveries(std::int32_t turn) override {
    return schedule_.SumsWithLast(turn, last_);
  }

 private:
  const CompiledSchedule& schedule_;
  CargoOrder last_;
};

// One planet run again and again with one order for turn T appended to its
// schedule. The turns before T do not read that order, so each run goes on
// from the same builder, stopped after the turn before T: the very rows that a
// run from the start would compute.
class PlanetWithOrder {
 public:
  PlanetWithOrder(const PlanInput& input, std::int32_t turn)
      : start_(ReadRunStart(input.request)), schedule_(input.schedule), builder_(start_) {
    CompiledDeliveries deliveries(schedule_);
    goesOn_ = !builder_.Ended();
    const std::int64_t before = static_cast<std::int64_t>(turn) - 1;
    while (goesOn_ && static_cast<std::int64_t>(builder_.LastRow().turn) < before &&
           builder_.trajectory().ComputedTurns() <= kTurnLimit) {
      goesOn_ = builder_.Step(deliveries);
    }
  }

  // The run with `order`, a line that the schedule's parser reads as an order.
  Trajectory Run(const std::string& order) const {
    if (!goesOn_) return builder_.trajectory();  // the run ends before the order's turn
    const ParsedLine parsed = ParseCargoLine(order);
    const auto* last = std::get_if<CargoOrder>(&parsed);
    if (last == nullptr) throw std::logic_error("not an order: " + order);
    DeliveriesWithLast deliveries(schedule_, *last);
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

// The planet's production with each order, or the error that stopped a run.
struct PlanetProductions {
  std::vector<long double> production;                 // by the order's index
  std::vector<std::optional<std::int32_t>> fullBuild;  // the run's own, by the order's index
  std::string error;
};

PlanetProductions ProductionsWithOrders(const GamePlanet& planet, const GameTurns& turns,
                                        std::int32_t turn, const std::vector<std::string>& orders) {
  PlanetProductions out;
  if (!planet.run || !planet.input) {
    out.error = planet.error;
    return out;
  }
  try {
    const PlanetWithOrder runner(*planet.input, turn);
    out.production.reserve(orders.size());
    for (const std::string& order : orders) {
      const Trajectory run = runner.Run(order);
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

// Rows of the dynamic programme: best[r] is the largest production that the
// planets from this one on can make with r steps of cargo among them. The last
// planet takes what is left, so every row has a value for every r.
using BestRow = std::vector<long double>;

// Rows of this many amounts or more are shared out among the workers.
constexpr std::size_t kSharedRow = 256;

BestRow BestWithPlanet(const std::vector<long double>& production, const BestRow& after,
                       unsigned workers) {
  BestRow best(after.size());
  const std::size_t parts = after.size() >= kSharedRow ? std::max(1u, workers) : 1;
  ForEachIndex(parts, workers, [&](std::size_t part) {
    for (std::size_t r = part; r < after.size(); r += parts) {
      long double most = production[0] + after[r];
      for (std::size_t k = 1; k <= r; ++k) most = std::max(most, production[k] + after[r - k]);
      best[r] = most;
    }
  });
  return best;
}

// The largest amount k whose total reaches best[r] (the tie rule).
std::size_t LargestBestAmount(const std::vector<long double>& production, const BestRow& after,
                              std::size_t r, long double best) {
  for (std::size_t k = r + 1; k-- > 0;) {
    if (production[k] + after[r - k] == best) return k;
  }
  return 0;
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

// The amount (as a number of steps) of each planet in the best split of all the
// steps, each planet's productions given by amount; the tie rule of BestSplit.
std::vector<std::size_t> BestAmounts(const std::vector<const std::vector<long double>*>& planets,
                                     unsigned workers) {
  if (planets.empty()) return {};
  // best[i]: planets i.. among them; the last one takes what is left.
  std::vector<BestRow> best(planets.size());
  best.back() = *planets.back();
  for (std::size_t i = planets.size() - 1; i-- > 0;) {
    best[i] = BestWithPlanet(*planets[i], best[i + 1], workers);
  }
  std::vector<std::size_t> amounts;
  std::size_t left = best.front().size() - 1;
  for (std::size_t i = 0; i + 1 < planets.size(); ++i) {
    amounts.push_back(LargestBestAmount(*planets[i], best[i + 1], left, best[i][left]));
    left -= amounts.back();
  }
  amounts.push_back(left);
  return amounts;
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
  const std::vector<std::string> orders{
      CargoOrderLine(delivery.turn, delivery.kind, delivery.valueText)};
  std::vector<PlanetProductions> with(planets.size());
  ProgressCounter counter(progress, planets.size());
  ForEachIndex(planets.size(), workers, [&](std::size_t k) {
    with[k] = ProductionsWithOrders(planets[k], turns, delivery.turn, orders);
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
  RequireArrivalInGame(turn, turns);
  const SplitSteps steps = SplitStepsOf(total, step);
  std::vector<std::string> amounts, orders;
  for (std::int64_t k = 0; k <= steps.count; ++k) {
    amounts.push_back(
        CargoAmountText(static_cast<std::uint64_t>(k) * steps.stepUnits, steps.decimals));
    orders.push_back(CargoOrderLine(turn, kind, amounts.back()));
  }
  std::vector<PlanetProductions> with(planets.size());
  ProgressCounter counter(progress, planets.size());
  ForEachIndex(planets.size(), workers, [&](std::size_t k) {
    with[k] = ProductionsWithOrders(planets[k], turns, turn, orders);
    counter.PlanetDone();
  });

  SplitPlan plan;
  std::vector<const std::vector<long double>*> receiving;  // the planets that can take cargo
  for (const PlanetProductions& planet : with) {
    plan.errors.push_back(planet.error);
    if (planet.error.empty()) receiving.push_back(&planet.production);
  }
  const std::vector<std::size_t> chosen = BestAmounts(receiving, workers);
  std::vector<double> without, withSplit;
  std::size_t next = 0;  // the next receiving planet
  ForEachRun(planets, [&](std::size_t k, const Trajectory& run) {
    without.push_back(PlanetProduction(run, turns));
    if (!with[k].error.empty()) {  // its runs with the order failed: it keeps its production
      withSplit.push_back(without.back());
      return;
    }
    const std::size_t amount = chosen[next++];
    withSplit.push_back(static_cast<double>(with[k].production[amount]));
    if (amount > 0) plan.shares.push_back({k, amounts[amount], orders[amount]});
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
