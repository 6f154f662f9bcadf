// messages.hpp: every console message of the crane and cargo model, as formats for
// core::write or as texts written after one blank.
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "messages.hpp belongs to zeview_crane, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::crane::msg {

// Integer-valued input messages: one blank, text, the value in five characters, text.
inline constexpr std::string_view INT_VALUE = "(1x,a,i5,a)";
inline constexpr std::string_view INT_VALUE_LIMIT = "(1x,a,i5,a,i5)";
inline constexpr std::string_view LINE = "(1x,a)";

inline constexpr std::string_view UNRECOGNIZED = "Unrecognized value (";
inline constexpr std::string_view ILLEGAL = "Illegal value (";
inline constexpr std::string_view ILLEGAL_NEG = "Illegal (negative) value (";
inline constexpr std::string_view FOR_DOF = ") for CRANE_DOF";
inline constexpr std::string_view FOR_NCBL = ") for CRANE_NCBL";
inline constexpr std::string_view FOR_NCBL_MAX = ") for CRANE_NCBL, MAXCBL=";
inline constexpr std::string_view FOR_NCBL_3 =
    ") for CRANE_NCBL - three cables cannot be constrained, use 1, 2 or 4";
inline constexpr std::string_view FOR_IFRC = ") for CRANE_IFRC";
inline constexpr std::string_view FOR_ISTP = ") for CRANE_ISTP";
inline constexpr std::string_view ISTP_LIMIT = "(1x,a,i0,a,i0)";
inline constexpr std::string_view FOR_ISTP_MAX = ") for CRANE_ISTP, at most ";
inline constexpr std::string_view FOR_INCABLE = ") for CRANE_INCABLE";
inline constexpr std::string_view FOR_INBOOM = ") for CRANE_INBOOM";
inline constexpr std::string_view FOR_INCARGO = ") for CRANE_INCARGO";
inline constexpr std::string_view FOR_ICNTRL = ") for CRANE_ICNTRL";
inline constexpr std::string_view FOR_GTOPT = ") for CRANE_GTOPT";

inline constexpr std::string_view MCARGO = "Crane model input error - CRANE_MCARGO must be positive";
inline constexpr core::ErrorText ICARGO{"Crane model input error - CRANE_ICARGO is no rigid body's inertia: "};
inline constexpr std::string_view ICARGO_SYMMETRIC = "it is not symmetric";
inline constexpr std::string_view ICARGO_POSITIVE = "a principal moment is not above 0";
inline constexpr std::string_view ICARGO_TRIANGLE = "a principal moment exceeds the sum of the other two";
inline constexpr std::string_view ICARGO_VALUES = "CRANE_ICARGO(3,3) as read:";
inline constexpr std::string_view ICARGO_MOMENTS = "CRANE_ICARGO principal moments:";
// A mass or a moment of inertia whose products and quotients single precision cannot hold.
inline constexpr std::string_view HELD_FMT = "(1x,3a,es12.5,a,es10.3,a,es10.3,',')";
inline constexpr core::ErrorText HELD_1{"ERR??? - Crane model input error - "};
inline constexpr std::string_view HELD_2 = " of";
inline constexpr std::string_view HELD_3 = " is outside";
inline constexpr std::string_view HELD_4 = " to";
inline constexpr std::string_view HELD_5 =
    "         the range in which single precision holds the model's products and quotients of it";
inline constexpr std::string_view LCABL0 = "Crane model input error - CRANE_LCABL0 must be positive";
inline constexpr std::string_view ACABL = "Crane model input error - CRANE_ACABL must be positive";
inline constexpr std::string_view ECABL = "Crane model input error - CRANE_ECABL must be positive";
inline constexpr std::string_view R0 = "Crane model input error - CRANE_R0 must be positive";
// A position, length or offset whose geometry (a square, a distance), or a cable whose
// stiffness, is past the reals' range.
inline constexpr std::string_view OUT_OF_RANGE =
    "ERR??? - Crane model input error - a value too large (or a stretch too small): its geometry or stiffness is past the range of single precision";
inline constexpr std::string_view RTLIM = "Crane model input error - CRANE_RTLIM must be positive";
inline constexpr std::string_view ACLIM = "Crane model input error - CRANE_ACLIM must be positive";
inline constexpr std::string_view BANG4 =
    "Crane model input error - commanded cable lengths CRANE_BANG(4) must be positive";
inline constexpr std::string_view MXBANG =
    "Crane model input error - more than MXBANG commanded boom angles/cable lengths";
inline constexpr core::ErrorText BOAT_NAME_LONG{"ERR??? - Boat geometry file name longer than 60 characters: "};
inline constexpr core::ErrorText BOAT_NAME_BANG{
    "ERR??? - Boat geometry file name holds \"!\", which starts a comment: "};
inline constexpr std::string_view UNIT_IN_USE = "(1x,a,i3,a)";
inline constexpr core::ErrorText UNIT_IN_USE_1{"ERR??? - Unit"};
inline constexpr std::string_view UNIT_IN_USE_2 = " of the crane files is in use by another file";
inline constexpr std::string_view ABORTED = "Input error for crane & cargo model - Option Aborted";
inline constexpr std::string_view WRITTEN_TO = "Crane & cargo results written to: ";

inline constexpr std::string_view ECHO_HEADER = "!************* Echo of crane/cargo input data *************";

// Set-up.
inline constexpr core::ErrorText STABLE_1{"ERR??? - For the crane & cargo model to be stable, the crane time step"};
// The cable's fastest mode (its bounce, and the cargo's rocking under it) and the least
// count of sub-steps the set-up takes.
inline constexpr std::string_view STABLE_2 = "         needs to follow the cable's fastest mode,";
inline constexpr std::string_view STABLE_2B = " rad/s (its rate x the sub-step below 2 sqrt(2)):";
inline constexpr std::string_view STABLE_2_FMT = "(1x,a,es10.3,a)";
inline constexpr std::string_view STABLE_3 = "         a CRANE_ISTP of";
inline constexpr std::string_view STABLE_3B = " or more would, for DTH/CRANE_ISTP <";
inline constexpr std::string_view STABLE_3C = " s (or a shorter ship step)";
inline constexpr std::string_view STABLE_3_FMT = "(1x,a,i8,a,e13.5,a)";
inline constexpr std::string_view STABLE_3_MOST = "         the most, a CRANE_ISTP of";
inline constexpr std::string_view STABLE_3_MOST_B = ", is too few: only a ship step (DTH) below";
inline constexpr std::string_view STABLE_3_MOST_C = " s would";
inline constexpr std::string_view STABLE_3_MOST_FMT = "(1x,a,i8,a,e13.5,a)";
// The cargo's damping, the fastest decay of its cables' swing and stretch and its turns.
inline constexpr std::string_view STABLE_DAMP_2 = "         needs to follow the cargo's damping,";
inline constexpr std::string_view STABLE_DAMP_2B = " per second (its rate x the sub-step below 2.785):";
// Several rigid cables' rig linearised about its start, and the rocking of a body on one
// rigid cable at the most tension its energy at the start can bring.
inline constexpr std::string_view STABLE_RIG_2 = "         needs to follow the fastest mode on its cables,";
inline constexpr std::string_view STABLE_START_2B =
    " rad/s at the start (its rate x the sub-step past 2 sqrt(2): named for 2, as it moves):";
inline constexpr std::string_view STABLE_WHIP_2 = "         needs to follow the rocking its energy can bring,";
inline constexpr std::string_view STABLE_WHIP_2B = " rad/s (its rate x the sub-step below 2):";
// The water of a boat lowered into it, which the run follows in parts of a sub-step.
inline constexpr std::string_view STABLE_WATER_2 = "         needs to follow the boat's water,";
inline constexpr std::string_view STABLE_WATER_2B = " rad/s (in parts of a radian, at most 1000 a sub-step):";
inline constexpr std::string_view STABLE_4 =
    "    -OR- constrain the stretch motion by setting CRANE_DMPCBL(3) < 0.0";
inline constexpr std::string_view STABLE_5 = "Time step too large for crane & cargo model - Option Aborted";

inline constexpr std::string_view NOTE_1 = "NOTE: In 3-DOF model, cargo CG assumed to be at cable end";
inline constexpr std::string_view NOTE_3_RC = "      Setting CRANE_RCARGO to (0.0,0.0,0.0)";
inline constexpr std::string_view NOTE_4_ROT = "      and cargo rotations cannot be mocdeled";
inline constexpr std::string_view NOTE_5_ROT = "      and cargo rotations cannot be modeled";
inline constexpr std::string_view NOTE_RC_AC = "      Setting CRANE_RCARGO and CRANE_ACARGO to (0.0,0.0,0.0)";

inline constexpr std::string_view BOAT_OPEN = "Error opening geometry file for boat model: ";
inline constexpr std::string_view BOAT_READING = "Reading boat geometry from file: ";
inline constexpr std::string_view BOAT_READ = "Boat geometry read from file: ";
// A boat drawn (display option 5) under a control option that runs no boat operation.
inline constexpr std::string_view BOAT_NO_WATER_FMT = "(1x,a,i1,a/1x,a)";
inline constexpr std::string_view BOAT_NO_WATER_1 = "WRN??? - Control option ";
inline constexpr std::string_view BOAT_NO_WATER_2 =
    " gives the boat no water: the water has no part in this run, and a boat lowered into it";
inline constexpr std::string_view BOAT_NO_WATER_3 =
    "         hangs with its whole weight on the cable (control options 3 to 5 give it its water)";
inline constexpr std::string_view BOAT_MAXCCMP = "MAXCCMP exceeded while reflecting boat geometry (hydrostatic)";
inline constexpr core::ErrorText LOGIC_CONSTRAINTS{"LOGIC error setting constraints in SETCRANE"};
// A start that several rigid cables or the freedoms they hold cannot reach.
inline constexpr std::string_view START_CABLE_FMT = "(1x,a,i1,a,f10.3,a)";
inline constexpr std::string_view START_VALUE_FMT = "(1x,a,f10.3,a)";
inline constexpr core::ErrorText START_SPAN_1{"ERR??? - Crane start: cable "};
inline constexpr std::string_view START_SPAN_2 = " spans";
inline constexpr std::string_view START_SPAN_3 = " from its boom tip to its attachment point,";
inline constexpr std::string_view START_SPAN_4 = "         but its length is";
inline constexpr std::string_view START_SPAN_5 = ": place the cargo where every cable has its length";
inline constexpr core::ErrorText START_ABOVE_1{"ERR??? - Crane start: the attachment point of cable "};
inline constexpr std::string_view START_ABOVE_2 = " lies";
inline constexpr std::string_view START_ABOVE_3 = " above its boom tip: a cable hangs down from its tip";
inline constexpr std::string_view START_HELD_FMT = "(1x,a,i1,a,a,a)";
inline constexpr core::ErrorText START_HELD_1{"ERR??? - Crane start: with "};
inline constexpr std::string_view START_HELD_2 = " cables the cargo's ";
inline constexpr std::string_view START_PITCH = "pitch";
inline constexpr std::string_view START_YAW = "yaw";
inline constexpr std::string_view START_ANGLE = " follows the ship's, but it starts";
inline constexpr std::string_view START_ANGLE_2 = " degrees from it: start it at the ship's ";
// Equations of motion.
inline constexpr std::string_view CABLE_LENGTH = "cable length error for crane & cargo model - Execution Aborting";
// A cable named by its number where its equations met it off its length or span.
inline constexpr core::ErrorText CABLE_1{"ERR??? - Crane cable "};
// A mode of the cargo on its cable faster than the Runge-Kutta sub-step can follow.
inline constexpr std::string_view STIFF_FMT = "(1x,a,f10.3,a,es10.3,a,i5,a)";
// The count that would follow, or the ship step that would where the most is too few.
inline constexpr std::string_view COUNT_FMT = "(10x,a,i8,a)";
inline constexpr std::string_view COUNT_MOST_FMT = "(10x,a,i8,a,e13.5,a)";
inline constexpr core::ErrorText STIFF_1{"ERR??? - Crane cargo at time"};
inline constexpr std::string_view STIFF_2 = " s: a mode of";
// An elastic cable's snap taut or slack that the sub-steps cannot follow without gaining
// energy: its bounce, in the same message.
// Several cables drifting off their lengths, or their fastest mode too fast for the
// sub-step: that mode (an upper bound) and the sub-steps that would follow it.
inline constexpr std::string_view CABLES_3 = " rad/s at most on its cables, whose lengths the sub-steps lose at";
inline constexpr std::string_view CABLES_FAST = " rad/s at most on its cables is too fast for";
// An elastic cable's damping that decays faster than the sub-steps can follow.
inline constexpr std::string_view DAMP_2 = " s: a damping of";
inline constexpr std::string_view DAMP_3 = " per second on its cable is too fast for";
inline constexpr std::string_view DAMP_3_CABLES = " per second on its cables is too fast for";
// A rigid cable whose end left its length within a sub-step: the mode at the tensions its
// stages reached and the count that would follow it.
inline constexpr std::string_view LOST_FMT = "(1x,a,f10.3,a,i1,a,f7.2,a,es10.3,a/10x,a,i5,a)";
inline constexpr std::string_view LOST_4 = " % off its length within a sub-step, at a mode of";
inline constexpr std::string_view LOST_5 = " rad/s at most";
inline constexpr std::string_view LOST_6 = "on its cable: too fast for";
inline constexpr std::string_view LOST_6_CABLES = "on its cables: too fast for";
// The same in the rigid cables' equations called on their own, which know no time.
inline constexpr std::string_view LOST_ALONE_FMT = "(1x,a,i1,a,f7.2,a)";
inline constexpr std::string_view LOST_ALONE_3 = " % off its length: its equations have lost the cargo";
// One elastic cable's end farther across from its tip than the cable is long.
inline constexpr std::string_view ACROSS_FMT = "(1x,a,i1,a)";
inline constexpr std::string_view ACROSS_2 = " spans more across than its length: its equations have lost the cargo";
inline constexpr std::string_view SNAP_2 = " s: a snap that gains energy, bouncing at";
inline constexpr std::string_view STIFF_3 = " rad/s on its cable is too fast for";
inline constexpr std::string_view STIFF_4 = " sub-steps a ship step";
inline constexpr std::string_view STIFF_5 = "(CRANE_ISTP): a CRANE_ISTP of";
inline constexpr std::string_view STIFF_6 = " or more would follow it (or a shorter ship step)";
inline constexpr std::string_view STIFF_5_MOST = "(CRANE_ISTP): the most, a CRANE_ISTP of";
inline constexpr std::string_view STIFF_6_MOST = ", is too few: only a ship step (DTH) below";
inline constexpr std::string_view STIFF_7_MOST = " s would follow it";
inline constexpr std::string_view CARGO_STIFF = "crane sub-step error for crane & cargo model - Execution Aborting";
// A sub-step whose solution has blown up: what it reached.
inline constexpr std::string_view BLOWN_FMT = "(1x,a,f10.3,a,es10.3,a)";
inline constexpr std::string_view BLOWN_2 = " s: an acceleration of";
inline constexpr std::string_view BLOWN_3 = " x gravity in its sub-step: the solution has blown up";
inline constexpr std::string_view NO_NUMBER_FMT = "(1x,a,f10.3,a)";
inline constexpr std::string_view NO_NUMBER_2 = " s: its state in its sub-step is no number: the solution has blown up";
// Several cables off their lengths where the sub-steps follow their modes and damping.
inline constexpr std::string_view DRIFT_FMT = "(1x,a,f10.3,a,i1,a,f6.2,a,es10.3,a/10x,a)";
inline constexpr std::string_view DRIFT_2 = " s: cable ";
inline constexpr std::string_view DRIFT_3 = " is";
inline constexpr std::string_view DRIFT_4 = " % off its length, where the sub-steps follow the cables' modes (at most";
inline constexpr std::string_view DRIFT_5 = " rad/s)";
inline constexpr std::string_view DRIFT_6 = "and damping: no count of sub-steps would hold it (the cables' equations lose the cargo)";

// Figures.
inline constexpr core::ErrorText POINTS_FULL{"ERR??? - Crane point list full (400 points), crane figure cut"};

// The run.
inline constexpr std::string_view ASK_INPUT = "Enter name of crane & cargo model input file";
inline constexpr std::string_view ASK_MOTION = "Enter name for crane & cargo motion output file (blank to skip)";
inline constexpr std::string_view ASK_GEOMETRY = "Enter name for KIVO crane & cable geometry file (blank to skip)";
inline constexpr std::string_view ASK_CARGO = "Enter name for KIVO cargo motion file (blank to skip)";
inline constexpr std::string_view ASK_FORCE = "Enter name for boom tip force file (blank to skip)";
inline constexpr core::ErrorText OPEN_INPUT{"ERROR opening crane & cargo model input file "};
inline constexpr std::string_view OPTION_ABORTED = "Option Aborted";
inline constexpr std::string_view COMPUTING = "Computing crane and Cargo motion";
inline constexpr std::string_view UNSTABLE = "CRANE+BOAT : ERROR - Unstable crane & cargo solution";
// The value, its field and the file of the step's record; the step is not written to any file.
inline constexpr std::string_view RECORD_NOT_FINITE =
    "(' ERR??? - The value ',a,' is not a finite number, in its field ',a,' of the step''s record of ',a,"
    "': the step is not written')";
inline constexpr core::ErrorText NO_STEPS{"ERR??? - Crane and cargo run: the record has no time steps"};
inline constexpr core::ErrorText ROOT_BLANK{"ERR??? - Crane output root is blank"};
inline constexpr core::ErrorText OPEN_OUTPUT{"ERR??? - Crane output file cannot be opened: "};
inline constexpr std::string_view PROGRESS = "(1x,'Crane and cargo step ',i9,' of ',i9)";
inline constexpr std::string_view NOT_SAVED_1 = "WRN??? - Crane and cargo calculation state variables not saved";
inline constexpr std::string_view NOT_SAVED_2 = "         and will be dead-started with simulation restart";
inline constexpr std::string_view NO_RESET = "WRN??? - RESET not implemented in DYNA_CRN1";
inline constexpr std::string_view TENSION_LABEL = "Crane tension";

// Boat launch and recovery.
inline constexpr std::string_view HOOK_SHIP = "CRANE+BOAT : Hook-ship impact : dv=";
inline constexpr std::string_view BOAT_SHIP = "CRANE+BOAT : Boat-ship impact : dv=";
inline constexpr std::string_view OVER_DECK = "CRANE+BOAT : Boat over deck - Release not allowed";
inline constexpr std::string_view OVER_DECK_EDGE = "CRANE+BOAT : Boat over deck edge - Release not allowed";
inline constexpr std::string_view RELEASE = "CRANE+BOAT : Hook release - Entering free fall phase";
inline constexpr std::string_view IMPACT_FALL = "CRANE+BOAT : Water Impact - dV=";
inline constexpr std::string_view IMPACT_HOOK = "CRANE+BOAT : Water Impact - dV";
inline constexpr std::string_view HOOKED_UP = "CRANE+BOAT : Boat hook-up successful";
inline constexpr std::string_view SLACK = "CRANE+BOAT : Slack cable mode -use ^r to release";

// The set-up of a step-driven run.
inline constexpr std::string_view OPN_MISSING_1 = "Crane input file ";
inline constexpr std::string_view OPN_MISSING_2 = " does not exist - cable & cargo option disabled...";
inline constexpr std::string_view OPN_READING = "Reading crane input file ";
inline constexpr std::string_view OPN_ABORT = "Input error for crane & cargo model - Execution Aborting";
inline constexpr std::string_view OPN_MOTION = "Crane and Cargo motion written to ";
inline constexpr std::string_view OPN_GEOMETRY = "CABLE geometry written to KIVO file ";
inline constexpr std::string_view OPN_CARGO = "CARGO motion written to KIVO file ";
inline constexpr std::string_view OPN_FORCE = "CABLE force written to file ";
inline constexpr std::string_view HDR_CABLE_FORCE = "ZEMA cargo cable force";

// Header lines of the output files.
inline constexpr std::string_view HDR_MOTION = "ZEMA crane and cargo model output";
inline constexpr std::string_view HDR_MOTION_2A =
    " Time         --------- Boom Tip (Global) --------- ---- Cargo Position wrt Boom Tip ---- "
    "---------- Cargo Rotation ------------";
inline constexpr std::string_view HDR_MOTION_2B =
    " Time         ------1st Boom Tip (Global) --------- -- Cargo Position wrt 1st Boom Tip -- "
    "---------- Cargo Rotation ------------";
inline constexpr std::string_view HDR_MOTION_3 =
    "                   X            Y            Z           dX           dY           dZ       "
    "   Rot_X        Rot_Y        Rot_Z";
inline constexpr std::string_view HDR_GEOMETRY = "ZEMA crane and cable geometry";
inline constexpr std::string_view HDR_CARGO = "ZEMA cargo motions";
inline constexpr std::string_view HDR_CARGO_2 = "Position of cargo/boat reference point in GLOBAL coordinates";
inline constexpr std::string_view HDR_CARGO_3 =
    "       Time      Xcg           Ycg           Zcg           Rot_X         Rot_Y         Rot_Z";
inline constexpr std::string_view HDR_FORCE = "ZEMA crane and cargo boom tip force output";
inline constexpr std::string_view HDR_FORCE_2 =
    " Time             Fx           Fy           Fz           Mx           My           Mz";

// Record layouts.
inline constexpr std::string_view REC_MOTION = "(10e13.5)";
inline constexpr std::string_view REC_POINT = "(3e13.5,f6.1)";
inline constexpr std::string_view REC_COUNT = "(i3)";
inline constexpr std::string_view REC_CARGO = "(7e16.8)";
inline constexpr std::string_view REC_FORCE = "(7e13.5)";

}  // namespace zeview::crane::msg
