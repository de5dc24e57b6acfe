#pragma once
// The arithmetic of the figures: resident memory, percentiles and the trend of a series.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// This process's resident memory in KiB, from the kernel's status of it; 0 when unreadable.
inline int64_t residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atoll(line.c_str() + 6);
        }
    }
    return 0;
}

// The nearest-rank percentile (100 is the maximum); 0 for no values.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// The least-squares slope of the values against their index; 0 for fewer than two.
inline double slope(const std::vector<double>& values) {
    const auto n = static_cast<double>(values.size());
    if (values.size() < 2) {
        return 0;
    }
    double meanX = (n - 1) / 2, meanY = 0;
    for (double v : values) {
        meanY += v / n;
    }
    double covariance = 0, variance = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double dx = static_cast<double>(i) - meanX;
        covariance += dx * (values[i] - meanY);
        variance += dx * dx;
    }
    return covariance / variance;
}

} // namespace bench
