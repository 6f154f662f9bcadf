1
Box boat 5 m long, 2 m wide, keel 0.5 m below and deck 1 m above its reference point; half hull, stations every metre from the bow, metres
BOX
    8    4
2.5 0 -0.5  2.5 0 -0.5  2.5 0 0  2.5 0 1
2.5 0 -0.5  2.5 1 -0.5  2.5 1 0  2.5 1 1
1.5 0 -0.5  1.5 1 -0.5  1.5 1 0  1.5 1 1
0.5 0 -0.5  0.5 1 -0.5  0.5 1 0  0.5 1 1
-0.5 0 -0.5  -0.5 1 -0.5  -0.5 1 0  -0.5 1 1
-1.5 0 -0.5  -1.5 1 -0.5  -1.5 1 0  -1.5 1 1
-2.5 0 -0.5  -2.5 1 -0.5  -2.5 1 0  -2.5 1 1
-2.5 0 -0.5  -2.5 0 -0.5  -2.5 0 0  -2.5 0 1
END_OF_FILE
