// The growth rules in the game's own arithmetic: every operation on 80-bit
// extended reals, every stored quantity rounded to double. The operands are
// widened explicitly so that no step is ever evaluated in double precision.
#include "engine/planet.h"

#include <cmath>
#include <initializer_list>

namespace tovrask {
namespace {

using Ext = long double;  // the 80-bit format on x86-64

// The game's constants: 0.1, 0.3 and 0.08 are the extended values nearest to
// those fractions, not the double ones.
constexpr Ext kPopShare = 0.25L;
constexpr Ext kIndShare = 0.75L;
constexpr Ext kSizeGain = 0.1L;
constexpr Ext kResLoss = 0.3L;
constexpr Ext kPopGrowth = 0.08L;
constexpr Ext kPopPerColonist = 8;
constexpr Ext kResDivisorBase = 5;

Ext X(double value) {
  return static_cast<Ext>(value);
}
double Stored(Ext value) {
  return static_cast<double>(value);
}

// The loss divides by the size before this turn's gain. A planet of size 0
// uses its resources up at once; a loss too large for a double is stored as
// such, so the run stops on it as on every quantity past the double range.
bool LossUsesUpResources(const PlanetState& s, double& dRes) {
  if (s.Size == 0) return true;
  dRes = Stored(((kResLoss * X(s.Res)) * X(s.L)) / X(s.Size));
  return false;
}

void Terraform(PlanetState& s) {
  const double dSize = Stored(kSizeGain * X(s.L));
  double dRes = 0;
  const bool usedUp = LossUsesUpResources(s, dRes);
  s.Size = Stored(X(s.Size) + X(dSize));
  s.Res = usedUp ? 0.0 : Stored(X(s.Res) - X(dRes));
}

void GrowPopulation(PlanetState& s) {
  const double dPop = Stored(kPopGrowth * X(s.Pop));
  s.Pop = Stored((X(s.Pop) + X(dPop)) + X(s.COL) * kPopPerColonist);
  if (s.Pop > s.Size) {
    // The old colonists were counted into Pop: the surplus replaces them.
    const double excess = Stored((X(s.Pop) - X(s.Size)) / kPopPerColonist);
    s.Pop = s.Size;
    s.COL = excess;
  } else {
    s.COL = 0;
  }
}

void GrowIndustry(PlanetState& s) {
  if (s.Res == 0) return;
  const Ext divisor = 1 / X(s.Res) + kResDivisorBase;
  if (divisor == 0) return;
  const double dIND = Stored(X(s.L) / divisor);
  s.IND = Stored(X(s.IND) + X(dIND));
  if (s.IND > s.Pop) {
    const double excess = Stored(X(s.IND) - X(s.Pop));
    s.IND = s.Pop;
    s.CAP = Stored(X(s.CAP) + X(excess));
  }
}

void LandColonists(PlanetState& s, double dCOL) {
  s.COL = Stored(X(s.COL) + X(dCOL));
  if (!(s.Pop < s.Size)) return;  // no room: the colonists stay aboard
  s.Pop = Stored(X(s.COL) * kPopPerColonist + X(s.Pop));
  if (s.Pop > s.Size) {
    s.COL = Stored((X(s.Pop) - X(s.Size)) / kPopPerColonist);
    s.Pop = s.Size;
  } else {
    s.COL = 0;
  }
}

void LandIndustry(PlanetState& s, double dCAP) {
  s.CAP = Stored(X(s.CAP) + X(dCAP));
  if (!(s.IND < s.Pop)) return;  // the stock waits until industry lags population
  s.IND = Stored(X(s.IND) + X(s.CAP));
  if (s.IND > s.Pop) {
    s.CAP = Stored(X(s.IND) - X(s.Pop));
    s.IND = s.Pop;
  } else {
    s.CAP = 0;
  }
}

}  // namespace

double Production(const PlanetState& state) {
  return Stored(X(state.Pop) * kPopShare + X(state.IND) * kIndShare);
}

void GrowPlanet(PlanetState& state, bool terraforming) {
  state.L = Production(state);
  if (terraforming) Terraform(state);
  GrowPopulation(state);
  if (!terraforming) GrowIndustry(state);
}

void LandCargo(PlanetState& state, double dCOL, double dCAP) {
  LandColonists(state, dCOL);
  LandIndustry(state, dCAP);
  state.L = Production(state);
}

void ApplyTerraformLimits(PlanetState& state, bool& terraforming, double maxSize) {
  if (state.Size > maxSize) {
    // L keeps the value computed with the unclamped population.
    state.Size = maxSize;
    if (state.Pop > state.Size) state.Pop = state.Size;
    terraforming = false;
  }
  if (!(state.Res > 0)) {
    state.Res = 0;
    terraforming = false;
  }
}

bool IsFinite(const PlanetState& state) {
  for (double q : {state.Size, state.Res, state.Pop, state.COL, state.IND, state.CAP, state.L}) {
    if (!std::isfinite(q)) return false;
  }
  return true;
}

}  // namespace tovrask
