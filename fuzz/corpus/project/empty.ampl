{
  "format": "ampleton-project",
  "version": 1,
  "edition": "NEC 2023",
  "job": {"name": "", "address": "", "owner": "", "permit": "", "preparedBy": "", "notes": ""},
  "serviceVoltage": "120/240",
  "floorArea": 0,
  "garageArea": 0,
  "smallApplianceCircuits": 2,
  "laundryCircuits": 1,
  "loads": []
}
