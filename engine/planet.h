// The game's growth rules for one planet and one turn.
//
// Data flow: the calculation run owns a PlanetState and, each turn, calls
// GrowPlanet, then the schedule scan for the turn's deliveries, then LandCargo
// with them, then ApplyTerraformLimits while terraforming is on. Every operation
// works in 80-bit extended precision (long double on x86-64) and rounds to
// double exactly where a quantity is stored; comparisons use the stored doubles.
#pragma once

namespace tovrask {

struct PlanetState {
  double Size = 0;
  double Res = 0;
  double Pop = 0;
  double COL = 0;
  double IND = 0;
  double CAP = 0;
  double L = 0;  // production of the turn: Pop * 0.25 + IND * 0.75
};

// L = Pop * 0.25 + IND * 0.75, in extended precision, stored.
double Production(const PlanetState& state);

// Production, terraforming (when on), population growth, industry growth (when off).
void GrowPlanet(PlanetState& state, bool terraforming);

// Deliveries land: colonists (when Pop < Size), the CAP stock (when IND < Pop),
// then production is recomputed.
void LandCargo(PlanetState& state, double dCOL, double dCAP);

// Size limit and used-up resources switch terraforming off.
void ApplyTerraformLimits(PlanetState& state, bool& terraforming, double maxSize);

// Whether every stored quantity is a finite number (no overflow, no NaN).
bool IsFinite(const PlanetState& state);

}  // namespace tovrask
