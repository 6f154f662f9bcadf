// ref_table.hpp: reads the tab-separated reference tables under tests/data/<folder>, written
// by the generators in tools/ (first line: column names; a cell may hold several numbers
// separated by blanks, "-" for none).
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::test {

class RefTable {
public:
    explicit RefTable(const std::string& name, const std::string& folder = "core") {
        const std::string path = std::string(ZEVIEW_TEST_DATA) + "/" + folder + "/" + name;
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot read " + path);
        std::string line;
        std::getline(in, line);
        head_ = split(line);
        while (std::getline(in, line)) {
            if (!line.empty()) rows_.push_back(split(line));
        }
    }

    std::size_t size() const { return rows_.size(); }

    const std::string& text(std::size_t row, std::string_view col) const { return rows_.at(row).at(index(col)); }

    double num(std::size_t row, std::string_view col) const { return std::stod(text(row, col)); }

    // The blank-separated numbers of one cell (empty for "-").
    std::vector<double> nums(std::size_t row, std::string_view col) const {
        std::vector<double> v;
        const std::string& t = text(row, col);
        if (t == "-") return v;
        std::istringstream is(t);
        double x = 0.0;
        while (is >> x) v.push_back(x);
        return v;
    }

    // Columns PREFIX1 .. PREFIXn.
    std::vector<double> group(std::size_t row, std::string_view prefix, int n) const {
        std::vector<double> v;
        for (int k = 1; k <= n; ++k) v.push_back(num(row, std::string(prefix) + std::to_string(k)));
        return v;
    }

private:
    static std::vector<std::string> split(const std::string& line) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream is(line);
        while (std::getline(is, cell, '\t')) cells.push_back(cell);
        return cells;
    }
    std::size_t index(std::string_view col) const {
        for (std::size_t k = 0; k < head_.size(); ++k) {
            if (head_[k] == col) return k;
        }
        throw std::out_of_range("no column " + std::string(col));
    }

    std::vector<std::string> head_;
    std::vector<std::vector<std::string>> rows_;
};

// Single-precision copy of a vector of reference values.
inline std::vector<float> to_float(const std::vector<double>& v) { return {v.begin(), v.end()}; }

}  // namespace zeview::test
