{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2017",
  "job": {"name": "Seed", "address": "1 Main St", "owner": "Owner", "permit": "P-1", "preparedBy": "Preparer", "notes": "Line\nline", "license": {"state":"OR"}},
  "serviceVoltage": "120/240",
  "floorArea": 2400,
  "garageArea": 400,
  "smallApplianceCircuits": 2,
  "laundryCircuits": 1,
  "loads": [
    {"kind": "cooking", "name": "Cooking appliance", "va": 1500},
    {"kind": "dryer", "name": "Clothes dryer", "va": 1500, "onLaundryCircuit": true},
    {"kind": "appliance", "name": "Appliance fastened in place", "va": 1500, "motor": true},
    {"kind": "portable", "name": "Portable appliance on its own circuit", "va": 1500, "motor": false},
    {"kind": "heating", "name": "Space heating", "va": 1500, "arrangement": "thermalStorage"},
    {"kind": "cooling", "name": "Air conditioning", "va": 1500},
    {"kind": "heatPump", "name": "Heat pump", "va": 1500, "supplementaryVa": 10000, "interlocked": true},
    {"kind": "evCharger", "name": "EV charger (EVSE)", "va": 1500, "new": true},
    {"kind": "lighting", "name": "Other lighting", "va": 1500, "continuous": true, "circuit": 12}
  ],
  "existing": {"serviceRating": 100, "measuredPeakKva": 6.2, "record": "30days", "interval": "hourly", "renewables": true},
  "savedBy": [1,"two",null]
}
