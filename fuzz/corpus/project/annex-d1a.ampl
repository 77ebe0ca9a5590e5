{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2023",
  "job": {"name": "Annex D, Example D1(a)"},
  "floorArea": 1500,
  "smallApplianceCircuits": 2,
  "laundryCircuits": 1,
  "loads": [
    {"kind": "cooking", "name": "Range", "va": 12000},
    {"kind": "dryer", "name": "Dryer", "va": 5500}
  ]
}
