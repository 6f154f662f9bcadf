1
Box boat 5 m long, 2 m wide, keel 0.5 m below and deck 1 m above its reference point; half hull, stations from the bow, metres
BOX
    4    3
  2.5 0.0 -0.5   2.5 0.0 -0.5   2.5 0.0 1.0
  2.5 0.0 -0.5   2.5 1.0 -0.5   2.5 1.0 1.0
 -2.5 0.0 -0.5  -2.5 1.0 -0.5  -2.5 1.0 1.0
 -2.5 0.0 -0.5  -2.5 0.0 -0.5  -2.5 0.0 1.0
END_OF_FILE
