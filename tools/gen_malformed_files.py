#!/usr/bin/python3
"""Malformed output files for the program's robustness test (tests/outfile/malformed_test.cpp),
derived from the committed fixtures of tests/data/outfile: truncations at every section,
flipped digits, huge and negative counts, NaN and infinities, binary garbage, CR-LF and CR
line ends, and damaged record markers of the unformatted companion.

Run from anywhere:  /usr/bin/python3 tools/gen_malformed_files.py

Writes tests/data/malformed/<case>.out (and <case>.outu beside a companion case) and the
table tests/data/malformed/expected.tsv: the file handed to the program, the exit code it
must end with, a text its console output must hold, and "pending" where the answer waits
for a mend that is being made elsewhere (the test then tolerates another answer, but never
a crash or a hang). The expected answers are written by hand in CASES below, from the
messages the reader defines for each fault; the program is never asked.
"""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "data", "outfile")
OUT = os.path.join(HERE, "..", "tests", "data", "malformed")


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


# --- the formatted primary file ------------------------------------------------------------

def lines_of(data):
    return data.split(b"\n")


def joined(lines):
    return b"\n".join(lines)


def index_of(lines, text, start=0):
    """Index of the first line from `start` that holds `text`."""
    for i in range(start, len(lines)):
        if text in lines[i]:
            return i
    raise ValueError(text)


def cut_before(data, text, start_text=None):
    """The file up to (without) the first line holding `text` (after the line holding
    `start_text`, when given)."""
    lines = lines_of(data)
    start = index_of(lines, start_text) if start_text else 0
    return joined(lines[:index_of(lines, text, start)]) + b"\n"


def cut_at_byte(data, fraction_text, offset):
    """The file cut `offset` bytes after the start of the first line holding the text."""
    at = data.index(fraction_text)
    return data[:at + offset]


def replace_line(data, after, delta, new, start_text=None):
    """Replaces the line `delta` lines below the first line holding `after`."""
    lines = lines_of(data)
    start = index_of(lines, start_text) if start_text else 0
    i = index_of(lines, after, start) + delta
    lines[i] = new
    return joined(lines)


def replace_index(data, i, new):
    lines = lines_of(data)
    lines[i] = new
    return joined(lines)


def first_step_line(data, step):
    """Index of the first line of time-history record `step` (1-based) of run.out."""
    lines = lines_of(data)
    at = index_of(lines, b" END OF DERIVED DATA ECHO") + 1
    return at + (step - 1) * RECORD_LINES


# Lines of one time-history record of run.out: 62 values, six a line.
RECORD_LINES = 11


def step_value(data, step, line_in_record, column, new):
    """Replaces value `column` (0-based, 15 characters each) of a line of record `step`."""
    lines = lines_of(data)
    i = first_step_line(data, step) + line_in_record
    line = lines[i]
    lines[i] = line[:column * 15] + new.rjust(15)[:15] + line[(column + 1) * 15:]
    return joined(lines)


def garbage(seed, n):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(n))


# --- the unformatted companion -------------------------------------------------------------

def records(data):
    """The payloads of a companion's records (4-byte little-endian markers)."""
    out, at = [], 0
    while at < len(data):
        (n,) = struct.unpack_from("<i", data, at)
        out.append(data[at + 4:at + 4 + n])
        at += 8 + n
    return out


def marked(payloads, lead=None, trail=None):
    """Records with their markers; lead(k, n) and trail(k, n) may change the markers of
    record k (0-based) of payload size n."""
    out = b""
    for k, p in enumerate(payloads):
        a = lead(k, len(p)) if lead else len(p)
        b = trail(k, len(p)) if trail else len(p)
        out += struct.pack("<I", a & 0xFFFFFFFF) + p + struct.pack("<I", b & 0xFFFFFFFF)
    return out


def header(index, time, spare=7):
    return struct.pack("<ifi", index, time, spare)


# --- the cases -------------------------------------------------------------------------------

RUN = fixture("run.out")
IRF = fixture("irf.out")
TWO = fixture("two_ships.out")
FO1 = fixture("comp_fo1.out")
FO1U = fixture("comp_fo1.outu")
THIN = fixture("comp_thin.out")
THINU = fixture("comp_thin.outu")
U = records(FO1U)  # version, then header and data of each of the 10 steps
assert lines_of(RUN)[first_step_line(RUN, 2)].startswith(b"  5.0000000E-01")

NOT_ZEMA = "ERR407 - Input echo section delimiters not found while reading"
NO_STEP = "ERR487 - The ZEMA file contains no steps."
CONTROL = "ERR201 - Error reading control data set"
CONTROL_END = "ERR202 - End-of-file reading control data set"
DERIVED = "ERR407 - Error reading derived data echo"
PARSING = "ERR407 - Error reading file parsing data"
WRN409 = "WRN409 - Some or all of the geometry data could not be read;"
COMP_PARSE = "ERROR parsing unformatted output file"
NO_DERIVED = "ERR407 - Derived data echo missing from output file"
GEOMETRY_ONLY = "Specified ZEMA file is for a geometry only (NSTEP=0) run"


def wrn416(step):
    return "WRN416 - Error reading file after time step%7d" % step


def wrn417(step):
    return "WRN417 - Unexpected file end after time step%7d" % step


def steps_read(first, last):
    return "Time steps%7d through%7d read from ZEMA output file" % (first, last)


def with_companion(primary, companion):
    return (primary, companion)


CASES = []


def case(name, content, code, message, pending=False):
    CASES.append((name, content, code, message, pending))


# Truncations at every section of the primary file.
case("trunc_empty", b"", 1, NOT_ZEMA)
case("trunc_title", cut_before(RUN, b"VERSION"), 1, NOT_ZEMA)
case("trunc_version", cut_before(RUN, b"ZEMA Primary Output File"), 1, NOT_ZEMA)
case("trunc_header", cut_before(RUN, b"FILE_PARSING_DATA"), 1, NOT_ZEMA)
case("trunc_parsing", cut_before(RUN, b"!Number of geometry files"), 1, PARSING)
case("trunc_before_echo", cut_before(RUN, b"INPUT_FILE_ECHO"), 1, "ERR407 - File parsing data missing from output file")
case("trunc_control", cut_before(RUN, b"!14 TINIT"), 1, CONTROL_END)
case("trunc_modules", cut_before(RUN, b"!Sectional loads at Y=constant"), 1, "ERR201 - Error reading data set  1 of input module YCUTLOADS")
case("trunc_programmer", cut_before(RUN, b"!07  layer"), 1, NO_DERIVED)
case("trunc_autopilot", cut_before(RUN, b"!04 RUDLIM"), 1, "WRN202 - End-of-file reading autopilot echo data set")
case("trunc_geometry", cut_before(RUN, b"   50.0000000       5.00000000       0.00000000"), 1, "ERR302 - Unexpected end of data while reading input geometry data")
case("trunc_echo_end", cut_before(RUN, b" END OF INPUT FILE ECHO"), 1, NO_DERIVED)
case("trunc_derived_head", cut_before(RUN, b"DERIVED_DATA_ECHO"), 1, NO_DERIVED)
case("trunc_derived", cut_before(RUN, b"!Mass distribution for sectional loads"), 1, DERIVED)
case("trunc_derived_end", cut_before(RUN, b" END OF DERIVED DATA ECHO"), 1, NO_STEP)
case("trunc_no_steps", cut_before(RUN, b"  0.0000000E+00  2.2303833E+00"), 1, NO_STEP)
case("trunc_first_step", cut_at_byte(RUN, b"  0.0000000E+00  2.2303833E+00", 200), 1, "ERR417 - Unexpected file end before any time steps were read")
case("trunc_step_5_number", cut_at_byte(RUN, b"  2.0000000E+00  1.4998761E-01", 37), 0, wrn417(4))
case("trunc_step_16", cut_before(RUN, b"  7.5000000E+00"), 0, wrn417(15))
case("trunc_irf", cut_at_byte(IRF, b"!IRF calculation diffraction follow 1", 300), 0, "    1 steps")

# Flipped digits and letters.
case("flip_nstep_letter", replace_line(RUN, b"!14 TINIT", 1, b"   0.00000        2O  0.500000         0"), 1, CONTROL + "  14")
case("flip_time_order", step_value(RUN, 3, 0, 0, b"9.0000000E+00"), 1, "ERR408 - Time step not ascending in ZEMA output file:")
case("flip_history_letter", step_value(RUN, 12, 3, 2, b"4.2O88O22E+06"), 0, wrn416(11))
case("flip_exponent", step_value(RUN, 8, 1, 1, b"1.0000000E+O0"), 0, wrn416(7))
case("flip_nship", replace_line(RUN, b"!Number of ships", 1, b"     7"), 1, "ERR419 - Too many ships")
case("flip_station_count", replace_line(RUN, b"Box hull", 2, b"     3     9"), 0, WRN409)
case("flip_version_digit", replace_line(RUN, b"VERSION", 0, b"VERSION   : 9.1.7 / April 28, 2022"), 0, "WRN231 - File is from a newer version (917) than this program (417)")
# A negative label is no label: the file is read as of the current version.
case("flip_version_negative", replace_line(RUN, b"VERSION", 0, b"VERSION   : -4.1.7 / April 28, 2022"), 0, steps_read(1, 20), pending=True)
case("flip_motype", replace_line(RUN, b"!13 CALTYP", 1, b"     1     7     1"), 1, "ERR101 - Motion type specified MOTYPE=     7 is invalid")

# Huge and negative counts.
case("count_nstep_huge", replace_line(RUN, b"!14 TINIT", 1, b"   0.00000 999999999  0.500000         0"), 1, "Not enough memory for the time histories of  999999999 steps")
case("count_nstep_negative", replace_line(RUN, b"!14 TINIT", 1, b"   0.00000       -20  0.500000         0"), 1, "ERR117 - Number of time steps NSTEP=   -20 invalid")
case("count_nstep_zero", replace_line(RUN, b"!14 TINIT", 1, b"   0.00000         0  0.500000         0"), 1, GEOMETRY_ONLY)
case("count_nship_huge", replace_line(RUN, b"!Number of ships", 1, b" 99999"), 1, "ERR419 - Too many ships")
case("count_nship_negative", replace_line(RUN, b"!Number of ships", 1, b"    -1"), 1, "Illegal NSHIP value")
case("count_nfgeom_huge", replace_line(RUN, b"!Number of geometry files", 1, b"2000000000"), 1, "ERR??? - Error allocating arrays for geometry file list")
case("count_nfgeom_negative", replace_line(RUN, b"!Number of geometry files", 1, b"    -4"), 1, "Illegal NFGEOM value")
case("count_ncompr_huge", replace_line(RUN, b"!Number of components read", 1, b"2000000000"), 0, WRN409)
case("count_ncomp0_huge", replace_line(RUN, b"!28 NCOMP0", 1, b" 99999"), 1, "ERR141 - Too many components specified in the input control file:")
case("count_nbca_huge", replace_line(RUN, b"!29 IVM, IHM", 1, b"     1     0     1999999999     2"), 1, CONTROL + "  29")
case("count_nbcy_huge", replace_line(RUN, b"!YCUTLOADS01", 1, b"     1     0     0999999999"), 1, "ERR201 - Error reading data set  1 of input module YCUTLOADS")
case("count_stations_negative", replace_line(RUN, b"Box hull", 2, b"    -3     3"), 0, WRN409)
case("count_stations_huge", replace_line(RUN, b"Box hull", 2, b" 99999 99999"), 0, WRN409)
case("count_derived_cuts_huge", replace_line(RUN, b"!Sectional load calculation options and points", 2, b"999999999"), 1, DERIVED)
case("count_derived_waves_huge", replace_line(RUN, b"!Incident Wave", 2, b"999999999"), 1, "allocating wave arrays")
case("count_irf_nstep_huge", replace_line(IRF, b"!14 TINIT", 1, b"   0.00000 999999999  0.500000         0"), 1, "Not enough memory for the time histories of  999999999 steps")

# NaN and infinities: each is a bad value of its field.
case("nan_control", replace_line(RUN, b"!15 USHIP", 1, b"       NaN       0.00000       0.00000       0.00000    "), 1, CONTROL + "  15", pending=True)
case("nan_control_mass", replace_line(RUN, b"!25 SMA", 1, b"  NaN"), 1, CONTROL + "  25", pending=True)
case("nan_programmer", replace_line(RUN, b"!13  beachrad", 1, b"   NaN       0.0000    "), 1, "ERR201 - Error reading programmer's data set  13", pending=True)
case("nan_derived", replace_line(RUN, b"!Center of gravity", 1, b"   NaN       0.00000000       0.999999978E-02"), 1, DERIVED, pending=True)
case("nan_history", step_value(RUN, 6, 2, 3, b"NaN"), 0, wrn416(5), pending=True)
case("nan_history_time", step_value(RUN, 9, 0, 0, b"NaN"), 0, wrn416(8), pending=True)

# Binary garbage.
case("garbage_whole", garbage(1, 4096), 1, NOT_ZEMA)
case("garbage_in_echo", replace_line(RUN, b"!16 PMGIN", 1, garbage(2, 60).replace(b"\n", b"#")), 1, CONTROL + "  16")
case("garbage_in_history", replace_index(RUN, first_step_line(RUN, 10) + 2, garbage(3, 78).replace(b"\n", b"#")), 0, wrn416(9))
case("garbage_nul_header", RUN.replace(b"ZEMA Primary Output File", b"ZEMA Pri\0ary Output File", 1), 0, steps_read(1, 20))
case("garbage_after_steps", RUN + garbage(4, 500), 0, steps_read(1, 20))

# Line ends.
case("crlf_whole", RUN.replace(b"\n", b"\r\n"), 0, steps_read(1, 20))
case("crlf_histories", RUN[:RUN.index(b" END OF DERIVED DATA ECHO")] +
     RUN[RUN.index(b" END OF DERIVED DATA ECHO"):].replace(b"\n", b"\r\n"), 0, steps_read(1, 20))
case("cr_only", RUN.replace(b"\n", b"\r"), 1, NOT_ZEMA)
case("crlf_two_ships", TWO.replace(b"\n", b"\r\n"), 0, "Calculation includes  2 ships")

# The unformatted companion: truncations, counts, markers.
def comp(name, companion, code, message, pending=False, primary=FO1):
    case(name, with_companion(primary, companion), code, message, pending)


comp("comp_empty", b"", 1, COMP_PARSE)
comp("comp_trunc_version_marker", FO1U[:2], 1, COMP_PARSE)
comp("comp_trunc_version", FO1U[:6], 1, COMP_PARSE)
comp("comp_trunc_first_header", FO1U[:12 + 6], 1, NO_STEP)
comp("comp_trunc_first_data", marked(U[:2]) + marked(U[2:3])[:100], 1, "ERR416 - Error reading file before any time steps were read")
comp("comp_trunc_after_step_3", marked(U[:7]), 0, wrn417(3))
comp("comp_marker_mismatch", marked(U, trail=lambda k, n: n + 4 if k == 8 else n), 0, wrn416(3))
comp("comp_marker_lead_longer", marked(U, lead=lambda k, n: n + 4 if k == 10 else n), 0, wrn416(4))
comp("comp_marker_past_end", marked(U, lead=lambda k, n: 1000000 if k == 12 else n), 0, wrn416(5))
comp("comp_marker_huge", marked(U, lead=lambda k, n: 0x7FFFFFFF if k == 6 else n), 0, wrn416(2), pending=True)
comp("comp_marker_negative", marked(U, lead=lambda k, n: -8 if k == 4 else n), 0, wrn416(1))
comp("comp_marker_min", marked(U, lead=lambda k, n: -0x80000000 if k == 14 else n), 0, wrn416(6))
comp("comp_marker_zero_data", marked(U, lead=lambda k, n: 0 if k == 2 else n, trail=lambda k, n: 0 if k == 2 else n), 1, "ERR416 - Error reading file before any time steps were read")
comp("comp_version_marker_huge", marked(U, lead=lambda k, n: 0x7FFFFFF0 if k == 0 else n), 1, COMP_PARSE, pending=True)
comp("comp_step_index_huge", marked(U[:3] + [header(2147483647, 0.5)] + U[4:]), 0, steps_read(1, 10))
comp("comp_step_index_negative", marked(U[:1] + [header(-5, 0.0)] + U[2:]), 0, "WRN??? Invalid step index in output file")
# A NaN time makes the first header unreadable: the file has no step.
comp("comp_nan_time", marked(U[:1] + [header(1, float("nan"))] + U[2:]), 1, NO_STEP, pending=True)
comp("comp_garbage", garbage(5, 3000), 1, COMP_PARSE)
comp("comp_version_negative", marked([struct.pack("<i", -417)] + U[1:]), 1, COMP_PARSE)
# A thinning step past the run's steps leaves no step to read: refused, naming FOUT_STEP.
comp("comp_thin_step_huge", THINU, 1, "FOUT_STEP", pending=True,
     primary=replace_line(THIN, b"!FOUT_STEP", 1, b"FOUT_STEP 2000000000"))
comp("comp_thin_step_negative", THINU, 0, wrn417(11),
     primary=replace_line(THIN, b"!FOUT_STEP", 1, b"FOUT_STEP   -2"))


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        os.remove(os.path.join(OUT, old))
    rows = ["file\tcode\tmessage\tpending"]
    names = set()
    for name, content, code, message, pending in CASES:
        assert name not in names, name
        names.add(name)
        assert "\t" not in message and "\n" not in message, name
        if isinstance(content, tuple):
            primary, companion = content
            with open(os.path.join(OUT, name + ".out"), "wb") as f:
                f.write(primary)
            with open(os.path.join(OUT, name + ".outu"), "wb") as f:
                f.write(companion)
        else:
            with open(os.path.join(OUT, name + ".out"), "wb") as f:
                f.write(content)
        rows.append("%s.out\t%d\t%s\t%s" % (name, code, message, "pending" if pending else ""))
    with open(os.path.join(OUT, "expected.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
