1
Small boat, two components, half hull, metres
HULL
    2    2
 -2.5 0.0 0.0   -2.5 1.0 0.5
  2.5 0.0 0.0    2.5 1.0 0.5
KEEL
    2    2
 -2.0 0.0 -0.2  -2.0 0.0 0.0
  2.0 0.0 -0.2   2.0 0.0 0.0
END_OF_FILE
