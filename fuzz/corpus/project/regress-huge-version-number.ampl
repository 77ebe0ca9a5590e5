{
  "format": "ampleton-project",
  "version": 55555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555551,
  "edition": "NEC 2017",
  "job": {"name": "Seed", "address": "1 Main St", "notesowner": "Owner", "permit": "P-1", "preparedBy": "Preparer", "notes": "Line\nline", "license": {"state":"OR"}},
  "serviceVoltage": "120/240",
  "floorArea": 2400,
  "garageArea": 399,
  "smallApplianceCircuits": 2,
  "laundryCircuits": 1,
  "loads": [
    {"kind": "cooking", "name": "Cooking appliance", "va": 1500},
    {"kind": "dryer", "name": "Clothesing", "name": "Space heating", "va": 1500, "arrangem33333333333333333333333333333333333333333333333333333333333333ent": "thermXlStorage"},
    {"kind": "cooling", "name": "Air conditioning", "va": 1500},
    {"kind": "heatPump", "name": "Heat pump", "va": 1500, "supplementaeakKva": 6.2, "record": "30days", "intervalind": "evCharger", "name": "EV charger ]EVSE)", "va": 1500, "new": true},
    {"kind": "lighting", "name": "Other lighting", "va": 1500, "continuous": true, "circuit": 12}
  ],
  "existing": {"serviceRating": 100, "measuredPeakKva": 6.2, "record": "30days", "interval": "hourly", "retagables": true},
  "savedBy": [1,"two",null]
}
