// system_common.cpp: the helpers the ship-system and multi-body modules share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "modules/env_modules.hpp"
#include "modules/options.hpp"
#include "modules/system_common.hpp"

namespace zeview::modules::detail {

// Any ship number outside 1..MAXDYN, including zero and negatives, falls back to ship 1. Callers
// subtract 1 to get a zero-based index, so ship 0 maps to index 0.
int transform_ship(int ship) { return ship >= 1 && ship <= config::MAXDYN ? ship : 1; }

void move_point(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t, int ship, Vec3& p) {
    TRNPOINT(p, o, r, t, transform_ship(ship) - 1);
}

void turn(const ShipRotations& r, int ship, Vec3& v) { TRNDIRECTION(v, r, transform_ship(ship) - 1); }

void normalise(Vec3& v) {
    // The squares are summed in double so that the length loses less precision than float
    // arithmetic would.
    const double len = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                 static_cast<double>(v[2]) * v[2]);
    // A near-zero vector such as (0,0,0) is left unchanged, which avoids dividing by zero.
    if (len <= 1.0e-12) return;
    for (float& x : v) x = static_cast<float>(x / len);
}

void reals(int unit, std::span<const float> v) { core::write(unit, "(4g14.6)", v); }
void reals(int unit, float v) { core::write(unit, "(4g14.6)", v); }
void ints(int unit, std::span<const int> v) { core::write(unit, "(12i6)", v); }
void ints(int unit, int v) { core::write(unit, "(12i6)", v); }

void labelled(int unit, std::string_view label, std::span<const float> v) {
    core::write_line(unit, label);
    reals(unit, v);
}
void labelled(int unit, std::string_view label, float v) {
    core::write_line(unit, label);
    reals(unit, v);
}

void block_head(int unit, std::string_view header, std::string_view title) {
    core::write_line(unit, "");
    core::write_line(unit, header);
    core::write_line(unit, title);
}

void block_head(int unit, std::string_view header, std::string_view title, int number) {
    core::write_line(unit, "");
    core::write_line(unit, header);
    core::write(unit, "(a,i5)", title, number);
}

// Echo for ships other than the first goes through echo_other_ship, with the ship number passed
// on.
void ignored(int unit, std::string_view text, int ship) { echo_other_ship(unit, ship, text); }

void too_many(int msgunit, core::ErrorText text, std::string_view limit_text, int limit) {
    core::write(msgunit, "(1x,a)", text);
    core::write(msgunit, "(1x,a,i5,a)", limit_text, limit, " are allowed");
}

// Only the IDYNA values -4, -3, 3 and 4 are refused; every other value, including 0, passes.
bool idyna_refused(int idyna) { return idyna == -4 || idyna == -3 || idyna == 3 || idyna == 4; }

void check_line(int msgunit, core::ErrorText text, int value) {
    core::write(msgunit, "(1x,a,i6)", text, value);
}
void check_line(int msgunit, std::string_view text, int value) {
    core::write(msgunit, "(1x,a,i6)", text, value);
}

bool read_text_line(int unit, std::string& text) {
    std::string line;
    std::size_t from = std::string::npos;
    // Lines holding only blanks, tabs or carriage returns are skipped. On a read failure the
    // function returns false and leaves text as it was.
    while (from == std::string::npos) {
        if (core::read_line(unit, line) != core::IO_OK) return false;
        from = line.find_first_not_of(" \t\r");
    }
    // from points at a non-blank character, so find_last_not_of cannot return npos here.
    const std::size_t end = line.find_last_not_of(" \t\r") + 1;
    text = line.substr(from, end - from);
    return true;
}

namespace {

// Values on a line: words between blanks and commas.
std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> out;
    bool in = false;
    for (const char c : line) {
        const bool sep = c == ' ' || c == ',' || c == '\t' || c == '\r';
        // A word starts only where a separator is followed by a non-separator. Runs such as ", ,"
        // therefore yield no empty words: "a,,b" gives two words.
        if (!sep && !in) out.emplace_back();
        if (!sep) out.back() += c;
        in = !sep;
    }
    return out;
}

std::size_t words(std::string_view line) { return split_words(line).size(); }

}  // namespace

// Returns the status of the final list read into n and values. It returns IO_ERR if the count
// cannot be parsed and IO_EOF if input ends first.
int read_counted(int unit, int& n, std::vector<int>& values, int most) {
    // The lines up to the last value, as one record: the number of values is only known
    // once the count is read.
    std::string text, line;
    std::size_t have = 0;
    long long need = 1;
    while (have < static_cast<std::size_t>(need)) {
        if (core::read_line(unit, line) != core::IO_OK) {
            // At end of input, any text already gathered is still parsed into n before IO_EOF is
            // returned.
            if (have > 0) core::read_list_text(text, core::Refs(n));
            return core::IO_EOF;
        }
        text += line + ' ';
        have += words(line);
        if (need == 1 && have >= 1) {
            int count = 0;
            if (core::read_list_text(text, core::Refs(count)) != core::IO_OK) return core::IO_ERR;
            // The count is clamped to most unless most is negative, and a negative count means no
            // values. For example, count 5 with most 3 gives need 4, so n and 3 values are read.
            need = 1 + std::max(most < 0 ? count : std::min(count, most), 0);
        }
    }
    values.assign(static_cast<std::size_t>(need - 1), 0);
    core::Refs refs(n);
    refs.add(values);
    return core::read_list_text(text, refs);
}

int ListStream::next() {
    // Blank lines give no words, so the loop reads on until it finds a line with at least one word
    // or a read fails.
    while (at_ == words_.size()) {
        std::string line;
        const int ios = core::read_line(unit_, line);
        if (ios != core::IO_OK) return ios;
        words_ = split_words(line);
        at_ = 0;
    }
    taken_ = true;
    return core::IO_OK;
}

int count_block(int& count, int limit) {
    // count always grows, but the returned value stops at limit: count 4 with limit 4 becomes 5
    // and returns 4.
    count += 1;
    return std::min(count, limit);
}

void limit_after_read(const Instances& in, int msgunit, int limchk, int& count, int& status) {
    // The check is skipped when limchk is 0. Otherwise an excess count is reported, cut back to
    // the limit and flagged DIMENSION_ERROR.
    if (limchk == 0 || count <= in.limit) return;
    too_many(msgunit, in.too_many, in.limit_text, in.limit);
    count = in.limit;
    status = DIMENSION_ERROR;
}

void echo_instances(const Instances& in, int count, int ship, int instance, int echounit,
                    std::string_view ignored_text, const std::function<void(int)>& one) {
    // Instance 0 means every instance. An instance above the limit echoes nothing, and with count
    // 7 and limit 5 only 1..5 are echoed.
    if (instance == 0 && count == 0) return;
    if (ship > 1) {
        ignored(echounit, ignored_text, ship);
        return;
    }
    if (instance > 0) {
        if (instance <= in.limit) one(instance);
        return;
    }
    for (int k = 1; k <= std::clamp(count, 0, in.limit); ++k) one(k);
}

void check_count(const Instances& in, int msgunit, int count, core::ErrorText idyna_text, int& nerr) {
    // The two checks are independent, so one block can add two errors to nerr.
    if (count > in.limit) {
        too_many(msgunit, in.too_many, in.limit_text, in.limit);
        ++nerr;
    }
    const int idyna = options_data().IDYNA;
    if (count > 0 && idyna_refused(idyna)) {
        check_line(msgunit, idyna_text, idyna);
        ++nerr;
    }
}

}  // namespace zeview::modules::detail
