{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2023",
  "job": {"name": "Annex D, Example D2(a)"},
  "floorArea": 1500,
  "smallApplianceCircuits": 2,
  "laundryCircuits": 1,
  "loads": [
    {"kind": "cooking", "name": "Range", "va": 12000},
    {"kind": "appliance", "name": "Water heater", "va": 2500},
    {"kind": "appliance", "name": "Dishwasher", "va": 1200},
    {"kind": "dryer", "name": "Dryer", "va": 5000},
    {"kind": "heating", "name": "Heaters in five rooms", "va": 9000, "arrangement": "fourOrMore"},
    {"kind": "cooling", "name": "A/C, 6 A at 230 V", "va": 1380}
  ]
}
