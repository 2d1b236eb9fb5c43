#pragma once
// The files of the CO2 table mode, made over the property library: the p-h
// chart's lines of CO2 at each quality as the fluid's caches
// ("MolCO2_L.dat", "MolCO2_M.dat", "MolCO2_H.dat", for the data folder), a
// transcritical reference cycle ("MolCO2_Bas.csv") and a cycle that moves
// from row to row ("MolCO2_Dat.csv", both for the program folder).

#include "calc/refprop/RefrigerantEntry.h"

#include <string>

class CMolObj;
class CRefPropObj;

class MolCo2TableMaker {
public:
    static constexpr int kPlotWidth = 800;
    static constexpr int kPlotHeight = 600;
    static constexpr int kDataRows = 12;

    // The service must have the library loaded.
    MolCo2TableMaker(CRefPropObj& service, const RefrigerantEntry& co2);

    // A chart of the entry's p-h defaults on the tables' plot at the quality, its fluid found in the list.
    void Configure(CMolObj& chart, int quality) const;
    // Each writes its file into the folder; false (told on standard error) when it cannot.
    bool WriteLines(const std::string& folder, int quality) const;
    bool WriteReferenceCycle(const std::string& folder) const;
    bool WriteDataRows(const std::string& folder) const;

private:
    // P, T, H, S, V of the four points of a cycle: compressor suction (superheated), discharge, gas cooler
    // outlet, and the expansion to the suction pressure at the outlet's enthalpy.
    std::string CycleFields(double suctionP, double suctionT, double dischargeP, double dischargeT,
        double coolerT) const;
    bool Save(const std::string& path, const std::string& text) const;

    CRefPropObj& m_service;
    RefrigerantEntry m_co2;
};
