1
Closed box boat 5 m long, 2 m wide, keel 0.5 m below and deck 0.5 m above its reference point; half hull, stations every metre from the bow, each from the keel round to the deck, metres
BOX
    8    5
2.5 0 -0.5  2.5 0 -0.5  2.5 0 0  2.5 0 0.5  2.5 0 0.5
2.5 0 -0.5  2.5 1 -0.5  2.5 1 0  2.5 1 0.5  2.5 0 0.5
1.5 0 -0.5  1.5 1 -0.5  1.5 1 0  1.5 1 0.5  1.5 0 0.5
0.5 0 -0.5  0.5 1 -0.5  0.5 1 0  0.5 1 0.5  0.5 0 0.5
-0.5 0 -0.5  -0.5 1 -0.5  -0.5 1 0  -0.5 1 0.5  -0.5 0 0.5
-1.5 0 -0.5  -1.5 1 -0.5  -1.5 1 0  -1.5 1 0.5  -1.5 0 0.5
-2.5 0 -0.5  -2.5 1 -0.5  -2.5 1 0  -2.5 1 0.5  -2.5 0 0.5
-2.5 0 -0.5  -2.5 0 -0.5  -2.5 0 0  -2.5 0 0.5  -2.5 0 0.5
END_OF_FILE
