// options_internal.hpp: the keyword table of the OPTIONS module, which both READOPTIONS and
// ECHOOPTIONS read (not for use outside src/modules).
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "options_internal.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "modules/options.hpp"

namespace zeview::modules::detail {

// How the value after a keyword is read and written back.
enum class Kind { Int, Real, Real3, Thrust, Text, Ignore, AddMass };

// When the echo counts an option as given, and so writes it.
enum class Given { NotMinus1, NotMinus69, NotSentinel, Positive, NonNegative, AboveM09, AboveM1, Text };

// The field of a keyword in ship slot s (0-based); options of the whole run ignore s.
using IntField = int& (*)(OPTIONS_DATA&, int);
using RealField = float& (*)(OPTIONS_DATA&, int);
using Real3Field = std::array<float, 3>& (*)(OPTIONS_DATA&, int);
using TextField = std::string& (*)(OPTIONS_DATA&, int);

struct Keyword {
    std::string_view key;
    Kind kind;
    bool ship = false;  // a per-ship option, written for every ship; else for ship 1 only
    Given given = Given::NotMinus1;
    // The comment lines the echo writes before the value, '\n' between two. Empty for an
    // alias or an ignored keyword, which are never written back. ADDMASS: the text after
    // its index digits.
    std::string_view comment;
    IntField i = nullptr;
    RealField r = nullptr;
    Real3Field r3 = nullptr;
    TextField t = nullptr;
};

// Every keyword, in the order of the echo; aliases follow their keyword.
std::span<const Keyword> option_keywords();

}  // namespace zeview::modules::detail
