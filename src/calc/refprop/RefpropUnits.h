#pragma once
// The wrappers' units (deg C, MPa, kg/m3, kJ/kg, kJ/(kg K), m3/kg) to and
// from the library's molar units, m the molar mass in g/mol.

constexpr double kCelsiusZero = 273.15;
constexpr double kKilopascalPerMegapascal = 1000;

constexpr double ToKelvin(double t) { return t + kCelsiusZero; }
constexpr double ToCelsius(double t) { return t - kCelsiusZero; }
constexpr double ToKilopascal(double p) { return p * kKilopascalPerMegapascal; }
constexpr double ToMegapascal(double p) { return p / kKilopascalPerMegapascal; }
constexpr double ToMolar(double perKilogram, double m) { return perKilogram * m; }
constexpr double ToPerKilogram(double molar, double m) { return molar / m; }
constexpr double ToMolarDensity(double d, double m) { return d / m; }
constexpr double ToMassDensity(double d, double m) { return d * m; }
// The specific volume of a density in kg/m3; 0 for a density of 0.
constexpr double SpecificVolume(double d) { return d == 0 ? 0 : 1 / d; }
