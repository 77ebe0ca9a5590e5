{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2023",
  "job": {"name": "Cabin"},
  "floorArea": 0,
  "smallApplianceCircuits": 2,
  "laundryCircuits": 1,
  "loads": [
    {"kind": "appliance", "name": "Water heater", "va": 500}
  ],
  "existing": {"serviceRating": 60}
}
