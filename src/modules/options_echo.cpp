// options_echo.cpp: ECHOOPTIONS, the given options written back as an `$OPTIONS:` block
// in the keyword form that READOPTIONS reads, in the order of the keyword table.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"
#include "modules/options_internal.hpp"

namespace zeview::modules {
namespace {

using detail::Given;
using detail::Keyword;
using detail::Kind;

bool given_real(Given g, float v) {
    switch (g) {
    case Given::Positive: return v > 0.0f;
    case Given::NonNegative: return v >= 0.0f;
    case Given::AboveM09: return v >= -0.9f;
    case Given::AboveM1: return v > -1.0f;
    default: return !not_given(v);
    }
}

// Whether the option of keyword k for ship slot s is written.
bool given(const Keyword& k, OPTIONS_DATA& d, int s) {
    switch (k.kind) {
    case Kind::Int: return k.i(d, s) != (k.given == Given::NotMinus69 ? -69 : -1);
    case Kind::Real: return given_real(k.given, k.r(d, s));
    case Kind::Real3: return given_real(k.given, k.r3(d, s)[0]);
    case Kind::Thrust: return d.IRTHRUST[s] == 1;
    case Kind::Text: {
        const std::string& t = k.t(d, s);
        return !t.empty() && t[0] != ' ';
    }
    default: return false;
    }
}

class Echo {
public:
    explicit Echo(int unit) : unit_(unit) {}

    // OPTIONS_ECHOHEAD: the three head lines, once.
    void head() {
        if (head_) return;
        core::write_line(unit_, "");
        core::write_line(unit_, "$OPTIONS:");
        core::write_line(unit_, "!Calculation options input module");
        head_ = true;
    }

    // The comment lines and the keyword line of one option, when it was given.
    void option(const Keyword& k, OPTIONS_DATA& d, int s) {
        if (k.kind == Kind::AddMass) {
            addmass(k, d);
            return;
        }
        if (k.comment.empty() || !given(k, d, s)) return;
        head();
        for (std::size_t from = 0; from <= k.comment.size();) {
            const std::size_t end = std::min(k.comment.find('\n', from), k.comment.size());
            core::write_line(unit_, k.comment.substr(from, end - from));
            from = end + 1;
        }
        switch (k.kind) {
        case Kind::Int: core::write(unit_, "(a,i5)", k.key, k.i(d, s)); break;
        case Kind::Real: core::write(unit_, "(a,g14.6)", k.key, k.r(d, s)); break;
        case Kind::Real3:
        case Kind::Thrust: {
            const std::array<float, 3>& v = k.r3(d, s);
            core::write(unit_, "(a,3g14.6)", k.key, v[0], v[1], v[2]);
            break;
        }
        case Kind::Text: {
            const std::string& v = k.t(d, s);
            core::write(unit_, "(a,1x,a)", k.key, std::string_view(v).substr(0, core::LASTNB(v)));
            break;
        }
        default: break;
        }
    }

private:
    // The ADDMASS elements column by column: (2,1) comes before (1,2).
    void addmass(const Keyword& k, const OPTIONS_DATA& d) {
        for (int j = 1; j <= 6; ++j) {
            for (int i = 1; i <= 6; ++i) {
                const float v = d.ADDMASS[j - 1][i - 1];
                if (not_given(v)) continue;
                head();
                core::write(unit_, "(a,a,i1,i1,a)", "!", k.key, i, j, k.comment);
                core::write(unit_, "(a,i1,i1,g14.6)", k.key, i, j, v);
            }
        }
    }

    int unit_;
    bool head_ = false;
};

}  // namespace

void ECHOOPTIONS(int status, int echounit, int ship, int instance) {
    (void)status;
    if (ship < 1 || ship > config::MAXDYN) return;  // no such ship: nothing of it is held
    OPTIONS_DATA& d = options_data();
    Echo echo(echounit);
    if (instance > 0) echo.head();
    // WRTOPTIONS, the options of the whole run, comes with ship 1 only.
    for (const Keyword& k : detail::option_keywords())
        if (k.ship || ship == 1) echo.option(k, d, ship - 1);
}

}  // namespace zeview::modules
