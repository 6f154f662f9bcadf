#!/usr/bin/python3
"""Unformatted companion files (".outu") for the reader's tests, written with scipy's
FortranFile (sequential records, 4-byte little-endian length markers, as gfortran writes
them) from the time-history records of the formatted twins in tests/data/outfile.

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_companion_files.py

A twin is a primary output file whose records follow the line " END OF DERIVED DATA ECHO"
in the newest single-ship layout: per step the time, position, velocity, acceleration (6
each), the five force groups (30), the sectional loads, rudder command, rudder angle and
propeller rps; or, for impulsive motion, the time and two vectors of 6. The companion
holds a version record (one integer), then per output step a header record (step index
in simulation steps, time in output units, a spare integer) and a data record of reals:
  layout "forces"     everything of the twin's step but its time
  layout "noforces"   the same without the 30 force-group values
  layout "impulsive"  the two vectors of the step

Besides the companions of each layout the script writes damaged and unusual companions
that the tests copy next to a primary file of their own: versions that are refused or
differ, a missing first step, invalid step indices, a later part of a run, files that end
early, short and long records.
"""
import os

import numpy as np
from scipy.io import FortranFile

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "outfile")
VERSION = 417
SPARE = 7  # the header's spare word, which the reader does not use

# Values per step of the twins, time included: forces twin (version 4.1.7, two X cuts with
# two load kinds, two Y cuts with two load kinds): 1 + 18 + 30 + 8 + 8 + 3.
PER_STEP = {"twin_forces.out": 68, "twin_thinned.out": 68, "twin_impulsive.out": 13}


def twin_steps(twin):
    """The steps of a twin, each an array of its values (time first)."""
    with open(os.path.join(DATA, twin)) as f:
        lines = f.read().split("\n")
    at = next(i for i, line in enumerate(lines) if "END OF DERIVED DATA ECHO" in line)
    values = np.array(" ".join(lines[at + 1:]).split(), dtype=np.float64)
    n = PER_STEP[twin]
    assert values.size % n == 0, twin
    return values.reshape(-1, n)


def data_of(step, layout):
    if layout == "noforces":
        return np.concatenate([step[1:19], step[49:]])
    return step[1:]


def records(twin, layout, fout_step=1, first=1, steps=None):
    """(step index, time, data) of the twin's steps, the r-th output step at index r * fout_step."""
    out = []
    for r, step in enumerate(twin_steps(twin), start=1):
        if r < first or (steps is not None and r > steps):
            continue
        out.append((r * fout_step, step[0], data_of(step, layout)))
    return out


def write(name, version, recs, header_index=None, data_len=None, extra=0, cut_last=None):
    """Writes a companion. header_index(k, index) may change the index of the k-th header;
    data_len(k) may shorten the k-th data record; extra appends reals to every data record;
    cut_last cuts the file that many bytes before its end."""
    path = os.path.join(DATA, name)
    with FortranFile(path, "w", header_dtype="<u4") as f:
        if version is not None:
            f.write_record(np.array([version], dtype="<i4"))
        for k, (index, time, data) in enumerate(recs, start=1):
            if header_index is not None:
                index = header_index(k, index)
            head = np.zeros(1, dtype=[("step", "<i4"), ("time", "<f4"), ("spare", "<i4")])
            head[0] = (index, time, SPARE)
            f.write_record(head)
            d = np.asarray(data, dtype="<f4")
            if data_len is not None:
                d = d[:data_len(k)]
            if extra:
                d = np.concatenate([d, np.full(extra, 99.0, dtype="<f4")])
            f.write_record(d)
    if cut_last:
        size = os.path.getsize(path)
        with open(path, "r+b") as f:
            f.truncate(size - cut_last)


def main():
    forces = records("twin_forces.out", "forces")
    noforces = records("twin_forces.out", "noforces")
    # The companion of each layout, named after its primary file.
    write("comp_fo1.outu", VERSION, forces)
    write("comp_fom1.outu", VERSION, forces)
    write("comp_fo2.outu", VERSION, noforces)
    write("comp_fom2.outu", VERSION, noforces)
    write("comp_xml.outu.XML", VERSION, noforces)
    write("comp_imp.outu", VERSION, records("twin_impulsive.out", "impulsive"))
    write("comp_thin.outu", VERSION, records("twin_thinned.out", "forces", fout_step=2))
    # Unusual and damaged companions of the forces layout.
    write("version_zero.outu", 0, forces)
    write("version_negative.outu", -3, forces)
    write("version_only.outu", VERSION, [])
    write("version_other.outu", 416, forces)
    write("first_index_zero.outu", VERSION, forces, header_index=lambda k, i: 0 if k == 1 else i)
    write("first_index_beyond.outu", VERSION, forces, header_index=lambda k, i: 99 if k == 1 else i)
    write("later_indices_wrong.outu", VERSION, forces, header_index=lambda k, i: 1 if k == 1 else 77)
    write("part_from_5.outu", VERSION, records("twin_forces.out", "forces", first=5))
    write("ends_after_7.outu", VERSION, records("twin_forces.out", "forces", steps=7))
    write("cut_in_8.outu", VERSION, records("twin_forces.out", "forces", steps=8), cut_last=40)
    write("short_record_6.outu", VERSION, forces, data_len=lambda k: 30 if k == 6 else 1000)
    write("short_record_1.outu", VERSION, forces, data_len=lambda k: 30 if k == 1 else 1000)
    write("short_record_1_noforces.outu", VERSION, noforces, data_len=lambda k: 10 if k == 1 else 1000)
    write("long_records.outu", VERSION, forces, extra=5)


if __name__ == "__main__":
    main()
