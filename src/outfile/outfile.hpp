// outfile.hpp: the output-file reader: what describes the loaded file (OutputHeader), the
// histories of its current record (TimeHistoryStore) and the front end OpenOutputFile.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::outfile {

// What the reader delivers besides the histories. Steps count from 1; NSTEP 0 means that
// no time steps are loaded.
struct OutputHeader {
    std::string file_name;          // primary output file opened last (<= 256 characters)
    int name_length = 0;            // characters of file_name that count
    int root_length = 0;            // file_name without its extensions
    std::string default_file_name;  // default answer of the next file prompt
    int first_step_read = 0;        // first time step of the current record as read
    int last_step_read = 0;         // last time step read
    int first_step = 0;             // first time step in use, after trimming
    int NSTEP = 0;                  // last time step in use
    int steps_announced = 0;        // number of time steps the file announces
    int steps_planned = 0;          // NSTEP of the echoed control data: steps the run was set for
    int step_increment = 1;         // output step increment of tables and plots
    bool time_history_file = false; // exactly one of the three kinds after a read
    bool impulsive_file = false;
    bool irf_file = false;
    int file_version = 0;           // 100 * major + 10 * minor; 0 current, < 0 labelled by KVIR
    bool do_eta = false;            // incident wave at CG and origin computed as a file is read
    bool output_degrees = false;    // -degrees: ANGOUT becomes deg_per_rad after each read
    float deg_per_rad = 180.0F / 3.1415927F;
    float GRAVIN = 0.0F, RHOIN = 0.0F, LENIN = 0.0F, ANGIN = 0.0F;      // input scale factors
    float GRAVOUT = 0.0F, RHOOUT = 0.0F, LENOUT = 0.0F, ANGOUT = 0.0F;  // output scale factors
    int ISHIP = 1;                  // the ship whose histories are read
    std::array<std::array<float, 6>, 3> PSTART{};  // start position of each ship
};

// The histories of the current record, indexed by step - 1.
struct TimeHistoryStore {
    std::vector<float> step_time;
    std::vector<std::array<float, 6>> cg_position;
    std::vector<std::array<float, 6>> cg_velocity;
    std::vector<int> x_cut_kinds;  // X-cut load kinds the file carries (1, 2, 3)
    std::vector<int> y_cut_kinds;  // Y-cut load kinds the file carries (4, 5, 6)
    bool force_groups_available = false;
};

OutputHeader& output_header();
TimeHistoryStore& time_history_store();

// Reads an output file (a blank `name` asks for one) and makes it the current record.
// status 0 read, 1 not read. Reading output files comes with the reader itself: for now a
// file named here is refused with a message, and the prompt ends as QUIT when no data are
// loaded, so that a start-up without data ends instead of asking for ever.
void OpenOutputFile(std::string_view name, int ship, float vcg, int restart,
                    std::string_view kivo_motions, std::string_view kivo_seaway,
                    std::string_view kivo_geometry, float gravity, float density,
                    const std::array<float, 3>& refpoint, const std::array<float, 3>& cog,
                    int ensemble_mode, int& status);

}  // namespace zeview::outfile
