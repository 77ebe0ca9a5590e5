{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2023",
  "floorArea": 0,
  "smallApplianceCircuits": 0,
  "laundryCircuits": 0,
  "loads": [
    {"kind": "cooking", "name": "Range", "va": 12500}
  ]
}
