{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2023",
  "floorArea": 0,
  "smallApplianceCircuits": 0,
  "laundryCircuits": 0,
  "loads": [
    {"kind": "cooking", "name": "Range", "va": 12000},
    {"kind": "cooking", "name": "Wall oven", "va": 6000}
  ]
}
