{
  "format": "ampleton-project", "version": 1,
  "edition": "NEC 2020",
  "job": {"name": "Müller residence", "address": "12 \"Oak\" St.", "owner": "J. Müller",
          "permit": "B-2026-0117", "preparedBy": "Smith Electric", "notes": "Line one\nline two",
          "licence": {"state": "OR", "number": 4711}},
  "serviceVoltage": "120/240",
  "floorArea": 2400, "garageArea": 480.5,
  "smallApplianceCircuits": 3, "laundryCircuits": 1,
  "loads": [
    {"kind": "cooking",   "name": "Range",         "va": 12000, "circuit": 7},
    {"kind": "cooking",   "name": "Microwave hood","va": 1500},
    {"kind": "dryer",     "name": "Dryer",         "va": 5000},
    {"kind": "dryer",     "name": "Heat-pump dryer","va": 1200, "onLaundryCircuit": true},
    {"kind": "appliance", "name": "Water heater",  "va": 4500},
    {"kind": "appliance", "name": "Disposal",      "va": 900,  "motor": true},
    {"kind": "portable",  "name": "Freezer",       "va": 700,  "motor": true},
    {"kind": "heating",   "name": "Furnace",       "va": 10000, "arrangement": "central"},
    {"kind": "heating",   "name": "Storage heater","va": 3000, "arrangement": "thermalStorage"},
    {"kind": "cooling",   "name": "A/C",           "va": 6000, "motor": true},
    {"kind": "heatPump",  "name": "Heat pump",     "va": 5760, "supplementaryVa": 15000, "interlocked": true},
    {"kind": "evCharger", "name": "EV charger",    "va": 11520, "new": true, "tags": ["garage", null, 1.5]},
    {"kind": "lighting",  "name": "Landscape",     "va": 500, "continuous": true}
  ],
  "existing": {"serviceRating": 100, "measuredPeakKva": 6.2, "record": "30days", "interval": "hourly",
               "renewables": false, "meter": "AMI-2"},
  "savedBy": {"program": "Ampleton", "build": [1, 0]},
  "zz": null
}
