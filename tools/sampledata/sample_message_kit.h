// What the sample casino builders share: a fixed-size record as bytes, a record with its header filled in,
// and a picture painted by a function of (x, y).
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_launcher.h"

namespace sampledata::kit {

template <typename T> Bytes ToBytes(const T& msg) {
    Bytes v(sizeof(T));
    std::memcpy(v.data(), &msg, sizeof(T));
    return v;
}

template <typename T> T Header(uint16_t wType) {
    T msg{};
    msg.m_header.m_wSize = sizeof(T);
    msg.m_header.m_wType = wType;
    return msg;
}

// A picture of RGB pixels painted by a function of (x, y), as a PNG.
template <typename F> Bytes Paint(uint32_t w, uint32_t h, F f) {
    std::vector<uint32_t> v(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            v[size_t(y) * w + x] = f(int(x), int(y));
        }
    }
    return BuildPng24(w, h, v);
}

inline bool InCircle(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

} // namespace sampledata::kit
