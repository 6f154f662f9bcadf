2
Barge with a skeg, half hull
units: metres
   HULL
    3    2
  0.0 0.0 -1.0   0.0 2.0 0.0
  5.0 0.0 -1.0   5.0 2.0 0.0
 10.0 0.0 -1.0  10.0 2.0 0.0
SKEG
    2    2
 8.0,0.0,-1.5
 8.0,0.0,-1.0
 10.0,0.0,-1.5
 10.0,0.0,-1.0
END_OF_FILE
text after the end marker is never read
